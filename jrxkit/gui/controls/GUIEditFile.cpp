// The edit in window files, its named properties and its memory row.
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

// The cast is unchecked. It relies on the window handed to a property function being the edit that
// registered the descriptor.
CGUIEdit& AsEdit(CGUIWnd& w) { return static_cast<CGUIEdit&>(w); }

// Fills in the bool pair and leaves the other members of the access record at their defaults.
SGUIPropertyAccess BoolAccess(void (*set)(CGUIWnd&, bool), bool (*get)(CGUIWnd&))
{
    SGUIPropertyAccess access;
    access.setBool = set;
    access.getBool = get;
    return access;
}

// The scrollable flag belongs to the text object, not to the edit, so the caption has to be
// refreshed after it changes.
void SetScrollable(CGUIWnd& w, bool on)
{
    w.GetText().SetScrollable(on);
    w.RefreshCaption();
}

}  // namespace

int CGUIEdit::ReadProperty(jrx::CLoadStream& stream)
{
    // A known keyword is followed by one bool and ends with 1. Another keyword is put back unread,
    // because the base reads the keyword itself.
    switch (stream.ReadKeyword()) {
    case gkALLOW_SELECTION: selectionAllowed = stream.ReadBool(); return 1;
    case gkALLOW_OVERWRITE: overwriteAllowed = stream.ReadBool(); return 1;
    case gkALLOW_AUTOENTER: autoEnter = stream.ReadBool(); return 1;
    case gkAUTO_CURSOR_POS_Y: caretFollowsTextTop = stream.ReadBool(); return 1;
    default: stream.UnreadToken(); return CGUIControl::ReadProperty(stream);
    }
}

void CGUIEdit::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkEDIT); }

int CGUIEdit::WriteProperties(jrx::CSaveStream& stream)
{
    stream.WriteKeywordBoolLine(gkALLOW_OVERWRITE, overwriteAllowed);
    stream.WriteKeywordBoolLine(gkALLOW_SELECTION, selectionAllowed);
    stream.WriteKeywordBoolLine(gkALLOW_AUTOENTER, autoEnter);
    // Written just when false. A file without the line leaves the member as it was before reading,
    // so a round trip relies on it starting out true.
    if (!caretFollowsTextTop) stream.WriteKeywordBoolLine(gkAUTO_CURSOR_POS_Y, false);
    return CGUIControl::WriteProperties(stream);
}

CMemoryStats& CGUIEdit::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    // The base has already reported its own share, so its size is subtracted. Refused characters
    // count by their UTF-16 size: five of them add 10 bytes.
    const size_t own = sizeof(CGUIEdit) - sizeof(CGUIControl) + refused.size() * sizeof(char16_t);
    stats.Add(int32_t(own), "GUIEdit");
    return stats;
}

void CGUIEdit::RegisterProperties()
{
    struct SEntry {
        const char* name;
        void (*set)(CGUIWnd&, bool);
        bool (*get)(CGUIWnd&);
    };
    // The lambdas capture nothing and so convert to plain function pointers. That lets one static
    // table serve every edit, with the edit itself arriving as w.
    static const SEntry kEntries[] = {
        {"Overwrite", [](CGUIWnd& w, bool on) { AsEdit(w).SetOverwriteAllowed(on); },
         [](CGUIWnd& w) { return AsEdit(w).IsOverwriteAllowed(); }},
        {"Selection", [](CGUIWnd& w, bool on) { AsEdit(w).SetSelectionAllowed(on); },
         [](CGUIWnd& w) { return AsEdit(w).IsSelectionAllowed(); }},
        {"Scrollable", SetScrollable, [](CGUIWnd& w) { return w.GetText().IsScrollable(); }},
        {"Auto enter", [](CGUIWnd& w, bool on) { AsEdit(w).SetAutoEnter(on); },
         [](CGUIWnd& w) { return AsEdit(w).IsAutoEnter(); }},
        {"Auto cursor pos Y", [](CGUIWnd& w, bool on) { AsEdit(w).SetCaretFollowsTextTop(on); },
         [](CGUIWnd& w) { return AsEdit(w).GetCaretFollowsTextTop(); }},
    };
    // Clearing first makes a repeated call replace the descriptors instead of doubling them.
    editProperties.clear();
    for (const SEntry& entry : kEntries)
        editProperties.push_back(
            std::make_unique<CGUIPropertyDesc>(this, entry.name, ptBool, BoolAccess(entry.set, entry.get)));
}

void CGUIEdit::DeletePropertyDescs()
{
    // Destroys the descriptors but keeps the vector's length, so null entries remain until
    // RegisterProperties clears it.
    for (auto& desc : editProperties) desc.reset();
}

GUIPropertyList& CGUIEdit::ListProperties(GUIPropertyList& list)
{
    ListIn(editProperties, list);
    return CGUIControl::ListProperties(list);
}

const CGUIPropertyDesc* CGUIEdit::FindPropertyDesc(const tvk::CString& name) const
{
    // The edit's own names are searched first and so win over a base property of the same name.
    if (const CGUIPropertyDesc* desc = FindIn(editProperties, name)) return desc;
    return CGUIControl::FindPropertyDesc(name);
}
