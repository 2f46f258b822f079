/*
 * Builds the world the map object tests share: a scene, a tree of map objects with their scene
 * nodes, and grid fields that point at the scene node of the object they lie on. SetUp lets the
 * battle set itself up first, because BuildMap needs its game and field grid. BuildMap then works
 * from the root down, since AddObject hangs each new scene node under that of the parent. The
 * fixture owns the tree until it is moved to the manager; the raw pointers to single objects stay
 * usable after that.
 */
#include "TactGameLib/tests/nodes/MapFixture.h"

#include "TactGameLib/tests/map/GridFixture.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace nodestest {

void MapWorld::SetUp()
{
    Battle::SetUp();
    BuildMap();
}

jrx::SceneNode* MapWorld::AddSceneNode(jrx::SceneNode* parent, const jrx::SVec3& min, const jrx::SVec3& max)
{
    jrx::UScene* engine = scene->GetScene();
    // Without a parent the node goes straight into the scene, which must therefore exist already.
    jrx::SceneNode* node =
        parent ? parent->AddChild(new jrx::SceneNode, nullptr, false) : engine->AddNode(new jrx::SceneNode, nullptr);
    jrx::SAABox3 box;
    box.Set(min, max);
    node->SetBoundBox(box);
    return node;
}

NodeInfo* MapWorld::AddObject(NodeInfo& parent, std::unique_ptr<NodeInfo> object, const jrx::SVec3& min,
                              const jrx::SVec3& max)
{
    object->sceneNode = AddSceneNode(parent.sceneNode, min, max);
    // The position is the low corner of the box, not its centre. It and the size have to be set
    // before ComputeBounds.
    object->position = min;
    object->size = max - min;
    object->ComputeBounds();
    return parent.AddChild(std::move(object));
}

NodeInfoDestruct* MapWorld::AddDestructible(NodeInfo& parent, int32_t hp, int stages, const jrx::SVec3& min,
                                            const jrx::SVec3& max)
{
    auto object = std::make_unique<NodeInfoDestruct>();
    object->hp = object->hpMax = object->sturdiness = hp;
    // The move leaves `object` empty, so the rest works through the pointer AddObject returns.
    NodeInfo* added = AddObject(parent, std::move(object), min, max);
    auto* destructible = added->AsDestruct();
    for (int i = 0; i < stages; ++i) {
        jrx::SceneNode* model = added->sceneNode->AddChild(new jrx::SceneModelNode, nullptr, false);
        // Just the first model stays visible, matching an object at full hit points.
        if (i > 0) model->Disable();
        destructible->damageModels.push_back(model);
    }
    return destructible;
}

std::unique_ptr<NodeInfo> MapWorld::Plain(int32_t logInfo, int32_t level, int32_t levelsCount)
{
    SNodeInfoPlace place;
    place.level = level;
    place.levelsCount = levelsCount;
    auto object = std::make_unique<NodeInfo>(nullptr, place);
    object->logInfo = logInfo;
    return object;
}

Field& MapWorld::At(int x, int y) { return maptest::At(*game->GetFieldMng(), x, y); }

void MapWorld::BuildMap(bool init)
{
    scene = game->CreateTactScene();
    scene->CreateScene(false);
    tree = Plain(NodeInfo::ltNone, 0, 2);
    tree->name = "map";
    // 400 units are the 8 columns of 50.
    tree->sceneNode = AddSceneNode(nullptr, {0, 0, 0}, {400, 400, 400});
    ground = AddObject(*tree, Plain(NodeInfo::ltGround), {0, 0, 0}, {200, 400, 10});
    ground->name = "ground";
    auto doorObject = std::make_unique<NodeInfoDoor>();
    doorObject->logInfo = NodeInfo::ltDoor;
    doorObject->name = "door";
    doorObject->slotName = "entrance";
    // The cast holds because AddObject hands back the very object it was given.
    door = static_cast<NodeInfoDoor*>(AddObject(*tree, std::move(doorObject), {150, 150, 0}, {200, 250, 200}));
    openHalf = AddDestructible(*door, 40, 1, {150, 150, 0}, {200, 250, 200});
    closedHalf = AddDestructible(*door, 25, 1, {150, 150, 0}, {200, 250, 200});
    auto house = std::make_unique<NodeInfoBuilding>();
    house->logInfo = NodeInfo::ltBuilding;
    house->levelsCount = 2;
    house->name = "house";
    building = static_cast<NodeInfoBuilding*>(AddObject(*tree, std::move(house), {200, 0, 0}, {400, 400, 600}));
    lowerStorey = AddObject(*building, Plain(NodeInfo::ltNone, 0), {200, 0, 0}, {400, 400, 300});
    lowerStorey->name = "lower";
    upperStorey = AddObject(*building, Plain(NodeInfo::ltNone, 1), {200, 0, 300}, {400, 400, 600});
    upperStorey->name = "upper";
    // The box from x = 350 to 400 is column 7.
    wall = AddDestructible(*building, 100, 3, {350, 0, 0}, {400, 400, 300});
    wall->name = "wall";
    for (Field& field : game->GetFieldMng()->Cells()) {
        const bool doorway = field.x == 3 && (field.y == 3 || field.y == 4);
        // Column 3 is split here: rows 3 and 4 go to the closed half and the others to the ground.
        // Column 7 counts as the storey's, not the wall's.
        field.node = field.x >= 4 ? lowerStorey->sceneNode : doorway ? closedHalf->sceneNode : ground->sceneNode;
    }
    // Without `init` the tree stays with the fixture and the manager is left as it was.
    if (!init) return;
    Nodes().SetRoot(std::move(tree));
    Nodes().Init();
}

}  // namespace nodestest
