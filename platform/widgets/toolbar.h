#pragma once
// A tool bar and its buttons. The bar lines its buttons up from the left in the order they joined
// it and draws their pictures from its image list. A tool button never takes the focus. Linked to
// an action it shows the action's hint, picture, enabled state and (as Down) its checked state,
// and a click runs the action.

#include "platform/widgets/actions.h"
#include "platform/widgets/bevel.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/graphiccontrol.h"

class TCustomImageList;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
using TEdgeBorders = EnumSet<TEdgeBorder>;

class TToolBar;

class TToolButton : public TGraphicControl {
public:
    explicit TToolButton(TComponent* AOwner);
    ~TToolButton() override;

    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    // Links the button to Value (nullptr unlinks); the button takes the action's state at once.
    TAction* Action() const { return FAction; }
    void SetAction(TAction* Value);

    void Click() override;
    // Joining a tool bar puts the button at its end.
    void SetParent(TWinControl* AParent) override;

protected:
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void ActionChanged(TObject* Sender);
    TToolBar* Bar() const;

    TToolButtonStyle FStyle = tbsButton;
    int FImageIndex = -1;
    bool FDown = false;
    TAction* FAction = nullptr;
};

class TToolBar : public TCustomControl {
public:
    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;

    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
    void SetEdgeBorders(TEdgeBorders Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);

    // Buttons in the order they stand on the bar.
    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    TToolButton* Buttons(int Index) const;

    // Places the buttons again (done whenever one joins or leaves, or a size changes).
    void ArrangeButtons();

protected:
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Resize() override;

private:
    friend class TToolButton;
    void AddButton(TToolButton* Button);
    void RemoveButton(TToolButton* Button);

    int FButtonWidth = 23;
    int FButtonHeight = 22;
    bool FFlat = false;
    TCustomImageList* FImages = nullptr;
    TEdgeBorders FEdgeBorders{ebTop};
    int FBorderWidth = 0;
    std::vector<TToolButton*> FButtons;
};
