#pragma once
// An image list: small pictures of one size, drawn by index (the tool images of a tool bar). Each
// picture may have a mask colour, whose pixels are not drawn.

#include <memory>
#include <vector>

#include "platform/classes/component.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"

class TCanvas;

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* AOwner);
    ~TCustomImageList() override;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Changing the size clears the list.
    void SetWidth(int Value);
    void SetHeight(int Value);
    int Count() const { return static_cast<int>(FImages.size()); }

    // Copies Image (cut or padded to the list's size); returns its index. Pixels of MaskColor are
    // left out when drawn (clNone: none).
    int Add(const TBitmap* Image, TColor MaskColor = clNone);
    void Clear();
    // Draws picture Index with its top-left corner at (X, Y); a disabled picture is drawn in the
    // grey-text colour. An index outside the list draws nothing.
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true) const;

private:
    struct Image {
        std::unique_ptr<TBitmap> Bitmap;
        TColor Mask = clNone;
    };
    int FWidth = 16;
    int FHeight = 16;
    std::vector<Image> FImages;
};

class TImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
};
