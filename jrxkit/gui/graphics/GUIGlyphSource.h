#pragma once
// Glyph metrics and glyph materials for collecting captions as quads. The
// default source reads the desktop window's font manager and material
// manager; tools and tests without fonts install their own.
// Main thread only.
namespace jrx {
class CBasicMaterialManager;
}
class DesktopWnd;

// One glyph of a font: offsets, advance and its quad's corners in the order
// of the font's vertex table, with their texture coordinates.
struct SGUIGlyph {
    float left = 0;     // bx: horizontal offset from the pen
    float top = 0;      // ty: height above the base line
    float advance = 0;  // pen step including `left`
    float corner[4][2] = {};
    float uv[4][2] = {};
};

class CGUIGlyphSource {
public:
    virtual ~CGUIGlyphSource() = default;
    virtual int GetLineHeight(int font) const = 0;
    // The distance from a line's top down to its base line.
    virtual int GetAscender(int font) const = 0;
    // False for a code the font lacks (it is drawn as an empty quad).
    virtual bool GetGlyph(int font, int code, SGUIGlyph& out) const = 0;
    virtual int GetKerning(int font, int left, int right) const = 0;
    // The font's material tinted `rgba`; `materials` receives its manager
    // (null: drawn without a material).
    virtual int GetGlyphMaterial(int font, const float rgba[4], jrx::CBasicMaterialManager*& materials) = 0;

    // The installed source, else one over `desktop`'s fonts; null when
    // neither exists.
    static CGUIGlyphSource* Get(const DesktopWnd* desktop);
    // Borrowed; null goes back to the desktop's fonts.
    static void Install(CGUIGlyphSource* source);
};
