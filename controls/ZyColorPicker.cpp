/*
 * Implements a colour-picking combo box that draws a square of its active colour and, on
 * drop-down, pops up one shared palette window. That window holds 56 fixed palette swatches, 27
 * system-colour swatches and a custom swatch, all flat colour buttons in group 1, so pressing one
 * releases the others. Picking a swatch, directly or through the standard colour dialog, sets the
 * attached combo's active colour and closes the window. The first combo creates the window and
 * stores it in a global pointer; the window loads the dialog's 16 custom colours from the registry
 * when built and writes them back on destruction only if they changed.
 */
#include "controls/ZyColorPicker.h"

#include "controls/RegIniFile.h"
#include "platform/classes/application.h"
#include "platform/classes/typeinfo.h"

// Shared by every combo; set by the first combo's constructor and cleared by the form's
// destructor.
TZyColorPickerForm* ZyColorPickerForm = nullptr;

namespace {

const TClassInfo* const colorBtnClass = RegisterClass<TZyColorBtn, TGraphicControl>(
    [](auto& c) { c.Property("SqareColor", &TZyColorBtn::SqareColor, &TZyColorBtn::SetSqareColor); });
const TClassInfo* const colorPickComboClass = RegisterClass<TZyColorPickCombo, TCustomComboBox>([](auto& c) {
    c.Property("ActiveColor", &TZyColorPickCombo::ActiveColor, &TZyColorPickCombo::SetActiveColor);
    c.Property("DropDnColor", &TZyColorPickCombo::DropDnColor, &TZyColorPickCombo::SetDropDnColor);
    c.Property("OtherBtnCaption", &TZyColorPickCombo::OtherBtnCaption, &TZyColorPickCombo::SetOtherBtnCaption);
    c.Event("OnChanged", &TZyColorPickCombo::OnChanged);
});

constexpr TColor FrameGrey = 0x808080;
constexpr int PaletteCount = 56;
constexpr int SystemCount = 27;
const char* const RegistryName = "ZyColorPicker";
const char* const RegistrySection = "CustomColors";

constexpr std::array<TColor, PaletteCount> PaletteColors = {
    0x000000, 0x808080, 0x000040, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040, 0x202020, 0x909090,
    0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080, 0x303030, 0xA0A0A0, 0x0000C0, 0x00C0C0,
    0x00C000, 0xC0C000, 0xC00000, 0xC000C0, 0x404040, 0xB0B0B0, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
    0xFF0000, 0xFF00FF, 0x505050, 0xC0C0C0, 0x4040FF, 0x40FFFF, 0x40FF40, 0xFFFF40, 0xFF4040, 0xFF40FF,
    0x606060, 0xD0D0D0, 0x8080FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF, 0x707070, 0xFFFFFF,
    0xC0C0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF};

struct SystemSwatch {
    int Index;
    const char* Hint;
};

// Index is passed to SystemColor; the order here fixes each system swatch's place in the
// four-column grid and its hint.
constexpr std::array<SystemSwatch, SystemCount> SystemSwatches = {{
    {10, "Active Border"},
    {2, "Active Caption"},
    {12, "Application Workspace"},
    {1, "Background"},
    {15, "Button Face"},
    {20, "Button Highlight"},
    {16, "Button Shadow"},
    {18, "ButtonText"},
    {9, "Caption Text"},
    {27, "Gradient active Caption"},
    {28, "Gradient inactive Caption"},
    {17, "Gray Text"},
    {13, "Highlight"},
    {14, "Highlight Text"},
    {11, "Inactive Border"},
    {3, "Inactive Caption"},
    {19, "Inactive Caption Text"},
    {24, "Info Back"},
    {23, "Info Text"},
    {4, "Menu"},
    {7, "Menu Text"},
    {0, "Scroll Bar"},
    {21, "3D Shadow"},
    {22, "3D Light"},
    {5, "Window"},
    {6, "Window Frame"},
    {8, "Window Text"},
}};

// The colour of Buttons[i] for i = 1 .. 83.
TColor TableColor(int i) {
    // Indices 1 to 56 are palette colours and 57 to 83 system colours; for example i = 57 reads
    // SystemSwatches[0] and gives SystemColor(10). Index 0, the custom swatch, is not valid here.
    if (i <= PaletteCount) return PaletteColors[static_cast<std::size_t>(i - 1)];
    return SystemColor(SystemSwatches[static_cast<std::size_t>(i - PaletteCount - 1)].Index);
}

// Slot i = 0 gives "ColorA" and i = 15 gives "ColorP", the 16 custom colour names.
std::string CustomColorName(int i) { return std::string("Color") + static_cast<char>('A' + i); }

}  // namespace

// --- buttons -------------------------------------------------------------------------------------

TZyFlatButton::TZyFlatButton(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 23, 22); }

// Pressing a button with a non-zero group index releases every sibling under the same parent with
// that group index; releasing touches no other button. The early return also stops redundant
// repaints.
void TZyFlatButton::SetDown(bool Value) {
    if (Value == FDown) return;
    FDown = Value;
    if (Value && FGroupIndex != 0 && Parent() != nullptr) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = dynamic_cast<TZyFlatButton*>(Parent()->Controls(i));
            if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex) other->SetDown(false);
        }
    }
    Invalidate();
}

void TZyFlatButton::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(FDown ? clBtnHighlight : Color());
    canvas->FillRect(ClientRect());
    // A flat button gets a frame only while down, in the shadow colour; a raised one is always
    // framed.
    if (FDown || !FFlat) {
        canvas->Brush()->SetColor(FDown ? clBtnShadow : clBtnHighlight);
        canvas->FrameRect(ClientRect());
    }
    PaintFace(canvas);
}

void TZyFlatButton::PaintFace(TCanvas* Canvas) {
    Canvas->Font()->Assign(Font());
    Canvas->Brush()->SetStyle(bsClear);
    std::string text;
    // Every '&' is stripped, so a doubled one also shows nothing.
    for (char c : Caption())
        if (c != '&') text += c;
    Canvas->TextOut((Width() - Canvas->TextWidth(text)) / 2, (Height() - Canvas->TextHeight(text)) / 2, text);
}

// Paints the glyph once with the initial colour, since the glyph is drawn only through
// SetSqareColor.
TZyColorBtn::TZyColorBtn(TComponent* AOwner) : TZyFlatButton(AOwner) { SetSqareColor(FSqareColor); }

// The glyph is drawn opaque, so a square of the face colour still shows.
void TZyColorBtn::SetSqareColor(TColor Value) {
    FSqareColor = Value;
    TCanvas* canvas = FGlyph->Canvas();
    canvas->Pen()->SetColor(FrameGrey);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Value);
    canvas->FillRect({0, 0, 14, 14});
    canvas->Brush()->SetColor(FrameGrey);
    canvas->FrameRect({0, 0, 14, 14});
    Invalidate();
}

void TZyColorBtn::PaintFace(TCanvas* Canvas) {
    Canvas->Draw((Width() - FGlyph->Width()) / 2, (Height() - FGlyph->Height()) / 2, FGlyph.get());
}

// --- the palette window --------------------------------------------------------------------------

TZyColorPickerForm::TZyColorPickerForm(TComponent* AOwner) : TPopupForm(AOwner) {
    SetName("ZyColorPickerForm");
    SetCaption("ZyColorPickerForm");
    SetBounds(0, 0, 255, 177);
    SetColor(clBtnFace);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    OnDeactivate = TNotifyEvent(this, &TZyColorPickerForm::FormDeactivate);
    OnKeyPress = TKeyPressEvent(this, &TZyColorPickerForm::FormKeyPress);
    FColorDialog->SetOptions({cdFullOpen});
    LoadCustomColors();
    // Eight columns at a 20-pixel pitch from x = 5; for example i = 9 lands in column 0, row 1, at
    // (5, 25).
    for (int i = 1; i <= PaletteCount; ++i)
        FButtons[static_cast<std::size_t>(i)] = AddSwatch(TableColor(i), 5 + (i - 1) % 8 * 20, 5 + (i - 1) / 8 * 20);
    for (int i = 1; i <= SystemCount; ++i) {
        // Four columns from x = 170; the 27 system swatches fill six full rows and three of a
        // seventh, so i = 27 lands at (210, 125).
        TZyColorBtn* b = AddSwatch(TableColor(PaletteCount + i), 170 + (i - 1) % 4 * 20, 5 + (i - 1) / 4 * 20);
        b->SetHint(SystemSwatches[static_cast<std::size_t>(i - 1)].Hint);
        b->SetShowHint(true);
        FButtons[static_cast<std::size_t>(PaletteCount + i)] = b;
    }
    // The custom swatch starts with the dialog's current colour.
    FButtons[0] = AddSwatch(FColorDialog->Color(), 5, 150);
    FButtons[0]->SetHint("Custom Color, from standard Windows Color Dialogue");
    FButtons[0]->SetShowHint(true);
    FOtherBtn = new TZyFlatButton(this);
    FOtherBtn->SetParent(this);
    FOtherBtn->SetFlat(true);
    // Fills the width right of the custom swatch: 255 - 33 = 222 pixels, ending 5 pixels from the
    // right edge.
    FOtherBtn->SetBounds(28, 150, Width() - 33, 20);
    FOtherBtn->SetHint("Open standard Windows Color Dialogue");
    FOtherBtn->SetShowHint(true);
    FOtherBtn->OnClick = TNotifyEvent(this, &TZyColorPickerForm::OtherBtnClick);
}

TZyColorPickerForm::~TZyColorPickerForm() {
    Destroying();
    // At program end nobody could take an error: the colours are saved when possible.
    try {
        SaveCustomColors();
    } catch (...) {}
    // The global is cleared only when it points at this form, so another form assigned to it is
    // left alone.
    if (ZyColorPickerForm == this) ZyColorPickerForm = nullptr;
}

TZyColorBtn* TZyColorPickerForm::AddSwatch(TColor Color, int Left, int Top) {
    auto* b = new TZyColorBtn(this);
    b->SetParent(this);
    b->SetFlat(true);
    b->SetSqareColor(Color);
    b->SetGroupIndex(1);
    b->OnClick = TNotifyEvent(this, &TZyColorPickerForm::BtnClick);
    b->SetBounds(Left, Top, 20, 20);
    return b;
}

// Only texts of 1 to 8 hexadecimal digits reach the dialog; anything else is an empty slot.
void TZyColorPickerForm::LoadCustomColors() {
    try {
        TRegIniFile reg(RegistryName);
        for (int i = 0; i < 16; ++i) {
            std::string value = reg.ReadString(RegistrySection, CustomColorName(i), "");
            // A rejected value still adds the slot, empty, so the dialog always gets the 16 names
            // in order.
            if (!ParseHexColorText(value)) value.clear();
            FColorDialog->CustomColors()->Add(CustomColorName(i) + "=" + value);
        }
    } catch (const std::exception&) {}
    // Snapshot compared in SaveCustomColors to decide whether anything needs writing.
    FLoadedCustomColors = FColorDialog->CustomColors()->Text();
}

void TZyColorPickerForm::SaveCustomColors() {
    const TStrings* lines = FColorDialog->CustomColors();
    if (lines->Text() == FLoadedCustomColors) return;
    TRegIniFile reg(RegistryName);
    for (int i = 0; i < std::min(lines->Count(), 16); ++i) {
        const std::string name = lines->Names(i);
        // Lines without a name are skipped, since they cannot be written as a named value.
        if (!name.empty()) reg.WriteString(RegistrySection, name, lines->ValueFromIndex(i));
    }
    reg.UpdateFile();
}

// Each table swatch is set down or up by whether its colour matches; when several match, the group
// rule leaves the last match down. With no match, the custom swatch takes the colour and is
// pressed.
void TZyColorPickerForm::SetPickColor(TColor Value) {
    FPickColor = Value;
    bool found = false;
    for (int i = 1; i <= PaletteCount + SystemCount; ++i) {
        const bool match = TableColor(i) == Value;
        FButtons[static_cast<std::size_t>(i)]->SetDown(match);
        found = found || match;
    }
    if (!found) {
        FButtons[0]->SetSqareColor(Value);
        FButtons[0]->SetDown(true);
    } else {
        FButtons[0]->SetDown(false);
    }
}

void TZyColorPickerForm::BtnClick(TObject* Sender) {
    // Also reached from OtherBtnClick with the custom swatch as sender, after it has taken the
    // dialog's colour.
    FPickColor = static_cast<TZyColorBtn*>(Sender)->SqareColor();
    if (FCombo != nullptr) FCombo->SetActiveColor(FPickColor);
    Close();
}

void TZyColorPickerForm::OtherBtnClick(TObject*) {
    // While the modal dialog has focus the form deactivates; the flag keeps FormDeactivate from
    // closing it, and is reset on both the normal and the exception path.
    FInDialog = true;
    try {
        if (FColorDialog->Execute()) {
            FButtons[0]->SetSqareColor(FColorDialog->Color());
            BtnClick(FButtons[0]);
        }
    } catch (...) {
        FInDialog = false;
        throw;
    }
    FInDialog = false;
}

void TZyColorPickerForm::FormDeactivate(TObject*) {
    if (!FInDialog) Close();
}

void TZyColorPickerForm::FormKeyPress(TObject*, char32_t& Key) {
    // 27 is the Escape character.
    if (Key == 27) Close();
}

void TZyColorPickerForm::Paint() {
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(clBlack);
    Canvas()->FrameRect(ClientRect());
    TPopupForm::Paint();
}

void FreeColorPickerForm() {
    // The destructor clears the global pointer.
    if (ZyColorPickerForm != nullptr) ZyColorPickerForm->Free();
}

// --- the combo -----------------------------------------------------------------------------------

TZyColorPickCombo::TZyColorPickCombo(TComponent* AOwner) : TCustomComboBox(AOwner) {
    if (ZyColorPickerForm == nullptr) {
        // Owned by the application so it outlives single combos, and hidden until a drop-down
        // shows it.
        ZyColorPickerForm = new TZyColorPickerForm(Application());
        ZyColorPickerForm->Close();
    }
    SetHeight(22);
    SetStyle(csOwnerDrawFixed);
    // One item gives the owner-drawn list a line to draw; its text is never painted.
    FColorItems->Add("1");
    OnDropDown = TNotifyEvent(this, &TZyColorPickCombo::MyDropDown);
}

TZyColorPickCombo::~TZyColorPickCombo() {
    Destroying();
    // Detaches the palette if it serves this combo, so a later swatch click does not reach a
    // destroyed combo.
    if (ZyColorPickerForm != nullptr && ZyColorPickerForm->Combo() == this) {
        ZyColorPickerForm->Hide();
        ZyColorPickerForm->SetCombo(nullptr);
    }
}

void TZyColorPickCombo::CreateWnd() {
    TCustomComboBox::CreateWnd();
    Items()->Assign(FColorItems.get());
    SetItemIndex(0);
}

void TZyColorPickCombo::DrawItem(int, TRect Rect, TOwnerDrawState) {
    TCanvas* canvas = Canvas();
    // A height of 22 gives d = 4 and a square from (4, 4) to (18, 18), placed from the control's
    // height rather than from Rect.
    const int d = Height() / 5;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect);
    canvas->Pen()->SetColor(FrameGrey);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Brush()->SetColor(FActiveColor);
    canvas->Rectangle(d, d, Height() - d, Height() - d);
}

void TZyColorPickCombo::MyDropDown(TObject*) {
    TZyColorPickerForm* palette = ZyColorPickerForm;
    if (palette == nullptr) return;
    palette->SetColor(FDropDnColor);
    palette->SetCombo(this);
    palette->SetPickColor(FActiveColor);
    palette->OtherBtn()->SetCaption(FOtherBtnCaption);
    // Shows the palette below the combo; the second argument is the combo's top edge in screen
    // coordinates.
    palette->Popup(ClientToScreen({0, Height()}), ClientToScreen({0, 0}).Y);
}

// Width follows height and height is kept; 22 gives 22 + 11 + 6 = 39.
void TZyColorPickCombo::AdjustSize(int& AWidth, int& AHeight) { AWidth = AHeight + AHeight / 2 + 6; }

void TZyColorPickCombo::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AdjustSize(AWidth, AHeight);
    TCustomComboBox::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TZyColorPickCombo::SetActiveColor(TColor Value) {
    // OnChanged fires only on a real change, before the repaint is requested.
    if (Value == FActiveColor) return;
    FActiveColor = Value;
    if (OnChanged) OnChanged(this);
    Invalidate();
}
