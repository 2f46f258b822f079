/*
 * Holds a caption's text, placement, font and state colours, and works out where the text stands
 * and which colours it takes from its parent. Most setters only store a value and mark the layout
 * dirty; UpdateLayout then computes x and y. Measuring reads the wide text, so a caption with only
 * an 8-bit key has to pass through Localize or ShowAsWritten first. InheritFrom reads the parent's
 * already resolved values, so parents must run it before their children.
 */
#include "jrxkit/gui/text/GUIText.h"

#include <algorithm>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "platform/SystemColors.h"

namespace {

// The system colour of each state's text when colours come from the window
// colours.
constexpr int kStateSystemColors[kGUIVisualStateCount] = {
    plat::COLOR_WINDOWTEXT,    plat::COLOR_WINDOWTEXT,    plat::COLOR_WINDOWTEXT,    plat::COLOR_WINDOWTEXT,
    plat::COLOR_GRAYTEXT,      plat::COLOR_HIGHLIGHTTEXT, plat::COLOR_GRAYTEXT,      plat::COLOR_HIGHLIGHTTEXT,
    plat::COLOR_HIGHLIGHTTEXT, plat::COLOR_HIGHLIGHTTEXT, plat::COLOR_HIGHLIGHTTEXT, plat::COLOR_HIGHLIGHTTEXT,
};

}  // namespace

// Widths and heights are measured on the wide part, so a leftover one would keep the former text
// in the layout.
void AssignPlainText(tvk::CMLString& target, const char* plain, size_t length)
{
    target.AssignN(plain, length);
    // A window file fills texts that never held a wide or encoded part.
    if (target.GetWide().GetText()) target.GetWide().Assign(nullptr);
    if (target.GetEncoded().GetText()) target.GetEncoded().Assign(nullptr);
}

CGUIText::CGUIText(CGUIDrawable* owner) : owner(owner) {}

// The hypertext layout model is left out of the list and stays null, because it belongs to the
// source text; the copy starts with a dirty layout and builds its own. The displayed part is
// cloned, so the two texts share no string object.
CGUIText::CGUIText(const CGUIText& other, CGUIDrawable* newOwner)
    : owner(newOwner),
      caption(other.caption),
      x(other.x),
      y(other.y),
      yGiven(other.yGiven),
      baseX(other.baseX),
      widthLimit(other.widthLimit),
      heightLimit(other.heightLimit),
      hypertext(other.hypertext),
      layoutDirty(1),
      alpha(other.alpha),
      font(other.font),
      fontState(other.fontState),
      alignment(other.alignment),
      initColorsFromWindow(other.initColorsFromWindow),
      colorsPresent(other.colorsPresent),
      noColourSet(other.noColourSet),
      shadeR(other.shadeR),
      shadeG(other.shadeG),
      shadeB(other.shadeB),
      scrollable(other.scrollable),
      displayed(other.displayed ? std::make_unique<tvk::CMLString>(*other.displayed) : nullptr),
      scrollOffset(other.scrollOffset),
      caretOffset(other.caretOffset),
      lastLength(other.lastLength),
      unresolvedFontName(other.unresolvedFontName),
      fontsOverride(other.fontsOverride)
{
    for (int i = 0; i < kGUIVisualStateCount; ++i) {
        colors[i] = other.colors[i];
        shaded[i] = other.shaded[i];
    }
}

// Null when there is neither an override nor an owner with a desktop; the measuring methods then
// answer 0.
const FontManager* CGUIText::Fonts() const
{
    if (fontsOverride) return fontsOverride;
    const DesktopWnd* desktop = owner ? owner->GetDesktop() : nullptr;
    return desktop ? desktop->GetFontManager() : nullptr;
}

// Two marks are needed: one for the placement, one for the visible part that scrollable texts
// derive from the caption.
void CGUIText::SetCaption(const tvk::CMLString& text)
{
    caption = text;
    MarkLayoutDirty();
    displayDirty = true;
}

void CGUIText::SetWidthLimit(int value)
{
    // An unchanged limit must not cost a hypertext its layout model, which would be rebuilt at the
    // next UpdateLayout.
    if (value == widthLimit) return;
    widthLimit = value;
    MarkLayoutDirty();
}

void CGUIText::SetHypertext(bool on)
{
    hypertext = on ? 1 : 0;
    MarkLayoutDirty();
}

void CGUIText::SetDefaultWidthLimit(int value)
{
    // The first limit given wins: with 120 already set, a default of 200 changes nothing, and
    // neither does a second default after a first.
    if (widthLimit != -1 || value == -1) return;
    widthLimit = value;
    MarkLayoutDirty();
}

void CGUIText::SetDefaultHeightLimit(int value)
{
    if (heightLimit != -1 || value == -1) return;
    heightLimit = value;
    MarkLayoutDirty();
}

void CGUIText::Localize(const char* section)
{
    if (caption.GetLength() == 0) return;
    const DesktopWnd* desktop = owner ? owner->GetDesktop() : nullptr;
    caption.Localize(section, desktop ? desktop->GetLocalizationPack() : nullptr, true);
    MarkLayoutDirty();
    displayDirty = true;
}

void CGUIText::ShowAsWritten()
{
    caption.WidenPlain();
    MarkLayoutDirty();
    displayDirty = true;
}

CMemoryStats& CGUIText::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "GUIText");
    return stats;
}

void CGUIText::SetBaseX(int value)
{
    baseX = value;
    MarkLayoutDirty();
}

void CGUIText::SetAlignment(int value)
{
    alignment = value;
    MarkLayoutDirty();
}

void CGUIText::SetFont(int index)
{
    font = index;
    fontState = fsExplicit;
    MarkLayoutDirty();
}

// For hypertext this is the extent of the last rebuild, so after a change UpdateLayout has to run
// before the figure is current.
int CGUIText::GetTextWidth() const
{
    if (hypertext) return hypertextWidth;
    const FontManager* fonts = Fonts();
    return fonts ? fonts->GetTextWidthRange(font, caption.GetWide().CStr(), 0, -1) : 0;
}

int CGUIText::GetTextHeight() const
{
    if (hypertext) return hypertextHeight;
    const FontManager* fonts = Fonts();
    if (!fonts || caption.GetWide().GetLength() == 0) return 0;
    int lines = 1;
    // Each newline adds a line, a trailing one too: "a\nb" at a line height of 16 is 32 high.
    for (const char16_t* unit = caption.GetWide().CStr(); *unit; ++unit) lines += *unit == u'\n' ? 1 : 0;
    return lines * fonts->GetLineHeight(font);
}

void CGUIText::UpdateLayout()
{
    const int ownerWidth = owner ? owner->GetWidth() : 0;
    if (hypertext) {
        // The rebuild comes first because the free space below depends on the width it measures.
        if (hypertextDirty) RebuildHypertextLayout();
        const int free = ownerWidth - hypertextWidth;
        // The halving is done in float and cut to int at the end: owner 200, text 51 and base 10
        // give 149 * 0.5 + 10 = 84.5, so 84. The plain branch halves each width as an integer and
        // gets 10 + 100 - 25 = 85.
        x = alignment == taCentered ? int(float(free) * 0.5f + float(baseX))
            : alignment == taRight  ? free + baseX
                                    : baseX;
        layoutDirty = 0;
        return;
    }
    // An owner 40 high and a text 16 high give y = 12; a text 60 high would give -10 and is held
    // at 0. yGiven stays unset, so y follows the owner's height at every layout.
    if (!yGiven && owner) y = std::max(0, (owner->GetHeight() - GetTextHeight()) / 2);
    // Left-aligned text does not need its width, so the measuring is spared.
    const int textWidth = alignment == taLeft ? 0 : GetTextWidth();
    switch (alignment) {
    case taCentered: x = baseX + ownerWidth / 2 - textWidth / 2; break;
    case taRight: x = ownerWidth + baseX - textWidth; break;
    default: x = baseX; break;
    }
    layoutDirty = 0;
}

void CGUIText::SetStateColor(int state, int r, int g, int b, bool set)
{
    if (!IsState(state)) return;
    if (set) {
        colors[state] = SStateColor{r, g, b, cfExplicit};
        colorsPresent = 1;
        noColourSet = 0;
        // The layout of a hypertext is built in the default state's colour.
        if (state == 0) MarkLayoutDirty();
        return;
    }
    // The old r, g and b remain until InheritFrom next runs, which replaces every state not marked
    // cfExplicit.
    colors[state].flag = cfInherited;
    if (owner) owner->ApplyTextLayout();
}

// The reference points into this text, so later colour changes show through it.
const CGUIText::SStateColor& CGUIText::GetStateColor(int state) const { return colors[IsState(state) ? state : 0]; }

// The flags stay as they are, so these colours do not count as set. A later InheritFrom can
// therefore replace them, with black under a parent that has no colour set, and this has to be
// called after it.
void CGUIText::SetDefaultColors(int r, int g, int b)
{
    if (!noColourSet) return;
    for (int i = 0; i < kGUIVisualStateCount; ++i) {
        SStateColor& colour = colors[i];
        if (colour.r == r && colour.g == g && colour.b == b) continue;
        colour.r = r, colour.g = g, colour.b = b;
        if (i == 0) MarkLayoutDirty();
    }
}

bool CGUIText::IsShaded(int state) const { return IsState(state) && shaded[state] != 0; }

void CGUIText::SetShaded(int state, bool on)
{
    if (IsState(state)) shaded[state] = on ? 1 : 0;
}

void CGUIText::GetShadeColor(int& r, int& g, int& b) const { r = shadeR, g = shadeG, b = shadeB; }

void CGUIText::SetShadeColor(int r, int g, int b) { shadeR = r, shadeG = g, shadeB = b; }

// Not a plain lookup: it also takes over the parent's init-colours-from-window flag, once the
// parent's state 0 has been resolved.
CGUIText::SStateColor CGUIText::Fallback(const CGUIText* parent)
{
    if (parent && parent->colors[0].flag != cfUnset) {
        if (!initColorsFromWindow) initColorsFromWindow = parent->initColorsFromWindow;
        // A parent coloured for its face alone lends the colour of no colour
        // set, so that a child's unset states read as they always have.
        return parent->noColourSet ? SStateColor{0, 0, 0, cfDefault} : parent->colors[0];
    }
    // Without a usable parent the text's own state-0 colour serves, so repeated runs keep their
    // result.
    if (colors[0].flag != cfUnset) return colors[0];
    return SStateColor{};
}

void CGUIText::InheritFrom(const CGUIText* parent)
{
    // Only an explicit font is kept; an inherited one is taken again on each run and so follows
    // the parent.
    if (parent && fontState != fsExplicit) {
        font = parent->font;
        fontState = fsInherited;
    }
    // Must run before initColorsFromWindow is read below, since Fallback may switch it on.
    const SStateColor fallback = Fallback(parent);
    const bool ownSet =
        std::any_of(colors, colors + kGUIVisualStateCount, [](const SStateColor& c) { return c.flag == cfExplicit; });
    noColourSet = !ownSet && !initColorsFromWindow && (!parent || parent->noColourSet) ? 1 : 0;
    if (parent) {
        // Shading has no explicit mark as colours have: the parent's values replace whatever was
        // set here before.
        SetShadeColor(parent->shadeR, parent->shadeG, parent->shadeB);
        std::copy(parent->shaded, parent->shaded + kGUIVisualStateCount, shaded);
    }
    // Every control runs this several times while a window file loads: the
    // source is decided once, not for each state.
    if (initColorsFromWindow) {
        for (int i = 0; i < kGUIVisualStateCount; ++i) {
            if (colors[i].flag == cfExplicit) continue;
            const plat::SColorBytes system = plat::GetSysColor(kStateSystemColors[i]);
            // Marked cfDefault rather than explicit, so the next run reads the system colours
            // afresh.
            colors[i] = SStateColor{system.r, system.g, system.b, cfDefault};
        }
    } else {
        for (int i = 0; i < kGUIVisualStateCount; ++i) {
            if (colors[i].flag == cfExplicit) continue;
            const SStateColor& from = parent ? parent->colors[i] : fallback;
            // A parent state that is merely a default is not passed on state by state. If the
            // parent's state 0 is explicit white and its state 4 only a default, state 4 here gets
            // the fallback, white, and is marked cfDefault.
            const bool inherited = parent && (from.flag == cfExplicit || from.flag == cfInherited);
            colors[i] = inherited ? SStateColor{from.r, from.g, from.b, cfInherited}
                                  : SStateColor{fallback.r, fallback.g, fallback.b, cfDefault};
        }
    }
    MarkLayoutDirty();
}
