/*
 * Registers TZyResultLabel's properties for streaming and the designer, and keeps the label's
 * caption in step with one key of a calculated series' results. Each setter for Series, Identifier
 * and Digits ends in SetResult, which rebuilds the caption through ResultText: it reads the key
 * from the section named after the series and reformats numeric text to the chosen significant
 * digits. SetSeries joins the new series' label list after leaving the old one's, and the
 * destructor leaves it, so the series does not keep a pointer to a destroyed label.
 */
#include "plot/ZyResultLabel.h"

#include <algorithm>
#include <cmath>

#include "core/ZyStrings.h"
#include "platform/classes/typeinfo.h"
#include "plot/ZyCalculatedSeries.h"

namespace {

// Series and XPosition have no Default here; Identifier, Digits, Alignment, AutoSize, Angle and
// Transparent do.
const TClassInfo* const zyResultLabelClass = RegisterClass<TZyResultLabel, TZyCustomLabel>([](auto& c) {
    c.Property("Series", &TZyResultLabel::Series, &TZyResultLabel::SetSeries);
    c.Property("Identifier", &TZyResultLabel::Identifier, &TZyResultLabel::SetIdentifier)
        .Default("")
        .TypeName("TZyIDString");
    c.Property("Digits", &TZyResultLabel::Digits, &TZyResultLabel::SetDigits).Default(0);
    c.Enum("Alignment", &TZyResultLabel::Alignment, &TZyResultLabel::SetAlignment,
           {"taLeftJustify", "taRightJustify", "taCenter"})
        .Default(taLeftJustify);
    c.Property("AutoSize", &TZyResultLabel::AutoSize, &TZyResultLabel::SetAutoSize).Default(true);
    c.Property("Angle", &TZyResultLabel::Angle, &TZyResultLabel::SetAngle).Default(0);
    c.Property("Transparent", &TZyResultLabel::Transparent, &TZyResultLabel::SetTransparent).Default(false);
    c.Property("XPosition", &TZyResultLabel::XPosition, &TZyResultLabel::SetXPosition);
});

// A number text in Digits significant digits; any text that does not read back as a finite
// number stays as it is.
std::string FormatNumberText(const std::string& Text, int Digits) {
    // Text that IsNumber rejects returns before any parsing; the catch covers number-like text
    // that ExtractOneReal still cannot read.
    if (!IsNumber(Text)) return Text;
    try {
        std::string rest = Text;
        const double value = ExtractOneReal(rest);
        // Infinity and NaN text is shown as written rather than run through RealToStrDigits.
        if (!std::isfinite(value)) return Text;
        return RealToStrDigits(value, Digits);
    } catch (const Exception&) {
        return Text;
    }
}

}  // namespace

TZyResultLabel::~TZyResultLabel() {
    if (FSeries != nullptr) FSeries->RemoveResultLabel(this);
}

void TZyResultLabel::SetSeries(TZyCalculatedSeries* Value) {
    // Returning on the same series keeps the label from being removed from and added back to one
    // list.
    if (Value == FSeries) return;
    if (FSeries != nullptr) FSeries->RemoveResultLabel(this);
    FSeries = Value;
    if (FSeries != nullptr) FSeries->AddResultLabel(this);
    SetResult();
}

void TZyResultLabel::SetIdentifier(const TZyIDString& Value) {
    if (Value == FIdentifier) return;
    FIdentifier = Value;
    SetResult();
}

void TZyResultLabel::SetDigits(int Value) {
    // The comparison comes before the clamp, so setting 30 while FDigits is already 18 still
    // clamps to 18 and recomputes the caption.
    if (Value == FDigits) return;
    FDigits = std::clamp(Value, 0, MaxDigits);
    SetResult();
}

std::string TZyResultLabel::ResultText() const {
    if (FSeries == nullptr || FIdentifier.empty()) return NoResult;
    // A missing key yields NoResult, which is not number text and so passes through
    // FormatNumberText unchanged.
    const std::string text = FSeries->Results()->ReadString(FSeries->Name(), FIdentifier, NoResult);
    return FormatNumberText(text, FDigits);
}

void TZyResultLabel::SetResult() { SetCaption(ResultText()); }
