// The secondary Y axis of the derivative and integral lines: which axis they take, what they do
// to it, what they give back when they go, and binding where there is no graph, axis or owner.

#include "analysis/ZyDifferential.h"

#include <gtest/gtest.h>

#include <memory>

#include "analysis/ZyASplineDifferential.h"
#include "analysis/ZyIntegral.h"
#include "platform/classes/streaming.h"
#include "tests/analysis/line_fixture.h"

namespace {

class SecondaryAxisTest : public LineTest {
protected:
    // The parent's y is x² on x = 0..6.
    TZyLineSeries* Data() { return Parent("Data", {0, 1, 2, 3, 4, 5, 6}, {0, 1, 4, 9, 16, 25, 36}); }

    // An axis of Owner on Graph at Position, hidden.
    TZyAxis* HiddenAxis(TComponent* Owner, const std::string& Name, TZyAxisPos Position) {
        // The axis belongs to Owner but stands on the fixture's graph, so the owner and the graph
        // can differ.
        auto* axis = new TZyAxis(Owner);
        axis->SetName(Name);
        axis->SetParent(Graph);
        axis->SetPosition(Position);
        axis->SetVisible(false);
        return axis;
    }
};

TEST_F(SecondaryAxisTest, ZeroOriginSharesTheParentsAxisAndMakesItScaleOnItsOwnUntilTheLineGoes) {
    TZyLineSeries* data = Data();
    // With ZeroOrigin set, the slope line shares the parent's Y axis instead of a secondary one.
    Graph->SetZeroOrigin(true);
    Y()->SetIsSlave(true);
    auto* slope = Line<TZyDifferential>(data, "Slope");
    EXPECT_EQ(slope->YAxis(), Y());
    EXPECT_FALSE(Y()->IsSlaveAxis());
    // The line records that the axis was a slave, so it can set that flag again when it goes.
    EXPECT_TRUE(slope->WasSlave());
    EXPECT_GT(slope->XCalc()->Count(), 0);
    delete slope;
    EXPECT_TRUE(Y()->IsSlaveAxis());
}

TEST_F(SecondaryAxisTest, WithoutAFurtherVerticalAxisANewOneOnTheRightIsCreatedOnceAndShared) {
    TZyLineSeries* data = Data();
    // A component already named SecondaryAxis1 makes the new axis take the next free number,
    // SecondaryAxis2.
    Vector("SecondaryAxis1", {});  // the name is taken
    auto* slope = Line<TZyDifferential>(data, "Slope");
    TZyAxis* axis = slope->YAxis();
    ASSERT_NE(axis, nullptr);
    EXPECT_NE(axis, Y());
    EXPECT_EQ(axis->Name(), "SecondaryAxis2");
    EXPECT_EQ(axis->Owner(), Form.get());
    EXPECT_EQ(axis->Parent(), Graph);
    EXPECT_EQ(axis->Position(), AxRightPos);
    EXPECT_FALSE(axis->IsSlaveAxis());
    EXPECT_EQ(Y()->Start(), data->YValuesRange()->Start());  // the slope does not widen the parent's axis

    // The integral line takes the axis the slope line created rather than creating another.
    auto* integral = Line<TZyIntegral>(data, "Integral");
    EXPECT_EQ(integral->YAxis(), axis);
    delete slope;
    delete integral;
    EXPECT_EQ(Form->FindComponent("SecondaryAxis2"), axis);  // a created axis stays on the form
    EXPECT_FALSE(axis->IsSlaveAxis());
}

TEST_F(SecondaryAxisTest, EveryFurtherVerticalAxisIsShownAndTheLastIsTaken) {
    TZyLineSeries* data = Data();
    // The graph has two hidden vertical axes, Right and then Left2, and one hidden horizontal one;
    // a fourth, vertical, stands on another graph.
    TZyAxis* right = HiddenAxis(Form.get(), "Right", AxRightPos);
    TZyAxis* left = HiddenAxis(Form.get(), "Left2", AxLeftPos);
    TZyAxis* top = HiddenAxis(Form.get(), "Top", AxTopPos);
    auto* other = new TZy2DGraph(Form.get());
    other->SetParent(Form.get());
    auto* elsewhere = new TZyAxis(Form.get());
    elsewhere->SetParent(other);
    elsewhere->SetPosition(AxRightPos);
    elsewhere->SetVisible(false);

    auto* slope = Line<TZyDifferential>(data, "Slope");
    // Left2, the later of the two vertical axes, is taken.
    EXPECT_EQ(slope->YAxis(), left);
    EXPECT_TRUE(right->Visible());
    EXPECT_TRUE(left->Visible());
    // The horizontal axis and the other graph's axis stay hidden, and no new axis is created.
    EXPECT_FALSE(top->Visible());
    EXPECT_FALSE(elsewhere->Visible());
    EXPECT_EQ(Form->FindComponent("SecondaryAxis1"), nullptr);
}

TEST_F(SecondaryAxisTest, TheBorrowedAxisGetsItsSlaveStateBackEvenAfterTheLineMovedToAnother) {
    TZyLineSeries* data = Data();
    TZyAxis* borrowed = HiddenAxis(Form.get(), "Borrowed", AxRightPos);
    borrowed->SetIsSlave(true);
    auto* slope = Line<TZyDifferential>(data, "Slope");
    ASSERT_EQ(slope->YAxis(), borrowed);
    // Taking the axis clears its slave flag.
    EXPECT_FALSE(borrowed->IsSlaveAxis());

    TZyAxis* later = HiddenAxis(Form.get(), "Later", AxRightPos);
    slope->SetYAxis(later);
    delete slope;
    // The line gives the flag back to the axis it borrowed, not to the one it ended on, which
    // keeps its false flag.
    EXPECT_TRUE(borrowed->IsSlaveAxis());
    EXPECT_FALSE(later->IsSlaveAxis());

    // An axis that went first is not touched.
    TZyAxis* gone = HiddenAxis(Form.get(), "Gone", AxRightPos);
    gone->SetIsSlave(true);
    slope = Line<TZyDifferential>(data, "Slope2");
    EXPECT_EQ(slope->BorrowedAxis(), gone);
    // Deleting the borrowed axis clears the line's pointer to it, so deleting the line afterwards
    // does not touch a destroyed axis.
    delete gone;
    EXPECT_EQ(slope->BorrowedAxis(), nullptr);
    EXPECT_NO_THROW(delete slope);
}

TEST_F(SecondaryAxisTest, NoGraphNoXAxisOrNoOwnerLeavesTheLineWithoutAnAxis) {
    // A parent on no graph.
    auto holder = std::make_unique<TComponent>(nullptr);
    auto* loose = new TZyLineSeries(holder.get());
    loose->SetXData(Vector("LX", {0, 1, 2}));
    loose->SetYData(Vector("LY", {0, 1, 2}));
    // A parent on no graph has no X axis to search from.
    ASSERT_EQ(loose->XAxis(), nullptr);
    auto* slope = new TZyDifferential(holder.get());
    EXPECT_NO_THROW(slope->SetParentSeries(loose));
    EXPECT_EQ(slope->YAxis(), nullptr);

    // A parent whose X axis stands on no control.
    TZyLineSeries* data = Data();
    auto* unplaced = new TZyAxis(Form.get());
    data->SetXAxis(unplaced);
    auto* slope2 = new TZyIntegral(Form.get());
    EXPECT_NO_THROW(slope2->SetParentSeries(data));
    EXPECT_EQ(slope2->YAxis(), nullptr);
    // The parent's X axis is put back for the steps below.
    data->SetXAxis(X());

    // A line without an owner creates no axis, but takes one that exists.
    const int components = Form->ComponentCount();
    // ComponentPtr deletes the line, since no owner will.
    ComponentPtr<TZyDifferential> unowned(new TZyDifferential(nullptr));
    unowned->SetParentSeries(data);
    EXPECT_EQ(unowned->YAxis(), nullptr);
    EXPECT_EQ(Form->ComponentCount(), components);
    TZyAxis* right = HiddenAxis(Form.get(), "Right", AxRightPos);
    ComponentPtr<TZyDifferential> unowned2(new TZyDifferential(nullptr));
    unowned2->SetParentSeries(data);
    // Once a right axis exists on the graph, even an unowned line takes it.
    EXPECT_EQ(unowned2->YAxis(), right);
}

TEST_F(SecondaryAxisTest, SplineLinesSearchTheirOwnOwnerAkimaLinesTheOwnerOfTheirXAxis) {
    TZyLineSeries* data = Data();
    auto* holder = new TComponent(Form.get());
    holder->SetName("Holder");
    // Held belongs to the holder but stands on the fixture's graph.
    TZyAxis* held = HiddenAxis(holder, "Held", AxRightPos);

    auto* spline = new TZyASplineDifferential(holder);
    spline->SetParentSeries(data);
    // The spline slope line is owned by the holder and finds Held there.
    EXPECT_EQ(spline->YAxis(), held);

    // The X axis' owner is the form, which holds no further vertical axis: a new one in the holder.
    auto* akima = new TZyDifferential(holder);
    akima->SetParentSeries(data);
    ASSERT_NE(akima->YAxis(), nullptr);
    EXPECT_NE(akima->YAxis(), held);
    EXPECT_EQ(akima->YAxis()->Owner(), holder);
    // Inside the holder the numbering starts again at SecondaryAxis1.
    EXPECT_EQ(akima->YAxis()->Name(), "SecondaryAxis1");
}

TEST_F(SecondaryAxisTest, ALaterParentKeepsTheAxis) {
    TZyLineSeries* data = Data();
    auto* slope = Line<TZyDifferential>(data, "Slope");
    TZyAxis* axis = slope->YAxis();
    TZyLineSeries* other = Parent("Other", {0, 1, 2, 3}, {1, 2, 3, 4});
    slope->SetParentSeries(other);
    // Moving to another parent keeps the axis and creates no second one.
    EXPECT_EQ(slope->YAxis(), axis);
    EXPECT_EQ(Form->FindComponent("SecondaryAxis2"), nullptr);
}

TEST_F(SecondaryAxisTest, ALineReadFromAFormFileKeepsItsStreamedAxis) {
    TZyLineSeries* data = Data();
    auto* own = Line<TZyDifferential>(data, "Own");
    auto* primary = Line<TZyIntegral>(data, "Primary");
    primary->SetYAxis(Y());
    ASSERT_EQ(own->YAxis()->Name(), "SecondaryAxis1");
    // The whole form, lines and axes included, is written to text and loaded into a fresh form.
    const std::string text = ObjectToText(Form.get());

    ComponentPtr<TForm> copy{new TForm(nullptr)};
    TextToObject(text, copy.get());
    auto* ownCopy = dynamic_cast<TZyDifferential*>(copy->FindComponent("Own"));
    auto* primaryCopy = dynamic_cast<TZyIntegral*>(copy->FindComponent("Primary"));
    ASSERT_NE(ownCopy, nullptr);
    ASSERT_NE(primaryCopy, nullptr);
    EXPECT_EQ(ownCopy->ParentSeries(), copy->FindComponent("Data"));
    EXPECT_EQ(ownCopy->YAxis(), copy->FindComponent("SecondaryAxis1"));
    // The line set to the primary Y axis finds that axis again by name in the copy.
    EXPECT_EQ(primaryCopy->YAxis(), copy->FindComponent(Y()->Name()));
    // Loading creates no further secondary axis.
    EXPECT_EQ(copy->FindComponent("SecondaryAxis2"), nullptr);
}

}  // namespace
