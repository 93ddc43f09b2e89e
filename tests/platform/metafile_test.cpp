// Metafiles: recording, replay onto a canvas, and export to PNG, SVG and PDF.

#include "platform/graphics/metafile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "pixelprobe.h"
#include "platform/rtl/exceptions.h"

namespace {

// A scene with every kind of primitive, far-out coordinates and a clip.
void DrawScene(TCanvas& canvas) {
    canvas.Pen()->SetColor(clRed);
    canvas.MoveTo(3, 4);
    canvas.LineTo(117, 61);
    canvas.Pen()->SetStyle(psDashDot);
    canvas.MoveTo(0, 70);
    canvas.LineTo(119, 75);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Brush()->SetColor(clYellow);
    canvas.Rectangle(10, 10, 40, 30);
    canvas.Brush()->SetStyle(bsCross);
    canvas.Ellipse(50, 10, 90, 50);
    const std::vector<TPoint> triangle = {{60, 60}, {110, 65}, {80, 20}};
    canvas.Brush()->SetColor(clTeal);
    canvas.Polygon(triangle.data(), 3);
    canvas.Pen()->SetWidth(3);
    canvas.Polyline(triangle.data(), 3);
    canvas.Pen()->SetWidth(1);
    canvas.SetWindowOrg(-5, -5);
    canvas.IntersectClipRect(0, 0, 100, 60);
    canvas.MoveTo(-(1 << 30), 50);
    canvas.LineTo(1 << 30, 52);
    canvas.SetPixels(90, 5, clBlue);
    canvas.Font()->SetSize(12);
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(20, 40, "Ag 1.5");
    canvas.Font()->SetOrientation(900);
    canvas.TextOut(100, 60, "Up");
}

std::string Head(const std::string& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string head(count, '\0');
    in.read(head.data(), static_cast<std::streamsize>(count));
    return head.substr(0, static_cast<std::size_t>(in.gcount()));
}

struct TempDir {
    std::filesystem::path Path = std::filesystem::temp_directory_path() / ("helvora-metafile-" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(Path); }
    ~TempDir() { std::filesystem::remove_all(Path); }
    std::string File(const char* name) const { return (Path / name).string(); }
};

}  // namespace

TEST(MetafileTest, ReplayEqualsDirectDrawing) {
    TBitmap direct(120, 80);
    DrawScene(*direct.Canvas());

    TMetafile metafile;
    metafile.SetWidth(120);
    metafile.SetHeight(80);
    {
        TMetafileCanvas recording(&metafile);
        DrawScene(recording);
    }
    ASSERT_TRUE(metafile.HasRecording());

    TBitmap replayed(120, 80);
    replayed.Canvas()->Draw(0, 0, &metafile);
    EXPECT_TRUE(SamePixels(direct, replayed));

    const TempDir dir;
    metafile.SaveToFile(dir.File("scene.png"));
    TBitmap loaded;
    loaded.LoadFromFile(dir.File("scene.png"));
    EXPECT_TRUE(SamePixels(direct, loaded));
}

TEST(MetafileTest, ExportsPngSvgAndPdf) {
    TMetafile metafile;
    {
        TMetafileCanvas recording(&metafile);  // no size given: the ink decides
        DrawScene(recording);
    }
    EXPECT_GT(metafile.Width(), 100);
    EXPECT_GT(metafile.Height(), 60);
    const TempDir dir;
    struct Case { const char* name; std::string magic; };
    const Case cases[] = {{"a.png", "\x89PNG"}, {"a.SVG", "<?xml"}, {"a.pdf", "%PDF"}};
    for (const auto& c : cases) {
        metafile.SaveToFile(dir.File(c.name));
        EXPECT_EQ(Head(dir.File(c.name), c.magic.size()), c.magic) << c.name;
    }
    EXPECT_NE(Head(dir.File("a.SVG"), 4096).find("<svg"), std::string::npos);
    EXPECT_THROW(metafile.SaveToFile(dir.File("a.bmp")), EInOutError);
    EXPECT_THROW(metafile.SaveToFile(dir.File("missing/a.png")), EInOutError);
}

TEST(MetafileTest, AssignSharesTheRecordingAndClearDropsIt) {
    TMetafile metafile;
    metafile.SetWidth(20);
    metafile.SetHeight(20);
    {
        TMetafileCanvas recording(&metafile);
        recording.Brush()->SetColor(clRed);
        recording.FillRect(Rect(0, 0, 5, 5));
    }
    TMetafile copy;
    copy.Assign(&metafile);
    metafile.Clear();
    EXPECT_FALSE(metafile.HasRecording());
    TBitmap bitmap(20, 20);
    bitmap.Canvas()->Draw(2, 3, &copy);
    EXPECT_EQ(BoundsOf(InkedPixels(bitmap)), Rect(2, 3, 7, 8));
}

TEST(BitmapTest, ResizingKeepsPixelsAndLoadingBadFilesRaises) {
    TBitmap bitmap(10, 10);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(Rect(0, 0, 10, 10));
    bitmap.SetSize(20, 5);
    EXPECT_EQ(bitmap.Canvas()->Pixels(9, 4), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(10, 4), clWhite);
    bitmap.Canvas()->LineTo(19, 0);  // the canvas follows the new pixels
    EXPECT_EQ(bitmap.Canvas()->Pixels(15, 0), clBlack);
    EXPECT_THROW(bitmap.LoadFromFile("/nonexistent/picture.png"), EInOutError);
    EXPECT_EQ(bitmap.Width(), 20);
}
