#pragma once
// TZyResultLabel: a label that shows one result of a calculated series (a slope, a coefficient,
// the formula) on the form. It reads the key Identifier from the section named after the series in
// the series' own results list, and the series refreshes it after every calculation.

#include <string>

#include "plot/ZyCalculatedSeriesResultView.h"
#include "plot/ZyLabel.h"

class TZyCalculatedSeries;

// The type of a result key; the design-time editor offers the keys of a results list for it.
using TZyIDString = std::string;

class TZyResultLabel : public TZyCustomLabel, public IZyResultView {
public:
    // Significant digits are held to this range; 0 gives the plain number text.
    static constexpr int MaxDigits = 18;
    // The caption while there is nothing to show.
    static constexpr const char* NoResult = "...";

    using TZyCustomLabel::TZyCustomLabel;
    ~TZyResultLabel() override;

    TZyCalculatedSeries* Series() const { return FSeries; }
    // Moves the label from the old series' label list to the new one's, then shows its value.
    void SetSeries(TZyCalculatedSeries* Value);
    const TZyIDString& Identifier() const { return FIdentifier; }
    void SetIdentifier(const TZyIDString& Value);
    int Digits() const { return FDigits; }
    void SetDigits(int Value);

    // Shows the current value of the key. Never raises: anything missing shows as NoResult, and a
    // value that is not a finite number is shown as it stands.
    void SetResult() override;
    void LeaveSeries() override { SetSeries(nullptr); }

private:
    std::string ResultText() const;

    TZyCalculatedSeries* FSeries = nullptr;
    TZyIDString FIdentifier;
    int FDigits = 0;
};
