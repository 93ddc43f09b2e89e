#include "plot/AxisDateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>

#include "platform/rtl/datetime.h"
#include "platform/rtl/datetimetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"
#include "plot/AxisLinear.h"
#include "plot/AxisScale.h"

namespace {

// ---- milliseconds in day numbers ---------------------------------------------------------------

// The axis is linear in day numbers, and so is all arithmetic here: ends snap down and up in day
// numbers and ticks step up in them. Before 30 December 1899 a day number's time of day is the
// magnitude of its fraction, so there the clock reads backwards as the day number grows; the
// whole milliseconds, seconds, hours and days of day numbers lie on the same grid on both sides.
// Grid points are counted in whole milliseconds of day number, exactly.
using MilliSeconds = std::int64_t;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr MilliSeconds kMilliSecondsPerDay = MSecsPerDay;

// The day number of a grid point, exactly as the calendar encodes that moment.
TDateTime DayNumberAt(MilliSeconds Ms) {
    const MilliSeconds days = Ms / kMilliSecondsPerDay;
    const double time = static_cast<double>(std::llabs(Ms - days * kMilliSecondsPerDay)) / MSecsPerDay;
    return Ms < 0 ? static_cast<double>(days) - time : static_cast<double>(days) + time;
}

// Values this close to a grid point lie on it: a few units in the last place of the day number,
// which is all that sums of unit steps lose, and never less than a microsecond.
double OnGridTolerance(double Ms) {
    const double ulp = std::nextafter(std::fabs(Ms), kInfinity) - std::fabs(Ms);
    return std::max(1E-3, 16.0 * ulp);
}

// The grid point at or below (at or above) a day number; the day number of a grid point gives
// that point.
MilliSeconds MilliSecondsDown(TDateTime T) {
    const double ms = T * MSecsPerDay;
    const double near = std::nearbyint(ms);
    auto n = static_cast<MilliSeconds>(std::fabs(ms - near) <= OnGridTolerance(ms) ? near : std::floor(ms));
    if (DayNumberAt(n) > T) --n;
    return n;
}

MilliSeconds MilliSecondsUp(TDateTime T) {
    const double ms = T * MSecsPerDay;
    const double near = std::nearbyint(ms);
    auto n = static_cast<MilliSeconds>(std::fabs(ms - near) <= OnGridTolerance(ms) ? near : std::ceil(ms));
    if (DayNumberAt(n) < T) ++n;
    return n;
}

// The grid point nearest to a day number, as the calendar decodes it.
MilliSeconds MilliSecondsNearest(TDateTime T) {
    auto n = static_cast<MilliSeconds>(std::nearbyint(T * MSecsPerDay));
    // The product may round across a half; the day numbers decide.
    const auto distance = [T](MilliSeconds Ms) { return std::fabs(DayNumberAt(Ms) - T); };
    if (distance(n - 1) < distance(n)) return n - 1;
    if (distance(n + 1) < distance(n)) return n + 1;
    return n;
}

MilliSeconds FloorTo(MilliSeconds Ms, MilliSeconds Step) {
    const MilliSeconds q = Ms / Step;
    return (Ms % Step < 0 ? q - 1 : q) * Step;
}

MilliSeconds CeilTo(MilliSeconds Ms, MilliSeconds Step) { return -FloorTo(-Ms, Step); }

// The calendar components of a grid point.
struct Moment {
    Word Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MilliSecond = 0;
};

Moment Decode(MilliSeconds Ms) {
    Moment m;
    DecodeDateTime(DayNumberAt(Ms), m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second, m.MilliSecond);
    return m;
}

// The clock units, from hours down: their length and how many make the next coarser unit.
struct ClockUnit {
    TZyDTRegion Region;
    MilliSeconds Length;
};

constexpr std::array<ClockUnit, 4> kClockUnits{{
    {rgHour, 3600000},
    {rgMinute, 60000},
    {rgSecond, 1000},
    {rgMilliSecond, 1},
}};

MilliSeconds UnitLength(TZyDTRegion Region) {
    if (Region == rgDay) return kMilliSecondsPerDay;
    return kClockUnits[static_cast<std::size_t>(std::clamp<int>(Region, rgHour, rgMilliSecond) - rgHour)].Length;
}

int ClockComponent(const Moment& m, TZyDTRegion Region) {
    switch (Region) {
        case rgHour: return m.Hour;
        case rgMinute: return m.Minute;
        case rgSecond: return m.Second;
        default: return m.MilliSecond;
    }
}

MilliSeconds AddDays(MilliSeconds Ms, int Count) { return Ms + Count * kMilliSecondsPerDay; }

// Whole days only: months and years step on midnights, where day numbers follow the calendar.
// A step out of the years 1 to 9999 lands beyond every end a calendar walk is given, so there it
// goes on by 31 days a month instead of raising from the calendar routines.
MilliSeconds AddMonths(MilliSeconds Midnight, int Count) {
    const double day = DayNumberAt(Midnight);
    if (!(day >= -693593.0 && day < 2958466.0)) return AddDays(Midnight, 31 * Count);  // 1 Jan 1 .. 31 Dec 9999
    const Moment m = Decode(Midnight);
    const long long month = m.Year * 12LL + (m.Month - 1) + Count;
    if (month < 12 || month >= 10000 * 12LL) return AddDays(Midnight, 31 * Count);
    return MilliSecondsDown(IncMonth(day, Count));
}

// ---- the step table ----------------------------------------------------------------------------

struct StepRow {
    double From;  // smallest rounded span of the row
    TZyDTRegion Label;
    TZyDTRegion Tick;
    int TickStep;
    int MajorStep;
    int LabelStep;
};

// Each level holds the rows of one unit, widest span first; a span below the last row's goes on to
// the next level, one above 9999 matches nothing.
constexpr StepRow kYearRows[] = {
    {5000, rgYear, rgYear, 100, 1000, 2000}, {2000, rgYear, rgYear, 100, 500, 1000},
    {1000, rgYear, rgYear, 25, 100, 500},    {500, rgYear, rgYear, 10, 100, 200},
    {200, rgYear, rgYear, 10, 50, 100},      {100, rgYear, rgYear, 5, 25, 50},
    {50, rgYear, rgYear, 1, 10, 20},         {20, rgYear, rgYear, 1, 10, 10},
    {10, rgYear, rgYear, 1, 5, 5},           {5, rgYear, rgMonth, 3, 12, 2},
    {2, rgYear, rgMonth, 1, 12, 1},
};
constexpr StepRow kMonthRows[] = {{5, rgMonth, rgMonth, 1, 3, 3}, {2, rgMonth, rgDay, 1, 1, 1}};
constexpr StepRow kDayRows[] = {{10, rgDay, rgDay, 7, 1, 1}};
constexpr StepRow kHourRows[] = {
    {144, rgDay, rgHour, 6, 24, 3},   {96, rgDay, rgHour, 3, 24, 2}, {48, rgDay, rgHour, 1, 12, 1},
    {24, rgHour, rgHour, 1, 6, 4},    {12, rgHour, rgHour, 1, 3, 2}, {6, rgHour, rgMinute, 15, 60, 3},
    {4, rgHour, rgMinute, 10, 60, 2},
};
constexpr StepRow kMinuteRows[] = {
    {120, rgMinute, rgMinute, 5, 15, 60}, {60, rgMinute, rgMinute, 1, 15, 30}, {30, rgMinute, rgMinute, 1, 5, 15},
    {15, rgMinute, rgMinute, 1, 5, 10},   {10, rgMinute, rgSecond, 10, 60, 5}, {4, rgMinute, rgSecond, 10, 60, 2},
};
constexpr StepRow kSecondRows[] = {
    {90, rgMinute, rgSecond, 5, 60, 1},         {60, rgSecond, rgSecond, 2, 30, 30},
    {30, rgSecond, rgSecond, 1, 10, 20},        {15, rgSecond, rgSecond, 1, 5, 10},
    {7, rgSecond, rgSecond, 1, 5, 5},           {3, rgSecond, rgMilliSecond, 100, 1000, 2},
    {2, rgSecond, rgMilliSecond, 100, 1000, 1},
};
constexpr StepRow kMilliSecondRows[] = {
    {900, rgMilliSecond, rgMilliSecond, 50, 500, 1000}, {500, rgMilliSecond, rgMilliSecond, 25, 250, 500},
    {200, rgMilliSecond, rgMilliSecond, 10, 250, 250},  {100, rgMilliSecond, rgMilliSecond, 5, 100, 100},
    {50, rgMilliSecond, rgMilliSecond, 2, 50, 50},      {25, rgMilliSecond, rgMilliSecond, 1, 25, 25},
    {15, rgMilliSecond, rgMilliSecond, 1, 10, 20},      {6, rgMilliSecond, rgMilliSecond, 1, 5, 10},
    {3, rgMilliSecond, rgMilliSecond, 1, 5, 5},         {0, rgMilliSecond, rgMilliSecond, 1, 2, 2},
};

struct StepLevel {
    double (*Span)(TDateTime, TDateTime);
    std::span<const StepRow> Rows;
};

const std::array<StepLevel, 7> kStepLevels{{
    {&YearSpan, kYearRows},
    {&MonthSpan, kMonthRows},
    {&DaySpan, kDayRows},
    {&HourSpan, kHourRows},
    {&MinuteSpan, kMinuteRows},
    {&SecondSpan, kSecondRows},
    {&MilliSecondSpan, kMilliSecondRows},
}};

constexpr double kLargestSpanCount = 9999.0;

// The counts are those of the ends as given, each rounded half to even; no count wraps or
// overflows.
const StepRow* RowForSpan(AxisEnds Ends) {
    for (const StepLevel& level : kStepLevels) {
        const double count = std::nearbyint(level.Span(Ends.Start, Ends.Stop));
        if (count > kLargestSpanCount) return nullptr;
        for (const StepRow& row : level.Rows)
            if (count >= row.From) return &row;
    }
    return nullptr;
}

// ---- snapping ----------------------------------------------------------------------------------

struct GridEnds {
    MilliSeconds Lo = 0;
    MilliSeconds Hi = 0;
};

// Midnights back to the first of the start's month and on to the first of the month after the stop.
void SnapDaysOfMonth(GridEnds& e) {
    const Moment lo = Decode(e.Lo);
    const Moment hi = Decode(e.Hi);
    e.Lo = AddDays(e.Lo, 1 - lo.Day);
    if (hi.Day > 1) e.Hi = AddDays(e.Hi, DaysInAMonth(hi.Year, hi.Month) - hi.Day + 1);
}

void SnapMonthsOfYear(GridEnds& e) {
    const Moment lo = Decode(e.Lo);
    const Moment hi = Decode(e.Hi);
    e.Lo = AddMonths(e.Lo, 1 - lo.Month);
    if (hi.Month > 1) e.Hi = AddMonths(e.Hi, 13 - hi.Month);
}

// Moves midnights out to multiples of K months (K years), both remainders taken before either moves.
void AlignCalendarUnits(GridEnds& e, TZyDTRegion TickRegion, int K) {
    const Moment lo = Decode(e.Lo);
    const Moment hi = Decode(e.Hi);
    if (TickRegion == rgYear) {
        const int r1 = lo.Year % K;
        const int r2 = hi.Year % K;
        if (r1 > 0) e.Lo = AddMonths(e.Lo, -12 * r1);
        if (r2 > 0) e.Hi = AddMonths(e.Hi, 12 * (K - r2));
        return;
    }
    const int r1 = (lo.Month - 1) % K;
    const int r2 = (hi.Month - 1) % K;
    if (r1 > 0) e.Lo = AddMonths(e.Lo, -r1);
    if (r2 > 0) {
        e.Hi = AddMonths(e.Hi, K - r2);
        e.Hi = AddDays(e.Hi, 1 - Decode(e.Hi).Day);
    }
}

// Moves the ends out to whole units of the tick unit aligned to K of them (days, months and years
// to the first of a month as the labels ask). Every K of a clock unit divides a day, so the grid
// of K units runs through every midnight.
GridEnds Snap(GridEnds e, const DateTimeSteps& s, bool Zoomed) {
    const int K = Zoomed ? s.DTTickStep : s.DTMajorStep;
    if (s.TickRegion > rgDay) {
        const MilliSeconds step = K * UnitLength(s.TickRegion);
        return {FloorTo(e.Lo, step), CeilTo(e.Hi, step)};
    }
    e = {FloorTo(e.Lo, kMilliSecondsPerDay), CeilTo(e.Hi, kMilliSecondsPerDay)};
    const bool calendarTicks = s.TickRegion == rgYear || s.TickRegion == rgMonth;
    if (calendarTicks || (s.LabelRegion == rgMonth && !Zoomed)) SnapDaysOfMonth(e);
    if (s.TickRegion == rgYear) SnapMonthsOfYear(e);
    if (calendarTicks) AlignCalendarUnits(e, s.TickRegion, K);
    return e;
}

DateTimeSteps StepsOf(const StepRow& Row) {
    DateTimeSteps s;
    s.LabelRegion = Row.Label;
    s.TickRegion = Row.Tick;
    s.DTTickStep = Row.TickStep;
    s.DTMajorStep = Row.MajorStep;
    s.DTLabelStep = Row.LabelStep;
    return s;
}

bool IsCalendarValue(double T) { return std::isfinite(T) && T >= MinDateTime && T <= MaxDateTime; }

bool IsCalendarGrid(GridEnds e) { return IsCalendarValue(DayNumberAt(e.Lo)) && IsCalendarValue(DayNumberAt(e.Hi)); }

// ---- the tick walk -----------------------------------------------------------------------------

MilliSeconds NextTick(const DateTimeSteps& s, MilliSeconds T) {
    switch (s.TickRegion) {
        case rgYear: return AddMonths(T, 12 * s.DTTickStep);
        case rgMonth: {
            for (int k = 0; k < s.DTTickStep; ++k) {
                const Moment m = Decode(T);
                T = AddDays(T, DaysInAMonth(m.Year, m.Month));
            }
            return T;
        }
        case rgDay: return AddDays(T, s.DTTickStep == 7 ? 1 : s.DTTickStep);
        default: return T + s.DTTickStep * UnitLength(s.TickRegion);
    }
}

// Calls Visit(T) for every tick from the start to the stop, at most kMaxTickCount of them.
template <class Visitor>
void WalkGrid(const DateTimeSteps& s, GridEnds e, Visitor&& Visit) {
    MilliSeconds T = e.Lo;
    for (int i = 0; i < kMaxTickCount && T <= e.Hi; ++i) {
        Visit(T);
        T = NextTick(s, T);
    }
}

int TickCountOf(const DateTimeSteps& s, GridEnds e) {
    int count = 0;
    WalkGrid(s, e, [&count](MilliSeconds) { ++count; });
    return count;
}

GridEnds GridOf(AxisEnds Ends) { return {MilliSecondsDown(Ends.Start), MilliSecondsUp(Ends.Stop)}; }

// The ends on the millisecond grid for the snapping of steps S. Ticks of a second and longer take
// each end at the millisecond nearest to it, so that the rounding noise of summed day numbers
// just off a unit boundary (under a microsecond) does not add a whole step; half a millisecond is
// far below a pixel there. Millisecond ticks would show it: their ends move out to whole ones.
GridEnds SnapGridOf(AxisEnds Ends, const DateTimeSteps& S) {
    if (S.TickRegion == rgMilliSecond) return GridOf(Ends);
    return {MilliSecondsNearest(Ends.Start), MilliSecondsNearest(Ends.Stop)};
}

// ---- ticks and labels --------------------------------------------------------------------------

std::string TwoDigits(int n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

std::string ClockText(const Moment& m, bool seconds) {
    const char sep = FormatSettings().TimeSeparator;
    std::string text = TwoDigits(m.Hour) + sep + TwoDigits(m.Minute);
    if (seconds) text += sep + TwoDigits(m.Second);
    return text;
}

// The milliseconds after the decimal separator, with up to two trailing zeros dropped: only zeros
// at the end go, so that .002 keeps the digits that give its value.
std::string MilliSecondText(const Moment& m) {
    std::string digits = TwoDigits(m.MilliSecond / 10) + static_cast<char>('0' + m.MilliSecond % 10);
    for (int k = 0; k < 2 && digits.back() == '0'; ++k) digits.pop_back();
    return ClockText(m, true) + FormatSettings().DecimalSeparator + digits;
}

// What every label of one run shares.
struct LabelContext {
    double Lo = 0.0;
    bool LongMonthNames = true;
    std::string DayFormat;
};

std::optional<std::string> LabelText(const DateTimeSteps& s, const LabelContext& c, const Moment& m, double T) {
    const int step = s.DTLabelStep;
    switch (s.LabelRegion) {
        case rgYear:
            if (m.Year % step != 0) return std::nullopt;
            return IntToStr(m.Year);
        case rgMonth: {
            if ((m.Month - 1) % step != 0) return std::nullopt;
            const auto& fs = FormatSettings();
            return (c.LongMonthNames ? fs.LongMonthNames : fs.ShortMonthNames)[m.Month - 1];
        }
        case rgDay:
            if (m.Hour != 0) return std::nullopt;
            if (step != 1 && static_cast<long long>(std::nearbyint(DaySpan(c.Lo, T))) % step != 0) return std::nullopt;
            return c.DayFormat.empty() ? std::string() : FormatDateTime(c.DayFormat, T);
        case rgHour:
            if (m.Hour % step != 0) return std::nullopt;
            return ClockText(m, false);
        case rgMinute:
            if (m.Minute % step != 0) return std::nullopt;
            return ClockText(m, false);
        case rgSecond:
            if (m.Second % step != 0) return std::nullopt;
            return ClockText(m, true);
        default:
            if (m.MilliSecond % step != 0) return std::nullopt;
            return MilliSecondText(m);
    }
}

bool IsMajor(const DateTimeSteps& s, const Moment& m, double T) {
    const int k = s.DTMajorStep;
    switch (s.TickRegion) {
        case rgYear: return m.Year % k == 0;
        case rgMonth: return (m.Month - 1) % k == 0;
        case rgDay: return s.LabelRegion == rgMonth ? m.Day == 1 : DayOfTheWeek(T) == 1;
        default: return ClockComponent(m, s.TickRegion) % k == 0;
    }
}

// Each label's centre moves half-way towards the next one's, into the interval it names; the
// last label, which names what lies beyond the axis, goes.
void CentreLabels(std::vector<AxisTickLabel>& Labels, const AxisTickOptions& o) {
    std::vector<int> centres;
    for (const AxisTickLabel& l : Labels) {
        const LabelExtent e = o.MeasureLabel ? o.MeasureLabel(l.Text) : LabelExtent{};
        centres.push_back(l.Offset + e.Left + e.Width / 2);
    }
    for (std::size_t k = 0; k + 1 < Labels.size(); ++k) Labels[k].Offset += (centres[k + 1] - centres[k]) / 2;
    Labels.pop_back();
}

bool CentresLabels(const DateTimeSteps& s, const AxisTickOptions& o, std::size_t LabelCount) {
    // A single label stays where it is: it names the only interval it can see.
    return o.Orientation == AxHorizontal && (s.LabelRegion == rgYear || s.LabelRegion == rgMonth) &&
           s.DTLabelStep == 1 && LabelCount > 1;
}

bool UsableSteps(const DateTimeSteps& s) {
    return s.DTTickStep > 0 && s.DTMajorStep > 0 && s.DTLabelStep > 0 && s.TickRegion <= rgMilliSecond &&
           s.LabelRegion <= rgMilliSecond;
}

AxisScale DateTimeScale(AxisEnds Ends, double ValuePerPixel, const AxisTickOptions& o) {
    AxisScale scale;
    scale.Transform = &LinearTransform;
    scale.Start = Ends.Start;
    scale.ValuePerPixel = ValuePerPixel;
    scale.AxisLength = o.AxisLength;
    scale.Forward = CountsForward(o.Orientation, false);
    return scale;
}

void WalkTicks(AxisTickDivision& d, const DateTimeSteps& s, AxisEnds Ends, const AxisScale& scale,
               const AxisTickOptions& o) {
    const GridEnds grid = GridOf(Ends);
    LabelContext context;
    context.Lo = Ends.Start;
    context.LongMonthNames = MonthSpan(Ends.Start, Ends.Stop) <= 3.0;
    if (s.LabelRegion == rgDay) context.DayFormat = DayLabelFormat();
    TickList ticks(scale);
    try {
        WalkGrid(s, grid, [&](MilliSeconds Ms) {
            // The ends stand at the ends of the line.
            const double T = Ms == grid.Lo ? Ends.Start : Ms == grid.Hi ? Ends.Stop : DayNumberAt(Ms);
            const Moment m = Decode(Ms);
            const bool major = IsMajor(s, m, T);
            std::optional<std::string> label;
            if (o.ShowScaleLabels && major) label = LabelText(s, context, m, T);
            ticks.Add(LinearSteps(scale, T), major, std::move(label));
        });
    } catch (const EConvertError&) {
        // Steps of another range walked off the calendar: the ticks so far stand.
    }
    ticks.WriteInto(d);
    d.TickCount = static_cast<int>(d.TickPositions.size());
}

}  // namespace

bool IsCalendarRange(AxisEnds Ends) { return IsCalendarValue(Ends.Start) && IsCalendarValue(Ends.Stop); }

std::optional<AxisEnds> ChooseDateTimeSteps(DateTimeSteps& Steps, AxisEnds Ends, bool Zoomed) {
    if (!IsCalendarRange(Ends) || Ends.Start > Ends.Stop) return std::nullopt;
    // Equal ends, and ends too close to fall on two milliseconds, span the second after the
    // start. Equality is told before the ends go onto the millisecond grid.
    const GridEnds grid = GridOf(Ends);
    if (Ends.Start == Ends.Stop || grid.Lo == grid.Hi) Ends.Stop = IncSecond(Ends.Start, 1);
    const StepRow* row = RowForSpan(Ends);
    if (row == nullptr || !IsCalendarValue(Ends.Stop)) return std::nullopt;
    DateTimeSteps s = StepsOf(*row);
    GridEnds snapped;
    try {
        snapped = Snap(SnapGridOf(Ends, s), s, Zoomed);
    } catch (const EConvertError&) {
        return std::nullopt;  // a year before 1 or after 9999
    }
    if (!IsCalendarGrid(snapped)) return std::nullopt;
    s.TickCount = TickCountOf(s, snapped);
    Steps = s;
    return AxisEnds{DayNumberAt(snapped.Lo), DayNumberAt(snapped.Hi)};
}

AxisTickDivision BuildDateTimeTicks(const DateTimeSteps& Steps, AxisEnds Ends, const AxisTickOptions& Options) {
    AxisTickDivision d;
    d.ValuePerPixel = ValuePerPixelOf(Ends, Options.AxisLength);
    const AxisScale scale = DateTimeScale(Ends, d.ValuePerPixel, Options);
    if (!IsCalendarRange(Ends) || !(Ends.Start < Ends.Stop) || !UsableSteps(Steps)) return EndTicksOnly(d, scale);
    WalkTicks(d, Steps, Ends, scale, Options);
    if (CentresLabels(Steps, Options, d.Labels.size())) {
        CentreLabels(d.Labels, Options);
        d.LabelsCentred = true;
    }
    return d;
}

std::string DayLabelFormat() {
    const TFormatSettings& fs = FormatSettings();
    std::string format;
    for (char c : fs.ShortDateFormat)
        if (c != 'y' && c != 'Y') format += c;
    // "/" in a pattern stands for the date separator.
    const auto isSeparator = [&](char c) { return c == fs.DateSeparator || c == '/'; };
    if (!format.empty() && isSeparator(format.front())) format.erase(0, 1);
    if (!format.empty() && isSeparator(format.back())) format.pop_back();
    return format;
}
