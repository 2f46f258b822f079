#include "jrxkit/core/models/MeshAnim.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/models/MeshKeywords.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/report/LogFacility.h"

namespace jrx {

namespace {

constexpr int kStreamDraw = 0;
constexpr int kStaticDraw = 3;
constexpr int kPoseFloats = 6;
constexpr int kTangentFloats = 4;

// A line in the application's log, when there is one.
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogLine(const char* format, ...)
{
    const tvk::LogFacility* facility = tvk::LogFacility::GetInstance();
    if (!facility || !facility->GetLog()) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    facility->GetLog()->Write(text);
}

const char* FileOf(const CLoadStream& stream) { return stream.GetFileName() ? stream.GetFileName() : "(memory)"; }

}  // namespace

MeshAnim::MeshAnim(const MeshAnim& other)
    : MeshBase(other),
      weights(other.weights),
      link(other.link ? std::make_unique<LinkInfo>(*other.link) : nullptr),
      bindPose(other.bindPose),
      bindTangents(other.bindTangents)
{}

MeshAnim::~MeshAnim() = default;

const SMeshDialect& MeshAnim::Dialect() const { return SkinnedMeshDialect(); }

// ---- Reading ----------------------------------------------------------------

int MeshAnim::Read(CLoadStream& s)
{
    weights.clear();
    link.reset();
    bindPose.clear();
    bindTangents.clear();
    if (MeshBase::Read(s) != 0) return -1;
    if (IsSkinned() && !WeightsMatchLink()) {
        LogLine("%s: skinned mesh \"%s\" has no bone weights for its vertices\n", FileOf(s), name.CStr());
        return -1;
    }
    // The vertices as read are the bind pose for good.
    if (IsSkinned()) BuildBindPose();
    return 0;
}

int MeshAnim::ReadBodyWord(CLoadStream& s, int word, SMeshReadState& state)
{
    switch (word) {
    case mwLinkInfo: return ReadLinkInfo(s);
    case mwWVerts:
        if (state.haveVertices) return -1;
        state.haveVertices = true;
        return ReadWeightedVertices(s);
    case mwParent: return s.ReadString() ? 1 : -1;
    default:
        // A skinned block ends with its "END_OF_MESH"; input that stops
        // before it is cut short.
        if (s.EndOfInput(word)) return -1;
        return MeshBase::ReadBodyWord(s, word, state);
    }
}

int MeshAnim::ReadLinkInfo(CLoadStream& s)
{
    link = std::make_unique<LinkInfo>();
    if (link->Load(s) != 0) {
        LogLine("%s: skinned mesh \"%s\" has a damaged LINKINFO block\n", FileOf(s), name.CStr());
        return -1;
    }
    Dialect().Install(s);
    return 1;
}

int MeshAnim::ReadWeightedVertices(CLoadStream& s)
{
    if (!link) {
        TVK_REPORT("missing linkinfo! (found WVERTS, but no linkinfo is loaded!\n");
        return -1;
    }
    bool failed = false;
    const int n = s.ReadInt(&failed);
    // A vertex takes its floats and a bone count, a byte each at least.
    if (failed || n < 0 || int64_t(n) * (vertexSize + 1) > s.BytesLeft()) return -1;
    AllocVertexStorage(n);
    weights.clear();
    weights.reserve(size_t(n));
    std::vector<float> vertex(static_cast<size_t>(vertexSize));
    for (int i = 0; i < n; ++i) {
        if (s.ReadFloats(vertex.data(), vertexSize) != vertexSize) return -1;
        AddVertex(vertex.data());
        SVertexWeights record;
        if (ReadVertexWeights(s, record) != 0) return -1;
        weights.push_back(record);
    }
    link->SimplifySingleBoneSkin();
    return 1;
}

int MeshAnim::ReadVertexWeights(CLoadStream& s, SVertexWeights& record)
{
    bool failed = false;
    const int count = s.ReadInt(&failed);
    if (failed) return -1;
    if (count > MAX_VERTEX_BONES) {
        TVK_REPORT("bonelinks>MAX_VERTEX_BONES");
        return -1;
    }
    if (count < 0) {
        LogLine("%s: skinned mesh \"%s\" gives a vertex %d bones\n", FileOf(s), name.CStr(), count);
        return -1;
    }
    for (int j = 0; j < count; ++j) {
        record.boneWeights[j] = s.ReadFloat(&failed);
        const char* bone = failed ? nullptr : s.ReadString();
        if (!bone) return -1;
        record.boneIndices[j] = link->FindBoneLink(bone);
        if (record.boneIndices[j] < 0) {
            LogLine("%s: skinned mesh \"%s\" weights bone \"%s\", which its link lacks\n", FileOf(s), name.CStr(),
                    bone);
            return -1;
        }
    }
    record.boneCount = count;
    record.combination = link->AddWeightCombination(count, record.boneWeights, record.boneIndices);
    return record.combination < 0 ? -1 : 0;
}

bool MeshAnim::WeightsMatchLink() const
{
    if (!link || weights.size() != size_t(vertexCount)) return false;
    const int combinations = link->GetCombinationCount();
    return std::all_of(weights.begin(), weights.end(), [combinations](const SVertexWeights& w) {
        return w.combination >= 0 && w.combination < combinations;
    });
}

// ---- Writing ----------------------------------------------------------------

int MeshAnim::Write(CSaveStream& s) const
{
    const SMeshDialect& d = Dialect();
    WriteHead(s);
    if (link) {
        s.WriteKeyword(d.ToFile(mwLinkInfo));
        s.EndLine();
        s.IndentIn();
        link->Save(s);
        s.IndentOut();
        d.Install(s);
    }
    WriteFormat(s);
    const bool skinned = IsSkinned();
    s.WriteKeywordIntLine(d.ToFile(skinned ? mwWVerts : mwVerts), vertexCount);
    // Posed vertices are written in their bind pose: the file holds the mesh
    // as the skeleton deforms it, not one frame of it.
    const bool posed = bindPose.size() == size_t(vertexCount) * kPoseFloats;
    const bool normals = components[vcNormal] >= 3;
    std::vector<float> vertex(static_cast<size_t>(vertexSize));
    for (int v = 0; v < vertexCount; ++v) {
        std::copy(GetVertex(v), GetVertex(v) + vertexSize, vertex.begin());
        if (posed) {
            const float* pose = bindPose.data() + size_t(v) * kPoseFloats;
            std::copy(pose, pose + 3, vertex.begin());
            if (normals) std::copy(pose + 3, pose + 6, vertex.begin() + ComponentOffset(vcNormal));
        }
        s.WriteFloats(vertex.data(), vertexSize);
        if (skinned) {
            const SVertexWeights none;
            const SVertexWeights& record = size_t(v) < weights.size() ? weights[size_t(v)] : none;
            s.WriteInt(record.boneCount);
            for (int j = 0; j < record.boneCount; ++j) {
                s.WriteFloat(record.boneWeights[j]);
                s.WriteQuoted(link->GetBoneLink(record.boneIndices[j]).boneName.c_str());
            }
        }
        s.EndLine();
    }
    std::vector<float> generic;
    const SGenericAttrib* tangent = nullptr;
    for (const SGenericAttrib& attribute : genericAttribs)
        if (attribute.semantic == asTangent && !attribute.stateOnly) tangent = &attribute;
    if (tangent && bindTangents.size() == size_t(vertexCount) * kTangentFloats &&
        genericData.size() == size_t(vertexCount) * size_t(genericStride)) {
        generic = genericData;
        for (int v = 0; v < vertexCount; ++v)
            std::copy_n(bindTangents.data() + size_t(v) * kTangentFloats, std::min(tangent->size, kTangentFloats),
                        generic.data() + size_t(v) * size_t(genericStride) + tangent->offset);
    }
    WriteTail(s, generic.empty() ? nullptr : generic.data());
    return 0;
}

// ---- Skinning and upload ----------------------------------------------------

void MeshAnim::BuildBindPose()
{
    const int normal = components[vcNormal] >= 3 ? ComponentOffset(vcNormal) : -1;
    bindPose.assign(size_t(vertexCount) * kPoseFloats, 0.0f);
    for (int v = 0; v < vertexCount; ++v) {
        const float* vertex = GetVertex(v);
        float* pose = bindPose.data() + size_t(v) * kPoseFloats;
        std::copy(vertex, vertex + 3, pose);
        if (normal >= 0) std::copy(vertex + normal, vertex + normal + 3, pose + 3);
    }
}

void MeshAnim::SkinVertices()
{
    if (bindPose.size() != size_t(vertexCount) * kPoseFloats) BuildBindPose();
    // The last per-vertex tangent attribute turns with the vertices.
    const SGenericAttrib* tangent = nullptr;
    if (genericData.size() == size_t(vertexCount) * size_t(genericStride))
        for (const SGenericAttrib& attribute : genericAttribs)
            if (attribute.semantic == asTangent && !attribute.stateOnly) tangent = &attribute;
    const int tangentSize = tangent ? std::min(tangent->size, kTangentFloats) : 0;
    if (tangent && bindTangents.size() != size_t(vertexCount) * kTangentFloats) {
        bindTangents.assign(size_t(vertexCount) * kTangentFloats, 0.0f);
        for (int v = 0; v < vertexCount; ++v)
            std::copy_n(genericData.data() + size_t(v) * size_t(genericStride) + tangent->offset, tangentSize,
                        bindTangents.data() + size_t(v) * kTangentFloats);
    }
    const int normal = components[vcNormal] >= 3 ? ComponentOffset(vcNormal) : -1;
    for (int v = 0; v < vertexCount; ++v) {
        const float* pose = bindPose.data() + size_t(v) * kPoseFloats;
        const int combination = weights[size_t(v)].combination;
        SVec3 position, turned;
        link->TransformVertex({pose[0], pose[1], pose[2]}, {pose[3], pose[4], pose[5]}, position, turned, combination);
        float* vertex = vertices.data() + size_t(v) * size_t(vertexSize);
        vertex[0] = position.x;
        vertex[1] = position.y;
        vertex[2] = position.z;
        if (normal >= 0) {
            vertex[normal] = turned.x;
            vertex[normal + 1] = turned.y;
            vertex[normal + 2] = turned.z;
        }
        if (tangentSize >= 3) {
            const float* cached = bindTangents.data() + size_t(v) * kTangentFloats;
            float* out = genericData.data() + size_t(v) * size_t(genericStride) + tangent->offset;
            SVec3 direction{cached[0], cached[1], cached[2]};
            link->TransformNormal(direction, combination);
            out[0] = direction.x;
            out[1] = direction.y;
            out[2] = direction.z;
            std::copy(cached + 3, cached + tangentSize, out + 3);  // the handedness as cached
        }
    }
}

void MeshAnim::Upload()
{
    const bool skinned = IsSkinned() && WeightsMatchLink();
    if (skinned) SkinVertices();
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    if (!arrays) return;
    UploadVertexBlock(skinned ? kStreamDraw : kStaticDraw);
    if (indexMemId == -1) {
        int total = 0;
        for (int g = 0; g < groupCount; ++g) total += groups[size_t(g)].indexCount * groups[size_t(g)].indexSize;
        if (total > 0) UploadIndices(*arrays, total);
    } else {
        ResendIndices();
    }
    UploadGenericAttribs();
}

void MeshAnim::UploadVertexBlock(int usage)
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    const int bytes = vertexCount * vertexSize * int(sizeof(float));
    if (bytes <= 0) return;
    const CVertexArrayManager::SMemRec* block = arrays->GetBlock(vertexMemId);
    if (block && block->size < bytes) FreeVertexMem();
    if (vertexMemId == -1)
        vertexMemId = arrays->AllocVertexMem(bytes, vertices.data(), usage);
    else
        arrays->UpdateMem(vertexMemId, bytes, vertices.data());
}

void MeshAnim::ResendIndices()
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    if (arrays->GetMode() != 1) {
        // The system-memory block draws from the mirror of its first upload;
        // the groups go into it again at their offsets.
        size_t offset = 0;
        for (int g = 0; g < groupCount; ++g) {
            const SPrimitiveGroup& group = groups[size_t(g)];
            const size_t bytes = size_t(group.indexCount) * size_t(group.indexSize);
            const auto* data = static_cast<const uint8_t*>(group.IndexData());
            if (data && offset + bytes <= indexMirror.size())
                std::copy(data, data + bytes, indexMirror.data() + offset);
            offset += bytes;
        }
        if (!indexMirror.empty()) arrays->UpdateMem(indexMemId, int(indexMirror.size()), indexMirror.data());
        return;
    }
    int offset = 0;
    for (int g = 0; g < groupCount; ++g) {
        const SPrimitiveGroup& group = groups[size_t(g)];
        const int bytes = group.indexCount * group.indexSize;
        if (bytes > 0 && group.IndexData()) arrays->PartialUpdateMem(indexMemId, offset, bytes, group.IndexData());
        offset += bytes;
    }
}

// ---- Drawing and the link ---------------------------------------------------

void MeshAnim::Draw(int renderFlags, bool useArrays, int arrayMask, const int32_t (&texUnitSets)[16],
                    AttributeBindingList& requests, intptr_t extra)
{
    if (vertexCount == 0 || !GetMeshServices().vertexArrays) return;
    AddTangentsOnDemand(requests);
    SDrawPasses passes;
    passes.untexturedCounts = reinterpret_cast<const int32_t*>(extra);
    passes.programOff = false;
    if (link && link->GetLinkType() == LinkInfo::kNormal && link->GetBoneLinkCount() > 0) {
        passes.rigidBone = link->GetBoneMatrix(0)->m;
    } else if (IsSkinned() && link->IsUpdated()) {
        Upload();
        link->ClearUpdated();
    }
    if (vertexMemId == -1 || indexMemId == -1 || (!genericData.empty() && genericMemId == -1)) Upload();
    DrawPasses(renderFlags, useArrays, arrayMask, texUnitSets, requests, passes);
}

void MeshAnim::UpdateLink(float time)
{
    if (link) link->Update(time);
}

int MeshAnim::BindSkeleton(const BasicSkeleton& skeleton) { return link ? link->BindSkeleton(skeleton) : -1; }

void MeshAnim::UnbindSkeleton()
{
    if (link) link->UnbindSkeleton();
}

void MeshAnim::GetBoneNames(std::vector<tvk::CString>& names) const
{
    if (link) link->GetBoneNames(names);
}

int MeshAnim::SetBindPose(const BasicSkeleton& skeleton, float time)
{
    return link ? link->SetBindPose(skeleton, time) : -1;
}

void MeshAnim::GetPickData(SPickMeshData& out) const
{
    MeshBase::GetPickData(out);
    if (!link) return;
    out.boneCount = link->GetBoneLinkCount();
    out.boneMatrix = out.boneCount > 0 ? link->GetBoneMatrix(0) : nullptr;
}

}  // namespace jrx
