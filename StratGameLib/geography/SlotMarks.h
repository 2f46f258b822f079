#pragma once
// The mark models of the territory slots (the kinds' GetModelName, defined
// in SlotMarks.cpp): fixed model files for the buildable kinds, the
// geo-sonde, the player's main base and the enemy flag, and the names of
// the named graphics (the database's "Game/Configs/PGraphic.txt") for the
// flags and bases of the other sides and the ferals' gate. The files are
// string constants with static lifetime; a graphic name the table lacks
// gives the empty file name.
#include "VyxLib/state/GameSides.h"

// The three mark files of a buildable kind.
struct SStationMarks {
    const char* deploy;    // building or upgrading
    const char* basic;     // built, and every other state
    const char* upgraded;  // upgraded
};

namespace NSlotMarks {

inline constexpr SStationMarks kExcavation{"Game/Models/Geosphere/Marks/build_excavation_deploy.txt",
                                           "Game/Models/Geosphere/Marks/build_excavation_basic.txt",
                                           "Game/Models/Geosphere/Marks/build_excavation_upg.txt"};
inline constexpr SStationMarks kFuel{"Game/Models/Geosphere/Marks/build_gas_deploy.txt",
                                     "Game/Models/Geosphere/Marks/build_gas_basic.txt",
                                     "Game/Models/Geosphere/Marks/build_gas_upg.txt"};
inline constexpr SStationMarks kMetal{"Game/Models/Geosphere/Marks/build_metal_deploy.txt",
                                      "Game/Models/Geosphere/Marks/build_metal_basic.txt",
                                      "Game/Models/Geosphere/Marks/build_metal_upg.txt"};
inline constexpr SStationMarks kRare{"Game/Models/Geosphere/Marks/build_noble_deploy.txt",
                                     "Game/Models/Geosphere/Marks/build_noble_basic.txt",
                                     "Game/Models/Geosphere/Marks/build_noble_upg.txt"};
inline constexpr SStationMarks kChemical{"Game/Models/Geosphere/Marks/build_chemical_deploy.txt",
                                         "Game/Models/Geosphere/Marks/build_chemical_basic.txt",
                                         "Game/Models/Geosphere/Marks/build_chemical_upg.txt"};
inline constexpr SStationMarks kCrystal{"Game/Models/Geosphere/Marks/build_crystal_deploy.txt",
                                        "Game/Models/Geosphere/Marks/build_crystal_basic.txt",
                                        "Game/Models/Geosphere/Marks/build_crystal_upg.txt"};
inline constexpr SStationMarks kTerraform{"Game/Models/Geosphere/Marks/build_terraform_deploy.txt",
                                          "Game/Models/Geosphere/Marks/build_terraform_basic.txt",
                                          "Game/Models/Geosphere/Marks/build_terraform_upg.txt"};
inline constexpr SStationMarks kMilitary{"Game/Models/Geosphere/Marks/build_guard_deploy.txt",
                                         "Game/Models/Geosphere/Marks/build_guard_basic.txt",
                                         "Game/Models/Geosphere/Marks/build_guard_upg.txt"};

inline constexpr const char* kGeoSondeDeploy = "Game/Models/Geosphere/Marks/build_geo_deploy.txt";
inline constexpr const char* kGeoSondeBuilt = "Game/Models/Geosphere/Marks/build_geo_basic.txt";
inline constexpr const char* kHumanBase = "Game/Models/Geosphere/Marks/base_human.txt";
// The flag of a side without a flag graphic of its own.
inline constexpr const char* kEnemyFlag = "Game/Models/Geosphere/Marks/flag_enemy.txt";

// Named graphics.
inline constexpr const char* kNeutralFlag = "flag_neutral";
inline constexpr const char* kGate = "base_gate";

// The flag and main-base graphics of the sides that have their own.
struct SSideMarks {
    int side;
    const char* flag;
    const char* base;
};
inline constexpr SSideMarks kSideMarks[] = {
    {gsVeskaran, "Flag_veskarans", "base_veskaran"},
    {gsRetRebel, "Flag_vorek-rebels", "base_rebel"},
    {gsRetExpedition, "Flag_vorek-expedition", "base_expedition"},
    {gsFerals, "Flag_beast", "base_beast"},
};

}  // namespace NSlotMarks

// The file of `marks` for a buildable state: deploy for tsbsBuilding and
// tsbsUpgrading, upgraded for tsbsUpgraded, basic for any other value.
const char* StationMarkFile(const SStationMarks& marks, int state);
// The ferals' fraction is in state 1, which opens the gates of gate
// territories; false without a game.
bool FeralsGateOpen();
