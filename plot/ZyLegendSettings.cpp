// The legend's settings keys.

#include <algorithm>

#include "core/ZyLargeIni.h"
#include "plot/ZyLegend.h"

// SaveOutfit and LoadOutfit share one key name per setting, so a key renamed in one must be
// renamed in the other, or a saved value is silently replaced by the current one on load. Frame
// and Font go through the list's own line and font writers rather than plain numbers.
void TZyLegend::SaveOutfit(const std::string& Section, TZyIniList* List) const {
    List->WriteBool(Section, "Visible", Visible());
    List->WriteLine(Section, "Frame", *FFrame);
    List->WriteInteger(Section, "Background", Color());
    // The position is written as the integer value of its enum, which LoadOutfit checks against
    // the AxBottomPos..AxFreeFloating range before casting back.
    List->WriteInteger(Section, "Position", FInGraphPosition);
    List->WriteBool(Section, "Horizontal", FHorizontal);
    List->WriteInteger(Section, "Rows", FRows);
    List->WriteInteger(Section, "Columns", FColumns);
    List->WriteInteger(Section, "LineLength", FLineLength);
    List->WriteInteger(Section, "LineGap", FLineGap);
    List->WriteInteger(Section, "BorderGap", FBorderGap);
    List->WriteInteger(Section, "HorizontalGap", FHorizontalGap);
    List->WriteInteger(Section, "VerticalGap", FVerticalGap);
    List->WriteInteger(Section, "OutsideGap", FOutsideGap);
    List->WriteInteger(Section, "Left", Left());
    List->WriteInteger(Section, "Top", Top());
    List->WriteFont(Section, "Font", *Font());
}

// Most values go straight into their fields, without the setters' side effects. Lengths and gaps
// longer than any screen keep the current value.
void TZyLegend::LoadOutfit(const std::string& Section, TZyIniList* List) {
    // Every read passes the current value as its default, so a key missing from Section leaves
    // that setting unchanged.
    SetVisible(List->ReadBool(Section, "Visible", Visible()));
    List->ReadLine(Section, "Frame", *FFrame);
    SetColor(List->ReadInteger(Section, "Background", Color()));
    // A position outside the axis positions (from an edited file) keeps the current one.
    const int position = List->ReadInteger(Section, "Position", FInGraphPosition);
    // The cast is reached only after the range check, so FInGraphPosition does not take a value
    // outside the enum's listed positions.
    if (position >= AxBottomPos && position <= AxFreeFloating) FInGraphPosition = static_cast<TZyAxisPos>(position);
    FHorizontal = List->ReadBool(Section, "Horizontal", FHorizontal);
    // Rows and Columns are held to at least 1: a stored 0 or -3 loads as 1.
    FRows = std::max(1, List->ReadInteger(Section, "Rows", FRows));
    FColumns = std::max(1, List->ReadInteger(Section, "Columns", FColumns));
    FLineLength = List->ReadPixels(Section, "LineLength", FLineLength);
    FLineGap = List->ReadPixels(Section, "LineGap", FLineGap);
    FBorderGap = List->ReadPixels(Section, "BorderGap", FBorderGap);
    FHorizontalGap = List->ReadPixels(Section, "HorizontalGap", FHorizontalGap);
    FVerticalGap = List->ReadPixels(Section, "VerticalGap", FVerticalGap);
    FOutsideGap = List->ReadPixels(Section, "OutsideGap", FOutsideGap);
    // Left and Top go through their setters, unlike the gaps above, so whatever those setters do
    // on a change happens here too.
    SetLeft(List->ReadInteger(Section, "Left", Left()));
    SetTop(List->ReadInteger(Section, "Top", Top()));
    // The font is read in place into the legend's own font object rather than replacing it.
    List->ReadFont(Section, "Font", *Font());
}
