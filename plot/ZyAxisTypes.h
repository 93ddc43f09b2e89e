#pragma once
// Enumerations of the axis unit, shared by the scale, the tick division and the axis control.
// Each is stored in one byte, as settings files and form files keep their ordinals.

#include <cstdint>

enum TZyAxisPos : std::uint8_t { AxBottomPos, AxLeftPos, AxTopPos, AxRightPos, AxFreeFloating };

enum TZyAxScaling : std::uint8_t {
    AxNormal,    // linear
    AxLog,       // decimal logarithm, decades labelled as plain numbers
    AxLogEE,     // decimal logarithm, decades labelled as 10 with a raised exponent
    AxDateTime,  // linear in day numbers, calendar ticks
};

enum TZyAxEnd : std::uint8_t {
    AxAutoRange,  // the end follows the data
    AxFirstSet,   // the end only widens to take in the data
    AxFixed,      // the end keeps its value
};

enum TZyAxisOrientation : std::uint8_t { AxHorizontal, AxVertical };

// Calendar unit of date-time ticks and labels; a smaller ordinal is a coarser unit.
enum TZyDTRegion : std::uint8_t { rgYear, rgMonth, rgDay, rgHour, rgMinute, rgSecond, rgMilliSecond };

inline TZyAxisOrientation OrientationOf(TZyAxisPos Position) {
    return Position == AxBottomPos || Position == AxTopPos ? AxHorizontal : AxVertical;
}

// Offsets grow from the axis origin (left or top end) towards higher values on an untwisted
// horizontal axis and on a twisted vertical one; every other axis counts from the far end.
inline bool CountsForward(TZyAxisOrientation Orientation, bool Twisted) {
    return (Orientation == AxHorizontal) != Twisted;
}

inline bool IsLogScaling(TZyAxScaling Scaling) { return Scaling == AxLog || Scaling == AxLogEE; }
