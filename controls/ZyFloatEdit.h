#pragma once
// An edit for a real number kept within MinValue..MaxValue and shown with Digits significant
// digits in the locale's format. Bad input beeps and puts back the last valid text; leaving the
// edit re-formats Value.
//
// A value set in code stays as given (its shorter text does not replace it), and leaving an edit
// that was cleared shows the clamped value.

#include <string>

#include "platform/widgets/edit.h"

class TZyFloatEdit : public TCustomEdit {
public:
    explicit TZyFloatEdit(TComponent* AOwner);

    double Value() const { return FValue; }
    void SetValue(double v);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double v) { FMinValue = v; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double v) { FMaxValue = v; }
    int Digits() const { return FDigits; }
    // n limited to 0..18, then the value is shown again.
    void SetDigits(int n);
    int LimitLength() const { return FLimitLength; }
    const std::string& LastValidText() const { return FLastValidText; }

    // As the integer edit: clamps, and refuses a long out-of-range text with a beep.
    double CheckValue(double v);
    double Clamped(double v) const;

protected:
    void Loaded() override;
    void Change() override;
    void DoExit() override;

private:
    double FValue = 0;
    double FMinValue = -1.7E308;
    double FMaxValue = 1.7E308;
    int FDigits = 0;
    int FLimitLength = 0;
    std::string FLastValidText = "0";
    bool FSettingValue = false;  // the text change comes from SetValue
};
