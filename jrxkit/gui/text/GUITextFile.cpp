// The TEXT block of the window files.
#include <string>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

// State colour and shading keywords run in state order 0..11 in the keyword
// list; the keywords ending in FOCUSED_AND_PRESSED name no state.
int StateOfColorKeyword(int keyword)
{
    // Relies on the state colour keywords being numbered without gaps; Write does the reverse by
    // adding the state to the first keyword.
    return keyword >= gkTEXT_COLOR_DEFAULT && keyword <= gkTEXT_COLOR_CHECKED_AND_FOCUSED_AND_ACTIVE
               ? keyword - gkTEXT_COLOR_DEFAULT
               : -1;
}

// The shading names share "DISABLED" with the window property.
constexpr int kShadingKeywords[kGUIVisualStateCount] = {gkDEFAULT,
                                                        gkFOCUSED,
                                                        gkACTIVE,
                                                        gkFOCUSED_AND_ACTIVE,
                                                        gkDISABLED,
                                                        gkPRESSED,
                                                        gkCHECKED_AND_DISABLED,
                                                        gkCHECKED,
                                                        gkCHECKED_AND_PRESSED,
                                                        gkCHECKED_AND_FOCUSED,
                                                        gkCHECKED_AND_ACTIVE,
                                                        gkCHECKED_AND_FOCUSED_AND_ACTIVE};

// These keywords are not consecutive, so the table is searched. The answer is the state index, or
// -1 for a keyword that names none.
int StateOfShadingKeyword(int keyword)
{
    for (int state = 0; state < kGUIVisualStateCount; ++state)
        if (kShadingKeywords[state] == keyword) return state;
    return -1;
}

// The writer's state order: pressed before disabled.
constexpr int kWriteOrder[kGUIVisualStateCount] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11};

}  // namespace

// Reads entries up to the end keyword and answers 0, or -1 at the first keyword that is not a
// colour. Entries read before a failure stay set.
int CGUIText::ReadColorBlock(jrx::CLoadStream& stream)
{
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == gkEND_OF_TEXT_COLOR) return 0;
        int rgb[3] = {};
        // The shade colour is one for the whole text and not a state's, so it is taken out before
        // the state lookup, which would reject it.
        if (keyword == gkTEXT_COLOR_SHADED) {
            stream.ReadInts(rgb, 3);
            SetShadeColor(rgb[0], rgb[1], rgb[2]);
            continue;
        }
        const int state = StateOfColorKeyword(keyword);
        if (state < 0) return -1;
        stream.ReadInts(rgb, 3);
        // The explicit mark is what makes Write save this state's colour again.
        colors[state] = SStateColor{rgb[0], rgb[1], rgb[2], cfExplicit};
    }
}

int CGUIText::ReadShadedBlock(jrx::CLoadStream& stream)
{
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == gkEND_OF_TEXT_SHADED) return 0;
        const int state = StateOfShadingKeyword(keyword);
        if (state < 0) return -1;
        // Flags are only raised here: a state the block does not list keeps the value it had.
        shaded[state] = 1;
    }
}

// With fonts at hand the name is turned into an index at once. Without them the index is 0 and the
// name is kept, so that Write can still save the font under its name.
int CGUIText::ReadFont(jrx::CLoadStream& stream)
{
    const char* name = stream.ReadString();
    if (!name) return -1;
    const FontManager* fonts = Fonts();
    font = fonts ? fonts->FindFont(name) : 0;
    unresolvedFontName = fonts ? "" : name;
    fontState = fsExplicit;
    return 0;
}

// Reads the string, then properties in any order until the end keyword. It answers 0, or -1 on a
// missing string, an unknown keyword or a failed block. After a failure the properties read so far
// stay changed, but the caption does not.
int CGUIText::Read(jrx::CLoadStream& stream)
{
    // The block can only switch these two on, so they are cleared first. Other properties keep
    // their present values when their keyword is absent.
    hypertext = 0;
    scrollable = 0;
    const char* token = stream.ReadString();
    if (!token) return -1;
    // The text keeps its former string until the block has been read.
    const std::string plain(token);
    bool colorBlockRead = false, shadedBlockRead = false;
    for (;;) {
        const int keyword = stream.ReadKeyword();
        int failed = 0;
        switch (keyword) {
        case gkPOSX:
            // For left alignment the given value is the position itself. The right and centred
            // cases below store only baseX, because their x also depends on the width of the text.
            baseX = x = stream.ReadInt();
            alignment = taLeft;
            break;
        case gkPOSX_RIGHT:
            baseX = stream.ReadInt();
            alignment = taRight;
            break;
        case gkPOSX_CENTER:
            baseX = stream.ReadInt();
            alignment = taCentered;
            break;
        // Accepted without a value and without effect, so a block that contains it still reads.
        case gkPOSX_LEFTRIGHT: break;
        case gkPOSY:
            y = stream.ReadInt();
            yGiven = 1;
            break;
        case gkWIDTH: widthLimit = stream.ReadInt(); break;
        case gkHEIGHT: heightLimit = stream.ReadInt(); break;
        case gkALPHA: alpha = stream.ReadFloat(); break;
        case gkINIT_COLORS_FROM_WIN: initColorsFromWindow = 1; break;
        case gkHYPERTEXT: hypertext = 1; break;
        case gkSCROLLABLE: scrollable = 1; break;
        case gkFONT: failed = ReadFont(stream); break;
        case gkTEXT_COLOR:
            colorsPresent = 1;
            // A second block reads no entries: its first entry fails.
            if (!colorBlockRead) failed = ReadColorBlock(stream);
            colorBlockRead = true;
            break;
        case gkTEXT_SHADED:
            // As with the colours, a second block is not read: its next keyword reaches the outer
            // switch, which does not know the shading names and fails.
            if (!shadedBlockRead) failed = ReadShadedBlock(stream);
            shadedBlockRead = true;
            break;
        case gkEND_OF_TEXT:
            // The new string makes both the measured layout and the fitted string out of date, so
            // both are marked along with the assignment.
            AssignPlainText(caption, plain.data(), plain.size());
            MarkLayoutDirty();
            displayDirty = true;
            return 0;
        default: return -1;
        }
        if (failed) return -1;
    }
}

// Writes the properties only, neither the string that Read expects first nor the end keyword it
// stops at.
void CGUIText::Write(jrx::CSaveStream& stream) const
{
    const int ownerWidth = owner ? owner->GetWidth() : 0;
    // Right and centred positions are worked out from the present x, as offsets from the owner's
    // right edge or middle. With an owner 200 wide and a text 40 wide, x 150 gives 40 + 150 - 200
    // = -10 for right, and x 80 gives 20 + 80 - 100 = 0 for centred. Left alignment needs no
    // width.
    const int textWidth = alignment == taLeft ? 0 : GetTextWidth();
    if (alignment == taRight)
        stream.WriteKeywordIntLine(gkPOSX_RIGHT, textWidth + x - ownerWidth);
    else if (alignment == taCentered)
        stream.WriteKeywordIntLine(gkPOSX_CENTER, textWidth / 2 + x - ownerWidth / 2);
    else
        stream.WriteKeywordIntLine(gkPOSX, baseX);
    stream.WriteKeywordIntLine(gkPOSY, y);
    stream.WriteKeywordIntLine(gkWIDTH, widthLimit);
    stream.WriteKeywordIntLine(gkHEIGHT, heightLimit);
    // An alpha of 1 is left out, and Read does not touch alpha when the keyword is absent.
    if (alpha != 1.0f) stream.WriteKeywordFloatLine(gkALPHA, alpha);
    bool anyShaded = false;
    // Found out ahead of writing, since it decides both whether the shading block appears and
    // whether the colour block ends with the shade colour.
    for (const uint8_t flag : shaded) anyShaded = anyShaded || flag;
    if (anyShaded) {
        stream.WriteKeywordLine(gkTEXT_SHADED);
        for (const int state : kWriteOrder)
            if (shaded[state]) stream.WriteKeywordLine(kShadingKeywords[state]);
        stream.WriteKeywordLine(gkEND_OF_TEXT_SHADED);
    }
    if (initColorsFromWindow) stream.WriteKeywordLine(gkINIT_COLORS_FROM_WIN);
    if (colorsPresent) {
        stream.WriteKeywordLine(gkTEXT_COLOR);
        stream.IndentIn();
        for (const int state : kWriteOrder) {
            const SStateColor& color = colors[state];
            // Colours without the explicit mark are not written, so reading the file back does not
            // turn them into explicit ones.
            if (color.flag == cfExplicit)
                stream.WriteKeywordInt3Line(gkTEXT_COLOR_DEFAULT + state, color.r, color.g, color.b);
        }
        if (anyShaded) stream.WriteKeywordInt3Line(gkTEXT_COLOR_SHADED, shadeR, shadeG, shadeB);
        stream.IndentOut();
        stream.WriteKeywordLine(gkEND_OF_TEXT_COLOR);
    }
    if (fontState == fsExplicit) {
        const FontManager* fonts = Fonts();
        // The name is saved and not the index, which has meaning only within one font manager.
        // Without fonts the name kept by ReadFont is written.
        stream.WriteKeywordQuotedLine(gkFONT, fonts ? fonts->GetFontName(font) : unresolvedFontName.c_str());
    }
    // Written only when set; absence means off, which matches Read clearing both flags at its
    // start.
    if (hypertext) stream.WriteKeywordLine(gkHYPERTEXT);
    if (scrollable) stream.WriteKeywordLine(gkSCROLLABLE);
}
