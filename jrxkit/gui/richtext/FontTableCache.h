#pragma once
// Tables worked out from a font's glyphs (advances for layout, quad
// templates for drawing), kept per thread for the fonts used last and made
// again when the font's glyphs change.
#include <array>
#include <cstddef>

#include "jrxkit/core/fonts/Font.h"

// `Table` holds `font` and `generation` and fills itself in `Build(font)`.
// The oldest table makes way for a font not among those kept.
template <class Table>
const Table& FontTableOf(const Font& font)
{
    constexpr size_t kKept = 8;
    thread_local std::array<Table, kKept> kept;
    thread_local size_t next = 0;
    // Runs in a row mostly share their font.
    thread_local Table* last = nullptr;
    if (last && last->font == &font && last->generation == font.GetGlyphGeneration()) return *last;
    for (Table& table : kept) {
        if (table.font == &font) {
            if (table.generation != font.GetGlyphGeneration()) table.Build(font);
            return *(last = &table);
        }
    }
    Table& table = kept[next];
    next = (next + 1) % kKept;
    table.Build(font);
    return *(last = &table);
}
