#pragma once
// A door of a battle map as every generated map writes it: the door
// component "<name>" whose two slots hold its leaves, "<name>_open" and
// "<name>_closed". Each leaf is as solid as it is drawn, through a
// collision file beside its model ("<model stem>_bsp.txt"): the cursor's
// ray stops at the leaf shown, which is how a click on a door becomes an
// order to use it, and a closed leaf stops shots and sight as its wall does.
#include <string>
#include <vector>

#include "MapConfigText.h"
#include "SceneModels.h"
#include "UnitModels.h"

namespace contentgen {

struct SMapDoor {
    std::string name;
    std::string openModel, closedModel;  // model files, "<stem>.txt"
    SPlainBox open, closed;              // the leaves, from the door's corner
    int size[3];                         // the door's and its closed leaf's
    int openSize[3];                     // the swung leaf's component
};

// The leaves' components and the door's, in the order the configuration
// lists them.
std::vector<SComponent> DoorComponents(const SMapDoor& door);
// The tree nodes of the leaves and of the door.
std::string DoorNodes(const SMapDoor& door);
// The leaves' collision files.
std::vector<SContentFile> DoorCollisionFiles(const SMapDoor& door);
// The collision file a leaf's model has beside it.
std::string LeafCollisionPath(const std::string& model);

}  // namespace contentgen
