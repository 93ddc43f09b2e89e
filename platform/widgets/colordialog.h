#pragma once
// TColorDialog: the standard colour chooser. Execute shows a modal TColorDialogForm through
// ShowModal, so the dialog hook (dialogs.h) answers it in a headless program: the hook may set the
// form's Color and CustomColors and return mrOk. On OK the dialog takes both over and Execute
// returns true; otherwise nothing changes.
//
// CustomColors holds up to sixteen lines "ColorA=RRGGBB" .. "ColorP=RRGGBB" (hexadecimal, as the
// window system keeps them); CustomColor reads one, accepting only 1 to 8 hexadecimal digits.

#include <memory>
#include <optional>

#include "platform/classes/component.h"
#include "platform/graphics/color.h"
#include "platform/rtl/enumset.h"
#include "platform/rtl/stringlist.h"
#include "platform/widgets/form.h"

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = EnumSet<TColorDialogOption>;

class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* AOwner);
    ~TColorDialog() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TStrings* CustomColors() const { return FCustomColors.get(); }
    void SetCustomColors(const TStrings* Value) { FCustomColors->Assign(Value); }
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

    bool Execute();

    // The colour of custom slot Index (0 = "ColorA"), or nothing when the line is missing or its
    // text is not 1 to 8 hexadecimal digits.
    std::optional<TColor> CustomColor(int Index) const;

private:
    TColor FColor = clBlack;
    std::unique_ptr<TStringList> FCustomColors = std::make_unique<TStringList>();
    TColorDialogOptions FOptions;
};

// The modal form of a running TColorDialog: what the user (or the dialog hook) chooses.
class TColorDialogForm : public TForm {
public:
    explicit TColorDialogForm(TComponent* AOwner);
    TColor ChosenColor() const { return FChosen; }
    void SetChosenColor(TColor Value) { FChosen = Value; }
    TStrings* CustomColors() const { return FCustomColors.get(); }

private:
    TColor FChosen = clBlack;
    std::unique_ptr<TStringList> FCustomColors = std::make_unique<TStringList>();
};

// Whether Text is 1 to 8 hexadecimal digits, and its value.
std::optional<unsigned> ParseHexColorText(const std::string& Text);
