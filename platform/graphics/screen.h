#pragma once
// The headless screen: no windows, a fixed resolution of 96 dots per inch and a default size that
// the widget layer may change for its tests.

#include "platform/rtl/object.h"

class TForm;

inline constexpr int ScreenPixelsPerInch = 96;

class TScreen : public TObject {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int PixelsPerInch() const { return ScreenPixelsPerInch; }
    void SetSize(int Width, int Height);

    // The widget layer's part (platform/widgets/screenforms.cpp): the cursor shape that overrides
    // every control's while not crDefault (0), the active form and every form created.
    int Cursor() const;
    void SetCursor(int Value);
    TForm* ActiveForm() const;
    int FormCount() const;
    TForm* Forms(int Index) const;

private:
    int FWidth = 1920;
    int FHeight = 1080;
};

// The process-wide screen.
TScreen& Screen();
