#pragma once
// Ground materials of field cells: the material word a cell keeps in
// `Field::mat` (bits 0..14 the material code, bit 15 the stairs mark) is
// derived while the grid is built from the name of the floor's material,
// and for blended ground materials from the polygon's per-vertex blend
// weights. Codes: 0 none, 1 metal, 2 concrete, 3 bio, 4 plastic,
// 5 porcelain, 6 glass, 7 rock, 8 ice, 9 wire, 10 moss, 11 sand, 12 water.
#include <cstdint>
#include <span>

namespace groundmat {

// Surface flag of material code c (1..12) is kFirstSurfaceFlag << (c - 1).
constexpr int kFirstSurfaceFlag = 0x20;
constexpr int kLastCode = 12;
// Added by MaterialSurfaceFlags for "passableground..." and "stairs...";
// no material code uses it.
constexpr int kPassableSurfaceFlag = 0x8;
constexpr uint16_t kStairsMark = 0x8000;

// The surface flags of a material name: the flag of the word after the
// name's last "_" (case ignored; 0 without "_" or for an unknown word),
// plus kPassableSurfaceFlag when the whole name begins, case ignored, with
// "passableground" or "stairs". 0 for a null name.
int MaterialSurfaceFlags(const char* name);

// Keeps the stairs mark of `word` and sets its code to that of the first
// surface flag set in `flags` (tested from 0x20 upwards); code 0 and false
// when none of the twelve is set.
bool CodeFromFlags(uint16_t& word, int flags);

// The substring rule: the first code (1..12, and within a code its words
// in order) one of whose words occurs anywhere in the lower-cased name;
// 0 for none or a null name. Short words match inside longer names ("all"
// in "wall", "ice" in "office").
int CodeFromNameWords(const char* name);

// The blend weights (w0, w1) of one polygon vertex, null when the vertex
// has no blend parameter (it then adds nothing to the means).
using BlendWeights = const float*;

// Of the three codes of a blended material: the first when the mean of w0
// over the vertices exceeds 0.5, else the second when the mean of w1 does,
// else the third. 0 with fewer than three codes, no vertices or no vertex
// carrying weights.
int BlendPick(std::span<const int> codes, std::span<const BlendWeights> vertices);

// The three codes of a blended material: its name split at "_", the first
// three parts by the substring rule. False, with `codes` untouched, for a
// name of fewer than three parts (such a material rasterises nothing).
bool BlendCodesOfName(const char* name, int (&codes)[3]);

// True when the name begins, case ignored, with "stairs".
bool IsStairsName(const char* name);

// The word stored with a candidate cell of a floor polygon: the stairs mark
// for a "stairs..." name, OR-ed with the blend pick of `blendCodes` over
// `vertices` when `blended`, else the code of the name's surface flags.
uint16_t MaterialWord(const char* name, bool blended, std::span<const int> blendCodes,
                      std::span<const BlendWeights> vertices);

}  // namespace groundmat
