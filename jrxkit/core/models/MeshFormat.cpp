// The MESH block: a mesh's name, vertex format, vertices, generic attributes
// and primitive groups through the keyword streams.
//
// MESH blocks come from mods and maps, so the reader trusts nothing: a
// "GROUP" slot outside the announced group count or filled twice, a
// "FIXED_VERTEX_ATTRIBS" count outside 0 to 7, a negative count, a position
// of fewer than three floats, a normal of one or two, a component above
// kMaxComponentFloats, a second "VERTS" section, an index at or beyond the
// vertex count, a count the rest of the input cannot hold, or the end of the
// input inside a section make Read return -1. Between sections an unknown
// token ("GROUP_NEIGHBORS" among them) or the end of the input ends the block
// with what was read. An attribute "NAME" that names no shader parameter of
// one to four floats is skipped with its data; a "SIZE" that differs from
// the parameter's is re-laid out, values cut or padded with zeros.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

enum EKeyword {
    kVertexType = 1,
    kFixedVertexAttribs,
    kVerts,
    kPrimitiveGeometryGroups,
    kGroup,
    kEndOfGroup,
    kCount,
    kTypeList,
    kTypeStrip,
    kTypeFan,
    kTypeQuads,
    kEndOfMesh,
    kMaterial,
    kMaterialRef,
    kNoMaterialRef,
    kGroupNeighbors,
    kDefaultColor,
    kGenericAttribs,
    kGenericAttrib,
    kName,
    kSemantic,
    kTangent,
    kBinormal,
    kGeneric,
    kStateOnly,
    kFullVertData,
    kGenericAttribEnd,
    kGenAttrStateData,
    kGenAttrVertData,
    kGenericAttribsEnd,
    kSize,
};
constexpr int kKeywordCount = 31;
const char* const kNames[kKeywordCount] = {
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
const int kIds[kKeywordCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
// The streams count keyword uses in the table they were given, so the
// counters live as long as the program.
int gCounters[kKeywordCount];

template <class Stream>
void InstallKeywords(Stream& stream)
{
    stream.SetKeywordsEx(kNames, kIds, nullptr, gCounters, kKeywordCount);
}

const char kNoName[] = "noname mesh";
constexpr int kMaxComponentFloats = 16;
// Up to this many vertices a file's indices take 2 bytes.
constexpr int kShortIndexFileVertices = 65536;
constexpr int kTypeKeywords[4] = {kTypeList, kTypeStrip, kTypeFan, kTypeQuads};
constexpr int kSemanticKeywords[3] = {kTangent, kBinormal, kGeneric};

// True when a keyword read found the input ended. Binary streams that read
// keyword ids keep their last token, so the end of the data counts too.
bool AtInputEnd(int id, CLoadStream& stream)
{
    return id == -1 && (!stream.GetToken() || !*stream.GetToken() || stream.AtEnd());
}

// A count of `count` values that the rest of the input can hold: every value
// takes at least one byte, so a larger count is damage, refused before
// anything is sized.
bool Holds(CLoadStream& stream, int64_t count)
{
    return count >= 0 && count <= stream.BytesLeft() && count <= INT32_MAX;
}

bool ReadCount(CLoadStream& stream, int& count)
{
    bool failed = false;
    count = stream.ReadInt(&failed);
    return !failed && Holds(stream, count);
}

bool ReadFloatsWhole(CLoadStream& stream, float* values, int count)
{
    return stream.ReadFloats(values, count) == count;
}

const char* ShownName(const tvk::CString& name) { return name.GetLength() ? name.CStr() : kNoName; }

// Values of the file's attributes (layout `fileStride` floats per record,
// `values` of `available` floats) into the mesh's layout.
void Relayout(const std::vector<SMeshFileAttrib>& file, bool stateOnly, const std::vector<SGenericAttrib>& mesh,
              const float* values, int64_t available, int64_t fileStride, float* out, int64_t meshStride, int records)
{
    for (int r = 0; r < records; ++r) {
        int64_t fileOffset = 0;
        for (const SMeshFileAttrib& attribute : file) {
            if (attribute.stateOnly != stateOnly) continue;
            if (attribute.meshIndex >= 0) {
                const SGenericAttrib& target = mesh[size_t(attribute.meshIndex)];
                const int64_t meshOffset = stateOnly ? -target.offset - 2 : target.offset;
                const int64_t take = std::min(attribute.fileSize, target.size);
                for (int64_t k = 0; k < take; ++k) {
                    const int64_t from = r * fileStride + fileOffset + k;
                    if (fileOffset + k < fileStride && from < available)
                        out[r * meshStride + meshOffset + k] = values[from];
                }
            }
            fileOffset += attribute.fileSize;
        }
    }
}

}  // namespace

int MeshBase::Write(CSaveStream& s) const
{
    InstallKeywords(s);
    s.WriteQuoted(ShownName(name));
    s.EndLine();
    s.WriteKeyword(kFixedVertexAttribs);
    s.WriteInt(kVertexComponents);
    s.WriteInts(components, kVertexComponents);
    s.EndLine();
    s.WriteKeywordIntLine(kVerts, vertexCount);
    for (int v = 0; v < vertexCount; ++v) {
        s.WriteFloats(GetVertex(v), vertexSize);
        s.EndLine();
    }
    WriteGenericAttribs(s);
    s.WriteKeywordIntLine(kPrimitiveGeometryGroups, groupCount);
    for (int k = 0; k < groupCount; ++k) {
        const SPrimitiveGroup& group = groups[size_t(k)];
        s.WriteKeywordInt(kGroup, k);
        if (group.type >= gtList && group.type <= gtQuads) s.WriteKeyword(kTypeKeywords[group.type - 1]);
        s.EndLine();
        s.WriteKeywordIntLine(kCount, group.indexCount);
        // Signed and unsigned forms of one integer type share their storage.
        if (group.indexSize == 4)
            s.WriteInts(reinterpret_cast<const int*>(group.indices32.data()), int(group.indices32.size()));
        else
            s.WriteShorts(reinterpret_cast<const short*>(group.indices16.data()), int(group.indices16.size()));
        s.EndLine();
        s.WriteKeywordIntLine(kEndOfGroup, k);
    }
    s.WriteKeyword(kEndOfMesh);
    s.WriteQuoted(ShownName(name));
    s.EndLine();
    return 0;
}

void MeshBase::WriteGenericAttribs(CSaveStream& s) const
{
    s.WriteKeywordLine(kGenericAttribs);
    s.IndentIn();
    // In the order of the data: state-only by position, then per vertex by offset.
    std::vector<SGenericAttrib> ordered(genericAttribs);
    std::stable_sort(ordered.begin(), ordered.end(), [](const SGenericAttrib& a, const SGenericAttrib& b) {
        if (a.stateOnly != b.stateOnly) return a.stateOnly;
        return a.stateOnly ? a.offset > b.offset : a.offset < b.offset;
    });
    const CProgramManager* programs = GetMeshServices().programs;
    for (const SGenericAttrib& attribute : ordered) {
        const CProgramManager::SParameter* parameter =
            programs ? programs->GetParameter(attribute.paramIndex) : nullptr;
        s.WriteKeywordLine(kGenericAttrib);
        s.IndentIn();
        s.WriteKeyword(kName);
        s.WriteQuoted(parameter ? parameter->name.c_str() : "");
        s.EndLine();
        s.WriteKeyword(kSemantic);
        s.WriteKeyword(kSemanticKeywords[std::clamp(attribute.semantic, 0, 2)]);
        s.EndLine();
        s.WriteKeywordLine(attribute.stateOnly ? kStateOnly : kFullVertData);
        s.WriteKeywordIntLine(kSize, attribute.size);
        s.IndentOut();
        s.WriteKeywordLine(kGenericAttribEnd);
    }
    if (stateCount != 0 && !stateData.empty()) {
        s.WriteKeywordIntLine(kGenAttrStateData, stateCount);
        s.WriteFloats(stateData.data(), std::min(stateCount, int(stateData.size())));
    }
    if (genericStride != 0 && !genericData.empty()) {
        s.WriteKeywordInt2Line(kGenAttrVertData, genericStride, genericStride * vertexCount);
        s.WriteFloats(genericData.data(), genericStride * vertexCount);
    }
    s.IndentOut();
    s.WriteKeywordLine(kGenericAttribsEnd);
}

int MeshBase::Read(CLoadStream& s)
{
    InstallKeywords(s);
    const char* text = s.ReadString();
    name = text ? text : "";
    static const int32_t kFileDefault[kVertexComponents] = {3, 2, 3, 0, 0, 0, 0};
    SetVertexFormat(kFileDefault, 1.0f);
    int announcedGroups = -1;  // until PRIMITIVE_GEOMETRY_GROUPS
    std::vector<bool> filled;  // per announced slot
    bool haveVertices = false;
    bool failed = false;
    for (;;) {
        const int id = s.ReadKeyword();
        switch (id) {
        case kVertexType: s.ReadInt(&failed); break;
        case kFixedVertexAttribs: failed = !ReadFormat(s); break;
        case kVerts:
            failed = haveVertices || !ReadVertices(s);
            haveVertices = true;
            break;
        case kPrimitiveGeometryGroups:
            // A group takes six tokens at least.
            failed = !ReadCount(s, announcedGroups) || announcedGroups > s.BytesLeft() / 6;
            if (!failed) {
                AllocPrimitiveGroups(announcedGroups);
                filled.assign(size_t(announcedGroups), false);
            }
            break;
        case kGroup: failed = !ReadGroup(s, announcedGroups, filled); break;
        case kMaterial:
            s.ReadInt(&failed);
            failed = failed || !s.ReadString();
            break;
        case kMaterialRef: s.ReadInt(&failed); break;
        case kNoMaterialRef: break;
        case kDefaultColor: {
            float colour[3];
            failed = !ReadFloatsWhole(s, colour, 3);
            break;
        }
        case kGenericAttribs: failed = !ReadGenericAttribs(s); break;
        case kEndOfMesh: s.ReadString(); return 0;
        default: return 0;
        }
        if (failed) return -1;
    }
}

bool MeshBase::ReadFormat(CLoadStream& s)
{
    bool failed = false;
    const int n = s.ReadInt(&failed);
    if (failed || n < 0 || n > kVertexComponents) return false;
    int32_t counts[kVertexComponents] = {3, 0, 0, 0, 0, 0, 0};
    if (s.ReadInts(counts, n) != n) return false;
    for (const int32_t count : counts)
        if (count < 0 || count > kMaxComponentFloats) return false;
    // Position is read as three floats and a present normal too.
    if (counts[vcPosition] < 3 || (counts[vcNormal] > 0 && counts[vcNormal] < 3)) return false;
    SetVertexFormat(counts, 1.0f);
    return true;
}

bool MeshBase::ReadVertices(CLoadStream& s)
{
    int n = 0;
    if (!ReadCount(s, n) || !Holds(s, int64_t(n) * vertexSize)) return false;
    AllocVertexStorage(n);
    if (!ReadFloatsWhole(s, vertices.data(), n * vertexSize)) return false;
    for (int v = 0; v < n; ++v) {
        GrowBox(GetVertex(v));
        ++vertexCount;
    }
    return true;
}

bool MeshBase::ReadGroup(CLoadStream& s, int announcedGroups, std::vector<bool>& filled)
{
    bool failed = false;
    const int slot = s.ReadInt(&failed);
    if (failed || slot < 0 || slot >= announcedGroups || filled[size_t(slot)]) return false;
    const int typeId = s.ReadKeyword();
    if (AtInputEnd(typeId, s) || AtInputEnd(s.ReadKeyword(), s)) return false;
    const int* type = std::find(std::begin(kTypeKeywords), std::end(kTypeKeywords), typeId);
    int count = 0;
    if (!ReadCount(s, count)) return false;
    SPrimitiveGroup group;
    group.type = type == std::end(kTypeKeywords) ? gtNone : int(type - kTypeKeywords) + 1;
    group.indexCount = count;
    group.indexSize = vertexCount > kShortIndexFileVertices ? 4 : 2;
    const uint32_t limit = uint32_t(vertexCount);
    if (group.indexSize == 4) {
        group.indices32.resize(size_t(count));
        if (s.ReadInts(reinterpret_cast<int*>(group.indices32.data()), count) != count) return false;
        if (std::any_of(group.indices32.begin(), group.indices32.end(), [limit](uint32_t i) { return i >= limit; }))
            return false;
    } else {
        group.indices16.resize(size_t(count));
        if (s.ReadShorts(reinterpret_cast<short*>(group.indices16.data()), count) != count) return false;
        if (std::any_of(group.indices16.begin(), group.indices16.end(), [limit](uint16_t i) { return i >= limit; }))
            return false;
    }
    if (AtInputEnd(s.ReadKeyword(), s)) return false;
    s.ReadInt(&failed);
    if (failed) return false;
    SetPrimitiveGroup(group, slot);
    filled[size_t(slot)] = true;
    return true;
}

bool MeshBase::ReadGenericAttribs(CLoadStream& s)
{
    std::vector<SMeshFileAttrib> file;
    for (;;) {
        const int id = s.ReadKeyword();
        if (AtInputEnd(id, s)) return false;
        bool ok = true;
        switch (id) {
        case kGenericAttrib: ok = ReadGenericAttrib(s, file); break;
        case kGenAttrStateData: ok = ReadStateData(s, file); break;
        case kGenAttrVertData: ok = ReadVertexData(s, file); break;
        case kGenericAttribsEnd:
            std::stable_sort(
                genericAttribs.begin(), genericAttribs.end(),
                [](const SGenericAttrib& a, const SGenericAttrib& b) { return a.paramIndex < b.paramIndex; });
            return true;
        default: break;
        }
        if (!ok) return false;
    }
}

bool MeshBase::ReadGenericAttrib(CLoadStream& s, std::vector<SMeshFileAttrib>& file)
{
    SGenericAttrib attribute;
    SMeshFileAttrib entry;
    std::string parameterName;
    for (int id = s.ReadKeyword(); id != kGenericAttribEnd; id = s.ReadKeyword()) {
        if (AtInputEnd(id, s)) return false;
        bool failed = false;
        if (id == kName) {
            const char* text = s.ReadString();
            parameterName = text ? text : "";
        } else if (id == kSemantic) {
            const int semantic = s.ReadKeyword();
            if (AtInputEnd(semantic, s)) return false;
            const int* at = std::find(std::begin(kSemanticKeywords), std::end(kSemanticKeywords), semantic);
            if (at != std::end(kSemanticKeywords)) attribute.semantic = int(at - kSemanticKeywords);
        } else if (id == kStateOnly || id == kFullVertData) {
            attribute.stateOnly = id == kStateOnly;
        } else if (id == kSize) {
            entry.fileSize = s.ReadInt(&failed);
            if (failed || entry.fileSize < 0) return false;
        }
    }
    entry.stateOnly = attribute.stateOnly;
    const CProgramManager* programs = GetMeshServices().programs;
    const int paramIndex = programs ? programs->GetParameterIndex(parameterName.c_str()) : -1;
    const CProgramManager::SParameter* parameter = programs ? programs->GetParameter(paramIndex) : nullptr;
    // A parameter named twice would give two descriptors of one key.
    const bool known = std::any_of(genericAttribs.begin(), genericAttribs.end(),
                                   [paramIndex](const SGenericAttrib& a) { return a.paramIndex == paramIndex; });
    if (parameter && parameter->count >= 1 && parameter->count <= 4 && !known) {
        attribute.paramIndex = paramIndex;
        attribute.size = parameter->count;
        attribute.offset = attribute.stateOnly ? -stateCount - 2 : genericStride;
        if (attribute.stateOnly)
            stateCount += attribute.size;
        else if (genericData.empty())
            genericStride += attribute.size;
        else
            WidenGenericData(attribute.size, nullptr);  // values of an earlier block stay per vertex
        entry.meshIndex = int(genericAttribs.size());
        genericAttribs.push_back(attribute);
    }
    file.push_back(entry);
    return true;
}

bool MeshBase::ReadStateData(CLoadStream& s, const std::vector<SMeshFileAttrib>& file)
{
    int count = 0;
    if (!ReadCount(s, count)) return false;
    std::vector<float> values(static_cast<size_t>(count));
    if (!ReadFloatsWhole(s, values.data(), count)) return false;
    stateData.assign(size_t(stateCount), 0.0f);
    Relayout(file, true, genericAttribs, values.data(), count, count, stateData.data(), 0, 1);
    return true;
}

bool MeshBase::ReadVertexData(CLoadStream& s, const std::vector<SMeshFileAttrib>& file)
{
    int fileStride = 0, total = 0;
    if (!ReadCount(s, fileStride) || !ReadCount(s, total)) return false;
    const int64_t meshFloats = int64_t(vertexCount) * genericStride;
    bool straight = fileStride == genericStride && total == meshFloats;
    for (const SMeshFileAttrib& entry : file)
        straight = straight && (entry.stateOnly || (entry.meshIndex >= 0 &&
                                                    genericAttribs[size_t(entry.meshIndex)].size == entry.fileSize));
    genericData.assign(size_t(meshFloats), 0.0f);
    if (straight) return ReadFloatsWhole(s, genericData.data(), total);
    std::vector<float> values(static_cast<size_t>(total));
    if (!ReadFloatsWhole(s, values.data(), total)) return false;
    Relayout(file, false, genericAttribs, values.data(), total, fileStride, genericData.data(), genericStride,
             vertexCount);
    return true;
}

}  // namespace jrx
