// The scroll bar in window files, its named property and its memory rows.
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/file/GUIKeywords.h"

namespace {

// The part keywords in part order (slider, arrows, page areas).
constexpr int kPartKeywords[] = {gkSLIDER, gkSCROLL_BUTTON0, gkSCROLL_BUTTON1, gkPAGE_BUTTON0, gkPAGE_BUTTON1};

// Values set by property name go through the virtual setter, so a subclass with its own rule for
// the track length sees them too. The cast holds because RegisterProperties binds the descriptor
// to the scroll bar itself.
SGUIPropertyAccess ScrollAreaLength()
{
    SGUIPropertyAccess access;
    access.setInt = [](CGUIWnd& w, int32_t v) { static_cast<CGUIScrollBar&>(w).SetScrollAreaLength(v); };
    access.getInt = [](CGUIWnd& w) { return int32_t(static_cast<CGUIScrollBar&>(w).GetScrollAreaLength()); };
    return access;
}

// Writes a part as its keyword and quoted name, a property block, and an end line that repeats the
// name. Both indent steps are undone before the end line, so the next part starts at the same
// depth.
void WritePart(jrx::CSaveStream& stream, int keyword, CGUIWnd& part)
{
    stream.WriteKeyword(keyword);
    stream.WriteQuotedLine(part.GetName().CStr());
    stream.IndentIn();
    stream.WriteKeywordLine(gkPROPERTIES);
    stream.IndentIn();
    part.WriteProperties(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(gkEND_OF_PROPERTIES);
    stream.IndentOut();
    stream.WriteKeywordQuotedLine(gkEND_OF_GUI_COMPONENT, part.GetName().CStr());
}

}  // namespace

// Answers 1 for a part taken in, 0 for a keyword that names no part and -1 when the part itself
// cannot be read. A keyword's place in kPartKeywords is the part index: gkPAGE_BUTTON0 stands at
// index 3, which is ptPageButton0.
int CGUIScrollBar::ReadControl(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    for (int part = 0; part < kPartCount; ++part) {
        if (kPartKeywords[part] != keyword) continue;
        std::unique_ptr<CGUIButton> made(MakePart(part));
        // Until the read succeeds the new part belongs to the unique_ptr: a failed read deletes it
        // and leaves an earlier part of this kind bound.
        if (made->Read(stream) == -1) return -1;
        CGUIButton* attached = made.release();
        // ReplacePart expects its replacement to be a child already, so the part is attached
        // first.
        AddChild(attached, true);
        ReplacePart(part, attached);
        return 1;
    }
    return 0;
}

int CGUIScrollBar::ReadProperty(jrx::CLoadStream& stream)
{
    switch (stream.ReadKeyword()) {
    case gkUP_DOWN_ORIENTATION:
    case gkVERTICAL: orientation = orVertical; return 1;
    case gkLEFT_RIGHT_ORIENTATION:
    case gkHORIZONTAL: orientation = orHorizontal; return 1;
    case gkSCROLL_AREA_LENGTH: {
        bool failed = false;
        const int length = stream.ReadInt(&failed);
        // An unreadable number leaves the old length in place.
        if (failed) return 0;
        SetScrollAreaLength(length);
        return 1;
    }
    // The keyword has been consumed by the switch; putting it back lets the base read it again.
    default: stream.UnreadToken(); return CGUIControl::ReadProperty(stream);
    }
}

void CGUIScrollBar::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkSCROLLBAR); }

int CGUIScrollBar::WriteProperties(jrx::CSaveStream& stream)
{
    stream.WriteKeywordLine(IsVertical() ? gkVERTICAL : gkHORIZONTAL);
    stream.WriteKeywordIntLine(gkSCROLL_AREA_LENGTH, scrollAreaLength);
    return CGUIControl::WriteProperties(stream);
}

int CGUIScrollBar::WriteControls(jrx::CSaveStream& stream)
{
    for (int part = 0; part < kPartCount; ++part)
        if (parts[part]) WritePart(stream, kPartKeywords[part], *parts[part]);
    return 0;
}

CMemoryStats& CGUIScrollBar::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    const size_t own = sizeof(CGUIScrollBar) - sizeof(CGUIControl) + ownProperties.size() * sizeof(CGUIPropertyDesc);
    // The parts are children: the window rows above hold them already.
    stats.Add(int32_t(own), "GUIScrollBar");
    return stats;
}

void CGUIScrollBar::RegisterProperties()
{
    // Clearing first keeps a single descriptor however often this runs; DeletePropertyDescs
    // empties the slots but does not remove them.
    ownProperties.clear();
    ownProperties.push_back(
        std::make_unique<CGUIPropertyDesc>(this, "Scroll area length", ptInteger, ScrollAreaLength()));
}

void CGUIScrollBar::DeletePropertyDescs()
{
    for (auto& desc : ownProperties) desc.reset();
}

GUIPropertyList& CGUIScrollBar::ListProperties(GUIPropertyList& list)
{
    ListIn(ownProperties, list);
    return CGUIControl::ListProperties(list);
}

const CGUIPropertyDesc* CGUIScrollBar::FindPropertyDesc(const tvk::CString& name) const
{
    if (const CGUIPropertyDesc* desc = FindIn(ownProperties, name)) return desc;
    return CGUIControl::FindPropertyDesc(name);
}
