#pragma once
// A recorded drawing (Cairo recording surface) that replays at full fidelity onto a canvas and
// into PNG, SVG and PDF files. Record with a TMetafileCanvas; its text metrics are the screen's.

#include <cairo.h>

#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic.h"

class TMetafile : public TGraphic {
public:
    TMetafile() = default;
    ~TMetafile() override;

    // The picture's size in pixels. A recording made at size 0 x 0 takes the size of its ink
    // (drawing at negative coordinates is then lost).
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int Value) { FWidth = Value < 0 ? 0 : Value; }
    void SetHeight(int Value) { FHeight = Value < 0 ? 0 : Value; }
    bool Enhanced() const { return FEnhanced; }
    void SetEnhanced(bool Value) { FEnhanced = Value; }
    // A transparent picture has no background of its own: SaveToFile writes its PNG without one.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }
    // Removes the recording; the size stays.
    void Clear();
    bool HasRecording() const { return FRecording != nullptr; }
    cairo_surface_t* Recording() const { return FRecording; }

    // Each file is replaced as a whole (WriteFileAtomic): a save that fails raises EInOutError
    // and leaves what was there. Background of the PNG file; clNone leaves it transparent.
    void SaveToPNG(const std::string& FileName, TColor Background = clWhite) const;
    void SaveToSVG(const std::string& FileName) const;
    void SaveToPDF(const std::string& FileName) const;
    // By extension: .png (on white, or without background when Transparent), .svg or .pdf (EInOutError otherwise or
    // when the file cannot be written).
    void SaveToFile(const std::string& FileName) const;

    void Assign(const TPersistent* Source) override;

protected:
    void DrawTo(TCanvas& ACanvas, int X, int Y) const override;

private:
    friend class TMetafileCanvas;
    void TakeRecording(cairo_surface_t* recording);

    int FWidth = 0;
    int FHeight = 0;
    bool FEnhanced = true;
    bool FTransparent = false;
    cairo_surface_t* FRecording = nullptr;
};

// A canvas that records into a fresh recording; on destruction the recording replaces the
// metafile's content.
class TMetafileCanvas : public TCanvas {
public:
    // ReferenceDevice is kept for source compatibility and ignored: metrics are the screen's.
    explicit TMetafileCanvas(TMetafile* AMetafile, void* ReferenceDevice = nullptr);
    ~TMetafileCanvas() override;

private:
    TMetafile* FMetafile = nullptr;
    cairo_surface_t* FRecording = nullptr;
};
