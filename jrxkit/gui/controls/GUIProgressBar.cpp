/*
 * Turns a percentage into lengths for up to two child bars. The maximum lengths come from the
 * window file or the property table; PostLoad then records the loaded positions that the two-sided
 * display uses as fixed points, and resets the remembered percentage so that the next SetPercent
 * draws. The bar pointers refer to children of this control, so copying, replacing, removing and
 * deleting children must keep them in step with the tree.
 */
#include "jrxkit/gui/controls/GUIProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIBarParts.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kProgressBarClassName[] = "CGUIProgressBar";
constexpr int kFull = 100;

// The cast relies on the descriptors being made in RegisterProperties, which passes this bar as
// their window.
CGUIProgressBar& AsBar(CGUIWnd& w) { return static_cast<CGUIProgressBar&>(w); }

SGUIPropertyAccess MaxSize0()
{
    SGUIPropertyAccess access;
    access.setInt = [](CGUIWnd& w, int32_t v) { AsBar(w).SetMaxSize0(v); };
    access.getInt = [](CGUIWnd& w) { return int32_t(AsBar(w).GetMaxSize0()); };
    return access;
}

SGUIPropertyAccess MaxSize1()
{
    SGUIPropertyAccess access;
    access.setInt = [](CGUIWnd& w, int32_t v) { AsBar(w).SetMaxSize1(v); };
    access.getInt = [](CGUIWnd& w) { return int32_t(AsBar(w).GetMaxSize1()); };
    return access;
}

// part x size / whole in integer arithmetic; 0 for an empty range, which
// the display of a single bar 1 meets at the top of its range.
int Share(int part, int size, int whole) { return whole == 0 ? 0 : part * size / whole; }

bool HasCaptionText(const CGUIDrawable& window)
{
    // A caption may have its text in the 8-bit form or the wide form; either one counts.
    const tvk::CMLString& caption = window.GetCaption();
    return caption.GetLength() > 0 || caption.GetWide().GetLength() > 0;
}

}  // namespace

CGUIProgressBar::CGUIProgressBar(CGUIWnd* parent) : CGUIControl(parent) { RegisterProperties(); }

// The base class is copied first, which gives this object its own children; FindClonedPart can
// then look up the counterpart of each bar among them.
CGUIProgressBar::CGUIProgressBar(const CGUIProgressBar& other)
    : CGUIControl(other),
      drawNothingWhenZero(other.drawNothingWhenZero),
      maxSize0(other.maxSize0),
      maxSize1(other.maxSize1),
      bar1BaseX(other.bar1BaseX),
      bar0Bottom(other.bar0Bottom),
      currentPercent(other.currentPercent),
      bar0(FindClonedPart(other, other.bar0, *this)),
      bar1(FindClonedPart(other, other.bar1, *this))
{
    // The descriptors hold a pointer to their window, so the copy makes its own instead of taking
    // over those of the other bar.
    RegisterProperties();
}

CGUIProgressBar::~CGUIProgressBar() = default;

void CGUIProgressBar::GetClassName(tvk::CString& name) const { name = kProgressBarClassName; }

bool CGUIProgressBar::IsClass(const char* name) const { return tvk::IsName(name, kProgressBarClassName); }

bool CGUIProgressBar::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kProgressBarClassName) || CGUIControl::IsKindOf(name);
}

void CGUIProgressBar::RegisterProperties()
{
    // Without this a second call would list both properties twice.
    ownProperties.clear();
    ownProperties.push_back(std::make_unique<CGUIPropertyDesc>(this, "Max size 0", ptInteger, MaxSize0()));
    ownProperties.push_back(std::make_unique<CGUIPropertyDesc>(this, "Max size 1", ptInteger, MaxSize1()));
}

void CGUIProgressBar::DeletePropertyDescs()
{
    for (auto& desc : ownProperties) desc.reset();
}

GUIPropertyList& CGUIProgressBar::ListProperties(GUIPropertyList& list)
{
    ListIn(ownProperties, list);
    return CGUIControl::ListProperties(list);
}

const CGUIPropertyDesc* CGUIProgressBar::FindPropertyDesc(const tvk::CString& name) const
{
    if (const CGUIPropertyDesc* desc = FindIn(ownProperties, name)) return desc;
    return CGUIControl::FindPropertyDesc(name);
}

void CGUIProgressBar::PostLoad()
{
    if (drawNothingWhenZero) {
        for (CGUIControl* bar : {bar0, bar1})
            if (bar) KeepBarSizeWithoutComponents(*bar);
    }
    // Recorded from the loaded layout, because ShowTwoSided moves the bars later and needs points
    // that do not move with them.
    if (bar0 && bar1) {
        bar1BaseX = bar0->GetPosX();
        bar0Bottom = bar0->GetPosY() + bar0->GetHeight();
    }
    // -1 lies outside 0 to 100, so the next SetPercent is carried out even for 0.
    currentPercent = -1;
    CGUIControl::PostLoad();
}

CGUIHierarchyObject* CGUIProgressBar::RemoveChild(CGUIHierarchyObject* child)
{
    // This only forgets the pointer; the object itself goes back to the caller through the base
    // class.
    if (child == bar0) bar0 = nullptr;
    if (child == bar1) bar1 = nullptr;
    return CGUIControl::RemoveChild(child);
}

void CGUIProgressBar::DeleteChildren()
{
    // Cleared before the children are destroyed, so neither pointer outlives its bar.
    bar0 = bar1 = nullptr;
    CGUIControl::DeleteChildren();
}

void CGUIProgressBar::SetPercent(int value)
{
    const int shown = std::clamp(value, 0, kFull);
    if (shown == currentPercent) return;
    currentPercent = shown;
    if (bar1) SetBarSize(*bar1, 0);
    // Multiplied before dividing, as shown / kFull would be 0 for all values below 100. With a
    // maximum of 50, 42 % gives 2100 / 100 = 21.
    if (bar0) SetBarSize(*bar0, shown * maxSize0 / kFull);
    if (bar1 && !bar0) {
        // Bar 1 alone shows what is missing up to 100: at 30 with a maximum size of 200 it gets 70
        // * 200 / 100 = 140, and at 100 it keeps size 0. The caption is not touched on this path.
        ShowTwoSided(0, kFull, kFull, shown);
        return;
    }
    // An empty caption stays empty, so a window without text does not start showing numbers.
    if (!HasCaptionText(*this)) return;
    // The longest text is "100 %", five characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d %%", shown);
    tvk::CMLString caption(text);
    SetCaption(caption.WidenPlain(), false);
}

void CGUIProgressBar::ShowTwoSided(int minimum, int maximum, int zero, int value)
{
    // For the range -50 to 100 with zero point 0, a value of -20 and a maxSize1 of 30 give bar 1
    // the size 20 * 30 / 50 = 12. The value is not clamped here, so the caller keeps it within the
    // range.
    if (value < zero) {
        if (bar0) SetBarSize(*bar0, 0);
        if (!bar1) return;
        SetBarSize(*bar1, Share(zero - value, maxSize1, zero - minimum));
        // Growing leftwards: the bar ends where bar 0 begins.
        if (!IsTopDownBar(*bar1)) bar1->SetPosX(bar1BaseX - GetBarLength(*bar1));
        return;
    }
    if (bar1) SetBarSize(*bar1, 0);
    if (!bar0) return;
    SetBarSize(*bar0, Share(value - zero, maxSize0, maximum - zero));
    // A top-down bar would grow downwards from its top, so it is moved up after each sizing. Ten
    // components of height 8 with the bottom at 200 put the top at 120.
    if (IsTopDownBar(*bar0)) {
        const CGUIModel* holder = bar0->GetModelHolder();
        bar0->SetPosY(bar0Bottom - int(holder->GetComponentHeight() * float(holder->GetComponentSize())));
    }
}

void CGUIProgressBar::ReplaceBar(CGUIControl*& slot, CGUIControl* bar)
{
    // Detached from the tree before it is deleted. The base version is enough, since the slot is
    // overwritten next.
    if (slot) delete CGUIControl::RemoveChild(slot);
    slot = bar;
}

int CGUIProgressBar::ReadControl(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    if (keyword != gkBAR_0 && keyword != gkBAR_1) return 0;
    CGUIControl* bar = ReadBarPart(*this, stream);
    // -1 reports a bar that could not be read, as distinct from 0 for a foreign keyword.
    if (!bar) return -1;
    ReplaceBar(keyword == gkBAR_0 ? bar0 : bar1, bar);
    return 1;
}

int CGUIProgressBar::ReadProperty(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    if (keyword == gkMAX_SIZE_0 || keyword == gkMAX_SIZE_1) {
        bool failed = false;
        const int size = stream.ReadInt(&failed);
        // On a malformed number the former maximum stays.
        if (failed) return 0;
        (keyword == gkMAX_SIZE_0 ? maxSize0 : maxSize1) = size;
        return 1;
    }
    if (keyword == gkDRAW_NOTHING_WHEN_ZERO) {
        // The keyword has no value: its presence switches the setting on, and WriteProperties
        // leaves it out when off.
        drawNothingWhenZero = true;
        return 1;
    }
    // The keyword goes back to the stream, so that the base class can read it itself.
    stream.UnreadToken();
    return CGUIControl::ReadProperty(stream);
}

void CGUIProgressBar::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkPROGRESS); }

int CGUIProgressBar::WriteProperties(jrx::CSaveStream& stream)
{
    stream.WriteKeywordIntLine(gkMAX_SIZE_0, maxSize0);
    stream.WriteKeywordIntLine(gkMAX_SIZE_1, maxSize1);
    if (drawNothingWhenZero) stream.WriteKeywordLine(gkDRAW_NOTHING_WHEN_ZERO);
    return CGUIControl::WriteProperties(stream);
}

int CGUIProgressBar::WriteControls(jrx::CSaveStream& stream)
{
    if (bar0) WriteBarPart(stream, gkBAR_0, *bar0);
    if (bar1) WriteBarPart(stream, gkBAR_1, *bar1);
    return 0;
}

CMemoryStats& CGUIProgressBar::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    // Only what this class adds, as the base class has already reported its own part.
    const size_t own = sizeof(CGUIProgressBar) - sizeof(CGUIControl) + ownProperties.size() * sizeof(CGUIPropertyDesc);
    stats.Add(int32_t(own), "GUIProgressBar");
    return stats;
}

CGUIControl* CGUIProgressBar::Clone() const { return new CGUIProgressBar(*this); }
