#pragma once
// A shown form with a graph, its axes, a series on two live vectors, and the library's editors
// registered once; an object inspector on the form's designer.

#include "design/ZyTessaplotPropertyEditors.h"
#include "platform/designer/inspector.h"
#include "tests/plot/graph_fixture.h"

class DesignTest : public SeriesOnGraphTest {
protected:
    static void SetUpTestSuite() {
        static const bool registered = (RegisterEditors(), true);
        (void)registered;
    }
    DesignTest() {
        X()->SetName("XAxis1");
        Y()->SetName("YAxis1");
    }
    TZyAxis* NewAxis(const char* Name, TZyAxisPos Position) {
        auto* axis = new TZyAxis(Form.get());
        axis->SetName(Name);
        axis->SetPosition(Position);
        axis->SetParent(Graph);
        return axis;
    }
    // Runs Script on the modal form a dialog shows, with mrNone letting the form's ModalResult count.
    template <class F, class S>
    static DialogHookGuard Dialog(S Script) {
        return DialogHookGuard([Script](const DialogRequest& request) {
            Script(dynamic_cast<F*>(request.Form));
            return mrNone;
        });
    }

    TFormDesigner Designer{Form.get()};
    TObjectInspector Inspector{&Designer};
};
