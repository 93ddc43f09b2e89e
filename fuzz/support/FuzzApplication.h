#pragma once
// For targets that paint through the application's message loop: an exception the loop catches
// and reports (a paint that raised) fails the run instead of passing unseen.

#include <string>

#include "fuzz/support/FuzzInput.h"
#include "platform/classes/application.h"
#include "platform/rtl/exceptions.h"

namespace fuzz {

inline void FailOnReportedExceptions() {
    struct Reporter : TObject {
        void Report(TObject*, const Exception& E) { Fail(std::string("the message loop caught: ") + E.what()); }
    };
    static Reporter reporter;
    Application()->OnException = TExceptionEvent(&reporter, &Reporter::Report);
}

}  // namespace fuzz
