#pragma once
// Waiting for a forked test program that may hang: the test must not hang with it.

#include <sys/wait.h>

#include <chrono>
#include <thread>

// Waits up to Limit for the child; its exit status (128 + the signal when killed), or -1 when it
// is still running.
inline int WaitForExit(pid_t child, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}
