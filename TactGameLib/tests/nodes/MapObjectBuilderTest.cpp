// The map objects made from a generator's tree: the class of each
// component, its slot name, its switches and the door slots' scene nodes.
#include <gtest/gtest.h>

#include <memory>

#include "TactGameLib/nodes/MapObjectBuilder.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "VyxLib/generator/Component.h"
#include "VyxLib/generator/GeneratorNode.h"
#include "jrxkit/core/scene/SceneModelNode.h"

namespace {

ComponentProperty IntProperty(const char* name, int32_t value)
{
    ComponentProperty property;
    property.name = name;
    property.type = ComponentProperty::kInt;
    property.count = 1;
    property.ints = {value};
    return property;
}

// A house whose slots hold a destructible wall that is also a door area,
// a door with a leaf in its slot, a building hall that is also an
// interior, a room, a crate of furniture and a barrel.
class BuilderWorld : public testing::Test {
protected:
    // Options and slots are matched by position: the n-th AddOption call on a node fills the n-th
    // entry of its component's subSlots. The calls below therefore follow the order of slotNames.
    void SetUp() override
    {
        house = AddComponent("house");
        root.component = house;
        // The root is its own parent, not a node with a null one.
        root.parent = &root;
        root.sceneNode = NewNode();
        const char* slotNames[] = {"wall", "entrance", "hall", "room", "crate", "barrel"};
        for (const char* slot : slotNames) house->subSlots.push_back({slot, 0, 0, 0, 0, 0, 0, 0, 0});
        // The level belongs to the slot, not to the component in it: the hall is expected on level
        // 1 because of this line alone.
        house->subSlots[2].startlevel = 1;

        Component* wall = AddComponent("wall");
        // Sturdiness and Door_area together: the wall must come out as destructible, not as a
        // door.
        wall->properties = {IntProperty("Sturdiness", 50), IntProperty("Door_area", 1),
                            IntProperty("DestructibleByPlayer", 0)};
        GeneratorNode& wallNode = AddOption(root, wall);
        // The two model children become the wall's damage models, in this order.
        wallNode.sceneNode->AddChild(new jrx::SceneModelNode, nullptr, false);
        wallNode.sceneNode->AddChild(new jrx::SceneModelNode, nullptr, false);

        Component* door = AddComponent("door");
        door->properties = {IntProperty("Door_area", 1)};
        // The leaf's slot is described before the leaf is added, so that option 0 of the door has
        // a slot name to take.
        door->subSlots.push_back({"leaf", 0, 0, 0, 0, 0, 0, 0, 0});
        GeneratorNode& doorNode = AddOption(root, door);
        leaf = &AddOption(doorNode, AddComponent("leaf"));

        GeneratorNode& hall = AddOption(root, AddComponent("hall"));
        // Both flags are set to test which one wins; the hall is expected to be a building. The
        // room below has only `inner`.
        hall.building = hall.inner = true;
        Component* room = AddComponent("room");
        room->variants.push_back(ModelVariant{});
        room->variants.back().lightFile = "Lights/room.txt";
        AddOption(root, room).inner = true;
        Component* crate = AddComponent("crate");
        crate->variants.push_back(ModelVariant{});
        // The crate has no properties or flags, so it stays a general object; its variant names
        // the model furn_crate.mdl and it is expected to count as furniture.
        crate->variants.back().modelFile = "Models/furn_crate.mdl";
        AddOption(root, crate);
        Component* barrel = AddComponent("barrel");
        barrel->properties = {IntProperty("Sturdiness", 10)};
        AddOption(root, barrel);
    }

    Component* AddComponent(const char* name)
    {
        // Each component is held by its own pointer, so the addresses given out stay valid when
        // the list grows. NewNode relies on the same.
        components.push_back(std::make_unique<Component>());
        components.back()->name = name;
        return components.back().get();
    }

    jrx::SceneNode* NewNode()
    {
        nodes.push_back(std::make_unique<jrx::SceneNode>());
        return nodes.back().get();
    }

    // A one-option slot of `parent` holding a new node of `component`.
    GeneratorNode& AddOption(GeneratorNode& parent, const Component* component)
    {
        auto option = std::make_unique<GeneratorNode>();
        option->component = component;
        option->parent = &parent;
        option->sceneNode = NewNode();
        // Taken before the move; the node stays where it is on the heap, so the reference outlives
        // both the move and later growth of the slots.
        GeneratorNode& added = *option;
        parent.slots.emplace_back();
        parent.slots.back().push_back(std::move(option));
        // One entry per slot, kept in step with `slots`: the slot's only option, number 0, is the
        // chosen one.
        parent.chosenOptions.push_back(0);
        return added;
    }

    // Members are destroyed in reverse order, so the generator nodes go before the scene nodes and
    // components they point to.
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<jrx::SceneNode>> nodes;
    Component* house = nullptr;
    GeneratorNode root;
    GeneratorNode* leaf = nullptr;
};

TEST_F(BuilderWorld, EachComponentGetsItsKindAndSlot)
{
    const std::unique_ptr<NodeInfo> map = BuildMapObject(root, nullptr, 0);
    ASSERT_TRUE(map);
    EXPECT_STREQ(map->name.CStr(), "house");
    EXPECT_STREQ(map->slotName.CStr(), "") << "the root fills no slot";
    // One row per slot, in slot order, since the children of the result are compared by position.
    const struct {
        int32_t kind;
        const char* slot;
        int32_t level;
    } expected[] = {{NodeInfo::kDestruct, "wall", 0}, {NodeInfo::kDoor, "entrance", 0},
                    {NodeInfo::kBuilding, "hall", 1}, {NodeInfo::kInner, "room", 0},
                    {NodeInfo::kGeneral, "crate", 0}, {NodeInfo::kDestruct, "barrel", 0}};
    // A fatal check, because the loop indexes the children by the length of the table.
    ASSERT_EQ(map->Children().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const NodeInfo& child = *map->Children()[i];
        EXPECT_EQ(child.GetKind(), expected[i].kind) << i;
        EXPECT_STREQ(child.slotName.CStr(), expected[i].slot) << i;
        EXPECT_EQ(child.level, expected[i].level) << i;
        EXPECT_EQ(child.parent, map.get()) << i;
    }
    EXPECT_STREQ(static_cast<const NodeInfoInner&>(*map->Children()[3]).pathToLightsConfigFile.CStr(),
                 "Lights/room.txt");
    // The room has a variant too but no furniture model, which makes it the counterexample.
    EXPECT_TRUE(map->Children()[4]->furniture);
    EXPECT_FALSE(map->Children()[3]->furniture);
}

TEST_F(BuilderWorld, DestructiblesTakeTheirModelsAndSwitches)
{
    const std::unique_ptr<NodeInfo> map = BuildMapObject(root, nullptr, 0);
    NodeInfoDestruct* wall = map->Children()[0]->AsDestruct();
    NodeInfoDestruct* barrel = map->Children()[5]->AsDestruct();
    ASSERT_TRUE(wall && barrel);
    // Sturdiness 50 sets both the current and the greatest hit points, so the object starts
    // undamaged.
    EXPECT_EQ(wall->hp, 50);
    EXPECT_EQ(wall->hpMax, 50);
    EXPECT_FALSE(wall->destructibleByPlayer) << "\"DestructibleByPlayer\" 0";
    // A missing property counts as allowed; just an explicit 0 switches it off.
    EXPECT_TRUE(barrel->destructibleByPlayer) << "no \"DestructibleByPlayer\"";
    ASSERT_EQ(wall->GetDamageModels().size(), 2u);
    EXPECT_FALSE(wall->GetDamageModels()[0]->IsDisabled()) << "the intact model shows";
    EXPECT_TRUE(wall->GetDamageModels()[1]->IsDisabled());
}

TEST_F(BuilderWorld, WhatFillsADoorSlotIsDisabled)
{
    const std::unique_ptr<NodeInfo> map = BuildMapObject(root, nullptr, 0);
    const NodeInfo& door = *map->Children()[1];
    ASSERT_EQ(door.Children().size(), 1u);
    EXPECT_STREQ(door.Children()[0]->slotName.CStr(), "leaf");
    // The leaf's scene node is disabled although its map object still exists as the door's child.
    // The root's node shows that disabling does not spread upwards.
    EXPECT_TRUE(leaf->sceneNode->IsDisabled());
    EXPECT_FALSE(root.sceneNode->IsDisabled());
}

}  // namespace
