/*
 * Creates the tree of map objects by one of two routes. For a generated map it walks the chosen
 * options of the generator tree, picks an object class for each component and takes over the
 * visibility of damage models and of models below doors. For a scene configuration it loads a
 * finished description and then replaces the stored stream ids by scene nodes. In both cases
 * parents own their children, while scene nodes are only pointed to.
 */
#include "TactGameLib/nodes/MapObjectBuilder.h"

#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "VyxLib/generator/Generator.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

// The engine flag that the map-object builder clears on the models it
// takes over, so that their visibility is the map objects' to choose.
constexpr uint32_t kBuilderFlag = 0x100;
// Tested for either bit, so a node marked with kModelLeavesKindBit passes as well.
constexpr uint32_t kModelKindBits = 0x14;
// A wreck node of these kind bits may hold its model in a child of the other.
constexpr uint32_t kMeshKindBit = 0x2;
constexpr uint32_t kModelLeavesKindBit = 0x4;

// Looks at direct children only, in order, and gives null when none has the bit.
jrx::SceneNode* FirstModelChild(const jrx::SceneNode& node)
{
    for (int i = 0; i < node.GetChildCount(); ++i)
        if (node.GetChild(i)->GetKind() & kModelLeavesKindBit) return node.GetChild(i);
    return nullptr;
}

const ComponentProperty* IntProperty(const Component& component, const char* name)
{
    return Generator::FindProperty(component, name, ComponentProperty::kInt);
}

// An integer property read as a switch: absent is true, else its value is not 0.
bool SwitchProperty(const Component& component, const char* name)
{
    const ComponentProperty* property = IntProperty(component, name);
    return !property || property->ints.empty() || property->ints.front() != 0;
}

// Needs a node with a component, which BuildMapObject has checked. Without a scene node or world
// matrix the position keeps its default.
SNodeInfoPlace PlaceOf(const GeneratorNode& node, int32_t level)
{
    const Component& component = *node.component;
    SNodeInfoPlace place;
    place.sceneNode = node.sceneNode;
    place.level = level;
    place.levelsCount = component.levels;
    if (node.sceneNode && node.sceneNode->GetWorldMatrix())
        place.position = node.sceneNode->GetWorldMatrix()->GetTranslation();
    place.size = {float(component.xsize), float(component.ysize), float(component.zsize)};
    const ModelVariant* variant = Generator::ChosenVariant(node);
    // The match is case-sensitive and may fall anywhere in the path, folder names included.
    place.furniture = variant && variant->modelFile.find("furn") != std::string::npos;
    return place;
}

// The damage models of a destructible node: its model children, the first
// enabled and the others disabled, and the wreck its outer node holds.
SDestructParams DestructParamsOf(const Component& component, jrx::SceneNode* self)
{
    SDestructParams params;
    // Read without a null test because MakeObject comes here only when the property exists.
    params.sturdiness = IntProperty(component, "Sturdiness")->ints.front();
    params.destructibleByPlayer = SwitchProperty(component, "DestructibleByPlayer");
    params.canBeDestructed = SwitchProperty(component, "CanBeDestructed");
    if (const ComponentProperty* effects = Generator::FindProperty(component, "Effects", ComponentProperty::kFile))
        for (const std::string& file : effects->strings) params.effectsPath.emplace_back(file.c_str());
    // Without a scene node the object still gets its switches and effects, but no damage models.
    if (!self) return params;
    self->SetFlags(kBuilderFlag, false, false);
    for (int i = 0; i < self->GetChildCount(); ++i) {
        jrx::SceneNode* child = self->GetChild(i);
        // Only children of exactly this kind are listed as damage models; the wider bit test below
        // decides which ones are switched on or off.
        if (child->GetKind() == jrx::SceneNode::kModelNode) params.damageModels.push_back(child);
        if ((child->GetKind() & kModelKindBits) == 0) continue;
        child->SetFlags(kBuilderFlag, false, false);
        // This is the first child, not the first model: if child 0 is no model, every model is
        // disabled here and MakeObject enables the first listed one afterwards.
        if (i == 0)
            child->Enable();
        else
            child->Disable();
    }
    jrx::SceneNode* outer = self->GetParent();
    const ComponentProperty* destruct = Generator::FindProperty(component, "Destruct", ComponentProperty::kFile);
    // The wreck is not among the node's own children but is the second child of its parent, and it
    // counts only when the component names a "Destruct" file.
    if (destruct && outer && outer->GetChildCount() > 1 &&
        outer->GetChild(1)->GetKind() == jrx::SceneNode::kModelNode) {
        jrx::SceneNode* wreck = outer->GetChild(1);
        wreck->SetFlags(kBuilderFlag, false, false);
        wreck->Disable();
        // Appended last, as lastModelIsWreck promises: two model children and a wreck give three
        // entries, with the wreck at index 2.
        params.damageModels.push_back(wreck);
        params.lastModelIsWreck = true;
    }
    return params;
}

std::unique_ptr<NodeInfo> MakeObject(const GeneratorNode& node, NodeInfo* parent, int32_t level)
{
    const Component& component = *node.component;
    SNodeInfoPlace place = PlaceOf(node, level);
    // The order of these tests decides the class when several apply. A component with both
    // "Sturdiness" and "Door_area" becomes a destructible object, not a door.
    if (IntProperty(component, "Sturdiness")) {
        auto object = std::make_unique<NodeInfoDestruct>(parent, place, DestructParamsOf(component, node.sceneNode));
        if (!object->damageModels.empty()) object->damageModels.front()->Enable();
        return object;
    }
    if (IntProperty(component, "Door_area") || node.logicalType == GeneratorNode::ltDoor) {
        // A door takes one level and is never furniture, whatever PlaceOf read from the component
        // and its variant.
        place.levelsCount = 1;
        place.furniture = false;
        return std::make_unique<NodeInfoDoor>(parent, place);
    }
    if (node.building) return std::make_unique<NodeInfoBuilding>(parent, place);
    if (node.inner) {
        const ModelVariant* variant = Generator::ChosenVariant(node);
        return std::make_unique<NodeInfoInner>(parent, place, variant ? variant->lightFile.c_str() : "");
    }
    return std::make_unique<NodeInfo>(parent, place);
}

// The name of the parent component's sub-slot that `node` fills; empty for
// a root or when no slot of the parent has it as its chosen option.
tvk::CString SlotNameOf(const GeneratorNode& node)
{
    const GeneratorNode* parent = node.parent;
    // A root may have no parent or be its own parent; both give the empty name.
    if (!parent || parent == &node || !parent->component) return "";
    for (size_t slot = 0; slot < parent->slots.size(); ++slot)
        if (parent->ChosenOption(slot) == &node)
            return slot < parent->component->subSlots.size() ? parent->component->subSlots[slot].name.c_str() : "";
    return "";
}

}  // namespace

// Builds the object and then, depth first, its subtree. A node without a component gives null, and
// its whole subtree is left out.
std::unique_ptr<NodeInfo> BuildMapObject(GeneratorNode& node, NodeInfo* parent, int32_t level)
{
    if (!node.component) return nullptr;
    const Component& component = *node.component;
    std::unique_ptr<NodeInfo> object = MakeObject(node, parent, level);
    for (const ComponentSound& sound : component.sounds)
        object->AddSound(sound.file.c_str(), {sound.pos[0], sound.pos[1], sound.pos[2]}, sound.volume);
    for (const ComponentEffect& effect : component.effects)
        object->AddEffect(effect.file.c_str(), {effect.pos[0], effect.pos[1], effect.pos[2]});
    // Models directly below a door object start disabled, with the builder flag cleared.
    if (parent && parent->GetKind() == NodeInfo::kDoor && node.sceneNode) {
        node.sceneNode->SetFlags(kBuilderFlag, false, false);
        node.sceneNode->Disable();
    }
    for (size_t slot = 0; slot < node.slots.size(); ++slot) {
        GeneratorNode* option = node.ChosenOption(slot);
        if (!option) continue;
        // Start levels add up on the way down: an object on level 2 whose slot starts at 1 puts
        // the child on level 3. A slot without a description adds 0.
        const int32_t start = slot < component.subSlots.size() ? component.subSlots[slot].startlevel : 0;
        // The child keeps a pointer to its parent; that stays valid when the unique_ptr is
        // returned, since the object itself does not move.
        if (std::unique_ptr<NodeInfo> child = BuildMapObject(*option, object.get(), level + start))
            object->AddChild(std::move(child));
    }
    // These fields are set only after the subtree is built, so code that runs while a child is
    // constructed cannot rely on its parent's name, slotName or logInfo.
    object->slotName = SlotNameOf(node);
    object->name = component.name.c_str();
    object->logInfo = node.logicalType;
    return object;
}

std::unique_ptr<NodeInfo> BuildMapObjects(const Generator& generator, SceneObject& scene)
{
    if (!generator.IsSceneConfig()) {
        GeneratorNode* root = generator.ChosenRoot();
        return root ? BuildMapObject(*root, nullptr, 0) : nullptr;
    }
    const SceneConfig* config = generator.GetSceneConfig();
    std::unique_ptr<NodeInfo> root = config ? NodeInfo::LoadSceneDescription(config->mapObjectFile.c_str()) : nullptr;
    if (root && scene.GetScene()) {
        // The id table has to exist before ResolveNodes looks nodes up by stream id. Without a
        // scene the objects are returned with their ids unresolved.
        scene.GetScene()->BuildStreamIdTable();
        ResolveNodes(*scene.GetScene(), *root);
    }
    return root;
}

void ResolveNodes(const jrx::UScene& scene, NodeInfo& object)
{
    object.sceneNode = scene.FindNodeByStreamId(object.sceneNodeId);
    if (NodeInfoDestruct* destructible = object.AsDestruct()) {
        // Emptied first, so that resolving again does not double the list. Each id then adds one
        // entry, which keeps the models in step with damageModelIds.
        destructible->damageModels.clear();
        for (const int32_t id : destructible->damageModelIds)
            destructible->damageModels.push_back(scene.FindNodeByStreamId(id));
        jrx::SceneNode* wreck = scene.FindNodeByStreamId(destructible->hasDestructId);
        // When the wreck node is only a holder, its first model child becomes the wreck. The
        // holder gets the flag back and is enabled, so that showing or hiding is left to the inner
        // model.
        jrx::SceneNode* inner = wreck && (wreck->GetKind() & kMeshKindBit) ? FirstModelChild(*wreck) : nullptr;
        if (inner) {
            wreck->SetFlags(kBuilderFlag, true, false);
            wreck->Enable();
            inner->SetFlags(kBuilderFlag, false, false);
            wreck = inner;
        }
        destructible->hasDestruct = wreck;
    }
    for (const std::unique_ptr<NodeInfo>& child : object.Children()) ResolveNodes(scene, *child);
}
