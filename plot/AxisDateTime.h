#pragma once
// Calendar scales of date-time axes: the units and steps that the span of the range selects, the
// ends moved out to whole calendar units, and the ticks, major ticks and labels by years, months,
// days, hours, minutes, seconds or milliseconds. Pure arithmetic on day numbers; the axis control
// measures and places the labels it is given.
//
// The axis is linear in day numbers, and so is the arithmetic here: ends snap down and up in day
// numbers, so that they hold the requested ends (to half a millisecond), and ticks step up in
// them. Day numbers before 30 December 1899 keep their time of day in the magnitude of the
// fraction, so there the clock reads backwards along the axis; every label still reads the value
// at which it stands.
//
// Only ranges within the calendar (years 1 to 9999) get calendar steps; for any other range, and
// for a range whose snapped ends would leave the calendar, ChooseDateTimeSteps declines and the
// date-time scaling (AxisScaling.cpp) scales the axis as a linear one for that calculation.

#include <optional>
#include <string>

#include "plot/AxisScaleState.h"
#include "plot/AxisTicks.h"
#include "plot/ZyAxisTypes.h"

// The calendar steps of a date-time axis. Zero steps until a range within the calendar was seen.
struct DateTimeSteps {
    // Unit in which labels are counted and chosen.
    TZyDTRegion LabelRegion = rgYear;
    // Unit in which ticks are stepped and major ticks chosen.
    TZyDTRegion TickRegion = rgYear;
    // Distance between ticks in TickRegion units; 7 with rgDay means daily ticks, majors on Mondays.
    int DTTickStep = 0;
    int DTMajorStep = 0;
    // Label step in LabelRegion units.
    int DTLabelStep = 0;
    int TickCount = 0;
    friend bool operator==(const DateTimeSteps&, const DateTimeSteps&) = default;
};

// Both ends finite and within 1 January 0001 .. 31 December 9999.
bool IsCalendarRange(AxisEnds Ends);

// Chooses the steps from the span of the range, moves both ends outwards to whole calendar units
// aligned to the major step (the tick step while Zoomed) and sets the tick count, in one pass.
// Ticks of a second and longer take each end at its nearest millisecond first, so an end less than
// half a millisecond inside a unit boundary stays on it; millisecond ticks take the whole
// milliseconds outside the ends. Snapped ends may select other steps when given again: the axis
// snaps from the ends it was asked for. Equal ends, and ends that read as the same millisecond,
// span the second after the start.
// Returns the new ends, or nullopt, leaving Steps alone, when the range or the snapped range is
// not within the calendar.
std::optional<AxisEnds> ChooseDateTimeSteps(DateTimeSteps& Steps, AxisEnds Ends, bool Zoomed);

// The ticks of the steps from the start of the snapped ends, in the drawing order of
// AxisTickDivision, with major flags and labels in the locale of FormatSettings(). A range outside
// the calendar or steps never chosen give one plain tick at each end. Year and month labels of a
// horizontal axis are moved into the middle of the intervals they name (LabelsCentred), placed as
// Options.MeasureLabel tells.
AxisTickDivision BuildDateTimeTicks(const DateTimeSteps& Steps, AxisEnds Ends, const AxisTickOptions& Options);

// The short date pattern without the year: every y dropped, then a leading and a trailing date
// separator ("dd.MM.yyyy" -> "dd.MM", "M/d/yyyy" -> "M/d").
std::string DayLabelFormat();
