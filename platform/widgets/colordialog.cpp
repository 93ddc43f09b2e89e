/*
 * Runs the colour dialog. Execute copies Color and CustomColors into a new modal form, and copies
 * them back only when ShowModal returns mrOk. CustomColor reads one slot of CustomColors through
 * ParseHexColorText, which rejects empty, overlong or non-hexadecimal text.
 */
#include "platform/widgets/colordialog.h"

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const colorDialogClass = RegisterClass<TColorDialog, TComponent>(
    [](auto& c) { c.Property("Color", &TColorDialog::Color, &TColorDialog::SetColor).Default(clBlack); });

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<unsigned> ParseHexColorText(const std::string& Text) {
    // Eight digits at most, so the value needs at most 32 bits. Example: "1A" gives 1 * 16 + 10 =
    // 26, while "" or "G0" gives nothing.
    if (Text.empty() || Text.size() > 8) return std::nullopt;
    unsigned value = 0;
    for (char c : Text) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

TColorDialog::~TColorDialog() { Destroying(); }

std::optional<TColor> TColorDialog::CustomColor(int Index) const {
    if (Index < 0 || Index >= 16) return std::nullopt;
    // Indexes 0 to 15 name "ColorA" to "ColorP"; example: Index 2 looks up "ColorC".
    const std::string name = std::string("Color") + static_cast<char>('A' + Index);
    const int line = FCustomColors->IndexOfName(name);
    if (line < 0) return std::nullopt;
    const auto value = ParseHexColorText(FCustomColors->ValueFromIndex(line));
    if (!value) return std::nullopt;
    return static_cast<TColor>(*value);
}

bool TColorDialog::Execute() {
    // The form has no owner and is held by the ComponentPtr for the call.
    ComponentPtr<TColorDialogForm> form(new TColorDialogForm(nullptr));
    form->SetChosenColor(FColor);
    form->CustomColors()->Assign(FCustomColors.get());
    // Any result other than mrOk leaves Color and CustomColors as they were.
    if (form->ShowModal() != mrOk) return false;
    FColor = form->ChosenColor();
    FCustomColors->Assign(form->CustomColors());
    return true;
}

TColorDialogForm::TColorDialogForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Color");
    SetBounds(0, 0, 450, 330);
}
