// The NODE block of every scene node and its CHILDS block:
//
//   NODE
//     STREAM_ID n               the node's number in the saved tree
//     NAME "…" INTER_NAME "…" FILE_NAME "…"     each when not empty
//     TRANSF_MATRIX m           with a local matrix
//     BOUNDBOX x y z X Y Z      with a valid box, minimum corner first
//     HELPER_NUM i              when attached at a helper
//     HIDDEN b [DISABLED TRUE] [OPTIMIZED TRUE]
//     FLAGS f REND_MODE_TYPE r DATA d
//     CHILDS count … END_OF_CHILDS              with children
//     TRANSFORMED_TREE b OCTREE v …             an octree, or
//     BSPTREE_RELFILE "…" TRANSFORMED_TREE b    a BSP tree in a side file
//     TREE_CONV n (material stream-id)×n END_OF_TREE_CONV
//   END_OF_NODE
//
// Scene files come from maps and mods, so the reader checks every count
// against the input left, every table against the tree it serves, and side
// file names against the scene's folder before opening anything.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneNodeKeywords.h"
#include "jrxkit/core/scene/ScenePaths.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/scene/CollisionTree.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

SSceneKeywordTable<21> gNodeKeywords(
    {skNode,           skName,      skInterName,     skFileName, skFlags,    skRendModeType, skStreamId,
     skTransfMatrix,   skHelperNum, skEndOfNode,     skHidden,   skDisabled, skOptimized,    skTransformedTree,
     skBspTreeRelFile, skTreeConv,  skEndOfTreeConv, skBoundBox, skData,     skOctree,       skChilds});
SSceneKeywordTable<10> gChildsKeywords({skChilds, skEndOfChilds, kNodeOpeners[0], kNodeOpeners[1], kNodeOpeners[2],
                                        kNodeOpeners[3], kNodeOpeners[4], kNodeOpeners[5], kNodeOpeners[6],
                                        kNodeOpeners[7]});

// Nesting of CHILDS blocks a reader follows; deeper files fail rather than
// exhaust the stack.
constexpr int kMaxChildDepth = 256;
int gChildDepth = 0;

// The tree's side file joins the save in progress (a node saved on its own
// writes it through a set of its own).
int WriteSideFile(const BSPTree& tree, UScene& scene, const std::string& path, bool binary)
{
    const auto write = [&](CSaveStream& stream) {
        stream.WriteHeader("");
        return tree.Write(stream, 1);
    };
    SaveFileSet* files = scene.GetSaveFiles();
    return files ? files->Write(path, binary, write) : SaveStreamWhole(SceneFileSystem(), path, binary, write);
}

int StreamIdOf(const SceneNode* node) { return node ? node->GetStreamId() : 0; }

}  // namespace

// --- numbering and materials ------------------------------------------------------

// Pre-order: a saved node takes the next number, a node the save skips
// (FLAGS 0x40) and everything below it take 0.
void SceneNode::NumberNode(SceneNode* node, int& next, bool numbered)
{
    const bool saved = numbered && !(node->flags & kNotSaved);
    node->streamId = saved ? next++ : 0;
    for (SceneNode* child : node->children) NumberNode(child, next, saved);
}

void SceneNode::NumberForSave(SceneNode* savedRoot)
{
    if (!savedRoot) return;
    int unused = 0;
    if (UScene* owner = savedRoot->GetScene()) {
        if (owner->GetRoot()) NumberNode(owner->GetRoot(), unused, false);
        if (owner->GetSkyBoxRoot()) NumberNode(owner->GetSkyBoxRoot(), unused, false);
    }
    int next = 1;
    NumberNode(savedRoot, next, true);
}

void SceneNode::CollectMaterialIds(std::vector<int>& materials, std::vector<int>& dummyMaterials) const
{
    if (flags & kNotSaved) return;
    if (kind & kMeshLeaf) {
        const auto& leaf = static_cast<const SceneDummyModelLeaf&>(*this);
        if (leaf.WritesMaterialReference())
            (leaf.GetMaterial() >= 0 ? materials : dummyMaterials).push_back(leaf.GetMaterial());
    }
    for (const SceneNode* child : children) child->CollectMaterialIds(materials, dummyMaterials);
}

// --- writing -------------------------------------------------------------------------------

int SceneNode::Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                    int* materialCounter, int* dummyCounter, bool binary)
{
    if (flags & kNotSaved) return 0;
    gNodeKeywords.Install(stream);
    stream.WriteKeywordLine(skNode);
    stream.IndentIn();
    stream.WriteKeywordIntLine(skStreamId, streamId);
    if (name.GetLength() > 0) stream.WriteKeywordQuotedLine(skName, name.CStr());
    if (interName.GetLength() > 0) stream.WriteKeywordQuotedLine(skInterName, interName.CStr());
    if (fileName.GetLength() > 0) stream.WriteKeywordQuotedLine(skFileName, fileName.CStr());
    if (localMatrix) {
        stream.WriteKeywordLine(skTransfMatrix);
        stream.WriteMatrixLine(localMatrix->m);
    }
    if (boundBox.IsValid()) {
        stream.WriteKeyword(skBoundBox);
        stream.WriteFloat3(boundBox.min.x, boundBox.min.y, boundBox.min.z);
        stream.WriteFloat3(boundBox.max.x, boundBox.max.y, boundBox.max.z);
        stream.EndLine();
    }
    if (helperIndex != -1) stream.WriteKeywordIntLine(skHelperNum, helperIndex);
    stream.WriteKeywordBoolLine(skHidden, hidden != 0);
    if (disabled) stream.WriteKeywordBoolLine(skDisabled, true);
    if (merged) stream.WriteKeywordBoolLine(skOptimized, true);
    stream.WriteKeywordIntLine(skFlags, int(flags));
    stream.WriteKeywordIntLine(skRendModeType, renderModeIndex);
    // Owned user bytes are an address, which means nothing in a file.
    stream.WriteKeywordIntLine(skData, userDataSize > 0 ? 0 : int(userData));
    if (!children.empty()) {
        if (SaveChildren(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary) != 0)
            return -1;
        gNodeKeywords.Install(stream);
    }
    if (SaveCollisionTree(stream, binary) != 0) return -1;
    stream.IndentOut();
    stream.WriteKeywordLine(skEndOfNode);
    return 0;
}

int SceneNode::SaveCollisionTree(CSaveStream& stream, bool binary)
{
    if (!collisionTree) return 0;
    if (collisionTree->GetTreeKind() == Tree::kOctalTree) {
        stream.WriteKeywordBoolLine(skTransformedTree, treeInWorldSpace != 0);
        stream.WriteKeyword(skOctree);
        stream.WriteFloat(collisionTree->GetInlineValue());
        stream.EndLine();
        const int result = collisionTree->WriteInline(stream);
        gNodeKeywords.Install(stream);
        return result;
    }
    const BSPTree* tree = GetBSPTree();
    if (!tree || !scene || scene->GetName().GetLength() == 0) return -1;
    const std::string sceneFile = scene->GetName().CStr();
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%08X.bspt", unsigned(streamId));
    const std::string sideName = BaseNameOf(sceneFile) + suffix;
    if (WriteSideFile(*tree, *scene, JoinPath(FolderOf(sceneFile), sideName), binary) != 0) return -1;
    gNodeKeywords.Install(stream);
    stream.WriteKeywordQuotedLine(skBspTreeRelFile, sideName.c_str());
    stream.WriteKeywordBoolLine(skTransformedTree, treeInWorldSpace != 0);
    if (treeConvTable) {
        const int types = tree->GetMaxType();
        stream.WriteKeywordIntLine(skTreeConv, types);
        stream.IndentIn();
        for (int i = 0; i < types; ++i) {
            stream.WriteInt(treeConvTable[i].material);
            stream.WriteInt(StreamIdOf(treeConvTable[i].node));
            stream.EndLine();
        }
        stream.IndentOut();
        stream.WriteKeywordLine(skEndOfTreeConv);
    }
    return 0;
}

int SceneNode::SaveChildren(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                            int* materialCounter, int* dummyCounter, bool binary)
{
    if (children.empty()) return 0;
    gChildsKeywords.Install(stream);
    stream.WriteKeywordIntLine(skChilds, int(children.size()));
    stream.IndentIn();
    for (SceneNode* child : children) {
        if (child->flags & kNotSaved) continue;
        if (child->Save(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary) != 0)
            return -1;
    }
    gChildsKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(skEndOfChilds);
    return 0;
}

// --- reading -------------------------------------------------------------------------------

// What a NODE block reads before it attaches the collision tree at its end.
struct SceneNode::SPendingTree {
    std::unique_ptr<Tree> bsp;
    std::unique_ptr<Tree> octree;
    STreeConvEntry* table = nullptr;  // std::malloc block
    int tableEntries = 0;
    bool inWorldSpace = false;

    ~SPendingTree() { std::free(table); }
};

int SceneNode::Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
                    UScene* owner)
{
    gNodeKeywords.Install(stream);
    if (stream.ReadKeyword() != skNode) return -1;
    scene = owner;
    streamId = 0;
    dirtyPassMask = 0xFFFFFFFFu;
    disabled = 0;
    SPendingTree pending;
    for (;;) {
        const int keyword = stream.ReadKeyword();
        const int result = keyword == skEndOfNode
                               ? AttachPendingTree(pending)
                               : ReadNodeItem(stream, keyword, pending, materials, dummyMaterials, owner);
        if (result != 0) {
            // The caller deletes the node: children read so far leave the
            // scene's collision-node list first.
            if (owner) owner->ForgetCollisionNodes(this);
            return -1;
        }
        if (keyword == skEndOfNode) return 0;
    }
}

int SceneNode::ReadNodeItem(CLoadStream& stream, int keyword, SPendingTree& pending, const std::vector<int>* materials,
                            const std::vector<int>* dummyMaterials, UScene* owner)
{
    bool failed = false;
    switch (keyword) {
    case skName:
    case skInterName:
    case skFileName: {
        const char* text = stream.ReadString();
        if (!text) return -1;
        (keyword == skName ? name : keyword == skInterName ? interName : fileName) = text;
        return 0;
    }
    case skFlags: flags = uint32_t(stream.ReadInt(&failed)); break;
    case skRendModeType: renderModeIndex = stream.ReadInt(&failed); break;
    case skStreamId: streamId = stream.ReadInt(&failed); break;
    case skHelperNum: helperIndex = stream.ReadInt(&failed); break;
    case skData: {
        const int word = stream.ReadInt(&failed);
        // Own user bytes stay: the word would replace their pointer.
        if (userDataSize == 0) userData = word;
        break;
    }
    case skTransfMatrix: {
        SMat4_4 matrix;
        if (!stream.ReadMatrix(matrix.m)) return -1;
        delete localMatrix;
        localMatrix = new SMat4_4(matrix);
        return 0;
    }
    case skHidden: hidden = stream.ReadBool() ? 1 : 0; break;
    case skDisabled: disabled = stream.ReadBool() ? 1 : 0; break;
    case skOptimized: merged = stream.ReadBool() ? 1 : 0; break;
    case skTransformedTree: pending.inWorldSpace = stream.ReadBool(); break;
    case skBoundBox: {
        float v[6];
        if (stream.ReadFloats(v, 6) != 6) return -1;
        boundBox.Set({v[0], v[1], v[2]}, {v[3], v[4], v[5]});
        return 0;
    }
    case skOctree: return ReadOctree(stream, pending, owner);
    case skBspTreeRelFile: return ReadBSPSideFile(stream, pending, owner);
    case skTreeConv: return ReadTreeConv(stream, pending);
    case skChilds: {
        const int result = LoadChildren(stream, materials, dummyMaterials, owner);
        gNodeKeywords.Install(stream);
        return result < 0 ? -1 : 0;
    }
    default: return -1;
    }
    return failed ? -1 : 0;
}

int SceneNode::ReadOctree(CLoadStream& stream, SPendingTree& pending, UScene* owner)
{
    bool failed = false;
    const float value = stream.ReadFloat(&failed);
    if (failed || !owner) return -1;
    std::unique_ptr<Tree> octree(owner->CreateCollisionTree(Tree::kOctalTree, value));
    if (!octree || octree->GetTreeKind() != Tree::kOctalTree || octree->ReadInline(stream) != 0) return -1;
    pending.octree = std::move(octree);
    gNodeKeywords.Install(stream);
    return 0;
}

int SceneNode::ReadBSPSideFile(CLoadStream& stream, SPendingTree& pending, UScene* owner)
{
    const char* text = stream.ReadString();
    if (!text || !IsSafeRelativeName(text)) return -1;
    const std::string path = JoinPath(FolderOf(stream.GetFileName()), text);
    std::unique_ptr<Tree> tree(owner ? owner->CreateCollisionTree(Tree::kBSPTree, 0.0f) : new BSPTree);
    if (!tree || tree->GetTreeKind() != Tree::kBSPTree) return -1;
    if (static_cast<BSPTree*>(tree.get())->Load(path.c_str(), SceneFileSystem()) != 0) return -1;
    pending.bsp = std::move(tree);
    gNodeKeywords.Install(stream);
    return 0;
}

int SceneNode::ReadTreeConv(CLoadStream& stream, SPendingTree& pending)
{
    bool failed = false;
    const int count = stream.ReadInt(&failed);
    // Each entry takes at least two bytes of any encoding.
    if (failed || count < 0 || int64_t(count) * 2 > stream.BytesLeft()) return -1;
    std::free(pending.table);
    pending.table = nullptr;
    pending.tableEntries = 0;
    if (count > 0) {
        pending.table = static_cast<STreeConvEntry*>(std::calloc(size_t(count), sizeof(STreeConvEntry)));
        if (!pending.table) return -1;
    }
    for (int i = 0; i < count; ++i) {
        STreeConvEntry& entry = pending.table[i];
        entry.material = stream.ReadInt(&failed);
        if (failed) return -1;
        // The stream id stands in the node field until the scene resolves it.
        entry.node = reinterpret_cast<SceneNode*>(intptr_t(stream.ReadInt(&failed)));
        if (failed) return -1;
    }
    pending.tableEntries = count;
    return stream.ReadKeyword() == skEndOfTreeConv ? 0 : -1;
}

int SceneNode::AttachPendingTree(SPendingTree& pending)
{
    Tree* tree = pending.octree ? pending.octree.get() : pending.bsp.get();
    // A table shorter than the tree's cell types would be read past its end.
    if (tree && pending.table && pending.tableEntries < tree->GetMaxType()) return -1;
    if (pending.octree) {
        // The octree wins; the BSP tree of a side file goes with `pending`.
        pending.octree->SetScene(scene);
        SetOctree(pending.octree.release(), pending.inWorldSpace);
        std::free(treeConvTable);
        treeConvTable = pending.table;
        pending.table = nullptr;
        return 0;
    }
    if (collisionTree || treeConvTable) {
        // A node read twice: the reader owns what it replaces.
        Tree* old = collisionTree;
        STreeConvEntry* oldTable = treeConvTable;
        SetCollisionTree(nullptr, nullptr, false);
        delete old;
        std::free(oldTable);
    }
    SetCollisionTree(pending.bsp.release(), pending.table, pending.inWorldSpace);
    pending.table = nullptr;
    return 0;
}

int SceneNode::LoadChildren(CLoadStream& stream, const std::vector<int>* materials,
                            const std::vector<int>* dummyMaterials, UScene* owner)
{
    if (!owner || gChildDepth >= kMaxChildDepth) return -1;
    struct SDepth {
        SDepth() { ++gChildDepth; }
        ~SDepth() { --gChildDepth; }
    } depth;
    gChildsKeywords.Install(stream);
    bool failed = false;
    stream.ReadInt(&failed);  // the count includes unsaved children
    if (failed) return -1;
    for (;;) {
        gChildsKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == skEndOfChilds) return 0;
        if (stream.EndOfInput(keyword)) return -1;
        stream.UnreadToken();
        SceneNode* child = owner->CreateNodeByKeyword(stream);
        if (!child || LoadChild(child, stream, materials, dummyMaterials, *owner) != 0) return -1;
    }
}

int SceneNode::LoadChild(SceneNode* child, CLoadStream& stream, const std::vector<int>* materials,
                         const std::vector<int>* dummyMaterials, UScene& owner)
{
    child->scene = &owner;
    child->parent = this;
    if (child->Load(stream, materials, dummyMaterials, &owner) != 0) {
        owner.ForgetCollisionNodes(child);
        child->parent = nullptr;
        delete child;
        return -1;
    }
    children.push_back(child);
    return 0;
}

}  // namespace jrx
