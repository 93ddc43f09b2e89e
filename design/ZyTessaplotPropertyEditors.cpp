/*
 * Design-time property and component editors for the plotting components, and the function that
 * registers them. List editors pass names through a callback supplied by the designer: numeric
 * field definitions of a DB vector's dataset, axes filtered by orientation, or result names of a
 * label's series. Start and stop doubles are shown and parsed as date-time text whenever an edited
 * component sits on a date-time axis. The coefficient, caption and point-symbol editors open
 * dialogs or draw previews. RegisterEditors ties each editor to a property type, and for some to
 * one class and property name.
 */
#include "design/ZyTessaplotPropertyEditors.h"

#include "analysis/ZyFittedLine.h"
#include "core/ZyDraw.h"
#include "core/ZyVector.h"
#include "design/ZyCaptionEditor.h"
#include "design/ZyVariablesEditor.h"
#include "design/ZyVectorsEditor.h"
#include "platform/classes/application.h"
#include "platform/db/datasource.h"
#include "platform/designer/compedit.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/datetimescan.h"
#include "platform/rtl/datetimetext.h"
#include "plot/ZyAxis.h"
#include "plot/ZyCalculatedSeries.h"
#include "plot/ZyResultLabel.h"

namespace {

// True for an axis scaled as date-time, or for a calculated series whose X axis is. Any other
// component, or a series without an X axis, gives false.
bool OnDateTimeAxis(TPersistent* Component) {
    if (auto* axis = dynamic_cast<TZyAxis*>(Component)) return axis->Scaling() == AxDateTime;
    if (auto* series = dynamic_cast<TZyCalculatedSeries*>(Component))
        return series->XAxis() != nullptr && series->XAxis()->Scaling() == AxDateTime;
    return false;
}

}  // namespace

// ---- numeric dataset fields --------------------------------------------------------------------

TPropertyAttributes TZyNumberFieldProperty::GetAttributes() { return {paValueList}; }
std::string TZyNumberFieldProperty::GetValue() { return GetStrValue(); }
void TZyNumberFieldProperty::SetValue(const std::string& Value) { SetStrValue(Value); }

// Only the first selected component is consulted. Nothing is listed unless it is a TZyDBVector
// with a data source that has a dataset.
void TZyNumberFieldProperty::GetValues(const TGetStrProc& Proc) {
    auto* vector = dynamic_cast<TZyDBVector*>(GetComponent(0));
    TDataSource* source = vector != nullptr ? vector->DataSource() : nullptr;
    TDataSet* dataSet = source != nullptr ? source->DataSet() : nullptr;
    if (dataSet == nullptr) return;
    // A closed dataset tells its fields from its store's definitions.
    for (const TFieldDef& def : dataSet->FieldDefs())
        if (IsNumericFieldType(def.DataType)) Proc(def.Name);
}

// ---- axis lists --------------------------------------------------------------------------------

void TZyAxisListProperty::GetValues(const TGetStrProc& Proc) {
    // FProc holds the designer's callback while the base enumeration calls Filter once per name.
    // It is cleared on both the normal and the exceptional exit, so no stale callback remains.
    FProc = Proc;
    try {
        TComponentProperty::GetValues([this](const std::string& Name) { Filter(Name); });
    } catch (...) {
        FProc = nullptr;
        throw;
    }
    FProc = nullptr;
}

void TZyAxisListProperty::Filter(const std::string& Name) {
    auto* axis = dynamic_cast<TZyAxis*>(Designer()->GetComponent(Name));
    // Names that are not TZyAxis components, or that Accepts rejects, never reach the designer's
    // list.
    if (axis != nullptr && Accepts(axis)) FProc(Name);
}

TPropertyAttributes TZyMasterAxisProperty::GetAttributes() {
    TPropertyAttributes attributes = TComponentProperty::GetAttributes();
    // The candidate masters depend on the single axis returned by GetComponent(0), so editing
    // several axes at once is turned off.
    attributes.Exclude(paMultiSelect);
    return attributes;
}

bool TZyMasterAxisProperty::IsAAxis(TZyAxis* Axis) {
    auto* edited = dynamic_cast<TZyAxis*>(GetComponent(0));
    // A master must be another axis of the same orientation that is not itself a slave. For a
    // horizontal axis, the axis itself, every vertical axis and every slave axis are left out.
    return edited != nullptr && Axis != edited && Axis->Orientation() == edited->Orientation() && !Axis->IsSlaveAxis();
}

bool TZyXAxisProperty::IsAXAxis(TZyAxis* Axis) { return Axis->Orientation() == AxHorizontal; }
bool TZyYAxisProperty::IsAYAxis(TZyAxis* Axis) { return Axis->Orientation() == AxVertical; }

// ---- real or date-time -------------------------------------------------------------------------

bool TZyRealOrDateTimeProperty::IsDateTime() {
    // One selected component on a date-time axis switches the whole edit to date-time text.
    for (int i = 0; i < PropCount(); ++i)
        if (OnDateTimeAxis(GetComponent(i))) return true;
    return false;
}

std::string TZyRealOrDateTimeProperty::GetValue() {
    if (!IsDateTime()) return TFloatProperty::GetValue();
    const double value = GetFloatValue();
    // A value of 0 shows as empty text, and empty text is stored back as 0, so the two round-trip.
    return value == 0 ? std::string() : DateTimeToStr(value);
}

void TZyRealOrDateTimeProperty::SetValue(const std::string& Value) {
    if (!IsDateTime()) return TFloatProperty::SetValue(Value);
    SetFloatValue(Value.empty() ? 0.0 : StrToDateTime(Value));
}

// ---- coefficient arrays ------------------------------------------------------------------------

TPropertyAttributes TZyVariablesPropEditor::GetAttributes() { return {paDialog, paReadOnly}; }
// Fixed text, since the value is read-only in the grid and is changed only through the dialog.
std::string TZyVariablesPropEditor::GetValue() { return "(TZyVariables)"; }

void TZyVariablesPropEditor::Edit() {
    ComponentPtr<TEditVarsForm> form(new TEditVarsForm(Application()));
    form->SetVars(GetArrayValue());
    // The array is written back only when the dialog ends with OK.
    if (form->ShowModal() != mrOk) return;
    SetArrayValue(form->Vars);
}

// ---- result identifiers ------------------------------------------------------------------------

TPropertyAttributes TZyIDStringPropEditor::GetAttributes() { return {paValueList}; }
std::string TZyIDStringPropEditor::GetValue() { return GetStrValue(); }
void TZyIDStringPropEditor::SetValue(const std::string& Value) { SetStrValue(Value); }

void TZyIDStringPropEditor::GetValues(const TGetStrProc& Proc) {
    auto* label = dynamic_cast<TZyResultLabel*>(GetComponent(0));
    // Only the first selected label is consulted. Result entries with an empty name are skipped.
    if (label == nullptr || label->Series() == nullptr) return;
    const TZyIniList* results = label->Series()->Results();
    for (int i = 0; i < results->Count(); ++i) {
        const std::string name = results->Names(i);
        if (!name.empty()) Proc(name);
    }
}

// ---- captions and styles -----------------------------------------------------------------------

TPropertyAttributes TZyCaptionPropEditor::GetAttributes() {
    return {paDialog, paMultiSelect, paAutoUpdate, paRevertable};
}

void TZyCaptionPropEditor::Edit() {
    TZyCaption caption = GetStrValue();
    // The property changes only when the caption dialog ends with OK.
    if (EditCaptionInDialog(caption)) SetStrValue(caption);
}

TPropertyAttributes TZyLineStyleEditor::GetAttributes() { return {paSubProperties, paMultiSelect, paReadOnly}; }

// ---- point symbols -----------------------------------------------------------------------------

void TZyPointTypeEditor::ListMeasureWidth(const std::string&, TCanvas* ACanvas, int& AWidth) {
    // Widens the drop-down by two text heights, room for the symbol box drawn at the left of each
    // entry.
    AWidth += 2 * ACanvas->TextHeight("X");
}

void TZyPointTypeEditor::ListMeasureHeight(const std::string&, TCanvas*, int&) {}

void TZyPointTypeEditor::ListDrawValue(const std::string& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
    // The preview box is twice the row height. For a row 16 pixels high it is 32 pixels wide, and
    // the value text starts right after it.
    const int box = 2 * (ARect.Bottom - ARect.Top);
    const TColor savedPen = ACanvas->Pen()->Color();
    const TColor savedBrush = ACanvas->Brush()->Color();
    const TPenStyle savedStyle = ACanvas->Pen()->Style();
    // Outlining in the brush colour blanks the box area before the framed white inner box is
    // drawn.
    ACanvas->Pen()->SetColor(ACanvas->Brush()->Color());
    ACanvas->Rectangle(ARect.Left, ARect.Top, ARect.Left + box, ARect.Bottom);
    ACanvas->Pen()->SetColor(clWindowText);
    ACanvas->Brush()->SetColor(clWindow);
    ACanvas->Rectangle(ARect.Left + 1, ARect.Top + 1, ARect.Left + box - 1, ARect.Bottom - 1);
    const std::vector<std::string>& names = PointSymbolNames();
    // Each symbol name matching Value draws its symbol at a fixed offset of (14, 7) with size 5,
    // passing the name's index as the symbol.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], Value)) {
            ACanvas->Pen()->SetColor(clWindowText);
            DrawPointSymbol(ARect.Left + 14, ARect.Top + 7, 5, static_cast<TZyPointSymbol>(i), ACanvas);
        }
    // Pen and brush are restored before the default drawing writes the value text beside the box.
    ACanvas->Brush()->SetColor(savedBrush);
    ACanvas->Pen()->SetStyle(savedStyle);
    ACanvas->Pen()->SetColor(savedPen);
    DefaultPropertyListDrawValue(Value, ACanvas, TRect{ARect.Left + box, ARect.Top, ARect.Right, ARect.Bottom},
                                 ASelected);
}

void TZyPointTypeEditor::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
    const std::string value = GetValue();
    // An empty value has no symbol to show, so it is drawn the default way.
    if (!value.empty()) return ListDrawValue(value, ACanvas, ARect, ASelected);
    DefaultPropertyDrawValue(this, ACanvas, ARect);
}

void TZyPointTypeEditor::PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool) {
    DefaultPropertyDrawName(this, ACanvas, ARect);
}

// ---- registration ------------------------------------------------------------------------------

void RegisterEditors() {
    // These editors are registered by type alone, with no class and no property name given.
    RegisterPropertyEditor<TZyLineStyleEditor>("TZyLineStyle", nullptr, "");
    RegisterPropertyEditor<TZyLineStyleEditor>("TZyPointStyle", nullptr, "");
    RegisterPropertyEditor<TZyPointTypeEditor>("TZyPointSymbol", nullptr, "");
    RegisterPropertyEditor<TZyCaptionPropEditor>("TZyCaption", nullptr, "");
    RegisterPropertyEditor<TZyIDStringPropEditor>("TZyIDString", nullptr, "");
    RegisterPropertyEditor<TZyVariablesPropEditor>("TZyRealArray", nullptr, "");
    const TClassInfo* axis = RegisteredClass<TZyAxis>();
    const TClassInfo* calculated = RegisteredClass<TZyCalculatedSeries>();
    // Only the Double properties with these names get the date-time-aware editor: Start and Stop
    // on axes, and the four range properties on calculated series.
    for (const char* name : {"Start", "Stop"}) RegisterPropertyEditor<TZyRealOrDateTimeProperty>("Double", axis, name);
    for (const char* name : {"CalculationStart", "CalculationStop", "DisplayStart", "DisplayStop"})
        RegisterPropertyEditor<TZyRealOrDateTimeProperty>("Double", calculated, name);
    RegisterPropertyEditor<TZyMasterAxisProperty>("TZyAxis", axis, "MasterAxis");
    // The XAxis and YAxis properties of series list only horizontal and only vertical axes
    // respectively.
    RegisterPropertyEditor<TZyXAxisProperty>("TZyAxis", RegisteredClass<TZySeries>(), "XAxis");
    RegisterPropertyEditor<TZyYAxisProperty>("TZyAxis", RegisteredClass<TZySeries>(), "YAxis");
    RegisterPropertyEditor<TZyNumberFieldProperty>("string", RegisteredClass<TZyDBVector>(), "DataField");

    // Component editors for real vectors and for fitted lines, set apart from the property editors
    // above.
    RegisterComponentEditor<TZyVectorsEditor>(RegisteredClass<TZyRealVector>());
    RegisterComponentEditor<TZyVariablesEditor>(RegisteredClass<TZyFittedLine>());
}
