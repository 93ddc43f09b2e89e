#include "platform/graphics/color.h"

#include <array>

namespace {

// The classic light theme, as $00BBGGRR, indexed by system colour index.
constexpr std::array<TColor, 31> SystemTheme = {
    RGB(0xC8, 0xC8, 0xC8),  // scroll bar
    RGB(0x00, 0x00, 0x00),  // desktop background
    RGB(0x99, 0xB4, 0xD1),  // active caption
    RGB(0xBF, 0xCD, 0xDB),  // inactive caption
    RGB(0xF0, 0xF0, 0xF0),  // menu
    RGB(0xFF, 0xFF, 0xFF),  // window
    RGB(0x64, 0x64, 0x64),  // window frame
    RGB(0x00, 0x00, 0x00),  // menu text
    RGB(0x00, 0x00, 0x00),  // window text
    RGB(0x00, 0x00, 0x00),  // caption text
    RGB(0xB4, 0xB4, 0xB4),  // active border
    RGB(0xF4, 0xF7, 0xFC),  // inactive border
    RGB(0xAB, 0xAB, 0xAB),  // application workspace
    RGB(0x00, 0x78, 0xD7),  // highlight
    RGB(0xFF, 0xFF, 0xFF),  // highlight text
    RGB(0xF0, 0xF0, 0xF0),  // button face
    RGB(0xA0, 0xA0, 0xA0),  // button shadow
    RGB(0x6D, 0x6D, 0x6D),  // grey text
    RGB(0x00, 0x00, 0x00),  // button text
    RGB(0x00, 0x00, 0x00),  // inactive caption text
    RGB(0xFF, 0xFF, 0xFF),  // button highlight
    RGB(0x69, 0x69, 0x69),  // 3-D dark shadow
    RGB(0xE3, 0xE3, 0xE3),  // 3-D light
    RGB(0x00, 0x00, 0x00),  // tool-tip text
    RGB(0xFF, 0xFF, 0xE1),  // tool-tip background
    RGB(0x00, 0x00, 0x00),  // unused index
    RGB(0x00, 0x66, 0xCC),  // hot-tracked item
    RGB(0xB9, 0xD1, 0xEA),  // gradient of the active caption
    RGB(0xD7, 0xE4, 0xF2),  // gradient of the inactive caption
    RGB(0x33, 0x99, 0xFF),  // highlighted menu item
    RGB(0xF0, 0xF0, 0xF0),  // menu bar
};

}  // namespace

TColor ColorToRGB(TColor Color) {
    if (Color >= 0) return Color;
    const int index = Color & 0xFF;
    return index < static_cast<int>(SystemTheme.size()) ? SystemTheme[index] : clBlack;
}

std::uint32_t ColorToPixel(TColor Color) {
    const TColor rgb = ColorToRGB(Color);
    return static_cast<std::uint32_t>(GetRValue(rgb) << 16 | GetGValue(rgb) << 8 | GetBValue(rgb));
}

TColor PixelToColor(std::uint32_t pixel) {
    return RGB(static_cast<int>(pixel >> 16), static_cast<int>(pixel >> 8), static_cast<int>(pixel));
}
