#pragma once
// The first battle's map, "Game/Maps/humans_excavation_01.cfg": a version-16
// components configuration with every file it names, and the side files the
// battle reads beside it (the areas "arm", the logic fields "inf", the
// minimap "tga").
//
// The map is 1,500 x 1,500 around the plane z = 0 (grid columns 0 to 29),
// its ground rolling in low dunes (ExcavationLayout.h). On the sand ground,
// level where it stands, stands a two-storey house at (500, 600) to (900, 900): walls
// 50 thick, a door in the south wall at x 650 to 750, stairs along its north
// wall from x 550 (z 0) to x 850 (z 300), where the upper floor (storey 1)
// begins; a flat roof at z 600. A destructible crate with two looks stands
// at (300, 300); a slot at (1,000, 300) holds a rock or a barrel. The
// player's squad enters at the north-west, the enemies wait at the
// north-east; a few cells by the west edge are closed. East of the house,
// at (1,000, 700) to (1,450, 1,000), the sand blends into rock and moss
// ("sand_rock_moss", weighed per vertex). Cover stands about the map
// (walls of sandbags and concrete, crates, boulders, a container and the
// excavation's drilling rig), each a component with its collision.
// Also the battle's
// area mark and cursor models.
#include <vector>

#include "ExcavationLayout.h"
#include "SceneModels.h"

namespace contentgen {

class CContentManagers;

inline constexpr char kBattleMapConfig[] = "Game/Maps/humans_excavation_01.cfg";
// The model of the graphic "3DAreaMark".
inline constexpr char kAreaMarkModel[] = "interface/models/area_mark.txt";

// The model and the collision file of a kind of cover, which every map's
// cover shares.
std::string CoverModelFile(const SCoverKind& kind);
std::string CoverCollisionFile(const SCoverKind& kind);

// The models' colour textures, written before the models.
std::vector<SContentFile> MakeBattleMapTextures();
// The configuration, the models, dummy models and collision files, the sky
// boxes and the side files.
std::vector<SContentFile> MakeBattleMap(CContentManagers& managers);

}  // namespace contentgen
