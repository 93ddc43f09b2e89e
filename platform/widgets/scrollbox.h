#pragma once
// TScrollBox: a container whose children may reach below its client area; it then shows a
// vertical scroll bar on its right and scrolls the children up and down. Children keep the
// coordinates they were given relative to the unscrolled top; scrolling moves them.

#include "platform/widgets/customcontrol.h"

enum TFormBorderStyle { bsNone, bsSingle };

class TScrollBox : public TCustomControl {
public:
    explicit TScrollBox(TComponent* AOwner);

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);

    // The height the children need (their lowest bottom edge, unscrolled).
    int VertRange() const;
    // Whether the content is taller than the client area.
    bool VertScrollBarVisible() const { return VertRange() > ClientHeight(); }
    // Pixels scrolled, 0 .. VertRange - ClientHeight.
    int VertPosition() const { return FPosition; }
    void SetVertPosition(int Value);
    // Scrolls so that Control shows completely (its top first).
    void ScrollInView(TControl* Control);

    static constexpr int ScrollBarWidth = 16;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TFormBorderStyle FBorderStyle = bsSingle;
    int FPosition = 0;
};
