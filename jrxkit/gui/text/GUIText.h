#pragma once
// CGUIText: the caption text of a drawable, owned by it: the text (8-bit
// key, wide text shown), its position and alignment inside the owner, its
// font, a colour for each of the twelve visual states with a shading flag
// per state and one shade colour, and the inheritance of font, colours and
// shading from the parent's caption, the TEXT block of the window files,
// and for edit fields a scroll offset and a caret. Measuring uses the
// owner's desktop font manager (or one given with SetFontManager; width 0
// without any). Indexes are UTF-16 units of the wide text. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "jrxkit/gui/base/GUIVisualState.h"
#include "tvk/strings/MLString.h"

class CGUIDrawable;
class CMemoryStats;
class FontManager;
class TextRenderer;
namespace jrx {
class CBasicModel;
class CLoadStream;
class CSaveStream;
}  // namespace jrx

// Makes `target` the plain text `plain` of `length` bytes with empty wide and
// encoded parts, as assigning tvk::CMLString(plain) does, without building
// the temporary (window files hold a text and a tooltip per control).
void AssignPlainText(tvk::CMLString& target, const char* plain, size_t length);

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
    // Gives the hypertext layout model back to its model manager.
    ~CGUIText();
    CGUIText(const CGUIText&) = delete;
    CGUIText& operator=(const CGUIText&) = delete;

    void SetCaption(const tvk::CMLString& caption);
    const tvk::CMLString& GetCaption() const { return caption; }
    // Places the text by its alignment inside the owner's width: left at the
    // base x, centred at base x + W / 2 - T / 2, right at W + base x - T
    // (W the owner's width, T the text width, integer division); a plain
    // text whose top nobody gave stands at (H - T) / 2 of the owner's
    // height H for its lines' height T, never above the owner's top.
    void UpdateLayout();
    // The laid-out x; the base x set by position and the reader; y.
    int GetX() const { return x; }
    void MoveX(int delta) { x += delta; }
    int GetBaseX() const { return baseX; }
    void SetBaseX(int value);
    int GetY() const { return y; }
    void SetY(int value)
    {
        y = value;
        yGiven = 1;
    }
    // The measured width of the wide text and the height of its lines; for
    // hypertext the extent of the laid-out model.
    int GetTextWidth() const;
    int GetTextHeight() const;
    // Limits of the text area, -1 for none.
    int GetWidthLimit() const { return widthLimit; }
    void SetWidthLimit(int value);
    int GetHeightLimit() const { return heightLimit; }
    void SetHeightLimit(int value) { heightLimit = value; }
    // Only while the limit is still -1, and never to -1 (the window reader
    // passes WIDTH and HEIGHT).
    void SetDefaultWidthLimit(int value);
    void SetDefaultHeightLimit(int value);
    int GetAlignment() const { return alignment; }
    void SetAlignment(int value);

    int GetFont() const { return font; }
    // Font state 1, explicit.
    void SetFont(int index);
    int GetFontState() const { return fontState; }
    void SetFontState(int state) { fontState = state; }
    bool IsHypertext() const { return hypertext != 0; }
    void SetHypertext(bool on);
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
    // When no colour is set for this text or an ancestor's, every state
    // takes this one; otherwise nothing changes.
    void SetDefaultColors(int r, int g, int b);
    bool HasColors() const { return colorsPresent != 0; }
    bool IsShaded(int state) const;
    void SetShaded(int state, bool on);
    void GetShadeColor(int& r, int& g, int& b) const;
    void SetShadeColor(int r, int g, int b);

    // The 8-bit key looked up in `section` of the owner's desktop pack
    // (nothing without an 8-bit form), or widened byte by byte as written.
    void Localize(const char* section);
    void ShowAsWritten();
    // Units [start, start + count) of the wide text; start below 0 counts as
    // 0, a negative count runs to the end, a start at or after the end gives
    // an empty text.
    std::u16string Substring(int start, int count) const;

    // Scrolling and the caret (edit fields). The caret index is scroll
    // offset + caret offset.
    bool IsScrollable() const { return scrollable != 0; }
    void SetScrollable(bool on) { scrollable = on ? 1 : 0; }
    int GetScrollOffset() const { return scrollOffset; }
    int GetCaret() const { return scrollOffset + caretOffset; }
    int GetCaretOffset() const { return caretOffset; }
    // The whole text, or for a scrollable text the part from the scroll
    // offset that fits the width limit.
    const tvk::CMLString& GetDisplayedText();
    // Above 0 clipped to the length; 0 or below puts the caret at 0.
    void SetCaret(int position);
    // Inserts at the caret (appends at the end) and moves the caret right.
    // A text that is not scrollable and has a width limit refuses a
    // character whose width plus the text width reaches the limit (false).
    bool InsertChar(char16_t unit);
    // Characters one by one until one is refused; answers how many went in.
    int InsertString(const char16_t* text);
    void Backspace();
    void Delete();
    // Removes [min(p, q), max(p, q)), caret at the smaller; q < 0 removes
    // from p to the end, caret at p.
    void DeleteRange(int p, int q);
    void CaretToEnd();
    void CaretHome();
    void CaretRight();
    void CaretLeft();
    // Width of [scroll offset, caret) of the wide text.
    int GetCaretX() const;

    // Draws the text in the colour of visual state `state` at depth `depth`
    // with the desktop's text renderer (OpenGL context current, GUI 2D
    // overlay): a shaded state first draws the shadow one pixel right and
    // down in the shade colour. Hypertext draws its layout model. Nothing
    // without wide text or without a renderer.
    void Draw(int state, float depth);
    // The laid-out hypertext, rebuilt first when the text, the width limit
    // or the font changed: a model of the desktop's model manager, owned by
    // the text; null for plain text, without wide text, without a model
    // manager and renderer, or when the mark-up does not parse.
    jrx::CBasicModel* GetHypertextLayout();

    // The TEXT block of a window file, after the keyword "TEXT": the text
    // token, then the block up to "END_OF_TEXT". 0 on success; -1 otherwise,
    // and the text keeps its former string. The stream holds the
    // window-file keyword table.
    int Read(jrx::CLoadStream& stream);
    // The block's lines (the window writes "TEXT" with the text and
    // "END_OF_TEXT").
    void Write(jrx::CSaveStream& stream) const;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;
    // Measures with `fonts` instead of the owner's desktop's (tools and
    // tests without a window); null goes back to the desktop's.
    void SetFontManager(const FontManager* fonts) { fontsOverride = fonts; }

    // Takes the parent caption's font (unless explicit), shading and shade
    // colour, and the colours of the states not set explicitly: from the
    // system colours with init-colours-from-window, else from the parent's
    // set or inherited ones, else a fallback (the parent's or own state-0
    // colour, or black). `parent` null: only the fallback applies.
    void InheritFrom(const CGUIText* parent);

private:
    // The x placement and the hypertext layout are computed again.
    void MarkLayoutDirty() { layoutDirty = hypertextDirty = 1; }
    const FontManager* Fonts() const;
    TextRenderer* Renderer() const;
    // Lays the mark-up out into a new layout model; false when there is no
    // manager or renderer or the mark-up does not parse (the model stays,
    // empty).
    bool RebuildHypertextLayout();
    void ReleaseHypertextLayout();
    void DrawPlain(int state, float depth);
    void DrawHypertext(float depth);
    // [first, end) of the wide text (end below first: to its end).
    int MeasureRange(int first, int end) const;
    // The same with the text's length already known.
    int MeasureRange(int first, int end, int length) const;
    // After every caret move or edit.
    void UpdateScroll();
    void UpdateScroll(int length);
    void FitDisplayed();
    int ReadColorBlock(jrx::CLoadStream& stream);
    int ReadShadedBlock(jrx::CLoadStream& stream);
    int ReadFont(jrx::CLoadStream& stream);
    bool IsState(int state) const { return state >= 0 && state < kGUIVisualStateCount; }
    SStateColor Fallback(const CGUIText* parent);

    CGUIDrawable* owner;
    tvk::CMLString caption;
    int x = 0, y = 0;
    // Whether a window file or the code placed the text's top; a text that
    // was not placed stands in the middle of its owner's height.
    uint8_t yGiven = 0;
    int baseX = 0;
    int widthLimit = -1, heightLimit = -1;
    uint8_t hypertext = 0;
    uint8_t layoutDirty = 1;
    // The rich-text layout of a hypertext and its extent in pixels.
    jrx::CBasicModel* hypertextLayout = nullptr;
    uint8_t hypertextDirty = 1;
    int hypertextWidth = 0, hypertextHeight = 0;
    float alpha = 1.0f;
    int font = 0;
    int fontState = fsUnset;
    int alignment = taLeft;
    uint8_t initColorsFromWindow = 0;
    SStateColor colors[kGUIVisualStateCount];
    uint8_t colorsPresent = 0;
    // No state's colour is set for this text or any ancestor's (as of the
    // last InheritFrom): its colours may follow the face behind it.
    uint8_t noColourSet = 1;
    uint8_t shaded[kGUIVisualStateCount] = {};
    int shadeR = 255, shadeG = 255, shadeB = 255;
    uint8_t scrollable = 0;
    // Only scrollable texts (edit fields) show a part of the caption: made on
    // first use, so the thousands of plain captions of a window carry none.
    std::unique_ptr<tvk::CMLString> displayed;
    int scrollOffset = 0, caretOffset = 0, lastLength = 0;
    bool displayDirty = true;
    // The name read with FONT when no font manager could resolve it, so
    // that the text writes it back.
    std::string unresolvedFontName;
    const FontManager* fontsOverride = nullptr;
};
