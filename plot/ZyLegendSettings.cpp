// The legend's settings keys.

#include <algorithm>

#include "core/ZyLargeIni.h"
#include "plot/ZyLegend.h"

void TZyLegend::SaveOutfit(const std::string& Section, TZyIniList* List) const {
    List->WriteBool(Section, "Visible", Visible());
    List->WriteLine(Section, "Frame", *FFrame);
    List->WriteInteger(Section, "Background", Color());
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

// Most values go straight into their fields, without the setters' side effects.
void TZyLegend::LoadOutfit(const std::string& Section, TZyIniList* List) {
    SetVisible(List->ReadBool(Section, "Visible", Visible()));
    List->ReadLine(Section, "Frame", *FFrame);
    SetColor(List->ReadInteger(Section, "Background", Color()));
    // A position outside the axis positions (from an edited file) keeps the current one.
    const int position = List->ReadInteger(Section, "Position", FInGraphPosition);
    if (position >= AxBottomPos && position <= AxFreeFloating) FInGraphPosition = static_cast<TZyAxisPos>(position);
    FHorizontal = List->ReadBool(Section, "Horizontal", FHorizontal);
    FRows = std::max(1, List->ReadInteger(Section, "Rows", FRows));
    FColumns = std::max(1, List->ReadInteger(Section, "Columns", FColumns));
    FLineLength = List->ReadInteger(Section, "LineLength", FLineLength);
    FLineGap = List->ReadInteger(Section, "LineGap", FLineGap);
    FBorderGap = List->ReadInteger(Section, "BorderGap", FBorderGap);
    FHorizontalGap = List->ReadInteger(Section, "HorizontalGap", FHorizontalGap);
    FVerticalGap = List->ReadInteger(Section, "VerticalGap", FVerticalGap);
    FOutsideGap = List->ReadInteger(Section, "OutsideGap", FOutsideGap);
    SetLeft(List->ReadInteger(Section, "Left", Left()));
    SetTop(List->ReadInteger(Section, "Top", Top()));
    List->ReadFont(Section, "Font", *Font());
}
