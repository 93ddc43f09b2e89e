#pragma once
// TCustomLabel: a graphic control showing its caption in its font. With AutoSize (the default) it
// fits its bounds to the text through AdjustBounds, which runs when the text, the font or AutoSize
// changes and after loading; a right-justified label keeps its right edge. A label that is not
// Transparent fills its area with Color first. TLabel publishes it.

#include "platform/widgets/graphiccontrol.h"

class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    void SetAutoSize(bool Value) override;

protected:
    // Sizes the label to its caption when AutoSize is on; measures with Canvas in the label's font.
    virtual void AdjustBounds();
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;
    void Loaded() override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FTransparent = false;
};

class TLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
};
