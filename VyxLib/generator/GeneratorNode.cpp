/*
 * Holds the copying and lookup side of a generated component tree. A node owns its options through
 * its slots and points back to its parent without owning it, so copying must rebuild those back
 * links. The chosen option is stored as an index and resolved on request.
 */
#include "VyxLib/generator/GeneratorNode.h"

#include <cstring>

namespace {

// Indexed by ELogicalType, so the order must match the enum: "Door" is found at index 4, which is
// ltDoor.
const char* const kLogicalTypeNames[] = {"None", "Ground", "Pavement", "Building", "Door", "Trample"};

}  // namespace

GeneratorNode::GeneratorNode() : savedScenes(1) {}

GeneratorNode::~GeneratorNode() = default;

std::unique_ptr<GeneratorNode> GeneratorNode::Clone() const
{
    // Fields are copied by hand, so a field added to the class must be added here too.
    auto copy = std::make_unique<GeneratorNode>();
    copy->component = component;
    copy->mirror = mirror;
    copy->rotX = rotX;
    copy->rotY = rotY;
    copy->angle = angle;
    copy->scale = scale;
    copy->chosenVariant = chosenVariant;
    copy->chosenOptions = chosenOptions;
    copy->inner = inner;
    copy->building = building;
    copy->ownCollision = ownCollision;
    copy->logicalType = logicalType;
    copy->savedScenes = savedScenes;
    copy->treeIndex = treeIndex;
    copy->slots.resize(slots.size());
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        for (const auto& option : slots[slot]) {
            copy->slots[slot].push_back(option->Clone());
            copy->slots[slot].back()->parent = copy.get();
        }
    }
    return copy;
}

int32_t GeneratorNode::LogicalTypeOf(const char* name)
{
    for (int32_t type = ltNone; type <= ltTrample; ++type)
        if (name && std::strcmp(name, kLogicalTypeNames[type]) == 0) return type;
    return ltNone;
}

GeneratorNode* GeneratorNode::ChosenOption(size_t slot) const
{
    if (slot >= slots.size() || slots[slot].empty()) return nullptr;
    // A slot without a recorded choice falls back to option 0. With three options, a choice of 3
    // or -1 gives null.
    const int32_t chosen = slot < chosenOptions.size() ? chosenOptions[slot] : 0;
    if (chosen < 0 || static_cast<size_t>(chosen) >= slots[slot].size()) return nullptr;
    return slots[slot][static_cast<size_t>(chosen)].get();
}
