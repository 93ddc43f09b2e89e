/*
 * Keeps a real number typed into an edit within MinValue..MaxValue. Every text change goes through
 * Change, which parses the text, clamps it with CheckValue and records the last text that parsed.
 * SetValue raises FSettingValue first, so Change keeps the value given in code instead of the
 * parse of its shorter text. DoExit beeps when the text no longer stands for Value and then shows
 * the clamped Value again.
 */
#include "controls/ZyFloatEdit.h"

#include <algorithm>

#include "core/ZyStrings.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numtext.h"
#include "platform/widgets/beep.h"

namespace {

const TClassInfo* const floatEditClass = RegisterClass<TZyFloatEdit, TCustomEdit>([](auto& c) {
    c.Property("Value", &TZyFloatEdit::Value, &TZyFloatEdit::SetValue);
    c.Property("MinValue", &TZyFloatEdit::MinValue, &TZyFloatEdit::SetMinValue);
    c.Property("MaxValue", &TZyFloatEdit::MaxValue, &TZyFloatEdit::SetMaxValue);
    c.Property("Digits", &TZyFloatEdit::Digits, &TZyFloatEdit::SetDigits).Default(0);
});

bool IsEmptyOrSign(const std::string& text) { return text.empty() || text == "-" || text == "+"; }

}  // namespace

TZyFloatEdit::TZyFloatEdit(TComponent* AOwner) : TCustomEdit(AOwner) { SetText("0"); }

void TZyFloatEdit::Loaded() {
    TCustomEdit::Loaded();
    // Computed only here, after streaming, from the lengths of the two limits' texts; for limits
    // 10 and 500 it is 3.
    FLimitLength = static_cast<int>(std::max(FloatToStr(FMaxValue).size(), FloatToStr(FMinValue).size()));
}

void TZyFloatEdit::SetValue(double v) {
    FValue = v;
    FSettingValue = true;
    try {
        SetText(RealToStrDigits(v, FDigits));
    } catch (const Exception&) {
        SetText("Error");
    }
    // An unchanged text runs no Change: clamp here.
    if (FSettingValue) FValue = Clamped(v);
    FSettingValue = false;
}

void TZyFloatEdit::SetDigits(int n) {
    // For example 25 becomes 18 and -1 becomes 0.
    FDigits = std::clamp(n, 0, 18);
    SetValue(FValue);
}

double TZyFloatEdit::Clamped(double v) const {
    if (FMinValue == FMaxValue) return v;
    if (v < FMinValue) return FMinValue;
    if (v > FMaxValue) return FMaxValue;
    return v;
}

double TZyFloatEdit::CheckValue(double v) {
    const double clamped = Clamped(v);
    // A shorter text may be a number still being typed: with 10..500, "5" silently yields 10,
    // while "600" beeps and brings back the previous Value.
    if (clamped != v && static_cast<int>(Text().size()) >= FLimitLength) {
        Beep();
        SetText(RealToStrDigits(FValue, FDigits));
    }
    return clamped;
}

void TZyFloatEdit::Change() {
    if (FSettingValue) {
        // The text shows a value given in code: keep that value rather than the parse of its text.
        FSettingValue = false;
        FValue = CheckValue(FValue);
        FLastValidText = Text();
    } else if (IsEmptyOrSign(Text())) {
        // A cleared edit or a lone sign reads as 0, unclamped, and the last valid text stays as it
        // was.
        FValue = 0;
    } else {
        try {
            FValue = CheckValue(StrToFloat(Text()));
            FLastValidText = Text();
        } catch (const EConvertError&) {
            Beep();
            // Putting the text back runs Change again, now with a text that parsed before.
            SetText(FLastValidText);
        }
    }
    TCustomEdit::Change();
}

void TZyFloatEdit::DoExit() {
    // The text of Value itself stands for Value, even when it shows fewer digits.
    bool differs = Text() != RealToStrDigits(FValue, FDigits);
    if (differs) {
        try {
            // A text that does not parse, such as an empty one, keeps differs true.
            differs = StrToFloat(Text()) != FValue;
        } catch (const EConvertError&) {}
    }
    if (differs) Beep();
    // With Value 0 left by a cleared edit and MinValue 5, the edit ends up showing 5.
    SetValue(Clamped(FValue));
    TCustomEdit::DoExit();
}
