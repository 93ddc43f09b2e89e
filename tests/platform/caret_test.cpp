/*
 * Checks the one shared caret: CreateCaret gives it an owner and a height, HideCaret and ShowCaret
 * nest so each hide needs its own show, and only the owner may show it or keep it once freed.
 * Caret() reads state shared by every test here, so the fixture destroys the caret after each one.
 */
#include "platform/widgets/caret.h"

#include <gtest/gtest.h>

#include "tests/support/widget_fixture.h"

namespace {

class CaretTest : public WidgetTest {
protected:
    CaretTest() { Edit->SetParent(Form.get()); }
    ~CaretTest() override { DestroyCaret(); }
    ProbeCustom* Edit = new ProbeCustom(Form.get());
};

TEST_F(CaretTest, ShowAndHideNestAndOnlyTheOwnerMayShowIt) {
    CreateCaret(Edit, 1, 14);
    EXPECT_FALSE(Caret().Visible);  // a new caret is hidden
    EXPECT_FALSE(ShowCaret(Form.get()));
    EXPECT_TRUE(ShowCaret(Edit));
    EXPECT_TRUE(Caret().Visible);
    EXPECT_TRUE(SetCaretPos(12, 3));
    EXPECT_EQ(GetCaretPos(), (TPoint{12, 3}));
    HideCaret(Edit);
    HideCaret(Edit);
    ShowCaret(Edit);
    EXPECT_FALSE(Caret().Visible);  // hidden twice, shown once
    ShowCaret(Edit);
    EXPECT_TRUE(Caret().Visible);
    EXPECT_EQ(Caret().Owner, Edit);
    EXPECT_EQ(Caret().Height, 14);

    DestroyCaret();
    EXPECT_EQ(Caret().Owner, nullptr);
    // With no caret left there is nothing to move, so SetCaretPos reports failure.
    EXPECT_FALSE(SetCaretPos(1, 1));
}

TEST_F(CaretTest, TheCaretGoesWithItsOwner) {
    CreateCaret(Edit, 2, 10);
    ShowCaret(Edit);
    Edit->Free();
    EXPECT_EQ(Caret().Owner, nullptr);
    EXPECT_FALSE(Caret().Visible);
}

}  // namespace
