// Text form files: the input is read into a form as a form file. What the form then writes must
// read into a fresh form without error, and that form must write the same text again.

#include <cstdint>
#include <string>

#include "fuzz/support/FuzzInput.h"
#include "platform/classes/component.h"
#include "platform/classes/streaming.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/form.h"

namespace {

constexpr std::size_t kMaxInput = 16384;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size > kMaxInput) return 0;
    const std::string input(reinterpret_cast<const char*>(Data), Size);
    std::string written;
    {
        ComponentPtr<TForm> form(new TForm(nullptr));
        try {
            TextToObject(input, form.get());
        } catch (const Exception&) {
            return 0;  // malformed text, or a value a property refuses: an error, as it should be
        }
        written = ObjectToText(form.get());
    }
    ComponentPtr<TForm> copy(new TForm(nullptr));
    try {
        TextToObject(written, copy.get());
    } catch (const Exception& e) {
        fuzz::Fail(std::string("a written form file reads back: ") + e.what() + "\n" + written);
    }
    const std::string again = ObjectToText(copy.get());
    fuzz::Check(again == written, "the same text again:\n" + written + "\n----\n" + again);
    return 0;
}
