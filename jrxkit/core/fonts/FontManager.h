#pragma once
// FontManager: the FreeType library, the fonts of the GUI and the shared
// kerning pair list. Fonts are addressed by a small index: 0 is always the
// built-in default font ("interface/fonts/default.ttf", 11 x 11 pixels,
// characters 32..1400), and every failed lookup (a name that matches no
// font, an invalid index, a missing variant) also yields 0.
//
// Files (keyword text through the load streams):
// - "interface/fonts/kpairs.txt" (optional): KERNING_PAIRS <count, ignored>
//   { KPAIR <left> <right> } END_OF_KERNING_PAIRS, codes as UTF-16 code
//   units, in ascending (left, right) order; other tokens are skipped.
// - the font table: FONT_TABLE { FONT <name> <options> END_OF_FONT }
//   END_OF_FONT_TABLE, options FILE <path>, KERNING, ANTIALIASING,
//   NO_AUTOHINT, CHAR_RANGE <first> <last> (may repeat), CHAR_HEIGHT <n>,
//   CHAR_WIDTH <n>, VARIANT_BOLD <name>, VARIANT_ITALIC <name>. The last of a
//   repeated option holds. An entry without FILE or without either size, or
//   with an unknown keyword, stops the reading; fonts read before it stay.
//   An entry whose file opens but is no usable font adds nothing and the
//   reading goes on; a file that cannot be opened is the font's fatal report.
//
// Failures: FreeType that cannot start and a missing or unusable default
// font are fatal reports; without a log facility Init then answers false
// and the manager holds no font (every accessor answers 0). Created empty by
// the text renderer, started once, never re-read; indices are stable for the
// manager's life. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jrxkit/core/fonts/Font.h"

namespace jrx {
class CLoadStream;
}  // namespace jrx

class FontManager {
public:
    static constexpr const char* kDefaultFontFile = "interface/fonts/default.ttf";
    static constexpr const char* kKerningFile = "interface/fonts/kpairs.txt";

    // `device` is copied: its managers must outlive the manager.
    explicit FontManager(const SFontDevice& device);
    // Deletes every font, then shuts FreeType down.
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Starts FreeType, builds the default font, reads the kerning pairs and
    // then `tableFile`; the result of reading the table (false for a missing
    // or malformed table). A second call answers whether the first started.
    bool Init(const char* tableFile);
    // Appends a font opened from `fileName`: its index, or on failure -1
    // when `strict`, else 0.
    int AddFont(const char* name, const char* fileName, bool strict);
    // The first font named exactly `name`; 0 when none.
    int FindFont(const char* name) const;
    int FindFont(std::string_view name) const;
    // which 0 bold, 1 italic: the index of the variant font; 0 when none.
    int GetVariantFont(int font, int which) const;
    bool HasVariant(int font, int which) const;
    // Switches kerning; on adds every listed pair to the font.
    void SetKerning(int font, bool on);
    // The material that draws the font in (r, g, b, a): the font's own for
    // (1, 1, 1, 1), else its copy in that colour, one per colour. -1 for a
    // font without texture, 0 for an invalid index.
    int GetColouredMaterial(int font, const float colour[4]);
    bool IsValidFont(int font) const { return font >= 0 && size_t(font) < fonts.size(); }
    // The font's name; "" for an invalid index.
    const char* GetFontName(int font) const;
    int GetFontCount() const { return int(fonts.size()); }
    // The font of a valid index, else null.
    const Font* GetFont(int font) const { return IsValidFont(font) ? fonts[size_t(font)]->font.get() : nullptr; }
    const std::vector<uint16_t>& GetKerningChars() const { return kerningChars; }

    // Forwarding accessors (Font): 0 or nothing for an invalid index.
    int GetLineHeight(int font) const;
    int GetAscender(int font) const;
    int GetCharHeight(int font) const;
    int GetVertexBlock(int font) const;
    int GetTexCoordBlock(int font) const;
    const float* GetVertexData(int font) const;
    const float* GetTexCoordData(int font) const;
    int GetPenStep(int font, int code) const;
    int GetPlacementWidth(int font, int code) const;
    int GetPlacementHeight(int font, int code) const;
    int GetGlyphIndex(int font, int code) const;
    int GetBitmapTop(int font, int code) const;
    int GetBitmapLeft(int font, int code) const;
    // Eight floats, see Font::GetTexCoords.
    void GetTexCoords(int font, int code, float coords[8]) const;
    int GetKerning(int font, int left, int right) const;
    int DrawText(int font, const char* text) const;
    int DrawTextW(int font, const char16_t* text) const;
    int GetTextWidthRange(int font, const char16_t* text, int first, int end) const;
    int RenderTextToImage(int font, const char16_t* text, int textureId, int alignment, int margin, int boxWidth) const;

private:
    struct FontRecord {
        int index = 0;
        std::string name;
        std::string fileName;
        std::unique_ptr<Font> font;
        // Variant fonts once found (bold, italic); 0 until then. A found
        // index never changes: names are fixed and fonts are only appended.
        mutable int variantFonts[2] = {0, 0};
    };
    struct SFontEntry;

    bool BuildDefaultFont();
    void ReadKerningPairs();
    bool ReadFontTable(const char* tableFile);
    bool ReadEntry(jrx::CLoadStream& stream);
    void ApplyEntry(const SFontEntry& entry, int index);

    SFontDevice device;
    FT_LibraryRec_* library = nullptr;
    uint8_t initialised = 0;
    std::vector<std::unique_ptr<FontRecord>> fonts;
    std::vector<uint16_t> kerningChars;
    int32_t textureCounter = 0;
};
