#pragma once
// TextRenderer: the one entry point through which windows, controls, the
// console and rich text draw and measure plain text. Each top-level desktop
// window owns one (created at its first show); it owns the FontManager and
// borrows the window's material and vertex-array managers.
//
// Drawing is immediate OpenGL in the GUI's 2D overlay (y down), one string at
// a time, in a colour (floats 0..1), at (x, y) where y is the top of the text
// line and z the depth. Every draw call leaves 2D texturing, alpha testing
// and blending switched as it found them. A font without texture measures
// but draws nothing. Main thread only; drawing needs the window's OpenGL
// context current.
#include <memory>
#include <string>
#include <string_view>

#include "jrxkit/core/fonts/FontManager.h"

class TextRenderer {
public:
    static constexpr const char* kFontTableFile = "interface/fonts/configs/fonttable.txt";

    // The parameters of a draw call.
    struct SDrawParams {
        int font = 0;
        int x = 0, y = 0, z = 0;
        float red = 1, green = 1, blue = 1, alpha = 1;
    };
    // The switches BeginDraw found and EndDraw restores.
    struct SSavedState {
        uint8_t texturing = 0, alphaTest = 0, blending = 0;
    };

    // `device` names the window's managers (borrowed); an empty font manager.
    explicit TextRenderer(const SFontDevice& device);
    virtual ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Loads the font table (FontManager::Init); the result is not used.
    void Init();

    // Binds font `p.font`'s texture, colour and arrays with the pen on the
    // base line of the line whose top is p.y. False (nothing changed) for a
    // font that has nothing to draw with; EndDraw is then not called.
    bool BeginDraw(const SDrawParams& p, SSavedState& saved);
    void EndDraw(const SSavedState& saved);
    // The pen advance in pixels (0 for null text); drawn only when the font
    // has a texture. An 8-bit byte is the code unit of its unsigned value.
    int DrawText(const SDrawParams& p, const char* text);
    int DrawTextW(const SDrawParams& p, const char16_t* text);
    // Lines of `text` from `startIndex` on, split at "\n" (a carriage return
    // before it is dropped), line k at y + k x line height while k x line
    // height does not exceed `maxHeight`.
    void DrawMultilineTextW(const SDrawParams& p, int maxHeight, const char16_t* text, int startIndex);

    int GetLineHeight(int font) const { return fonts->GetLineHeight(font); }
    // Line height times the lines of `text` (runs ended by "\n" or the end;
    // a final "\n" starts no line; "" has none).
    int GetTextHeight(int font, const char* text) const;
    // Left bearing plus advance.
    int GetCharWidth(int font, int code) const { return fonts->GetPenStep(font, code); }
    int GetTextWidth(int font, const char* text) const;
    int GetTextWidthW(int font, const char16_t* text) const { return fonts->GetTextWidthRange(font, text, 0, -1); }
    int GetTextWidthRangeW(int font, const char16_t* text, int first, int end) const
    {
        return fonts->GetTextWidthRange(font, text, first, end);
    }
    // The caret position nearest the pixel offset `x` from the start of
    // `text`; `x` becomes that position's offset. "" gives 0 (x unchanged),
    // a negative x gives 0 (x 0); ties go to the later position.
    int GetCaretIndex(int font, const char16_t* text, int& x) const;
    int FindFont(const char* name) const { return fonts->FindFont(name); }
    int FindFont(std::string_view name) const { return fonts->FindFont(name); }
    const char* GetFontName(int font) const { return fonts->GetFontName(font); }
    // Appends the name of every font, separated by single blanks.
    void GetFontNames(std::string& out) const;

    FontManager* GetFontManager() const { return fonts.get(); }

private:
    jrx::CMaterialManager* materials;
    jrx::CVertexArrayManager* vertexArrays;
    std::unique_ptr<FontManager> fonts;
};
