#pragma once
// What the runs of one drawn tree share, looked up once for the tree rather
// than once per run: the model's mesh manager, whether meshes upload their
// vertices, and per font what its quads are made from. Lives for one call
// of Draw: fonts do not change while a tree is drawn.
#include <array>
#include <cstddef>

class Font;
class FontManager;
class TextRenderer;
struct SRichTextQuadTemplates;

namespace jrx {
class DummyModel;
class MeshManager;
}  // namespace jrx

class CRichTextDrawing {
public:
    // What drawing in one font takes from it.
    struct SFont {
        // In the font manager. -1 is no valid index: an entry not yet filled
        // gives the answer for an unknown font.
        int index = -1;
        const Font* font = nullptr;  // null: the font is unknown or has no glyphs
        const SRichTextQuadTemplates* templates = nullptr;
        // The font the templates are for: they are kept per thread for a
        // few fonts at a time, and another font of the tree may have taken
        // them over since.
        const Font* const* templatesFont = nullptr;
        int material = 0;  // the font's own, for white text
        float ascender = 0, lineHeight = 0;
        int blankStep = 0;  // the pen step of a blank
    };

    explicit CRichTextDrawing(jrx::DummyModel& model);

    jrx::DummyModel& GetModel() const { return model; }
    // Null when the model has none.
    jrx::MeshManager* GetMeshes() const { return meshes; }
    // Whether finished meshes upload (to the vertex array manager).
    bool Uploads() const { return upload; }
    // The font manager of the renderer last asked for.
    FontManager* GetFontManager() const { return fonts; }
    // Font `index` of `renderer`'s font manager; null without one.
    const SFont* FontOf(const TextRenderer* renderer, int index)
    {
        if (renderer != fontsOf) UseRenderer(renderer);
        if (!fonts) return nullptr;
        SFont& entry = kept[size_t(unsigned(index)) % kKept];
        if (entry.index != index || (entry.font && *entry.templatesFont != entry.font)) Fill(entry, index);
        return &entry;
    }

private:
    // Entries by font index: trees use a handful of fonts.
    static constexpr size_t kKept = 8;

    void UseRenderer(const TextRenderer* renderer);
    void Fill(SFont& entry, int index) const;

    jrx::DummyModel& model;
    jrx::MeshManager* meshes;
    bool upload;
    const TextRenderer* fontsOf = nullptr;
    FontManager* fonts = nullptr;
    std::array<SFont, kKept> kept;
};
