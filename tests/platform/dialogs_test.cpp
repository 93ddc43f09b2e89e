/*
 * Tests the dialog hook. With no DialogHookGuard in scope, MessageDlg answers mrCancel and
 * ShowMessage returns without blocking. With guards in scope, each request goes to the innermost
 * guard's function, which picks the result. When an inner guard leaves scope, the outer one is
 * back; when the last one leaves, dialogs answer mrCancel again.
 */
#include "platform/widgets/dialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DialogsTest, WithoutAHookEveryDialogAnswersCancel) {
    EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, {mbYes, mbNo, mbCancel}), mrCancel);
    ShowMessage("headless");
}

TEST(DialogsTest, TheHookSeesTheRequestAndDecides) {
    std::vector<DialogRequest> seen;
    {
        DialogHookGuard hook([&](const DialogRequest& r) {
            seen.push_back(r);
            return r.Buttons.Contains(mbYes) ? mrYes : mrOk;
        });
        EXPECT_EQ(MessageDlg("Delete?", mtWarning, {mbYes, mbNo}), mrYes);
        ShowMessage("Done");
        {
            DialogHookGuard inner([](const DialogRequest&) { return mrAbort; });
            EXPECT_EQ(MessageDlg("Inner", mtError, {mbAbort}), mrAbort);
        }
        EXPECT_EQ(MessageDlg("Again", mtInformation, {mbOK}), mrOk);  // the outer hook is back
    }
    // The count is three, not four, because the inner guard took "Inner": the outer lambda saw
    // "Delete?", the ShowMessage "Done" (which arrives as a request with only mbOK) and "Again".
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Message, "Delete?");
    EXPECT_EQ(seen[0].DlgType, mtWarning);
    EXPECT_EQ(seen[0].Form, nullptr);
    EXPECT_EQ(seen[1].Buttons, TMsgDlgButtons{mbOK});
    EXPECT_EQ(MessageDlg("After", mtWarning, {mbOK}), mrCancel);
}

}  // namespace
