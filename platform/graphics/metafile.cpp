/*
 * Keeps a drawing as a Cairo recording surface and replays it onto a canvas or into PNG, SVG and
 * PDF files. A TMetafileCanvas records into a new recording surface, sized from the metafile or
 * 65536 pixels square when the metafile has no size. Its destructor hands the recording to
 * TakeRecording, which replaces the old one and, for a sizeless metafile, takes the size from the
 * ink. The vector formats stream into a string that goes to disk only when Cairo reports success.
 * Assign shares the recording by reference instead of copying it.
 */
#include "platform/graphics/metafile.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "platform/graphics/imagesurface.h"
#include "platform/graphics/pngfile.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"

namespace {

// Compares case-insensitively by lowering only the text, so suffix must be given in lower case:
// "Plan.PDF" matches ".pdf".
bool EndsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = text[text.size() - suffix.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) return false;
    }
    return true;
}

// Cairo writes a vector file into memory first: the file is replaced as a whole once it is done.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo calls this from C code, so an allocation failure becomes a status instead of an
    // exception; the surface then stays in error and WriteFinished reports it.
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

void WriteFinished(cairo_surface_t* surface, const std::string& bytes, const std::string& fileName) {
    // Finishing makes Cairo emit the rest of the document into bytes, so the status is read only
    // afterwards; on error the exception is raised before the file is touched.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw EInOutError("Cannot write " + fileName);
    WriteFileAtomic(fileName, bytes);
}

// Side of the square recorded when the metafile has no size yet: 65536 pixels.
constexpr double UnsizedExtent = 1 << 16;

}  // namespace

TMetafile::~TMetafile() { Clear(); }

void TMetafile::Clear() {
    if (FRecording != nullptr) cairo_surface_destroy(FRecording);
    FRecording = nullptr;
}

// Takes over the reference to recording. A size set before recording wins; otherwise the size
// reaches from the origin to the far edge of the ink, e.g. ink at x = 10.2 with width 50.5 gives
// ceil(60.7) = 61, and ink lying wholly at negative coordinates gives 0.
void TMetafile::TakeRecording(cairo_surface_t* recording) {
    Clear();
    FRecording = recording;
    if (FWidth > 0 && FHeight > 0) return;
    double x = 0, y = 0, width = 0, height = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &width, &height);
    FWidth = std::max(0, static_cast<int>(std::ceil(x + width)));
    FHeight = std::max(0, static_cast<int>(std::ceil(y + height)));
}

void TMetafile::DrawTo(TCanvas& ACanvas, int X, int Y) const {
    if (FRecording != nullptr) ACanvas.DrawSurface(X, Y, FRecording);
}

void TMetafile::SaveToPNG(const std::string& FileName, TColor Background) const {
    // A size of 0 on either side is refused before any surface is made.
    if (FWidth <= 0 || FHeight <= 0) throw EInOutError("Cannot save an empty metafile: " + FileName);
    // Freed however the save ends.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        NewCheckedImageSurface(CAIRO_FORMAT_ARGB32, FWidth, FHeight), cairo_surface_destroy);
    cairo_t* cr = cairo_create(image.get());
    // The image starts with every pixel 0, transparent in ARGB32, so clNone simply skips the
    // background paint.
    if (Background != clNone) {
        const TColor rgb = ColorToRGB(Background);
        cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
        cairo_paint(cr);
    }
    if (FRecording != nullptr) {
        cairo_set_source_surface(cr, FRecording, 0, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    SavePngFile(image.get(), FileName, "Cannot write " + FileName);
}

void TMetafile::SaveToSVG(const std::string& FileName) const {
    std::string bytes;
    // If Cairo cannot make the surface it answers an error surface; drawing is then skipped and
    // WriteFinished turns its status into EInOutError. Without a recording, an empty document of
    // the metafile's size is written.
    cairo_surface_t* svg = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, FWidth, FHeight);
    // CSS pixels are 96 per inch, as in the PDF: both files print at one size.
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    if (FRecording != nullptr && cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(svg);
        cairo_set_source_surface(cr, FRecording, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    WriteFinished(svg, bytes, FileName);
}

void TMetafile::SaveToPDF(const std::string& FileName) const {
    // 96 pixels per inch on a page measured in points (72 per inch).
    constexpr double scale = 72.0 / 96.0;
    std::string bytes;
    // The page size is in points: an 800 x 600 pixel picture gives a 600 x 450 point page, and the
    // context scale below lets the recording draw in pixels onto it.
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, FWidth * scale, FHeight * scale);
    if (FRecording != nullptr && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(pdf);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, FRecording, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    WriteFinished(pdf, bytes, FileName);
}

void TMetafile::SaveToFile(const std::string& FileName) const {
    // A transparent metafile's PNG gets no background; any other is painted on white.
    if (EndsWith(FileName, ".png")) SaveToPNG(FileName, FTransparent ? clNone : clWhite);
    else if (EndsWith(FileName, ".svg")) SaveToSVG(FileName);
    else if (EndsWith(FileName, ".pdf")) SaveToPDF(FileName);
    else throw EInOutError("Unknown picture file extension: " + FileName);
}

void TMetafile::Assign(const TPersistent* Source) {
    const auto* metafile = dynamic_cast<const TMetafile*>(Source);
    if (metafile == nullptr) {
        TGraphic::Assign(Source);
        return;
    }
    // Without this, Clear would drop the recording before it is referenced again.
    if (metafile == this) return;
    Clear();
    FWidth = metafile->FWidth;
    FHeight = metafile->FHeight;
    FEnhanced = metafile->FEnhanced;
    FTransparent = metafile->FTransparent;
    // Recordings are never changed once made, so they can be shared.
    if (metafile->FRecording != nullptr) FRecording = cairo_surface_reference(metafile->FRecording);
}

TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, void*) : FMetafile(AMetafile) {
    if (AMetafile == nullptr) throw EInvalidOperation("A metafile canvas needs a metafile");
    // Without a size, a generous bounded area: Cairo's PDF output leaks replaying unbounded recordings.
    const bool sized = AMetafile->Width() > 0 && AMetafile->Height() > 0;
    // A sized metafile records exactly its own area; a sizeless one gets the 65536 square, and its
    // ink later decides the size in TakeRecording.
    const cairo_rectangle_t extents{0, 0, sized ? double(AMetafile->Width()) : UnsizedExtent,
                                    sized ? double(AMetafile->Height()) : UnsizedExtent};
    FRecording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    SetSurface(FRecording);
}

TMetafileCanvas::~TMetafileCanvas() {
    // The canvas is detached before the recording changes owner; the reference made in the
    // constructor passes to the metafile, which releases it in Clear.
    SetSurface(nullptr);
    FMetafile->TakeRecording(FRecording);
}
