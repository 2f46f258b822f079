/*
 * Builds the two keyword tables and the constant maps that translate between them. A keyword's
 * position in its table fixes its id, SIds supplies the matching id array, and MakePlain and
 * MakeSkinned fill the fileIds that ToWord and ToFile read. Install hands names, ids and counters
 * to a stream with one count, so a dialect's three arrays must stay equally long.
 */
#include "jrxkit/core/models/MeshKeywords.h"

namespace jrx {

namespace {

constexpr int kPlainCount = 31;
// Index i has id i + 1, and MakePlain relies on EMeshWord's order here: "GROUP" at index 4 is
// mwGroup, 5.
const char* const kPlainNames[kPlainCount] = {
    "VERTEX_TYPE",
    "FIXED_VERTEX_ATTRIBS",
    "VERTS",
    "PRIMITIVE_GEOMETRY_GROUPS",
    "GROUP",
    "END_OF_GROUP",
    "COUNT",
    "TYPE_LIST",
    "TYPE_STRIP",
    "TYPE_FAN",
    "TYPE_QUADS",
    "END_OF_MESH",
    "MATERIAL",
    "MATERIAL_REF",
    "NO_MATERIAL_REF",
    "GROUP_NEIGHBORS",
    "DEFAULT_COLOR",
    "GENERIC_ATTRIBS",
    "GENERIC_ATTRIB",
    "NAME",
    "SEMANTIC",
    "TANGENT",
    "BINORMAL",
    "GENERIC",
    "STATE_ONLY",
    "FULL_VERT_DATA",
    "GENERIC_ATTRIB_END",
    "GEN_ATTR_STATE_DATA",
    "GEN_ATTR_VERT_DATA",
    "GENERIC_ATTRIBS_END",
    "SIZE",
};

constexpr int kSkinnedCount = 34;
const char* const kSkinnedNames[kSkinnedCount] = {
    "VERTEX_TYPE",
    "FIXED_VERTEX_ATTRIBS",
    "VERTS",
    "WVERTS",
    "LINKINFO",
    "PRIMITIVE_GEOMETRY_GROUPS",
    "GROUP",
    "END_OF_GROUP",
    "COUNT",
    "TYPE_LIST",
    "TYPE_STRIP",
    "TYPE_FAN",
    "TYPE_QUADS",
    "END_OF_MESH",
    "MATERIAL",
    "MATERIAL_REF",
    "NO_MATERIAL_REF",
    "GROUP_NEIGHBORS",
    "DEFAULT_COLOR",
    "PARENT",
    "GENERIC_ATTRIBS",
    "GENERIC_ATTRIB",
    "NAME",
    "SEMANTIC",
    "TANGENT",
    "BINORMAL",
    "GENERIC",
    "STATE_ONLY",
    "FULL_VERT_DATA",
    "GENERIC_ATTRIB_END",
    "GEN_ATTR_STATE_DATA",
    "GEN_ATTR_VERT_DATA",
    "GENERIC_ATTRIBS_END",
    "SIZE",
};

template <int N>
struct SIds {
    int ids[N];
    constexpr SIds() : ids{}
    {
        for (int i = 0; i < N; ++i) ids[i] = i + 1;
    }
};
constexpr SIds<kPlainCount> kPlainIds;
constexpr SIds<kSkinnedCount> kSkinnedIds;
// The streams count keyword uses in the table they were given, so the
// counters live as long as the program.
int gPlainCounters[kPlainCount];
int gSkinnedCounters[kSkinnedCount];

// The plain table's ids are the words themselves; the skinned table moves
// the words from "PRIMITIVE_GEOMETRY_GROUPS" on to make room for "WVERTS",
// "LINKINFO" and "PARENT".
constexpr SMeshDialect MakePlain()
{
    // The empty braces leave the three skinned-only words at 0, the mark of a word the dialect
    // lacks.
    SMeshDialect d{kPlainNames, kPlainIds.ids, gPlainCounters, kPlainCount, {}, false};
    for (int word = 1; word <= mwSize; ++word) d.fileIds[word] = word;
    return d;
}

constexpr SMeshDialect MakeSkinned()
{
    SMeshDialect d{kSkinnedNames, kSkinnedIds.ids, gSkinnedCounters, kSkinnedCount, {}, true};
    // "GROUP" goes from 5 to 7; past "PARENT" the shift is three, so "SIZE" goes from 31 to 34.
    for (int word = 1; word <= mwSize; ++word)
        d.fileIds[word] = word < mwPrimitiveGeometryGroups ? word : word < mwGenericAttribs ? word + 2 : word + 3;
    // These ids are positions in kSkinnedNames plus one, so reordering that table means changing
    // them too.
    d.fileIds[mwWVerts] = 4;
    d.fileIds[mwLinkInfo] = 5;
    d.fileIds[mwParent] = 20;
    return d;
}

// Both initializers are constant expressions, so the dialects are ready before any dynamic
// initialization runs.
const SMeshDialect gPlain = MakePlain();
const SMeshDialect gSkinned = MakeSkinned();

}  // namespace

const SMeshDialect& PlainMeshDialect() { return gPlain; }
const SMeshDialect& SkinnedMeshDialect() { return gSkinned; }

}  // namespace jrx
