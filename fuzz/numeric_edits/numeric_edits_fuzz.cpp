// Key, character, mouse and code sequences into the integer, spin-integer and float edits on a
// shown form.
//
// After every event the value stays within MinValue..MaxValue (the float edit's cleared text or
// lone sign means 0 whatever the limits); a float value is never NaN. After the edit is left its
// text shows its value.
//
// Input: a byte choosing the edit and its options, the limits, then events of an operation byte
// and its argument bytes; at most 200 events.

#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "controls/ZyFloatEdit.h"
#include "controls/ZyIntegerEdit.h"
#include "core/ZyStrings.h"
#include "fuzz/support/FuzzApplication.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/classes/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numtext.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "platform/widgets/input.h"

namespace {

constexpr int MaxEvents = 200;
constexpr int EditLeft = 10;
constexpr int EditTop = 10;
constexpr int EditWidth = 120;
constexpr int EditHeight = 24;

using fuzz::Fail;

long long StrToIntOr(const std::string& text) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return LLONG_MIN;
    }
}

// Exposes the load completion, which sets the limits' text length, as a form file would run it.
template <class E>
class LoadedEdit : public E {
public:
    using E::E;
    void FinishLoading() { this->Loaded(); }
};

int IntLimit(fuzz::Input& in) {
    static constexpr int table[] = {-2147483647, INT_MIN, -1000, -100, -1, 0, 1, 10, 99, 500, 1000, INT_MAX};
    const uint8_t b = in.Byte();
    return b < 0xC0 ? table[b % std::size(table)] : in.Int32();
}

double FloatLimit(fuzz::Input& in) {
    static constexpr double table[] = {-1.7E308, -1E10, -1000, -1.5, -1, 0, 0.25, 1, 10, 500, 1E10, 1.7E308};
    const uint8_t b = in.Byte();
    return b < 0xC0 ? table[b % std::size(table)] : static_cast<double>(in.Int32()) / 64;
}

// Characters a user might type into a number, and some no number has.
char32_t CharacterOf(uint8_t b) {
    static constexpr char32_t table[] = {U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'-',
                                         U'+', U'.', U',', U'e', U'E', U'x', U' ', U'n', U'a', U'i', U'f',
                                         8,    8,    U'$', 0xE4, U'0', U'5', U'9', U'-', U'1', U'.'};
    return table[b % std::size(table)];
}

class Session {
public:
    explicit Session(fuzz::Input& in) {
        const uint8_t options = in.Byte();
        FKind = options % 3;
        Form->SetBounds(0, 0, 300, 100);
        Other->SetParent(Form.get());
        Other->SetBounds(10, 60, 50, 20);
        Other->SetTabStop(true);
        if (FKind == 2) {
            auto* edit = new LoadedEdit<TZyFloatEdit>(Form.get());
            Float = edit;
            Edit = edit;
            double min = FloatLimit(in);
            double max = FloatLimit(in);
            if (min > max) std::swap(min, max);
            Float->SetMinValue(min);
            Float->SetMaxValue(max);
            if (options & 8) edit->FinishLoading();
            Float->SetDigits(static_cast<int>(in.Byte() % 22) - 2);
        } else {
            LoadedEdit<TZyIntegerEdit>* plain = nullptr;
            LoadedEdit<TZySpinIntegerEdit>* spin = nullptr;
            if (FKind == 1) Integer = Spin = spin = new LoadedEdit<TZySpinIntegerEdit>(Form.get());
            else Integer = plain = new LoadedEdit<TZyIntegerEdit>(Form.get());
            Edit = Integer;
            int min = IntLimit(in);
            int max = IntLimit(in);
            if (min > max) std::swap(min, max);
            Integer->SetMinValue(min);
            Integer->SetMaxValue(max);
            if ((options & 8) && plain) plain->FinishLoading();
            if ((options & 8) && spin) spin->FinishLoading();
            if (Spin) Spin->SetIncrement(IntLimit(in));
        }
        // Limits set in code do not move the value: give it one, as a form file would.
        SetValue(in);
        Edit->SetParent(Form.get());
        Edit->SetBounds(EditLeft, EditTop, EditWidth, EditHeight);
        // An exception escaping an event handler is a fault of the edit.
        fuzz::FailOnReportedExceptions();
        Form->Show();
        Form->SetActiveControl(Edit);
        Application()->ProcessMessages();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Run(fuzz::Input& in) {
        CheckValue("start");
        for (int n = 0; n < MaxEvents && in.Left() > 0; ++n) {
            Event(in);
            Application()->ProcessMessages();
            CheckValue("event");
        }
        Leave();
    }

private:
    void Event(fuzz::Input& in) {
        const uint8_t op = in.Byte();
        switch (op % 10) {
            case 0:
            case 1:
            case 2:
            case 3: SimulateKeyPress(CharacterOf(in.Byte())); break;
            case 4: KeyStroke(in.Byte()); break;
            case 5: SetValue(in); break;
            case 6:
                if (FocusedControl() == Edit) Leave();
                else Edit->SetFocus();
                break;
            case 7:
                // The up-down buttons: the upper half steps up, the lower half down.
                SimulateClick(Form.get(), EditLeft + EditWidth - 6,
                              EditTop + (in.Byte() % 2 == 0 ? 4 : EditHeight - 5));
                break;
            case 8: Edit->SetText(in.TextOfLength(in.Byte(), 12)); break;
            default: SimulateClick(Form.get(), EditLeft + in.Byte() % EditWidth, EditTop + 8); break;
        }
    }

    void KeyStroke(uint8_t b) {
        static constexpr Word keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_DELETE, VK_BACK};
        TShiftState shift;
        if (b & 0x40) shift.Include(ssShift);
        if (b & 0x80) shift.Include(ssCtrl);
        if ((b & 0x38) == 0x38) return SimulateKeyPress(1);  // Ctrl+A: select all
        SimulateKeyStroke(keys[b % std::size(keys)], shift);
    }

    void SetValue(fuzz::Input& in) {
        if (Float) {
            const double v = FloatLimit(in);
            Float->SetValue(in.Byte() % 2 ? v : v * 0.37);
        }
        if (Integer) Integer->SetValue(in.Int32());
    }

    void Leave() {
        if (FocusedControl() != Edit) return;
        Other->SetFocus();
        Application()->ProcessMessages();
        CheckValue("leave");
        if (Edit->Text() == "Error") return;
        // The float edit shows its value formatted anew; the integer edit keeps a text that reads
        // as its value (leading zeros, a plus sign).
        if (Float && Edit->Text() != RealToStrDigits(Float->Value(), Float->Digits()))
            Fail("the text after leaving is not the value", Edit->Text() + " for " + FloatToStr(Float->Value()));
        if (Integer && StrToIntOr(Edit->Text()) != Integer->Value())
            Fail("the text after leaving is not the value", Edit->Text() + " for " + IntToStr(Integer->Value()));
    }

    void CheckValue(const char* when) const {
        if (Float) {
            const double v = Float->Value();
            if (std::isnan(v)) Fail(when, "value NaN from text " + Float->Text());
            const std::string& t = Float->Text();
            const bool cleared = t.empty() || t == "-" || t == "+";
            const double min = Float->MinValue();
            const double max = Float->MaxValue();
            if (min != max && !cleared && (v < min || v > max))
                Fail(when, "float value " + FloatToStr(v) + " outside " + FloatToStr(min) + ".." + FloatToStr(max) +
                               " with text '" + t + "'");
            return;
        }
        const int v = Integer->Value();
        const int min = Integer->MinValue();
        const int max = Integer->MaxValue();
        if (min != max && (v < min || v > max))
            Fail(when, "integer value " + std::to_string(v) + " outside " + std::to_string(min) + ".." +
                           std::to_string(max) + " with text '" + Integer->Text() + "'");
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TCustomControl* Other = new TCustomControl(Form.get());
    int FKind = 0;
    TCustomEdit* Edit = nullptr;
    TZyIntegerEdit* Integer = nullptr;
    TZySpinIntegerEdit* Spin = nullptr;
    TZyFloatEdit* Float = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    fuzz::Input in(Data, Size);
    Session session(in);
    session.Run(in);
    return 0;
}
