/*
 * Keeps the installed host in a function-local static, and otherwise returns a headless host that
 * is created once on first use and never freed.
 */
#include "platform/widgets/windowsystem.h"

namespace {

WindowSystem*& Installed() {
    static WindowSystem* installed = nullptr;
    return installed;
}

}  // namespace

WindowSystem& CurrentWindowSystem() {
    static WindowSystem* headless = new WindowSystem;
    return Installed() != nullptr ? *Installed() : *headless;
}

void InstallWindowSystem(WindowSystem* System) { Installed() = System; }
