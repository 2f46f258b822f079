#pragma once
// The battle's field grid from the map generator: read from the field grid
// file of a prebuilt map, or computed from the ground-bearing geometry of a
// generated map's chosen tree by the field builder.
#include <memory>

class CollisionQuery;
class FieldInfoBuilder;
class FieldMng;
class Generator;
class GeneratorNode;
namespace jrx {
class UScene;
}

// Prebuilt map: when its field grid file exists, a new grid in `slot` read
// from it (scene nodes resolved against `engineScene`); 0 either way.
// Generated map: a new grid in `slot` built from the chosen tree's ground
// geometry against `scene`'s collision; 1 (slot untouched) without a chosen
// root, else 0.
int BuildFieldGrid(Generator& generator, const CollisionQuery& scene, const jrx::UScene& engineScene,
                   std::unique_ptr<FieldMng>& slot);
// Hands the floors of `node` and of its chosen descendants to `builder`: a
// Ground part (or a part below one) its whole model ("Blended_grounds" when
// its component names one), any other part the floors of its dummy model;
// nothing at or below a Trample part. Own-collision options of a node with
// its own collision come first, then every slot's option in slot order.
void AddGroundGeometry(Generator& generator, GeneratorNode& node, FieldInfoBuilder& builder);
// The storey in a scene node's name "level_<n>" (the digits after the
// prefix, as far as they go); 0 for any other name.
int LevelOfNodeName(const char* name);
