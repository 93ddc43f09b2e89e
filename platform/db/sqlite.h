#pragma once
// Datasets over SQLite database files (or ":memory:"), through the system's libsqlite3.
//
// Every statement is prepared; values are always bound, never written into SQL text. A table
// name is looked up in the database's schema and only the stored name, quoted, goes into SQL;
// column names come from the schema too.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

struct sqlite3;
struct sqlite3_stmt;
class TSQLiteDataSet;

class TSQLiteConnection : public TComponent {
public:
    explicit TSQLiteConnection(TComponent* AOwner) : TComponent(AOwner) {}
    ~TSQLiteConnection() override;

    // A file name or ":memory:"; only while closed.
    const std::string& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const std::string& Value);
    // Open creates a missing database file (otherwise a missing file is an error).
    bool CreateIfMissing() const { return FCreateIfMissing; }
    void SetCreateIfMissing(bool Value) { FCreateIfMissing = Value; }
    // How long a statement waits for another connection's lock, in milliseconds.
    int BusyTimeout() const { return FBusyTimeout; }
    void SetBusyTimeout(int Value);

    bool Connected() const { return FHandle != nullptr; }
    // Raises EDatabaseError when the file cannot be opened or is no SQLite database.
    void Open();
    // Closes the datasets that use the connection first.
    void Close();

    // Runs one statement with Params bound to ?1, ?2, ...; returns the number of rows it changed.
    int ExecSQL(const std::string& SQL, const std::vector<TFieldValue>& Params = {});

    sqlite3* Handle() const { return FHandle; }

private:
    friend class TSQLiteDataSet;
    void Attach(TSQLiteDataSet* DataSet);
    void Detach(TSQLiteDataSet* DataSet);

    std::string FDatabaseName;
    bool FCreateIfMissing = false;
    int FBusyTimeout = 1000;
    sqlite3* FHandle = nullptr;
    std::vector<TSQLiteDataSet*> FDataSets;
};

// A table (TableName) or the rows of one read-only query (SQL). A table's edits, insertions and
// deletions are written to it through the row id, each in a transaction of its own; a view, a
// table without row ids and a query are read-only. A NaN is refused at the Post (EDatabaseError
// naming the field; the record stays in edit), as SQLite would store it as NULL.
class TSQLiteDataSet : public TDataSet {
public:
    explicit TSQLiteDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
    ~TSQLiteDataSet() override;

    // The three settings change only while closed. The connection is opened when needed.
    TSQLiteConnection* Connection() const { return FConnection; }
    void SetConnection(TSQLiteConnection* Value);
    const std::string& TableName() const { return FTableName; }
    void SetTableName(const std::string& Value);
    // One SELECT (or other statement that only reads); used when TableName is empty.
    const std::string& SQL() const { return FSQL; }
    void SetSQL(const std::string& Value);

    bool CanModify() const override { return !FRowIdColumn.empty(); }
    bool KeysOrderRecords() const override { return !FRowIdColumn.empty(); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void InternalOpen() override;
    void InternalClose() override;
    void InternalPost(int Row, std::vector<TFieldValue>& Buffer, const std::vector<bool>& Changed,
                      std::int64_t& Key) override;
    void InternalDelete(int Row, std::int64_t Key) override;
    std::vector<TFieldDef> ReadFieldDefs() override;

private:
    sqlite3* Database() const;
    // Finds the table and its columns and row id in the schema; ForgetTable undoes it.
    void DescribeTable();
    void ForgetTable();
    std::string ColumnList() const;
    std::string SelectText() const;
    std::vector<TFieldDef> DefsOf(sqlite3_stmt* Select) const;
    void Load();
    TFieldValue StoredForm(int FieldNo, int Row, const TFieldValue& Value);
    void ReadBack(std::vector<TFieldValue>& Buffer, std::int64_t Key);

    TSQLiteConnection* FConnection = nullptr;
    std::string FTableName;
    std::string FSQL;
    // While open: the quoted table name and columns, and the quoted row id column ("" when the
    // dataset cannot be written).
    std::string FQuotedTable;
    std::vector<std::string> FQuotedColumns;
    std::string FRowIdColumn;
    std::size_t FLastRecordCount = 0;
};
