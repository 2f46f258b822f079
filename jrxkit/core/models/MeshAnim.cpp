/*
 * Reads, writes, poses and draws meshes that follow a skeleton. The link is read before the
 * weighted vertices, whose bone weights become shared combinations in it, and the vertices as read
 * are kept aside as the bind pose. UpdateLink computes the matrices; the next Draw sees the link's
 * updated flag, skins from the bind pose into the vertex array and uploads the result. Rigidly
 * linked meshes skip the skinning and hand one bone matrix to the draw. Skinning runs over
 * vertices grouped by combination, in a cached layout that must be rebuilt when the bind pose
 * changes.
 */
#include "jrxkit/core/models/MeshAnim.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/models/MeshKeywords.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/report/LogFacility.h"

namespace jrx {

namespace {

// Position, then normal. Without normals the last three floats stay zero, so a pose has the same
// shape for each vertex format.
constexpr int kPoseFloats = 6;
// A direction and the handedness. The cache is this wide even for tangents of three floats.
constexpr int kTangentFloats = 4;

// The blend's work on one vertex, as LinkInfo::TransformVertex and
// TransformNormal do it, written out here so that the loop over thousands of
// vertices runs without calls. `m` is column by column.
// M * (p, 1) divided by its fourth coordinate.
inline void CarryPoint(const float* m, const float* p, float* out)
{
    // The fourth row of M. For an affine blend this is m[15] alone, for instance 0.75 when the
    // weights add up to 0.75.
    const float w = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    const float scale = 1.0f / w;
    out[0] = (m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12]) * scale;
    out[1] = (m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13]) * scale;
    out[2] = (m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]) * scale;
}

// The upper 3x3 of M times d, scaled to unit length.
inline void TurnDirection(const float* m, const float* d, float* out)
{
    const float x = m[0] * d[0] + m[4] * d[1] + m[8] * d[2];
    const float y = m[1] * d[0] + m[5] * d[1] + m[9] * d[2];
    const float z = m[2] * d[0] + m[6] * d[1] + m[10] * d[2];
    // Unit length makes the result independent of the blend's overall scale, so no division by w
    // is needed: a blend scaled by 0.75 gives the same direction.
    const float scale = 1.0f / std::sqrt(x * x + y * y + z * z);
    out[0] = x * scale;
    out[1] = y * scale;
    out[2] = z * scale;
}

// The same for an affine blend already divided by its w, given as three
// rows of four, over a block of vertices given component by component (one
// combination's vertices in the working layout); the loops are written for
// the vectoriser, which keeps each vertex's operations and their order.
// Where the processor has wider vectors the loops get a second build for
// them (without fused multiply-adds, so both builds round alike).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define SKIN_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SKIN_CLONES
#endif
// Vertices carried per round. The results go through a small buffer on the stack because their
// final places are scattered by `order` and interleaved, which would hinder vectorising the
// arithmetic loops.
constexpr int kSkinBlock = 64;

struct SSkinBlock {
    float x[kSkinBlock], y[kSkinBlock], z[kSkinBlock];
    float nx[kSkinBlock], ny[kSkinBlock], nz[kSkinBlock];
};

inline void CarryAffineBlock(const float* r, const float* __restrict px, const float* __restrict py,
                             const float* __restrict pz, int count, SSkinBlock& out)
{
    // The rows are held in locals because `r` is not marked __restrict: a store into `out` might
    // change it as far as the compiler knows, and the loop would have to reload it.
    const float r0 = r[0], r1 = r[1], r2 = r[2], r3 = r[3];
    const float r4 = r[4], r5 = r[5], r6 = r[6], r7 = r[7];
    const float r8 = r[8], r9 = r[9], r10 = r[10], r11 = r[11];
    for (int i = 0; i < count; ++i) {
        out.x[i] = r0 * px[i] + r1 * py[i] + r2 * pz[i] + r3;
        out.y[i] = r4 * px[i] + r5 * py[i] + r6 * pz[i] + r7;
        out.z[i] = r8 * px[i] + r9 * py[i] + r10 * pz[i] + r11;
    }
}

// The square root vectorises because this file is built without errno
// from the maths functions (see sources-models.cmake).
inline void TurnRowsBlock(const float* r, const float* __restrict dx, const float* __restrict dy,
                          const float* __restrict dz, int count, SSkinBlock& out)
{
    const float r0 = r[0], r1 = r[1], r2 = r[2];
    const float r4 = r[4], r5 = r[5], r6 = r[6];
    const float r8 = r[8], r9 = r[9], r10 = r[10];
    for (int i = 0; i < count; ++i) {
        const float x = r0 * dx[i] + r1 * dy[i] + r2 * dz[i];
        const float y = r4 * dx[i] + r5 * dy[i] + r6 * dz[i];
        const float z = r8 * dx[i] + r9 * dy[i] + r10 * dz[i];
        const float scale = 1.0f / std::sqrt(x * x + y * y + z * z);
        out.nx[i] = x * scale;
        out.ny[i] = y * scale;
        out.nz[i] = z * scale;
    }
}

// The vertices of every affine combination (rows: twelve floats per
// combination; affine: its flag) from the working layout (`pose`: six arrays
// of `n` floats in the order of `order`; combination c at starts[c] up to
// starts[c + 1]) into the interleaved vertex array `out`. `normal` is the
// normal's offset in a vertex, -1 without normals.
SKIN_CLONES void SkinAffineCombinations(const float* rows, const uint8_t* affine, const int32_t* starts,
                                        int combinations, const float* pose, size_t n, const int32_t* order, float* out,
                                        size_t stride, int normal)
{
    const float* x = pose;
    const float* y = x + n;
    const float* z = y + n;
    const float* nx = z + n;
    const float* ny = nx + n;
    const float* nz = ny + n;
    SSkinBlock block;
    for (int c = 0; c < combinations; ++c) {
        // The palette rows of such a combination are unset or left from an earlier frame;
        // SkinProjective handles its vertices.
        if (!affine[c]) continue;
        const float* r = rows + size_t(c) * 12;
        const int end = starts[c + 1];
        for (int first = starts[c]; first < end; first += kSkinBlock) {
            // A run of 150 vertices goes through as 64, 64 and 22. An empty run does not enter the
            // loop.
            const int count = std::min(kSkinBlock, end - first);
            CarryAffineBlock(r, x + first, y + first, z + first, count, block);
            if (normal < 0) {
                for (int i = 0; i < count; ++i) {
                    // Place first + i of the layout belongs to mesh vertex order[first + i]. The
                    // position lies at the start of a vertex, and the floats behind it are left
                    // alone.
                    float* vertex = out + size_t(order[first + i]) * stride;
                    vertex[0] = block.x[i];
                    vertex[1] = block.y[i];
                    vertex[2] = block.z[i];
                }
                continue;
            }
            TurnRowsBlock(r, nx + first, ny + first, nz + first, count, block);
            for (int i = 0; i < count; ++i) {
                float* vertex = out + size_t(order[first + i]) * stride;
                vertex[0] = block.x[i];
                vertex[1] = block.y[i];
                vertex[2] = block.z[i];
                vertex[normal] = block.nx[i];
                vertex[normal + 1] = block.ny[i];
                vertex[normal + 2] = block.nz[i];
            }
        }
    }
}

#undef SKIN_CLONES

const char* FileOf(const CLoadStream& stream) { return stream.GetFileName() ? stream.GetFileName() : "(memory)"; }

}  // namespace

// The link is copied deeply, so the copy can be bound and updated on its own. The skin layout and
// the palette are derived data and left out; SkinVertices builds them for the copy.
MeshAnim::MeshAnim(const MeshAnim& other)
    : MeshBase(other),
      weights(other.weights),
      combinationOf(other.combinationOf),
      link(other.link ? std::make_unique<LinkInfo>(*other.link) : nullptr),
      bindPose(other.bindPose),
      bindTangents(other.bindTangents)
{}

MeshAnim::~MeshAnim() = default;

const SMeshDialect& MeshAnim::Dialect() const { return SkinnedMeshDialect(); }

// ---- Reading ----------------------------------------------------------------

int MeshAnim::Read(CLoadStream& s)
{
    // Has to come before MeshBase::Read, during which the body words fill these members again. A
    // tangent cache left from a mesh with the same vertex count would pass the size check in
    // SkinVertices and be used for the new one.
    weights.clear();
    combinationOf.clear();
    link.reset();
    bindPose.clear();
    bindTangents.clear();
    layout = SSkinLayout();
    if (MeshBase::Read(s) != 0) return -1;
    // Catches a SKIN link whose vertices came without weights. Skinning looks up a combination per
    // vertex and would have none to use.
    if (IsSkinned() && !WeightsMatchLink()) {
        tvk::LogPrintf("%s: skinned mesh \"%s\" has no bone weights for its vertices\n", FileOf(s), name.CStr());
        return -1;
    }
    // The vertices as read are the bind pose for good.
    if (IsSkinned()) BuildBindPose();
    return 0;
}

int MeshAnim::ReadBodyWord(CLoadStream& s, int word, SMeshReadState& state)
{
    // 1 means the word was taken in, -1 that reading failed. Words not listed here go to the base
    // class with the same state.
    switch (word) {
    case mwLinkInfo: return ReadLinkInfo(s);
    case mwWVerts:
        if (state.haveVertices) return -1;
        state.haveVertices = true;
        return ReadWeightedVertices(s);
    // The name is read to get past it and is not kept.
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
    // A new object, so that neither bone links nor combinations of an earlier block survive.
    link = std::make_unique<LinkInfo>();
    if (link->Load(s) != 0) {
        tvk::LogPrintf("%s: skinned mesh \"%s\" has a damaged LINKINFO block\n", FileOf(s), name.CStr());
        return -1;
    }
    // link->Load leaves its own keyword table on the stream; the mesh words after the block need
    // this one back.
    Dialect().Install(s);
    return 1;
}

int MeshAnim::ReadWeightedVertices(CLoadStream& s)
{
    // Bone names are turned into link indices while the vertices are read, so the link block has
    // to come first.
    if (!link) {
        TVK_REPORT("missing linkinfo! (found WVERTS, but no linkinfo is loaded!\n");
        return -1;
    }
    bool failed = false;
    const int n = s.ReadInt(&failed);
    // A vertex takes its floats and a bone count, a byte each at least.
    if (failed || n < 0 || int64_t(n) * (vertexSize + 1) > s.BytesLeft()) return -1;
    // Follows the size check, so a damaged count cannot ask for more storage than the input could
    // fill. With 8 floats to a vertex, a count of 1000 needs at least 9000 bytes left.
    AllocVertexStorage(n);
    weights.clear();
    weights.reserve(size_t(n));
    combinationOf.clear();
    combinationOf.reserve(size_t(n));
    std::vector<float> vertex(static_cast<size_t>(vertexSize));
    for (int i = 0; i < n; ++i) {
        if (s.ReadFloats(vertex.data(), vertexSize) != vertexSize) return -1;
        AddVertex(vertex.data());
        SVertexWeights record;
        if (ReadVertexWeights(s, record) != 0) return -1;
        weights.push_back(record);
        // Repeats the record's index in an array of its own, so the skinning loops need not step
        // over whole weight records.
        combinationOf.push_back(record.combination);
    }
    // Has to wait for the last vertex, because it may empty the palette that AddWeightCombination
    // fills during the loop. The records then keep indices with no combination behind them, which
    // matters to skinned meshes but not to rigid ones.
    link->SimplifySingleBoneSkin();
    return 1;
}

int MeshAnim::ReadVertexWeights(CLoadStream& s, SVertexWeights& record)
{
    bool failed = false;
    const int count = s.ReadInt(&failed);
    if (failed) return -1;
    // Both limits are tested before the loop, which fills the record's arrays up to this count.
    if (count > MAX_VERTEX_BONES) {
        TVK_REPORT("bonelinks>MAX_VERTEX_BONES");
        return -1;
    }
    if (count < 0) {
        tvk::LogPrintf("%s: skinned mesh \"%s\" gives a vertex %d bones\n", FileOf(s), name.CStr(), count);
        return -1;
    }
    for (int j = 0; j < count; ++j) {
        record.boneWeights[j] = s.ReadFloat(&failed);
        // After a failed weight the name is not read, so the null test below covers both failures.
        const char* bone = failed ? nullptr : s.ReadString();
        if (!bone) return -1;
        record.boneIndices[j] = link->FindBoneLink(bone);
        if (record.boneIndices[j] < 0) {
            tvk::LogPrintf("%s: skinned mesh \"%s\" weights bone \"%s\", which its link lacks\n", FileOf(s),
                           name.CStr(), bone);
            return -1;
        }
    }
    record.boneCount = count;
    // Vertices with the same weights and bones share a combination and its blended matrix: 5000
    // vertices with 40 different sets cost 40 blends per update.
    record.combination = link->AddWeightCombination(count, record.boneWeights, record.boneIndices);
    return record.combination < 0 ? -1 : 0;
}

bool MeshAnim::WeightsMatchLink() const
{
    // Both conditions matter: the arrays are indexed by vertex, and a vertex whose combination
    // lies outside the palette would be passed over by the skinning and stay unposed.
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
        // link->Save has put its own table on the stream, so the mesh table is installed again
        // before the next keyword.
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
        // Works on a copy of the vertex, so that putting the bind pose back for the file leaves
        // the posed array as it is. Components other than position and normal come from the live
        // vertex.
        std::copy(GetVertex(v), GetVertex(v) + vertexSize, vertex.begin());
        if (posed) {
            const float* pose = bindPose.data() + size_t(v) * kPoseFloats;
            std::copy(pose, pose + 3, vertex.begin());
            if (normals) std::copy(pose + 3, pose + 6, vertex.begin() + ComponentOffset(vcNormal));
        }
        s.WriteFloats(vertex.data(), vertexSize);
        if (skinned) {
            // Takes the place of a record for vertices beyond the weight list, which keeps the
            // lookup inside the list.
            const SVertexWeights none;
            const SVertexWeights& record = size_t(v) < weights.size() ? weights[size_t(v)] : none;
            s.WriteInt(record.boneCount);
            for (int j = 0; j < record.boneCount; ++j) {
                // Weight first, then the bone's name, as ReadVertexWeights expects them. Names let
                // the reader find the index in its own link.
                s.WriteFloat(record.boneWeights[j]);
                s.WriteQuoted(link->GetBoneLink(record.boneIndices[j]).boneName.c_str());
            }
        }
        s.EndLine();
    }
    // SkinVertices turns tangents in place inside genericData, so the file gets a copy with the
    // cached bind tangents put back. Without a cache of the right size no copy is made and null is
    // passed on.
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
    // No vertex count equals -1, so the next BuildSkinLayout regroups even when the count is
    // unchanged. The layout holds its own copy of the pose, which would otherwise be out of date.
    layout.vertexCount = -1;
    const int normal = components[vcNormal] >= 3 ? ComponentOffset(vcNormal) : -1;
    bindPose.assign(size_t(vertexCount) * kPoseFloats, 0.0f);
    for (int v = 0; v < vertexCount; ++v) {
        // The vertex array must hold unposed vertices at this point; after skinning, this would
        // take a posed frame for the bind pose.
        const float* vertex = GetVertex(v);
        float* pose = bindPose.data() + size_t(v) * kPoseFloats;
        std::copy(vertex, vertex + 3, pose);
        if (normal >= 0) std::copy(vertex + normal, vertex + normal + 3, pose + 3);
    }
}

void MeshAnim::BuildSkinLayout()
{
    const int combinations = link->GetCombinationCount();
    // While both counts stand, the layout is reused and an update pays for two comparisons. A
    // change the counts do not show has to set layout.vertexCount to -1, as BuildBindPose does.
    if (layout.vertexCount == vertexCount && layout.starts.size() == size_t(combinations) + 1) return;
    // A counting sort keeps each combination's vertices in mesh order;
    // vertices with a combination the link lacks are left out.
    layout.starts.assign(size_t(combinations) + 1, 0);
    for (int v = 0; v < vertexCount; ++v) {
        const int combination = combinationOf[size_t(v)];
        // Counted one slot up, so that the running sum turns counts into start positions. For four
        // vertices with combinations 1, 0, 1, 2 the counts are 0, 1, 2, 1 and the starts 0, 1, 3,
        // 4; `order` becomes 1, 0, 2, 3.
        if (combination >= 0 && combination < combinations) ++layout.starts[size_t(combination) + 1];
    }
    for (size_t c = 0; c < size_t(combinations); ++c) layout.starts[c + 1] += layout.starts[c];
    const size_t n = size_t(layout.starts.back());
    layout.order.assign(n, 0);
    // The next free place of each combination. It is a copy because the skinning loops need the
    // starts unchanged.
    std::vector<int32_t> next(layout.starts.begin(), layout.starts.end() - 1);
    for (int v = 0; v < vertexCount; ++v) {
        const int combination = combinationOf[size_t(v)];
        if (combination >= 0 && combination < combinations) layout.order[size_t(next[size_t(combination)]++)] = v;
    }
    layout.pose.assign(n * kPoseFloats, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const float* pose = bindPose.data() + size_t(layout.order[i]) * kPoseFloats;
        // Turns records of six floats into six arrays of n floats, the form the block loops read.
        // With n = 100, the y of place 7 lies at 107.
        for (size_t k = 0; k < size_t(kPoseFloats); ++k) layout.pose[k * n + i] = pose[k];
    }
    layout.vertexCount = vertexCount;
}

void MeshAnim::SkinVertices()
{
    // If the cached pose does not fit the vertex count, the vertices as they stand become the bind
    // pose. Skinning from the pose and not from the last result keeps frames from adding up.
    if (bindPose.size() != size_t(vertexCount) * kPoseFloats) BuildBindPose();
    BuildSkinLayout();
    const int normal = components[vcNormal] >= 3 ? ComponentOffset(vcNormal) : -1;
    // Uses the matrices blended by the link's last Update; nothing here advances the time.
    BuildPalette();
    const int combinations = int(paletteAffine.size());
    SkinAffineCombinations(paletteRows.data(), paletteAffine.data(), layout.starts.data(), combinations,
                           layout.pose.data(), layout.order.size(), layout.order.data(), vertices.data(),
                           size_t(vertexSize), normal);
    // Takes the combinations the pass above skipped, so a vertex in the layout is written by
    // exactly one of the two.
    for (int c = 0; c < combinations; ++c)
        if (!paletteAffine[size_t(c)]) SkinProjective(c, normal);
    // The last per-vertex tangent attribute turns with the vertices.
    const SGenericAttrib* tangent = nullptr;
    if (genericData.size() == size_t(vertexCount) * size_t(genericStride))
        for (const SGenericAttrib& attribute : genericAttribs)
            if (attribute.semantic == asTangent && !attribute.stateOnly) tangent = &attribute;
    const int tangentSize = tangent ? std::min(tangent->size, kTangentFloats) : 0;
    // Fewer than three floats cannot hold a direction. A mesh without a tangent attribute has size
    // 0 and ends here too.
    if (tangentSize < 3) return;
    // Filled on the first skinning, before the loop below overwrites the tangents in genericData.
    // For tangents of three floats the fourth slot stays 0.
    if (bindTangents.size() != size_t(vertexCount) * kTangentFloats) {
        bindTangents.assign(size_t(vertexCount) * kTangentFloats, 0.0f);
        for (int v = 0; v < vertexCount; ++v)
            std::copy_n(genericData.data() + size_t(v) * size_t(genericStride) + tangent->offset, tangentSize,
                        bindTangents.data() + size_t(v) * kTangentFloats);
    }
    for (int v = 0; v < vertexCount; ++v) {
        const int combination = combinationOf[size_t(v)];
        // Such vertices keep their tangent, just as the layout leaves out their position and
        // normal.
        if (combination < 0 || combination >= combinations) continue;
        const float* cached = bindTangents.data() + size_t(v) * kTangentFloats;
        float* out = genericData.data() + size_t(v) * size_t(genericStride) + tangent->offset;
        // Reads the full matrix and not the palette rows, which exist for affine combinations
        // only. The unit length makes the two equivalent where both exist.
        TurnDirection(link->GetCombination(combination).matrix.m, cached, out);
        std::copy(cached + 3, cached + tangentSize, out + 3);  // the handedness as cached
    }
}

void MeshAnim::SkinProjective(int combination, int normal)
{
    const size_t n = layout.order.size();
    const float* x = layout.pose.data();
    // The matrix comes from the link because the palette has no rows for this combination. Its w
    // can differ from vertex to vertex, so CarryPoint divides for each one.
    const float* m = link->GetCombination(combination).matrix.m;
    for (int i = layout.starts[size_t(combination)]; i < layout.starts[size_t(combination) + 1]; ++i) {
        float* vertex = vertices.data() + size_t(layout.order[size_t(i)]) * size_t(vertexSize);
        const float point[3] = {x[i], x[n + size_t(i)], x[2 * n + size_t(i)]};
        CarryPoint(m, point, vertex);
        const float direction[3] = {x[3 * n + size_t(i)], x[4 * n + size_t(i)], x[5 * n + size_t(i)]};
        // Without normals the direction above is made of zeros, which have no length to divide by,
        // so it must not be turned.
        if (normal >= 0) TurnDirection(m, direction, vertex + normal);
    }
}

void MeshAnim::BuildPalette()
{
    const size_t combinations = size_t(link->GetCombinationCount());
    // Three rows of four floats per combination. resize keeps the memory, so updates with an
    // unchanged palette size do not allocate.
    paletteRows.resize(combinations * 12);
    paletteAffine.resize(combinations);
    for (size_t c = 0; c < combinations; ++c) {
        const float* m = link->GetCombination(int(c)).matrix.m;
        // A blend of affine bones keeps (0, 0, 0, w) as its last row: the
        // division by w folds into the rows, once per combination. A
        // positive w keeps the normals' direction.
        const bool affine = m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] > 0.0f;
        paletteAffine[c] = affine ? 1 : 0;
        if (!affine) continue;
        // A w of 0.75 gives a scale of about 1.333, as if the weights had added up to 1. The loop
        // also turns columns into rows: rows[7], the y translation, comes from m[13].
        const float scale = 1.0f / m[15];
        float* rows = paletteRows.data() + c * 12;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) rows[row * 4 + column] = m[column * 4 + row] * scale;
    }
}

void MeshAnim::Upload()
{
    // SkinVertices indexes combinationOf by vertex without a check, so the array has to match the
    // vertex count.
    const bool skinned = IsSkinned() && combinationOf.size() == size_t(vertexCount);
    // Runs before the test for a manager, so the vertex array follows the pose even when there is
    // nowhere to upload it.
    if (skinned) SkinVertices();
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    if (!arrays) return;
    UploadVertexBlock(skinned ? CVertexArrayManager::kStreamDraw : CVertexArrayManager::kStaticDraw);
    if (indexMemId == -1) {
        int total = 0;
        // Index sizes may differ between groups, so the total is summed in bytes and not in
        // indices.
        for (int g = 0; g < groupCount; ++g) total += groups[size_t(g)].indexCount * groups[size_t(g)].indexSize;
        if (total > 0) UploadIndices(*arrays, total);
    } else {
        ResendIndices();
    }
    // Sent on later uploads too, since skinning may have turned the tangents in the generic data.
    UploadGenericAttribs();
}

void MeshAnim::UploadVertexBlock(int usage)
{
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    const int bytes = vertexCount * vertexSize * int(sizeof(float));
    if (bytes <= 0) return;
    // 1000 vertices of 8 floats take 32000 bytes. A block of 24000 is given up and allocated anew
    // below, while one of 40000 is kept and updated. The test for -1 relies on FreeVertexMem
    // resetting the id.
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
            // A group reaching past the end of the mirror is skipped, as the mirror is not grown
            // here.
            if (data && offset + bytes <= indexMirror.size())
                std::copy(data, data + bytes, indexMirror.data() + offset);
            // Moves on for a group without data as well, so the groups behind it keep their
            // places.
            offset += bytes;
        }
        if (!indexMirror.empty()) arrays->UpdateMem(indexMemId, int(indexMirror.size()), indexMirror.data());
        return;
    }
    // In mode 1 the groups are sent straight from their own data, one by one, at running byte
    // offsets; the mirror is not involved.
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
    // `extra` carries the address of an int32_t array in integer form.
    passes.untexturedCounts = reinterpret_cast<const int32_t*>(extra);
    passes.programOff = false;
    // A NORMAL link moves the mesh as a whole, so the draw gets the first bone's matrix and a new
    // pose needs no vertex upload. The pointer leads into the link, whose bone links must stay in
    // place during the draw.
    if (link && link->GetLinkType() == LinkInfo::kNormal && link->GetBoneLinkCount() > 0) {
        passes.rigidBone = link->GetBoneMatrix(0)->m;
    } else if (IsSkinned() && link->IsUpdated()) {
        Upload();
        // Cleared after the upload, so several draws between two link updates skin the mesh once.
        link->ClearUpdated();
    }
    // Sends the data of rigid and unlinked meshes on their first draw, and of meshes whose blocks
    // are gone. An empty generic array needs no block and is not held against the mesh.
    if (vertexMemId == -1 || indexMemId == -1 || (!genericData.empty() && genericMemId == -1)) Upload();
    DrawPasses(renderFlags, useArrays, arrayMask, texUnitSets, requests, passes);
}

// Computes matrices and leaves the vertices alone. The skinning waits for Draw, so a mesh that is
// updated but not drawn does not pay for it.
void MeshAnim::UpdateLink(float time)
{
    if (link) link->Update(time);
}

// A mesh without a link gives -1, the same result as a missing bone.
int MeshAnim::BindSkeleton(const BasicSkeleton& skeleton) { return link ? link->BindSkeleton(skeleton) : -1; }

void MeshAnim::UnbindSkeleton()
{
    if (link) link->UnbindSkeleton();
}

void MeshAnim::GetBoneNames(std::vector<tvk::CString>& names) const
{
    // Without a link `names` keeps what the caller had in it; with one it is emptied first.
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
    // Points into the link's own list, so it holds until bone links are added or the mesh is read
    // again. The null case avoids indexing an empty list.
    out.boneMatrix = out.boneCount > 0 ? link->GetBoneMatrix(0) : nullptr;
}

}  // namespace jrx
