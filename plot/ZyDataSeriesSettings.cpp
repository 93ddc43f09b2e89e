// Series captions, legend notices and settings keys.

#include <string>

#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

// The results section the series writes its current caption to, under the key "Caption".
constexpr const char* kDatapoints = "Datapoints";

// Builds the section for one child: Section "S" and k = 2 give "S.Child(2)". Callers pass 1-based
// numbers.
std::string ChildSection(const std::string& Section, int k) { return Section + ".Child(" + std::to_string(k) + ")"; }

}  // namespace

// ---- captions -------------------------------------------------------------------------------------

void TZySeries::WriteCaptionResult() { FResults->WriteString(kDatapoints, "Caption", FCaption); }

void TZySeries::SetDoUserCaption(bool Value) {
    // Switching to the user caption copies it in. Switching back leaves the caption as it is until
    // SetAutoCaption supplies a new one. The result is written in both cases.
    if (Value == FDoUserCaption) return;
    FDoUserCaption = Value;
    if (Value) FCaption = FUserCaption;
    WriteCaptionResult();
}

void TZySeries::SetUserCaption(const std::string& Value) {
    // An unchanged value writes no result.
    if (Value == FUserCaption) return;
    FUserCaption = Value;
    if (FDoUserCaption) FCaption = Value;
    WriteCaptionResult();
}

void TZySeries::SetAutoCaption(const std::string& Value) {
    // There is no equality check here, so every call writes the result, even when the text is the
    // same.
    FAutoCaption = Value;
    if (!FDoUserCaption) FCaption = Value;
    WriteCaptionResult();
}

void TZySeries::SetCaption(const TZyCaption& Value) {
    FCaption = Value;
    // The text goes into the field that does not feed the caption in the current mode.
    if (FDoUserCaption) FAutoCaption = Value;
    else FUserCaption = Value;
    // The legends are told to rebuild their entries, since the text they show has changed.
    UpdateLegend();
    WriteCaptionResult();
}

void TZySeries::SetIncludeInLegend(bool Value) {
    if (Value == FIncludeInLegend) return;
    FIncludeInLegend = Value;
    UpdateLegend();
}

void TZySeries::UpdateLegend() {
    TZy2DGraph* graph = Graph();
    // A series with no graph has no legends to notify.
    if (graph == nullptr) return;
    for (IZyGraphLegend* legend : graph->Legends()) legend->ItemsModified();
}

// ---- settings -------------------------------------------------------------------------------------

void TZySeries::WriteToIni(TZyIniList* List, const std::string& Section) {
    List->WriteBool(Section, "DoUserCaption", FDoUserCaption);
    List->WriteString(Section, "UserCaption", FUserCaption);
    List->WriteBool(Section, "IncludeInLegend", FIncludeInLegend);
    List->WriteLine(Section, "Line", *FLineStyle);
    List->WriteArea(Section, "Area", *FAreaStyle);
    List->WriteComponentRef(Section, "XAxis", FX.Axis);
    List->WriteComponentRef(Section, "YAxis", FY.Axis);
    List->WriteComponentRef(Section, "XData", FX.Data);
    List->WriteComponentRef(Section, "YData", FY.Data);
    List->WriteComponentRef(Section, "Weight", FWeight);
    // The children are written from a copy of the list, to 1-based sections, after the count they
    // are read back with.
    const std::vector<TZySeries*> children = FChilds->Snapshot();
    List->WriteInteger(Section, "ChildCount", static_cast<int>(children.size()));
    for (std::size_t k = 0; k < children.size(); ++k)
        children[k]->WriteToIni(List, ChildSection(Section, static_cast<int>(k) + 1));
}

void TZySeries::ReadFromIni(TZyIniList* List, const std::string& Section) {
    // The mode and user caption go straight into the fields, bypassing the setters, so no caption
    // result is written here. The caption follows only in user mode.
    FDoUserCaption = List->ReadBool(Section, "DoUserCaption", FDoUserCaption);
    FUserCaption = List->ReadString(Section, "UserCaption", FUserCaption);
    if (FDoUserCaption) FCaption = FUserCaption;
    // A missing entry turns the legend entry on, whatever it was before.
    SetIncludeInLegend(List->ReadBool(Section, "IncludeInLegend", true));
    List->ReadLine(Section, "Line", *FLineStyle);
    List->ReadArea(Section, "Area", *FAreaStyle);
    // References are checked for their class; one that names nothing suitable leaves the property.
    if (TZyAxis* axis = FX.Axis; List->ReadComponentRef(Section, "XAxis", axis)) SetXAxis(axis);
    if (TZyAxis* axis = FY.Axis; List->ReadComponentRef(Section, "YAxis", axis)) SetYAxis(axis);
    if (TZyCustomRealVector* v = FX.Data; List->ReadComponentRef(Section, "XData", v)) SetXData(v);
    if (TZyCustomRealVector* v = FY.Data; List->ReadComponentRef(Section, "YData", v)) SetYData(v);
    if (TZyCustomRealVector* v = FWeight; List->ReadComponentRef(Section, "Weight", v)) SetWeight(v);
    const int n = List->ReadInteger(Section, "ChildCount", 0);
    // A missing or zero count leaves every child unread.
    if (n <= 0) return;
    // A child may change the list while it reads (a new parent, say).
    const std::vector<TZySeries*> children = FChilds->Snapshot();
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->ReadFromIni(List, ChildSection(Section, static_cast<int>(i % static_cast<std::size_t>(n)) + 1));
}
