// The example program: builds components in code and writes what they show to the output folder.
//
// So far: a measurement held in data vectors, watched by a listener that keeps the data range up
// to date, stored in a settings file and in a form file and read back from both; then graphs with
// axes and line series, rendered to PNG and SVG.

#include <cmath>
#include <cstdio>
#include <string>

#include "core/ZyLargeIni.h"
#include "core/ZyRange.h"
#include "core/ZyVector.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/classes/streaming.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"

namespace {

// Widens a range by every value a live vector reports, as a series does for its axis.
class RangeWatcher : public TObject {
public:
    explicit RangeWatcher(TZyCustomRealVector* Vector) : FVector(Vector) {
        FVector->ChangedList()->Add(TZyValueIChangedEvent(this, &RangeWatcher::ValueChanged));
    }
    ~RangeWatcher() override {
        FVector->ChangedList()->Remove(TZyValueIChangedEvent(this, &RangeWatcher::ValueChanged));
    }

    const TRange& Range() const { return FRange; }
    int Notices() const { return FNotices; }

private:
    void ValueChanged(int i, bool WasDeleted) {
        ++FNotices;
        if (!WasDeleted) FRange.IfRangeChanged(FVector->GetValue(i));
    }

    TZyCustomRealVector* FVector;
    TRange FRange;
    int FNotices = 0;
};

struct Measurement {
    TComponent* Form;
    TZyRealVector* X;
    TZyLiveVector* Y;
};

Measurement NewMeasurement(const std::string& Name) {
    auto* form = new TComponent(Application());
    form->SetName(Name);
    auto* x = new TZyRealVector(form);
    x->SetName("XVector");
    x->SetPersistentValues(true);
    auto* y = new TZyLiveVector(form);
    y->SetName("YVector");
    y->SetPersistentValues(true);
    return {form, x, y};
}

void SaveToSettings(const Measurement& M, const std::string& FileName) {
    TZyLargeIniFile ini(FileName);
    ini.EraseSection("Measurement");
    ini.WriteString("Measurement", "Caption", "Damped oscillation\nx in s, y in V");
    ini.WriteInteger("Measurement", "Count", M.X->Count());
    for (int i = 0; i < M.X->Count(); ++i) {
        ini.WriteReal("Measurement", "X" + std::to_string(i), M.X->GetValue(i));
        ini.WriteReal("Measurement", "Y" + std::to_string(i), M.Y->GetValue(i));
    }
    ini.Save();
}

void LoadFromSettings(const Measurement& M, const std::string& FileName) {
    TZyLargeIniFile ini(FileName);
    const int count = ini.ReadInteger("Measurement", "Count", 0);
    for (int i = 0; i < count; ++i) {
        M.X->Add(ini.ReadReal("Measurement", "X" + std::to_string(i), 0.0));
        M.Y->Add(ini.ReadReal("Measurement", "Y" + std::to_string(i), 0.0));
    }
}

// An exception that reaches the Application (from a paint) is shown as it would be without a
// handler, and fails the run: a page of the demo raises nothing in a normal run.
class ExceptionCounter : public TObject {
public:
    void Report(TObject* /*Sender*/, const Exception& E) {
        ++Count;
        Application()->ShowException(E);
    }
    int Count = 0;
};

double LargestDifference(const Measurement& A, const Measurement& B) {
    if (A.Y->Count() != B.Y->Count()) return INFINITY;
    double largest = 0.0;
    for (int i = 0; i < A.Y->Count(); ++i) {
        largest = std::fmax(largest, std::fabs(A.X->GetValue(i) - B.X->GetValue(i)));
        largest = std::fmax(largest, std::fabs(A.Y->GetValue(i) - B.Y->GetValue(i)));
    }
    return largest;
}

}  // namespace

bool RunVectorsPage(const std::string& out) {
    Measurement original = NewMeasurement("Original");
    RangeWatcher watcher(original.Y);
    for (int i = 0; i < 200; ++i) {
        const double t = i * 0.05;
        original.X->Add(t);
        original.Y->Add(std::sin(3.0 * t) * std::exp(-t / 4.0));
    }
    std::printf("%d values, %d notices, y from %.6g to %.6g\n", original.Y->Count(), watcher.Notices(),
                watcher.Range().Start(), watcher.Range().Stop());

    SaveToSettings(original, out + "vectors.ini");
    Measurement fromSettings = NewMeasurement("FromSettings");
    LoadFromSettings(fromSettings, out + "vectors.ini");
    std::printf("settings file %svectors.ini: %d values read back, largest difference %.3g (14 digits)\n", out.c_str(),
                fromSettings.Y->Count(), LargestDifference(original, fromSettings));

    const std::string formText = ObjectToText(original.Form);
    WriteFileAtomic(out + "vectors.form", formText);
    // Read into a root of its own, outside the application, so its name does not clash.
    ComponentPtr<TComponent> copy(new TComponent(nullptr));
    TextToObject(ReadFileContents(out + "vectors.form"), copy.get());
    const Measurement fromForm{copy.get(), dynamic_cast<TZyRealVector*>(copy->FindComponent("XVector")),
                               dynamic_cast<TZyLiveVector*>(copy->FindComponent("YVector"))};
    if (fromForm.X == nullptr || fromForm.Y == nullptr) return false;
    std::printf("form file %svectors.form: %d values read back, largest difference %.3g (exact)\n", out.c_str(),
                fromForm.Y->Count(), LargestDifference(original, fromForm));
    return LargestDifference(original, fromForm) == 0.0;
}

int main(int argc, char** argv) {
    const std::string out = IncludeTrailingPathDelimiter(argc > 1 ? argv[1] : "out");
    ForceDirectories(out);
    ExceptionCounter reported;
    Application()->OnException = TExceptionEvent(&reported, &ExceptionCounter::Report);
    bool ok = RunVectorsPage(out);
    ok = RunLabelsPage(out) && ok;
    ok = RunAxesPage(out) && ok;
    ok = RunSeriesPage(out) && ok;
    ok = RunRegressionPage(out) && ok;
    ok = RunErrorsPage(out) && ok;
    ok = RunInterpolationPage(out) && ok;
    ok = RunFitsPage(out) && ok;
    ok = RunDateTimePage(out) && ok;
    ok = RunDatabasePage(out) && ok;
    ok = RunControlsPage(out) && ok;
    ok = RunCaptionEditPage(out) && ok;
    ok = RunGraphSettingsPage(out) && ok;
    ok = RunArrowsPage(out) && ok;
    ok = RunDesignerPage(out) && ok;
    ok = RunBarsPage(out) && ok;
    Application()->OnException = TExceptionEvent();
    if (reported.Count > 0) std::printf("%d exceptions reached the application\n", reported.Count);
    return ok && reported.Count == 0 ? 0 : 1;
}
