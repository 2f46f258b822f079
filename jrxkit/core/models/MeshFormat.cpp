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
#include "jrxkit/core/models/MeshKeywords.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// Keywords are EMeshWord values; the mesh's dialect numbers them in the
// stream.
int ReadWord(CLoadStream& stream, const SMeshDialect& dialect) { return dialect.ToWord(stream.ReadKeyword()); }

const char kNoName[] = "noname mesh";
constexpr int kMaxComponentFloats = 16;
// Up to this many vertices a file's indices take 2 bytes.
constexpr int kShortIndexFileVertices = 65536;
constexpr int kMeshTypeKeywords[4] = {mwTypeList, mwTypeStrip, mwTypeFan, mwTypeQuads};
constexpr int kSemanticKeywords[3] = {mwTangent, mwBinormal, mwGeneric};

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

const SMeshDialect& MeshBase::Dialect() const { return PlainMeshDialect(); }

int MeshBase::Write(CSaveStream& s) const
{
    WriteHead(s);
    WriteFormat(s);
    const SMeshDialect& d = Dialect();
    s.WriteKeywordIntLine(d.ToFile(mwVerts), vertexCount);
    for (int v = 0; v < vertexCount; ++v) {
        s.WriteFloats(GetVertex(v), vertexSize);
        s.EndLine();
    }
    WriteTail(s, nullptr);
    return 0;
}

void MeshBase::WriteHead(CSaveStream& s) const
{
    Dialect().Install(s);
    s.WriteQuoted(ShownName(name));
    s.EndLine();
}

void MeshBase::WriteFormat(CSaveStream& s) const
{
    s.WriteKeyword(Dialect().ToFile(mwFixedVertexAttribs));
    s.WriteInt(kVertexComponents);
    s.WriteInts(components, kVertexComponents);
    s.EndLine();
}

void MeshBase::WriteTail(CSaveStream& s, const float* genericValues) const
{
    const SMeshDialect& d = Dialect();
    WriteGenericAttribs(s, genericValues);
    s.WriteKeywordIntLine(d.ToFile(mwPrimitiveGeometryGroups), groupCount);
    for (int k = 0; k < groupCount; ++k) {
        const SPrimitiveGroup& group = groups[size_t(k)];
        s.WriteKeywordInt(d.ToFile(mwGroup), k);
        if (group.type >= gtList && group.type <= gtQuads) s.WriteKeyword(d.ToFile(kMeshTypeKeywords[group.type - 1]));
        s.EndLine();
        s.WriteKeywordIntLine(d.ToFile(mwCount), group.indexCount);
        // Signed and unsigned forms of one integer type share their storage.
        if (group.indexSize == 4) {
            s.WriteInts(reinterpret_cast<const int*>(group.indices32.data()), int(group.indices32.size()));
        } else if (d.intIndices) {
            const std::vector<int> wide(group.indices16.begin(), group.indices16.end());
            s.WriteInts(wide.data(), int(wide.size()));
        } else {
            s.WriteShorts(reinterpret_cast<const short*>(group.indices16.data()), int(group.indices16.size()));
        }
        s.EndLine();
        s.WriteKeywordIntLine(d.ToFile(mwEndOfGroup), k);
    }
    s.WriteKeyword(d.ToFile(mwEndOfMesh));
    s.WriteQuoted(ShownName(name));
    s.EndLine();
}

void MeshBase::WriteGenericAttribs(CSaveStream& s, const float* genericValues) const
{
    const SMeshDialect& d = Dialect();
    s.WriteKeywordLine(d.ToFile(mwGenericAttribs));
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
        s.WriteKeywordLine(d.ToFile(mwGenericAttrib));
        s.IndentIn();
        s.WriteKeyword(d.ToFile(mwName));
        s.WriteQuoted(parameter ? parameter->name.c_str() : "");
        s.EndLine();
        s.WriteKeyword(d.ToFile(mwSemantic));
        s.WriteKeyword(d.ToFile(kSemanticKeywords[std::clamp(attribute.semantic, 0, 2)]));
        s.EndLine();
        s.WriteKeywordLine(d.ToFile(attribute.stateOnly ? mwStateOnly : mwFullVertData));
        s.WriteKeywordIntLine(d.ToFile(mwSize), attribute.size);
        s.IndentOut();
        s.WriteKeywordLine(d.ToFile(mwGenericAttribEnd));
    }
    if (stateCount != 0 && !stateData.empty()) {
        s.WriteKeywordIntLine(d.ToFile(mwGenAttrStateData), stateCount);
        s.WriteFloats(stateData.data(), std::min(stateCount, int(stateData.size())));
    }
    if (genericStride != 0 && !genericData.empty()) {
        s.WriteKeywordInt2Line(d.ToFile(mwGenAttrVertData), genericStride, genericStride * vertexCount);
        s.WriteFloats(genericValues ? genericValues : genericData.data(), genericStride * vertexCount);
    }
    s.IndentOut();
    s.WriteKeywordLine(d.ToFile(mwGenericAttribsEnd));
}

int MeshBase::Read(CLoadStream& s)
{
    Dialect().Install(s);
    extrasHeld = true;
    const char* text = s.ReadString();
    name = text ? text : "";
    static const int32_t kFileDefault[kVertexComponents] = {3, 2, 3, 0, 0, 0, 0};
    SetVertexFormat(kFileDefault, 1.0f);
    SMeshReadState state;
    for (;;) {
        const int result = ReadBodyWord(s, ReadWord(s, Dialect()), state);
        if (result <= 0) return result;
    }
}

int MeshBase::ReadBodyWord(CLoadStream& s, int word, SMeshReadState& state)
{
    bool failed = false;
    switch (word) {
    case mwVertexType: s.ReadInt(&failed); break;
    case mwFixedVertexAttribs: failed = !ReadFormat(s); break;
    case mwVerts:
        failed = state.haveVertices || !ReadVertices(s);
        state.haveVertices = true;
        break;
    case mwPrimitiveGeometryGroups:
        // A group takes six tokens at least.
        failed = !ReadCount(s, state.announcedGroups) || state.announcedGroups > s.BytesLeft() / 6;
        if (!failed) {
            AllocPrimitiveGroups(state.announcedGroups);
            state.filled.assign(size_t(state.announcedGroups), false);
        }
        break;
    case mwGroup: failed = !ReadGroup(s, state.announcedGroups, state.filled); break;
    case mwMaterial:
        s.ReadInt(&failed);
        failed = failed || !s.ReadString();
        break;
    case mwMaterialRef: s.ReadInt(&failed); break;
    case mwNoMaterialRef: break;
    case mwDefaultColor: {
        float colour[3];
        failed = !ReadFloatsWhole(s, colour, 3);
        break;
    }
    case mwGenericAttribs: failed = !ReadGenericAttribs(s); break;
    case mwEndOfMesh: s.ReadString(); return 0;
    default: return 0;
    }
    return failed ? -1 : 1;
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
    const int typeId = ReadWord(s, Dialect());
    if (AtInputEnd(typeId, s) || AtInputEnd(ReadWord(s, Dialect()), s)) return false;
    const int* type = std::find(std::begin(kMeshTypeKeywords), std::end(kMeshTypeKeywords), typeId);
    int count = 0;
    if (!ReadCount(s, count)) return false;
    SPrimitiveGroup group;
    group.type = type == std::end(kMeshTypeKeywords) ? gtNone : int(type - kMeshTypeKeywords) + 1;
    group.indexCount = count;
    group.indexSize = vertexCount > kShortIndexFileVertices ? 4 : 2;
    const uint32_t limit = uint32_t(vertexCount);
    if (group.indexSize == 4) {
        group.indices32.resize(size_t(count));
        if (s.ReadInts(reinterpret_cast<int*>(group.indices32.data()), count) != count) return false;
        if (std::any_of(group.indices32.begin(), group.indices32.end(), [limit](uint32_t i) { return i >= limit; }))
            return false;
    } else if (Dialect().intIndices) {
        std::vector<int> wide(static_cast<size_t>(count));
        if (s.ReadInts(wide.data(), count) != count) return false;
        if (std::any_of(wide.begin(), wide.end(), [limit](int i) { return uint32_t(i) >= limit; })) return false;
        group.indices16.assign(wide.begin(), wide.end());
    } else {
        group.indices16.resize(size_t(count));
        if (s.ReadShorts(reinterpret_cast<short*>(group.indices16.data()), count) != count) return false;
        if (std::any_of(group.indices16.begin(), group.indices16.end(), [limit](uint16_t i) { return i >= limit; }))
            return false;
    }
    if (AtInputEnd(ReadWord(s, Dialect()), s)) return false;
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
        const int id = ReadWord(s, Dialect());
        if (AtInputEnd(id, s)) return false;
        bool ok = true;
        switch (id) {
        case mwGenericAttrib: ok = ReadGenericAttrib(s, file); break;
        case mwGenAttrStateData: ok = ReadStateData(s, file); break;
        case mwGenAttrVertData: ok = ReadVertexData(s, file); break;
        case mwGenericAttribsEnd:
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
    for (int id = ReadWord(s, Dialect()); id != mwGenericAttribEnd; id = ReadWord(s, Dialect())) {
        if (AtInputEnd(id, s)) return false;
        bool failed = false;
        if (id == mwName) {
            const char* text = s.ReadString();
            parameterName = text ? text : "";
        } else if (id == mwSemantic) {
            const int semantic = ReadWord(s, Dialect());
            if (AtInputEnd(semantic, s)) return false;
            const int* at = std::find(std::begin(kSemanticKeywords), std::end(kSemanticKeywords), semantic);
            if (at != std::end(kSemanticKeywords)) attribute.semantic = int(at - kSemanticKeywords);
        } else if (id == mwStateOnly || id == mwFullVertData) {
            attribute.stateOnly = id == mwStateOnly;
        } else if (id == mwSize) {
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
