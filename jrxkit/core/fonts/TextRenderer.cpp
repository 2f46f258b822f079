/*
 * Draws and measures text with the fonts of its FontManager. A draw call passes through BeginDraw,
 * which sets up material, colour, matrix and arrays, then through the font manager's own drawing,
 * then through EndDraw, which undoes the setup. The switches found at the start travel between the
 * two in an SSavedState on the caller's stack. Measuring skips this setup and goes straight to the
 * fonts.
 */
#include "jrxkit/core/fonts/TextRenderer.h"

#include <algorithm>

#include "jrxkit/core/draw/Drawable.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/materials/MaterialManager.h"

namespace {

// The out-flag of a material apply that asks for texture coordinates.
constexpr int kNeedsTexCoords = 2;

}  // namespace

TextRenderer::TextRenderer(const SFontDevice& device)
    : materials(device.materials), vertexArrays(device.vertexArrays), fonts(std::make_unique<FontManager>(device))
{}

TextRenderer::~TextRenderer() = default;

void TextRenderer::Init() { fonts->Init(kFontTableFile); }

bool TextRenderer::BeginDraw(const SDrawParams& p, SSavedState& saved)
{
    // All tests come before the first OpenGL call, so a false answer leaves nothing to restore.
    const Font* font = fonts->GetFont(p.font);
    if (!font || !font->HasTexture() || font->GetMaterialId() <= 0 || !materials || !vertexArrays ||
        font->GetVertexBlock() == -1 || font->GetTexCoordBlock() == -1)
        return false;
    saved.texturing = glIsEnabled(GL_TEXTURE_2D);
    saved.alphaTest = glIsEnabled(GL_ALPHA_TEST);
    saved.blending = glIsEnabled(GL_BLEND);
    if (!saved.texturing) glEnable(GL_TEXTURE_2D);
    if (saved.alphaTest) glDisable(GL_ALPHA_TEST);
    int32_t unitSets[16];
    std::fill(std::begin(unitSets), std::end(unitSets), -1);
    int mask = 1;
    jrx::AttributeBindingList attributes;
    materials->ApplyMaterial(font->GetMaterialId(), 0, mask, unitSets, attributes);
    glColor4f(p.red, p.green, p.blue, p.alpha);
    glPushMatrix();
    // With y 100 and an ascender of 9 the pen starts at 109, on the base line. EndDraw pops this
    // matrix, so the two calls must stay paired.
    glTranslatef(float(p.x), float(p.y + font->GetAscender()), float(p.z));
    vertexArrays->BindVertexBuffer(font->GetTexCoordBlock());
    if (mask & kNeedsTexCoords)
        vertexArrays->SetArrayPointer(GL_TEXTURE_COORD_ARRAY, 2, GL_FLOAT, 0, font->GetTexCoordBlock(), 0, 0);
    vertexArrays->BindVertexBuffer(font->GetVertexBlock());
    vertexArrays->SetArrayPointer(GL_VERTEX_ARRAY, 2, GL_FLOAT, 0, font->GetVertexBlock(), 0, 0);
    return true;
}

void TextRenderer::EndDraw(const SSavedState& saved)
{
    vertexArrays->DisableArray(GL_TEXTURE_COORD_ARRAY, 0);
    glPopMatrix();
    // BeginDraw only records blending and does not switch it; here it goes off again if it was off
    // before the material was applied.
    if (!saved.blending) glDisable(GL_BLEND);
    if (saved.alphaTest) glEnable(GL_ALPHA_TEST);
    if (!saved.texturing) glDisable(GL_TEXTURE_2D);
}

int TextRenderer::DrawText(const SDrawParams& p, const char* text)
{
    SSavedState saved;
    // Without the setup the font is still called, because its result is the advance the caller
    // needs.
    if (!BeginDraw(p, saved)) return fonts->DrawText(p.font, text);
    const int advance = fonts->DrawText(p.font, text);
    EndDraw(saved);
    return advance;
}

int TextRenderer::DrawTextW(const SDrawParams& p, const char16_t* text)
{
    SSavedState saved;
    if (!BeginDraw(p, saved)) return fonts->DrawTextW(p.font, text);
    const int advance = fonts->DrawTextW(p.font, text);
    EndDraw(saved);
    return advance;
}

void TextRenderer::DrawMultilineTextW(const SDrawParams& p, int maxHeight, const char16_t* text, int startIndex)
{
    if (!text) return;
    const std::u16string_view all(text);
    if (startIndex < 0) startIndex = 0;
    if (size_t(startIndex) >= all.size()) return;
    const int lineHeight = GetLineHeight(p.font);
    SDrawParams line = p;
    int64_t k = 0;
    const auto draw = [&](std::u16string_view run) {
        if (!run.empty() && run.back() == u'\r') run.remove_suffix(1);
        // With line height 12 and maxHeight 30 the lines at 0, 12 and 24 are drawn and the one at
        // 36 ends the work. Since k has 64 bits, the product does not overflow an int.
        if (k * lineHeight > maxHeight) return false;
        line.y = p.y + int(k * lineHeight);
        // The run is a view into the whole text without a terminator of its own, so it is copied
        // into a string first.
        DrawTextW(line, std::u16string(run).c_str());
        ++k;
        return true;
    };
    size_t begin = size_t(startIndex);
    for (size_t end = all.find(u'\n', begin); end != std::u16string_view::npos; end = all.find(u'\n', begin)) {
        if (!draw(all.substr(begin, end - begin))) return;
        begin = end + 1;
    }
    if (begin < all.size()) draw(all.substr(begin));
}

int TextRenderer::GetTextHeight(int font, const char* text) const
{
    if (!text || !*text) return 0;
    const std::string_view all(text);
    // "a\nb" has one break and an open last line, which makes 2; "a\n" gives 1 + 0 = 1.
    const int lines = int(std::count(all.begin(), all.end(), '\n')) + (all.back() == '\n' ? 0 : 1);
    return lines * GetLineHeight(font);
}

int TextRenderer::GetTextWidth(int font, const char* text) const
{
    if (!text) return 0;
    std::u16string wide;
    // Converted through unsigned char, or a byte such as 0xE9 would become 0xFFE9 where char is
    // signed.
    for (const char* c = text; *c; ++c) wide.push_back(char16_t(static_cast<unsigned char>(*c)));
    return GetTextWidthW(font, wide.c_str());
}

// The prefix widths grow one character at a time: the width of the first i
// characters is the width of i - 1 plus the advance of character i - 1 and
// its kerning with the one before it, as Font::GetTextWidthRange sums them.
int TextRenderer::GetCaretIndex(int font, const char16_t* text, int& x) const
{
    if (!text || !text[0]) return 0;
    if (x <= 0) {
        x = 0;
        return 0;
    }
    const Font* f = fonts->GetFont(font);
    int previous = 0, width = 0, i = 0;
    do {
        previous = width;
        width += f ? f->GetAdvance(text[i]) : 0;
        if (f && i > 0) width += f->GetKerning(text[i - 1], text[i], false);
        ++i;
    } while (width < x && text[i]);
    // With advances of 10, no kerning and x 14, the loop stops at width 20 and previous 10; 6 > 4
    // picks position 1 and x becomes 10. For x 15 the distances tie and position 2 is taken. An x
    // beyond the text ends with width below x, which gives the last position.
    if (width - x > x - previous) {
        x = previous;
        return i - 1;
    }
    x = width;
    return i;
}

void TextRenderer::GetFontNames(std::string& out) const
{
    bool first = true;
    for (int i = 0; i < fonts->GetFontCount(); ++i) {
        if (!fonts->IsValidFont(i)) continue;
        if (!first) out += ' ';
        out += fonts->GetFontName(i);
        first = false;
    }
}
