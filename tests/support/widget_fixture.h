#pragma once
// Shared pieces of the widget tests: a white form that owns nothing else, controls whose paint
// does what the test says, and a log of the order in which things happen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/application.h"
#include "platform/graphics/canvas.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/form.h"
#include "platform/widgets/graphiccontrol.h"
#include "platform/widgets/host.h"

using PaintAction = std::function<void(TCanvas*)>;

// A graphic control that runs Draw on its canvas in every paint and counts the paints.
class ProbeGraphic : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    PaintAction Draw;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        if (Draw) Draw(Canvas());
    }
};

// The same for a windowed control with its own canvas.
class ProbeCustom : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    PaintAction Draw;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        if (Draw) Draw(Canvas());
    }
};

// Fills the whole canvas area (far beyond any control) with one colour.
inline PaintAction FillWith(TColor color) {
    return [color](TCanvas* c) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(color);
        c->FillRect({-1000, -1000, 1000, 1000});
    };
}

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        Form->SetBounds(0, 0, 200, 100);
        Form->SetColor(clWhite);
    }
    ~WidgetTest() override { Application()->OnException = nullptr; }

    // Shows the form and paints everything pending.
    void ShowAndPaint() {
        Form->Show();
        Application()->ProcessMessages();
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
};
