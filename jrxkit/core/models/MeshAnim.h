#pragma once
// jrx::MeshAnim: a mesh whose vertices follow the bones of a skeleton. Its
// bone link (LinkInfo) knows the bones by name, binds them to a skeleton and
// on every update computes each bone's matrix and one blended matrix per
// distinct combination of bones and weights. Each vertex keeps up to four
// bone weights and the index of its combination.
//
// Link types: NONE draws as a plain mesh; NORMAL moves the whole mesh with
// the link's first bone (one matrix pushed while drawing); SKIN blends every
// vertex on the processor. Skinning runs in Upload from the bind pose, the
// vertices as read, which the mesh keeps apart from the posed vertices: it
// survives FreeVertexMem and copies, so a re-upload or a copy never skins an
// already posed mesh. Draw re-skins only after the link was updated (the
// model calls UpdateLink each frame), so frames without an update reuse the
// uploaded vertices.
//
// The skinned MESH block ("ANIMATED_MESH" in models) has a keyword table of
// its own: "LINKINFO" with the link's block first, then "WVERTS" n with, per
// vertex, its floats, its bone count c (0 to 4) and c pairs of a weight and a
// quoted bone name. Without a SKIN link the vertices are a plain "VERTS"
// section. Group indices are integers in both forms.
//
// Reading fails (-1, the mesh to be deleted) for a damaged link block, a
// bone name the link lacks or a negative bone count (both logged with the
// stream's file and the bone), a SKIN link whose vertices lack weights, the
// plain block's damage, or input that ends before "END_OF_MESH". "WVERTS"
// before "LINKINFO" and more than four bones on a vertex are fatal reports
// (without a log facility they fail the read too). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "jrxkit/core/models/LinkInfo.h"
#include "jrxkit/core/models/MeshBase.h"

namespace jrx {

class BasicSkeleton;

constexpr int MAX_VERTEX_BONES = 4;

// One vertex's bone links.
struct SVertexWeights {
    int32_t boneCount = 0;  // 0 to MAX_VERTEX_BONES
    float boneWeights[MAX_VERTEX_BONES] = {};
    int32_t boneIndices[MAX_VERTEX_BONES] = {};  // into the link's bone links
    int32_t combination = 0;                     // the link's weight combination
};

class MeshAnim : public MeshBase {
public:
    MeshAnim() = default;
    // The plain copy, the weights, a copy of the link and the bind pose; no
    // GPU blocks.
    MeshAnim(const MeshAnim& other);
    MeshAnim& operator=(const MeshAnim&) = delete;
    ~MeshAnim() override;

    int GetMeshType() const override { return 1; }
    int Read(CLoadStream& stream) override;
    int Write(CSaveStream& stream) const override;
    // With a SKIN link: every vertex (position, normal and a tangent
    // attribute) blended from the bind pose by its combination's matrix,
    // sent as streamed data; otherwise the plain upload. An existing index
    // block gets every group's indices again.
    void Upload() override;
    // The plain draw, after re-skinning when the link was updated; a NORMAL
    // link draws under its first bone's matrix. Group counts in `extra` limit
    // the untextured path only; the wireframe and box overlays leave the
    // shader program on.
    void Draw(int renderFlags, bool useArrays, int arrayMask, const int32_t (&texUnitSets)[16],
              AttributeBindingList& requests, intptr_t extra) override;
    const LinkInfo* GetLink() const override { return link.get(); }
    // The link's Update(time): bone and combination matrices, updated flag.
    virtual void UpdateLink(float time);

    // The link's: 0 when every bone was found, -1 otherwise or without a link.
    int BindSkeleton(const BasicSkeleton& skeleton);
    void UnbindSkeleton();
    // Empties `names`, then the link's bone names in order.
    void GetBoneNames(std::vector<tvk::CString>& names) const;
    // The link's bind offsets from the skeleton at `time`; -1 without a link
    // or for a missing bone.
    int SetBindPose(const BasicSkeleton& skeleton, float time);

    // The plain data plus the link's bone count and its first bone's matrix.
    void GetPickData(SPickMeshData& out) const override;

    LinkInfo* GetLink() { return link.get(); }
    int GetWeightCount() const { return int(weights.size()); }
    const SVertexWeights& GetWeights(int vertex) const { return weights[size_t(vertex)]; }
    // Six floats per vertex (position, normal) once built; null before.
    const float* GetBindPose() const { return bindPose.empty() ? nullptr : bindPose.data(); }

protected:
    const SMeshDialect& Dialect() const override;
    int ReadBodyWord(CLoadStream& stream, int word, SMeshReadState& state) override;

private:
    bool IsSkinned() const { return link && link->GetLinkType() == LinkInfo::kSkin; }
    int ReadLinkInfo(CLoadStream& stream);
    int ReadWeightedVertices(CLoadStream& stream);
    int ReadVertexWeights(CLoadStream& stream, SVertexWeights& record);
    // True when every vertex has a weight record whose combination the link holds.
    bool WeightsMatchLink() const;
    void BuildBindPose();
    // Groups the vertices by combination and copies their bind pose into
    // the working layout, when the pose or the combinations changed.
    void BuildSkinLayout();
    void SkinVertices();
    // Positions and normals of a combination whose blend is not affine,
    // through its full matrix.
    void SkinProjective(int combination, int normal);
    // The combinations' matrices for the vertex loop.
    void BuildPalette();
    void UploadVertexBlock(int usage);
    void ResendIndices();

    std::vector<SVertexWeights> weights;
    std::vector<int32_t> combinationOf;  // weights[v].combination, packed for the vertex loop
    std::unique_ptr<LinkInfo> link;
    std::vector<float> bindPose;      // 6 floats per vertex
    std::vector<float> bindTangents;  // 4 floats per vertex
    // Per combination, rebuilt at each skinning: the affine blend divided by
    // w, twelve floats row by row; whether it is affine (0: the vertex loop
    // uses the blend as it is).
    std::vector<float> paletteRows;
    std::vector<uint8_t> paletteAffine;
    // The vertex loop's working layout: vertices grouped by combination,
    // their bind pose component by component in that order, so that one
    // combination's vertices run through a loop the compiler vectorises.
    // Built on the first skinning after a read; copies build their own.
    struct SSkinLayout {
        std::vector<int32_t> order;   // vertex indices, grouped by combination
        std::vector<int32_t> starts;  // combination c holds order[starts[c]] up to order[starts[c + 1]]
        std::vector<float> pose;      // six arrays of order.size() floats: x, y, z, nx, ny, nz
        int vertexCount = -1;         // the mesh's count when built; -1 before
    };
    SSkinLayout layout;
};

}  // namespace jrx
