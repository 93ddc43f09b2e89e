#include "platform/classes/application.h"

TApplication* Application() {
    // Destroyed after main returns, taking the forms still open with it.
    static TApplication application;
    return &application;
}
