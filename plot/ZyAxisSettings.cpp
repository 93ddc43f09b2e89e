// The axis' settings keys and the user's step tables.
//
// Settings files are edited by hand, so reading checks what a setter would take on trust: an
// ordinal outside its enumeration, a step part that is not a positive finite number, an end that
// is not finite or a tick length or gap longer than any screen keeps the current value.

#include <algorithm>
#include <array>
#include <cmath>

#include "core/ZyConsts.h"
#include "core/ZyLargeIni.h"
#include "platform/rtl/numtext.h"
#include "plot/AxisLinear.h"
#include "plot/ZyAxis.h"

namespace {

constexpr const char* kGraphScale = "GraphScale";

// The stored ordinal when it names a value up to Last, else Current.
template <class E>
E ReadOrdinal(const TZyIniList& List, const std::string& Section, const char* Ident, E Current, E Last) {
    const int value = List.ReadInteger(Section, Ident, Current);
    return value >= 0 && value <= static_cast<int>(Last) ? static_cast<E>(value) : Current;
}

double ReadFinite(const TZyIniList& List, const std::string& Section, const char* Ident, double Current) {
    const double value = List.ReadReal(Section, Ident, Current);
    return std::isfinite(value) ? value : Current;
}

double ReadPart(const TZyIniList& List, const std::string& Section, const char* Ident, double Current) {
    const double value = List.ReadReal(Section, Ident, Current);
    return std::isfinite(value) && value > 0.0 ? value : Current;
}

// A date-time axis writes the ends it was asked for, to the last bit: snapped once more on
// loading, they give the picture saved, where its snapped ends might select coarser steps.
void WriteEnds(const TZyAxis& Axis, const std::string& Section, TZyIniList* List) {
    if (Axis.Scaling() != AxDateTime) {
        List->WriteReal(Section, "Start", Axis.GetStart());
        List->WriteReal(Section, "Stop", Axis.GetStop());
        return;
    }
    const AxisEnds ends = Axis.AskedEnds();
    List->WriteString(Section, "Start", RoundTripRealText(ends.Start));
    List->WriteString(Section, "Stop", RoundTripRealText(ends.Stop));
}

}  // namespace

void TZyAxis::SaveOutfit(const std::string& Section, TZyIniList* List) const {
    List->WriteFont(Section, "Font", *Font());
    List->WriteFont(Section, "CaptionFont", *FCaptionFont);
    List->WriteBool(Section, "DoUserCaption", FDoUserCaption);
    List->WriteString(Section, "UserCaption", FUserCaption);
    List->WriteBool(Section, "Visible", Visible());
    List->WriteBool(Section, "Twisted", FTwisted);
    List->WriteBool(Section, "ShowCaption", FShowCaption);
    List->WriteBool(Section, "ShowScaleLabels", FShowScaleLabels);
    List->WriteInteger(Section, "MajorTickLength", FMajorTickLength);
    List->WriteInteger(Section, "TickLength", FTickLength);
    List->WriteInteger(Section, "StartEnd", StartEnd());
    List->WriteInteger(Section, "StopEnd", StopEnd());
    WriteEnds(*this, Section, List);
    List->WriteInteger(Section, "BorderCaptionGap", FBorderCaptionGap);
    List->WriteInteger(Section, "CaptionScalingsGap", FCaptionScalingsGap);
    List->WriteInteger(Section, "ScalingsTicksGap", FScalingsTicksGap);
    List->WriteInteger(Section, "ValuesTicksGap", FValuesTicksGap);
    List->WriteInteger(Section, "AxisColor", FAxisColor);
    List->WriteInteger(Section, "MajorTickColor", FMajorTickColor);
    List->WriteInteger(Section, "TickColor", FTickColor);
    List->WriteBool(Section, "AutoTicks", AutoTicks());
    List->WriteReal(Section, "TickPart", TickPart());
    List->WriteReal(Section, "MajorTickPart", MajorTickPart());
    List->WriteReal(Section, "LabelPart", LabelPart());
    List->WriteInteger(Section, "Scaling", Scaling());
}

// Each value is applied at once through its setter, in the order of the keys: AutoTicks before
// the parts (which only a manual axis takes), Scaling last (a new scaling unites the data ranges
// again). Twisted waits until after Scaling, so that leaving a date-time scaling, which untwists,
// does not drop the stored direction.
void TZyAxis::LoadOutfit(const std::string& Section, TZyIniList* List) {
    const TZyIniList& ini = *List;
    ini.ReadFont(Section, "Font", *Font());
    ini.ReadFont(Section, "CaptionFont", *FCaptionFont);
    SetDoUserCaption(ini.ReadBool(Section, "DoUserCaption", FDoUserCaption));
    SetUserCaption(ini.ReadString(Section, "UserCaption", FUserCaption));
    SetVisible(ini.ReadBool(Section, "Visible", Visible()));
    const bool twisted = ini.ReadBool(Section, "Twisted", FTwisted);
    SetShowCaption(ini.ReadBool(Section, "ShowCaption", FShowCaption));
    SetShowScaleLabels(ini.ReadBool(Section, "ShowScaleLabels", FShowScaleLabels));
    SetMajorTickLength(ini.ReadPixels(Section, "MajorTickLength", FMajorTickLength));
    SetTickLength(ini.ReadPixels(Section, "TickLength", FTickLength));
    SetStartEnd(ReadOrdinal(ini, Section, "StartEnd", StartEnd(), AxFixed));
    SetStopEnd(ReadOrdinal(ini, Section, "StopEnd", StopEnd(), AxFixed));
    const AxisEnds asked = AskedEnds();
    SetStart(ReadFinite(ini, Section, "Start", asked.Start));
    SetStop(ReadFinite(ini, Section, "Stop", asked.Stop));
    SetBorderCaptionGap(ini.ReadPixels(Section, "BorderCaptionGap", FBorderCaptionGap));
    SetCaptionScalingsGap(ini.ReadPixels(Section, "CaptionScalingsGap", FCaptionScalingsGap));
    SetScalingsTicksGap(ini.ReadPixels(Section, "ScalingsTicksGap", FScalingsTicksGap));
    SetValuesTicksGap(ini.ReadPixels(Section, "ValuesTicksGap", FValuesTicksGap));
    SetAxisColor(ini.ReadInteger(Section, "AxisColor", FAxisColor));
    SetMajorTickColor(ini.ReadInteger(Section, "MajorTickColor", FMajorTickColor));
    SetTickColor(ini.ReadInteger(Section, "TickColor", FTickColor));
    SetAutoTicks(ini.ReadBool(Section, "AutoTicks", AutoTicks()));
    SetTickPart(ReadPart(ini, Section, "TickPart", TickPart()));
    SetMajorTickPart(ReadPart(ini, Section, "MajorTickPart", MajorTickPart()));
    SetLabelPart(ReadPart(ini, Section, "LabelPart", LabelPart()));
    SetScaling(ReadOrdinal(ini, Section, "Scaling", Scaling(), AxDateTime));
    SetTwisted(twisted);
}

// ---- user step tables ------------------------------------------------------------------------------

namespace {

struct StepTableKey {
    const char* Ident;
    TZyStepTable* Table;
};

// The table stored under Ident into Table; false when the entry holds ten (or more) numbers that
// are not all finite and positive, EConvertError when it holds fewer. A missing or empty entry
// leaves Table as it is.
bool ReadStepTable(const TZyIniList& List, const char* Ident, TZyStepTable& Table) {
    TZyStepTable read = Table;
    List.ReadRealArray(kGraphScale, Ident, read);
    if (!std::all_of(read.begin(), read.end(), [](double v) { return std::isfinite(v) && v > 0.0; })) return false;
    Table = read;
    return true;
}

}  // namespace

// All four tables are read into copies first and applied together, so that a file with one bad
// table changes none.
bool InitFields() {
    const std::array<StepTableKey, 4> keys{{{"RoundField", &RoundField},
                                            {"TickField", &TickField},
                                            {"MajorTickField", &MajorTickField},
                                            {"LabelsField", &LabelsField}}};
    std::array<TZyStepTable, 4> tables;
    try {
        const TZyLargeIniFile file(UserSettings);
        if (file.LoadFailed()) return false;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            tables[i] = *keys[i].Table;
            if (!ReadStepTable(file, keys[i].Ident, tables[i])) return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) *keys[i].Table = tables[i];
    return true;
}
