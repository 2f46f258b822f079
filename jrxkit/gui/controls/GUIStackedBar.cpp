/*
 * Keeps an ordered list of segments, each pairing a child control with a percentage, and turns the
 * percentages into positions and widths. Loading appends the segments in file order and PostLoad
 * gives them equal shares; later values arrive through SetValues. Both routes store through
 * SetSegmentPercent, which marks the layout when a share really changes, and then call Layout,
 * which returns at once when nothing is marked.
 */
#include "jrxkit/gui/controls/GUIStackedBar.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIBarParts.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kStackedBarClassName[] = "CGUIStackedBar";
// Smaller changes of a percentage do not lay the segments out again.
constexpr float kPercentEpsilon = 0.01f;

}  // namespace

CGUIStackedBar::CGUIStackedBar(CGUIWnd* parent) : CGUIControl(parent) {}

CGUIStackedBar::CGUIStackedBar(const CGUIStackedBar& other)
    : CGUIControl(other),
      segments(other.segments),
      drawNothingWhenZero(other.drawNothingWhenZero),
      layoutDirty(other.layoutDirty)
{
    // The copied entries still point at the other bar's controls, so each is rebound to this bar's
    // own clone.
    for (SSegment& segment : segments) segment.control = FindClonedPart(other, segment.control, *this);
}

CGUIStackedBar::~CGUIStackedBar() = default;

void CGUIStackedBar::GetClassName(tvk::CString& name) const { name = kStackedBarClassName; }

bool CGUIStackedBar::IsClass(const char* name) const { return tvk::IsName(name, kStackedBarClassName); }

bool CGUIStackedBar::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kStackedBarClassName) || CGUIControl::IsKindOf(name);
}

void CGUIStackedBar::PostLoad()
{
    if (drawNothingWhenZero) {
        for (const SSegment& segment : segments)
            if (segment.control) KeepBarSizeWithoutComponents(*segment.control);
    }
    CGUIControl::PostLoad();
    // Segments come out of ReadControl at 0 percent, so this gives them their first widths: four
    // segments get 25 each.
    SetEqual();
}

CGUIHierarchyObject* CGUIStackedBar::RemoveChild(CGUIHierarchyObject* child)
{
    // The entry stays, so the indices used by SetValues do not shift.
    for (SSegment& segment : segments)
        if (segment.control == child) segment.control = nullptr;
    return CGUIControl::RemoveChild(child);
}

void CGUIStackedBar::DeleteChildren()
{
    for (SSegment& segment : segments) segment.control = nullptr;
    CGUIControl::DeleteChildren();
}

void CGUIStackedBar::SetSegmentPercent(SSegment& segment, float percent)
{
    // The comparison is with the stored value, so small steps add up: from 50, 50.006 is dropped,
    // but a following 50.012 is stored. NaN would pass this test, which is why SetValues replaces
    // it first.
    if (std::fabs(percent - segment.percent) <= kPercentEpsilon) return;
    segment.percent = percent;
    layoutDirty = true;
}

void CGUIStackedBar::SetValues(float total, const float* values, int count)
{
    const int used = values ? std::clamp(count, 0, GetSegmentCount()) : 0;
    for (int i = 0; i < used; ++i) {
        const float percent = total != 0 ? values[i] / total * 100.0f : 0.0f;
        // A tiny total can overflow the quotient to infinity, which becomes 0 here.
        SetSegmentPercent(segments[size_t(i)], std::isfinite(percent) ? percent : 0.0f);
    }
    Layout();
}

void CGUIStackedBar::SetEqual()
{
    if (segments.empty()) return;
    const float share = 100.0f / float(segments.size());
    for (SSegment& segment : segments) SetSegmentPercent(segment, share);
    Layout();
}

void CGUIStackedBar::Layout()
{
    if (!layoutDirty || segments.empty()) return;
    layoutDirty = false;
    const CGUIControl* first = segments.front().control;
    // The first segment decides for the whole bar. The mark is already cleared, so a bar of
    // another orientation is not looked at again until a share changes.
    if (first && HasBarModel(*first) && first->GetModelOrientation() != CGUIModel::moLeftRight) return;
    const double length = GetWidth();
    double pos = 0;
    for (SSegment& segment : segments) {
        // A segment without a control takes no room; the next one moves up to its place.
        if (!segment.control) continue;
        // Kept inside the bar, so that every position converts to an int.
        const double end = std::clamp(pos + segment.percent * 0.01 * length, 0.0, std::max(length, 0.0));
        segment.control->SetPosX(int(pos));
        // The width is the difference of two truncated positions, so neighbours meet without gaps.
        // Four equal segments in a width of 10 end at 2.5, 5, 7.5 and 10 and get widths 2, 3, 2
        // and 3.
        SetBarSize(*segment.control, int(end) - int(pos));
        pos = end;
    }
}

int CGUIStackedBar::ReadControl(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() != gkBAR) return 0;
    CGUIControl* bar = ReadBarPart(*this, stream);
    if (!bar) return -1;
    segments.push_back(SSegment{bar, 0.0f});
    return 1;
}

int CGUIStackedBar::ReadProperty(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() == gkDRAW_NOTHING_WHEN_ZERO) {
        drawNothingWhenZero = true;
        return 1;
    }
    // Puts the keyword back so that the base class can read it itself.
    stream.UnreadToken();
    return CGUIControl::ReadProperty(stream);
}

void CGUIStackedBar::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkSTACKEDBAR); }

int CGUIStackedBar::WriteProperties(jrx::CSaveStream& stream)
{
    if (drawNothingWhenZero) stream.WriteKeywordLine(gkDRAW_NOTHING_WHEN_ZERO);
    return CGUIControl::WriteProperties(stream);
}

int CGUIStackedBar::WriteControls(jrx::CSaveStream& stream)
{
    // Percentages are not written; a loaded bar starts with equal shares.
    for (const SSegment& segment : segments)
        if (segment.control) WriteBarPart(stream, gkBAR, *segment.control);
    return 0;
}

CMemoryStats& CGUIStackedBar::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    const size_t own = sizeof(CGUIStackedBar) - sizeof(CGUIControl) + segments.capacity() * sizeof(SSegment);
    stats.Add(int32_t(own), "GUIStackedBar");
    return stats;
}

CGUIControl* CGUIStackedBar::Clone() const { return new CGUIStackedBar(*this); }
