#pragma once
// CGUIText: the caption text of a drawable, owned by it: the text (8-bit
// key, wide text shown), its position and alignment inside the owner, its
// font, a colour for each of the twelve visual states with a shading flag
// per state and one shade colour, and the inheritance of font, colours and
// shading from the parent's caption. Measuring uses the owner's desktop
// font manager (width 0 without one). The text block of the window files,
// rich text, scrolling, the caret and drawing come with the control text.
// Main thread only.
#include <cstdint>

#include "jrxkit/gui/base/GUIVisualState.h"
#include "tvk/strings/MLString.h"

class CGUIDrawable;
class FontManager;

class CGUIText {
public:
    enum EAlignment { taLeft = 0, taCentered = 1, taRight = 2 };
    // How a state colour came to be.
    enum EColorFlag { cfUnset = 0, cfExplicit = 1, cfInherited = 2, cfDefault = 3 };
    // How the font came to be: unset, set explicitly, inherited.
    enum EFontState { fsUnset = 0, fsExplicit = 1, fsInherited = 2 };
    struct SStateColor {
        int r = 0, g = 0, b = 0;
        int flag = cfUnset;
    };

    // `owner` is borrowed and outlives the text.
    explicit CGUIText(CGUIDrawable* owner);
    // Copies everything but the owner and marks the layout dirty.
    CGUIText(const CGUIText& other, CGUIDrawable* newOwner);
    CGUIText(const CGUIText&) = delete;
    CGUIText& operator=(const CGUIText&) = delete;

    void SetCaption(const tvk::CMLString& caption);
    const tvk::CMLString& GetCaption() const { return caption; }
    // Places the text by its alignment inside the owner's width: left at the
    // base x, centred at base x + W / 2 - T / 2, right at W + base x - T
    // (W the owner's width, T the text width, integer division).
    void UpdateLayout();
    // The laid-out x; the base x set by position and the reader; y.
    int GetX() const { return x; }
    void MoveX(int delta) { x += delta; }
    int GetBaseX() const { return baseX; }
    void SetBaseX(int value);
    int GetY() const { return y; }
    void SetY(int value) { y = value; }
    // The measured width of the wide text and the height of its lines.
    int GetTextWidth() const;
    int GetTextHeight() const;
    // Limits of the text area, -1 for none.
    int GetWidthLimit() const { return widthLimit; }
    void SetWidthLimit(int value) { widthLimit = value; }
    int GetHeightLimit() const { return heightLimit; }
    void SetHeightLimit(int value) { heightLimit = value; }
    int GetAlignment() const { return alignment; }
    void SetAlignment(int value);

    int GetFont() const { return font; }
    // Font state 1, explicit.
    void SetFont(int index);
    int GetFontState() const { return fontState; }
    void SetFontState(int state) { fontState = state; }
    bool IsHypertext() const { return hypertext != 0; }
    void SetHypertext(bool on) { hypertext = on ? 1 : 0; }
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    bool GetInitColorsFromWindow() const { return initColorsFromWindow != 0; }
    void SetInitColorsFromWindow(bool on) { initColorsFromWindow = on ? 1 : 0; }

    // `set`: stores the colour as explicit (flag 1). Not set: flag 2 and
    // the owner's text layout runs again, so the state inherits anew. States
    // outside 0..11 are ignored.
    void SetStateColor(int state, int r, int g, int b, bool set);
    // State 0's record for a state outside 0..11.
    const SStateColor& GetStateColor(int state) const;
    bool HasColors() const { return colorsPresent != 0; }
    bool IsShaded(int state) const;
    void SetShaded(int state, bool on);
    void GetShadeColor(int& r, int& g, int& b) const;
    void SetShadeColor(int r, int g, int b);

    // Takes the parent caption's font (unless explicit), shading and shade
    // colour, and the colours of the states not set explicitly: from the
    // system colours with init-colours-from-window, else from the parent's
    // set or inherited ones, else a fallback (the parent's or own state-0
    // colour, or black). `parent` null: only the fallback applies.
    void InheritFrom(const CGUIText* parent);

private:
    const FontManager* Fonts() const;
    bool IsState(int state) const { return state >= 0 && state < kGUIVisualStateCount; }
    SStateColor Fallback(const CGUIText* parent);

    CGUIDrawable* owner;
    tvk::CMLString caption;
    int x = 0, y = 0;
    int baseX = 0;
    int widthLimit = -1, heightLimit = -1;
    uint8_t hypertext = 0;
    uint8_t layoutDirty = 1;
    float alpha = 1.0f;
    int font = 0;
    int fontState = fsUnset;
    int alignment = taLeft;
    uint8_t initColorsFromWindow = 0;
    SStateColor colors[kGUIVisualStateCount];
    uint8_t colorsPresent = 0;
    uint8_t shaded[kGUIVisualStateCount] = {};
    int shadeR = 255, shadeG = 255, shadeB = 255;
};
