// The Application's message loop: posted messages, paints on ProcessMessages, bounded repaint
// rounds, the exception hook and the forms whose closing ends Run.

#include "platform/classes/application.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/widgets/timer.h"
#include "tests/support/widget_fixture.h"

namespace {

// Records the sender and message of each exception handed to OnException, in arrival order.
struct ExceptionLog : TComponent {
    ExceptionLog() : TComponent(nullptr) {}
    void Report(TObject* sender, const Exception& e) {
        senders.push_back(sender);
        messages.push_back(e.Message());
    }
    std::vector<TObject*> senders;
    std::vector<std::string> messages;
};

class ApplicationTest : public WidgetTest {};

TEST_F(ApplicationTest, PostedMessagesRunInOrderIncludingThoseTheyPost) {
    std::vector<int> order;
    Application()->PostMessage([&] {
        order.push_back(1);
        // This post comes while message 1 runs, so it queues behind message 2; ProcessMessages
        // also handles messages posted during the call, giving 1, 2, 3.
        Application()->PostMessage([&] { order.push_back(3); });
    });
    Application()->PostMessage([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Application()->ProcessMessages();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ApplicationTest, AMessageForADestroyedTargetIsDropped) {
    bool ran = false;
    auto* target = new ProbeGraphic(Form.get());
    // The message is tied to target, so freeing target before the loop runs means the lambda never
    // runs.
    Application()->PostMessage([&] { ran = true; }, target);
    target->Free();
    Application()->ProcessMessages();
    EXPECT_FALSE(ran);
}

TEST_F(ApplicationTest, InvalidatesAreCoalescedIntoOnePaint) {
    auto* probe = new ProbeGraphic(Form.get());
    probe->SetParent(Form.get());
    probe->SetBounds(0, 0, 10, 10);
    ShowAndPaint();
    ASSERT_EQ(probe->Paints, 1);
    // Two invalidates before the loop lead to a single paint, taking Paints from 1 to 2.
    probe->Invalidate();
    probe->Invalidate();
    EXPECT_EQ(probe->Paints, 1);  // nothing before the loop runs
    Application()->ProcessMessages();
    EXPECT_EQ(probe->Paints, 2);
    probe->Repaint();  // at once
    EXPECT_EQ(probe->Paints, 3);
}

TEST_F(ApplicationTest, AnInvalidateDuringAPaintSchedulesOneMorePaint) {
    auto* probe = new ProbeGraphic(Form.get());
    probe->SetParent(Form.get());
    probe->SetBounds(0, 0, 10, 10);
    // The first paint sees again == 1, invalidates and leaves it at 0; the second sees 0 and does
    // nothing, so ShowAndPaint ends after two paints with nothing pending.
    int again = 1;
    probe->Draw = [&](TCanvas*) {
        if (again-- > 0) probe->Invalidate();
    };
    ShowAndPaint();
    EXPECT_EQ(probe->Paints, 2);
    EXPECT_FALSE(PaintPending(Form.get()));
}

TEST_F(ApplicationTest, APaintThatAlwaysInvalidatesCannotHangTheLoop) {
    auto* probe = new ProbeGraphic(Form.get());
    probe->SetParent(Form.get());
    probe->SetBounds(0, 0, 10, 10);
    // Each paint invalidates again, so the loop must stop after a bounded number of rounds per
    // call; the test accepts 2 to 16 and expects a paint still pending, and a further
    // ProcessMessages runs the same number of rounds, doubling Paints.
    probe->Draw = [&](TCanvas*) { probe->Invalidate(); };
    ShowAndPaint();
    const int first = probe->Paints;
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 16);
    EXPECT_TRUE(PaintPending(Form.get()));
    Application()->ProcessMessages();  // the next call goes on where the last one stopped
    EXPECT_EQ(probe->Paints, 2 * first);
}

TEST_F(ApplicationTest, ExceptionsFromMessagesGoToTheHookWithTheirTarget) {
    ExceptionLog log;
    Application()->OnException = TExceptionEvent(&log, &ExceptionLog::Report);
    // A framework exception posted with the form as target and a plain std::runtime_error with
    // none both reach the hook, the sender being the target or null, and the message after them
    // still runs.
    Application()->PostMessage([] { throw ERangeError("out of range"); }, Form.get());
    Application()->PostMessage([] { throw std::runtime_error("plain"); });
    bool after = false;
    Application()->PostMessage([&] { after = true; });
    Application()->ProcessMessages();
    EXPECT_EQ(log.messages, (std::vector<std::string>{"out of range", "plain"}));
    EXPECT_EQ(log.senders[0], Form.get());
    EXPECT_EQ(log.senders[1], nullptr);
    EXPECT_TRUE(after);
}

TEST_F(ApplicationTest, WithoutAHookAnExceptionIsShownAndTheLoopGoesOn) {
    // With no OnException set, the message text goes to stderr and the queue keeps going.
    testing::internal::CaptureStderr();
    Application()->PostMessage([] { throw EConvertError("not a number"); });
    Application()->ProcessMessages();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a number"), std::string::npos);
    Application()->HandleException(nullptr);  // outside a catch block: nothing to report
}

TEST_F(ApplicationTest, RunHandlesMessagesUntilTerminated) {
    int handled = 0;
    // Each call re-posts step until the third call, where Terminate makes Run return with handled
    // at 3.
    std::function<void()> step = [&] {
        if (++handled == 3) Application()->Terminate();
        else Application()->PostMessage(step);
    };
    Application()->PostMessage(step);
    Application()->Run();
    EXPECT_EQ(handled, 3);
    EXPECT_TRUE(Application()->Terminated());
}

// Answers OnCloseQuery with Allow and sets OnClose's action to Chosen, so each case decides
// whether and how A closes.
struct CloseAnswers : TComponent {
    CloseAnswers() : TComponent(nullptr) {}
    void Query(TObject*, bool& can) { can = Allow; }
    void Closing(TObject*, TCloseAction& action) { action = Chosen; }
    bool Allow = true;
    TCloseAction Chosen = caHide;
};

// A is shown and answers the close as the case says; B is hidden; M, when the case has it, is a
// shown main form. Act runs as the loop's first message.
struct RunEndCase {
    const char* Name;
    bool WithMainForm;
    bool Allow;
    TCloseAction Chosen;
    std::function<void(TForm* a, TForm* b, TForm* m)> Act;
    bool Ends;
};

// Run ends when the main form closes or, when there is no main form, when the last shown form
// closes; refusing the close, caNone, caMinimize, hiding by code, another form still shown, or a
// hidden main form all keep it going.
TEST(RunEndTest, RunEndsWhenTheMainFormOrElseTheLastShownFormCloses) {
    const auto closeA = [](TForm* a, TForm*, TForm*) { a->Close(); };
    const RunEndCase cases[] = {
        {"the only shown form closes", false, true, caHide, closeA, true},
        {"it is freed on closing", false, true, caFree, closeA, true},
        {"OnCloseQuery refuses", false, false, caHide, closeA, false},
        {"OnClose answers caNone", false, true, caNone, closeA, false},
        {"OnClose minimizes it", false, true, caMinimize, closeA, false},
        {"it is hidden by code", false, true, caHide, [](TForm* a, TForm*, TForm*) { a->Hide(); }, false},
        {"another form is still shown", false, true, caHide,
         [](TForm* a, TForm* b, TForm*) {
             b->Show();
             a->Close();
         },
         false},
        {"both shown forms close", false, true, caHide,
         [](TForm* a, TForm* b, TForm*) {
             b->Show();
             a->Close();
             b->Close();
         },
         true},
        {"the next form shows after the close", false, true, caHide,
         [](TForm* a, TForm* b, TForm*) {
             a->Close();
             b->Show();
         },
         false},
        {"the main form closes", true, true, caHide, [](TForm*, TForm*, TForm* m) { m->Close(); }, true},
        {"the last shown form closes, the main form hidden", true, true, caHide,
         [](TForm* a, TForm*, TForm* m) {
             m->Hide();
             a->Close();
         },
         false},
    };
    // Cases that do not end still return from Run, so Terminated is what tells the two outcomes
    // apart.
    ManualClockGuard clock;  // Run returns once nothing is left to do
    for (const RunEndCase& c : cases) {
        // Each case must start with no main form, so m from the previous case must not linger.
        ASSERT_EQ(Application()->MainForm(), nullptr);
        CloseAnswers answers;
        TComponent holder(nullptr);
        ComponentPtr<TForm> m{c.WithMainForm ? new TForm(Application()) : nullptr};
        auto* a = new TForm(&holder);
        auto* b = new TForm(&holder);
        answers.Allow = c.Allow;
        answers.Chosen = c.Chosen;
        a->OnCloseQuery = TCloseQueryEvent(&answers, &CloseAnswers::Query);
        a->OnClose = TCloseEvent(&answers, &CloseAnswers::Closing);
        if (m) m->Show();
        a->Show();
        // The lambda captures c, a, b and m by reference, all of which live until after Run
        // returns.
        Application()->PostMessage([&] { c.Act(a, b, m.get()); });
        Application()->Run();
        EXPECT_EQ(Application()->Terminated(), c.Ends) << c.Name;
    }
}

}  // namespace
