#pragma once
// The library's property editors for the object inspector: value lists of fitting axes, of
// numeric dataset fields and of result identifiers; date-time entry of ranges on date-time axes;
// dialog editing of rich captions and coefficient arrays; expandable line and point styles; point
// symbols drawn beside their names. RegisterEditors registers them with the two component editors.

#include "platform/designer/propedit.h"

class TZyAxis;

// The names of the numeric fields of the vector's dataset.
class TZyNumberFieldProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const std::string& Value) override;
};

// The axis lists pass on the names of the form's axes that the filter accepts.
class TZyAxisListProperty : public TComponentProperty {
public:
    void GetValues(const TGetStrProc& Proc) override;

protected:
    virtual bool Accepts(TZyAxis* Axis) = 0;

private:
    void Filter(const std::string& Name);
    TGetStrProc FProc;  // the inspector's callback while the filter runs
};

// Master axes: the other axes of the same orientation that are no slaves themselves.
class TZyMasterAxisProperty : public TZyAxisListProperty {
public:
    TPropertyAttributes GetAttributes() override;
    bool IsAAxis(TZyAxis* Axis);

protected:
    bool Accepts(TZyAxis* Axis) override { return IsAAxis(Axis); }
};

class TZyXAxisProperty : public TZyAxisListProperty {
public:
    bool IsAXAxis(TZyAxis* Axis);

protected:
    bool Accepts(TZyAxis* Axis) override { return IsAXAxis(Axis); }
};

class TZyYAxisProperty : public TZyAxisListProperty {
public:
    bool IsAYAxis(TZyAxis* Axis);

protected:
    bool Accepts(TZyAxis* Axis) override { return IsAYAxis(Axis); }
};

// A real shown and entered as date-time text while any selected component works on a date-time
// axis; 0 is the empty text there.
class TZyRealOrDateTimeProperty : public TFloatProperty {
public:
    std::string GetValue() override;
    void SetValue(const std::string& Value) override;
    bool IsDateTime();
};

// Coefficient arrays, edited in the fit-variables dialog.
class TZyVariablesPropEditor : public TPropertyEditor {
public:
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
};

// Result keys of the label's series' results list.
class TZyIDStringPropEditor : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const std::string& Value) override;
};

// Rich captions, edited in the caption dialog.
class TZyCaptionPropEditor : public TStringProperty {
public:
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
};

// Line and point styles, expanded into their own properties.
class TZyLineStyleEditor : public TClassProperty {
public:
    TPropertyAttributes GetAttributes() override;
};

// Point symbols, each drawn in a framed box left of its name.
class TZyPointTypeEditor : public TEnumProperty {
public:
    void ListMeasureWidth(const std::string& Value, TCanvas* ACanvas, int& AWidth) override;
    void ListMeasureHeight(const std::string& Value, TCanvas* ACanvas, int& AHeight) override;
    void ListDrawValue(const std::string& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
};

void RegisterEditors();
