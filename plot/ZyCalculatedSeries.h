#pragma once
// TZyCalculatedSeries: the base of every computed curve (regression, polynomial, fitted,
// interpolated, spline, derivative and integral lines). A calculated series hangs under a parent
// series, draws through the parent's axes and owns its curve as two live vectors, XCalc and YCalc,
// which are its own XData and YData.
//
// The parent drives it: new parent data make the parent's next paint run Calculate (the whole
// computation), a zoom makes the parent's point pass run CalculateLine (re-sampling in place).
// Every calculation publishes its results in two results lists: the parent's, in a section named
// after the calculation ("LinearRegression", "LinearRegression(2)" for the second of its class),
// and the series' own, in a section named after the series; result labels read the latter.
//
// A line class fills in the contract: GetFormula, GetY, CalculateFunction, CalculateLine,
// WriteResults and CalculationID.

#include <string>
#include <vector>

#include "core/ZyLargeIni.h"
#include "core/ZyVector.h"
#include "plot/ZyCalculatedSeriesResultView.h"
#include "plot/ZyDataSeries.h"

class TZyCalculatedSeries : public TZySeries {
public:
    // Samples of a curve across its display range at most; far more than any axis has pixels.
    static constexpr int MaxCurveSamples = 10000;

    explicit TZyCalculatedSeries(TComponent* AOwner);
    ~TZyCalculatedSeries() override;

    // ---- the contract ---------------------------------------------------------------------------
    // Binds the series under Value: leaves the old parent, takes Value's axes, joins its children
    // and calculates when Value has points.
    virtual void SetParentSeries(TZyNotCalculatedSeries* Value);
    // The formula text published under "Formula".
    virtual std::string GetFormula() const;
    // The curve at X, for sampling.
    virtual double GetY(double X);
    // Fills XCalc and YCalc from the parent's data; the base raises EMathError.
    virtual void CalculateFunction();
    // Re-samples the curve in place after the X axis changed its range.
    virtual void CalculateLine();
    // Writes the results into Section of List; overrides call it first, then append their keys.
    virtual void WriteResults(TZyIniList* List, const std::string& Section);
    // The name of the calculation; the results section in the parent's list is built from it.
    virtual std::string CalculationID() const;

    // ---- calculation ----------------------------------------------------------------------------
    // The whole recalculation: limits, output, results, labels, OnCalculated. An exception of the
    // computation gets Caption + ": " put before its message and goes to OnError, or on to the
    // caller when there is no handler (then nothing after the computation runs).
    void Calculate();
    // Applies the automatic calculation and display limits.
    void SetLimits();
    // " (n)" for the n-th child of exactly this class under the parent (n > 1), else empty.
    std::string GetOwnIndex() const;
    // Appends the sample positions across the display limits to XCalc, about one per pixel.
    void GetXSpacings();
    // GetXSpacings, then the curve value of every sample appended to YCalc.
    void GetContinousLine();

    // ---- properties -----------------------------------------------------------------------------
    TZyNotCalculatedSeries* ParentSeries() const { return FParentSeries; }
    TZyLiveVector* XCalc() const { return FXCalc; }
    TZyLiveVector* YCalc() const { return FYCalc; }

    bool AutoStart() const { return FAutoStart; }
    void SetAutoStart(bool Value);
    bool AutoStop() const { return FAutoStop; }
    void SetAutoStop(bool Value);
    bool DisplayAutoStart() const { return FDisplayAutoStart; }
    void SetDisplayAutoStart(bool Value) { FDisplayAutoStart = Value; }
    bool DisplayAutoStop() const { return FDisplayAutoStop; }
    void SetDisplayAutoStop(bool Value) { FDisplayAutoStop = Value; }
    bool CoupleCalculationAndDisplay() const { return FCoupleCalculationAndDisplay; }
    void SetCoupleCalcAndDisplay(bool Value);
    bool ParentWeight() const { return FParentWeight; }
    void SetParentWeight(bool Value);
    double CalculationStart() const { return FCalculationStart; }
    void SetCalculationStart(double Value);
    double CalculationStop() const { return FCalculationStop; }
    void SetCalculationStop(double Value);
    double DisplayStart() const { return FDisplayStart; }
    void SetDisplayStart(double Value);
    double DisplayStop() const { return FDisplayStop; }
    void SetDisplayStop(double Value);
    double LastAxisStart() const { return FLastAxisStart; }
    double LastAxisStop() const { return FLastAxisStop; }

    bool StoreAutoStart() const { return !FAutoStart; }
    bool StoreAutoStop() const { return !FAutoStop; }
    bool StoreDisplayStart() const { return !FDisplayAutoStart; }
    bool StoreDisplayStop() const { return !FDisplayAutoStop; }
    // The own weight is streamed only while it is in use, so a parent's weight never comes back
    // from a form file as an own one.
    bool StoreWeight() const { return !FParentWeight; }

    // Weights: the parent's while ParentWeight, else the own vector. Setting one switches
    // ParentWeight off.
    TZyCustomRealVector* GetWeight() const override;
    void SetWeight(TZyCustomRealVector* Value) override;
    void FOnWeightChanged(int i, bool WasDeleted) override;

    TNotifyEvent OnCalculated;
    TZyErrorEvent OnError;

    // ---- result labels --------------------------------------------------------------------------
    const std::vector<IZyResultView*>& ResultLabels() const { return FResultLabels; }
    // Called by a label when it binds to or leaves this series.
    void AddResultLabel(IZyResultView* Label);
    void RemoveResultLabel(IZyResultView* Label);
    // The section this series last wrote into its parent's results list (empty: none).
    const std::string& ParentResultsSection() const { return FParentSection; }

    // ---- settings -------------------------------------------------------------------------------
    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    // Reads everything first and calculates nothing meanwhile; afterwards the parent is told, so
    // that its next paint calculates with the limits read.
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;

    // The own results move to the section of the new name.
    void SetName(const std::string& NewName) override;

    // The parent's X (or Y) axis changed from Old to New. The X axis always follows; the Y axis
    // follows when the series drew through Old or had none, so a secondary axis chosen by a line
    // stays.
    void FollowParentAxis(bool XAxisChanged, TZyAxis* Old, TZyAxis* New) override;
    // A child is drawn through its parent, not listed in the plot area.
    bool ListedInPlotArea() const override { return false; }
    void ParentDataChanged() override { Calculate(); }
    // The axes are laid out: limits taken from an axis still waiting for its layout are redone.
    void ParentPointsRecalculated() override;
    // The line, and the area under it when that is visible and filled.
    void FillLegendSample(TZyLegendItem& Item) const override { FillLineAndAreaSample(Item); }

protected:
    // The Y axis a new parent gives: its own. Lines in other units choose a secondary axis here,
    // and then leave the parent's design-time refresh out.
    virtual void TakeYAxis(TZyNotCalculatedSeries* Parent) { SetYAxis(Parent->YAxis()); }
    virtual bool UpdatesParentDesign() const { return true; }

    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool IsDesigning() const { return ComponentState().Contains(csDesigning); }
    // The parent hears that the curve must be recalculated (its next paint does it).
    void TellParent();
    // Runs Work under the calculation's error rule: the caption goes before the message, then
    // OnError takes the exception, or it passes on.
    template <class Work>
    void Guarded(Work&& work);

private:
    // The listeners of XCalc and YCalc are registered only while an axis is set: bind again.
    void BindOutputVectors();
    void PublishResults();
    void RefreshLabels();
    // Takes the section this series wrote out of its parent's list.
    void EraseParentSection();
    void LeaveParent();
    // After a child left Parent, the others move their sections to their current names.
    static void RefileSections(TZyNotCalculatedSeries* Parent);
    std::string ParentSectionName() const;

    bool FAutoStart = true;
    bool FAutoStop = true;
    bool FDisplayAutoStart = true;
    bool FDisplayAutoStop = true;
    bool FCoupleCalculationAndDisplay = true;
    bool FParentWeight = true;
    double FCalculationStart = 0.0;
    double FCalculationStop = 0.0;
    double FDisplayStart = 0.0;
    double FDisplayStop = 0.0;
    double FLastAxisStart = 0.0;
    double FLastAxisStop = 0.0;
    std::vector<IZyResultView*> FResultLabels;
    TZyLiveVector* FXCalc = nullptr;  // owned as components
    TZyLiveVector* FYCalc = nullptr;
    TZyNotCalculatedSeries* FParentSeries = nullptr;
    // Where the last results went, so that only those sections are ever erased or moved.
    std::string FParentSection;
    std::string FOwnSection;
    bool FHasResults = false;
    bool FReadingSettings = false;
    // The display limits came from the X axis' raw ends (a rescan moved them, the layout had not
    // yet rounded them).
    bool FDisplayFromRawAxis = false;
};

template <class Work>
void TZyCalculatedSeries::Guarded(Work&& work) {
    try {
        work();
    } catch (Exception& e) {
        e.SetMessage(Caption() + ": " + e.Message());
        if (!OnError) throw;
        OnError(this, e);
    }
}
