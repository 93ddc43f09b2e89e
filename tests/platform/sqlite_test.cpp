/*
 * Drives a SQLite dataset against a temporary database file that holds a points table of three
 * rows, built fresh for each test by the Database fixture. Tests open the dataset on a table or a
 * read-only query, then edit, append and delete through it. The file is checked through a second
 * connection, so only what was written is seen. A failed write, whether from a held lock, a NaN or
 * a taken key, must leave the dataset in its edit or insert state and the file unchanged. Row-id
 * handling, date-time columns, schema-only field definitions and messages for bad names and files
 * are covered too.
 */
#include "platform/db/sqlite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/db/isodatetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "tests/support/temp_folder.h"

namespace {

// A fresh database per test: the file lives in its own temporary folder, with one connection and
// one dataset bound to it.
struct Database {
    TempFolder folder;
    std::string file = folder / "test.db";
    ComponentPtr<TSQLiteConnection> connection{new TSQLiteConnection(nullptr)};
    ComponentPtr<TSQLiteDataSet> table{new TSQLiteDataSet(nullptr)};

    Database() {
        connection->SetDatabaseName(file);
        connection->SetCreateIfMissing(true);
        // A zero busy timeout lets a write against another connection's lock fail at once, which
        // the lock test expects as a thrown error.
        connection->SetBusyTimeout(0);
        // label defaults to 'new' and taken is never filled, so appended rows read "new" and taken
        // reads as null.
        connection->ExecSQL("CREATE TABLE points (x REAL, y REAL, label TEXT DEFAULT 'new', taken DATETIME)");
        // Rows are (1, 10, p1), (2, 20, p2) and (3, 30, p3) in rowid order.
        for (int i = 1; i <= 3; ++i)
            connection->ExecSQL("INSERT INTO points (x, y, label) VALUES (?1, ?2, ?3)",
                                {static_cast<double>(i), i * 10.0, "p" + std::to_string(i)});
        table->SetConnection(connection.get());
        // The name differs in case from the created "points"; SQLite matches table names without
        // regard to case, and the tests open it.
        table->SetTableName("Points");
    }

    // What another connection reads from the file: the first three columns of SQL.
    std::vector<std::string> Stored(const char* sql = "SELECT x, y, label FROM points ORDER BY rowid") {
        // A second connection sees only what reached the file, not records the dataset holds in
        // memory.
        TSQLiteConnection other(nullptr);
        other.SetDatabaseName(file);
        TSQLiteDataSet rows(nullptr);
        rows.SetConnection(&other);
        rows.SetSQL(sql);
        rows.Open();
        std::vector<std::string> out;
        // Null cells show as empty text, so a row with only x = 4 set reads "4,,new".
        for (rows.First(); !rows.Eof(); rows.Next())
            out.push_back(rows.Fields(0)->DisplayText() + "," + rows.Fields(1)->DisplayText() + "," +
                          rows.Fields(2)->DisplayText());
        return out;
    }
    // Moves to the record whose field has that value.
    void Find(const char* field, double value) {
        // Scans from the first record and compares exactly; when nothing matches, FAIL marks the
        // test and returns with the cursor past the end.
        for (table->First(); !table->Eof(); table->Next())
            if (table->FieldByName(field)->AsFloat() == value) return;
        FAIL() << value;
    }
};

TEST(SQLiteDataSetTest, OpensATableWithTypedFields) {
    Database db;
    db.table->Open();
    ASSERT_EQ(db.table->FieldCount(), 4);
    EXPECT_EQ(db.table->Fields(0)->DataType(), ftFloat);
    EXPECT_EQ(db.table->Fields(2)->DataType(), ftString);
    EXPECT_EQ(db.table->Fields(3)->DataType(), ftDateTime);
    EXPECT_EQ(db.table->RecordCount(), 3);
    EXPECT_TRUE(db.table->CanModify());
    // Record numbers count from 1, so record 2 is the row with y 20 and label p2.
    db.table->SetRecNo(2);
    EXPECT_EQ(db.table->FieldByName("y")->AsFloat(), 20.0);
    EXPECT_EQ(db.table->FieldByName("label")->DisplayText(), "p2");
    EXPECT_TRUE(db.table->FieldByName("taken")->IsNull());
}

TEST(SQLiteDataSetTest, EditsInsertionsAndDeletionsReachTheFile) {
    Database db;
    db.table->Open();
    db.table->SetRecNo(2);
    db.table->Edit();
    db.table->FieldByName("y")->SetAsFloat(25.5);
    db.table->Post();
    // The append sets only x, so label takes the column default on the post.
    db.table->Append();
    db.table->FieldByName("x")->SetAsFloat(4);
    db.table->Post();
    EXPECT_EQ(db.table->FieldByName("label")->DisplayText(), "new");  // the table's default, read back
    db.table->First();
    // First goes back to row x = 1, which is deleted, so the file keeps rows 2 and 3 and the new
    // row 4.
    db.table->Delete();
    EXPECT_EQ(db.Stored(), (std::vector<std::string>{"2,25.5,p2", "3,30,p3", "4,,new"}));
}

// Another connection holds the write lock: the write fails, the dataset stays in its edit state
// with the edit, and nothing reaches the file; once the lock is gone the same post succeeds.
TEST(SQLiteDataSetTest, AFailedWriteLeavesTheEditAndTheFileAsTheyWere) {
    Database db;
    db.table->Open();
    TSQLiteConnection locker(nullptr);
    locker.SetDatabaseName(db.file);
    // BEGIN IMMEDIATE takes the write lock and holds it until the ROLLBACK below, so every write
    // from db.connection fails meanwhile.
    locker.ExecSQL("BEGIN IMMEDIATE");

    db.table->Edit();
    db.table->FieldByName("y")->SetAsFloat(99);
    EXPECT_THROW(db.table->Post(), EDatabaseError);
    EXPECT_EQ(db.table->State(), dsEdit);
    EXPECT_EQ(db.table->FieldByName("y")->AsFloat(), 99);
    // Cancel drops the unposted 99, which is why row 2 still reads 20 at the end.
    db.table->Cancel();
    EXPECT_THROW(db.table->Delete(), EDatabaseError);
    EXPECT_EQ(db.table->RecordCount(), 3);
    db.table->Append();
    db.table->FieldByName("x")->SetAsFloat(7);
    // The unposted record is not counted, so RecordCount stays at 3 while the insert waits.
    EXPECT_THROW(db.table->Post(), EDatabaseError);
    EXPECT_EQ(db.table->State(), dsInsert);
    EXPECT_EQ(db.table->RecordCount(), 3);

    locker.ExecSQL("ROLLBACK");
    // With the lock released, the same pending insert posts without being entered again.
    db.table->Post();
    EXPECT_EQ(db.Stored(), (std::vector<std::string>{"1,10,p1", "2,20,p2", "3,30,p3", "7,,new"}));
}

// SQLite keeps no NaN: written, it would come back as NULL. Refused at the post in every column,
// the record stays in its edit and the file as it was; anything else may follow.
TEST(SQLiteDataSetTest, ANaNIsRefusedAndWritesNothing) {
    Database db;
    db.table->Open();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Three columns of different types, each with an edit and an append: six posts that must all
    // be refused.
    for (const char* field : {"y", "label", "taken"}) {
        for (bool append : {false, true}) {
            if (append) db.table->Append();
            else db.table->Edit();
            db.table->FieldByName("x")->SetAsFloat(5);
            db.table->FieldByName(field)->SetAsFloat(nan);
            try {
                db.table->Post();
                FAIL() << field;
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), "Field '" + std::string(field) + "' cannot store NaN");
            }
            EXPECT_EQ(db.table->State(), append ? dsInsert : dsEdit);
            // The refused NaN stays in the field's buffer, so the edit can still be read and
            // corrected.
            EXPECT_TRUE(std::isnan(db.table->FieldByName(field)->AsFloat()));
            EXPECT_EQ(db.Stored(), (std::vector<std::string>{"1,10,p1", "2,20,p2", "3,30,p3"}));
            // Cancel before the next case, so each case starts from the same browse state and the
            // same three rows.
            db.table->Cancel();
        }
    }
    // Infinity is not refused: it posts and reads back as infinity.
    db.table->Edit();
    db.table->FieldByName("y")->SetAsFloat(std::numeric_limits<double>::infinity());
    db.table->Post();
    EXPECT_EQ(db.table->FieldByName("y")->AsFloat(), std::numeric_limits<double>::infinity());
}

TEST(SQLiteDataSetTest, AQueryIsReadOnlyAndMayOnlyRead) {
    Database db;
    db.table->SetTableName("");
    // Only rows x = 2 and x = 3 pass the filter, and the first of them gives twice = 2 × 20 = 40.
    db.table->SetSQL("SELECT y * 2 AS twice, label FROM points WHERE x > 1");
    db.table->Open();
    EXPECT_EQ(db.table->RecordCount(), 2);
    EXPECT_EQ(db.table->FieldByName("twice")->DataType(), ftFloat);
    EXPECT_EQ(db.table->FieldByName("twice")->AsFloat(), 40.0);
    EXPECT_FALSE(db.table->CanModify());
    EXPECT_THROW(db.table->Edit(), EDatabaseError);
    db.table->Close();

    // A second statement after a SELECT, a DELETE and a CREATE are each refused at open; the three
    // stored rows afterwards show none of them ran.
    for (const char* sql : {"SELECT 1; DROP TABLE points", "DELETE FROM points", "CREATE TABLE t2 (a)"}) {
        db.table->SetSQL(sql);
        EXPECT_THROW(db.table->Open(), EDatabaseError) << sql;
        EXPECT_FALSE(db.table->Active());
    }
    EXPECT_EQ(db.Stored().size(), 3u);
}

TEST(SQLiteDataSetTest, BadInputGivesClearErrors) {
    Database db;
    struct Case {
        const char* table;
        const char* message;
    };
    const Case tables[] = {
        {"missing", "Table 'missing' not found"},
        {"points; DROP TABLE points", "Table 'points; DROP TABLE points' not found"},
        {"points\" --", "Table 'points\" --' not found"},
    };
    for (const Case& c : tables) {
        db.table->SetTableName(c.table);
        try {
            db.table->Open();
            FAIL() << c.table;
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_FALSE(db.table->Active());
        // A failed open leaves no fields behind from the attempt.
        EXPECT_EQ(db.table->FieldCount(), 0);
    }
    EXPECT_EQ(db.Stored().size(), 3u);

    // A text file long enough to be taken for a header, so opening it must fail as a bad database.
    WriteFileAtomic(db.folder / "text.db", "this is no database, but long enough to look like a header of one\n");
    // bad never sets create-if-missing, unlike the fixture's connection, and the test expects the
    // absent file to fail as well.
    for (const std::string& name : {db.folder / "text.db", db.folder / "absent.db"}) {
        TSQLiteConnection bad(nullptr);
        bad.SetDatabaseName(name);
        try {
            bad.Open();
            FAIL() << name;
        } catch (const EDatabaseError& e) {
            // rfind with position 0 checks a prefix: the message must begin with the quoted name,
            // followed by whatever reason comes after.
            EXPECT_EQ(std::string(e.what()).rfind("Cannot open database '" + name + "': ", 0), 0u) << e.what();
        }
        EXPECT_FALSE(bad.Connected());
    }
}

TEST(SQLiteDataSetTest, ATableWithoutRowIdsIsReadOnly) {
    Database db;
    // A WITHOUT ROWID table has no row id to address records by, and the dataset opens it
    // read-only.
    db.connection->ExecSQL("CREATE TABLE keyed (k TEXT PRIMARY KEY, v REAL) WITHOUT ROWID");
    // The doubled quote makes the second column's name a"b, and a column named rowid hides
    // SQLite's own rowid name.
    db.connection->ExecSQL("CREATE TABLE odd (rowid REAL, \"a\"\"b\" REAL)");
    db.connection->ExecSQL("INSERT INTO odd VALUES (5, 6)");
    db.table->SetTableName("keyed");
    db.table->Open();
    EXPECT_FALSE(db.table->CanModify());
    db.table->Close();
    // A column named rowid hides it; the row id is reached under another name.
    db.table->SetTableName("odd");
    db.table->Open();
    EXPECT_TRUE(db.table->CanModify());
    db.table->Edit();
    db.table->FieldByName("a\"b")->SetAsFloat(7);
    db.table->Post();
    db.table->Close();
    db.table->Open();
    EXPECT_EQ(db.table->FieldByName("a\"b")->AsFloat(), 7);
    // The rowid column still holds 5, so the post reached the row through its real row id and left
    // this ordinary column alone.
    EXPECT_EQ(db.table->FieldByName("rowid")->AsFloat(), 5);
}

TEST(SQLiteDataSetTest, ClosingTheConnectionClosesItsDataSets) {
    Database db;
    db.table->Open();
    db.connection->Close();
    EXPECT_FALSE(db.table->Active());
    // Opening the dataset reconnects the closed connection.
    db.table->Open();  // opens the connection again
    EXPECT_TRUE(db.connection->Connected());
    // Destroying the connection closes its dataset and clears the dataset's link to it.
    db.connection.reset();
    EXPECT_FALSE(db.table->Active());
    EXPECT_EQ(db.table->Connection(), nullptr);
}

// An edit of the row-id column moves the record to its new id: later edits reach it there, and
// it stands where a fresh read puts it.
TEST(SQLiteDataSetTest, AnEditedRowIdIsFollowed) {
    Database db;
    // An INTEGER PRIMARY KEY column is SQLite's row id under another name, so editing id moves the
    // row.
    db.connection->ExecSQL("CREATE TABLE m (id INTEGER PRIMARY KEY, x REAL)");
    db.connection->ExecSQL("INSERT INTO m VALUES (1, 1.5), (2, 2.5)");
    db.table->SetTableName("m");
    db.table->Open();
    // The cursor starts on id 1; after the post the ids run 2, 10, so the moved record is second.
    db.table->Edit();
    db.table->FieldByName("id")->SetAsFloat(10);
    db.table->Post();
    EXPECT_EQ(db.table->RecNo(), 2);  // the cursor stays on the record, now the last
    // Appending id 1 puts the new record first, in the order 1, 2, 10.
    db.table->Append();
    db.table->FieldByName("id")->SetAsFloat(1);
    db.table->FieldByName("x")->SetAsFloat(7.25);
    db.table->Post();
    EXPECT_EQ(db.table->RecNo(), 1);
    db.Find("id", 10);
    db.table->Edit();
    db.table->FieldByName("x")->SetAsFloat(9.5);
    db.table->Post();
    const std::vector<std::string> file{"1,7.25,", "2,2.5,", "10,9.5,"};
    EXPECT_EQ(db.Stored("SELECT id, x, NULL FROM m ORDER BY id"), file);
    std::vector<std::string> held;
    // The dataset's own records, walked in order, must match the file row for row.
    for (db.table->First(); !db.table->Eof(); db.table->Next())
        held.push_back(db.table->Fields(0)->DisplayText() + "," + db.table->Fields(1)->DisplayText() + ",");
    EXPECT_EQ(held, file);

    // An id that is taken: the write fails, the record stays in its edit, the file as it was.
    db.Find("id", 2);
    db.table->Edit();
    // Id 10 is taken, so the key clash fails the write.
    db.table->FieldByName("id")->SetAsFloat(10);
    EXPECT_THROW(db.table->Post(), EDatabaseError);
    EXPECT_EQ(db.table->State(), dsEdit);
    // Cancel restores id 2, and the later post of x reaches row 2 as the file shows.
    db.table->Cancel();
    db.table->Edit();
    db.table->FieldByName("x")->SetAsFloat(3.5);
    db.table->Post();
    EXPECT_EQ(db.Stored("SELECT id, x, NULL FROM m ORDER BY id"),
              (std::vector<std::string>{"1,7.25,", "2,3.5,", "10,9.5,"}));
}

// A posted edit holds what the file holds, not what was typed: a real in a text column is kept
// as text of 15 digits.
TEST(SQLiteDataSetTest, APostedEditReadsTheStoredValuesBack) {
    Database db;
    db.table->Open();
    db.table->Edit();
    // 0.1 + 0.2 is 0.30000000000000004; written as 15 significant digits into a text column it is
    // stored as "0.3", and it reads back as that string, equal to the literal 0.3.
    db.table->FieldByName("label")->SetAsFloat(0.1 + 0.2);
    db.table->Post();
    EXPECT_EQ(db.table->FieldByName("label")->Value(), TFieldValue(std::string("0.3")));
    EXPECT_EQ(db.table->FieldByName("label")->AsFloat(), 0.3);
}

// DATE, DATETIME and TIMESTAMP columns hold ISO text or numbers: the text reads as its day
// number, a changed value goes back in the cell's form (a new record: in the form of the
// column's first value), and numbers stay numbers.
TEST(SQLiteDataSetTest, DateTimeColumnsReadAndWriteISOText) {
    Database db;
    db.connection->ExecSQL("CREATE TABLE log (d DATE, dt DATETIME, ts TIMESTAMP, n DATETIME)");
    db.connection->ExecSQL(
        "INSERT INTO log VALUES ('2026-03-04', '2026-03-04 05:06:07', '2026-03-04T05:06:07.250', 45000.5)");
    db.table->SetTableName("log");
    db.table->Open();
    struct Case {
        const char* field;
        TDateTime read;
        TDateTime written;
        const char* stored;
    };
    // Each new value goes back in its cell's form: d stays date only; dt gains .001 for its one
    // millisecond; ts keeps its T and three millisecond digits even at zero; n stays a real.
    const Case cases[] = {
        {"d", EncodeDate(2026, 3, 4), EncodeDate(2026, 3, 5), "2026-03-05"},
        {"dt", EncodeDateTime(2026, 3, 4, 5, 6, 7, 0), EncodeDateTime(2026, 3, 4, 5, 6, 7, 1),
         "2026-03-04 05:06:07.001"},
        {"ts", EncodeDateTime(2026, 3, 4, 5, 6, 7, 250), EncodeDateTime(1899, 12, 29, 6, 0, 0, 0),
         "1899-12-29T06:00:00.000"},
        {"n", 45000.5, 45001.25, "45001.25"},
    };
    db.table->Edit();
    for (const Case& c : cases) {
        EXPECT_EQ(db.table->FieldByName(c.field)->DataType(), ftDateTime);
        EXPECT_EQ(db.table->FieldByName(c.field)->AsFloat(), c.read) << c.field;
        db.table->FieldByName(c.field)->SetAsFloat(c.written);
    }
    db.table->Post();
    std::vector<std::string> stored;
    for (const Case& c : cases) {
        stored.push_back(c.stored);
        EXPECT_EQ(db.table->FieldByName(c.field)->AsFloat(), c.written) << c.field;
    }
    EXPECT_EQ(db.Stored("SELECT d, dt, ts FROM log"),
              (std::vector<std::string>{std::string(cases[0].stored) + "," + cases[1].stored + "," + cases[2].stored}));
    // typeof shows that n was written as a number, not as text.
    EXPECT_EQ(db.Stored("SELECT typeof(n), n + 0, NULL FROM log"), (std::vector<std::string>{"real,45001.25,"}));

    db.table->Append();
    db.table->FieldByName("d")->SetAsFloat(EncodeDateTime(2027, 1, 2, 3, 4, 5, 0));
    db.table->FieldByName("n")->SetAsFloat(2.5);
    db.table->Post();
    // The appended row has rowid 2; its d value carries the time of day, and n is stored as the
    // number 2.5.
    EXPECT_EQ(db.Stored("SELECT d, n + 0, NULL FROM log WHERE rowid = 2"),
              (std::vector<std::string>{"2027-01-02 03:04:05,2.5,"}));
}

// The fields of a closed table or query come from the schema without opening the dataset; a
// BOOLEAN column is no number.
TEST(SQLiteDataSetTest, AClosedDataSetTellsItsFieldsFromTheSchema) {
    Database db;
    db.connection->ExecSQL("CREATE TABLE flags (n INTEGER, ok BOOLEAN, x REAL)");
    db.table->SetTableName("flags");
    // FieldDefs reads the schema while the dataset stays closed, and FieldCount stays 0.
    const std::vector<TFieldDef> defs = db.table->FieldDefs();
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_EQ(defs[0].Name, "n");
    EXPECT_EQ(defs[0].DataType, ftInteger);
    EXPECT_EQ(defs[1].DataType, ftBoolean);
    EXPECT_EQ(defs[2].DataType, ftFloat);
    EXPECT_FALSE(db.table->Active());
    EXPECT_EQ(db.table->FieldCount(), 0);
    EXPECT_FALSE(IsNumericFieldType(ftBoolean));

    db.table->SetTableName("");
    db.table->SetSQL("SELECT x AS width, label FROM points");
    // A query's definitions take the column alias as the name and REAL as the type of x.
    const std::vector<TFieldDef> query = db.table->FieldDefs();
    ASSERT_EQ(query.size(), 2u);
    EXPECT_EQ(query[0].Name, "width");
    EXPECT_EQ(query[0].DataType, ftFloat);
    // With neither SQL nor a table name there is nothing to read the schema from, and FieldDefs
    // throws.
    db.table->SetSQL("");
    EXPECT_THROW(db.table->FieldDefs(), EDatabaseError);
    db.table->SetTableName("missing");
    EXPECT_THROW(db.table->FieldDefs(), EDatabaseError);

    db.table->SetTableName("points");  // and the state left behind opens as before
    db.table->Open();
    // Once open, the four columns of points are reported.
    EXPECT_EQ(db.table->FieldDefs().size(), 4u);
    EXPECT_EQ(db.table->RecordCount(), 3);
}

}  // namespace
