// The window-file entries of plain controls: the control type property and
// the keyword a control is written with.
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

bool IsCustom(int type)
{
    // WriteTypeKeyword uses this to keep the custom keyword for custom labels and containers, not
    // just for ctCustomControl itself.
    return type == CGUIControl::ctCustomControl || type == CGUIControl::ctCustomLabel ||
           type == CGUIControl::ctCustomContainer;
}

}  // namespace

// Expects the type keyword to have set controlType already: LABEL turns ctCustomControl into
// ctCustomLabel, but a plain control into ctLabel. Answers 1 when the property was taken, else 0.
int CGUIControl::ReadControlType(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() != gkCONTROL_TYPE) return 0;
    const int value = stream.ReadKeyword();
    const bool custom = controlType == ctCustomControl;
    if (value == gkCONTAINER)
        controlType = custom ? ctCustomContainer : ctContainer;
    else if (value == gkLABEL)
        controlType = custom ? ctCustomLabel : ctLabel;
    else
        return 0;
    return 1;
}

int CGUIControl::ReadProperty(jrx::CLoadStream& stream) { return ReadControlType(stream); }

int CGUIControl::ReadProperties(jrx::CLoadStream& stream)
{
    for (;;) {
        if (stream.ReadKeyword() == gkEND_OF_PROPERTIES) return 0;
        // Each reader consumes the keyword even when it refuses it, so it is pushed back before
        // the next one is tried. The virtual ReadProperty comes last and gives derived controls
        // their turn; its refusal ends the read with -1.
        stream.UnreadToken();
        if (CGUIWnd::ReadProperty(stream)) continue;
        stream.UnreadToken();
        if (ReadControlType(stream)) continue;
        stream.UnreadToken();
        if (!ReadProperty(stream)) return -1;
    }
}

void CGUIControl::WriteTypeKeyword(jrx::CSaveStream& stream)
{
    if (IsCustom(controlType)) {
        stream.WriteKeyword(gkCUSTOM_CONTROL);
        stream.WriteQuoted(customTypeName.CStr());
        return;
    }
    stream.WriteKeyword(GetName().Equals("_Caption") ? gkCAPTION : gkCONTROL);
}

int CGUIControl::WriteProperties(jrx::CSaveStream& stream)
{
    // Custom and plain variants write the same line, because WriteTypeKeyword already records the
    // difference. A control of another type writes no type line.
    if (controlType == ctContainer || controlType == ctCustomContainer) {
        stream.WriteKeyword(gkCONTROL_TYPE);
        stream.WriteKeywordLine(gkCONTAINER);
    } else if (controlType == ctLabel || controlType == ctCustomLabel) {
        stream.WriteKeyword(gkCONTROL_TYPE);
        stream.WriteKeywordLine(gkLABEL);
    }
    return CGUIWnd::WriteProperties(stream);
}
