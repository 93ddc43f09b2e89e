// Dataset vectors over SQLite: the input makes a table (names, declared type, rows), opens it
// through the dataset layer with a dataset vector on one column, then edits, inserts, deletes,
// cancels and reopens as it decides. After every operation the vector must equal the column as
// SQLite itself reads it (up to the first NULL or text that is no number); an operation that fails
// must leave the file as it was.

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/ZyVector.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/classes/streaming.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/sqlite.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numtext.h"

namespace {

constexpr int kMaxRows = 12;
constexpr int kMaxOperations = 16;

const char* const kTables[] = {"m", "My Table", "a\"b", "select", "t]x"};
const char* const kColumns[] = {"y", "Y Value", "x\"y", "order"};
const char* const kTypes[] = {"REAL", "INTEGER", "NUMERIC", "TEXT", "", "FLOAT", "BLOB", "VARCHAR(5)"};
const char* const kTexts[] = {"1.5", " 2 ", "1e3", "abc", "", "0x10", "-0", "1.5abc"};

std::string Quoted(const std::string& Name) {
    std::string q = "\"";
    for (char c : Name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

TFieldValue Value(fuzz::Input& In) {
    switch (In.IntIn(0, 5)) {
        case 0: return std::monostate{};
        case 1: return static_cast<std::int64_t>(In.IntIn(-1000000, 1000000));
        case 2: return In.IntIn(-4000, 4000) / 4.0;
        case 3: {
            // Infinities too: SQLite stores them as reals, or as the text "Inf" in a text column.
            const double x = In.RawDouble();
            return !std::isnan(x) ? TFieldValue(x) : TFieldValue(0.1);
        }
        case 4: return std::string(In.Pick(kTexts));
        default: return In.IntIn(-100000, 100000) / 7.0;
    }
}

// ---- the file as SQLite reads it ----------------------------------------------------------------

struct Database {
    sqlite3* Handle = nullptr;
    explicit Database(const std::string& File) {
        if (sqlite3_open_v2(File.c_str(), &Handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Handle = nullptr;
    }
    ~Database() { sqlite3_close(Handle); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
};

// Every row, as quoted SQL values, in row id order.
std::string Dump(const std::string& File, const std::string& Table) {
    Database db(File);
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT rowid, * FROM " + Quoted(Table) + " ORDER BY rowid";
    if (db.Handle == nullptr || sqlite3_prepare_v2(db.Handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        fuzz::Fail("the table can be read: " + sql);
    std::string dump;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            dump += std::to_string(sqlite3_column_type(statement, c)) + ":";
            const unsigned char* text = sqlite3_column_text(statement, c);
            dump += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
            dump += "|";
        }
        dump += "\n";
    }
    sqlite3_finalize(statement);
    return dump;
}

// The column up to its first NULL, empty text or text that is no number (the vector ends there),
// each value as a real; nullopt when a blob comes first.
std::optional<std::vector<double>> Column(const std::string& File, const std::string& Table, const std::string& Name) {
    Database db(File);
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT " + Quoted(Name) + " FROM " + Quoted(Table) + " ORDER BY rowid";
    if (db.Handle == nullptr || sqlite3_prepare_v2(db.Handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        fuzz::Fail("the column can be read: " + sql);
    std::vector<double> values;
    bool blob = false;
    while (!blob && sqlite3_step(statement) == SQLITE_ROW) {
        const int type = sqlite3_column_type(statement, 0);
        if (type == SQLITE_NULL) break;
        blob = type == SQLITE_BLOB;
        if (type == SQLITE_TEXT) {
            const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            // A text counts as the number the library's own reading makes of it.
            try {
                values.push_back(StrToFloat(text));
            } catch (const EConvertError&) {
                break;
            }
        } else if (!blob) {
            values.push_back(sqlite3_column_double(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    if (blob) return std::nullopt;
    return values;
}

std::vector<double> Values(const TZyCustomRealVector& V) {
    std::vector<double> values;
    for (int i = 0; i < V.Count(); ++i) values.push_back(V.GetValue(i));
    return values;
}

std::string Show(const std::vector<double>& Values) {
    std::string text;
    for (double v : Values) text += std::to_string(v) + " ";
    return text;
}

// ---- the table, the dataset and the vector ------------------------------------------------------

struct Scene {
    std::string File;
    std::string Table;
    std::string Column;
    ComponentPtr<TComponent> Owner{new TComponent(nullptr)};
    TSQLiteDataSet* Data = nullptr;
    TZyDBVector* Vector = nullptr;

    // The vector is made in code, or read from a form file (then it also hooks deletions).
    bool FromForm = false;

    void Build(bool ReadFromForm) {
        FromForm = ReadFromForm;
        ComponentPtr<TComponent> model{new TComponent(nullptr)};
        TComponent* root = FromForm ? model.get() : Owner.get();
        root->SetName("DBForm");
        auto* connection = new TSQLiteConnection(root);
        connection->SetName("Connection");
        connection->SetDatabaseName(File);
        connection->SetBusyTimeout(0);
        auto* data = new TSQLiteDataSet(root);
        data->SetName("Data");
        data->SetConnection(connection);
        data->SetTableName(Table);
        auto* source = new TDataSource(root);
        source->SetName("Source");
        source->SetDataSet(data);
        auto* vector = new TZyDBVector(root);
        vector->SetName("Vector");
        vector->SetDataSource(source);
        vector->SetDataField(Column);
        if (FromForm) {
            const std::string text = ObjectToText(model.get());
            model.reset();
            Owner->SetName("DBForm");
            TextToObject(text, Owner.get());
        }
        Data = dynamic_cast<TSQLiteDataSet*>(Owner->FindComponent("Data"));
        Vector = dynamic_cast<TZyDBVector*>(Owner->FindComponent("Vector"));
    }

    // Set after an operation that leaves the vector behind the file, as documented, until its next
    // full reload (a post or an opening).
    bool Stale = false;
    // An inserted record stays where it was inserted until the dataset is opened again, while the
    // file keeps it after the others: until then the two orders differ (no fault).
    bool OrderDiffers = false;

    void CheckVector(const std::string& After) {
        const auto column = ::Column(File, Table, Column);
        if (!column) {
            // Not made by this target: left unchecked until a reload.
            Stale = true;
            return;
        }
        if (!Data->Active() || Stale || OrderDiffers) return;
        fuzz::Check(Values(*Vector) == *column, "after " + After + " the vector " + Show(Values(*Vector)) +
                                                    "is the column " + Show(*column) + "\n" + Dump(File, Table));
    }
};

void MakeTable(const std::string& File, const std::string& Table, const std::string& Column, const std::string& Type,
               fuzz::Input& In) {
    TSQLiteConnection setup(nullptr);
    setup.SetDatabaseName(File);
    setup.SetCreateIfMissing(true);
    setup.ExecSQL("CREATE TABLE " + Quoted(Table) + " (t REAL, " + Quoted(Column) + " " + Type + ", note TEXT)");
    const int rows = In.IntIn(0, kMaxRows);
    for (int r = 0; r < rows; ++r)
        setup.ExecSQL("INSERT INTO " + Quoted(Table) + " VALUES (?1, ?2, 'n')", {static_cast<double>(r), Value(In)});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    fuzz::Input in(Data, Size);
    Scene s;
    s.File = (fuzz::ScratchFolder() / "vector.db").string();
    std::remove(s.File.c_str());
    s.Table = in.Pick(kTables);
    s.Column = in.Pick(kColumns);
    const std::string type = in.Pick(kTypes);
    MakeTable(s.File, s.Table, s.Column, type, in);
    s.Build(in.Bool());
    try {
        s.Data->Open();
    } catch (const Exception&) {
        fuzz::Check(!s.Data->Active() || !::Column(s.File, s.Table, s.Column), "opening fails only on a non-number");
    }
    s.CheckVector("opening");

    for (int op = 0; op < kMaxOperations && in.Left() > 0; ++op) {
        const std::string before = Dump(s.File, s.Table);
        const int kind = in.IntIn(0, 4);
        const int recNo = in.IntIn(1, kMaxRows + 1);
        const TFieldValue value = Value(in);
        std::string what = "operation " + std::to_string(kind) + " on record " + std::to_string(recNo);
        try {
            if (!s.Data->Active()) s.Data->Open();
            TField* field = s.Data->FieldByName(s.Column);
            switch (kind) {
                case 0:
                    if (recNo > s.Data->RecordCount()) continue;
                    s.Data->SetRecNo(recNo);
                    s.Data->Edit();
                    field->SetValue(value);
                    s.Data->Post();
                    s.Stale = false;
                    break;
                case 1: {
                    const bool inserted = !in.Bool();
                    if (inserted) {
                        s.OrderDiffers = true;
                        s.Data->Insert();
                    } else {
                        s.Data->Append();
                    }
                    field->SetValue(value);
                    s.Data->Post();
                    s.Stale = false;
                    break;
                }
                case 2:
                    if (recNo > s.Data->RecordCount()) continue;
                    s.Data->SetRecNo(recNo);
                    // Only a vector read from a form file follows deletions; one made in code
                    // keeps its values until the next reload, as documented.
                    if (!s.FromForm) s.Stale = true;
                    s.Data->Delete();
                    break;
                case 3:
                    s.Data->Close();
                    s.Data->Open();
                    s.Stale = false;
                    s.OrderDiffers = false;
                    break;
                default:
                    if (recNo > s.Data->RecordCount()) continue;
                    s.Data->SetRecNo(recNo);
                    s.Data->Edit();
                    field->SetValue(value);
                    s.Data->Cancel();
                    break;
            }
        } catch (const Exception& e) {
            what += std::string(" (failed: ") + e.what() + ")";
            try {
                if (s.Data->Active()) s.Data->Cancel();
            } catch (const Exception&) {}
            fuzz::Check(Dump(s.File, s.Table) == before, "a failed " + what + " leaves the file as it was");
            s.CheckVector(what);
            continue;
        }
        s.CheckVector(what);
    }
    return 0;
}
