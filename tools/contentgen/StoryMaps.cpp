#include "StoryMaps.h"

namespace contentgen {

namespace {

// The moons' sky is black by day as by night; the ferals' lands at the
// main gate and around their base lie under a red haze.
constexpr std::array<SMapLightProfile, 2> kMoonLight = {
    {{kNightSkyBox, {0.55f, 0.58f, 0.66f}, 0.55f}, {kNightSkyBox, {0.08f, 0.09f, 0.14f}, 0.25f}}};
constexpr std::array<SMapLightProfile, 2> kDeepCaveLight = {
    {{kNightSkyBox, {0.20f, 0.24f, 0.32f}, 0.35f}, {kNightSkyBox, {0.05f, 0.06f, 0.10f}, 0.2f}}};
constexpr std::array<SMapLightProfile, 2> kFeralLight = {
    {{kDaySkyBox, {0.72f, 0.44f, 0.34f}, 0.6f}, {kNightSkyBox, {0.18f, 0.07f, 0.06f}, 0.25f}}};

// The squad comes in by the area "entry"; the scripts name the other
// areas, the doors ("/<building>/door") and the targets ("/<target>").

// The pit at Dunmoor where the excavation team dug out a gate: its chamber
// stands in the north with its door to the south, the robots dig by their
// machine in the east, the team's hut stands abandoned in the west.
SMapDescription GateExcavation()
{
    return {"gate_excavation",
            24,
            {"gateexcav_ground_rock", {0.60f, 0.55f, 0.47f}, ESurface::Rock},
            45.0f,
            29,
            {{"rig_pit", "excavation_rig", 350, 550},
             {"boulders_pit", "excavation_boulders", 150, 750},
             {"sandbags_gate", "excavation_sandbags", 400, 700},
             {"barrier_gate", "excavation_barrier", 750, 700},
             {"container_camp", "excavation_container", 650, 250},
             {"crates_camp", "excavation_crates", 1000, 450},
             {"boulders_rim", "excavation_boulders", 950, 950}},
            {{"gate", 450, 850, 300, 200, 100, false, {0.36f, 0.32f, 0.27f}},
             {"site_hut", 100, 400, 250, 200, 100, false, {0.55f, 0.56f, 0.50f}}},
            {{"excavator", 800, 500, {100, 100, 140}, 200, {0.45f, 0.47f, 0.52f}, ESurface::Metal}},
            {{"entry", 2, 2, 7, 6},
             {"dig", 13, 8, 20, 13},
             {"gate_mouth", 9, 15, 15, 17},
             {"gate_inside", 10, 18, 14, 20},
             {"hut_inside", 3, 9, 6, 11},
             {"rim", 17, 16, 22, 22}},
            {}};
}

// The far side of the main gate at Solmere Peak: the squad steps out of
// the gate's arch in the south; the gate's heart stands in the middle
// behind sandbags, the ferals hold the ground north of it and a guardhouse
// in the west.
SMapDescription GateFinal()
{
    SMapDescription map = {"gate_final",
                           24,
                           {"gatefinal_ground_moss", {0.36f, 0.31f, 0.37f}, ESurface::Moss},
                           55.0f,
                           31,
                           {{"boulders_west", "excavation_boulders", 150, 500},
                            {"boulders_east", "excavation_boulders", 900, 450},
                            {"sandbags_heart_west", "excavation_sandbags", 400, 650},
                            {"sandbags_heart_east", "excavation_sandbags", 800, 650},
                            {"barrier_north", "excavation_barrier", 525, 1000},
                            {"container_depot", "excavation_container", 850, 1000},
                            {"crates_depot", "excavation_crates", 1000, 250}},
                           {{"arch", 450, 50, 300, 200, 100, true, {0.36f, 0.32f, 0.27f}},
                            {"guardhouse", 100, 800, 250, 200, 100, false, {0.40f, 0.30f, 0.24f}}},
                           {{"gate_heart", 525, 750, {150, 150, 220}, 500, {0.30f, 0.58f, 0.62f}, ESurface::Metal}},
                           {{"entry", 9, 6, 15, 9},
                            {"heart", 9, 13, 16, 15},
                            {"guards", 7, 18, 17, 20},
                            {"guardhouse_inside", 3, 17, 6, 19},
                            {"flank", 17, 10, 22, 15},
                            {"mines", 4, 12, 8, 15}},
                           {}};
    map.light = kFeralLight;
    return map;
}

// The mouth of the crystal cave on the first moon: the vault the robots
// sealed in the rock stands in the north-east, their hangar in the west,
// their signal mast between; the way down to the deep cave opens in the
// north-west.
SMapDescription ChitanCave()
{
    SMapDescription map = {"chitan_cave",
                           24,
                           {"chitan_ground_rock", {0.63f, 0.63f, 0.66f}, ESurface::Rock},
                           60.0f,
                           37,
                           {{"boulders_landing", "excavation_boulders", 300, 350},
                            {"boulders_ridge", "excavation_boulders", 600, 250},
                            {"boulders_east", "excavation_boulders", 950, 400},
                            {"boulders_mast", "excavation_boulders", 450, 650},
                            {"container_drop", "excavation_container", 600, 500},
                            {"crates_vault", "excavation_crates", 1050, 650},
                            {"winch", "excavation_rig", 320, 1000}},
                           {{"vault", 750, 800, 300, 250, 100, false, {0.44f, 0.45f, 0.50f}},
                            {"hangar", 150, 700, 250, 200, 100, false, {0.52f, 0.54f, 0.58f}}},
                           {{"relay", 500, 850, {80, 80, 260}, 150, {0.72f, 0.28f, 0.22f}, ESurface::Metal}},
                           {{"entry", 2, 2, 7, 6},
                            {"plain", 8, 8, 15, 12},
                            {"vault_mouth", 15, 13, 22, 16},
                            {"vault_inside", 16, 17, 20, 20},
                            {"hangar_inside", 4, 15, 7, 17},
                            {"descent", 2, 19, 6, 23}},
                           {}};
    map.light = kMoonLight;
    return map;
}

// The deep cave of the second moon, where the crystal vein comes out of
// the rock in the north: diggers work it beside their drill, a barricade
// of crates and sandbags stands across the cave and their camp in the
// west. No door closes anything here.
SMapDescription ChitanDeep()
{
    SMapDescription map = {"chitan_deep",
                           24,
                           {"chitandeep_ground_rock", {0.34f, 0.35f, 0.41f}, ESurface::Rock},
                           35.0f,
                           41,
                           {{"boulders_landing", "excavation_boulders", 250, 450},
                            {"boulders_pillar", "excavation_boulders", 750, 350},
                            {"boulders_east", "excavation_boulders", 1000, 600},
                            {"boulders_west", "excavation_boulders", 200, 950},
                            {"container_barricade", "excavation_container", 550, 600},
                            {"sandbags_west", "excavation_sandbags", 450, 800},
                            {"sandbags_east", "excavation_sandbags", 650, 800},
                            {"drill", "excavation_rig", 850, 950}},
                           {{"camp", 100, 650, 250, 200, 100, false, {0.50f, 0.44f, 0.36f}}},
                           {{"crystal_vein", 550, 950, {150, 100, 160}, 300, {0.35f, 0.80f, 0.78f}, ESurface::Metal}},
                           {{"entry", 2, 2, 7, 6},
                            {"crystal", 11, 17, 15, 19},
                            {"diggers", 14, 17, 20, 22},
                            {"barricade", 8, 11, 16, 15},
                            {"camp_door", 2, 11, 6, 13},
                            {"patrol", 16, 8, 22, 13}},
                           {}};
    map.prebuilt = true;
    map.light = kDeepCaveLight;
    return map;
}

// The ferals' main base, a third larger than the other maps: the squad
// breaks in from the south; the yard with its barricades lies before the
// brood they raise in the open court, their great hall behind it, a hut on
// either side and the tunnel in the north-east from which more come.
SMapDescription FeralsLair()
{
    SMapDescription map = {"ferals_lair",
                           32,
                           {"lair_ground_moss", {0.38f, 0.27f, 0.22f}, ESurface::Moss},
                           55.0f,
                           43,
                           {{"sandbags_yard_west", "excavation_sandbags", 600, 600},
                            {"sandbags_yard_east", "excavation_sandbags", 900, 600},
                            {"boulders_yard_west", "excavation_boulders", 300, 550},
                            {"boulders_yard_east", "excavation_boulders", 1150, 550},
                            {"boulders_breach_west", "excavation_boulders", 500, 300},
                            {"boulders_breach_east", "excavation_boulders", 950, 300},
                            {"crates_yard", "excavation_crates", 750, 450},
                            {"barrier_court_west", "excavation_barrier_ns", 500, 700},
                            {"barrier_court_east", "excavation_barrier_ns", 1050, 700},
                            {"container_store", "excavation_container", 100, 1350}},
                           {{"hall", 600, 1100, 400, 300, 150, false, {0.40f, 0.28f, 0.20f}},
                            {"hut_west", 200, 900, 200, 200, 50, false, {0.45f, 0.34f, 0.24f}},
                            {"hut_east", 1200, 900, 200, 200, 50, false, {0.45f, 0.34f, 0.24f}}},
                           {{"brood", 700, 850, {200, 150, 180}, 600, {0.55f, 0.22f, 0.20f}, ESurface::Rock}},
                           {{"entry", 13, 1, 19, 5},
                            {"yard", 9, 10, 23, 16},
                            {"brood_side", 13, 15, 19, 17},
                            {"hall_inside", 13, 23, 19, 27},
                            {"hall_door", 14, 20, 18, 22},
                            {"hut_west_inside", 5, 19, 7, 21},
                            {"hut_east_inside", 25, 19, 27, 21},
                            {"den", 25, 26, 30, 30},
                            {"mines", 21, 21, 24, 25}},
                           {}};
    map.light = kFeralLight;
    return map;
}

}  // namespace

const std::vector<SMapDescription>& StoryMaps()
{
    static const std::vector<SMapDescription> maps = {GateExcavation(), GateFinal(), ChitanCave(), ChitanDeep(),
                                                      FeralsLair()};
    return maps;
}

}  // namespace contentgen
