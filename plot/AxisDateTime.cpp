#include "plot/AxisDateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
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

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---- the linear day scale ----------------------------------------------------------------------

// Equal to the day number from 0 on; below 0 the time of day is added forward.
double LinearOf(TDateTime Value) { return Value >= 0.0 ? Value : 2.0 * std::trunc(Value) - Value; }

TDateTime DayNumberOf(double Linear) {
    if (Linear >= 0.0) return Linear;
    const double day = std::floor(Linear);
    const double time = Linear - day;
    // Within half a millisecond of the next midnight the day number would round to the day before:
    // it is that midnight.
    if (1.0 - time < 0.5 / MSecsPerDay) return day + 1.0;
    return day - time;
}

// The calendar components of a linear value, rounded to the millisecond.
struct Moment {
    Word Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MilliSecond = 0;
};

Moment Decode(double Linear) {
    Moment m;
    DecodeDateTime(DayNumberOf(Linear), m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second, m.MilliSecond);
    return m;
}

// The clock units, from hours down: how many make a day and the next coarser unit.
struct ClockUnit {
    TZyDTRegion Region;
    double PerDay;
    int PerNext;
};

constexpr std::array<ClockUnit, 4> kClockUnits{{
    {rgHour, HoursPerDay, 24},
    {rgMinute, MinsPerDay, 60},
    {rgSecond, SecsPerDay, 60},
    {rgMilliSecond, MSecsPerDay, 1000},
}};

const ClockUnit& ClockUnitOf(TZyDTRegion Region) {
    return kClockUnits[static_cast<std::size_t>(std::clamp<int>(Region, rgHour, rgMilliSecond) - rgHour)];
}

int ClockComponent(const Moment& m, TZyDTRegion Region) {
    switch (Region) {
        case rgHour: return m.Hour;
        case rgMinute: return m.Minute;
        case rgSecond: return m.Second;
        default: return m.MilliSecond;
    }
}

// Plain arithmetic, as the increments of the run-time library do it.
double AddClockUnits(double Linear, TZyDTRegion Region, int Count) {
    return Linear + static_cast<double>(Count) / ClockUnitOf(Region).PerDay;
}

double AddMonths(double Linear, int Count) { return LinearOf(IncMonth(DayNumberOf(Linear), Count)); }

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
    {144, rgDay, rgHour, 6, 24, 3},  {96, rgDay, rgHour, 3, 24, 2},      {48, rgDay, rgHour, 1, 12, 1},
    {24, rgHour, rgHour, 1, 6, 4},   {12, rgHour, rgHour, 1, 3, 2},      {6, rgHour, rgMinute, 15, 60, 3},
    {4, rgHour, rgMinute, 10, 60, 2},
};
constexpr StepRow kMinuteRows[] = {
    {120, rgMinute, rgMinute, 5, 15, 60}, {60, rgMinute, rgMinute, 1, 15, 30}, {30, rgMinute, rgMinute, 1, 5, 15},
    {15, rgMinute, rgMinute, 1, 5, 10},   {10, rgMinute, rgSecond, 10, 60, 5}, {4, rgMinute, rgSecond, 10, 60, 2},
};
constexpr StepRow kSecondRows[] = {
    {90, rgMinute, rgSecond, 5, 60, 1},     {60, rgSecond, rgSecond, 2, 30, 30},
    {30, rgSecond, rgSecond, 1, 10, 20},    {15, rgSecond, rgSecond, 1, 5, 10},
    {7, rgSecond, rgSecond, 1, 5, 5},       {3, rgSecond, rgMilliSecond, 100, 1000, 2},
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
    {YearSpan, kYearRows},
    {MonthSpan, kMonthRows},
    {DaySpan, kDayRows},
    {HourSpan, kHourRows},
    {MinuteSpan, kMinuteRows},
    {SecondSpan, kSecondRows},
    {MilliSecondSpan, kMilliSecondRows},
}};

constexpr double kLargestSpanCount = 9999.0;

// Spans are compared as rounded doubles: no count wraps or overflows.
const StepRow* RowForSpan(double Lo, double Hi) {
    for (const StepLevel& level : kStepLevels) {
        const double count = std::nearbyint(level.Span(Lo, Hi));
        if (count > kLargestSpanCount) return nullptr;
        for (const StepRow& row : level.Rows)
            if (count >= row.From) return &row;
    }
    return nullptr;
}

// ---- snapping ----------------------------------------------------------------------------------

struct LinearEnds {
    double Lo = 0.0;
    double Hi = 0.0;
};

// Moves the ends out to whole units of each clock unit finer than the tick unit, finest first.
void SnapClockUnits(LinearEnds& e, TZyDTRegion TickRegion) {
    for (auto unit = kClockUnits.rbegin(); unit != kClockUnits.rend(); ++unit) {
        if (TickRegion >= unit->Region) continue;
        const Moment lo = Decode(e.Lo);
        const Moment hi = Decode(e.Hi);
        const int c1 = ClockComponent(lo, unit->Region);
        const int c2 = ClockComponent(hi, unit->Region);
        if (c1 > 0) e.Lo = AddClockUnits(e.Lo, unit->Region, -c1);
        if (c2 > 0) e.Hi = AddClockUnits(e.Hi, unit->Region, unit->PerNext - c2);
    }
}

// Whole days back to the first of the start's month and on to the first of the month after the stop.
void SnapDaysOfMonth(LinearEnds& e) {
    const Moment lo = Decode(e.Lo);
    const Moment hi = Decode(e.Hi);
    e.Lo = IncDay(e.Lo, 1 - lo.Day);
    if (hi.Day > 1) e.Hi = IncDay(e.Hi, DaysInAMonth(hi.Year, hi.Month) - hi.Day + 1);
}

void SnapMonthsOfYear(LinearEnds& e) {
    const Moment lo = Decode(e.Lo);
    const Moment hi = Decode(e.Hi);
    e.Lo = AddMonths(e.Lo, 1 - lo.Month);
    if (hi.Month > 1) e.Hi = AddMonths(e.Hi, 13 - hi.Month);
}

// The value of the whole millisecond that Linear reads as, as the calendar encodes it.
double WholeMilliSecondOf(double Linear) {
    const Moment m = Decode(Linear);
    return LinearOf(EncodeDateTime(m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second, m.MilliSecond));
}

// Values this close count as the same millisecond: a few units in the last place of the day
// number, which is all that sums of unit steps lose.
bool SameMoment(double a, double b) {
    const double ulp = std::nextafter(std::fabs(a), kInfinity) - std::fabs(a);
    return std::fabs(a - b) <= std::max(1E-3 / MSecsPerDay, 16.0 * ulp);
}

// Ends between two milliseconds move out to whole ones, so that millisecond ticks from the start
// also meet the stop; ends on a millisecond take its exact value.
void SnapToWholeMilliSeconds(LinearEnds& e) {
    const double lo = WholeMilliSecondOf(e.Lo);
    const double hi = WholeMilliSecondOf(e.Hi);
    e.Lo = lo <= e.Lo || SameMoment(lo, e.Lo) ? lo : WholeMilliSecondOf(AddClockUnits(lo, rgMilliSecond, -1));
    e.Hi = hi >= e.Hi || SameMoment(hi, e.Hi) ? hi : WholeMilliSecondOf(AddClockUnits(hi, rgMilliSecond, 1));
}

void SnapToWholeUnits(LinearEnds& e, const DateTimeSteps& s, bool Zoomed) {
    SnapToWholeMilliSeconds(e);
    SnapClockUnits(e, s.TickRegion);
    const bool calendarTicks = s.TickRegion == rgYear || s.TickRegion == rgMonth;
    if (calendarTicks || (s.TickRegion == rgDay && s.LabelRegion == rgMonth && !Zoomed)) SnapDaysOfMonth(e);
    if (s.TickRegion == rgYear) SnapMonthsOfYear(e);
}

// Moves the ends out to multiples of K tick units, both remainders taken before either moves.
void AlignToStep(LinearEnds& e, TZyDTRegion TickRegion, int K) {
    const Moment lo = Decode(e.Lo);
    const Moment hi = Decode(e.Hi);
    switch (TickRegion) {
        case rgYear: {
            const int r1 = lo.Year % K;
            const int r2 = hi.Year % K;
            if (r1 > 0) e.Lo = AddMonths(e.Lo, -12 * r1);
            if (r2 > 0) e.Hi = AddMonths(e.Hi, 12 * (K - r2));
            break;
        }
        case rgMonth: {
            const int r1 = (lo.Month - 1) % K;
            const int r2 = (hi.Month - 1) % K;
            if (r1 > 0) e.Lo = AddMonths(e.Lo, -r1);
            if (r2 > 0) {
                e.Hi = AddMonths(e.Hi, K - r2);
                e.Hi = IncDay(e.Hi, 1 - Decode(e.Hi).Day);
            }
            break;
        }
        case rgDay: break;
        default: {
            const int r1 = ClockComponent(lo, TickRegion) % K;
            const int r2 = ClockComponent(hi, TickRegion) % K;
            if (r1 > 0) e.Lo = AddClockUnits(e.Lo, TickRegion, -r1);
            if (r2 > 0) e.Hi = AddClockUnits(e.Hi, TickRegion, K - r2);
            break;
        }
    }
}

int TickCountOf(const DateTimeSteps& s, LinearEnds e) {
    if (s.TickRegion == rgDay) return static_cast<int>(std::nearbyint(DaySpan(e.Lo, e.Hi))) + 1;
    const double span = kStepLevels[static_cast<std::size_t>(s.TickRegion)].Span(e.Lo, e.Hi);
    const double count = std::nearbyint(span / s.DTTickStep) + 1.0;
    return static_cast<int>(std::min(count, static_cast<double>(kMaxTickCount)));
}

// An end that did not move keeps its own day number (-0.25 and 0.25 are the same moment).
TDateTime DayNumberOf(double Linear, TDateTime Original) {
    return Linear == LinearOf(Original) ? Original : DayNumberOf(Linear);
}

bool IsCalendarValue(double Linear) {
    return std::isfinite(Linear) && Linear >= MinDateTime && Linear <= MaxDateTime;
}

LinearEnds LinearRange(AxisEnds Ends) {
    const double a = LinearOf(Ends.Start);
    const double b = LinearOf(Ends.Stop);
    return {std::min(a, b), std::max(a, b)};
}

// ---- ticks and labels --------------------------------------------------------------------------

std::string TwoDigits(int n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

std::string ClockText(const Moment& m, bool seconds) {
    const char sep = FormatSettings().TimeSeparator;
    std::string text = TwoDigits(m.Hour) + sep + TwoDigits(m.Minute);
    if (seconds) text += sep + TwoDigits(m.Second);
    return text;
}

// The milliseconds after the decimal separator, with up to two trailing zeros dropped.
std::string MilliSecondText(const Moment& m) {
    std::string digits = TwoDigits(m.MilliSecond / 10) + static_cast<char>('0' + m.MilliSecond % 10);
    if (digits[2] == '0') digits.pop_back();
    if (digits[1] == '0') digits.pop_back();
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
            return c.DayFormat.empty() ? std::string() : FormatDateTime(c.DayFormat, DayNumberOf(T));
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
        case rgDay: return s.LabelRegion == rgMonth ? m.Day == 1 : DayOfTheWeek(DayNumberOf(T)) == 1;
        default: return ClockComponent(m, s.TickRegion) % k == 0;
    }
}

double NextTick(const DateTimeSteps& s, double T) {
    switch (s.TickRegion) {
        case rgYear: return AddMonths(T, 12 * s.DTTickStep);
        case rgMonth: {
            // One calendar month from a first of month is the length of the month.
            for (int k = 0; k < s.DTTickStep; ++k) T = IncDay(T, DaysInMonth(DayNumberOf(T)));
            return T;
        }
        case rgDay: return IncDay(T, s.DTTickStep == 7 ? 1 : s.DTTickStep);
        default: return AddClockUnits(T, s.TickRegion, s.DTTickStep);
    }
}

AxisScale DateTimeScale(AxisEnds Ends, double ValuePerPixel, const AxisTickOptions& o) {
    AxisScale scale;
    scale.Scaling = AxDateTime;
    scale.Start = Ends.Start;
    scale.ValuePerPixel = ValuePerPixel;
    scale.AxisLength = o.AxisLength;
    scale.Forward = CountsForward(o.Orientation, false);
    return scale;
}

void AddEndTicks(AxisTickDivision& d, const AxisScale& scale, AxisEnds Ends) {
    d.TickPositions = {scale.DirectedOffset(0.0), scale.DirectedOffset((Ends.Stop - Ends.Start) / d.ValuePerPixel)};
    d.MajorTickFlags = {false, false};
    d.TickCount = 2;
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

void WalkTicks(AxisTickDivision& d, const DateTimeSteps& s, AxisEnds Ends, const AxisScale& scale,
               const AxisTickOptions& o) {
    const LinearEnds range = LinearRange(Ends);
    LabelContext context;
    context.Lo = range.Lo;
    context.LongMonthNames = MonthSpan(range.Lo, range.Hi) <= 3.0;
    if (s.LabelRegion == rgDay) context.DayFormat = DayLabelFormat();
    const bool startFirst = range.Lo == LinearOf(Ends.Start);
    const TDateTime firstDayNumber = startFirst ? Ends.Start : Ends.Stop;
    const TDateTime lastDayNumber = startFirst ? Ends.Stop : Ends.Start;
    const int count = std::clamp(s.TickCount, 0, kMaxTickCount);
    const AxisMap map(scale);
    double T = range.Lo;
    double previous = T;
    try {
        for (int i = 0; i < count; ++i) {
            const Moment m = Decode(T);
            const bool major = IsMajor(s, m, T);
            // The ends stand at the ends of the line, whatever the sums of steps lost on the way.
            const bool atStop = i > 0 && i + 1 == count && 2.0 * std::fabs(T - range.Hi) < T - previous;
            const int pos = map.ToPixel(i == 0 ? firstDayNumber : atStop ? lastDayNumber : DayNumberOf(T));
            d.TickPositions.push_back(pos);
            d.MajorTickFlags.push_back(major);
            if (o.ShowScaleLabels && major)
                if (auto text = LabelText(s, context, m, T)) d.Labels.push_back({pos, std::move(*text)});
            previous = T;
            if (i + 1 < count) T = NextTick(s, T);
        }
    } catch (const EConvertError&) {
        // Steps of another range walked off the calendar: the ticks so far stand.
    }
    d.TickCount = static_cast<int>(d.TickPositions.size());
}

// Ticks come in time order; the offsets fall on a vertical axis and, within a day before 1899,
// where day numbers run backwards, on any axis.
void ToDrawingOrder(AxisTickDivision& d) {
    if (d.TickPositions.size() > 1 && d.TickPositions.front() > d.TickPositions.back()) {
        std::reverse(d.TickPositions.begin(), d.TickPositions.end());
        std::reverse(d.MajorTickFlags.begin(), d.MajorTickFlags.end());
        std::reverse(d.Labels.begin(), d.Labels.end());
    }
    if (std::is_sorted(d.TickPositions.begin(), d.TickPositions.end())) return;
    std::vector<std::size_t> order(d.TickPositions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return d.TickPositions[a] < d.TickPositions[b]; });
    TZyIntegerArray positions;
    TZyBooleanArray flags;
    for (std::size_t i : order) {
        positions.push_back(d.TickPositions[i]);
        flags.push_back(d.MajorTickFlags[i]);
    }
    d.TickPositions = std::move(positions);
    d.MajorTickFlags = std::move(flags);
    std::stable_sort(d.Labels.begin(), d.Labels.end(),
                     [](const AxisTickLabel& a, const AxisTickLabel& b) { return a.Offset < b.Offset; });
}

}  // namespace

bool IsCalendarRange(AxisEnds Ends) {
    return IsCalendarValue(LinearOf(Ends.Start)) && IsCalendarValue(LinearOf(Ends.Stop));
}

std::optional<AxisEnds> ChooseDateTimeSteps(DateTimeSteps& Steps, AxisEnds Ends, bool Zoomed) {
    if (Ends.Start == Ends.Stop) Ends.Stop = DayNumberOf(IncSecond(LinearOf(Ends.Start), 1));
    if (!IsCalendarRange(Ends)) return std::nullopt;
    LinearEnds e = LinearRange(Ends);
    const StepRow* row = RowForSpan(e.Lo, e.Hi);
    if (row == nullptr) return std::nullopt;
    DateTimeSteps s;
    s.LabelRegion = row->Label;
    s.TickRegion = row->Tick;
    s.DTTickStep = row->TickStep;
    s.DTMajorStep = row->MajorStep;
    s.DTLabelStep = row->LabelStep;
    try {
        SnapToWholeUnits(e, s, Zoomed);
        AlignToStep(e, s.TickRegion, Zoomed ? s.DTTickStep : s.DTMajorStep);
        // Exact values: a later calculation finds the ends where it would put them.
        e = {WholeMilliSecondOf(e.Lo), WholeMilliSecondOf(e.Hi)};
    } catch (const EConvertError&) {
        return std::nullopt;  // a year before 1 or after 9999
    }
    if (!IsCalendarValue(e.Lo) || !IsCalendarValue(e.Hi)) return std::nullopt;
    s.TickCount = TickCountOf(s, e);
    Steps = s;
    const bool startFirst = LinearOf(Ends.Start) <= LinearOf(Ends.Stop);
    AxisEnds result{DayNumberOf(e.Lo, startFirst ? Ends.Start : Ends.Stop),
                    DayNumberOf(e.Hi, startFirst ? Ends.Stop : Ends.Start)};
    if (result.Start > result.Stop) std::swap(result.Start, result.Stop);
    return result;
}

AxisTickDivision BuildDateTimeTicks(const DateTimeSteps& Steps, AxisEnds Ends, const AxisTickOptions& Options) {
    AxisTickDivision d;
    d.ValuePerPixel = ValuePerPixelOf(Ends.Stop - Ends.Start, Options.AxisLength);
    const AxisScale scale = DateTimeScale(Ends, d.ValuePerPixel, Options);
    if (!IsCalendarRange(Ends) || !UsableSteps(Steps)) {
        AddEndTicks(d, scale, Ends);
        return d;
    }
    WalkTicks(d, Steps, Ends, scale, Options);
    if (CentresLabels(Steps, Options, d.Labels.size())) {
        CentreLabels(d.Labels, Options);
        d.LabelsCentred = true;
    }
    ToDrawingOrder(d);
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

// ---- the scaling -------------------------------------------------------------------------------

// The exponent rule of every non-linear scaling holds until a range falls outside the calendar;
// the linear ends then set it again by their own rule.
AxisEnds DateTimeScaling::CalculateEnds(AxisScaleState& State, AxisEnds Ends, bool Zoomed) {
    if (!IsUsableRange(Ends)) Ends = {1.0, 10.0};
    State.ShowExponent = ScaleExponentTooSmall(State);
    const std::optional<AxisEnds> snapped = ChooseDateTimeSteps(FSteps, Ends, Zoomed);
    FAsLinear = !snapped;
    return snapped ? *snapped : CalculateLinearEnds(State, Ends);
}

AxisTickDivision DateTimeScaling::BuildTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options) {
    return FAsLinear ? BuildLinearTicks(State, Ends, Options) : BuildDateTimeTicks(FSteps, Ends, Options);
}

std::optional<int> DateTimeScaling::StepsTickCount() const {
    if (FAsLinear) return std::nullopt;
    return FSteps.TickCount;
}
