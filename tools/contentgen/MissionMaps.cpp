/*
 * Builds the descriptions of the mission battle maps and hands them out as one shared list. Each
 * function fills an SMapDescription by position, so the values must keep the order of its fields,
 * and a list left as {} still holds its place. Two scales meet here: cover, buildings and targets
 * are placed in map units, while areas and closed cells count cells of 50 units. A side of 24
 * cells is thus 1200 units, and a corner at 600 lies on the edge of cell 12.
 */
#include "MissionMaps.h"

namespace contentgen {

namespace {

// Each map is 24 cells a side. The player's squad comes in by the area
// "entry"; the scripts name the other areas, the doors ("/<building>/door")
// and the targets ("/<target>").
SMapDescription Outskirts()
{
    // The shed names neither a door side nor a colour, so it takes SMapBuilding's defaults, a
    // south door and grey walls. Its doorway runs from x 400 + 50 = 450 to 550, which is exactly
    // cells 9 and 10.
    return {"base_outskirts",
            24,
            {"outskirts_ground_sand", {0.76f, 0.64f, 0.44f}, ESurface::Sand},
            40.0f,
            7,
            {{"boulders_road", "excavation_boulders", 300, 400},
             {"sandbags_road", "excavation_sandbags", 600, 450},
             {"crates_yard", "excavation_crates", 800, 650},
             {"container_west", "excavation_container", 150, 900},
             {"barrier_east", "excavation_barrier", 1000, 500},
             {"boulders_den", "excavation_boulders", 650, 900}},
            {{"shed", 400, 650, 200, 150, 50}},
            {},
            {{"entry", 2, 2, 7, 6}, {"den", 16, 17, 21, 21}, {"prowl", 14, 6, 20, 10}},
            {{0, 12}, {0, 13}, {0, 14}}};
}

SMapDescription BaseCompound()
{
    // The barriers at y 700 step by 150 but none starts at 600, which leaves the gate's opening.
    // "gate_mines" covers units 600 to 750 by 750 to 850, just north of it, so the two must move
    // together. "store_room" is 800 to 900 by 350 to 450, one cell in from each side of the store.
    return {"base_compound",
            24,
            {"compound_ground_concrete", {0.58f, 0.57f, 0.54f}, ESurface::Concrete},
            15.0f,
            11,
            {{"barrier_gate_west", "excavation_barrier", 300, 700},
             {"barrier_gate_west2", "excavation_barrier", 450, 700},
             {"barrier_gate_east", "excavation_barrier", 750, 700},
             {"barrier_gate_east2", "excavation_barrier", 900, 700},
             {"crates_yard", "excavation_crates", 600, 400},
             {"sandbags_north", "excavation_sandbags", 550, 950},
             {"container_north", "excavation_container", 150, 1000}},
            {{"barracks", 250, 250, 300, 200, 100, true, {0.55f, 0.58f, 0.52f}},
             {"store", 750, 300, 200, 200, 50, true, {0.62f, 0.55f, 0.45f}}},
            {},
            {{"entry", 10, 10, 14, 13},
             {"store_room", 16, 7, 18, 9},
             {"gate_mines", 12, 15, 15, 17},
             {"attack_north", 6, 19, 18, 23}},
            {}};
}

SMapDescription FeralCamp()
{
    // Area ends are exclusive: "loot" stops at row 17, y 850, where the nest's block begins, so
    // they share no cell. "camp" spans 450 to 800 by 650 to 1050 and so encloses both.
    return {
        "feral_camp",
        24,
        {"camp_ground_moss", {0.40f, 0.44f, 0.26f}, ESurface::Moss},
        50.0f,
        13,
        {{"boulders_south", "excavation_boulders", 450, 400},
         {"crates_path", "excavation_crates", 750, 500},
         {"sandbags_camp", "excavation_sandbags", 350, 1000},
         {"boulders_east", "excavation_boulders", 1000, 600}},
        {{"hut_west", 250, 700, 200, 200, 50, false, {0.45f, 0.36f, 0.25f}},
         {"hut_east", 800, 750, 200, 200, 50, false, {0.45f, 0.36f, 0.25f}}},
        {{"nest", 550, 850, 100, 100, 120, 150, {0.55f, 0.30f, 0.22f}, ESurface::Rock}},
        {{"entry", 2, 2, 8, 6}, {"camp", 9, 13, 16, 21}, {"hut_west_inside", 6, 15, 8, 17}, {"loot", 11, 15, 14, 17}},
        {}};
}

SMapDescription VeskaranOutpost()
{
    // "officer_post" is 550 to 750 by 700 to 850, one cell in from each side of the command
    // building. Moving the building means shifting this area by the same number of cells, hence in
    // steps of 50 units.
    return {"veskaran_outpost",
            24,
            {"outpost_ground_rock", {0.52f, 0.50f, 0.48f}, ESurface::Rock},
            30.0f,
            17,
            {{"barrier_front", "excavation_barrier", 500, 450},
             {"barrier_side", "excavation_barrier_ns", 900, 450},
             {"crates_depot", "excavation_crates", 450, 200},
             {"container_yard", "excavation_container", 850, 250},
             {"sandbags_post", "excavation_sandbags", 700, 1000}},
            {{"command", 500, 650, 300, 250, 100, false, {0.48f, 0.52f, 0.60f}},
             {"depot", 150, 300, 200, 150, 50, true, {0.50f, 0.50f, 0.55f}}},
            {},
            {{"entry", 2, 2, 7, 6}, {"officer_post", 11, 14, 15, 17}, {"guards", 9, 10, 17, 12}},
            {}};
}

SMapDescription FeralPens()
{
    // "guards" ends at y 700, one cell short of the pen's south side at 750, where the pen's door
    // is.
    return {"feral_pens",
            24,
            {"pens_ground_sand", {0.66f, 0.56f, 0.40f}, ESurface::Sand},
            45.0f,
            19,
            {{"boulders_way", "excavation_boulders", 350, 450},
             {"sandbags_way", "excavation_sandbags", 450, 650},
             {"crates_pens", "excavation_crates", 950, 650},
             {"boulders_lair", "excavation_boulders", 500, 1000}},
            {{"pen", 700, 750, 200, 200, 50, false, {0.40f, 0.34f, 0.26f}},
             {"lair", 200, 800, 250, 200, 100, false, {0.42f, 0.33f, 0.24f}}},
            {},
            {{"entry", 2, 2, 7, 6}, {"pen_inside", 15, 16, 17, 18}, {"guards", 12, 11, 18, 14}},
            {}};
}

SMapDescription AqueductStation()
{
    // The area "pump" is 500 to 750 by 450 to 700, the target's 150 x 150 block with a margin of
    // one cell around it. Area and target have separate names, "pump" and "/pump_station".
    SMapDescription map = {"aqueduct_station",
                           24,
                           {"aqueduct_ground_sand", {0.74f, 0.66f, 0.50f}, ESurface::Sand},
                           // The station's ground is levelled.
                           0.0f,
                           23,
                           {{"channel_west", "excavation_barrier_ns", 350, 250},
                            {"channel_west2", "excavation_barrier_ns", 350, 450},
                            {"channel_east", "excavation_barrier_ns", 800, 250},
                            {"channel_east2", "excavation_barrier_ns", 800, 450},
                            {"crates_depot", "excavation_crates", 500, 200},
                            {"sandbags_approach", "excavation_sandbags", 550, 800},
                            {"boulders_east", "excavation_boulders", 950, 250}},
                           {},
                           {{"pump_station", 550, 500, 150, 150, 200, 400, {0.40f, 0.46f, 0.55f}, ESurface::Metal}},
                           {{"entry", 9, 7, 15, 10},
                            {"depot", 8, 12, 10, 14},
                            {"pump", 10, 9, 15, 14},
                            {"approach", 9, 17, 15, 19},
                            {"robots_spawn", 6, 20, 18, 23}},
                           {}};
    // Set by name because the list above ends at the closed cells; the light keeps its default
    // profiles.
    map.prebuilt = true;
    return map;
}

}  // namespace

const std::vector<SMapDescription>& MissionMaps()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold
    // references to the entries. The names inside are string literals, which the copies into the
    // vector share.
    static const std::vector<SMapDescription> maps = {Outskirts(),       BaseCompound(), FeralCamp(),
                                                      VeskaranOutpost(), FeralPens(),    AqueductStation()};
    return maps;
}

}  // namespace contentgen
