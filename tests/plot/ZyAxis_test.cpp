// The axis control: construction, setters and their flags, caption label, conversions, ticks and
// labels placed in the control, master axes, data ranges and streaming.

#include "plot/ZyAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/classes/streaming.h"
#include "platform/graphics/color.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/datetimescan.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"
#include "tests/support/widget_fixture.h"

namespace {

// Counts its paints, so tests can see a repaint request go through.
class CountingAxis : public TZyAxis {
public:
    using TZyAxis::TZyAxis;
    // Raised by each Paint call that reaches the axis.
    int Paints = 0;

protected:
    // Counts first and then paints as the base axis does, so drawing is unchanged.
    void Paint() override {
        ++Paints;
        TZyAxis::Paint();
    }
};

// Counts the change events of a range.
struct RangeEvents : TObject {
    // Raised once per OnChanged call of the range it is hooked to.
    int Count = 0;
    void Changed(TRange*) { ++Count; }
};

class ZyAxisTest : public WidgetTest {
protected:
    // Every axis in these tests has this 500 by 400 form as its parent.
    ZyAxisTest() { Form->SetBounds(0, 0, 500, 400); }

    // Owned and parented by the form; the position is set at once because it decides the
    // orientation.
    CountingAxis* NewAxis(TZyAxisPos position = AxLeftPos) {
        auto* axis = new CountingAxis(Form.get());
        axis->SetParent(Form.get());
        axis->SetPosition(position);
        return axis;
    }

    // Paints everything pending and clears both flags, so a test sees only what comes next.
    void Settle(TZyAxis* axis) {
        // Painting clears whatever was pending from creation; the flags are then cleared as well,
        // so a test sees only the flags its own calls raise.
        ShowAndPaint();
        axis->SetNeedsCalculate(false);
        axis->SetNeedsTicks(false);
    }
};

// An axis without owner or parent, freed by ComponentPtr at the end of the test.
TEST_F(ZyAxisTest, NewAxis) {
    ComponentPtr<TZyAxis> axis(new TZyAxis(nullptr));
    EXPECT_EQ(axis->Position(), AxLeftPos);
    EXPECT_EQ(axis->Orientation(), AxVertical);
    EXPECT_EQ(axis->Scaling(), AxNormal);
    EXPECT_EQ(axis->Start(), 0.0);
    EXPECT_EQ(axis->Stop(), 100.0);
    EXPECT_EQ(axis->Width(), 400);
    EXPECT_EQ(axis->Height(), 50);
    // Length 340 at origin 30 leaves 30 pixels on each side of the 400-pixel width.
    EXPECT_EQ(axis->AxisLength(), 340);
    EXPECT_EQ(axis->AxisOriginX(), 30);
    EXPECT_EQ(axis->AxisOriginY(), 30);
    // An exponent of 2 matches the default range of 100.
    EXPECT_EQ(axis->RangeExponent(), 2);
    EXPECT_EQ(axis->ValuePerPixel(), 1.0);
    EXPECT_TRUE(axis->NeedsCalculate());
    EXPECT_TRUE(axis->NeedsTicks());
    EXPECT_TRUE(axis->AutoSize());
    EXPECT_TRUE(axis->AutoTicks());
    EXPECT_TRUE(axis->ShowScaleLabels());
    EXPECT_TRUE(axis->Transparent());
    EXPECT_FALSE(axis->ShowCaption());
    EXPECT_EQ(axis->TickPart(), 0.05);
    EXPECT_EQ(axis->MajorTickPart(), 0.1);
    EXPECT_EQ(axis->LabelPart(), 0.5);
    EXPECT_EQ(axis->ScalingsTicksGap(), 1);
    EXPECT_EQ(axis->ExponentScalingsGap(), 10);
    EXPECT_EQ(axis->MinExpForScaleExp(), -2);
    EXPECT_EQ(axis->MaxExpForScaleExp(), 3);
    EXPECT_EQ(axis->TickLength(), 6);
    EXPECT_EQ(axis->MajorTickLength(), 10);
    // Start above stop marks the united data range as empty; no data has been added yet.
    EXPECT_TRUE(axis->ValuesRange()->Start() > axis->ValuesRange()->Stop());
    EXPECT_FALSE(axis->CanZoomBack());
    ASSERT_NE(axis->CaptionLabel(), nullptr);
    EXPECT_EQ(axis->CaptionLabel()->Owner(), axis.get());
    EXPECT_FALSE(axis->CaptionLabel()->Visible());
    EXPECT_TRUE(axis->CaptionLabel()->Transparent());
    EXPECT_EQ(axis->CaptionFont()->Name(), axis->Font()->Name());
    EXPECT_EQ(axis->CaptionFont()->Height(), axis->Font()->Height());
}

// A designing form makes the constructor give both fonts the design-time look checked below.
TEST_F(ZyAxisTest, NewAxisAtDesignTime) {
    Form->SetDesigning(true);
    auto* axis = new TZyAxis(Form.get());
    EXPECT_EQ(axis->Font()->Color(), clBlue);
    EXPECT_EQ(axis->Font()->Size(), 16);
    EXPECT_EQ(axis->Font()->Name(), "Arial");
    EXPECT_EQ(axis->Font()->Style(), (TFontStyles{fsBold}));
    EXPECT_EQ(axis->CaptionFont()->Color(), clBlue);
    EXPECT_EQ(axis->CaptionFont()->Style(), (TFontStyles{fsBold}));
}

// Each case sets one property away from its default and checks which of the two flags it raises,
// and that setting the same value again raises neither.
TEST_F(ZyAxisTest, SettersRaiseTheirFlagAndRepaint) {
    // Calculate expects only NeedsCalculate, Ticks only NeedsTicks, RepaintOnly neither flag.
    enum Effect { Calculate, Ticks, RepaintOnly };
    struct Case {
        const char* name;
        std::function<void(TZyAxis&)> set;
        Effect effect;
    };
    // Size 20 differs from the axis font, so assigning it counts as a change; the lambdas capture
    // it by reference.
    TFont bigFont;
    bigFont.SetSize(20);
    const Case cases[] = {
        {"ShowScaleLabels", [](TZyAxis& a) { a.SetShowScaleLabels(false); }, Calculate},
        {"AutoSize", [](TZyAxis& a) { a.SetAutoSize(false); }, Calculate},
        {"Position", [](TZyAxis& a) { a.SetPosition(AxRightPos); }, Calculate},
        {"Scaling", [](TZyAxis& a) { a.SetScaling(AxLog); }, Calculate},
        {"BorderCaptionGap", [](TZyAxis& a) { a.SetBorderCaptionGap(3); }, Calculate},
        {"CaptionScalingsGap", [](TZyAxis& a) { a.SetCaptionScalingsGap(3); }, Calculate},
        {"ScalingsTicksGap", [](TZyAxis& a) { a.SetScalingsTicksGap(3); }, Calculate},
        {"ExponentScalingsGap", [](TZyAxis& a) { a.SetExponentScalingsGap(3); }, Calculate},
        {"ValuesTicksGap", [](TZyAxis& a) { a.SetValuesTicksGap(3); }, Calculate},
        {"MajorTickLength", [](TZyAxis& a) { a.SetMajorTickLength(-8); }, Calculate},
        {"TickLength", [](TZyAxis& a) { a.SetTickLength(-4); }, Calculate},
        {"StartEnd", [](TZyAxis& a) { a.SetStartEnd(AxFixed); }, Calculate},
        {"StopEnd", [](TZyAxis& a) { a.SetStopEnd(AxFirstSet); }, Calculate},
        {"MaxExpForScaleExp", [](TZyAxis& a) { a.SetMaxExpForScaleExp(5); }, Calculate},
        {"MinExpForScaleExp", [](TZyAxis& a) { a.SetMinExpForScaleExp(-5); }, Calculate},
        {"Start", [](TZyAxis& a) { a.SetStart(-3.0); }, Calculate},
        {"Stop", [](TZyAxis& a) { a.SetStop(7.0); }, Calculate},
        {"ShowCaption", [](TZyAxis& a) { a.SetShowCaption(true); }, Calculate},
        {"Caption", [](TZyAxis& a) { a.SetCaption("Time [s]"); }, Calculate},
        {"Font", [&](TZyAxis& a) { a.SetFont(&bigFont); }, Calculate},
        {"CaptionFont", [&](TZyAxis& a) { a.SetCaptionFont(&bigFont); }, Calculate},
        {"IsSlaveAxis", [](TZyAxis& a) { a.SetIsSlave(true); }, Calculate},
        {"Twisted", [](TZyAxis& a) { a.SetTwisted(true); }, Ticks},
        {"AutoTicks", [](TZyAxis& a) { a.SetAutoTicks(false); }, Ticks},
        {"Transparent", [](TZyAxis& a) { a.SetTransparent(false); }, RepaintOnly},
        {"AxisColor", [](TZyAxis& a) { a.SetAxisColor(clRed); }, RepaintOnly},
        {"AxisThicknes", [](TZyAxis& a) { a.SetAxisThicknes(2); }, RepaintOnly},
        {"TickColor", [](TZyAxis& a) { a.SetTickColor(clRed); }, RepaintOnly},
        {"TickThicknes", [](TZyAxis& a) { a.SetTickThicknes(2); }, RepaintOnly},
        {"MajorTickColor", [](TZyAxis& a) { a.SetMajorTickColor(clRed); }, RepaintOnly},
        {"MajorTickThicknes", [](TZyAxis& a) { a.SetMajorTickThicknes(2); }, RepaintOnly},
    };
    for (const Case& c : cases) {
        CountingAxis* axis = NewAxis();
        Settle(axis);
        const int paints = axis->Paints;
        c.set(*axis);
        // Exactly one of the two flags, or neither for repaint-only cases, is expected.
        EXPECT_EQ(axis->NeedsCalculate(), c.effect == Calculate) << c.name;
        EXPECT_EQ(axis->NeedsTicks(), c.effect == Ticks) << c.name;
        // The same value again changes nothing (the caption font is assigned without comparing).
        axis->SetNeedsCalculate(false);
        axis->SetNeedsTicks(false);
        // The caption font case is skipped because the second assignment would raise the flag
        // again.
        if (std::string(c.name) != "CaptionFont") {
            c.set(*axis);
            EXPECT_FALSE(axis->NeedsCalculate()) << c.name;
            EXPECT_FALSE(axis->NeedsTicks()) << c.name;
        }
        // The repaint requests of both calls are handled here and must give one paint, not two.
        Application()->ProcessMessages();
        EXPECT_EQ(axis->Paints, paints + 1) << c.name;
        // Each case gets a fresh axis, freed before the next one.
        axis->Free();
    }
}

TEST_F(ZyAxisTest, PositionGivesOrientation) {
    CountingAxis* axis = NewAxis();
    // A free-floating axis is vertical, like the left and right ones.
    const std::pair<TZyAxisPos, TZyAxisOrientation> cases[] = {
        {AxBottomPos, AxHorizontal}, {AxTopPos, AxHorizontal}, {AxFreeFloating, AxVertical},
        {AxRightPos, AxVertical},    {AxLeftPos, AxVertical},
    };
    for (const auto& [position, orientation] : cases) {
        axis->SetPosition(position);
        EXPECT_EQ(axis->Orientation(), orientation) << position;
    }
    // Ordinals outside the enumerations keep the current value.
    axis->SetPosition(static_cast<TZyAxisPos>(9));
    axis->SetScaling(static_cast<TZyAxScaling>(9));
    axis->SetStartEnd(static_cast<TZyAxEnd>(9));
    EXPECT_EQ(axis->Position(), AxLeftPos);
    EXPECT_EQ(axis->Scaling(), AxNormal);
    EXPECT_EQ(axis->StartEnd(), AxAutoRange);
}

// Switching to date-time clears Twisted and refuses to set it again until the scaling leaves
// date-time.
TEST_F(ZyAxisTest, DateTimeScalingUntwistsAndLocksTwisted) {
    CountingAxis* axis = NewAxis();
    axis->SetTwisted(true);
    axis->SetScaling(AxDateTime);
    EXPECT_FALSE(axis->Twisted());
    axis->SetTwisted(true);
    EXPECT_FALSE(axis->Twisted());
    axis->SetScaling(AxNormal);
    axis->SetTwisted(true);
    EXPECT_TRUE(axis->Twisted());
}

// A date-time axis over the given day numbers, its ends and ticks calculated.
CountingAxis* DateTimeAxis(CountingAxis* axis, TDateTime start, TDateTime stop) {
    axis->SetScaling(AxDateTime);
    axis->SetStart(start);
    axis->SetStop(stop);
    axis->CalculateEnds();
    axis->CalculateTicks();
    return axis;
}

// The label texts in the order the axis holds them.
std::vector<std::string> Captions(const TZyAxis* axis) {
    std::vector<std::string> texts;
    for (const auto& l : axis->ScaleLabels()) texts.push_back(l.Caption);
    return texts;
}

// A range inside two months snaps outward to whole months, with daily ticks and one label per
// month.
TEST_F(ZyAxisTest, DateTimeAxisNamesMonthsInTheirMiddles) {
    CountingAxis* axis = NewAxis(AxBottomPos);
    axis->SetAxisOriginX(40);
    DateTimeAxis(axis, EncodeDate(2003, 3, 10), EncodeDate(2003, 4, 25));
    EXPECT_EQ(axis->Start(), EncodeDate(2003, 3, 1));
    EXPECT_EQ(axis->Stop(), EncodeDate(2003, 5, 1));
    EXPECT_EQ(axis->LabelRegion(), rgMonth);
    EXPECT_EQ(axis->TickRegion(), rgDay);
    EXPECT_EQ(axis->DTTickStep(), 1);
    // March has 31 days and April 30, so 61 daily steps give 62 ticks when both ends are counted.
    EXPECT_EQ(axis->TickCount(), 62);
    ASSERT_EQ(axis->TickPositions().size(), 62u);
    EXPECT_EQ(Captions(axis), (std::vector<std::string>{"March", "April"}));
    const int april = axis->RealToIntPosition(EncodeDate(2003, 4, 1));
    const auto& labels = axis->ScaleLabels();
    // Each month label is centred between its month's start and end pixels: the first from 0 to
    // the April tick, the second from there to the end at 340.
    EXPECT_EQ(labels[0].X + labels[0].Width / 2, 40 + april / 2);
    EXPECT_EQ(labels[1].X + labels[1].Width / 2, 40 + april + (340 - april) / 2);
    EXPECT_EQ(axis->MaxLabelWidth(), 0);  // nothing reaches beyond the ends
}

// The guard restores the format settings afterwards; the day-first format lets each caption be
// parsed back into its day below.
TEST_F(ZyAxisTest, VerticalDateTimeLabelsStandAtTheirDays) {
    TFormatSettingsGuard guard;
    FormatSettings().ShortDateFormat = "dd.MM.yyyy";
    FormatSettings().DateSeparator = '.';
    CountingAxis* axis = NewAxis(AxLeftPos);
    axis->SetAxisOriginY(20);
    // Both ends lie inside a day; the labels stand at whole days and read top down, so the latest
    // day comes first on a vertical axis.
    DateTimeAxis(axis, EncodeDateTime(2003, 1, 15, 10, 17, 0, 0), EncodeDateTime(2003, 1, 18, 10, 17, 0, 0));
    EXPECT_EQ(Captions(axis), (std::vector<std::string>{"18.01", "17.01", "16.01", "15.01"}));
    const int rowHeight = axis->Canvas()->TextHeight("10");
    for (const auto& l : axis->ScaleLabels())
        EXPECT_EQ(l.Y, 20 + axis->RealToIntPosition(StrToDate(l.Caption + ".2003")) - rowHeight / 2) << l.Caption;
    EXPECT_GT(axis->MaxLabelWidth(), 0);
}

// An axis whose range reaches far beyond the calendar is compared with a linear axis over the same
// range: ends, tick positions and labels must be the same.
TEST_F(ZyAxisTest, DateTimeAxisOverPlainNumbersIsScaledLinearly) {
    CountingAxis* axis = DateTimeAxis(NewAxis(AxBottomPos), 0.0, 1.03E9);
    CountingAxis* linear = NewAxis(AxBottomPos);
    linear->SetStop(1.03E9);
    linear->CalculateEnds();
    linear->CalculateTicks();
    EXPECT_EQ(axis->Stop(), linear->Stop());
    EXPECT_EQ(axis->TickPositions(), linear->TickPositions());
    EXPECT_EQ(Captions(axis), Captions(linear));
    EXPECT_EQ(axis->Scaling(), AxDateTime);
    // Back within the calendar, the calendar steps return.
    DateTimeAxis(axis, EncodeDate(2003, 1, 15), EncodeDate(2005, 11, 20));
    EXPECT_EQ(axis->Start(), EncodeDate(2003, 1, 1));
    EXPECT_EQ(Captions(axis), (std::vector<std::string>{"2003", "2004", "2005"}));
}

// The calendar picture of an axis: its ends, steps and tick count.
std::string DateTimePicture(const TZyAxis* axis) {
    const auto exact = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", v);
        return std::string(text);
    };
    return exact(axis->Start()) + " .. " + exact(axis->Stop()) + " " + std::to_string(axis->LabelRegion()) + "/" +
           std::to_string(axis->TickRegion()) + " " + std::to_string(axis->DTTickStep()) + "," +
           std::to_string(axis->DTMajorStep()) + "," + std::to_string(axis->DTLabelStep()) + " " +
           std::to_string(axis->TickCount());
}

// The first calculation of a date-time axis snaps the ends it was given in one pass; calculating
// again with nothing asked changed (twice more, a layout, a new font, a resize) moves nothing,
// though the snapped ends alone would often select coarser steps.
TEST_F(ZyAxisTest, DateTimeRecalculationsKeepTheFirstPicture) {
    // A fixed seed keeps the 300 ranges the same on every run; their spans reach from 10^-7.5 to
    // 10^4.9 days.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> start(-73000.0, 73000.0);
    std::uniform_real_distribution<double> decades(-7.5, 4.9);
    for (int i = 0; i < 300; ++i) {
        const double first = start(random);
        const AxisEnds range{first, first + std::pow(10.0, decades(random))};
        // Every third range is set through ZoomIn, and the one-pass choice is told so through its
        // zoomed argument.
        const bool zoomed = i % 3 == 0;
        SCOPED_TRACE(FloatToStr(range.Start) + " .. " + FloatToStr(range.Stop) + (zoomed ? " zoomed" : ""));
        CountingAxis* axis = NewAxis(i % 2 ? AxLeftPos : AxBottomPos);
        axis->SetScaling(AxDateTime);
        if (zoomed) {
            axis->ZoomIn(range.Start, range.Stop);
        } else {
            axis->SetStart(range.Start);
            axis->SetStop(range.Stop);
        }
        axis->CalculateEnds();
        DateTimeSteps steps;
        // ChooseDateTimeSteps computes the ends and steps for the requested range in one pass; the
        // axis must arrive at the same values.
        const std::optional<AxisEnds> onePass = ChooseDateTimeSteps(steps, range, zoomed);
        ASSERT_TRUE(onePass);
        EXPECT_EQ(axis->Start(), onePass->Start);
        EXPECT_EQ(axis->Stop(), onePass->Stop);
        EXPECT_EQ(axis->DTMajorStep(), steps.DTMajorStep);
        EXPECT_EQ(axis->TickCount(), steps.TickCount);
        const std::string picture = DateTimePicture(axis);
        // Two more calculations with nothing changed must reproduce the picture exactly.
        axis->CalculateEnds();
        axis->CalculateEnds();
        EXPECT_EQ(DateTimePicture(axis), picture);
        axis->Calculate();
        const TZyIntegerArray ticks = axis->TickPositions();
        axis->Calculate();
        EXPECT_EQ(axis->TickPositions(), ticks);
        // A bigger font and a new form size force a new layout; the calendar picture still must
        // not change.
        axis->Font()->SetSize(axis->Font()->Size() + 3);
        Form->SetBounds(0, 0, 300 + i, 250 + i);
        axis->Calculate();
        EXPECT_EQ(DateTimePicture(axis), picture);
        delete axis;
    }
}

// Another scaling leaves the calendar steps as they were; data or a new range asked for still
// snap afresh.
TEST_F(ZyAxisTest, CalendarStepsOutliveAnotherScaling) {
    // Days 0 to 100 snap outward to the starts of months, as the two ends checked below show.
    CountingAxis* axis = DateTimeAxis(NewAxis(AxBottomPos), 0.0, 100.0);
    const std::string picture = DateTimePicture(axis);
    EXPECT_EQ(axis->Start(), EncodeDate(1899, 12, 1));
    EXPECT_EQ(axis->Stop(), EncodeDate(1900, 5, 1));
    // Calculating with normal scaling leaves the calendar regions and steps in place.
    axis->SetScaling(AxNormal);
    axis->CalculateEnds();
    EXPECT_EQ(axis->LabelRegion(), rgMonth);
    EXPECT_EQ(axis->TickRegion(), rgDay);
    EXPECT_EQ(axis->DTTickStep(), 1);
    EXPECT_EQ(axis->DTMajorStep(), 1);
    EXPECT_EQ(axis->DTLabelStep(), 1);
    axis->SetScaling(AxDateTime);
    EXPECT_EQ(axis->DTMajorStep(), 1);
    // Setting the same range again snaps afresh and gives exactly the first picture.
    DateTimeAxis(axis, 0.0, 100.0);
    EXPECT_EQ(DateTimePicture(axis), picture);
}

// A date-time slave snaps the ends its master was asked for, and so shows the master's picture.
TEST_F(ZyAxisTest, DateTimeSlaveShowsItsMastersPicture) {
    // The master is calculated before the slave in each round; three rounds show that the pictures
    // stay equal when repeated.
    CountingAxis* master = DateTimeAxis(NewAxis(AxBottomPos), 0.0, 100.0);
    CountingAxis* slave = NewAxis(AxTopPos);
    slave->SetMasterAxis(master);
    for (int round = 0; round < 3; ++round) {
        master->Calculate();
        slave->Calculate();
        EXPECT_EQ(DateTimePicture(slave), DateTimePicture(master)) << round;
    }
}

// Ends calculated again from the stored ends stay where they are, on every scaling; a range wider
// than the largest double is covered by finite ends.
TEST_F(ZyAxisTest, RecalculatedEndsStayPutAndCoverTheData) {
    // The largest finite double, used as an end below.
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        TZyAxScaling scaling;
        double start, stop;
    };
    // Date-time ranges inside and beyond the calendar, spans wider than the largest double, a tiny
    // span far from zero and a log range.
    const Case cases[] = {
        {AxDateTime, 0, 100},      {AxDateTime, 37600, 38000}, {AxDateTime, -1E308, 1E308},
        {AxNormal, -1E308, 1E308}, {AxNormal, -kMax, 1E300},   {AxNormal, 1E6, 1E6 + 2E-9},
        {AxLog, 3, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scaling) + " " + std::to_string(c.start) + " .. " + std::to_string(c.stop));
        CountingAxis* axis = NewAxis(AxBottomPos);
        axis->SetScaling(c.scaling);
        axis->SetStart(c.start);
        axis->SetStop(c.stop);
        ASSERT_NO_THROW(axis->CalculateEnds());
        const double start = axis->Start();
        const double stop = axis->Stop();
        EXPECT_TRUE(std::isfinite(start) && std::isfinite(stop));
        // The calculated ends must cover the requested range.
        EXPECT_LE(start, c.start);
        EXPECT_GE(stop, c.stop);
        ASSERT_NO_THROW(axis->Calculate());
        // Calculating again from the stored ends must move neither of them.
        axis->CalculateEnds();
        EXPECT_EQ(axis->Start(), start);
        EXPECT_EQ(axis->Stop(), stop);
        // Zooming to the requested range and calculating must not throw either.
        ASSERT_NO_THROW(axis->ZoomIn(c.start, c.stop));
        ASSERT_NO_THROW(axis->Calculate());
        delete axis;
    }
}

// Without zoom the start snaps back to the first day of the year; zoomed to the same range, the
// ends snap only to the nearest ticks.
TEST_F(ZyAxisTest, ZoomedDateTimeAxisAlignsToItsTicks) {
    CountingAxis* axis = DateTimeAxis(NewAxis(AxBottomPos), EncodeDate(2003, 5, 15), EncodeDate(2010, 5, 20));
    EXPECT_EQ(axis->Start(), EncodeDate(2003, 1, 1));
    axis->ZoomIn(EncodeDate(2003, 5, 15), EncodeDate(2010, 5, 20));
    axis->CalculateEnds();
    EXPECT_EQ(axis->Start(), EncodeDate(2003, 4, 1));
    EXPECT_EQ(axis->Stop(), EncodeDate(2010, 7, 1));
}

TEST_F(ZyAxisTest, PartsAreTakenOnlyWithoutAutoTicks) {
    CountingAxis* axis = NewAxis();
    Settle(axis);
    // The tick part the tables chose for 0 .. 100 during Settle.
    const double tableTickPart = axis->TickPart();
    axis->SetTickPart(0.25);
    axis->SetMajorTickPart(0.5);
    axis->SetLabelPart(1.0);
    // With AutoTicks on the part setters change nothing and raise no flag.
    EXPECT_EQ(axis->TickPart(), tableTickPart);
    EXPECT_FALSE(axis->NeedsTicks());

    axis->SetAutoTicks(false);
    // Switching AutoTicks off raised NeedsTicks; it is cleared so the next check sees only
    // SetTickPart's effect.
    axis->SetNeedsTicks(false);
    axis->SetTickPart(0.25);
    EXPECT_EQ(axis->TickPart(), 0.25);
    EXPECT_TRUE(axis->NeedsTicks());
    EXPECT_FALSE(axis->NeedsCalculate());

    // Switching AutoTicks on rounds the ends at once with the tables.
    axis->SetStart(0.3);
    axis->SetStop(97.0);
    // Turning AutoTicks on rounds 0.3 .. 97 to 0 .. 100 at once and takes the tick part from the
    // table.
    axis->SetAutoTicks(true);
    EXPECT_EQ(axis->Start(), 0.0);
    EXPECT_EQ(axis->Stop(), 100.0);
    EXPECT_EQ(axis->TickPart(), 0.02);
}

// Setting the current ends again, or NaN, must neither fire the range's change event nor raise
// NeedsCalculate.
TEST_F(ZyAxisTest, StartAndStopChangeOnlyOnADifference) {
    CountingAxis* axis = NewAxis();
    Settle(axis);
    RangeEvents events;
    // The handler points at a local object, so it is removed at the end before the form frees the
    // axis.
    axis->Range()->OnChanged = TRangeChangedEvent(&events, &RangeEvents::Changed);
    axis->SetStart(0.0);
    axis->SetStop(100.0);
    // NaN differs from every value, yet it is refused and counts as no change.
    axis->SetStart(std::nan(""));
    EXPECT_EQ(events.Count, 0);
    EXPECT_FALSE(axis->NeedsCalculate());
    axis->SetStart(-1.0);
    EXPECT_EQ(events.Count, 1);
    EXPECT_EQ(axis->Start(), -1.0);
    EXPECT_TRUE(axis->NeedsCalculate());
    axis->Range()->OnChanged = nullptr;
}

// User caption and automatic text are stored apart; DoUserCaption chooses between them, and
// setting the automatic text shows it again only while DoUserCaption is off.
TEST_F(ZyAxisTest, CaptionFollowsUserAndAutomaticTexts) {
    CountingAxis* axis = NewAxis();
    axis->SetUserCaption("User");
    axis->SetAutoCaption("Auto");
    EXPECT_EQ(axis->GetCaption(), "Auto");
    axis->SetDoUserCaption(true);
    EXPECT_EQ(axis->GetCaption(), "User");
    axis->SetAutoCaption("Auto 2");
    EXPECT_EQ(axis->GetCaption(), "User");
    axis->SetUserCaption("User 2");
    EXPECT_EQ(axis->GetCaption(), "User 2");
    axis->SetDoUserCaption(false);
    EXPECT_EQ(axis->GetCaption(), "User 2");  // until the automatic text is set again
    axis->SetAutoCaption("Auto 3");
    EXPECT_EQ(axis->GetCaption(), "Auto 3");
}

// The caption label is parented to the axis' parent, the form, and shows text only while
// ShowCaption is on and the axis is visible.
TEST_F(ZyAxisTest, CaptionLabelFollowsTheAxis) {
    CountingAxis* axis = NewAxis();
    TZyLabel* label = axis->CaptionLabel();
    EXPECT_EQ(label->Parent(), Form.get());
    axis->SetCaption("Voltage");
    EXPECT_EQ(label->GetCaption(), "");
    axis->SetShowCaption(true);
    EXPECT_EQ(label->GetCaption(), "Voltage");
    axis->SetCaption("Current");
    EXPECT_EQ(label->GetCaption(), "Current");

    axis->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    axis->SetCaption("Power");
    EXPECT_EQ(label->GetCaption(), "");
    axis->SetShowCaption(false);
    axis->SetVisible(true);
    EXPECT_TRUE(label->Visible());  // shown again, with an empty caption
    EXPECT_EQ(label->GetCaption(), "");
    EXPECT_TRUE(axis->NeedsTicks());

    // A tick calculation turns the label to the axis and takes its extent.
    axis->SetShowCaption(true);
    axis->CalculateTicks();
    // On the left axis the label is turned to angle 900.
    EXPECT_EQ(label->Angle(), 900);
    EXPECT_EQ(axis->CaptionWidth(), label->Width());
    EXPECT_EQ(axis->CaptionHeight(), label->Height());
    axis->SetVisible(false);
    axis->CalculateTicks();
    // A tick calculation on a hidden axis hides the label and still clears NeedsTicks.
    EXPECT_FALSE(label->Visible());
    EXPECT_FALSE(axis->NeedsTicks());
}

// With 0 .. 100 over 200 pixels, the value 10 lies 20 pixels from the start end; twisting, or a
// vertical axis whose pixels grow downward, counts from the other end, 200 - 20 = 180.
TEST_F(ZyAxisTest, ConversionsFollowDirection) {
    struct Case {
        TZyAxisPos position;
        bool twisted;
        int pixel;
    };
    const Case cases[] = {
        {AxBottomPos, false, 20},
        {AxBottomPos, true, 180},
        {AxLeftPos, false, 180},
        {AxLeftPos, true, 20},
    };
    for (const Case& c : cases) {
        CountingAxis* axis = NewAxis(c.position);
        axis->SetTwisted(c.twisted);
        axis->SetAxisLength(200);
        axis->CalculateTicks();  // range 0..100 on 200 pixels: 0.5 per pixel
        ASSERT_EQ(axis->ValuePerPixel(), 0.5);
        EXPECT_EQ(axis->RealToIntPosition(10.0), c.pixel) << c.position << c.twisted;
        EXPECT_EQ(axis->IntToRealPosition(c.pixel), 10.0) << c.position << c.twisted;
        axis->Free();
    }
    // Log 1 .. 1000 over 300 pixels gives 100 pixels per decade: 100 maps to 200 and pixel 100
    // back to 10, while 0 maps to -1, just before the start end.
    CountingAxis* axis = NewAxis(AxBottomPos);
    axis->SetScaling(AxLog);
    axis->SetStart(1.0);
    axis->SetStop(1000.0);
    axis->SetAxisLength(300);
    axis->CalculateEnds();
    axis->CalculateTicks();
    EXPECT_EQ(axis->RealToIntPosition(100.0), 200);
    EXPECT_EQ(axis->RealToIntPosition(0.0), -1);
    EXPECT_DOUBLE_EQ(axis->IntToRealPosition(100), 10.0);
    axis->SetPosition(AxLeftPos);
    EXPECT_EQ(axis->RealToIntPosition(-5.0), 301);  // below the bottom end, not above the top
}

TEST_F(ZyAxisTest, LabelsStandBesideTheirTicks) {
    // The label positions include the axis origin (40, 5), so the expected values add it.
    CountingAxis* bottom = NewAxis(AxBottomPos);
    bottom->SetAxisOriginX(40);
    bottom->SetAxisOriginY(5);
    bottom->CalculateEnds();
    bottom->CalculateTicks();
    const auto& labels = bottom->ScaleLabels();
    ASSERT_EQ(labels.size(), 6u);  // 0, 20, ..., 100
    const int rowHeight = bottom->Canvas()->TextHeight("10");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int tick = bottom->RealToIntPosition(20.0 * static_cast<double>(i));
        EXPECT_EQ(labels[i].X + labels[i].Width / 2, 40 + tick) << i;  // centred under the tick
        EXPECT_EQ(labels[i].Y, 5 + 1 + 10) << i;                       // below gap and major tick
        EXPECT_TRUE(labels[i].DoPaint);
        EXPECT_EQ(labels[i].Canvas, bottom->Canvas());
    }
    // One row of text high; the widest label is the last one, "100".
    EXPECT_EQ(bottom->MaxLabelHeight(), rowHeight);
    EXPECT_EQ(bottom->MaxLabelWidth(), labels.back().Width);

    // Left axis, ticks pointing into the plot: labels right-aligned at the line, centred on
    // their rows, the value 0 at the bottom.
    CountingAxis* left = NewAxis(AxLeftPos);
    left->SetMajorTickLength(10);
    left->SetAxisOriginX(60);
    left->SetAxisOriginY(20);
    left->CalculateEnds();
    left->CalculateTicks();
    const auto& leftLabels = left->ScaleLabels();
    ASSERT_EQ(leftLabels.size(), 6u);
    EXPECT_EQ(leftLabels.front().Caption, "100");
    EXPECT_EQ(leftLabels.back().Caption, "0");
    // Every label's right edge ends at the same x, next to the axis line.
    for (const auto& l : leftLabels) EXPECT_EQ(l.X + l.Width, 60 - 1 + 1);
    // The value 0 is at the bottom end, origin 20 plus length 340, with its row centred there.
    EXPECT_EQ(leftLabels.back().Y, 20 + 340 - rowHeight / 2);
    // With the ticks pointing outward the labels move a further 10 pixels left, past the major
    // ticks.
    left->SetMajorTickLength(-10);
    left->CalculateTicks();
    EXPECT_EQ(left->ScaleLabels().front().X + left->ScaleLabels().front().Width, 60 - 1 + 1 - 10);
}

// A range up to 1E6 makes the axis show an exponent; the exponent label is appended after the six
// scale labels, seven in all.
TEST_F(ZyAxisTest, ExponentLabelBesideTheFarEndLabels) {
    for (const TZyAxisPos position : {AxBottomPos, AxLeftPos}) {
        CountingAxis* axis = NewAxis(position);
        axis->SetStop(1E6);
        axis->CalculateEnds();
        ASSERT_TRUE(axis->ShowExponent());
        axis->CalculateTicks();
        const auto& labels = axis->ScaleLabels();
        ASSERT_EQ(labels.size(), 7u);
        const TZyCaptionRec& exponent = labels.back();
        EXPECT_EQ(exponent.Caption,
                  "\xC2\xB7"
                  "10\\+6");
        if (position == AxBottomPos) {
            // Half-way from the anchor of the "1.0" label towards its neighbour, one gap lower.
            const TZyCaptionRec& last = labels[5];
            const int anchor = last.X + last.Width / 2;
            EXPECT_EQ(exponent.X + exponent.Width / 2, anchor + (labels[4].X - anchor) / 2);
            EXPECT_EQ(exponent.Y, last.Y + 10);
            EXPECT_EQ(axis->ExponentLabelExtent(), last.Width);
        } else {
            const TZyCaptionRec& top = labels[0];
            EXPECT_EQ(top.Caption, "1.0");
            EXPECT_EQ(exponent.Y, top.Y + (labels[1].Y - top.Y) / 2);
            // On a left axis the exponent stands half-way between the two top labels, 10 pixels
            // further left, and the widest label extent includes it.
            EXPECT_EQ(exponent.X + exponent.Width, top.X + top.Width - 10);
            EXPECT_GE(axis->MaxLabelWidth(), top.Width + 10);
        }
    }
}

// A vertical axis refuses a horizontal master, itself and an axis that is already a slave; only a
// vertical axis that is not a slave is taken.
TEST_F(ZyAxisTest, MasterAxisRules) {
    CountingAxis* left = NewAxis(AxLeftPos);
    CountingAxis* right = NewAxis(AxRightPos);
    CountingAxis* bottom = NewAxis(AxBottomPos);
    CountingAxis* slave = NewAxis(AxLeftPos);
    slave->SetIsSlave(true);

    for (TZyAxis* refused :
         {static_cast<TZyAxis*>(bottom), static_cast<TZyAxis*>(left), static_cast<TZyAxis*>(slave)}) {
        left->SetMasterAxis(refused);
        EXPECT_EQ(left->MasterAxis(), nullptr);
        EXPECT_FALSE(left->IsSlaveAxis());
    }
    left->SetMasterAxis(right);
    EXPECT_EQ(left->MasterAxis(), right);
    EXPECT_TRUE(left->IsSlaveAxis());
    left->SetMasterAxis(nullptr);
    EXPECT_FALSE(left->IsSlaveAxis());

    // A master that goes away is forgotten.
    left->SetMasterAxis(right);
    // Freeing the master clears the slave's reference to it.
    right->Free();
    EXPECT_EQ(left->MasterAxis(), nullptr);
}

// The united range is 0 .. 12 from 0 .. 5 and 3 .. 12; the empty range adds nothing.
TEST_F(ZyAxisTest, DataRangesMoveTheEndsByTheirRules) {
    CountingAxis* axis = NewAxis();
    TRange a, b, empty;
    a.SetStartStop(0, 5);
    b.SetStartStop(3, 12);
    axis->ValuesRanges()->Add(&a);
    axis->ValuesRanges()->Add(&b);
    axis->ValuesRanges()->Add(&empty);
    // Passing one changed range recomputes the union from every listed range.
    axis->ValuesRangeChanged(&a);
    EXPECT_EQ(axis->ValuesRange()->Start(), 0.0);
    EXPECT_EQ(axis->ValuesRange()->Stop(), 12.0);
    EXPECT_EQ(axis->Start(), 0.0);
    EXPECT_EQ(axis->Stop(), 12.0);

    axis->SetStartEnd(AxFirstSet);
    axis->SetStopEnd(AxFixed);
    axis->SetNeedsCalculate(false);
    // The union becomes 3 .. 20; its start 3 is not below the first-set start 0, and the stop is
    // fixed, so neither end moves.
    a.SetStartStop(5, 20);
    axis->ValuesRangeChanged(&a);
    EXPECT_FALSE(axis->NeedsCalculate());  // 3 lies inside: the first-set start stays
    EXPECT_EQ(axis->Stop(), 12.0);
    // The union start -5 lies below 0, so the first-set start moves to it; the fixed stop stays at
    // 12.
    a.SetStartStop(-5, 20);
    axis->ValuesRangeChanged(&a);
    EXPECT_TRUE(axis->NeedsCalculate());
    EXPECT_EQ(axis->Start(), -5.0);
    EXPECT_EQ(axis->Stop(), 12.0);

    // A change of scaling unites the ranges again.
    axis->SetStartEnd(AxAutoRange);
    axis->SetStopEnd(AxAutoRange);
    // With both ends automatic again, changing the scaling takes the union -5 .. 20, even for a
    // log scaling.
    axis->SetScaling(AxLog);
    EXPECT_EQ(axis->Start(), -5.0);
    EXPECT_EQ(axis->Stop(), 20.0);
    // The ranges are locals that go away before the form frees the axis, so the list is emptied
    // first.
    axis->ValuesRanges()->Clear();
}

TEST_F(ZyAxisTest, StreamsThroughAFormFile) {
    Form->SetName("PlotForm");
    CountingAxis* master = NewAxis(AxBottomPos);
    master->SetName("XAxis");
    CountingAxis* axis = NewAxis(AxTopPos);
    axis->SetName("TopAxis");
    axis->SetScaling(AxLog);
    axis->SetTwisted(true);
    axis->SetAutoTicks(false);
    axis->SetTickPart(0.25);
    axis->SetStartEnd(AxFixed);
    axis->SetStart(2.5);
    axis->SetStop(4000.0);
    // The caption contains backslash codes, so it must survive form text as written.
    axis->SetCaption("\\i t\\i  [s]");
    axis->SetShowCaption(true);
    axis->SetMajorTickLength(-7);
    axis->CaptionFont()->SetStyle({fsItalic});
    axis->SetMasterAxis(master);
    // The whole form is written, with both axes as its children.
    const std::string text = ObjectToText(Form.get());
    for (const char* line :
         {"Position = AxTopPos", "Scaling = AxLog", "Twisted = True", "AutoTicks = False", "TickPart = 0.25",
          "StartEnd = AxFixed", "Start = 2.5", "Stop = 4000", "MajorTickLength = -7", "CaptionFont.Style = [fsItalic]",
          "MasterAxis = PlotForm.XAxis", "IsSlaveAxis = True", "ShowCaption = True"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // The caption label belongs to the axis and is made by it, not read from the file.
    EXPECT_EQ(text.find("TZyLabel"), std::string::npos) << text;
    // Parts follow the tables while AutoTicks is on: the master writes none.
    const std::string masterText =
        text.substr(text.find("object XAxis"), text.find("object TopAxis") - text.find("object XAxis"));
    EXPECT_EQ(masterText.find("TickPart"), std::string::npos) << masterText;
    EXPECT_EQ(masterText.find("AutoTicks"), std::string::npos) << masterText;

    ComponentPtr<TForm> copy(new TForm(nullptr));
    // Reading the text into a new form creates both axes by their names; the master reference is
    // resolved within that form.
    TextToObject(text, copy.get());
    auto* read = dynamic_cast<TZyAxis*>(copy->FindComponent("TopAxis"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Position(), AxTopPos);
    EXPECT_EQ(read->Orientation(), AxHorizontal);
    EXPECT_EQ(read->Scaling(), AxLog);
    EXPECT_TRUE(read->Twisted());
    EXPECT_FALSE(read->AutoTicks());
    EXPECT_EQ(read->TickPart(), 0.25);
    EXPECT_EQ(read->StartEnd(), AxFixed);
    EXPECT_EQ(read->Start(), 2.5);
    EXPECT_EQ(read->Stop(), 4000.0);
    EXPECT_EQ(read->GetCaption(), axis->GetCaption());
    EXPECT_EQ(read->CaptionLabel()->GetCaption(), axis->GetCaption());
    EXPECT_EQ(read->CaptionFont()->Style(), (TFontStyles{fsItalic}));
    // The master reference points at the copy's own XAxis, not at the original.
    EXPECT_EQ(read->MasterAxis(), copy->FindComponent("XAxis"));
    EXPECT_EQ(read->CaptionLabel()->Parent(), copy.get());
    // Writing the read form again gives exactly the same text.
    EXPECT_EQ(ObjectToText(copy.get()), text);
}

}  // namespace
