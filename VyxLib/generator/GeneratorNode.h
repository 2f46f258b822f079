#pragma once
// One placed component of a generated component tree: the component, its
// placement, the variant and options chosen for it, and the option lists of
// its slots, which own the nodes that may fill them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Component;

namespace jrx {
class SceneNode;
}

// An editor snapshot kept with a node; it has no effect on the battle.
struct SavedScene {
    std::string path;
    std::string variantString;
    int32_t dayTime = 1;
};

class GeneratorNode {
public:
    // The "LOGICAL_TYPE" values, by exact name; any other name is ltNone.
    enum ELogicalType : int32_t { ltNone = 0, ltGround = 1, ltPavement = 2, ltBuilding = 3, ltDoor = 4, ltTrample = 5 };
    // Mirror bits of `mirror`.
    static constexpr int32_t kMirrorX = 1, kMirrorY = 2, kMirrorZ = 4;

    // The nodes that may fill one slot; the node chosen is `chosenOptions`.
    using OptionList = std::vector<std::unique_ptr<GeneratorNode>>;

    GeneratorNode();
    ~GeneratorNode();
    GeneratorNode(const GeneratorNode&) = delete;
    GeneratorNode& operator=(const GeneratorNode&) = delete;

    // A deep copy: every option node is copied recursively (trees are no
    // deeper than the map reader's limit) and names its copy of this node as
    // its parent; the copy's own parent is null and it has no scene node.
    std::unique_ptr<GeneratorNode> Clone() const;

    // The logical type for a name ("None" ... "Trample", exact); 0 otherwise.
    static int32_t LogicalTypeOf(const char* name);

    // Whether this node or a node above it has `type`. Stops at a node that
    // names itself as its parent.
    bool IsInLogicalType(int32_t type) const;

    // The option chosen for slot `slot`; null when the slot has no options.
    GeneratorNode* ChosenOption(size_t slot) const;

    const Component* component = nullptr;  // owned by the generator
    int32_t mirror = 0;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float angle = 0.0f;  // about the vertical axis, degrees
    float scale = 1.0f;
    int32_t chosenVariant = 0;
    std::vector<OptionList> slots;
    std::vector<int32_t> chosenOptions;   // one per slot
    jrx::SceneNode* sceneNode = nullptr;  // made by the build, not owned
    bool inner = false;
    bool building = false;
    bool ownCollision = false;
    int32_t logicalType = ltNone;
    std::vector<SavedScene> savedScenes;
    // The node whose slot holds this one; a tree's root is its own parent.
    GeneratorNode* parent = nullptr;
    int32_t treeIndex = -1;  // for an option naming a whole tree
};
