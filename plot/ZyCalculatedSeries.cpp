/*
 * Keeps a computed curve bound under a parent series, and publishes that curve's results. Setting
 * a parent takes the parent's axes, binds the two output vectors XCalc and YCalc as the series'
 * data, and joins the parent's children. Calculate runs in a fixed order: it applies limits,
 * clears the output, runs the derived class's CalculateFunction under the error rule, and then
 * writes results into the parent's list and the own list and refreshes the labels. CalculateLine
 * re-samples the existing points in place when the X axis range moves. The setters only mark
 * limits and tell the parent, so the parent's next paint does the work.
 */
#include "plot/ZyCalculatedSeries.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "core/ZyStrings.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/flagscope.h"
#include "plot/ZyGraph2D.h"

namespace {

// Stored predicates keep a value out of the stream while its automatic counterpart is on; for
// example, CalculationStart is written only when AutoStart is off.
const TClassInfo* const zyCalculatedSeriesClass = RegisterClass<TZyCalculatedSeries, TZySeries>([](auto& c) {
    using S = TZyCalculatedSeries;
    c.Object("AreaStyle", &S::AreaStyle);
    c.Property("Weight", &S::GetWeight, &S::SetWeight).Stored(&S::StoreWeight);
    c.Property("ParentSeries", &S::ParentSeries, &S::SetParentSeries);
    c.Property("ParentWeight", &S::ParentWeight, &S::SetParentWeight);
    c.Property("AutoStart", &S::AutoStart, &S::SetAutoStart);
    c.Property("AutoStop", &S::AutoStop, &S::SetAutoStop);
    c.Property("DisplayAutoStart", &S::DisplayAutoStart, &S::SetDisplayAutoStart);
    c.Property("DisplayAutoStop", &S::DisplayAutoStop, &S::SetDisplayAutoStop);
    c.Property("CoupleCalculationAndDisplay", &S::CoupleCalculationAndDisplay, &S::SetCoupleCalcAndDisplay);
    c.Property("CalculationStart", &S::CalculationStart, &S::SetCalculationStart).Stored(&S::StoreAutoStart);
    c.Property("CalculationStop", &S::CalculationStop, &S::SetCalculationStop).Stored(&S::StoreAutoStop);
    c.Property("DisplayStart", &S::DisplayStart, &S::SetDisplayStart).Stored(&S::StoreDisplayStart);
    c.Property("DisplayStop", &S::DisplayStop, &S::SetDisplayStop).Stored(&S::StoreDisplayStop);
    c.Event("OnCalculated", &S::OnCalculated);
    c.Event("OnError", &S::OnError);
});

// Written as a negated comparison, so a range with a NaN end counts as empty, just like one whose
// Start exceeds Stop.
bool IsEmptyRange(const TRange* R) { return !(R->Start() <= R->Stop()); }

}  // namespace

// ---- life -----------------------------------------------------------------------------------------

TZyCalculatedSeries::TZyCalculatedSeries(TComponent* AOwner) : TZySeries(AOwner) {
    // Both vectors are owned as components; Notification nulls them if they are removed, and every
    // user checks for null.
    FXCalc = new TZyLiveVector(this);
    FYCalc = new TZyLiveVector(this);
}

TZyCalculatedSeries::~TZyCalculatedSeries() {
    // Leaves the parent first, while the own state is intact, so that its section is erased and
    // the siblings refile theirs.
    LeaveParent();
    while (!FResultLabels.empty()) FResultLabels.back()->LeaveSeries();
    TearDown();
}

void TZyCalculatedSeries::Notification(TComponent* AComponent, TOperation Operation) {
    TZySeries::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Besides the parent, the output vectors may also be freed from outside; their pointers are
    // dropped below.
    if (AComponent == FParentSeries) {
        // The parent goes with its results list: nothing to erase there.
        FParentSeries = nullptr;
        FParentSection.clear();
    }
    if (AComponent == FXCalc) FXCalc = nullptr;
    if (AComponent == FYCalc) FYCalc = nullptr;
}

// ---- parent ---------------------------------------------------------------------------------------

void TZyCalculatedSeries::SetParentSeries(TZyNotCalculatedSeries* Value) {
    FreeGuard guard(this);  // a handler of the calculation may free this series; that waits until the end
    // Setting the same parent again keeps its child entry and results section.
    if (FParentSeries != nullptr && FParentSeries != Value) LeaveParent();
    FParentSeries = Value;
    if (Value != nullptr) {
        FreeNotification(Value);
        SetXAxis(Value->XAxis());
        TakeYAxis(Value);
        // Axes are set before binding, because the vectors' listeners are registered only while an
        // axis exists.
        BindOutputVectors();
        // The IndexOf check keeps a repeated set from listing this series twice among the
        // children.
        if (Value->Childs()->IndexOf(this) < 0) Value->Childs()->Add(this);
        SetLimits();
        // While settings are read, nothing is calculated; ReadFromIni calls SetLimits and
        // TellParent afterwards.
        if (Value->PointsCount() > 0 && !FReadingSettings) Calculate();
    }
    if (FParentSeries != nullptr && UpdatesParentDesign()) FParentSeries->DsgnUpdate();
}

void TZyCalculatedSeries::LeaveParent() {
    // The parent is kept locally because FParentSeries is cleared before refiling. Erasing needs
    // the pointer, and removal must come before RefileSections so that this series no longer
    // counts in the siblings' GetOwnIndex; the second of a class then loses its index.
    TZyNotCalculatedSeries* parent = FParentSeries;
    if (parent == nullptr) return;
    EraseParentSection();
    parent->Childs()->Remove(this);
    FParentSeries = nullptr;
    RefileSections(parent);
}

void TZyCalculatedSeries::BindOutputVectors() {
    if (FXCalc == nullptr || FYCalc == nullptr) return;
    // Clearing first makes both setters see a change even when XCalc and YCalc are already the
    // data, so the binding is redone.
    SetXData(nullptr);
    SetYData(nullptr);
    SetXData(FXCalc);
    SetYData(FYCalc);
}

void TZyCalculatedSeries::FollowParentAxis(bool XAxisChanged, TZyAxis* Old, TZyAxis* New) {
    if (XAxisChanged) {
        SetXAxis(New);
    } else {
        // Y follows only from Old or from no axis, so a secondary axis stays.
        if (YAxis() != Old && YAxis() != nullptr) return;
        SetYAxis(New);
    }
    // A null axis leaves the vectors unbound until an axis returns.
    if (New != nullptr) BindOutputVectors();
}

void TZyCalculatedSeries::TellParent() {
    if (FParentSeries != nullptr) FParentSeries->ChildModified();
}

// ---- contract -------------------------------------------------------------------------------------

std::string TZyCalculatedSeries::GetFormula() const { return "no Function defined"; }

// Base defaults: an identity curve, and a CalculateFunction that throws.
double TZyCalculatedSeries::GetY(double X) { return X; }

void TZyCalculatedSeries::CalculateFunction() {
    // Through Guarded in Calculate, this message gets the caption prepended and goes to OnError,
    // or on to the caller.
    throw EMathError("TCalculatedSeries: CalculateFunction must be overridden in derived class!");
}

std::string TZyCalculatedSeries::CalculationID() const { return "No Calculation-ID defined"; }

void TZyCalculatedSeries::WriteResults(TZyIniList* List, const std::string& Section) {
    // Overrides call this first and then append their own keys to the same section.
    List->WriteString(Section, "Calculation", CalculationID());
    List->WriteString(Section, "Caption", Caption());
    List->WriteString(Section, "Formula", GetFormula());
    List->WriteReal(Section, "CalcStart", FCalculationStart);
    List->WriteReal(Section, "CalcStop", FCalculationStop);
    List->WriteReal(Section, "DisplayStart", FDisplayStart);
    List->WriteReal(Section, "DisplayStop", FDisplayStop);
}

// ---- calculation ----------------------------------------------------------------------------------

void TZyCalculatedSeries::Calculate() {
    // Without a parent or output vectors nothing happens, not even OnCalculated.
    if (FParentSeries == nullptr || FXCalc == nullptr || FYCalc == nullptr) return;
    FreeGuard guard(this);  // a handler may free this series; that waits until the end
    SetLimits();
    FXCalc->Clear();
    // CalculateFunction appends, so both vectors start empty.
    FYCalc->Clear();
    // If the exception passes on (no OnError), Modified, results, labels and OnCalculated are
    // skipped; with a handler they all still run.
    Guarded([this] { CalculateFunction(); });
    Modified();
    PublishResults();
    RefreshLabels();
    if (OnCalculated) OnCalculated(this);
}

void TZyCalculatedSeries::SetLimits() {
    FDisplayFromRawAxis = false;
    // An empty parent range leaves the calculation limits as they were.
    if (FParentSeries != nullptr && !IsEmptyRange(FParentSeries->XValuesRange())) {
        if (FAutoStart) FCalculationStart = FParentSeries->XValuesRange()->Start();
        if (FAutoStop) FCalculationStop = FParentSeries->XValuesRange()->Stop();
    }
    // When coupled, the display copies the calculation limits and no axis is consulted.
    if (FCoupleCalculationAndDisplay) {
        FDisplayStart = FCalculationStart;
        FDisplayStop = FCalculationStop;
        return;
    }
    if (XAxis() == nullptr) return;
    if (FDisplayAutoStart) FDisplayStart = XAxis()->Start();
    if (FDisplayAutoStop) FDisplayStop = XAxis()->Stop();
    // Marks display limits taken from an axis that has not been laid out yet, so
    // ParentPointsRecalculated recalculates fully once it has.
    FDisplayFromRawAxis = (FDisplayAutoStart || FDisplayAutoStop) && XAxis()->NeedsCalculate();
}

void TZyCalculatedSeries::ParentPointsRecalculated() {
    // The flag is cleared by the SetLimits inside Calculate, so this full pass happens once per
    // such rescan.
    if (FDisplayFromRawAxis && XAxis() != nullptr && !XAxis()->NeedsCalculate()) Calculate();
    else CalculateLine();
}

std::string TZyCalculatedSeries::GetOwnIndex() const {
    if (FParentSeries == nullptr) return {};
    int n = 1;
    // Counts the earlier siblings of exactly this dynamic class in child order; the first gets an
    // empty index, the third " (3)".
    for (TZySeries* sibling : FParentSeries->Childs()->Snapshot()) {
        if (sibling == this) break;
        if (typeid(*sibling) == typeid(*this)) ++n;
    }
    return n > 1 ? " (" + std::to_string(n) + ")" : std::string();
}

void TZyCalculatedSeries::GetXSpacings() {
    if (XAxis() == nullptr || FXCalc == nullptr) return;
    // The pixel distance between the display limits sets the sample count, capped at
    // MaxCurveSamples.
    const long long span = std::llabs(static_cast<long long>(XAxis()->RealToIntPosition(FDisplayStop)) -
                                      XAxis()->RealToIntPosition(FDisplayStart));
    const int n = static_cast<int>(std::min<long long>(span, MaxCurveSamples));
    // Dividing by n + 1 spaces n + 2 samples from DisplayStart to DisplayStop; for example, limits
    // 0..10 over 4 pixels give step 2 and samples 0, 2, 4, 6, 8, 10. Reversed limits give none,
    // because the start already exceeds the stop.
    const double step = (FDisplayStop - FDisplayStart) / (n + 1);
    double x = FDisplayStart;
    // At most n + 2 samples, and none once the step no longer moves x (a step below the
    // resolution of x, or equal limits, which give the one sample at DisplayStart).
    for (int k = 0; k < n + 2 && x <= FDisplayStop; ++k) {
        FXCalc->Add(x);
        const double next = x + step;
        if (!(next > x)) break;
        x = next;
    }
    // Recording the axis ends lets CalculateLine skip until the axis moves.
    FLastAxisStart = XAxis()->Start();
    FLastAxisStop = XAxis()->Stop();
}

void TZyCalculatedSeries::GetContinousLine() {
    GetXSpacings();
    if (FXCalc == nullptr || FYCalc == nullptr) return;
    // YCalc is assumed empty here, as Calculate cleared it, so both vectors end up the same
    // length.
    for (int i = 0; i < FXCalc->Count(); ++i) FYCalc->Add(GetY(FXCalc->GetValue(i)));
}

void TZyCalculatedSeries::CalculateLine() {
    if (FXCalc == nullptr || FYCalc == nullptr || XAxis() == nullptr || FXCalc->Count() == 0) return;
    // An unchanged axis means the samples are still current.
    if (XAxis()->Start() == FLastAxisStart && XAxis()->Stop() == FLastAxisStop) return;
    // Recorded first: a curve that fails here fails once, not at every later paint.
    FLastAxisStart = XAxis()->Start();
    FLastAxisStop = XAxis()->Stop();
    // Re-sampling covers only the overlap of the display limits and the axis, with the existing
    // count, so neither vector grows; for example, lo 0, hi 10 and m 4 give step 2 and x at 0, 2,
    // 4 and 6.
    const double lo = std::max(FDisplayStart, FLastAxisStart);
    const double hi = std::min(FDisplayStop, FLastAxisStop);
    const int m = std::min(FXCalc->Count(), FYCalc->Count());
    const double step = (hi - lo) / (m + 1);
    Guarded([&] {
        double x = lo;
        // Straight into the storage: no listener hears it, so ranges and axes stay put while the
        // user zooms or pans.
        for (int i = 0; i < m; ++i) {
            FXCalc->TZyCustomRealVector::SetValue(i, x);
            FYCalc->TZyCustomRealVector::SetValue(i, GetY(x));
            x += step;
        }
    });
}

// ---- results --------------------------------------------------------------------------------------

std::string TZyCalculatedSeries::ParentSectionName() const { return StripBlanks(CalculationID() + GetOwnIndex()); }

void TZyCalculatedSeries::PublishResults() {
    // Each calculation writes its sections afresh, so no key of an earlier one stays behind.
    EraseParentSection();
    // An error handler may have freed the parent meanwhile: then only the own list is written.
    if (FParentSeries != nullptr) {
        const std::string section = ParentSectionName();
        // The target section is cleared before writing, so keys left there by anything earlier go
        // too.
        FParentSeries->Results()->EraseSection(section);
        WriteResults(FParentSeries->Results(), section);
        FParentSection = section;
    }
    // The own list is cleared under both the last name written and the current one.
    if (!FOwnSection.empty()) Results()->EraseSection(FOwnSection);
    Results()->EraseSection(Name());
    WriteResults(Results(), Name());
    FOwnSection = Name();
    // Lets SetName move the own results once any exist.
    FHasResults = true;
}

void TZyCalculatedSeries::EraseParentSection() {
    // Only the recorded section is erased, never a name recomputed now.
    if (FParentSeries != nullptr && !FParentSection.empty()) FParentSeries->Results()->EraseSection(FParentSection);
    FParentSection.clear();
}

void TZyCalculatedSeries::RefileSections(TZyNotCalculatedSeries* Parent) {
    std::vector<TZyCalculatedSeries*> moving;
    for (TZySeries* child : Parent->Childs()->Snapshot()) {
        auto* sibling = dynamic_cast<TZyCalculatedSeries*>(child);
        // Siblings that never published, or whose section name is unchanged, stay put.
        if (sibling == nullptr || sibling->FParentSection.empty()) continue;
        if (sibling->FParentSection == sibling->ParentSectionName()) continue;
        moving.push_back(sibling);
    }
    // All old sections go before any new one is written: a new name may be another's old one.
    for (TZyCalculatedSeries* sibling : moving) sibling->EraseParentSection();
    for (TZyCalculatedSeries* sibling : moving) {
        const std::string section = sibling->ParentSectionName();
        sibling->WriteResults(Parent->Results(), section);
        sibling->FParentSection = section;
    }
}

void TZyCalculatedSeries::RefreshLabels() {
    // A copy, because SetResult may add or remove labels while the loop runs.
    const std::vector<IZyResultView*> labels = FResultLabels;
    for (IZyResultView* label : labels) label->SetResult();
}

void TZyCalculatedSeries::AddResultLabel(IZyResultView* Label) {
    // Null and duplicate labels are ignored.
    if (Label != nullptr && std::find(FResultLabels.begin(), FResultLabels.end(), Label) == FResultLabels.end())
        FResultLabels.push_back(Label);
}

void TZyCalculatedSeries::RemoveResultLabel(IZyResultView* Label) {
    // Removes every occurrence; an unknown label is a no-op.
    FResultLabels.erase(std::remove(FResultLabels.begin(), FResultLabels.end(), Label), FResultLabels.end());
}

void TZyCalculatedSeries::SetName(const std::string& NewName) {
    const std::string old = Name();
    TZySeries::SetName(NewName);
    // The name is compared after the base setter, so a rejected or equal name moves nothing.
    if (!FHasResults || old == Name()) return;
    Results()->EraseSection(FOwnSection);
    WriteResults(Results(), Name());
    FOwnSection = Name();
    RefreshLabels();
}

// ---- setters --------------------------------------------------------------------------------------

void TZyCalculatedSeries::SetCalculationStart(double Value) {
    // An explicit limit turns its automatic counterpart off; the parent's next paint recalculates,
    // and at design time the limits are applied at once.
    if (Value == FCalculationStart) return;
    FAutoStart = false;
    FCalculationStart = Value;
    if (FParentSeries == nullptr) return;
    TellParent();
    if (IsDesigning()) SetLimits();
}

void TZyCalculatedSeries::SetCalculationStop(double Value) {
    if (Value == FCalculationStop) return;
    FAutoStop = false;
    FCalculationStop = Value;
    if (FParentSeries == nullptr) return;
    TellParent();
    if (IsDesigning()) SetLimits();
}

void TZyCalculatedSeries::SetDisplayStart(double Value) {
    if (Value == FDisplayStart) return;
    // An explicit display limit also uncouples the display from the calculation limits.
    FCoupleCalculationAndDisplay = false;
    FDisplayAutoStart = false;
    FDisplayStart = Value;
    if (FParentSeries == nullptr) return;
    TellParent();
    if (IsDesigning()) SetLimits();
}

void TZyCalculatedSeries::SetDisplayStop(double Value) {
    if (Value == FDisplayStop) return;
    FCoupleCalculationAndDisplay = false;
    FDisplayAutoStop = false;
    FDisplayStop = Value;
    if (FParentSeries == nullptr) return;
    TellParent();
    if (IsDesigning()) SetLimits();
}

void TZyCalculatedSeries::SetAutoStart(bool Value) {
    if (Value == FAutoStart) return;
    FAutoStart = Value;
    // Turning an automatic limit off keeps the current value, so the parent is not told.
    if (!Value || FParentSeries == nullptr) return;
    TellParent();
    if (IsDesigning()) SetLimits();
}

void TZyCalculatedSeries::SetAutoStop(bool Value) {
    if (Value == FAutoStop) return;
    FAutoStop = Value;
    if (!Value || FParentSeries == nullptr) return;
    TellParent();
    if (IsDesigning()) SetLimits();
}

void TZyCalculatedSeries::SetCoupleCalcAndDisplay(bool Value) {
    if (Value == FCoupleCalculationAndDisplay) return;
    FCoupleCalculationAndDisplay = Value;
    if (FParentSeries == nullptr) return;
    TellParent();
    if (IsDesigning()) SetLimits();
}

void TZyCalculatedSeries::SetParentWeight(bool Value) {
    if (Value == FParentWeight) return;
    FParentWeight = Value;
    // The parent is told only when the effective weight really changes.
    if (FParentSeries != nullptr && FParentSeries->GetWeight() != OwnWeight()) TellParent();
}

// ---- weights --------------------------------------------------------------------------------------

TZyCustomRealVector* TZyCalculatedSeries::GetWeight() const {
    if (!FParentWeight) return OwnWeight();
    // With ParentWeight on but no parent, there is no weight.
    return FParentSeries != nullptr ? FParentSeries->GetWeight() : nullptr;
}

void TZyCalculatedSeries::SetWeight(TZyCustomRealVector* Value) {
    // Switched off first, so GetWeight returns the own vector the base setter stores.
    FParentWeight = false;
    TZySeries::SetWeight(Value);
    TellParent();
}

void TZyCalculatedSeries::FOnWeightChanged(int /*i*/, bool /*WasDeleted*/) { TellParent(); }

// ---- settings -------------------------------------------------------------------------------------

void TZyCalculatedSeries::WriteToIni(TZyIniList* List, const std::string& Section) {
    TZySeries::WriteToIni(List, Section);
    // The keys differ from the streamed property names; ReadFromIni reads the same ones.
    List->WriteComponentRef(Section, "ParentSeries", FParentSeries);
    List->WriteBool(Section, "ParentWeight", FParentWeight);
    List->WriteBool(Section, "AutoStart", FAutoStart);
    List->WriteBool(Section, "AutoStop", FAutoStop);
    List->WriteBool(Section, "CoupleCalcAndDisplay", FCoupleCalculationAndDisplay);
    List->WriteBool(Section, "DisplayAutoStart", FDisplayAutoStart);
    List->WriteBool(Section, "DisplayAutoStop", FDisplayAutoStop);
    List->WriteString(Section, "Calculation", CalculationID());
    List->WriteString(Section, "Formula", GetFormula());
    List->WriteReal(Section, "CalcStart", FCalculationStart);
    List->WriteReal(Section, "CalcStop", FCalculationStop);
    List->WriteReal(Section, "DisplayStart", FDisplayStart);
    List->WriteReal(Section, "DisplayStop", FDisplayStop);
}

void TZyCalculatedSeries::ReadFromIni(TZyIniList* List, const std::string& Section) {
    {
        // The flag holds for this block only, so SetParentSeries below binds without calculating.
        FlagScope reading(FReadingSettings);
        TZySeries::ReadFromIni(List, Section);
        // The parent is changed only when a reference was read; each missing key keeps the current
        // value as its default.
        if (TZyNotCalculatedSeries* parent = FParentSeries; List->ReadComponentRef(Section, "ParentSeries", parent))
            SetParentSeries(parent);
        FParentWeight = List->ReadBool(Section, "ParentWeight", FParentWeight);
        FAutoStart = List->ReadBool(Section, "AutoStart", FAutoStart);
        FCalculationStart = List->ReadReal(Section, "CalcStart", FCalculationStart);
        FAutoStop = List->ReadBool(Section, "AutoStop", FAutoStop);
        FCalculationStop = List->ReadReal(Section, "CalcStop", FCalculationStop);
        FCoupleCalculationAndDisplay = List->ReadBool(Section, "CoupleCalcAndDisplay", FCoupleCalculationAndDisplay);
        FDisplayAutoStart = List->ReadBool(Section, "DisplayAutoStart", FDisplayAutoStart);
        FDisplayStart = List->ReadReal(Section, "DisplayStart", FDisplayStart);
        FDisplayAutoStop = List->ReadBool(Section, "DisplayAutoStop", FDisplayAutoStop);
        FDisplayStop = List->ReadReal(Section, "DisplayStop", FDisplayStop);
    }
    // Limits and the parent's notice come after every field is read, so automatic limits override
    // the stored ones consistently.
    SetLimits();
    TellParent();
}
