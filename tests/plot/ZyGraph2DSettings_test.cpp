// The graph's settings with its axes and series, a whole graph saved and read into a fresh one,
// hand-edited files, and the metafile and clipboard export.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "core/ZyLargeIni.h"
#include "platform/widgets/clipboard.h"
#include "plot/ZyDataSeriesSymbols.h"
#include "plot/ZyLegend.h"
#include "tests/plot/graph_fixture.h"
#include "tests/support/ini_sections.h"
#include "tests/support/temp_folder.h"

namespace {

// Compares two image surfaces row by row after flushing pending drawing to memory. Surfaces of
// different sizes count as different. Only width × 4 bytes are compared per row, so the stride
// padding at row ends is ignored.
bool SamePixels(cairo_surface_t* A, cairo_surface_t* B) {
    cairo_surface_flush(A);
    cairo_surface_flush(B);
    const int width = cairo_image_surface_get_width(A);
    const int height = cairo_image_surface_get_height(A);
    if (width != cairo_image_surface_get_width(B) || height != cairo_image_surface_get_height(B)) return false;
    for (int y = 0; y < height; ++y) {
        const unsigned char* a = cairo_image_surface_get_data(A) + y * cairo_image_surface_get_stride(A);
        const unsigned char* b = cairo_image_surface_get_data(B) + y * cairo_image_surface_get_stride(B);
        if (std::memcmp(a, b, static_cast<std::size_t>(width) * 4) != 0) return false;
    }
    return true;
}

// Reads the 32-bit pixel at (X, Y) in native byte order. For an ARGB32 image the top byte is
// alpha, so shifting right by 24 gives the opacity.
std::uint32_t Argb(cairo_surface_t* Image, int X, int Y) {
    cairo_surface_flush(Image);
    const unsigned char* row = cairo_image_surface_get_data(Image) + Y * cairo_image_surface_get_stride(Image);
    return reinterpret_cast<const std::uint32_t*>(row)[X];
}

// Counts the pixels of row Y whose alpha is 0xFF.
int OpaqueInRow(cairo_surface_t* Image, int Y) {
    int opaque = 0;
    for (int x = 0; x < cairo_image_surface_get_width(Image); ++x)
        if (Argb(Image, x, Y) >> 24 == 0xFF) ++opaque;
    return opaque;
}

// Returns the row with the most fully opaque pixels. Ties keep the earlier row, and row 0 wins if
// no row beats it.
int LongestOpaqueRow(cairo_surface_t* Image) {
    int best = 0;
    for (int y = 1; y < cairo_image_surface_get_height(Image); ++y)
        if (OpaqueInRow(Image, y) > OpaqueInRow(Image, best)) best = y;
    return best;
}

// Allocations made while it lives are not reported as leaks.
struct LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#endif
};

// A metafile's recording replayed onto a transparent image of its size.
SurfacePtr Replay(const TMetafile& Metafile) {
    // A new ARGB32 image surface starts fully transparent. Painting the recording at (0, 0)
    // therefore leaves undrawn areas with alpha 0.
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Metafile.Width(), Metafile.Height()));
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_surface(cr, Metafile.Recording(), 0, 0);
    cairo_paint(cr);
    // Only the drawing context is destroyed here; the image lives on in the returned SurfacePtr.
    cairo_destroy(cr);
    return image;
}

// The fixture's form, named and known to the application, so that the series' component references
// resolve; two line series on the graph.
class GraphSettingsTest : public SeriesOnGraphTest {
protected:
    GraphSettingsTest() {
        Form->SetName("SettingsForm");
        Application()->InsertComponent(Form.get());
        Series->SetName("Series1");
        // The second series shares the base fixture's X and Y vectors, so both series draw the
        // same 11 points (x 0–10, y = x²).
        Second = new TZyLineSeries(Form.get());
        Second->SetName("Series2");
        Second->SetXData(XData);
        Second->SetYData(YData);
        for (int i = 0; i <= 10; ++i) {
            XData->Add(i);
            YData->Add(i * i);
        }
        // Paints once so every test starts from a laid-out, calculated graph.
        Paint();
    }
    // Removes the form before the fixture destroys it, so the application keeps no pointer to it.
    ~GraphSettingsTest() override { Application()->RemoveComponent(Form.get()); }

    TZyLineSeries* Second = nullptr;
    TZyIniList Ini;
};

TEST_F(GraphSettingsTest, SavesItsKeysThenAxesThenSeries) {
    Graph->SaveOutfit("G", &Ini);
    // Section order is: the graph's own keys, then the X and Y axes, then the series numbered from
    // 1.
    EXPECT_EQ(SectionNames(Ini), (std::vector<std::string>{"G", "G.XAxis1", "G.YAxis1", "G.Series(1)", "G.Series(2)"}));
    std::vector<std::string> expected = {"ShowTitle", "Caption"};
    for (const std::string& ident : FontIdents("Font")) expected.push_back(ident);
    for (const char* ident : {"Color", "DataColor", "ZeroOrigin"}) expected.push_back(ident);
    // Each of the five line styles writes its four fields as "Style.Field".
    for (const char* style : {"FrameLine", "MajorGridX", "MinorGridX", "MajorGridY", "MinorGridY"})
        for (const char* field : {"Visible", "Color", "Style", "Width"})
            expected.push_back(std::string(style) + "." + field);
    // SeriesCount is written last and equals the number of series saved.
    expected.push_back("SeriesCount");
    EXPECT_EQ(SectionIdents(Ini, "G"), expected);
    EXPECT_EQ(Ini.ReadInteger("G", "SeriesCount", -1), 2);
}

// Two series are stored. A third series added after saving reads the first stored series' section,
// so it turns red like Series.
TEST_F(GraphSettingsTest, SeriesBeyondTheStoredOnesReadFromTheFirstAgain) {
    Series->LineStyle()->SetColor(clRed);
    Second->LineStyle()->SetColor(clBlue);
    Graph->SaveOutfit("G", &Ini);
    auto* third = new TZyLineSeries(Form.get());
    third->SetXData(XData);
    third->SetYData(YData);
    Series->LineStyle()->SetColor(clGreen);
    Second->LineStyle()->SetColor(clGreen);
    Graph->LoadOutfit("G", &Ini);
    EXPECT_EQ(Series->LineStyle()->Color(), clRed);
    EXPECT_EQ(Second->LineStyle()->Color(), clBlue);
    EXPECT_EQ(third->LineStyle()->Color(), clRed);
}

TEST_F(GraphSettingsTest, NoStoredSeriesLeavesTheSeries) {
    Series->LineStyle()->SetColor(clRed);
    Graph->SaveOutfit("G", &Ini);
    // With SeriesCount overwritten to 0, the series sections still in the file must be ignored on
    // load.
    Ini.WriteInteger("G", "SeriesCount", 0);
    Series->LineStyle()->SetColor(clGreen);
    Graph->LoadOutfit("G", &Ini);
    EXPECT_EQ(Series->LineStyle()->Color(), clGreen);
}

// An axis parented to another graph is neither written nor read, even when a matching section is
// added to the file by hand.
TEST_F(GraphSettingsTest, AxesOfAnotherGraphStayOutside) {
    auto* other = new TZy2DGraph(Form.get());
    other->SetParent(Form.get());
    auto* foreign = new TZyAxis(Form.get());
    foreign->SetName("ForeignAxis");
    foreign->SetParent(other);
    Graph->SaveOutfit("G", &Ini);
    EXPECT_FALSE(Ini.SectionExists("G.ForeignAxis"));
    Ini.WriteInteger("G.ForeignAxis", "Scaling", AxLog);
    Graph->LoadOutfit("G", &Ini);
    EXPECT_EQ(foreign->Scaling(), AxNormal);
}

// Unnamed axes would all write into "G.": each gets a numbered section of its own instead.
TEST_F(GraphSettingsTest, UnnamedAxesKeepSectionsOfTheirOwn) {
    // Both axes are unnamed. They are numbered Axis(1) and Axis(2) in creation order, and each
    // must get its own values back on load, never the other's.
    TZyAxis* unnamed[2];
    for (TZyAxis*& axis : unnamed) {
        axis = new TZyAxis(Form.get());
        axis->SetParent(Graph);
        axis->SetPosition(AxRightPos);
    }
    unnamed[0]->SetScaling(AxLog);
    unnamed[1]->SetTickLength(3);
    Graph->SaveOutfit("G", &Ini);
    EXPECT_FALSE(Ini.SectionExists("G."));
    EXPECT_EQ(Ini.ReadInteger("G.Axis(1)", "Scaling", -1), AxLog);
    EXPECT_EQ(Ini.ReadInteger("G.Axis(2)", "Scaling", -1), AxNormal);
    unnamed[0]->SetScaling(AxNormal);
    unnamed[1]->SetTickLength(6);
    Graph->LoadOutfit("G", &Ini);
    EXPECT_EQ(unnamed[0]->Scaling(), AxLog);
    EXPECT_EQ(unnamed[0]->TickLength(), 6);
    EXPECT_EQ(unnamed[1]->Scaling(), AxNormal);
    EXPECT_EQ(unnamed[1]->TickLength(), 3);
}

TEST_F(GraphSettingsTest, CaptionWithLineBreaksStaysInItsEntry) {
    // The caption holds line breaks and text shaped like a section header and a key. Saving must
    // still produce exactly five sections, leave G.XAxis1's Scaling alone, and load the caption
    // back unchanged.
    Graph->SetCaption("Run 3\r\n[G.XAxis1]\nScaling=7");
    Graph->SaveOutfit("G", &Ini);
    EXPECT_EQ(SectionNames(Ini).size(), 5U);
    EXPECT_EQ(Ini.ReadInteger("G.XAxis1", "Scaling", -1), AxNormal);
    Graph->SetCaption("");
    Graph->LoadOutfit("G", &Ini);
    EXPECT_EQ(Graph->GetCaption(), "Run 3\r\n[G.XAxis1]\nScaling=7");
    EXPECT_EQ(X()->Scaling(), AxNormal);
}

// A file edited by hand: nothing in it stops the graph from painting, and the unusable values
// leave the properties as they were.
TEST_F(GraphSettingsTest, HandEditedFileWithBadValues) {
    // The file is written inside the inner block, so the ofstream is closed and flushed before
    // TZyLargeIniFile opens it.
    TempFolder folder;
    {
        std::ofstream file(folder / "graph.ini");
        // Every value here is unusable except the Y axis' Scaling entry. The others are a colour
        // name, an out-of-range style, a non-numeric width, a negative count, nan, a number beyond
        // double's range, INT_MIN and zero tick parts. The Y axis' Scaling entry is expected to
        // take effect as AxLog.
        file << "[G]\nColor=pink\nFont.Size=99999999\nFrameLine.Style=42\nFrameLine.Width=x\nSeriesCount=-3\n"
                "[G.XAxis1]\nScaling=9\nStartEnd=7\nStart=nan\nStop=1e400\nMajorTickLength=-2147483648\n"
                "AutoTicks=0\nTickPart=0\n"
                "[G.YAxis1]\nScaling=1\nTickPart=-1\nStopEnd=255\n";
    }
    // These snapshots let the test check that rejected values leave the properties as they were.
    const TColor color = Graph->Color();
    const TPenStyle frameStyle = Graph->FrameLine()->Style();
    const int majorTickLength = X()->MajorTickLength();
    TZyLargeIniFile ini(folder / "graph.ini");
    ExceptionCounter errors;
    Application()->OnException = TExceptionEvent(&errors, &ExceptionCounter::Report);
    Graph->LoadOutfit("G", &ini);
    Paint();
    // Neither loading nor the paint after it may report any exception.
    EXPECT_EQ(errors.Count, 0);
    EXPECT_EQ(Graph->Color(), color);
    EXPECT_EQ(Graph->FrameLine()->Style(), frameStyle);
    // The huge font size only needs to end up at most MaxSettingsFontSize.
    EXPECT_LE(Graph->GetTitleFont()->Size(), MaxSettingsFontSize);
    EXPECT_EQ(X()->Scaling(), AxNormal);
    EXPECT_EQ(X()->StartEnd(), AxAutoRange);
    EXPECT_EQ(X()->MajorTickLength(), majorTickLength);
    // TickPart must stay positive even though the file gives 0 for X and -1 for Y.
    EXPECT_GT(X()->TickPart(), 0.0);
    EXPECT_EQ(Y()->Scaling(), AxLog);
    EXPECT_EQ(Y()->StopEnd(), AxAutoRange);
    // A negative SeriesCount must leave the series untouched.
    EXPECT_EQ(Series->LineStyle()->Visible(), true);
}

// ---- zoom ------------------------------------------------------------------------------------------

TEST_F(GraphSettingsTest, ZoomIgnoresTheDragDirectionAndOtherGraphs) {
    auto* other = new TZy2DGraph(Form.get());
    other->SetParent(Form.get());
    auto* foreign = new TZyAxis(Form.get());
    foreign->SetParent(other);
    const TRect data = Data();
    // The selection is 200 by 160 pixels inside the data rectangle.
    const TRect down{data.Left + 50, data.Top + 40, data.Left + 250, data.Top + 200};
    // The axis expects a position relative to the data rectangle's left edge, hence the
    // subtraction.
    const double left = X()->IntToRealPosition(down.Left - data.Left);
    Graph->ZoomTo(down);
    const double xStart = X()->GetStart(), yStart = Y()->GetStart(), yStop = Y()->GetStop();
    EXPECT_LT(yStart, yStop);
    EXPECT_EQ(xStart, left);
    // Zooming this graph must not give the other graph's axis any zoom history.
    EXPECT_EQ(foreign->CanZoomBack(), false);
    // Both axes go back to their earlier ranges, so the second zoom starts from the same state as
    // the first.
    X()->ZoomBack();
    Y()->ZoomBack();
    Paint();
    // The same rectangle with top and bottom swapped must give identical ranges.
    Graph->ZoomTo({down.Left, down.Bottom, down.Right, down.Top});  // dragged upwards
    EXPECT_EQ(X()->GetStart(), xStart);
    EXPECT_EQ(Y()->GetStart(), yStart);
    EXPECT_EQ(Y()->GetStop(), yStop);
}

// ---- a whole graph saved and read into a fresh one ----------------------------------------------

// A form "RoundTrip" with a graph, a secondary axis, a line series with a filled area and a data
// series with symbols. Styled, it gets a look that differs from the defaults everywhere the
// settings reach.
ComponentPtr<TForm> BuildRoundTripForm(bool Styled) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetName("RoundTrip");
    form->SetBounds(0, 0, 640, 480);
    form->SetColor(clWhite);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetName("Graph1");
    graph->SetParent(form.get());
    graph->SetBounds(0, 0, 600, 420);
    graph->HandleNeeded();
    auto* secondary = new TZyAxis(form.get());
    secondary->SetName("SecondaryAxis1");
    secondary->SetParent(graph);
    secondary->SetPosition(AxRightPos);
    auto* x = new TZyLiveVector(form.get());
    x->SetName("XVector");
    auto* y = new TZyLiveVector(form.get());
    y->SetName("YVector");
    auto* z = new TZyLiveVector(form.get());
    z->SetName("ZVector");
    // Twenty points: x runs from 0.5 to 10, y from 3.25 to 8, and z from 1 down to 0.05. Every z
    // is positive, which suits the logarithmic secondary axis.
    for (int i = 1; i <= 20; ++i) {
        x->Add(i * 0.5);
        y->Add(3.0 + i * 0.25);
        z->Add(1.0 / i);
    }
    auto* line = new TZyLineSeries(form.get());
    line->SetName("Line1");
    line->SetXData(x);
    line->SetYData(y);
    auto* points = new TZyDataSeries(form.get());
    points->SetName("Points1");
    points->SetXData(x);
    points->SetYData(z);
    // The plain form has the same components and names, so the section names in a saved file match
    // those of the styled form.
    if (!Styled) return form;

    graph->SetCaption("Round \\itrip");
    graph->SetShowTitle(true);
    graph->GetTitleFont()->SetSize(14);
    graph->GetTitleFont()->SetStyle({fsBold});
    graph->SetColor(clWhite);
    graph->SetDataColor(clCream);
    graph->FrameLine()->SetVisible(true);
    graph->FrameLine()->SetColor(clNavy);
    graph->MajorGridX()->SetVisible(true);
    graph->MajorGridX()->SetColor(clGray);
    graph->MinorGridY()->SetVisible(true);
    graph->MinorGridY()->SetColor(clSilver);
    graph->MinorGridY()->SetStyle(psDash);
    TZyAxis* xAxis = graph->PrimaryXAxis();
    xAxis->Font()->SetSize(11);
    xAxis->Font()->SetColor(clMaroon);
    xAxis->SetUserCaption("t / s");
    xAxis->SetDoUserCaption(true);
    xAxis->SetShowCaption(true);
    xAxis->SetAxisColor(clBlue);
    xAxis->SetMajorTickColor(clRed);
    // A fixed range of -2 to 12 encloses the x data (0.5 to 10), so the styled picture differs
    // from an auto-ranged one.
    xAxis->SetStartEnd(AxFixed);
    xAxis->SetStopEnd(AxFixed);
    xAxis->SetStart(-2);
    xAxis->SetStop(12);
    xAxis->SetAutoTicks(false);
    xAxis->SetTickPart(0.1);
    xAxis->SetMajorTickPart(0.5);
    xAxis->SetLabelPart(0.5);
    TZyAxis* yAxis = graph->PrimaryYAxis();
    yAxis->SetTwisted(true);
    yAxis->SetCaptionScalingsGap(6);
    yAxis->CaptionFont()->SetStyle({fsItalic});
    secondary->SetScaling(AxLogEE);
    secondary->SetTickColor(clGreen);
    points->SetYAxis(secondary);
    line->LineStyle()->SetColor(clPurple);
    line->LineStyle()->SetWidth(3);
    line->AreaStyle()->SetVisible(true);
    line->AreaStyle()->SetColor(clMoneyGreen);
    line->AreaStyle()->SetDrawXOred(false);
    line->SetUserCaption("Line");
    line->SetDoUserCaption(true);
    points->LineStyle()->SetVisible(false);
    return form;
}

// Looks up the graph by name. The result is nullptr if no component is named "Graph1" or it is not
// a TZy2DGraph.
TZy2DGraph* GraphOf(TForm* Form) { return dynamic_cast<TZy2DGraph*>(Form->FindComponent("Graph1")); }

SurfacePtr ShowAndCompose(TForm* Form) {
    // Showing the form and processing pending messages lets painting finish before the window
    // image is composed.
    Form->Show();
    Application()->ProcessMessages();
    return ComposeWindowImage(Form);
}

TEST(GraphRoundTripTest, FreshGraphReadsTheSamePicture) {
    TZyIniList ini;
    SurfacePtr styled;
    {
        ComponentPtr<TForm> form = BuildRoundTripForm(true);
        Application()->InsertComponent(form.get());
        styled = ShowAndCompose(form.get());
        GraphOf(form.get())->SaveOutfit("G", &ini);
        Application()->RemoveComponent(form.get());
    }
    ComponentPtr<TForm> form = BuildRoundTripForm(false);
    Application()->InsertComponent(form.get());
    const SurfacePtr plain = ShowAndCompose(form.get());
    // Without loading, the plain form must look different; otherwise the final comparison would
    // prove nothing.
    EXPECT_FALSE(SamePixels(plain.get(), styled.get()));
    GraphOf(form.get())->LoadOutfit("G", &ini);
    const SurfacePtr loaded = ShowAndCompose(form.get());
    EXPECT_TRUE(SamePixels(loaded.get(), styled.get()));
    // What the fresh graph writes is what the styled one wrote.
    TZyIniList again;
    GraphOf(form.get())->SaveOutfit("G", &again);
    // Only sections of the first save are compared, so a section that appears only in `again`
    // would go unnoticed.
    for (const std::string& section : SectionNames(ini))
        EXPECT_EQ(SectionLines(again, section), SectionLines(ini, section)) << section;
    Application()->RemoveComponent(form.get());
}

// ---- metafile and clipboard ---------------------------------------------------------------------

class GraphMetafileTest : public GraphSettingsTest {
protected:
    // Clears the clipboard after each test so its content does not carry over into the next one.
    ~GraphMetafileTest() override { Clipboard()->Clear(); }
};

TEST_F(GraphMetafileTest, RecordsTheGraphOnATransparentBackground) {
    // The test relies on the default button-face colour, the case that is recorded as transparent.
    ASSERT_EQ(Graph->Color(), clBtnFace);
    TMetafile* metafile = Graph->GetMetafile();
    // The metafile flag must be off again once GetMetafile returns.
    EXPECT_FALSE(Graph->PaintingToMetafile());
    EXPECT_EQ(metafile->Width(), Graph->Width());
    EXPECT_EQ(metafile->Height(), Graph->Height());
    EXPECT_TRUE(metafile->Transparent());
    // Below the scale labels, in the bottom right corner, nothing is drawn.
    const TPoint empty{Graph->Width() - 3, Graph->Height() - 3};
    const SurfacePtr image = Replay(*metafile);
    EXPECT_EQ(Argb(image.get(), empty.X, empty.Y) >> 24, 0U);
    // The X axis line is there.
    const int axisRow = LongestOpaqueRow(image.get());
    EXPECT_GT(OpaqueInRow(image.get(), axisRow), Data().Width() / 2);
    // The same holds for the PNG file written from it.
    TempFolder folder;
    // The ".png" name writes a bitmap. Reading it back must give the same transparency and the
    // same axis row.
    metafile->SaveToFile(folder / "graph.png");
    SurfacePtr png(cairo_image_surface_create_from_png((folder / "graph.png").c_str()));
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(Argb(png.get(), empty.X, empty.Y) >> 24, 0U);
    EXPECT_EQ(OpaqueInRow(png.get(), axisRow), OpaqueInRow(image.get(), axisRow));
}

// The switch concerns the button-face colour only: a graph of any other colour keeps its background.
TEST_F(GraphMetafileTest, ColouredGraphKeepsItsBackground) {
    Graph->SetColor(clYellow);
    const SurfacePtr image = Replay(*Graph->GetMetafile());
    // 0xFFFFFF00 is opaque yellow in ARGB order: alpha, red and green at full, blue at zero.
    EXPECT_EQ(Argb(image.get(), Graph->Width() - 3, Graph->Height() - 3), 0xFFFFFF00U);
}

// The text of the SVG file written from the graph's metafile.
std::string SvgOf(TZy2DGraph* Graph, const std::string& FileName) {
    {
        // Cairo 1.16's SVG backend leaks the nested recordings of child windows (see the README).
        [[maybe_unused]] const LeakCheckPause pause;  // empty without AddressSanitizer
        // The ".svg" name makes SaveToFile write SVG text.
        Graph->GetMetafile()->SaveToFile(FileName);
    }
    std::ifstream file(FileName);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(GraphMetafileTest, TheSvgFileHasNoBackground) {
    TempFolder folder;
    const std::string svg = SvgOf(Graph, folder / "graph.svg");
    ASSERT_NE(svg.find("<svg"), std::string::npos);
    // clBtnFace is 240, 240, 240: 94.117647% of full intensity.
    EXPECT_EQ(svg.find("94.117647%"), std::string::npos);
    Graph->SetColor(ColorToRGB(clBtnFace));  // the same grey, but not the system colour, is painted
    // The plain RGB grey is painted, so the percentage that was absent from the first file must
    // now appear.
    EXPECT_NE(SvgOf(Graph, folder / "grey.svg").find("94.117647%"), std::string::npos);
}

// A legend of the button-face colour is white in the metafile, as the graph's background goes.
TEST_F(GraphMetafileTest, LegendIsWhiteInTheMetafile) {
    auto* legend = new TZyLegend(Form.get());
    legend->SetAssignedGraph(Graph);
    legend->SetParent(Graph);
    legend->SetLeft(100);
    legend->SetTop(40);
    Paint();
    ASSERT_EQ(legend->Color(), clBtnFace);
    const SurfacePtr image = Replay(*Graph->GetMetafile());
    // In the replayed metafile, the pixel near the legend's bottom-left corner is opaque white. On
    // screen, the same spot keeps the button-face grey.
    EXPECT_EQ(Argb(image.get(), legend->Left() + 2, legend->Top() + legend->Height() - 3), 0xFFFFFFFFU);
    EXPECT_EQ(Picture(Form.get()).At(legend->Left() + 2, legend->Top() + legend->Height() - 3), ColorToRGB(clBtnFace));
}

TEST_F(GraphMetafileTest, EachCallRepaintsTheSameMetafile) {
    TMetafile* first = Graph->GetMetafile();
    // Holding a reference keeps the first recording alive, so a new recording cannot reuse its
    // address and make the inequality check pass or fail by chance.
    cairo_surface_t* firstRecording = cairo_surface_reference(first->Recording());
    TMetafile* second = Graph->GetMetafile();
    // Every call returns the same TMetafile object, and Metafile() returns it too, but each call
    // gives it a new recording.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second, Graph->Metafile());
    EXPECT_NE(second->Recording(), firstRecording);
    cairo_surface_destroy(firstRecording);
}

TEST_F(GraphMetafileTest, ClipboardGetsTheOldMetafileFormat) {
    // Text placed first must be replaced: after copying, only the old metafile-picture format
    // remains on the clipboard.
    Clipboard()->SetAsText("before");
    Graph->CopyToClipboard();
    EXPECT_TRUE(Clipboard()->HasFormat(CF_METAFILEPICT));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_ENHMETAFILE));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
    TMetafile pasted;
    pasted.Assign(Clipboard());
    EXPECT_EQ(pasted.Width(), Graph->Width());
    EXPECT_TRUE(pasted.HasRecording());
    // The graph's own metafile stays enhanced, even though the clipboard was given the old format.
    EXPECT_TRUE(Graph->Metafile()->Enhanced());
    EXPECT_FALSE(Graph->PaintingToMetafile());
}

}  // namespace
