#pragma once
// The Application: the nameless root component that owns the forms. It lives until the program
// ends, and component references across forms are resolved through it ("Form1.XVector").
//
// Its message loop, exception reporting and forms are the widget layer's (defined in
// platform/widgets/application.cpp).

#include <functional>

#include "platform/classes/component.h"
#include "platform/rtl/delegate.h"

class Exception;
class TForm;

using TExceptionEvent = TDelegate<void(TObject* Sender, const Exception& E)>;

class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
    // The forms go while the loop is still there.
    ~TApplication() override { TearDown(); }

    // Queues a message (a closure) for the loop. With a Target, the message is dropped when the
    // target is destroyed before it runs.
    void PostMessage(std::function<void()> Message, TComponent* Target = nullptr);
    // Runs the queued messages, the due timers and the pending paints, in rounds, until nothing is
    // left or a bounded number of rounds has run (a paint that always invalidates cannot hang it).
    void ProcessMessages();
    // Runs one queued message, or one round of timers and paints when there is none.
    void HandleMessage();
    // Handles messages until Terminate, or until nothing is queued, pending or timed.
    void Run();
    void Terminate();
    bool Terminated() const;

    // Reports the exception being handled (call it inside a catch block): OnException when set,
    // else ShowException.
    void HandleException(TObject* Sender);
    // Writes the message to standard error.
    void ShowException(const Exception& E);

    // The first form created with the Application as its owner; closing it terminates the loop.
    // Without one, closing the last shown form terminates it (see TForm::Close).
    TForm* MainForm() const;
    TForm* ActiveForm() const;

    TExceptionEvent OnException;
};

// The one Application of the process, created on first use.
TApplication* Application();

// Runs Handler; an exception escaping it goes to the Application's HandleException (Sender), as
// one escaping a handler does in a window system's message loop, and the caller goes on.
template <class F>
void HandleExceptions(TObject* Sender, F&& Handler) {
    try {
        Handler();
    } catch (...) {
        Application()->HandleException(Sender);
    }
}
