#pragma once
// The pen a canvas strokes lines and outlines with. Width 0 and 1 are both the one-pixel cosmetic
// pen; the dash styles apply to it only (a wider dashed pen draws solid). The mode is the bitwise
// raster operation between the pen colour and the destination.

#include "platform/graphics/color.h"
#include "platform/rtl/delegate.h"
#include "platform/rtl/object.h"

enum TPenStyle : int { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Destination := f(pen P, destination D) on the red, green and blue bits.
enum TPenMode : int {
    pmBlack,        // 0
    pmWhite,        // all ones
    pmNop,          // D
    pmNot,          // not D
    pmCopy,         // P
    pmNotCopy,      // not P
    pmMergePenNot,  // P or not D
    pmMaskPenNot,   // P and not D
    pmMergeNotPen,  // not P or D
    pmMaskNotPen,   // not P and D
    pmMerge,        // P or D
    pmNotMerge,     // not (P or D)
    pmMask,         // P and D
    pmNotMask,      // not (P and D)
    pmXor,          // P xor D
    pmNotXor        // not (P xor D)
};

class TPen : public TPersistent {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);

    void Assign(const TPersistent* Source) override;

    // Fired after a property has really changed (once for an Assign).
    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};
