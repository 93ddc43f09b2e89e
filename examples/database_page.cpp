// The database page: measurements in a SQLite file, shown through dataset vectors; one reading
// is corrected through the dataset, which writes it to the file, and the graph follows.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/ZyVector.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/db/sqlite.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

// This is the number of rows inserted. RunDatabasePage expects the series to show exactly this
// many values, both before and after the edit.
constexpr int kReadings = 48;
// This is a 1-based record number. WriteMeasurements compares it with i + 1, so the glitch lands
// at loop index 19, minute 47.5, and SetRecNo moves the dataset to that same row.
constexpr int kOutlierRecNo = 20;

// A cooling curve with one reading that the logger got wrong.
void WriteMeasurements(const std::string& FileName) {
    // The old file is removed first. Otherwise CREATE TABLE would fail on an existing table, and a
    // rerun would add rows to the old ones.
    std::filesystem::remove(FileName);
    TSQLiteConnection connection(nullptr);
    connection.SetDatabaseName(FileName);
    connection.SetCreateIfMissing(true);
    connection.ExecSQL("CREATE TABLE measurements (minute REAL, temperature REAL, note TEXT)");
    // All 48 inserts run inside one transaction. COMMIT writes them together at the end.
    connection.ExecSQL("BEGIN");
    for (int i = 0; i < kReadings; ++i) {
        const double minute = i * 2.5;
        // The curve starts at 85 °C at minute 0 and falls toward 20 °C with a 35-minute time
        // constant. At minute 47.5 it gives 20 + 65 * exp(-1.357), about 36.7, which the glitch
        // replaces with 95.
        double celsius = 20.0 + 65.0 * std::exp(-minute / 35.0);
        if (i + 1 == kOutlierRecNo) celsius = 95.0;
        // The placeholders ?1..?3 take the three values in order. Only the glitch row gets a
        // non-empty note, which the check query later relies on.
        connection.ExecSQL("INSERT INTO measurements VALUES (?1, ?2, ?3)",
                           {minute, celsius, i + 1 == kOutlierRecNo ? "sensor glitch" : ""});
    }
    connection.ExecSQL("COMMIT");
}

// Returns a vector owned by Owner that takes its values from one named field of the dataset behind
// Source.
TZyDBVector* NewFieldVector(TComponent* Owner, TDataSource* Source, const std::string& Field) {
    auto* vector = new TZyDBVector(Owner);
    vector->SetDataSource(Source);
    vector->SetDataField(Field);
    return vector;
}

}  // namespace

bool RunDatabasePage(const std::string& Out) {
    const std::string file = Out + "measurements.db";
    WriteMeasurements(file);

    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 720, 480);
    form->SetColor(clWhite);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetParent(form.get());
    graph->SetBounds(10, 10, 700, 460);
    graph->SetColor(clWhite);
    graph->SetDataColor(clWhite);
    graph->SetCaption("Cooling curve from measurements.db");
    graph->SetShowTitle(true);
    graph->GetTitleFont()->SetSize(12);
    graph->HandleNeeded();
    CaptionAxis(graph->PrimaryXAxis(), "t / min");
    CaptionAxis(graph->PrimaryYAxis(), "T / °C");

    auto* connection = new TSQLiteConnection(form.get());
    connection->SetDatabaseName(file);
    auto* table = new TSQLiteDataSet(form.get());
    table->SetConnection(connection);
    table->SetTableName("measurements");
    auto* source = new TDataSource(form.get());
    source->SetDataSet(table);
    auto* series = new TZyLineSeries(form.get());
    series->SetXData(NewFieldVector(form.get(), source, "minute"));
    series->SetYData(NewFieldVector(form.get(), source, "temperature"));
    series->LineStyle()->SetColor(clNavy);
    series->LineStyle()->SetWidth(2);
    // The dataset is opened only after both field vectors are bound to the data source.
    table->Open();

    form->Show();
    SavePage(form.get(), Out + "database");

    // The glitch is corrected in the dataset; the post writes it to the file and reloads the vectors.
    table->SetRecNo(kOutlierRecNo);
    // The minute is read back from the current record, and the curve value is recomputed from it.
    // For record 20 this gives about 36.7 °C in place of 95.
    const double minute = table->FieldByName("minute")->AsFloat();
    table->Edit();
    table->FieldByName("temperature")->SetAsFloat(20.0 + 65.0 * std::exp(-minute / 35.0));
    table->FieldByName("note")->SetAsString("corrected");
    table->Post();
    SavePage(form.get(), Out + "database-edited");

    // Read back from the file through a connection of its own.
    TSQLiteConnection check(nullptr);
    check.SetDatabaseName(file);
    TSQLiteDataSet row(nullptr);
    row.SetConnection(&check);
    // Only the edited row has a non-empty note, "corrected" in place of "sensor glitch". So a
    // correct write yields one row, whose temperature, about 36.7, is below 60 and no longer 95.
    row.SetSQL("SELECT temperature, note FROM measurements WHERE note <> ''");
    row.Open();
    const bool stored = row.RecordCount() == 1 && row.FieldByName("note")->DisplayText() == "corrected" &&
                        row.FieldByName("temperature")->AsFloat() < 60.0;
    std::printf("database %s: %d readings, reading %d corrected to %.2f °C in the file\n", file.c_str(),
                series->YData()->Count(), kOutlierRecNo, row.FieldByName("temperature")->AsFloat());
    // The run passes only if the file holds the correction and the series still counts all 48
    // readings after the post.
    return stored && series->YData()->Count() == kReadings;
}
