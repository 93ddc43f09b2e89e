// The graph's settings (its own keys, its axes and its series) and its metafile and clipboard export.

#include <string>

#include "core/ZyLargeIni.h"
#include "platform/rtl/flagscope.h"
#include "platform/widgets/clipboard.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

std::string SeriesSection(const std::string& Section, int n) { return Section + ".Series(" + std::to_string(n) + ")"; }

// Component names are identifiers, so an unnamed axis' section "Axis(k)" can never be a named one's.
std::string UnnamedAxisSection(const std::string& Section, int k) {
    return Section + ".Axis(" + std::to_string(k) + ")";
}

}  // namespace

// Unnamed axes are numbered in component order, so that each keeps a section of its own and a
// graph built the same way reads them back in the same order.
std::vector<std::pair<TZyAxis*, std::string>> TZy2DGraph::AxisSections(const std::string& Section) const {
    std::vector<std::pair<TZyAxis*, std::string>> sections;
    const TComponent* home = AxisHome();
    int unnamed = 0;
    for (int i = 0; i < home->ComponentCount(); ++i) {
        auto* axis = dynamic_cast<TZyAxis*>(home->Components(i));
        if (axis == nullptr || axis->Parent() != this) continue;
        sections.emplace_back(
            axis, axis->Name().empty() ? UnnamedAxisSection(Section, ++unnamed) : Section + "." + axis->Name());
    }
    return sections;
}

void TZy2DGraph::SaveOutfit(const std::string& Section, TZyIniList* List) const {
    List->WriteBool(Section, "ShowTitle", FShowTitle);
    List->WriteString(Section, "Caption", GetCaption());
    List->WriteFont(Section, "Font", *GetTitleFont());
    List->WriteInteger(Section, "Color", Color());
    List->WriteInteger(Section, "DataColor", FDataColor);
    List->WriteBool(Section, "ZeroOrigin", FZeroOrigin);
    List->WriteLine(Section, "FrameLine", *FFrameLine);
    List->WriteLine(Section, "MajorGridX", *FMajorGridX);
    List->WriteLine(Section, "MinorGridX", *FMinorGridX);
    List->WriteLine(Section, "MajorGridY", *FMajorGridY);
    List->WriteLine(Section, "MinorGridY", *FMinorGridY);
    for (const auto& [axis, section] : AxisSections(Section)) axis->SaveOutfit(section, List);
    const std::vector<TZySeries*> series = GetSeriesList()->Snapshot();
    List->WriteInteger(Section, "SeriesCount", static_cast<int>(series.size()));
    for (std::size_t n = 0; n < series.size(); ++n)
        series[n]->WriteToIni(List, SeriesSection(Section, static_cast<int>(n) + 1));
}

void TZy2DGraph::LoadOutfit(const std::string& Section, TZyIniList* List) {
    const TZyIniList& ini = *List;
    SetShowTitle(ini.ReadBool(Section, "ShowTitle", FShowTitle));
    SetCaption(ini.ReadString(Section, "Caption", GetCaption()));
    ini.ReadFont(Section, "Font", *GetTitleFont());
    SetColor(ini.ReadInteger(Section, "Color", Color()));
    SetDataColor(ini.ReadInteger(Section, "DataColor", FDataColor));
    FZeroOrigin = ini.ReadBool(Section, "ZeroOrigin", FZeroOrigin);
    ini.ReadLine(Section, "FrameLine", *FFrameLine);
    ini.ReadLine(Section, "MajorGridX", *FMajorGridX);
    ini.ReadLine(Section, "MinorGridX", *FMinorGridX);
    ini.ReadLine(Section, "MajorGridY", *FMajorGridY);
    ini.ReadLine(Section, "MinorGridY", *FMinorGridY);
    for (const auto& [axis, section] : AxisSections(Section)) axis->LoadOutfit(section, List);
    const int stored = ini.ReadInteger(Section, "SeriesCount", 0);
    if (stored <= 0) return;
    // More series than stored sections read them again from the first.
    const std::vector<TZySeries*> series = GetSeriesList()->Snapshot();
    for (std::size_t i = 0; i < series.size(); ++i)
        series[i]->ReadFromIni(List,
                               SeriesSection(Section, static_cast<int>(i % static_cast<std::size_t>(stored)) + 1));
}

// ---- metafile and clipboard ---------------------------------------------------------------------

void TZy2DGraph::PaintToMetafile() {
    const FlagScope painting(FPaintingToMetafile);
    FMetafile->Clear();
    FMetafile->SetWidth(Width());
    FMetafile->SetHeight(Height());
    FMetafile->SetTransparent(true);
    TMetafileCanvas canvas(FMetafile.get());
    PaintTo(&canvas, 0, 0);
}

TMetafile* TZy2DGraph::GetMetafile() {
    PaintToMetafile();
    return FMetafile.get();
}

// The old format is asked for only for this copy; the flag is set again afterwards, so that the
// metafile GetMetafile hands out later is the enhanced one as before.
void TZy2DGraph::CopyToClipboard() {
    const bool enhanced = FMetafile->Enhanced();
    FMetafile->SetEnhanced(false);
    try {
        PaintToMetafile();
        Clipboard()->Assign(FMetafile.get());
    } catch (...) {
        FMetafile->SetEnhanced(enhanced);
        throw;
    }
    FMetafile->SetEnhanced(enhanced);
}
