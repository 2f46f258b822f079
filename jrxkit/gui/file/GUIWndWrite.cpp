// The window-file writer of windows: the component frame and the children.
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/window/GUIWnd.h"

// Writes the frame in the order Read expects: type keyword, quoted name, properties block,
// optional controls block, end keyword. A change of order here needs the same change there.
int CGUIWnd::Write(jrx::CSaveStream& stream)
{
    // ReadControl looks for the debug keyword ahead of a control's type keyword, so it goes first.
    if (IsDebug()) stream.WriteKeyword(gkDEBUG);
    WriteTypeKeyword(stream);
    stream.WriteQuotedLine(GetName().CStr());
    stream.IndentIn();
    stream.WriteKeywordLine(gkPROPERTIES);
    stream.IndentIn();
    WriteProperties(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(gkEND_OF_PROPERTIES);
    if (GetChildCount() > 0) {
        stream.WriteKeywordLine(gkCONTROLS);
        stream.IndentIn();
        WriteControls(stream);
        stream.IndentOut();
        stream.WriteKeywordLine(gkEND_OF_CONTROLS);
    }
    stream.IndentOut();
    // Read fails unless the closing name equals the opening one.
    stream.WriteKeywordQuotedLine(gkEND_OF_GUI_COMPONENT, GetName().CStr());
    return 0;
}

void CGUIWnd::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkWINDOW); }

int CGUIWnd::WriteControls(jrx::CSaveStream& stream)
{
    // Null children and those not of the CGUIWnd kind are skipped; an empty controls block still
    // reads back.
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* child = GetChild(i); child && child->IsKindOf("CGUIWnd")) static_cast<CGUIWnd*>(child)->Write(stream);
    return 0;
}

tvk::CString CGUIWnd::WriteToString()
{
    jrx::CMemSaveStream stream(false);
    InstallGUIKeywords(stream);
    Write(stream);
    tvk::CString text;
    text.AssignN(stream.GetBuffer(), size_t(stream.GetSize()));
    return text;
}
