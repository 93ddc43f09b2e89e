/*
 * Tests the fit-variables dialog TEditVarsForm on its own and through the fitted line's component
 * editor. SetVars builds a caption label and a float edit for each value in ScrollBox1, sizes the
 * box and moves Panel1 below it. Edits and the plus and minus buttons change only the dialog's
 * copy Vars, and the line receives that copy only when the dialog ends with OK.
 */
#include "design/ZyVariablesEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/ZyFittedLine.h"
#include "controls/ZyFloatEdit.h"
#include "platform/widgets/label.h"
#include "tests/design/design_fixture.h"

namespace {

// The rows' captions and values in creation order.
std::vector<std::string> Captions(TEditVarsForm* form) {
    // Only labels are collected and the edits are skipped, so the order is that of creation.
    std::vector<std::string> captions;
    for (int i = 0; i < form->ScrollBox1->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(form->ScrollBox1->Components(i))) captions.push_back(label->Caption());
    return captions;
}

}  // namespace

class VariablesDialogTest : public DesignTest {
protected:
    // A dialog created directly without a modal run, so its methods can be called one after
    // another.
    ComponentPtr<TEditVarsForm> Form2{new TEditVarsForm(Application())};
};

TEST_F(VariablesDialogTest, RowsFollowTheValues) {
    Form2->SetVars({1, 2, 3});
    EXPECT_EQ(Captions(Form2.get()), (std::vector<std::string>{"a=", "b=", "c="}));
    // The expected heights are 10 plus 20 per row: 3 rows give 70, 1 row gives 30 and none give
    // 10, with Panel1 one pixel below the box.
    EXPECT_EQ(Form2->ScrollBox1->Height(), 70);
    EXPECT_EQ(Form2->Panel1->Top(), 71);
    Form2->SetVars({4});
    EXPECT_EQ(Form2->ScrollBox1->Height(), 30);
    EXPECT_EQ(Captions(Form2.get()), (std::vector<std::string>{"a="}));
    Form2->SetVars(std::vector<double>(12, 1.0));
    // Twelve rows would need 250, so the box stops at 200 and scrolls.
    EXPECT_EQ(Form2->ScrollBox1->Height(), 200);
    EXPECT_TRUE(Form2->ScrollBox1->VertScrollBarVisible());
    EXPECT_EQ(Captions(Form2.get()).back(), "l=");
    std::vector<double> many(27, 0.0);
    Form2->SetVars(many);
    // Captions run from a to z and go on with two letters, so the 27th is aa.
    EXPECT_EQ(Captions(Form2.get()).back(), "aa=");
}

TEST_F(VariablesDialogTest, EditsAndButtonsChangeTheCopy) {
    Form2->SetVars({1, 2});
    // With a label and an edit per row, index 3 is the second row's edit.
    auto* second = dynamic_cast<TZyFloatEdit*>(Form2->ScrollBox1->Components(3));
    ASSERT_NE(second, nullptr);
    // Setting the text alone updates Vars.
    second->SetText("7.5");
    EXPECT_EQ(Form2->Vars, (std::vector<double>{1, 7.5}));
    Form2->MinusBtnClick(nullptr);
    Form2->MinusBtnClick(nullptr);
    EXPECT_TRUE(Form2->Vars.empty());
    Form2->MinusBtnClick(nullptr);  // nothing left to remove: nothing happens
    EXPECT_TRUE(Form2->Vars.empty());
    EXPECT_EQ(Form2->ScrollBox1->Height(), 10);
    Form2->PlusBtnClick(nullptr);
    EXPECT_EQ(Form2->Vars, (std::vector<double>{0}));
}

TEST_F(DesignTest, TheVariablesVerbGivesTheLineTheDialogsValuesOnOk) {
    auto* line = new TZyFittedLine(Form.get());
    const std::vector<double> start{1, 2, 3};
    line->SetCoefs(start);
    auto editor = GetComponentEditor(line, &Designer);
    {
        auto hook = Dialog<TEditVarsForm>([](TEditVarsForm* form) {
            form->PlusBtnClick(nullptr);
            form->PlusBtnClick(nullptr);
        });
        // The script sets no modal result, so the dialog does not end with OK; the line's values
        // and the designer's modified count stay untouched.
        editor->Edit();  // closed without OK
    }
    EXPECT_EQ(line->Variables(), start);
    EXPECT_EQ(Designer.ModifiedCount(), 0);
    {
        auto hook = Dialog<TEditVarsForm>([](TEditVarsForm* form) {
            EXPECT_EQ(form->Vars, (std::vector<double>{1, 2, 3}));
            form->PlusBtnClick(nullptr);
            form->PlusBtnClick(nullptr);
            // BitBtn1 ends the dialog with OK.
            form->BitBtn1->Click();
        });
        editor->ExecuteVerb(0);
    }
    // Two appended zeros take the order from 3 to 5.
    EXPECT_EQ(line->Order(), 5);
    EXPECT_EQ(line->Variables(), (std::vector<double>{1, 2, 3, 0, 0}));
    EXPECT_EQ(Designer.ModifiedCount(), 1);
}
