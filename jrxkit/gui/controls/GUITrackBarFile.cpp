// The track bar in window files, its named properties and its memory row.
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUITrackBar.h"
#include "jrxkit/gui/file/GUIKeywords.h"

namespace {

// The setter and getter are template arguments, so the lambdas capture nothing and each
// instantiation is tied to one pair of methods. The cast to CGUITrackBar is unchecked: an access
// built here may be attached only to a descriptor whose window is a track bar.
template <void (CGUITrackBar::*Set)(int), int (CGUITrackBar::*Get)() const>
SGUIPropertyAccess IntAccess()
{
    SGUIPropertyAccess access;
    access.setInt = [](CGUIWnd& w, int32_t v) { (static_cast<CGUITrackBar&>(w).*Set)(v); };
    access.getInt = [](CGUIWnd& w) { return int32_t((static_cast<CGUITrackBar&>(w).*Get)()); };
    return access;
}

template <void (CGUITrackBar::*Set)(bool), bool (CGUITrackBar::*Get)() const>
SGUIPropertyAccess TrackBarBoolAccess()
{
    SGUIPropertyAccess access;
    access.setBool = [](CGUIWnd& w, bool on) { (static_cast<CGUITrackBar&>(w).*Set)(on); };
    access.getBool = [](CGUIWnd& w) { return (static_cast<CGUITrackBar&>(w).*Get)(); };
    return access;
}

}  // namespace

// Numbers go straight into the fields rather than through the setters, so the order of the
// keywords in a file does not matter. With the default range 0 to 100, SetMinimalValue(200) would
// be cut to 99 before a following maximal value of 300 was read; here both arrive as written.
// Nothing is laid out until PostLoad.
int CGUITrackBar::ReadProperty(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    switch (keyword) {
    // Either spelling is accepted on reading; WriteProperties writes just the short one.
    case gkUP_DOWN_ORIENTATION:
    case gkVERTICAL: SetOrientation(orVertical); return 1;
    case gkLEFT_RIGHT_ORIENTATION:
    case gkHORIZONTAL: SetOrientation(orHorizontal); return 1;
    case gkSCROLL_BUTTONS: scrollButtons = stream.ReadBool(); return 1;
    case gkINVERTION: inversion = stream.ReadBool(); return 1;
    case gkVISIBLE_TICKS: visibleTicks = stream.ReadBool(); return 1;
    default: break;
    }
    // A null target covers both other keywords and the three integer settings kept elsewhere: the
    // track values are floats and the slider width belongs to the scroll bar.
    int32_t* const target = keyword == gkFREQUENCY       ? &frequency
                            : keyword == gkMINIMAL_VALUE ? &minValue
                            : keyword == gkMAXIMAL_VALUE ? &maxValue
                                                         : nullptr;
    const bool integer =
        target || keyword == gkMINIMAL_TRACK_VALUE || keyword == gkMAXIMAL_TRACK_VALUE || keyword == gkSLIDER_WIDTH;
    // Past the scroll bar, which has a keyword the track bar has not.
    if (!integer) {
        // The keyword is put back because the control's reader fetches it from the stream itself.
        stream.UnreadToken();
        return CGUIControl::ReadProperty(stream);
    }
    bool failed = false;
    const int number = stream.ReadInt(&failed);
    // Leaving before the assignment keeps the setting's earlier value when no integer could be
    // read.
    if (failed) return 0;
    if (target)
        *target = number;
    else if (keyword == gkMINIMAL_TRACK_VALUE)
        minTrackValue = float(number);
    else if (keyword == gkMAXIMAL_TRACK_VALUE)
        maxTrackValue = float(number);
    else
        SetSliderLengthRaw(number);
    return 1;
}

void CGUITrackBar::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkTRACKBAR); }

// Writes the settings that ReadProperty above understands, then the control's own. The scroll
// bar's writer is passed over just as its reader is, so the two must change together. The value
// and the step are not written here.
int CGUITrackBar::WriteProperties(jrx::CSaveStream& stream)
{
    stream.WriteKeywordLine(IsVertical() ? gkVERTICAL : gkHORIZONTAL);
    stream.WriteKeywordBoolLine(gkSCROLL_BUTTONS, scrollButtons);
    stream.WriteKeywordIntLine(gkFREQUENCY, frequency);
    stream.WriteKeywordIntLine(gkMINIMAL_VALUE, minValue);
    stream.WriteKeywordIntLine(gkMAXIMAL_VALUE, maxValue);
    // The getters turn the float track values into integers, the form in which ReadProperty takes
    // them back.
    stream.WriteKeywordIntLine(gkMINIMAL_TRACK_VALUE, GetMinimalTrackValue());
    stream.WriteKeywordIntLine(gkMAXIMAL_TRACK_VALUE, GetMaximalTrackValue());
    stream.WriteKeywordIntLine(gkSLIDER_WIDTH, GetSliderLength());
    stream.WriteKeywordBoolLine(gkINVERTION, inversion);
    stream.WriteKeywordBoolLine(gkVISIBLE_TICKS, visibleTicks);
    return CGUIControl::WriteProperties(stream);
}

CMemoryStats& CGUITrackBar::ReportMemory(CMemoryStats& stats) const
{
    CGUIScrollBar::ReportMemory(stats);
    // The size difference counts just the members this class adds to the scroll bar, whose own
    // report has already run; the descriptors live on the heap and are added by number.
    const size_t own = sizeof(CGUITrackBar) - sizeof(CGUIScrollBar) + trackProperties.size() * sizeof(CGUIPropertyDesc);
    stats.Add(int32_t(own), "GUIScrollBar");
    return stats;
}

// Unlike file loading, access by name runs the public setters with their clamping and layout:
// "Minimal value" set to 150 while the maximal value is 100 ends up as 99.
void CGUITrackBar::RegisterProperties()
{
    CGUIScrollBar::RegisterProperties();
    // The strings are the keys by which properties are looked up, so "Invertion" and
    // "VisibleTicks" must keep their spelling for callers that use them.
    const struct {
        const char* name;
        int32_t type;
        SGUIPropertyAccess access;
    } kTable[] = {
        {"Scroll buttons", ptBool,
         TrackBarBoolAccess<&CGUITrackBar::SetScrollButtons, &CGUITrackBar::GetScrollButtons>()},
        {"Frequency", ptInteger, IntAccess<&CGUITrackBar::SetFrequency, &CGUITrackBar::GetFrequency>()},
        {"Minimal value", ptInteger, IntAccess<&CGUITrackBar::SetMinimalValue, &CGUITrackBar::GetMinimalValue>()},
        {"Maximal value", ptInteger, IntAccess<&CGUITrackBar::SetMaximalValue, &CGUITrackBar::GetMaximalValue>()},
        {"Actual value", ptInteger, IntAccess<&CGUITrackBar::SetValue, &CGUITrackBar::GetValue>()},
        {"Slider width", ptInteger, IntAccess<&CGUITrackBar::SetSliderWidth, &CGUITrackBar::GetSliderWidth>()},
        {"Invertion", ptBool, TrackBarBoolAccess<&CGUITrackBar::SetInversion, &CGUITrackBar::GetInversion>()},
        {"VisibleTicks", ptBool, TrackBarBoolAccess<&CGUITrackBar::SetVisibleTicks, &CGUITrackBar::GetVisibleTicks>()},
        {"Step", ptInteger, IntAccess<&CGUITrackBar::SetStep, &CGUITrackBar::GetStep>()},
        {"Minimal position", ptInteger,
         IntAccess<&CGUITrackBar::SetMinimalTrackValue, &CGUITrackBar::GetMinimalTrackValue>()},
        {"Maximal position", ptInteger,
         IntAccess<&CGUITrackBar::SetMaximalTrackValue, &CGUITrackBar::GetMaximalTrackValue>()},
    };
    // Emptying the list first lets a second registration replace the entries instead of doubling
    // them.
    trackProperties.clear();
    for (const auto& entry : kTable)
        trackProperties.push_back(std::make_unique<CGUIPropertyDesc>(this, entry.name, entry.type, entry.access));
}

void CGUITrackBar::DeletePropertyDescs()
{
    // The descriptors are freed but their slots stay in the vector as null pointers until
    // RegisterProperties clears it, so a walk over it in between meets null entries.
    for (auto& desc : trackProperties) desc.reset();
    CGUIScrollBar::DeletePropertyDescs();
}

GUIPropertyList& CGUITrackBar::ListProperties(GUIPropertyList& list)
{
    ListIn(trackProperties, list);
    return CGUIScrollBar::ListProperties(list);
}

const CGUIPropertyDesc* CGUITrackBar::FindPropertyDesc(const tvk::CString& name) const
{
    // Should both tables hold the same name, the track bar's entry wins and its accessors are
    // used.
    if (const CGUIPropertyDesc* desc = FindIn(trackProperties, name)) return desc;
    return CGUIScrollBar::FindPropertyDesc(name);
}
