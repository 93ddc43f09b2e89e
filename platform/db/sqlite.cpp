/*
 * Binds SQLite to the dataset framework: a connection owns one database handle, and a dataset
 * reads a table or a query through it into column storage, then writes each posted or deleted
 * record back. Opening a dataset opens its connection, describes the table, loads every row with
 * its row id as the record's key, and attaches the dataset to the connection. Closing the
 * connection first closes every attached dataset. Each write runs in an immediate transaction and
 * reads the stored row back, so the record shows what the table's defaults and triggers made of
 * it. SQLite's errors become EDatabaseError.
 */
#include "platform/db/sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/classes/typeinfo.h"
#include "platform/db/isodatetime.h"
#include "platform/rtl/asciitext.h"
#include "platform/rtl/exceptions.h"

namespace {

// These names make the settings reachable through the class registry, each through its getter and
// setter.
const TClassInfo* const connectionClass = RegisterClass<TSQLiteConnection, TComponent>([](auto& c) {
    c.Property("DatabaseName", &TSQLiteConnection::DatabaseName, &TSQLiteConnection::SetDatabaseName);
    c.Property("CreateIfMissing", &TSQLiteConnection::CreateIfMissing, &TSQLiteConnection::SetCreateIfMissing);
    c.Property("BusyTimeout", &TSQLiteConnection::BusyTimeout, &TSQLiteConnection::SetBusyTimeout);
});

const TClassInfo* const sqliteDataSetClass = RegisterClass<TSQLiteDataSet, TDataSet>([](auto& c) {
    c.Property("Connection", &TSQLiteDataSet::Connection, &TSQLiteDataSet::SetConnection);
    c.Property("TableName", &TSQLiteDataSet::TableName, &TSQLiteDataSet::SetTableName);
    c.Property("SQL", &TSQLiteDataSet::SQL, &TSQLiteDataSet::SetSQL);
});

[[noreturn]] void Fail(const std::string& Message) { throw EDatabaseError(Message); }
// The message is the handle's latest error, so this is called right after the failing call.
[[noreturn]] void Fail(sqlite3* Db) { Fail(sqlite3_errmsg(Db)); }

bool IsBlank(const char* Text) {
    for (; *Text != '\0'; ++Text)
        if (*Text != ' ' && *Text != '\t' && *Text != '\r' && *Text != '\n' && *Text != ';') return false;
    return true;
}

// An identifier taken from the schema, quoted for SQL text.
std::string Quoted(const std::string& Name) {
    std::string out = "\"";
    for (char c : Name) {
        out += c;
        // Embedded quotes are doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// One prepared statement; a text holding more than one statement is refused.
class Statement {
public:
    Statement(sqlite3* Db, const std::string& SQL) : FDb(Db) {
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(Db, SQL.c_str(), static_cast<int>(SQL.size()), &FStmt, &tail) != SQLITE_OK) Fail(Db);
        // SQLite yields no statement, and no error, for a text of only whitespace or comments.
        if (FStmt == nullptr) Fail("Empty SQL statement");
        if (tail != nullptr && !IsBlank(tail)) {
            // The constructor throws here, so the destructor will not run: the statement is
            // finalized by hand first.
            sqlite3_finalize(FStmt);
            Fail("Only one SQL statement may be given");
        }
    }
    ~Statement() { sqlite3_finalize(FStmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return FStmt; }

    void Bind(int Index, const TFieldValue& Value) {
        struct Binder {
            sqlite3_stmt* s;
            int i;
            int operator()(std::monostate) const { return sqlite3_bind_null(s, i); }
            int operator()(std::int64_t n) const { return sqlite3_bind_int64(s, i, n); }
            int operator()(double x) const { return sqlite3_bind_double(s, i, x); }
            int operator()(const std::string& t) const {
                // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the
                // bind; every string goes in as UTF-8 text.
                return sqlite3_bind_text64(s, i, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
        };
        if (std::visit(Binder{FStmt, Index}, Value) != SQLITE_OK) Fail(FDb);
    }
    void BindAll(const std::vector<TFieldValue>& Values) {
        // SQL parameters count from 1: Values[0] binds to ?1.
        for (std::size_t i = 0; i < Values.size(); ++i) Bind(static_cast<int>(i) + 1, Values[i]);
    }

    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(FStmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Any other result, such as a constraint failure or a busy database, throws with SQLite's
        // message.
        Fail(FDb);
    }
    void Run() {
        while (Step()) {}
    }

    TFieldValue Cell(int Column) const {
        switch (sqlite3_column_type(FStmt, Column)) {
            case SQLITE_NULL: return std::monostate{};
            case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(FStmt, Column));
            case SQLITE_FLOAT: return sqlite3_column_double(FStmt, Column);
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(FStmt, Column));
                // A zero-length blob yields a null pointer, which becomes an empty string.
                return std::string(bytes != nullptr ? bytes : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(FStmt, Column)));
            }
            default: {
                // Text, the remaining type: the byte count is read after the text pointer, so it
                // counts the UTF-8 bytes of that text and keeps any embedded NUL.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, Column));
                return std::string(text != nullptr ? text : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(FStmt, Column)));
            }
        }
    }
    // The cell straight into a column, without building a value first: the loading loop.
    void AppendCell(int Column, TColumn& Into) const {
        switch (sqlite3_column_type(FStmt, Column)) {
            case SQLITE_NULL: Into.PushNull(); break;
            case SQLITE_INTEGER: Into.PushInteger(sqlite3_column_int64(FStmt, Column)); break;
            case SQLITE_FLOAT: Into.PushReal(sqlite3_column_double(FStmt, Column)); break;
            // Text and blob cells both become strings through Cell.
            default: Into.PushText(std::get<std::string>(Cell(Column))); break;
        }
    }
    std::string Text(int Column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, Column));
        // Used for schema names; the copy stops at the first NUL.
        return text != nullptr ? text : "";
    }

private:
    sqlite3* FDb;
    sqlite3_stmt* FStmt = nullptr;
};

void Exec(sqlite3* Db, const char* SQL) {
    // Without a callback: for commands whose rows are not wanted.
    if (sqlite3_exec(Db, SQL, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(Db);
}

// Runs Write inside a transaction: all of it is written, or nothing.
template <class F>
void InTransaction(sqlite3* Db, F Write) {
    // IMMEDIATE takes the write lock at once, so a busy database fails here, after the busy
    // timeout, before anything is written.
    Exec(Db, "BEGIN IMMEDIATE");
    try {
        Write();
        Exec(Db, "COMMIT");
    } catch (...) {
        // The rollback's own result is ignored, so the original exception is the one passed on.
        sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The field type of a declared column type, after SQLite's affinity rules; dates and times by
// name.
TFieldType TypeOfDeclaration(std::string Declared) {
    Declared = UpperCaseAscii(Declared);
    const auto has = [&](const char* part) { return Declared.find(part) != std::string::npos; };
    // Order matters: "BOOLEAN" is Boolean before anything else; "DATETIME" and "TIMESTAMP" are
    // date-times; "BIGINT" is an integer; "VARCHAR(20)" is a string; "DOUBLE" or "NUMERIC" is a
    // real; an empty declaration is unknown.
    if (has("BOOL")) return ftBoolean;
    if (has("DATE") || has("TIME")) return ftDateTime;
    if (has("INT")) return ftInteger;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return ftString;
    if (has("BLOB")) return ftBlob;
    if (Declared.empty()) return ftUnknown;
    return ftFloat;
}

}  // namespace

// ---- connection --------------------------------------------------------------------------------

TSQLiteConnection::~TSQLiteConnection() {
    TearDown();
    Close();
}

void TSQLiteConnection::SetDatabaseName(const std::string& Value) {
    if (Connected()) Fail("Cannot change the database of an open connection");
    FDatabaseName = Value;
}

void TSQLiteConnection::SetBusyTimeout(int Value) {
    // Negative timeouts are clamped to 0; an open handle takes the new value at once.
    FBusyTimeout = std::max(0, Value);
    if (FHandle != nullptr) sqlite3_busy_timeout(FHandle, FBusyTimeout);
}

void TSQLiteConnection::Open() {
    if (Connected()) return;
    if (FDatabaseName.empty()) Fail("No database name given");
    // One thread uses a connection: SQLite's locking of every call is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (FCreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(FDatabaseName.c_str(), &db, flags, nullptr);
    // A failed open may still yield a handle, which carries the message and must be closed;
    // without one, only the text of the result code is known.
    if (rc != SQLITE_OK) {
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        Fail("Cannot open database '" + FDatabaseName + "': " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, FBusyTimeout);
    try {
        // SQLite reads the file lazily: this finds a file that is no database now.
        Statement(db, "PRAGMA schema_version").Run();
    } catch (const EDatabaseError& e) {
        // The handle is closed before rethrowing, so a failed Open leaves the connection closed.
        sqlite3_close(db);
        Fail("Cannot open database '" + FDatabaseName + "': " + e.Message());
    }
    // The handle is stored only after every check has passed.
    FHandle = db;
}

void TSQLiteConnection::Close() {
    while (!FDataSets.empty()) {
        // Each dataset is detached right after its Close, so every pass shrinks the list and the
        // loop ends.
        TSQLiteDataSet* dataSet = FDataSets.back();
        dataSet->Close();
        Detach(dataSet);
    }
    // sqlite3_close_v2 defers the real close while statements remain unfinalized, instead of
    // failing.
    if (FHandle != nullptr) sqlite3_close_v2(FHandle);
    FHandle = nullptr;
}

int TSQLiteConnection::ExecSQL(const std::string& SQL, const std::vector<TFieldValue>& Params) {
    // Opens the connection on demand; the statement is finalized when it leaves scope, on an error
    // too.
    Open();
    Statement statement(FHandle, SQL);
    statement.BindAll(Params);
    statement.Run();
    // The number of rows that the last INSERT, UPDATE or DELETE on this handle changed.
    return sqlite3_changes(FHandle);
}

void TSQLiteConnection::Attach(TSQLiteDataSet* DataSet) {
    // A dataset is listed once, however often it opens.
    if (std::find(FDataSets.begin(), FDataSets.end(), DataSet) == FDataSets.end()) FDataSets.push_back(DataSet);
}

void TSQLiteConnection::Detach(TSQLiteDataSet* DataSet) { std::erase(FDataSets, DataSet); }

// ---- dataset: settings -------------------------------------------------------------------------

TSQLiteDataSet::~TSQLiteDataSet() {
    TearDown();
    // Takes this dataset out of the connection's list, so closing the connection never reaches a
    // destroyed dataset.
    if (FConnection != nullptr) FConnection->Detach(this);
}

void TSQLiteDataSet::SetConnection(TSQLiteConnection* Value) {
    CheckInactive();
    if (Value == FConnection) return;
    // FreeNotification makes the connection report its destruction to Notification below; the old
    // connection is unsubscribed first.
    if (FConnection != nullptr) RemoveFreeNotification(FConnection);
    FConnection = Value;
    if (FConnection != nullptr) FreeNotification(FConnection);
}

void TSQLiteDataSet::SetTableName(const std::string& Value) {
    CheckInactive();
    FTableName = Value;
}

void TSQLiteDataSet::SetSQL(const std::string& Value) {
    CheckInactive();
    FSQL = Value;
}

void TSQLiteDataSet::Notification(TComponent* AComponent, TOperation Operation) {
    TDataSet::Notification(AComponent, Operation);
    if (Operation != opRemove || AComponent != FConnection) return;
    // The connection is going away: the dataset closes while the connection can still be reached,
    // then forgets it.
    Close();
    FConnection = nullptr;
}

sqlite3* TSQLiteDataSet::Database() const {
    // Needs an open connection; reading and writing call this rather than opening one themselves.
    if (FConnection == nullptr || !FConnection->Connected()) Fail("No open database connection");
    return FConnection->Handle();
}

// ---- dataset: reading --------------------------------------------------------------------------

void TSQLiteDataSet::InternalOpen() {
    if (FConnection == nullptr) Fail("No database connection");
    FConnection->Open();
    // Field definitions from a previous open are dropped before the table is described again.
    RemoveFields();
    try {
        if (!FTableName.empty()) DescribeTable();
        Load();
    } catch (...) {
        // A failure at any step clears the partial records, fields and table names, and the
        // dataset is not attached.
        InternalClose();
        throw;
    }
    // Attached only after a successful load, so the connection's Close reaches only datasets that
    // loaded records.
    FConnection->Attach(this);
}

void TSQLiteDataSet::InternalClose() {
    ForgetRecords();
    RemoveFields();
    ForgetTable();
    if (FConnection != nullptr) FConnection->Detach(this);
}

void TSQLiteDataSet::ForgetTable() {
    FQuotedTable.clear();
    FQuotedColumns.clear();
    FRowIdColumn.clear();
}

void TSQLiteDataSet::DescribeTable() {
    sqlite3* db = Database();
    Statement find(db,
                   "SELECT name, type FROM sqlite_schema WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE");
    find.Bind(1, FTableName);
    if (!find.Step()) Fail("Table '" + FTableName + "' not found");
    const std::string table = find.Text(0);
    // Only tables are probed for row ids; a view is read with positions as keys.
    const bool isTable = find.Text(1) == "table";

    std::vector<std::string> columns;
    Statement info(db, "SELECT name FROM pragma_table_info(?1)");
    info.Bind(1, table);
    while (info.Step()) columns.push_back(info.Text(0));
    FQuotedTable = Quoted(table);
    for (const std::string& column : columns) FQuotedColumns.push_back(Quoted(column));

    // The row id under a name that no column hides; a table without row ids fails to prepare.
    if (isTable) {
        // A table with a column named rowid tries _rowid_ next. Only the first alias that no
        // column hides is probed, and when it fails to prepare, FRowIdColumn stays empty.
        for (const char* alias : {"rowid", "_rowid_", "oid"}) {
            const bool hidden = std::any_of(columns.begin(), columns.end(),
                                            [&](const std::string& c) { return SameTextAscii(c, alias); });
            if (hidden) continue;
            sqlite3_stmt* probe = nullptr;
            const std::string sql = "SELECT " + std::string(alias) + " FROM " + FQuotedTable;
            // The probe is only prepared, never run.
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &probe, nullptr) == SQLITE_OK) FRowIdColumn = alias;
            sqlite3_finalize(probe);
            break;
        }
    }
}

std::string TSQLiteDataSet::ColumnList() const {
    std::string list;
    // Columns keep the schema order; loading and ReadBack both rely on it.
    for (const std::string& column : FQuotedColumns) list += (list.empty() ? "" : ", ") + column;
    return list;
}

// A table is read in row-id order (when it has row ids), with the row id first.
std::string TSQLiteDataSet::SelectText() const {
    if (FTableName.empty()) {
        // A table name takes precedence; the SQL text is used as given.
        if (FSQL.empty()) Fail("Neither a table name nor an SQL query given");
        return FSQL;
    }
    if (FRowIdColumn.empty()) return "SELECT " + ColumnList() + " FROM " + FQuotedTable;
    return "SELECT " + FRowIdColumn + ", " + ColumnList() + " FROM " + FQuotedTable + " ORDER BY " + FRowIdColumn;
}

// The statement's columns after the row id: their names and the types their declarations give
// (ftUnknown for an expression, whose values decide once read).
std::vector<TFieldDef> TSQLiteDataSet::DefsOf(sqlite3_stmt* Select) const {
    // Refuses statements that write, and statements without result columns, before anything is
    // stepped.
    if (!sqlite3_stmt_readonly(Select) || sqlite3_column_count(Select) == 0)
        Fail("The SQL text must be a query that only reads");
    std::vector<TFieldDef> defs;
    // With a row id selected, column 0 is the key and not a field.
    for (int c = FRowIdColumn.empty() ? 0 : 1; c < sqlite3_column_count(Select); ++c) {
        const char* declared = sqlite3_column_decltype(Select, c);
        defs.push_back({sqlite3_column_name(Select, c), declared != nullptr ? TypeOfDeclaration(declared) : ftUnknown});
    }
    return defs;
}

// Closed, the fields are those the table or query would give: read from the schema, nothing run.
std::vector<TFieldDef> TSQLiteDataSet::ReadFieldDefs() {
    if (FConnection == nullptr) Fail("No database connection");
    FConnection->Open();
    // The statement is prepared, never stepped; the table description is forgotten on both paths,
    // so the closed dataset holds nothing of the table.
    try {
        if (!FTableName.empty()) DescribeTable();
        Statement select(Database(), SelectText());
        std::vector<TFieldDef> defs = DefsOf(select.get());
        ForgetTable();
        return defs;
    } catch (...) {
        ForgetTable();
        throw;
    }
}

void TSQLiteDataSet::Load() {
    Statement select(Database(), SelectText());
    const std::vector<TFieldDef> defs = DefsOf(select.get());
    const int first = FRowIdColumn.empty() ? 0 : 1;
    for (std::size_t c = 0; c < defs.size(); ++c) {
        AddField(defs[c].Name, defs[c].DataType);
        // Room for as many records as the last time: reopening a large table copies nothing.
        Column(static_cast<int>(c)).Reserve(FLastRecordCount);
    }
    const int columns = sqlite3_column_count(select.get());
    // Keys hold one entry per record, in load order.
    Keys().reserve(FLastRecordCount);
    std::int64_t position = 0;
    while (select.Step()) {
        // Statement column c is field c - first, since the row id sits before the fields.
        for (int c = first; c < columns; ++c) select.AppendCell(c, Column(c - first));
        // A query, or a table without row ids, numbers its records 1, 2, ... in load order.
        Keys().push_back(first == 1 ? sqlite3_column_int64(select.get(), 0) : ++position);
    }
    FLastRecordCount = Keys().size();
    // Fields of expressions are typed by their values.
    for (int c = 0; c < FieldCount(); ++c)
        if (sqlite3_column_decltype(select.get(), c + first) == nullptr) SetFieldDataType(c, Column(c).TypeOfValues());
}

// ---- dataset: writing --------------------------------------------------------------------------

void TSQLiteDataSet::InternalPost(int Row, std::vector<TFieldValue>& Buffer, const std::vector<bool>& Changed,
                                  std::int64_t& Key) {
    sqlite3* db = Database();
    std::vector<TFieldValue> params;
    std::string names;
    std::string marks;
    // Only the fields the edit changed are written; Changed holds one flag per field, in the order
    // of FQuotedColumns.
    for (std::size_t c = 0; c < Changed.size(); ++c) {
        if (!Changed[c]) continue;
        // SQLite keeps no NaN: bound, it would become NULL, which ends a dataset vector there.
        if (const auto* x = std::get_if<double>(&Buffer[c]); x != nullptr && std::isnan(*x))
            Fail("Field '" + Fields(static_cast<int>(c))->FieldName() + "' cannot store NaN");
        params.push_back(StoredForm(static_cast<int>(c), Row, Buffer[c]));
        const std::string mark = "?" + std::to_string(params.size());
        // Changing fields 0 and 2 of an existing row gives "a" = ?1, "c" = ?2, and the key is then
        // bound as ?3 in the WHERE clause.
        names += (names.empty() ? "" : ", ") + FQuotedColumns[c] + (Row >= 0 ? " = " + mark : "");
        marks += (marks.empty() ? "" : ", ") + mark;
    }
    if (Row >= 0 && params.empty()) return;  // nothing was written
    std::string sql;
    if (Row >= 0) {
        params.push_back(Key);
        sql = "UPDATE " + FQuotedTable + " SET " + names + " WHERE " + FRowIdColumn + " = ?" +
              std::to_string(params.size());
    } else if (params.empty()) {
        sql = "INSERT INTO " + FQuotedTable + " DEFAULT VALUES";
    } else {
        sql = "INSERT INTO " + FQuotedTable + " (" + names + ") VALUES (" + marks + ")";
    }
    // The row id may be a column the edit changed: the record is followed under its new one.
    sql += " RETURNING " + FRowIdColumn;
    std::int64_t written = 0;
    // All of it runs in one transaction, so a failure in the write or in the read-back rolls both
    // back.
    InTransaction(db, [&] {
        Statement write(db, sql);
        write.BindAll(params);
        // An UPDATE that matches no row returns no row id.
        if (!write.Step()) Fail("The record is no longer in the table");
        written = sqlite3_column_int64(write.get(), 0);
        // Steps the statement to its end, so the write completes before the row is read back.
        write.Run();
        ReadBack(Buffer, written);
    });
    // The key changes only after the commit, so a failed post leaves the record's key as it was.
    Key = written;
}

// A date-time goes into the file as ISO text where the cell held one (a new record or an empty
// cell: where the column's first value is one), so that the column keeps one form.
TFieldValue TSQLiteDataSet::StoredForm(int FieldNo, int Row, const TFieldValue& Value) {
    // Only date-time fields given a number are converted; nulls and texts go in unchanged.
    if (Fields(FieldNo)->DataType() != ftDateTime) return Value;
    const auto* number = std::get_if<double>(&Value);
    const auto* integer = std::get_if<std::int64_t>(&Value);
    if (number == nullptr && integer == nullptr) return Value;
    TColumn& column = Column(FieldNo);
    // A new record looks past the last cell, so, like an empty cell, it falls back to the column's
    // first non-null cell.
    std::size_t cell = Row >= 0 ? static_cast<std::size_t>(Row) : column.Size();
    if (cell >= column.Size() || column.IsNull(cell)) {
        cell = 0;
        while (cell < column.Size() && column.IsNull(cell)) ++cell;
        if (cell == column.Size()) return Value;
    }
    const TFieldValue held = column.Get(cell);
    const auto* text = std::get_if<std::string>(&held);
    TDateTime dummy = 0;
    TIsoDateTimeForm form;
    // A number held there, or text of another shape, keeps the value a number; a cell held as text
    // with a T and minutes only makes the new value such a text, with seconds added only when it
    // has some.
    if (text == nullptr || !TryIsoTextToDateTime(*text, dummy, &form)) return Value;
    // An integer here is a whole day number.
    return DateTimeToIsoText(number != nullptr ? *number : static_cast<double>(*integer), form);
}

// The stored values of a written record: defaults, conversions and triggers of the table included.
void TSQLiteDataSet::ReadBack(std::vector<TFieldValue>& Buffer, std::int64_t Key) {
    // Columns come in field order, so Buffer[c] receives field c.
    Statement select(Database(),
                     "SELECT " + ColumnList() + " FROM " + FQuotedTable + " WHERE " + FRowIdColumn + " = ?1");
    select.Bind(1, Key);
    if (!select.Step()) Fail("The record is no longer in the table");
    for (std::size_t c = 0; c < Buffer.size(); ++c) Buffer[c] = select.Cell(static_cast<int>(c));
}

void TSQLiteDataSet::InternalDelete(int, std::int64_t Key) {
    sqlite3* db = Database();
    InTransaction(db, [&] {
        Statement remove(db, "DELETE FROM " + FQuotedTable + " WHERE " + FRowIdColumn + " = ?1");
        remove.Bind(1, Key);
        remove.Run();
        // Exactly one row must go; otherwise the exception rolls the transaction back and the
        // record stays.
        if (sqlite3_changes(db) != 1) Fail("The record is no longer in the table");
    });
}
