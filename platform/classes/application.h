#pragma once
// The Application: the nameless root component that owns the forms. It lives until the program
// ends, and component references across forms are resolved through it ("Form1.XVector").

#include "platform/classes/component.h"

class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
};

// The one Application of the process, created on first use.
TApplication* Application();
