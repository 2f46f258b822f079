/*
 * Loads the fonts of the GUI and answers questions about them by index. Init starts FreeType,
 * builds the built-in font at index 0, reads the kerning pairs and then the font table, whose
 * entries are collected one at a time in an SFontEntry and turned into fonts by AddFont and
 * ApplyEntry. That order matters: index 0 doubles as the answer of a failed lookup, and a font is
 * given the pairs while its entry is applied. Afterwards fonts are reached through accessors that
 * check the index first.
 */
#include "jrxkit/core/fonts/FontManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <utility>

#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/report/LogFacility.h"

namespace {

// The numbers count from 1 in the order of kFontKeywordNames, so a new keyword goes to the same
// place in both lists: kwFont is 6 and "FONT" is the sixth name.
enum EFontKeyword {
    kwKerningPairs = 1,
    kwKPair,
    kwEndOfKerningPairs,
    kwFontTable,
    kwEndOfFontTable,
    kwFont,
    kwEndOfFont,
    kwFile,
    kwKerning,
    kwAntialiasing,
    kwNoAutohint,
    kwCharRange,
    kwCharHeight,
    kwCharWidth,
    kwVariantBold,
    kwVariantItalic,
};

constexpr const char* kFontKeywordNames[] = {
    "KERNING_PAIRS",     "KPAIR",        "END_OF_KERNING_PAIRS", "FONT_TABLE",
    "END_OF_FONT_TABLE", "FONT",         "END_OF_FONT",          "FILE",
    "KERNING",           "ANTIALIASING", "NO_AUTOHINT",          "CHAR_RANGE",
    "CHAR_HEIGHT",       "CHAR_WIDTH",   "VARIANT_BOLD",         "VARIANT_ITALIC",
};

jrx::SKeywordTable<std::size(kFontKeywordNames)> keywords(kFontKeywordNames);

struct StreamCloser {
    void operator()(jrx::CLoadStream* stream) const { delete stream; }
};
using StreamPtr = std::unique_ptr<jrx::CLoadStream, StreamCloser>;

// Null when no stream could be created. The keyword table is installed before the stream is handed
// out, because the readers compare what ReadKeyword returns with the kw numbers.
StreamPtr OpenKeywordFile(const char* fileName)
{
    StreamPtr stream(jrx::CLoadStream::CreateLoadStream(nullptr, fileName));
    if (stream) keywords.Install(*stream);
    return stream;
}

const char* TextOr(const char* text) { return text ? text : ""; }

}  // namespace

// One FONT entry as read, applied only once the whole entry is read.
struct FontManager::SFontEntry {
    std::string name;
    std::string file;
    bool kerning = false;
    bool antialiasing = false;
    bool noAutohint = false;
    std::vector<std::pair<int, int>> ranges;
    int height = 0, width = 0;
    std::string variants[2];
    bool hasVariant[2] = {false, false};
};

FontManager::FontManager(const SFontDevice& device) : device(device) {}

FontManager::~FontManager()
{
    // The fonts go first: FT_Done_FreeType also destroys the faces of the library, and the member
    // fonts would otherwise be deleted only after this body.
    fonts.clear();
    if (library) FT_Done_FreeType(library);
}

bool FontManager::Init(const char* tableFile)
{
    // A set library marks an earlier attempt. Since initialised is set before the table is read, a
    // second call answers true even when the table was malformed, and false when the default font
    // had failed. After a failed FT_Init_FreeType library is null again, so a further call starts
    // over.
    if (library) return initialised != 0;
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        TVK_REPORT("can't initialize free type font library\n");
        return false;
    }
    if (!BuildDefaultFont()) {
        TVK_REPORT("can't initialize font manager\n");
        return false;
    }
    initialised = 1;
    ReadKerningPairs();
    return ReadFontTable(tableFile);
}

bool FontManager::BuildDefaultFont()
{
    // Strict, so that a failure is -1; a plain 0 would look like the index this very font is to
    // get.
    if (AddFont("default", kDefaultFontFile, true) == -1) {
        TVK_REPORT("can't initialize default font from file \"%s\"\n", kDefaultFontFile);
        return false;
    }
    Font& font = *fonts[0]->font;
    font.SetForceAutohint(false, false);
    font.SetSize(11, 11, false);
    font.AddCharRange(32, 1400, false);
    font.BuildTexture(++textureCounter);
    font.ReleaseFace();
    return true;
}

int FontManager::AddFont(const char* name, const char* fileName, bool strict)
{
    auto record = std::make_unique<FontRecord>();
    record->name = TextOr(name);
    record->fileName = TextOr(fileName);
    record->font = std::make_unique<Font>(&device);
    // The record joins the list only after its font has opened, so a failure leaves no gap and the
    // index equals the position in fonts.
    if (!record->font->Init(library, fileName)) {
        tvk::LogPrintf("Font file %s cannot be read and font %s was not loaded\n", TextOr(fileName), TextOr(name));
        return strict ? -1 : 0;
    }
    record->index = int(fonts.size());
    fonts.push_back(std::move(record));
    return fonts.back()->index;
}

int FontManager::FindFont(const char* name) const { return FindFont(std::string_view(TextOr(name))); }

int FontManager::FindFont(std::string_view name) const
{
    // Of two fonts with the same name the earlier one is found. A result of 0 can mean the default
    // font itself or no match.
    for (const auto& record : fonts) {
        if (record->name == name) return record->index;
    }
    return 0;
}

int FontManager::GetVariantFont(int font, int which) const
{
    if (!HasVariant(font, which)) return 0;
    // Styled text asks this for every bold or italic span.
    int& known = fonts[size_t(font)]->variantFonts[which];
    // Looked up on first use, so a variant may name a font that comes later in the table. A name
    // that is not found leaves 0 and is searched again at the next call.
    if (known == 0) known = FindFont(GetFont(font)->GetVariantName(which));
    return known;
}

bool FontManager::HasVariant(int font, int which) const
{
    return IsValidFont(font) && GetFont(font)->HasVariant(which);
}

void FontManager::SetKerning(int font, bool on)
{
    if (!IsValidFont(font)) return;
    Font& target = *fonts[size_t(font)]->font;
    target.SetKerningEnabled(on);
    if (!on) return;
    // kerningChars holds left and right codes alternately: with four values, i takes 0 and 2 and
    // two pairs are added.
    for (size_t i = 0; i + 1 < kerningChars.size(); i += 2) target.AddKerningPair(kerningChars[i], kerningChars[i + 1]);
}

int FontManager::GetColouredMaterial(int font, const float colour[4])
{
    if (!IsValidFont(font)) return 0;
    const int own = GetFont(font)->GetMaterialId();
    const bool white = colour[0] == 1.0f && colour[1] == 1.0f && colour[2] == 1.0f && colour[3] == 1.0f;
    if (white || own <= 0 || !device.materials) return own;
    jrx::CMaterialDesc desc(device.textures, device.programs);
    if (!device.materials->GetMaterialDesc(desc, own)) return own;
    std::copy(colour, colour + 4, desc.colour.begin());
    return device.materials->AddMaterial(desc);
}

const char* FontManager::GetFontName(int font) const
{
    return IsValidFont(font) ? fonts[size_t(font)]->name.c_str() : "";
}

void FontManager::ReadKerningPairs()
{
    StreamPtr stream = OpenKeywordFile(kKerningFile);
    if (!stream || stream->ReadKeyword() != kwKerningPairs) return;
    // The count is read only to move past it; the end keyword closes the list.
    stream->ReadInt();
    for (;;) {
        const int id = stream->ReadKeyword();
        // Other tokens are skipped below, so the end of the input has to be tested here, or a file
        // without the end keyword would keep the loop running.
        if (id == kwEndOfKerningPairs || stream->EndOfInput(id)) return;
        if (id != kwKPair) continue;
        const int left = stream->ReadInt();
        const int right = stream->ReadInt();
        kerningChars.push_back(uint16_t(left));
        kerningChars.push_back(uint16_t(right));
    }
}

bool FontManager::ReadFontTable(const char* tableFile)
{
    StreamPtr stream = OpenKeywordFile(tableFile);
    if (!stream || stream->ReadKeyword() != kwFontTable) return false;
    for (;;) {
        const int id = stream->ReadKeyword();
        if (id == kwEndOfFontTable) return true;
        if (id != kwFont || !ReadEntry(*stream)) return false;
    }
}

bool FontManager::ReadEntry(jrx::CLoadStream& stream)
{
    SFontEntry entry;
    entry.name = TextOr(stream.ReadString());
    for (int id = stream.ReadKeyword(); id != kwEndOfFont; id = stream.ReadKeyword()) {
        switch (id) {
        case kwFile: entry.file = TextOr(stream.ReadString()); break;
        case kwKerning: entry.kerning = true; break;
        case kwAntialiasing: entry.antialiasing = true; break;
        case kwNoAutohint: entry.noAutohint = true; break;
        case kwCharRange: {
            // Read in a statement of its own: the order in which function arguments are evaluated
            // is unspecified, and the first code must leave the stream before the last one.
            const int first = stream.ReadInt();
            entry.ranges.emplace_back(first, stream.ReadInt());
            break;
        }
        case kwCharHeight: entry.height = stream.ReadInt(); break;
        case kwCharWidth: entry.width = stream.ReadInt(); break;
        case kwVariantBold:
        case kwVariantItalic: {
            const int which = id == kwVariantBold ? 0 : 1;
            entry.variants[which] = TextOr(stream.ReadString());
            entry.hasVariant[which] = true;
            break;
        }
        default: return false;  // an unknown keyword or the end of the file
        }
    }
    if (entry.file.empty() || (entry.height == 0 && entry.width == 0)) return false;
    // A single size serves for both: CHAR_HEIGHT 14 alone gives 14 x 14.
    if (entry.height == 0) entry.height = entry.width;
    if (entry.width == 0) entry.width = entry.height;
    const int index = AddFont(entry.name.c_str(), entry.file.c_str(), false);
    // 0 means that the file gave no font; applying the entry then would restyle the default font.
    if (index > 0) ApplyEntry(entry, index);
    return true;
}

void FontManager::ApplyEntry(const SFontEntry& entry, int index)
{
    Font& font = *fonts[size_t(index)]->font;
    font.SetAntialiasing(entry.antialiasing, false);
    font.SetForceAutohint(!entry.noAutohint, false);
    font.SetSize(entry.height, entry.width, false);
    for (int which = 0; which < 2; ++which) {
        if (entry.hasVariant[which]) font.SetVariantName(which, entry.variants[which].c_str());
    }
    int64_t capacity = 0;
    // Summed in 64 bits, since two int codes may lie further apart than an int can hold. A
    // reversed range counts as 0: 32..127 and 200..100 give 95 + 0 = 95. The cap in the next step
    // keeps the cast to int in range.
    for (const auto& [first, last] : entry.ranges) capacity += std::max(int64_t(last) - first, int64_t(0));
    font.ReserveGlyphs(int(std::min<int64_t>(capacity, 65536)));
    for (const auto& [first, last] : entry.ranges) font.AddCharRange(first, last, false);
    SetKerning(index, entry.kerning);
    font.BuildTexture(++textureCounter);
    font.ReleaseFace();
}

// Each use defines one accessor. The signature passed as `name` has to call its index parameter
// font, because the macro body uses that name. The two block accessors fall back to -1, the value
// that TextRenderer::BeginDraw takes as no block.
#define FONT_FORWARD(result, name, fallback, call) \
    result FontManager::name const { return IsValidFont(font) ? GetFont(font)->call : fallback; }

FONT_FORWARD(int, GetLineHeight(int font), 0, GetLineHeight())
FONT_FORWARD(int, GetAscender(int font), 0, GetAscender())
FONT_FORWARD(int, GetCharHeight(int font), 0, GetCharHeight())
FONT_FORWARD(int, GetVertexBlock(int font), -1, GetVertexBlock())
FONT_FORWARD(int, GetTexCoordBlock(int font), -1, GetTexCoordBlock())
FONT_FORWARD(const float*, GetVertexData(int font), nullptr, GetVertexData())
FONT_FORWARD(const float*, GetTexCoordData(int font), nullptr, GetTexCoordData())
FONT_FORWARD(int, GetPenStep(int font, int code), 0, GetPenStep(code))
FONT_FORWARD(int, GetPlacementWidth(int font, int code), 0, GetPlacementWidth(code))
FONT_FORWARD(int, GetPlacementHeight(int font, int code), 0, GetPlacementHeight(code))
FONT_FORWARD(int, GetGlyphIndex(int font, int code), 0, GetGlyphIndex(code))
FONT_FORWARD(int, GetBitmapTop(int font, int code), 0, GetBitmapTop(code))
FONT_FORWARD(int, GetBitmapLeft(int font, int code), 0, GetBitmapLeft(code))
FONT_FORWARD(int, GetKerning(int font, int left, int right), 0, GetKerning(left, right, false))
FONT_FORWARD(int, DrawText(int font, const char* text), 0, DrawText(text))
FONT_FORWARD(int, DrawTextW(int font, const char16_t* text), 0, DrawTextW(text))
FONT_FORWARD(int, GetTextWidthRange(int font, const char16_t* text, int first, int end), 0,
             GetTextWidthRange(text, first, end))
FONT_FORWARD(int,
             RenderTextToImage(int font, const char16_t* text, int textureId, int alignment, int margin, int boxWidth),
             0, RenderTextToImage(text, textureId, alignment, margin, boxWidth))

#undef FONT_FORWARD

void FontManager::GetTexCoords(int font, int code, float coords[8]) const
{
    if (IsValidFont(font)) return GetFont(font)->GetTexCoords(code, coords);
    std::fill(coords, coords + 8, 0.0f);
}
