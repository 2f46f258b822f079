// The default glyph source over a desktop window's font manager.
#include "jrxkit/gui/graphics/GUIGlyphSource.h"

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/Font.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"

namespace {

// Forwards to a font manager and a material manager it only borrows. Get sets both pointers before
// handing the object out, and the methods use `fonts` without a null check.
class CFontGlyphSource : public CGUIGlyphSource {
public:
    int GetLineHeight(int font) const override { return fonts->GetLineHeight(font); }
    int GetAscender(int font) const override { return fonts->GetAscender(font); }
    bool GetGlyph(int font, int code, SGUIGlyph& out) const override
    {
        const Font* face = fonts->GetFont(font);
        const int index = face ? face->GetGlyphIndex(code) : -1;
        const float* quads = face ? face->GetVertexData() : nullptr;
        // A missing face, vertex table or glyph ends here, before the glyph record and the quad
        // table are read, and leaves `out` untouched.
        if (!quads || index < 0 || index >= face->GetGlyphCount()) return false;
        // The quad's place from the pen; the pen still moves by the
        // font's advance.
        const Glyph& glyph = face->GlyphOf(code);
        out.left = glyph.quadLeft;
        out.top = -glyph.quadTop;
        // The advance includes the left offset: quadLeft 1 with a font advance of 9 gives 10.
        out.advance = glyph.quadLeft + float(face->GetAdvance(code));
        float coords[8];
        face->GetTexCoords(code, coords);
        // Each glyph takes eight floats, four x, y pairs: glyph 3 starts at float 24, and its
        // corner 1 is floats 26 and 27.
        const float* quad = quads + size_t(index) * 8;
        for (int k = 0; k < 4; ++k) {
            out.corner[k][0] = quad[2 * k];
            out.corner[k][1] = quad[2 * k + 1];
            out.uv[k][0] = coords[2 * k];
            out.uv[k][1] = coords[2 * k + 1];
        }
        return true;
    }
    int GetKerning(int font, int left, int right) const override
    {
        const Font* face = fonts->GetFont(font);
        return face && face->IsKerningEnabled() ? fonts->GetKerning(font, left, right) : 0;
    }
    int GetGlyphMaterial(int font, const float rgba[4], jrx::CBasicMaterialManager*& out) override
    {
        out = materials;
        return fonts->GetColouredMaterial(font, rgba);
    }

    FontManager* fonts = nullptr;
    jrx::CMaterialManager* materials = nullptr;
};

CGUIGlyphSource* installed = nullptr;

}  // namespace

CGUIGlyphSource* CGUIGlyphSource::Get(const DesktopWnd* desktop)
{
    if (installed) return installed;
    // One object serves every desktop window. Each call points it at the fonts of the window just
    // passed, so a pointer kept from an earlier call follows the latest one.
    static CFontGlyphSource fromFonts;
    FontManager* fonts = desktop ? desktop->GetFontManager() : nullptr;
    if (!fonts || fonts->GetFontCount() == 0) return nullptr;
    fromFonts.fonts = fonts;
    fromFonts.materials = desktop->GetMaterialManager();
    return &fromFonts;
}

void CGUIGlyphSource::Install(CGUIGlyphSource* source) { installed = source; }
