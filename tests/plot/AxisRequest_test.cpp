// The ends a date-time axis was asked for travel with its view: every path that comes back to the
// same request (writing an end again, live data under any end rule, form and settings files, a
// switch of scaling and back, a slave axis) gives the picture of the first calculation.

#include "plot/AxisRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/ZyLargeIni.h"
#include "platform/classes/streaming.h"
#include "plot/AxisDateTime.h"
#include "tests/plot/graph_fixture.h"

namespace {

std::string Exact(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// What the axis shows: its ends, calendar steps, tick count and label texts.
std::string PictureOf(const TZyAxis* Axis) {
    std::string picture = Exact(Axis->Start()) + " .. " + Exact(Axis->Stop()) + " " +
                          std::to_string(Axis->LabelRegion()) + "/" + std::to_string(Axis->TickRegion()) + " " +
                          std::to_string(Axis->DTTickStep()) + "," + std::to_string(Axis->DTMajorStep()) + "," +
                          std::to_string(Axis->DTLabelStep()) + " " + std::to_string(Axis->TickCount()) + " ticks:";
    for (const TZyCaptionRec& label : Axis->ScaleLabels()) picture += " " + label.Caption;
    return picture;
}

// A date-time axis asked for Start .. Stop under the given end rules.
void Ask(TZyAxis* Axis, double Start, double Stop, TZyAxEnd StartEnd = AxFixed, TZyAxEnd StopEnd = AxFixed) {
    Axis->SetScaling(AxDateTime);
    Axis->SetStartEnd(StartEnd);
    Axis->SetStopEnd(StopEnd);
    Axis->SetStart(Start);
    Axis->SetStop(Stop);
}

// The series scene, named for form text.
class Scene : public SeriesScene {
public:
    Scene() { Form->SetName("PlotForm"); }

    // A point on the series; Along is its value on the axis under test.
    void AddPoint(double Along, bool Vertical = false) {
        XData->Add(Vertical ? 1.0 + XData->Count() : Along);
        YData->Add(Vertical ? Along : 1.0 + YData->Count());
    }

    // The form written to form text and read into a new form, shown and painted.
    TZy2DGraph* CopyThroughFormText() {
        const std::string text = ObjectToText(Form.get());
        Copies.emplace_back(new TForm(nullptr));
        TForm* copy = Copies.back().get();
        TextToObject(text, copy);
        copy->Show();
        Application()->ProcessMessages();
        return dynamic_cast<TZy2DGraph*>(copy->FindComponent("Graph1"));
    }

    std::vector<ComponentPtr<TForm>> Copies;
};

// ---- the paths that came back with another picture -----------------------------------------------

// 0 .. 130 days show 1 December 1899 .. 1 June 1900; their shown ends, asked for, would show
// 1 October 1899 .. 1 July 1900 in quarters.
TEST(AxisRequest, PathsBackToTheSameRequestKeepThePicture) {
    struct Case {
        const char* Name;
        std::function<void(Scene&)> Setup;
        // The path; answers the axis that then shows the picture.
        std::function<TZyAxis*(Scene&)> Path;
    };
    const Case cases[] = {
        {"one end written again", [](Scene& t) { Ask(t.X(), 0, 130); },
         [](Scene& t) {
             t.X()->SetStart(0);
             return t.X();
         }},
        {"start follows live data inside a fixed stop",
         [](Scene& t) {
             Ask(t.X(), 0, 130, AxAutoRange, AxFixed);
             t.AddPoint(0);
             t.AddPoint(50);
         },
         [](Scene& t) {
             t.AddPoint(60);
             return t.X();
         }},
        {"stop follows live data inside a fixed start",
         [](Scene& t) {
             Ask(t.X(), 0, 130, AxFixed, AxAutoRange);
             t.AddPoint(130);
             t.AddPoint(50);
         },
         [](Scene& t) {
             t.AddPoint(60);
             return t.X();
         }},
        {"form text into a new form", [](Scene& t) { Ask(t.X(), 0, 130); },
         [](Scene& t) { return t.CopyThroughFormText()->PrimaryXAxis(); }},
        {"another scaling and back", [](Scene& t) { Ask(t.X(), 0, 130); },
         [](Scene& t) {
             t.X()->SetScaling(AxNormal);
             t.X()->SetScaling(AxDateTime);
             return t.X();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene t;
        c.Setup(t);
        t.Paint();
        EXPECT_EQ(t.X()->Start(), -29.0);
        EXPECT_EQ(t.X()->Stop(), 153.0);
        const std::string picture = PictureOf(t.X());
        TZyAxis* shown = c.Path(t);
        t.Paint();
        EXPECT_EQ(PictureOf(shown), picture);
    }
}

// Data that widen a first-set end ask for that end alone: the fixed end keeps its request.
TEST(AxisRequest, DataWideningOneEndAskForThatEndAlone) {
    Scene t;
    Ask(t.X(), 0, 62, AxFirstSet, AxFixed);
    t.AddPoint(10);
    t.AddPoint(50);
    t.Paint();
    t.AddPoint(-50);
    t.Paint();
    EXPECT_EQ(t.X()->AskedEnds(), (AxisEnds{-50, 62}));
    EXPECT_EQ(t.X()->Start(), -59.0);
    EXPECT_EQ(t.X()->Stop(), 92.0);
    EXPECT_EQ(t.X()->TickCount(), 152);
}

// A first-set end keeps its request while its data stay within the ends it shows; when the other
// end is asked anew and that request alone would leave data out, the end asks for the data.
TEST(AxisRequest, AFirstSetEndKeepsItsDataInView) {
    Scene t;
    Ask(t.X(), 0, 130, AxFirstSet, AxFixed);
    t.AddPoint(10);
    t.Paint();
    t.AddPoint(-10);  // within the -29 shown
    t.Paint();
    EXPECT_EQ(t.X()->Start(), -29.0);
    EXPECT_EQ(t.X()->AskedEnds().Start, 0.0);
    t.X()->SetStop(20);  // 0 .. 20 alone would start at 0
    t.Paint();
    EXPECT_LE(t.X()->Start(), -10.0);
    EXPECT_EQ(t.X()->AskedEnds(), (AxisEnds{-10, 20}));
    const double start = t.X()->Start();
    t.Graph->SetBounds(0, 0, 500, 300);
    t.Paint();
    EXPECT_EQ(t.X()->Start(), start);
}

// Written ends are the request; an end written to what it shows (its request being another) is
// asked for, and one written to its request changes nothing.
TEST(AxisRequest, WritingAnEndAsksForIt) {
    Scene t;
    TZyAxis* x = t.X();
    Ask(x, 0, 130);
    t.Paint();
    x->SetNeedsCalculate(false);
    x->SetStart(0);
    x->SetStop(130);
    EXPECT_FALSE(x->NeedsCalculate());
    x->SetStart(-29);
    EXPECT_TRUE(x->NeedsCalculate());
    EXPECT_EQ(x->AskedEnds(), (AxisEnds{-29, 130}));
    // A range written from outside the axis asks for what it holds.
    x->Range()->SetStop(140);
    EXPECT_EQ(x->AskedEnds(), (AxisEnds{-29, 140}));
}

// The form text of a date-time axis holds the ends asked for, to the last bit; any other axis
// writes the ends it shows. Earlier text, which held ends that snap to themselves, reads back to
// its picture.
TEST(AxisRequest, FormTextHoldsTheEndsAskedFor) {
    Scene t;
    Ask(t.X(), 37636.420000578706, 37636.420000578706 + 130);
    t.Y()->SetStart(3);
    t.Y()->SetStop(97);
    t.Paint();
    EXPECT_EQ(t.Y()->Stop(), 100.0);
    const std::string text = ObjectToText(t.Form.get());
    for (const char* line : {"Start = 37636.420000578706", "Stop = 37766.420000578706", "Stop = 100.0"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    Scene earlier;
    Ask(earlier.X(), -90, 183);
    TZyAxis* read = earlier.CopyThroughFormText()->PrimaryXAxis();
    EXPECT_EQ(read->Start(), -90.0);
    EXPECT_EQ(read->Stop(), 183.0);
    EXPECT_EQ(read->DTMajorStep(), 3);
    EXPECT_EQ(read->TickCount(), 10);
}

// ---- random requests along random paths ----------------------------------------------------------

struct Trial {
    AxisEnds Request;
    bool Zoomed = false;
    bool Vertical = false;
    TZyAxEnd StartEnd = AxFixed;
    TZyAxEnd StopEnd = AxFixed;
};

class TrialScene : public Scene {
public:
    explicit TrialScene(const Trial& T) : FTrial(T) {}

    TZyAxis* Axis() const { return FTrial.Vertical ? Y() : X(); }

    void Setup() {
        const AxisEnds r = FTrial.Request;
        if (FTrial.Zoomed) {
            // Zoomed from the default range: ends fixed, no data, no slave (its history is its own).
            Ask(Axis(), 0, 100);
            Paint();
            Axis()->ZoomIn(r.Start, r.Stop);
            return;
        }
        Ask(Axis(), r.Start, r.Stop, FTrial.StartEnd, FTrial.StopEnd);
        for (double v : {r.Start, r.Stop, Inside(0.25)}) AddPoint(v, FTrial.Vertical);
        Slave = new TZyAxis(Form.get());
        Slave->SetParent(Graph);
        Slave->SetPosition(FTrial.Vertical ? AxRightPos : AxTopPos);
        Slave->SetMasterAxis(Axis());
    }

    double Inside(double Part) const {
        const AxisEnds r = FTrial.Request;
        return r.Start + Part * (r.Stop - r.Start);
    }

    // The paths back to the same request; zoomed axes take those that keep their history.
    std::vector<std::pair<const char*, std::function<void()>>> Paths() {
        const AxisEnds r = FTrial.Request;
        std::vector<std::pair<const char*, std::function<void()>>> paths{
            {"start written", [this, r] { Axis()->SetStart(r.Start); }},
            {"stop written", [this, r] { Axis()->SetStop(r.Stop); }},
            {"both written",
             [this, r] {
                 Axis()->SetStart(r.Start);
                 Axis()->SetStop(r.Stop);
             }},
            {"form text read back", [this] { TextToObject(ObjectToText(Form.get()), Form.get()); }},
            {"settings read back",
             [this] {
                 TZyIniList ini;
                 Axis()->SaveOutfit("Axis", &ini);
                 Axis()->LoadOutfit("Axis", &ini);
             }},
            {"resized",
             [this] { Graph->SetBounds(0, 0, 500 + Graph->Width() % 7 * 10, 300 + Graph->Height() % 5 * 10); }},
        };
        if (!FTrial.Zoomed) {
            paths.push_back({"another scaling and back", [this] {
                                 Axis()->SetScaling(AxNormal);
                                 Axis()->SetScaling(AxDateTime);
                             }});
            paths.push_back({"live value inside", [this] { AddPoint(Inside(0.5), FTrial.Vertical); }});
        }
        return paths;
    }

    const Trial FTrial;
    TZyAxis* Slave = nullptr;
};

std::string Describe(const Trial& t) {
    return Exact(t.Request.Start) + " .. " + Exact(t.Request.Stop) + (t.Zoomed ? " zoomed" : "") +
           (t.Vertical ? " vertical" : " horizontal") + " ends " + std::to_string(t.StartEnd) + "," +
           std::to_string(t.StopEnd);
}

// Over random requests before and after 1899 (zoomed or not, either orientation, every end rule),
// the first picture is that of one pass, and random sequences of paths back to the request keep
// it, on the axis and on its slave; the form text read into a new form shows it too.
TEST(AxisRequestTrials, RandomPathsBackToTheRequestKeepTheFirstPicture) {
    std::mt19937_64 random(41);
    std::uniform_real_distribution<double> start(-73000.0, 73000.0);
    std::uniform_real_distribution<double> decades(-7.5, 4.9);
    std::uniform_int_distribution<int> endRule(AxAutoRange, AxFixed);
    for (int i = 0; i < 80; ++i) {
        Trial trial;
        const double first = start(random);
        trial.Request = {first, first + std::pow(10.0, decades(random))};
        trial.Zoomed = i % 4 == 0;
        trial.Vertical = i % 2 == 1;
        trial.StartEnd = static_cast<TZyAxEnd>(endRule(random));
        trial.StopEnd = static_cast<TZyAxEnd>(endRule(random));
        SCOPED_TRACE(Describe(trial));
        TrialScene t(trial);
        t.Setup();
        t.Paint();
        DateTimeSteps steps;
        const std::optional<AxisEnds> onePass = ChooseDateTimeSteps(steps, trial.Request, trial.Zoomed);
        ASSERT_TRUE(onePass);
        ASSERT_EQ(t.Axis()->Start(), onePass->Start);
        ASSERT_EQ(t.Axis()->Stop(), onePass->Stop);
        ASSERT_EQ(t.Axis()->TickCount(), steps.TickCount);
        const std::string picture = PictureOf(t.Axis());
        if (t.Slave != nullptr) {
            EXPECT_EQ(PictureOf(t.Slave), picture);
        }
        auto paths = t.Paths();
        std::uniform_int_distribution<std::size_t> pick(0, paths.size() - 1);
        std::string walked;
        for (int step = 0; step < 6; ++step) {
            const auto& [name, path] = paths[pick(random)];
            walked += std::string(walked.empty() ? "" : ", ") + name;
            path();
            t.Paint();
            ASSERT_EQ(t.Axis()->AskedEnds(), trial.Request) << walked;
            ASSERT_EQ(PictureOf(t.Axis()), picture) << walked;
            if (t.Slave != nullptr) {
                ASSERT_EQ(PictureOf(t.Slave), picture) << walked;
            }
        }
        if (!trial.Zoomed) {
            TZy2DGraph* copy = t.CopyThroughFormText();
            EXPECT_EQ(PictureOf(trial.Vertical ? copy->PrimaryYAxis() : copy->PrimaryXAxis()), picture);
        }
    }
}

}  // namespace
