/*
 * Keeps a whole number typed into an edit within MinValue..MaxValue, and adds a spin variant.
 * Change parses each text, clamps it through CheckValue and remembers the last text that parsed;
 * bad text beeps and brings that text back. DoExit shows Value again when the text no longer
 * matches it. TZySpinIntegerEdit moves Value by Increment from its up-down buttons or the arrow
 * keys, and keeps the text area off the button.
 */
#include "controls/ZyIntegerEdit.h"

#include <algorithm>
#include <climits>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numtext.h"
#include "platform/widgets/beep.h"

namespace {

const TClassInfo* const integerEditClass = RegisterClass<TZyIntegerEdit, TCustomEdit>([](auto& c) {
    c.Property("Value", &TZyIntegerEdit::Value, &TZyIntegerEdit::SetValue);
    c.Property("MinValue", &TZyIntegerEdit::MinValue, &TZyIntegerEdit::SetMinValue);
    c.Property("MaxValue", &TZyIntegerEdit::MaxValue, &TZyIntegerEdit::SetMaxValue);
});

const TClassInfo* const spinIntegerEditClass = RegisterClass<TZySpinIntegerEdit, TZyIntegerEdit>([](auto& c) {
    c.Property("Increment", &TZySpinIntegerEdit::Increment, &TZySpinIntegerEdit::SetIncrement);
    c.Property("BtnWidth", &TZySpinIntegerEdit::BtnWidth, &TZySpinIntegerEdit::SetBtnWidth);
});

bool IsEmptyOrSign(const std::string& text) { return text.empty() || text == "-" || text == "+"; }

}  // namespace

TZyIntegerEdit::TZyIntegerEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TZyIntegerEdit::Loaded() {
    TCustomEdit::Loaded();
    // Computed only here, after streaming; for limits 0 and 100 it is 3.
    FLimitLength = static_cast<int>(std::max(IntToStr(FMaxValue).size(), IntToStr(FMinValue).size()));
}

void TZyIntegerEdit::SetValue(int v) {
    FValue = v;
    try {
        SetText(IntToStr(CheckValue(v)));
    } catch (const Exception&) {
        SetText("Error");
    }
    // An unchanged text runs no Change, which would clamp Value.
    FValue = Clamped(FValue);
}

int TZyIntegerEdit::Clamped(int v) const {
    // Equal limits turn the range off: with both at 0, any value passes unchanged.
    if (FMinValue == FMaxValue) return v;
    if (v < FMinValue) return FMinValue;
    if (v > FMaxValue) return FMaxValue;
    return v;
}

int TZyIntegerEdit::CheckValue(int v) {
    const int clamped = Clamped(v);
    // With 0..100, "-5" has two characters and silently becomes 0, while "150" beeps and shows the
    // previous Value.
    if (clamped != v && static_cast<int>(Text().size()) >= FLimitLength) {
        Beep();
        SetText(IntToStr(FValue));
    }
    return clamped;
}

void TZyIntegerEdit::Change() {
    // An empty text or a lone sign leaves Value and the last valid text as they are, so a number
    // can still be typed after it.
    if (!IsEmptyOrSign(Text())) {
        try {
            FValue = CheckValue(StrToInt(Text()));
            FLastValidText = Text();
        } catch (const EConvertError&) {
            Beep();
            SetText(FLastValidText);
        }
    }
    TCustomEdit::Change();
}

void TZyIntegerEdit::DoExit() {
    // Starts true so that a text that does not parse, such as an empty one, counts as different.
    bool differs = true;
    try {
        differs = StrToInt(Text()) != FValue;
    } catch (const EConvertError&) {}
    if (differs) {
        Beep();
        SetValue(FValue);
    }
    TCustomEdit::DoExit();
}

TZySpinIntegerEdit::TZySpinIntegerEdit(TComponent* AOwner) : TZyIntegerEdit(AOwner) {
    // Owned and parented by this edit. UpDnClick never reads the up-down's position; it steps
    // Value, so only MinValue..MaxValue limits the result.
    FUpDown = new TUpDown(this);
    FUpDown->SetParent(this);
    FUpDown->SetMin(-32768);
    FUpDown->SetMax(32767);
    FUpDown->OnClick = TUDClickEvent(this, &TZySpinIntegerEdit::UpDnClick);
    PlaceButton();
}

void TZySpinIntegerEdit::SetBtnWidth(int n) {
    FBtnWidth = n;
    PlaceButton();
}

void TZySpinIntegerEdit::Step(int Steps) {
    // Summed in 64 bits: Value 2147483600 plus 100 gives 2147483700, which saturates to 2147483647
    // before SetValue clamps it.
    const long long next = static_cast<long long>(Value()) + static_cast<long long>(Steps) * FIncrement;
    SetValue(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
}

void TZySpinIntegerEdit::UpDnClick(TObject*, TUDBtnType Button) { Step(Button == btNext ? 1 : -1); }

void TZySpinIntegerEdit::KeyDown(Word& Key, TShiftState Shift) {
    if (Key == VK_UP) Step(1);
    if (Key == VK_DOWN) Step(-1);
    // Key reaches the base handler unchanged after the step.
    TZyIntegerEdit::KeyDown(Key, Shift);
}

void TZySpinIntegerEdit::Resize() {
    TZyIntegerEdit::Resize();
    PlaceButton();
}

// The button stands inside the edit's one-pixel frame at the right edge.
void TZySpinIntegerEdit::PlaceButton() {
    // FUpDown stays null until the constructor has made it, so an earlier call does nothing. With
    // Width 100 and BtnWidth 15 the button starts at x 84.
    if (FUpDown != nullptr) FUpDown->SetBounds(Width() - FBtnWidth - 1, 1, FBtnWidth, Height() - 2);
}

TRect TZySpinIntegerEdit::EditRect() const {
    TRect r = TZyIntegerEdit::EditRect();
    // With ClientWidth 96 and BtnWidth 15 the text area ends at 79, so typed text stays clear of
    // the button.
    r.Right = ClientWidth() - FBtnWidth - 2;
    return r;
}
