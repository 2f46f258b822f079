/*
 * Answers fixed metrics for a single font and remembers one registered manager in a file-level
 * pointer. Register makes an instance current, and its destruction clears the pointer if it still
 * names that instance. The metrics ignore the character, so a text's width is its number of code
 * units times the pen step.
 */
#include "jrxkit/core/services/FontManager.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/services/StandInTrace.h"

namespace {

// Borrowed, not owned: the last manager to register replaces the one before.
FontManager* current = nullptr;

}  // namespace

FontManager::FontManager() { jrx::services::TraceStandIn("FontManager created"); }

FontManager::~FontManager()
{
    // A deleted manager must not stay reachable as the current one.
    if (current == this) current = nullptr;
    jrx::services::TraceStandIn("FontManager deleted");
}

void FontManager::Register() { current = this; }

FontManager* FontManager::GetCurrent() { return current; }

CMemoryStats& FontManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "FontManager");
    return stats;
}

int FontManager::FindFont(const char*) const { return 0; }

const char* FontManager::GetFontName(int font) const { return IsValidFont(font) ? "default" : ""; }

int FontManager::GetLineHeight(int font) const { return IsValidFont(font) ? kLineHeight : 0; }

int FontManager::GetAscender(int font) const { return IsValidFont(font) ? kCharHeight : 0; }

int FontManager::GetCharHeight(int font) const { return IsValidFont(font) ? kCharHeight : 0; }

int FontManager::GetGlyphIndex(int font, char16_t c) const { return IsValidFont(font) ? int(c) : 0; }

int FontManager::GetPenStep(int font, char16_t) const { return IsValidFont(font) ? kPenStep : 0; }

int FontManager::GetPlacementWidth(int font, char16_t) const { return IsValidFont(font) ? kPenStep : 0; }

int FontManager::GetPlacementHeight(int font, char16_t) const { return IsValidFont(font) ? kCharHeight : 0; }

int FontManager::GetBitmapLeft(int, char16_t) const { return 0; }

// Equal to the cell height, so a cell stands on the base line: its bottom is 11 - 11 = 0.
int FontManager::GetBitmapTop(int font, char16_t) const { return IsValidFont(font) ? kCharHeight : 0; }

void FontManager::GetTexCoords(int, char16_t, float coords[4]) const
{
    // Written for an invalid font too, so the caller's array is never left unset.
    for (int i = 0; i < 4; ++i) coords[i] = 0.0f;
}

int FontManager::GetKerning(int, char16_t, char16_t) const { return 0; }

int FontManager::GetTextWidthRangeW(int font, const char16_t* text, int from, int count) const
{
    if (!IsValidFont(font) || !text || from < 0) return 0;
    int length = 0;
    while (text[length]) ++length;
    if (from >= length) return 0;
    // With length 5 and from 2, a count of 2 gives 2 units (14 pixels), while -1 or 10 gives the
    // remaining 3 (21 pixels). Comparing with length - from avoids the overflow that from + count
    // could have.
    const int units = count < 0 || count > length - from ? length - from : count;
    return units * kPenStep;
}

int FontManager::GetColouredMaterial(int, const float*) const { return 0; }
