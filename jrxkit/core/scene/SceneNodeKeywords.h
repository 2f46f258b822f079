#pragma once
// The keywords of the scene-node blocks (NODE, CHILDS, the mesh leaves,
// the model nodes and the light, particle and animated nodes) and the node
// factory. Binary files store keyword ids, and a reader that meets the
// opening keyword of a nested block pushes it back for the nested reader,
// which reads the same id again under its own table; so every keyword has
// one id in the whole family, and each block's table (used by its writer
// and its reader alike) lists its own keywords and the openers of the blocks
// nested in it under those ids. Text files store the names and do not
// depend on the ids.
namespace jrx {

enum ESceneKeyword {
    // NODE block.
    skNode = 1,
    skName,
    skInterName,
    skFileName,
    skFlags,
    skRendModeType,
    skStreamId,
    skTransfMatrix,
    skHelperNum,
    skEndOfNode,
    skHidden,
    skDisabled,
    skOptimized,
    skTransformedTree,
    skBspTreeRelFile,
    skTreeConv,
    skEndOfTreeConv,
    skBoundBox,
    skData,
    skOctree,
    skChilds,
    skEndOfChilds,
    // Mesh leaves.
    skDummyModelLeaf,
    skMatIdRef,
    skDummyMatIdRef,
    skModelIndex,
    skValidMesh,
    skMesh,
    skEndOfDummyModelLeaf,
    skModelLeaf,
    skEndOfModelLeaf,
    // Model nodes.
    skModelNode,
    skHelpers,
    skEndOfHelpers,
    skHelper,
    skBasicHelper,
    skDummyModelNode,
    skEndOfModelNode,
    skFileNameOfModel,
    skEndOfDummyModelNode,
    // Light, particle and animated nodes.
    skLightNode,
    skEndOfLightNode,
    skLight,
    skParticleNode,
    skEndOfParticleNode,
    skAnimatedNode,
    skEndOfAnimatedNode,
    skKeywordCount
};

// The names of the family's keywords by id (index 0 unused).
inline constexpr const char* kSceneKeywordNames[skKeywordCount] = {"",
                                                                   "NODE",
                                                                   "NAME",
                                                                   "INTER_NAME",
                                                                   "FILE_NAME",
                                                                   "FLAGS",
                                                                   "REND_MODE_TYPE",
                                                                   "STREAM_ID",
                                                                   "TRANSF_MATRIX",
                                                                   "HELPER_NUM",
                                                                   "END_OF_NODE",
                                                                   "HIDDEN",
                                                                   "DISABLED",
                                                                   "OPTIMIZED",
                                                                   "TRANSFORMED_TREE",
                                                                   "BSPTREE_RELFILE",
                                                                   "TREE_CONV",
                                                                   "END_OF_TREE_CONV",
                                                                   "BOUNDBOX",
                                                                   "DATA",
                                                                   "OCTREE",
                                                                   "CHILDS",
                                                                   "END_OF_CHILDS",
                                                                   "DUMMY_MODEL_LEAF",
                                                                   "MAT_ID_REF",
                                                                   "DUMMY_MAT_ID_REF",
                                                                   "MODEL_INDEX",
                                                                   "VALID_MESH",
                                                                   "MESH",
                                                                   "END_OF_DUMMY_MODEL_LEAF",
                                                                   "MODEL_LEAF",
                                                                   "END_OF_MODEL_LEAF",
                                                                   "MODEL_NODE",
                                                                   "HELPERS",
                                                                   "END_OF_HELPERS",
                                                                   "HELPER",
                                                                   "BASIC_HELPER",
                                                                   "DUMMY_MODEL_NODE",
                                                                   "END_OF_MODEL_NODE",
                                                                   "FILENAME",
                                                                   "END_OF_DUMMY_MODEL_NODE",
                                                                   "LIGHT_NODE",
                                                                   "END_OF_LIGHT_NODE",
                                                                   "LIGHT",
                                                                   "PARTICLE_NODE",
                                                                   "END_OF_PARTICLE_NODE",
                                                                   "ANIMATED_NODE",
                                                                   "END_OF_ANIMATED_NODE"};

static_assert(kSceneKeywordNames[skEndOfAnimatedNode] != nullptr, "one name per keyword id");

// The openers of the node blocks the node factory knows, in its order.
inline constexpr int kNodeOpeners[8] = {skNode,           skModelNode, skDummyModelNode, skModelLeaf,
                                        skDummyModelLeaf, skLightNode, skParticleNode,   skAnimatedNode};

// A block's table: the keywords of the given ids. It is installed with the
// id variant, so binary streams store the ids.
template <int N>
struct SSceneKeywordTable {
    const char* names[N];
    int ids[N];
    int counters[N];

    constexpr explicit SSceneKeywordTable(const int (&list)[N]) : names{}, ids{}, counters{}
    {
        for (int i = 0; i < N; ++i) {
            ids[i] = list[i];
            names[i] = kSceneKeywordNames[list[i]];
        }
    }
    template <class Stream>
    void Install(Stream& stream)
    {
        stream.SetKeywordsEx(names, ids, nullptr, counters, N);
    }
};

}  // namespace jrx
