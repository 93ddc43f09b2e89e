#pragma once
// An image in memory (Cairo RGB24 surface) with its own canvas. A new or grown bitmap is white.

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic.h"

// A new white RGB24 image (sizes below 0 count as 0); raises EInvalidOperation when Cairo cannot
// make it. The caller owns the reference.
cairo_surface_t* NewWhiteImageSurface(int Width, int Height);

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int AWidth, int AHeight);
    ~TBitmap() override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int Value) { SetSize(Value, FHeight); }
    void SetHeight(int Value) { SetSize(FWidth, Value); }
    // Keeps the pixels that still fit; new pixels are white.
    void SetSize(int AWidth, int AHeight);

    // Bound to the pixels as long as the bitmap lives; rebinds on resizing.
    TCanvas* Canvas() const { return FCanvas.get(); }
    cairo_surface_t* Surface() const { return FSurface; }

    // PNG files. Loading raises EInOutError for a missing or unreadable file; a save that fails
    // raises it too and leaves what was there.
    void SaveToFile(const std::string& FileName) const;
    void LoadFromFile(const std::string& FileName);

    void Assign(const TPersistent* Source) override;

protected:
    void DrawTo(TCanvas& ACanvas, int X, int Y) const override;

private:
    void Replace(cairo_surface_t* surface);

    int FWidth = 0;
    int FHeight = 0;
    cairo_surface_t* FSurface = nullptr;
    std::unique_ptr<TCanvas> FCanvas = std::make_unique<TCanvas>();
};
