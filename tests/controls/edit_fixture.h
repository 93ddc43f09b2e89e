#pragma once
// A shown form with one focused edit of type E, and a way to finish it as a form file would.

#include <string>

#include "platform/widgets/caret.h"
#include "tests/support/widget_fixture.h"

// Exposes the load completion, which computes the limits' text length.
template <class E>
class LoadedEdit : public E {
public:
    using E::E;
    void FinishLoading() { this->Loaded(); }
};

template <class E>
class EditFixture : public WidgetTest {
protected:
    EditFixture() {
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 100, 21);
        Other->SetParent(Form.get());
        Other->SetTop(50);
        ShowAndPaint();
        Edit->SetFocus();
    }
    ~EditFixture() override { DestroyCaret(); }

    // Empties the edit as the user would (select all, Backspace) and types Keys.
    void Retype(const std::string& keys) {
        SimulateKeyPress(1);
        SimulateKeyPress(U'\b');
        SimulateTyping(keys);
    }
    void Leave() { Other->SetFocus(); }

    LoadedEdit<E>* Edit = new LoadedEdit<E>(Form.get());
    ProbeCustom* Other = new ProbeCustom(Form.get());
};
