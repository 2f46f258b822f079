// The button in window files, its named properties and its memory row.
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"

namespace {

// The cast is unchecked. It holds because the accessors using it go only into descriptors that
// RegisterProperties builds with a CGUIButton as owner.
CGUIButton& ButtonOf(CGUIWnd& w) { return static_cast<CGUIButton&>(w); }

SGUIPropertyAccess ClickSound()
{
    SGUIPropertyAccess access;
    access.setString = [](CGUIWnd& w, const tvk::CString& t) { ButtonOf(w).SetClickSound(t); };
    access.getString = [](CGUIWnd& w) { return ButtonOf(w).GetClickSound().fileName; };
    return access;
}

SGUIPropertyAccess Flat()
{
    SGUIPropertyAccess access;
    access.setBool = [](CGUIWnd& w, bool on) { ButtonOf(w).SetFlat(on); };
    access.getBool = [](CGUIWnd& w) { return ButtonOf(w).IsFlat(); };
    return access;
}

}  // namespace

int CGUIButton::ReadProperty(jrx::CLoadStream& stream)
{
    // Returns 1 when the property was taken and 0 when a sound keyword has no string after it;
    // otherwise the base class decides the result.
    const int keyword = stream.ReadKeyword();
    switch (keyword) {
    case gkFLAT: SetFlat(stream.ReadBool()); return 1;
    case gkAUTO_REPEAT: SetAutoRepeat(kAutoRepeatFirstDelay, kAutoRepeatPeriod); return 1;
    case gkSOUND_CLICK:
    case gkSOUND_PRESS: {
        const char* file = stream.ReadString();
        if (!file) return 0;
        if (keyword == gkSOUND_CLICK)
            SetClickSound(file);
        else
            SetPressSound(file);
        return 1;
    }
    // The keyword has to go back first, since the base class reads it again for itself.
    default: stream.UnreadToken(); return CGUIControl::ReadProperty(stream);
    }
}

void CGUIButton::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkBUTTON); }

void CGUIButton::WriteButtonProperties(jrx::CSaveStream& stream)
{
    // Only settings that differ from the defaults are written; a missing keyword leaves the
    // reader's fresh button at its default.
    if (flat) stream.WriteKeywordBoolLine(gkFLAT, true);
    // Other delays have no keyword and are not saved.
    if (firstDelay == kAutoRepeatFirstDelay && repeatPeriod == kAutoRepeatPeriod)
        stream.WriteKeywordLine(gkAUTO_REPEAT);
    if (clickSound.fileName.GetLength() > 0) stream.WriteKeywordQuotedLine(gkSOUND_CLICK, clickSound.fileName.CStr());
    if (pressSound.fileName.GetLength() > 0) stream.WriteKeywordQuotedLine(gkSOUND_PRESS, pressSound.fileName.CStr());
}

int CGUIButton::WriteProperties(jrx::CSaveStream& stream)
{
    WriteButtonProperties(stream);
    return CGUIControl::WriteProperties(stream);
}

CMemoryStats& CGUIButton::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    // Subtracting the base size keeps the bytes already reported by CGUIControl from counting
    // twice. With sound names of 9 and 0 characters, the row is the size difference plus 9.
    const size_t own =
        sizeof(CGUIButton) - sizeof(CGUIControl) + clickSound.fileName.GetLength() + pressSound.fileName.GetLength();
    stats.Add(int32_t(own), "GUIButton");
    return stats;
}

void CGUIButton::RegisterProperties()
{
    // Clearing first makes a repeated call replace the descriptors instead of doubling them. Each
    // descriptor is bound to this button, which is why the copy constructor registers its own set
    // rather than copying the other's.
    buttonProperties.clear();
    buttonProperties.push_back(std::make_unique<CGUIPropertyDesc>(this, "SoundClick", ptString, ClickSound()));
    buttonProperties.push_back(std::make_unique<CGUIPropertyDesc>(this, "Flat", ptBool, Flat()));
}

void CGUIButton::DeletePropertyDescs()
{
    // Destroys the descriptors but keeps the vector's length, so null entries remain until
    // RegisterProperties clears them.
    for (auto& desc : buttonProperties) desc.reset();
}

GUIPropertyList& CGUIButton::ListProperties(GUIPropertyList& list)
{
    ListIn(buttonProperties, list);
    return CGUIControl::ListProperties(list);
}

const CGUIPropertyDesc* CGUIButton::FindPropertyDesc(const tvk::CString& name) const
{
    // The button's table is searched first, so a name found here hides a property of the same name
    // in the base class.
    if (const CGUIPropertyDesc* desc = FindIn(buttonProperties, name)) return desc;
    return CGUIControl::FindPropertyDesc(name);
}
