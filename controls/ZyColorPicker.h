#pragma once
// A colour-choosing combo box. TZyColorPickCombo shows its colour as a square; dropping it down
// opens the one palette window of the process, TZyColorPickerForm, below it: 56 fixed colours, the
// 27 system colours (named in their hints), one custom colour and a button that opens the colour
// dialog. The dialog's sixteen custom colours are kept in the user's settings store between runs.
//
// The palette is created by the first combo, owned by the Application and freed with it (or by
// FreeColorPickerForm); a combo that is destroyed while the palette serves it hides the palette and
// lets go of it, so a late swatch click never reaches a freed combo.

#include <array>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/widgets/colordialog.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/graphiccontrol.h"
#include "platform/widgets/popupform.h"

class TZyColorPickCombo;

// A flat push button that can stay down, one of a group (GroupIndex > 0) on the same parent.
class TZyFlatButton : public TGraphicControl {
public:
    explicit TZyFlatButton(TComponent* AOwner);

    bool Down() const { return FDown; }
    // Putting a grouped button down puts the others of its group up.
    void SetDown(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value) { FGroupIndex = Value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value) { FFlat = Value; }

protected:
    void Paint() override;
    // The face inside the frame: the caption, centred.
    virtual void PaintFace(TCanvas* Canvas);

private:
    bool FDown = false;
    int FGroupIndex = 0;
    bool FFlat = false;
};

// A swatch: a flat button whose glyph is a square of SqareColor framed in grey.
class TZyColorBtn : public TZyFlatButton {
public:
    explicit TZyColorBtn(TComponent* AOwner);

    TColor SqareColor() const { return FSqareColor; }
    void SetSqareColor(TColor Value);
    TBitmap* Glyph() const { return FGlyph.get(); }

protected:
    void PaintFace(TCanvas* Canvas) override;

private:
    TColor FSqareColor = clBlack;
    std::unique_ptr<TBitmap> FGlyph = std::make_unique<TBitmap>(14, 14);
};

class TZyColorPickerForm : public TPopupForm {
public:
    explicit TZyColorPickerForm(TComponent* AOwner);
    ~TZyColorPickerForm() override;

    // Shows Value: its swatch is put down, or the custom swatch takes it when no table holds it.
    void SetPickColor(TColor Value);
    TColor PickColor() const { return FPickColor; }
    bool InDialog() const { return FInDialog; }

    TZyColorPickCombo* Combo() const { return FCombo; }
    void SetCombo(TZyColorPickCombo* Value) { FCombo = Value; }
    TColorDialog* ColorDialog() const { return FColorDialog.get(); }
    // 0: the custom swatch; 1 .. 56: the palette; 57 .. 83: the system colours.
    TZyColorBtn* Buttons(int Index) const { return FButtons.at(static_cast<std::size_t>(Index)); }
    TZyFlatButton* OtherBtn() const { return FOtherBtn; }

    void BtnClick(TObject* Sender);
    void OtherBtnClick(TObject* Sender);

protected:
    void Paint() override;

private:
    void FormDeactivate(TObject* Sender);
    void FormKeyPress(TObject* Sender, char32_t& Key);
    void LoadCustomColors();
    void SaveCustomColors();
    TZyColorBtn* AddSwatch(TColor Color, int Left, int Top);

    // Held apart from the owned components, which go before the destructor saves the custom colours.
    ComponentPtr<TColorDialog> FColorDialog{new TColorDialog(nullptr)};
    std::array<TZyColorBtn*, 84> FButtons{};
    TZyFlatButton* FOtherBtn = nullptr;
    TColor FPickColor = clBlack;
    bool FInDialog = false;
    TZyColorPickCombo* FCombo = nullptr;
    std::string FLoadedCustomColors;  // saved only when they changed
};

// The one palette window; nullptr until the first combo is made and after it was freed.
extern TZyColorPickerForm* ZyColorPickerForm;
// Frees the palette window (its custom colours are saved on the way).
void FreeColorPickerForm();

class TZyColorPickCombo : public TCustomComboBox {
public:
    explicit TZyColorPickCombo(TComponent* AOwner);
    ~TZyColorPickCombo() override;

    TColor ActiveColor() const { return FActiveColor; }
    // Fires OnChanged only when the colour really changes.
    void SetActiveColor(TColor Value);
    TColor DropDnColor() const { return FDropDnColor; }
    void SetDropDnColor(TColor Value) { FDropDnColor = Value; }
    const std::string& OtherBtnCaption() const { return FOtherBtnCaption; }
    void SetOtherBtnCaption(const std::string& Value) { FOtherBtnCaption = Value; }

    // The width always follows the height: height + height div 2 + 6.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    using TCustomComboBox::AdjustSize;
    void AdjustSize(int& AWidth, int& AHeight);

    TNotifyEvent OnChanged;

protected:
    void CreateWnd() override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    // The palette replaces the list.
    void OpenList() override {}

private:
    void MyDropDown(TObject* Sender);

    TColor FActiveColor = clBlack;
    TColor FDropDnColor = clBtnFace;
    std::string FOtherBtnCaption = "&Other colors...";
    std::unique_ptr<TStringList> FColorItems = std::make_unique<TStringList>();
};
