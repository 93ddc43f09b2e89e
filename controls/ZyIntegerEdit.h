#pragma once
// Edits for a whole number kept within MinValue..MaxValue. Bad input never raises: the edit beeps
// and puts back the last text that read as a number, and leaving the edit shows Value again.
// TZySpinIntegerEdit adds an up-down button pair at the right edge and arrow-key stepping.

#include <string>

#include "platform/widgets/edit.h"
#include "platform/widgets/updown.h"

class TZyIntegerEdit : public TCustomEdit {
public:
    explicit TZyIntegerEdit(TComponent* AOwner);

    int Value() const { return FValue; }
    void SetValue(int v);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int v) { FMinValue = v; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int v) { FMaxValue = v; }
    // Out-of-range input with at least this many characters is refused at once; set by Loaded.
    int LimitLength() const { return FLimitLength; }
    const std::string& LastValidText() const { return FLastValidText; }

    // v clamped into MinValue..MaxValue (no check when they are equal). A clamped value typed with
    // LimitLength characters or more beeps and shows the previous Value again.
    int CheckValue(int v);
    // v clamped, without a word to the user.
    int Clamped(int v) const;

protected:
    void Loaded() override;
    void Change() override;
    // Brings the text in line with Value before OnExit fires.
    void DoExit() override;

private:
    int FMinValue = -2147483647;
    int FMaxValue = 2147483647;
    int FValue = 0;
    int FLimitLength = 0;
    std::string FLastValidText = "0";
};

class TZySpinIntegerEdit : public TZyIntegerEdit {
public:
    explicit TZySpinIntegerEdit(TComponent* AOwner);

    TUpDown* UpDown() const { return FUpDown; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int v) { FIncrement = v; }
    int BtnWidth() const { return FBtnWidth; }
    void SetBtnWidth(int n);

    // Value plus Steps times Increment, saturated to the integer range, then SetValue.
    void Step(int Steps);

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Resize() override;
    TRect EditRect() const override;

private:
    void UpDnClick(TObject* Sender, TUDBtnType Button);
    void PlaceButton();

    TUpDown* FUpDown = nullptr;
    int FIncrement = 1;
    int FBtnWidth = 15;
};
