// A display that goes away ends the program with a clear message, and never leaves it waiting.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/x11/host.h"
#include "tests/platform/x11/child_process.h"

namespace {

// A private Xvfb of the test's own, so that killing it leaves the other tests' display alone.
struct PrivateServer {
    // Stays -1 when mkstemp or fork fails, and is set back to -1 once Kill has reaped the server.
    pid_t Pid = -1;
    std::string Name;

    // Xvfb writes its display number into a temporary file given through -displayfd; the file is
    // unlinked at once so only the open descriptor refers to it, and the child inherits that
    // descriptor across exec.
    PrivateServer() {
        char path[] = "/tmp/helvora-xvfb-XXXXXX";
        const int file = mkstemp(path);
        if (file < 0) return;
        unlink(path);
        Pid = fork();
        if (Pid == 0) {
            const std::string fd = std::to_string(file);
            // The server's standard error goes to /dev/null; if exec fails, the child exits with
            // 127.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "320x240x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        // The server writes its display number once it accepts connections.
        char buffer[32] = {};
        // Polls for up to 250 * 20 ms = 5 s, reading from offset 0 each time until the text ends
        // in a newline; a number 7 written as 7 and a newline gives the name :7, and Name stays
        // empty if no number arrives.
        for (int i = 0; i < 250 && Name.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const ssize_t n = pread(file, buffer, sizeof buffer - 1, 0);
            if (n > 0 && buffer[n - 1] == '\n') Name = ":" + std::string(buffer, static_cast<std::size_t>(n - 1));
        }
        close(file);
    }
    void Kill() {
        if (Pid <= 0) return;
        // SIGTERM, then waitpid reaps the server; resetting Pid makes the destructor's call after
        // an explicit Kill do nothing.
        kill(Pid, SIGTERM);
        waitpid(Pid, nullptr, 0);
        Pid = -1;
    }
    ~PrivateServer() { Kill(); }
};

}  // namespace

TEST(X11LostDisplayTest, ApplicationWaitingForEventsEndsWithAClearError) {
    PrivateServer server;
    ASSERT_FALSE(server.Name.empty()) << "Xvfb did not start";
    int errors[2];
    int ready[2];
    // errors carries the child's standard error; ready carries one byte once the form has been
    // shown and its messages processed.
    ASSERT_EQ(pipe(errors), 0);
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], 2);
        close(errors[0]);
        close(ready[0]);
        // The child never returns into the test program.
        try {
            X11Host host(server.Name);
            auto* form = new TForm(Application());
            form->Show();
            Application()->ProcessMessages();
            (void)!write(ready[1], "r", 1);
            Application()->Run();
        } catch (const std::exception& e) {
            (void)!write(2, e.what(), std::string(e.what()).size());
            _exit(2);
        }
        _exit(0);  // the loop must not end as if all were well
    }
    // The parent closes its write ends, so read on ready returns 0 instead of blocking if the
    // child dies before writing.
    close(errors[1]);
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the child did not show its form";
    // The display is killed only after the child has shown its form, so the loss happens while
    // Application()->Run waits.
    server.Kill();

    const int status = WaitForExit(child, std::chrono::seconds(10));
    if (status < 0) kill(child, SIGKILL);
    // The child's own code exits only with 0 or 2, so status 1 comes from inside Run; a timeout
    // gives -1, kills the child and fails here.
    EXPECT_EQ(status, 1);
    char buffer[512] = {};
    const ssize_t n = read(errors[0], buffer, sizeof buffer - 1);
    const std::string message(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    // The message must name the private display and say that it was lost.
    EXPECT_NE(message.find("The connection to the X display " + server.Name), std::string::npos) << message;
    EXPECT_NE(message.find("was lost"), std::string::npos) << message;
    close(errors[0]);
    close(ready[0]);
}

TEST(X11LostDisplayTest, DisplayThatCannotBeOpenedRaisesAnError) {
    try {
        // No server is expected on :4095, so the constructor must throw EX11Error with exactly
        // this text.
        X11Host host(":4095");
        FAIL() << "no error";
    } catch (const EX11Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open the X display :4095");
    }
}
