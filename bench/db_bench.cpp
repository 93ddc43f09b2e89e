// Loading one REAL column of 10^6 rows from a SQLite file: through a dataset vector (the dataset
// opens, the vector reloads), against the plain prepared SELECT loop that fills a std::vector.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ZyVector.h"
#include "platform/db/sqlite.h"

namespace {

constexpr int kRows = 1000000;

// The file is written once per run and removed at exit.
const std::string& DatabaseFile() {
    static const std::string file = [] {
        const std::string name =
            (std::filesystem::temp_directory_path() / ("helvora-bench-" + std::to_string(::getpid()) + ".db")).string();
        TSQLiteConnection connection(nullptr);
        connection.SetDatabaseName(name);
        connection.SetCreateIfMissing(true);
        connection.ExecSQL("CREATE TABLE m (y REAL)");
        connection.ExecSQL("BEGIN");
        for (int i = 0; i < kRows; ++i) connection.ExecSQL("INSERT INTO m VALUES (?1)", {i * 0.25});
        connection.ExecSQL("COMMIT");
        std::atexit([] { std::filesystem::remove(DatabaseFile()); });
        return name;
    }();
    return file;
}

void PlainSelectLoop(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(DatabaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        std::vector<double> values;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT y FROM m ORDER BY rowid", -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) values.push_back(sqlite3_column_double(select, 0));
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(values.data());
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PlainSelectLoop)->Unit(benchmark::kMillisecond);

void DBVectorLoad(benchmark::State& state) {
    TSQLiteConnection connection(nullptr);
    connection.SetDatabaseName(DatabaseFile());
    TSQLiteDataSet table(nullptr);
    table.SetConnection(&connection);
    table.SetTableName("m");
    TDataSource source(nullptr);
    source.SetDataSet(&table);
    TZyDBVector vector(nullptr);
    vector.SetDataSource(&source);
    vector.SetDataField("y");
    for (auto _ : state) {
        table.Open();  // reads the table; the vector reloads from it
        benchmark::DoNotOptimize(vector.GetValue(kRows - 1));
        state.PauseTiming();
        table.Close();
        state.ResumeTiming();
    }
    vector.SetDataSource(nullptr);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(DBVectorLoad)->Unit(benchmark::kMillisecond);

}  // namespace
