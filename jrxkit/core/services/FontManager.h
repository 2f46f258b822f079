#pragma once
// Stand-in for the GUI toolkit's font manager until the GUI toolkit exists:
// what the desktop window creates, registers, reports and deletes. It holds
// no fonts: it answers fixed glyph metrics for one font, index 0
// ("default"), so that texts can be measured and laid out. The GUI toolkit
// replaces this file; the desktop window does not change. Main thread only.
#include <cstdint>

class CMemoryStats;

class FontManager {
public:
    FontManager();
    // Stops being the current font manager when it is.
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Makes this the font manager that text drawing uses.
    void Register();
    // The registered font manager, null when none is.
    static FontManager* GetCurrent();

    // "FontManager" with the manager's own size.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // The fixed metrics, in pixels: every character, whatever its code,
    // advances kPenStep and is placed as a kPenStep x kCharHeight cell whose
    // top sits kCharHeight above the base line; lines are kLineHeight apart;
    // no pair kerns. Only font 0 exists: every accessor answers 0 for
    // another index, and every name finds font 0.
    static constexpr int kPenStep = 7;
    static constexpr int kCharHeight = 11;
    static constexpr int kLineHeight = 14;

    bool IsValidFont(int font) const { return font == 0; }
    int FindFont(const char* name) const;
    // "default" for font 0, "" otherwise.
    const char* GetFontName(int font) const;
    int GetLineHeight(int font) const;
    int GetAscender(int font) const;
    int GetCharHeight(int font) const;
    // The character's code as its glyph index.
    int GetGlyphIndex(int font, char16_t c) const;
    int GetPenStep(int font, char16_t c) const;
    int GetPlacementWidth(int font, char16_t c) const;
    int GetPlacementHeight(int font, char16_t c) const;
    int GetBitmapLeft(int font, char16_t c) const;
    int GetBitmapTop(int font, char16_t c) const;
    // Left, top, right, bottom in the font texture: all 0 (no texture).
    void GetTexCoords(int font, char16_t c, float coords[4]) const;
    int GetKerning(int font, char16_t left, char16_t right) const;
    // The summed pen steps of `count` units of `text` from `from` (a
    // negative count: to the terminator); 0 for a null text or a `from`
    // beyond the text.
    int GetTextWidthRangeW(int font, const char16_t* text, int from, int count) const;
    // The material to draw the font in `colour` (r, g, b, a): 0, none.
    int GetColouredMaterial(int font, const float colour[4]) const;
};
