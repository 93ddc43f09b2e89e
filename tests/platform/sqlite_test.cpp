#include "platform/db/sqlite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "tests/support/temp_folder.h"

namespace {

struct Database {
    TempFolder folder;
    std::string file = folder / "test.db";
    ComponentPtr<TSQLiteConnection> connection{new TSQLiteConnection(nullptr)};
    ComponentPtr<TSQLiteDataSet> table{new TSQLiteDataSet(nullptr)};

    Database() {
        connection->SetDatabaseName(file);
        connection->SetCreateIfMissing(true);
        connection->SetBusyTimeout(0);
        connection->ExecSQL("CREATE TABLE points (x REAL, y REAL, label TEXT DEFAULT 'new', taken DATETIME)");
        for (int i = 1; i <= 3; ++i)
            connection->ExecSQL("INSERT INTO points (x, y, label) VALUES (?1, ?2, ?3)",
                                {static_cast<double>(i), i * 10.0, "p" + std::to_string(i)});
        table->SetConnection(connection.get());
        table->SetTableName("Points");
    }

    // What another connection reads from the file.
    std::vector<std::string> Stored() {
        TSQLiteConnection other(nullptr);
        other.SetDatabaseName(file);
        TSQLiteDataSet rows(nullptr);
        rows.SetConnection(&other);
        rows.SetSQL("SELECT x, y, label FROM points ORDER BY rowid");
        rows.Open();
        std::vector<std::string> out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out.push_back(rows.Fields(0)->DisplayText() + "," + rows.Fields(1)->DisplayText() + "," +
                          rows.Fields(2)->DisplayText());
        return out;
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
    db.table->Append();
    db.table->FieldByName("x")->SetAsFloat(4);
    db.table->Post();
    EXPECT_EQ(db.table->FieldByName("label")->DisplayText(), "new");  // the table's default, read back
    db.table->First();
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
    locker.ExecSQL("BEGIN IMMEDIATE");

    db.table->Edit();
    db.table->FieldByName("y")->SetAsFloat(99);
    EXPECT_THROW(db.table->Post(), EDatabaseError);
    EXPECT_EQ(db.table->State(), dsEdit);
    EXPECT_EQ(db.table->FieldByName("y")->AsFloat(), 99);
    db.table->Cancel();
    EXPECT_THROW(db.table->Delete(), EDatabaseError);
    EXPECT_EQ(db.table->RecordCount(), 3);
    db.table->Append();
    db.table->FieldByName("x")->SetAsFloat(7);
    EXPECT_THROW(db.table->Post(), EDatabaseError);
    EXPECT_EQ(db.table->State(), dsInsert);
    EXPECT_EQ(db.table->RecordCount(), 3);

    locker.ExecSQL("ROLLBACK");
    db.table->Post();
    EXPECT_EQ(db.Stored(), (std::vector<std::string>{"1,10,p1", "2,20,p2", "3,30,p3", "7,,new"}));
}

TEST(SQLiteDataSetTest, AQueryIsReadOnlyAndMayOnlyRead) {
    Database db;
    db.table->SetTableName("");
    db.table->SetSQL("SELECT y * 2 AS twice, label FROM points WHERE x > 1");
    db.table->Open();
    EXPECT_EQ(db.table->RecordCount(), 2);
    EXPECT_EQ(db.table->FieldByName("twice")->DataType(), ftFloat);
    EXPECT_EQ(db.table->FieldByName("twice")->AsFloat(), 40.0);
    EXPECT_FALSE(db.table->CanModify());
    EXPECT_THROW(db.table->Edit(), EDatabaseError);
    db.table->Close();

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
        EXPECT_EQ(db.table->FieldCount(), 0);
    }
    EXPECT_EQ(db.Stored().size(), 3u);

    WriteFileAtomic(db.folder / "text.db", "this is no database, but long enough to look like a header of one\n");
    for (const std::string& name : {db.folder / "text.db", db.folder / "absent.db"}) {
        TSQLiteConnection bad(nullptr);
        bad.SetDatabaseName(name);
        try {
            bad.Open();
            FAIL() << name;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Cannot open database '" + name + "': ", 0), 0u) << e.what();
        }
        EXPECT_FALSE(bad.Connected());
    }
}

TEST(SQLiteDataSetTest, ATableWithoutRowIdsIsReadOnly) {
    Database db;
    db.connection->ExecSQL("CREATE TABLE keyed (k TEXT PRIMARY KEY, v REAL) WITHOUT ROWID");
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
    EXPECT_EQ(db.table->FieldByName("rowid")->AsFloat(), 5);
}

TEST(SQLiteDataSetTest, ClosingTheConnectionClosesItsDataSets) {
    Database db;
    db.table->Open();
    db.connection->Close();
    EXPECT_FALSE(db.table->Active());
    db.table->Open();  // opens the connection again
    EXPECT_TRUE(db.connection->Connected());
    db.connection.reset();
    EXPECT_FALSE(db.table->Active());
    EXPECT_EQ(db.table->Connection(), nullptr);
}

}  // namespace
