// Metafiles: recording, replay onto a canvas, and export to PNG, SVG and PDF.

#include "platform/graphics/metafile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pixelprobe.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/file_size_limit.h"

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
    // The origin shift and the clip make later coordinates differ from device pixels, and the line
    // from -2^30 to 2^30 runs far outside the clip.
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
    // Reads at most count bytes; a short or missing file gives a shorter or empty string, because
    // only gcount bytes are kept.
    std::ifstream in(file, std::ios::binary);
    std::string head(count, '\0');
    in.read(head.data(), static_cast<std::streamsize>(count));
    return head.substr(0, static_cast<std::size_t>(in.gcount()));
}

struct TempDir {
    std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("helvora-metafile-" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(Path); }
    ~TempDir() { std::filesystem::remove_all(Path); }
    std::string File(const char* name) const { return (Path / name).string(); }
};

// A length of the SVG root's attribute Name in inches; a bare number is a CSS pixel (1/96 inch).
double SvgInches(const std::string& Svg, const std::string& Name) {
    // The attribute is looked for only after the first "<svg", and -1 is returned when either is
    // missing.
    const std::size_t root = Svg.find("<svg");
    const std::size_t at = Svg.find(" " + Name + "=\"", root);
    if (root == std::string::npos || at == std::string::npos) return -1;
    std::size_t unit = 0;
    // The + 3 skips the leading space, the '=' and the quote; stod stops at the unit, so "144pt"
    // gives 144 and suffix "pt", 2 inches.
    const double value = std::stod(Svg.substr(at + Name.size() + 3), &unit);
    const std::string suffix = Svg.substr(at + Name.size() + 3 + unit, 2);
    if (suffix == "pt") return value / 72.0;
    if (suffix == "in") return value;
    return value / 96.0;
}

// The page width and height of a PDF in inches, from its media box.
std::pair<double, double> PdfInches(const std::string& Pdf) {
    const std::size_t at = Pdf.find("/MediaBox");
    if (at == std::string::npos) return {-1, -1};
    std::istringstream box(Pdf.substr(Pdf.find('[', at) + 1));
    double left = 0, top = 0, right = 0, bottom = 0;
    // The box is read as four numbers after '['; PDF units are 1/72 inch, so [0 0 144 108] gives 2
    // by 1.5 inches.
    box >> left >> top >> right >> bottom;
    return {(right - left) / 72.0, (bottom - top) / 72.0};
}

}  // namespace

TEST(MetafileTest, ReplayEqualsDirectDrawing) {
    TBitmap direct(120, 80);
    DrawScene(*direct.Canvas());

    TMetafile metafile;
    metafile.SetWidth(120);
    metafile.SetHeight(80);
    {
        // The recording canvas ends at the closing brace, before the metafile is checked or drawn.
        TMetafileCanvas recording(&metafile);
        DrawScene(recording);
    }
    ASSERT_TRUE(metafile.HasRecording());

    TBitmap replayed(120, 80);
    // Replaying at (0, 0) on a bitmap of the same size must reproduce the direct drawing pixel for
    // pixel.
    replayed.Canvas()->Draw(0, 0, &metafile);
    EXPECT_TRUE(SamePixels(direct, replayed));

    const TempDir dir;
    metafile.SaveToFile(dir.File("scene.png"));
    TBitmap loaded;
    loaded.LoadFromFile(dir.File("scene.png"));
    // The PNG export, read back, must match too.
    EXPECT_TRUE(SamePixels(direct, loaded));
}

TEST(MetafileTest, ExportsPngSvgAndPdf) {
    TMetafile metafile;
    {
        TMetafileCanvas recording(&metafile);  // no size given: the ink decides
        DrawScene(recording);
    }
    // The scene reaches past x = 100 and y = 60, so the measured extent must exceed both.
    EXPECT_GT(metafile.Width(), 100);
    EXPECT_GT(metafile.Height(), 60);
    const TempDir dir;
    struct Case {
        const char* name;
        std::string magic;
    };
    // These are the standard leading bytes of each format; "a.SVG" makes the extension match
    // case-insensitive.
    const Case cases[] = {{"a.png", "\x89PNG"}, {"a.SVG", "<?xml"}, {"a.pdf", "%PDF"}};
    for (const auto& c : cases) {
        metafile.SaveToFile(dir.File(c.name));
        EXPECT_EQ(Head(dir.File(c.name), c.magic.size()), c.magic) << c.name;
    }
    EXPECT_NE(Head(dir.File("a.SVG"), 4096).find("<svg"), std::string::npos);
    // An unknown extension and a directory that does not exist both raise EInOutError.
    EXPECT_THROW(metafile.SaveToFile(dir.File("a.bmp")), EInOutError);
    EXPECT_THROW(metafile.SaveToFile(dir.File("missing/a.png")), EInOutError);
}

// A save that cannot be written (the disk full) raises with the system's reason after its own
// message, and leaves the file that was there, and no half-written file beside it.
TEST(MetafileTest, AFailedExportSaysWhyAndLeavesWhatWasThere) {
    TMetafile metafile;
    metafile.SetWidth(120);
    metafile.SetHeight(80);
    {
        TMetafileCanvas recording(&metafile);
        DrawScene(recording);
    }
    TBitmap bitmap(120, 80);
    DrawScene(*bitmap.Canvas());
    const TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> save;
        const char* message;  // before the reason; the file's name follows it
    };
    const Case cases[] = {
        {"a.png", [&](const std::string& f) { metafile.SaveToPNG(f); }, "Cannot write "},
        {"c.png", [&](const std::string& f) { metafile.SaveToFile(f); }, "Cannot write "},
        {"a.svg", [&](const std::string& f) { metafile.SaveToSVG(f); }, "Cannot write file \""},
        {"a.pdf", [&](const std::string& f) { metafile.SaveToPDF(f); }, "Cannot write file \""},
        {"b.png", [&](const std::string& f) { bitmap.SaveToFile(f); }, "Cannot write "},
    };
    std::set<std::string> names;
    for (const Case& c : cases) {
        const std::string file = dir.File(c.name);
        // The first save writes a good file to compare with after the failed one.
        c.save(file);
        names.insert(c.name);
        const std::string good = Head(file, 1 << 20);
        // Over 64 bytes, so the limited second save cannot fit.
        ASSERT_GT(good.size(), 64u) << c.name;
        std::string message;
        {
            // While this object lives, writes past 64 bytes fail, which the saves report as "File
            // too large".
            const FileSizeLimit full(64);
            try {
                c.save(file);
            } catch (const EInOutError& e) {
                message = e.Message();
            }
        }
        // rfind at position 0 returns 0 only when the message starts with the prefix and the full
        // file name.
        EXPECT_EQ(message.rfind(c.message + file, 0), 0u) << message;
        EXPECT_TRUE(message.ends_with(". File too large")) << message;
        // The failed save must leave the earlier file byte for byte.
        EXPECT_EQ(Head(file, 1 << 20), good) << c.name;
    }
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path)) entries.insert(entry.path().filename());
    // Only the five saved names remain, so no partial or temporary file is left behind.
    EXPECT_EQ(entries, names);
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
    // Clearing the source must not reach the copy's recording.
    metafile.Clear();
    EXPECT_FALSE(metafile.HasRecording());
    TBitmap bitmap(20, 20);
    bitmap.Canvas()->Draw(2, 3, &copy);
    // The 5 by 5 fill drawn at (2, 3) covers (2, 3) up to (7, 8).
    EXPECT_EQ(BoundsOf(InkedPixels(bitmap)), Rect(2, 3, 7, 8));
}

TEST(BitmapTest, ResizingKeepsPixelsAndLoadingBadFilesRaises) {
    TBitmap bitmap(10, 10);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(Rect(0, 0, 10, 10));
    bitmap.SetSize(20, 5);
    // The old pixels survive where old and new sizes overlap (x below 10, y below 5); the new area
    // is white.
    EXPECT_EQ(bitmap.Canvas()->Pixels(9, 4), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(10, 4), clWhite);
    bitmap.Canvas()->LineTo(19, 0);  // the canvas follows the new pixels
    EXPECT_EQ(bitmap.Canvas()->Pixels(15, 0), clBlack);
    EXPECT_THROW(bitmap.LoadFromFile("/nonexistent/picture.png"), EInOutError);
    // A failed load keeps the bitmap's previous size.
    EXPECT_EQ(bitmap.Width(), 20);
}

// Both vector formats show a picture at 96 pixels per inch, whatever their own units.
TEST(MetafileTest, SvgAndPdfHaveTheSamePhysicalSize) {
    TMetafile metafile;
    // 192 by 144 pixels at 96 per inch is 2 by 1.5 inches, which is 144 by 108 PDF points.
    metafile.SetWidth(192);
    metafile.SetHeight(144);
    {
        TMetafileCanvas recording(&metafile);
        DrawScene(recording);
    }
    const TempDir dir;
    metafile.SaveToSVG(dir.File("s.svg"));
    metafile.SaveToPDF(dir.File("s.pdf"));
    const std::string svg = Head(dir.File("s.svg"), 1 << 20);
    const auto [pdfWidth, pdfHeight] = PdfInches(Head(dir.File("s.pdf"), 1 << 20));
    EXPECT_DOUBLE_EQ(pdfWidth, 2.0);
    EXPECT_DOUBLE_EQ(pdfHeight, 1.5);
    EXPECT_DOUBLE_EQ(SvgInches(svg, "width"), 2.0);
    EXPECT_DOUBLE_EQ(SvgInches(svg, "height"), 1.5);
    // The drawing keeps its pixel coordinates: the view box is the picture in pixels.
    EXPECT_NE(svg.find("viewBox=\"0 0 192 144\""), std::string::npos);
}
