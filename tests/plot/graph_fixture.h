#pragma once
// A shown form holding one graph with its two primary axes, for the plot engine's tests.

#include <gtest/gtest.h>

#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

// The form's picture at one moment, for reading many pixels.
class Picture {
public:
    explicit Picture(TWinControl* Window) : FImage(ComposeWindowImage(Window)) { cairo_surface_flush(FImage.get()); }
    TColor At(int X, int Y) const {
        const unsigned char* row = cairo_image_surface_get_data(FImage.get()) +
                                   static_cast<std::ptrdiff_t>(Y) * cairo_image_surface_get_stride(FImage.get());
        return PixelToColor(reinterpret_cast<const std::uint32_t*>(row)[X]);
    }

private:
    SurfacePtr FImage;
};

// Whether two pictures agree on every pixel of the Width x Height at their top left.
inline ::testing::AssertionResult SamePixels(const Picture& A, const Picture& B, int Width, int Height) {
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (A.At(x, y) != B.At(x, y)) return ::testing::AssertionFailure() << "differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

// The graph "Graph1", 600 x 400, on a shown white form of 640 x 480.
class GraphScene {
public:
    GraphScene() {
        Form->SetBounds(0, 0, 640, 480);
        Form->SetColor(clWhite);
        Graph = new TZy2DGraph(Form.get());
        Graph->SetName("Graph1");
        Graph->SetParent(Form.get());
        Graph->SetBounds(0, 0, 600, 400);
        Form->Show();
        Application()->ProcessMessages();
    }
    GraphScene(const GraphScene&) = delete;
    GraphScene& operator=(const GraphScene&) = delete;
    virtual ~GraphScene() { Application()->OnException = nullptr; }

    TZyAxis* X() const { return Graph->PrimaryXAxis(); }
    TZyAxis* Y() const { return Graph->PrimaryYAxis(); }
    TRect Data() const { return Graph->DrawingWorld()->DataRect(); }
    void Paint() const { Application()->ProcessMessages(); }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
};

class GraphTest : public ::testing::Test, public GraphScene {};

// A line series "Series1" on the graph's primary axes showing the live vectors "XVector" and
// "YVector" (both empty).
class SeriesScene : public GraphScene {
public:
    SeriesScene() {
        XData = new TZyLiveVector(Form.get());
        XData->SetName("XVector");
        YData = new TZyLiveVector(Form.get());
        YData->SetName("YVector");
        Series = new TZyLineSeries(Form.get());
        Series->SetName("Series1");
        Series->SetXData(XData);
        Series->SetYData(YData);
    }

    TZyLiveVector* XData = nullptr;
    TZyLiveVector* YData = nullptr;
    TZyLineSeries* Series = nullptr;
};

class SeriesOnGraphTest : public ::testing::Test, public SeriesScene {};

// Counts the exceptions the application's loop reports (a paint that raised).
struct ExceptionCounter : TObject {
    int Count = 0;
    void Report(TObject*, const Exception&) { ++Count; }
};
