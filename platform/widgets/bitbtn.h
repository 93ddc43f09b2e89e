#pragma once
// TBitBtn: a push button with a small picture left of its caption. A button of a standard kind
// takes that kind's caption, picture and modal result (bkOK: "OK", a tick, mrOk, the default
// button of its form).

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/widgets/buttons.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* AOwner);

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind Value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* Value);

protected:
    void Paint() override;

private:
    TBitBtnKind FKind = bkCustom;
    std::unique_ptr<TBitmap> FGlyph = std::make_unique<TBitmap>();
};
