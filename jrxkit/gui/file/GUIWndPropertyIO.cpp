// The window properties of the window files: ReadProperty applies one,
// WriteProperties writes them all in the file order, each under its
// condition.
#include <cstring>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

// WriteBehaviour leaves this style out, so a file without DUMMY_STYLE has to mean 7.
constexpr int kDefaultDummyStyle = 7;
// The one scale type with a name in the files; reading another name succeeds and leaves the type
// as it was.
constexpr int kScaleFit = 1;

// The resize-rule keywords run NO_RESIZE..RELMOVE in code order 0..4.
int ReadResizeRule(jrx::CLoadStream& stream)
{
    // RESIZE gives 1 and RELMOVE 4. A word outside the run, or the end of the text, gives -1,
    // which ReadProperty turns into a failure.
    const int keyword = stream.ReadKeyword();
    return keyword >= gkNO_RESIZE && keyword <= gkRELMOVE ? keyword - gkNO_RESIZE : -1;
}

bool HasPlain(const tvk::CString& text) { return text.GetLength() > 0; }

}  // namespace

// Besides setting the colour, marks it as chosen, so that WriteColors also writes it for a window
// that is not top level. ReadProperty comes through here, which keeps a loaded colour when the
// window is saved again.
void CGUIWnd::SetClearColorExplicit(float r, float g, float b)
{
    SetClearColor(r, g, b);
    clearColorSet = true;
}

// Takes one keyword and its values from the stream. Gives 1 when the property was accepted and 0
// for an unknown keyword, a missing string, a bad resize rule or a model or text block that fails.
// Properties take effect in the order they are read, so a later one can overwrite what an earlier
// one set.
int CGUIWnd::ReadProperty(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    if (keyword >= gkCOLOR_WINDOW && keyword <= gkCOLOR_3DDKSHADOW) {
        int rgb[3] = {};
        stream.ReadInts(rgb, 3);
        // COLOR_BTNFACE gives index 2. The explicit mark set below is what makes WriteColors write
        // the colour back.
        const int index = keyword - gkCOLOR_WINDOW;
        SetSystemColor(index, uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]));
        SetSystemColorExplicit(index, true);
        return 1;
    }
    if (keyword >= gkCLIPPING_POSX && keyword <= gkCLIPPING_HEIGHT) {
        // Each clipping keyword carries one value, so the other three are fetched and set again
        // unchanged. CLIPPING_WIDTH replaces area[2].
        int area[4];
        GetClippingArea(area[0], area[1], area[2], area[3]);
        area[keyword - gkCLIPPING_POSX] = stream.ReadInt();
        SetClippingArea(area[0], area[1], area[2], area[3]);
        return 1;
    }
    switch (keyword) {
    case gkPOSX: SetPosX(stream.ReadInt()); return 1;
    case gkPOSY: SetPosY(stream.ReadInt()); return 1;
    case gkLAYER: SetLayer(stream.ReadInt()); return 1;
    case gkWIDTH: {
        const int value = stream.ReadInt();
        SetWidth(value, true);
        // The selection area and text limit follow the width. A SELWIDTH must therefore come after
        // WIDTH, or it is overwritten here; HEIGHT and SELHEIGHT work the same way.
        SetSelectionAreaWidth(value);
        GetText().SetDefaultWidthLimit(value);
        return 1;
    }
    case gkHEIGHT: {
        const int value = stream.ReadInt();
        SetHeight(value, true);
        SetSelectionAreaHeight(value);
        GetText().SetDefaultHeightLimit(value);
        return 1;
    }
    case gkSELMANUAL: selectionManual = true; return 1;
    case gkSELPOSX: SetSelectionAreaPosX(stream.ReadInt()); return 1;
    case gkSELPOSY: SetSelectionAreaPosY(stream.ReadInt()); return 1;
    case gkSELWIDTH: SetSelectionAreaWidth(stream.ReadInt()); return 1;
    case gkSELHEIGHT: SetSelectionAreaHeight(stream.ReadInt()); return 1;
    case gkMODEL:
        // A second block replaces the first holder completely.
        DeleteModelHolder();
        // The block readers answer 0 for success, this method 1, hence the conversion.
        return CreateModelHolder().Read(stream) == 0 ? 1 : 0;
    case gkTEXT: return GetText().Read(stream) == 0 ? 1 : 0;
    case gkCLIPPING_ENABLED: SetClippingAreaEnabled(true); return 1;
    case gkROOT_FOR_GRAPHICS: SetRootForGraphics(true); return 1;
    case gkNEVER_CLIP: SetNeverClip(true); return 1;
    case gkDISABLED: Disable(false); return 1;
    case gkHIDDEN: Hide(); return 1;
    // Accepted without effect, so that a file holding these words still loads.
    case gkCLEAR_OFF:
    case gkGENERATE_CODE: return 1;
    case gkCLEAR_COLOR: {
        float rgb[3] = {};
        stream.ReadFloats(rgb, 3);
        SetClearColorExplicit(rgb[0], rgb[1], rgb[2]);
        return 1;
    }
    case gkTOOLTIP:
    case gkLONG_TOOLTIP: {
        const char* text = stream.ReadString();
        if (!text) return 0;
        AssignPlainText(keyword == gkTOOLTIP ? tooltip : longTooltip, text, std::strlen(text));
        return 1;
    }
    case gkSOUND_MOUSE_OVER_GAINED:
    case gkSOUND_DROP: {
        const char* file = stream.ReadString();
        if (!file) return 0;
        SetSoundFile(keyword == gkSOUND_DROP ? soundDrop : soundMouseOverGained, file);
        return 1;
    }
    case gkAUTO_RESIZE: SetAutoResize(true, false); return 1;
    case gkRESIZE_TYPE_X:
    case gkRESIZE_TYPE_Y: {
        const int rule = ReadResizeRule(stream);
        if (rule < 0) return 0;
        (keyword == gkRESIZE_TYPE_X ? resizeTypeX : resizeTypeY) = rule;
        return 1;
    }
    case gkDUMMY_STYLE: SetDummyStyle(stream.ReadInt()); return 1;
    case gkSCALE_TYPE: {
        const char* type = stream.ReadString();
        if (!type) return 0;
        if (tvk::CString(type).Equals("FIT")) SetModelScaleType(kScaleFit);
        return 1;
    }
    case gkSCALE_SIZE_X: SetModelScaleX(stream.ReadFloat()); return 1;
    case gkSCALE_SIZE_Y: SetModelScaleY(stream.ReadFloat()); return 1;
    case gkCOMPONENT: {
        const char* name = stream.ReadString();
        if (!name) return 0;
        componentName = name;
        return 1;
    }
    // The stored value is the reverse of the file's: LOCALIZE true gives 0, false gives 1.
    // DISABLE_LOCALIZATIONS gives 2.
    case gkLOCALIZE: SetNoLocalize(stream.ReadBool() ? 0 : 1); return 1;
    case gkDISABLE_LOCALIZATIONS: SetNoLocalize(2); return 1;
    default: return 0;
    }
}

// The order matters to ReadProperty: width and height are written before WriteAreas, because
// reading them resets the selection size. Values that are left out are those a reader is expected
// to have without being told, such as layer 0.
int CGUIWnd::WriteProperties(jrx::CSaveStream& stream)
{
    stream.WriteKeywordIntLine(gkPOSX, GetPosX());
    stream.WriteKeywordIntLine(gkPOSY, GetPosY());
    if (GetLayer() != 0) stream.WriteKeywordIntLine(gkLAYER, GetLayer());
    stream.WriteKeywordIntLine(gkWIDTH, GetWidth());
    stream.WriteKeywordIntLine(gkHEIGHT, GetHeight());
    WriteAreas(stream);
    if (IsGraphicsRoot()) stream.WriteKeywordLine(gkROOT_FOR_GRAPHICS);
    if (IsNeverClip()) stream.WriteKeywordLine(gkNEVER_CLIP);
    if (IsDisabled()) stream.WriteKeywordLine(gkDISABLED);
    if (IsHidden()) stream.WriteKeywordLine(gkHIDDEN);
    if (const CGUIModel* holder = GetModelHolder()) {
        stream.WriteKeywordLine(gkMODEL);
        stream.IndentIn();
        holder->Write(stream);
        stream.IndentOut();
        // The holder writes only the inside of its block; the opening and closing keywords come
        // from here, as they do for the text block below.
        stream.WriteKeywordLine(gkEND_OF_MODEL);
    }
    if (HasPlain(GetText().GetCaption())) {
        stream.WriteKeywordQuotedLine(gkTEXT, GetText().GetCaption().CStr());
        stream.IndentIn();
        GetText().Write(stream);
        stream.IndentOut();
        stream.WriteKeywordLine(gkEND_OF_TEXT);
    }
    WriteColors(stream);
    WriteBehaviour(stream);
    return 1;
}

void CGUIWnd::WriteAreas(jrx::CSaveStream& stream) const
{
    if (selectionManual) {
        int x, y, w, h;
        GetSelectionArea(x, y, w, h);
        stream.WriteKeywordLine(gkSELMANUAL);
        if (x != 0) stream.WriteKeywordIntLine(gkSELPOSX, x);
        if (y != 0) stream.WriteKeywordIntLine(gkSELPOSY, y);
        // A size equal to the window's is left out, since reading WIDTH and HEIGHT already set it.
        // In a window 200 wide, a selection 180 wide is written and one 200 wide is not.
        if (w != GetWidth()) stream.WriteKeywordIntLine(gkSELWIDTH, w);
        if (h != GetHeight()) stream.WriteKeywordIntLine(gkSELHEIGHT, h);
    }
    if (IsClippingAreaEnabled()) {
        int area[4];
        GetClippingArea(area[0], area[1], area[2], area[3]);
        // Counts through the four consecutive ids, POSX, POSY, WIDTH, HEIGHT, in the order
        // GetClippingArea fills the array.
        for (int i = 0; i < 4; ++i) stream.WriteKeywordIntLine(gkCLIPPING_POSX + i, area[i]);
        stream.WriteKeywordLine(gkCLIPPING_ENABLED);
    }
}

void CGUIWnd::WriteColors(jrx::CSaveStream& stream) const
{
    // A top-level window writes its clear colour even when none was chosen; other windows only
    // after SetClearColorExplicit.
    if (IsTopLevel() || clearColorSet) {
        const float* rgb = GetClearColor();
        stream.WriteKeywordFloat3Line(gkCLEAR_COLOR, rgb[0], rgb[1], rgb[2]);
    }
    for (int i = 0; i < kGUISystemColorCount; ++i) {
        const SColor& color = GetSystemColorBytes(i);
        if (color.explicitlySet) stream.WriteKeywordInt3Line(gkCOLOR_WINDOW + i, color.r, color.g, color.b);
    }
}

void CGUIWnd::WriteBehaviour(jrx::CSaveStream& stream) const
{
    if (HasPlain(tooltip)) stream.WriteKeywordQuotedLine(gkTOOLTIP, tooltip.CStr());
    if (HasPlain(longTooltip)) stream.WriteKeywordQuotedLine(gkLONG_TOOLTIP, longTooltip.CStr());
    if (HasPlain(soundMouseOverGained.fileName))
        stream.WriteKeywordQuotedLine(gkSOUND_MOUSE_OVER_GAINED, soundMouseOverGained.fileName.CStr());
    if (HasPlain(soundDrop.fileName)) stream.WriteKeywordQuotedLine(gkSOUND_DROP, soundDrop.fileName.CStr());
    if (autoResize) stream.WriteKeywordLine(gkAUTO_RESIZE);
    const int rules[2] = {resizeTypeX, resizeTypeY};
    for (int axis = 0; axis < 2; ++axis) {
        // Without auto resize, rule 1 (RESIZE) counts as the default. Rules {1, 4} then write only
        // RESIZE_TYPE_Y RELMOVE; with auto resize on, both are written.
        if (!autoResize && rules[axis] == 1) continue;
        // A rule outside 0 to 4 would name a neighbouring keyword: 5 would come out as
        // CONTROL_TYPE, which ReadResizeRule rejects.
        if (rules[axis] < 0 || rules[axis] > gkRELMOVE - gkNO_RESIZE) continue;
        stream.WriteKeyword(axis == 0 ? gkRESIZE_TYPE_X : gkRESIZE_TYPE_Y);
        stream.WriteKeywordLine(gkNO_RESIZE + rules[axis]);
    }
    if (GetDummyStyle() != kDefaultDummyStyle) stream.WriteKeywordIntLine(gkDUMMY_STYLE, GetDummyStyle());
    if (GetModelScaleType() == kScaleFit) stream.WriteKeywordQuotedLine(gkSCALE_TYPE, "FIT");
    if (GetModelScaleX() != 1.0f) stream.WriteKeywordFloatLine(gkSCALE_SIZE_X, GetModelScaleX());
    if (GetModelScaleY() != 1.0f) stream.WriteKeywordFloatLine(gkSCALE_SIZE_Y, GetModelScaleY());
    if (HasPlain(componentName)) stream.WriteKeywordQuotedLine(gkCOMPONENT, componentName.CStr());
    // The two lines mirror the LOCALIZE cases of ReadProperty; 0 writes nothing.
    if (GetNoLocalize() == 1) stream.WriteKeywordBoolLine(gkLOCALIZE, false);
    if (GetNoLocalize() == 2) stream.WriteKeywordLine(gkDISABLE_LOCALIZATIONS);
}
