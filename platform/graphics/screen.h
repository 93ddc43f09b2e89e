#pragma once
// The headless screen: no windows, a fixed resolution of 96 dots per inch and a default size that
// the widget layer may change for its tests.

#include "platform/rtl/object.h"

inline constexpr int ScreenPixelsPerInch = 96;

class TScreen : public TObject {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int PixelsPerInch() const { return ScreenPixelsPerInch; }
    void SetSize(int Width, int Height);

private:
    int FWidth = 1920;
    int FHeight = 1080;
};

// The process-wide screen.
TScreen& Screen();
