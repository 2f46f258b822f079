/*
 * Expands one door description into components, tree nodes and collision files. The three results
 * refer to each other by name, so they must be made from the same description: the variants name
 * the collision files through LeafCollisionPath, which also names the files written. The open leaf
 * comes before the closed one throughout.
 */
#include "MapDoor.h"

#include <sstream>

namespace contentgen {

namespace {

// Bounded by the leaf itself, from below the ground to the door's top.
std::string LeafCollisionFile(const SPlainBox& leaf, int height)
{
    return CollisionFile({leaf}, {leaf.high[0], leaf.high[1], float(height)}, {leaf.low[0], leaf.low[1], -20});
}

// For the name "open" and the size 100, 20, 250 this gives "open 0 0 0 100 20 250 0 1": at the
// component's corner, from level 0, one level high.
std::string DoorSlot(const char* name, const int (&size)[3])
{
    std::ostringstream s;
    s << name << " 0 0 0 " << size[0] << ' ' << size[1] << ' ' << size[2] << " 0 1";
    return s.str();
}

}  // namespace

std::string LeafCollisionPath(const std::string& model)
{
    // Cuts four characters without checking that they are ".txt": "door.txt" becomes
    // "door_bsp.txt", and a name of four characters or fewer is kept whole.
    const std::string stem = model.size() > 4 ? model.substr(0, model.size() - 4) : model;
    return stem + "_bsp.txt";
}

std::vector<SComponent> DoorComponents(const SMapDoor& door)
{
    const auto leaf = [](const std::string& name, const int(&size)[3], const std::string& model) {
        return SComponent{name, {size[0], size[1], size[2]}, 1, {Variant(model, "", LeafCollisionPath(model))}, {}, {},
                          ""};
    };
    // The fields are filled by position, so this depends on the member order of SComponent.
    return {leaf(door.name + "_open", door.openSize, door.openModel),
            leaf(door.name + "_closed", door.size, door.closedModel),
            {door.name,
             {door.size[0], door.size[1], door.size[2]},
             1,
             {},
             {DoorSlot("open", door.openSize), DoorSlot("closed", door.size)},
             {},
             ""}};
}

std::string DoorNodes(const SMapDoor& door)
{
    // The option lists follow the order of the door's slots in DoorComponents, open then closed;
    // changing one order means changing the other.
    return Node(door.name + "_open", {}) + Node(door.name + "_closed", {}) +
           Node(door.name,
                {{Option(door.name + "_open", "0 0 0", "None")}, {Option(door.name + "_closed", "0 0 0", "None")}});
}

std::vector<SContentFile> DoorCollisionFiles(const SMapDoor& door)
{
    return {{LeafCollisionPath(door.openModel), LeafCollisionFile(door.open, door.openSize[2])},
            {LeafCollisionPath(door.closedModel), LeafCollisionFile(door.closed, door.size[2])}};
}

}  // namespace contentgen
