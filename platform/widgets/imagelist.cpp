/*
 * Keeps fixed-size copies of pictures and draws them pixel by pixel onto a canvas. Pixels matching
 * a picture's mask colour are skipped, and the rest are greyed when disabled. Copies are made at
 * the list's size when added, so changing either dimension discards every stored picture.
 */
#include "platform/widgets/imagelist.h"

#include "platform/graphics/canvas.h"

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::~TCustomImageList() { Destroying(); }

void TCustomImageList::SetWidth(int Value) {
    // A zero or negative size is ignored, and an unchanged size keeps the pictures.
    if (Value == FWidth || Value <= 0) return;
    FWidth = Value;
    Clear();
}

void TCustomImageList::SetHeight(int Value) {
    if (Value == FHeight || Value <= 0) return;
    FHeight = Value;
    Clear();
}

int TCustomImageList::Add(const TBitmap* Image, TColor MaskColor) {
    // The copy is always FWidth x FHeight, so a null Image still adds a blank bitmap and takes an
    // index.
    auto copy = std::make_unique<TBitmap>(FWidth, FHeight);
    if (Image != nullptr) copy->Canvas()->Draw(0, 0, Image);
    FImages.push_back({std::move(copy), MaskColor});
    return Count() - 1;
}

void TCustomImageList::Clear() { FImages.clear(); }

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) const {
    if (Index < 0 || Index >= Count()) return;
    const Image& image = FImages[static_cast<std::size_t>(Index)];
    // The mask is converted to RGB once, outside the loop, so that it can be compared with the
    // pixel values read back from the bitmap; clNone is kept as it is.
    const TColor maskRgb = image.Mask == clNone ? clNone : ColorToRGB(image.Mask);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            const TColor pixel = image.Bitmap->Canvas()->Pixels(x, y);
            if (pixel == maskRgb) continue;
            Canvas->SetPixels(X + x, Y + y, Enabled ? pixel : clGrayText);
        }
}
