/*
 * Turns one map description into the content files of a mission map: models, textures, collision,
 * configuration and side files. The pieces are tied together by the file and component names that
 * shared helpers derive from the map's and the slots' names, so models, textures and configuration
 * must change together. The ground's height comes from one function, which the mesh, the areas and
 * the minimap all ask; it is level around the pieces, so that they can stand at height 0. A
 * prebuilt map gets models and collision from the main call, but no configuration.
 */
#include "MissionMap.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "BattleMap.h"
#include "ContentManagers.h"
#include "ExcavationLayout.h"
#include "GameTextures.h"
#include "GroundMesh.h"
#include "MapDoor.h"
#include "TactGameLib/scene/CutAwayWalls.h"
#include "UnitModels.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace contentgen {

namespace {
namespace built {

constexpr float kStorey = 300.0f;
// The walls, the door's slot, its leaf and the collision boxes all derive from these sizes, so
// that the leaf keeps fitting its gap.
constexpr int kWall = 50;
constexpr int kDoorWidth = 100, kDoorHeight = 250;
// The ground's texture repeats every three cells.
constexpr float kGroundSpan = 150.0f;
// The ground lies level this far around a piece, and rises to its swells
// over the next kPadRise.
constexpr float kPadMargin = 50.0f, kPadRise = 150.0f;
// The ground stays level for 100 units inside the map's edge and has its full swells from 300
// units inwards, so it reaches the edge at height 0.
constexpr float kEdgeLevel = 100.0f, kEdgeRise = 200.0f;

float Side(const SMapDescription& map) { return float(map.cells) * kMissionMapCell; }

std::string Path(const SMapDescription& map, const std::string& file) { return MissionMapFolder(map) + file; }
// Prefixing the map's name keeps equal slot names of two maps apart, for components as well as
// materials. The cover kinds do not pass through here and keep their own names.
std::string Named(const SMapDescription& map, const char* part) { return std::string(map.name) + "_" + part; }

struct SFootprint {
    float x0, y0, x1, y1;
};

// Buildings must come first: MinimapFile takes the first buildings.size() entries to be the
// buildings. Cover without a kind from CoverKindOf is left out, as in Components, Trees and
// PlacedModels.
std::vector<SFootprint> Footprints(const SMapDescription& map)
{
    std::vector<SFootprint> pieces;
    for (const SMapBuilding& b : map.buildings)
        pieces.push_back({float(b.x), float(b.y), float(b.x + b.width), float(b.y + b.depth)});
    for (const SMapTarget& t : map.targets)
        pieces.push_back({float(t.x), float(t.y), float(t.x + t.size[0]), float(t.y + t.size[1])});
    for (const SMapCover& c : map.cover) {
        const SCoverPlace place = {c.slot, c.kind, c.x, c.y};
        if (const SCoverKind* kind = CoverKindOf(place))
            pieces.push_back({float(c.x), float(c.y), float(c.x + kind->size[0]), float(c.y + kind->size[1])});
    }
    return pieces;
}

float Smooth(float t)
{
    // Clamping first keeps the result flat outside 0 to 1. The curve's slope is zero at both ends,
    // so level ground passes into the swells without a crease. For example, 0.25 gives 0.0625 x
    // 2.5, about 0.156.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// ---- The models ----

// The walls of a building from its corner, the door's gap left open below
// a lintel, the fourth box. The walls' collision (WallSolids) leaves it out,
// as nobody walks or shoots through the top of a doorway, and every box
// more multiplies the size of the collision tree.
std::vector<SPlainBox> BuildingWalls(const SMapBuilding& b)
{
    const float w = float(b.width), d = float(b.depth), t = float(kWall), h = kStorey;
    const float door0 = float(b.doorX), door1 = door0 + float(kDoorWidth);
    // North is the side at large y. With a depth of 400 a north door's wall lies in y 350 to 400
    // and the solid wall opposite in 0 to 50.
    const float doorY0 = b.doorOnNorth ? d - t : 0.0f, doorY1 = doorY0 + t;
    const float solidY0 = b.doorOnNorth ? 0.0f : d - t, solidY1 = solidY0 + t;
    // The order counts, as WallSolids drops the fourth box by its place. The last two walls run
    // from t to d - t, so they meet the others at the corners without overlapping. With a width of
    // 600 and doorX 200, the gap is x 200 to 300 and the lintel fills it from z 250 to 300.
    return {
        {{0, solidY0, 0}, {w, solidY1, h}},   {{0, doorY0, 0}, {door0, doorY1, h}},
        {{door1, doorY0, 0}, {w, doorY1, h}}, {{door0, doorY0, float(kDoorHeight)}, {door1, doorY1, h}},
        {{0, t, 0}, {t, d - t, h}},           {{w - t, t, 0}, {w, d - t, h}},
    };
}

// The walls drawn as the battle cuts them away: below kCutAwayHeight as
// one mesh, above it one mesh a side (the battle hides the sides that face
// its camera, so that the room's floor shows over them).
constexpr float kCutAwayHeight = 25.0f;

std::vector<SPlainMesh> WallMeshes(const SMapBuilding& b)
{
    const float w = float(b.width), d = float(b.depth);
    // Mesh 0 takes the lower parts. Meshes 1 and 2 are the upper walls at small and large y, 3 and
    // 4 those at small and large x; these four share one name.
    std::vector<SPlainMesh> meshes(5);
    meshes[0].name = "walls";
    for (size_t side = 1; side < meshes.size(); ++side) meshes[side].name = kCutAwayWallMesh;
    for (const SPlainBox& box : BuildingWalls(b)) {
        // A box that crosses the cutting height is split and gives a part to both meshes. The
        // lintel starts at 250, so it has only an upper part.
        if (box.low[2] < kCutAwayHeight) {
            SPlainBox lower = box;
            lower.high[2] = std::min(box.high[2], kCutAwayHeight);
            meshes[0].boxes.push_back(lower);
        }
        if (box.high[2] <= kCutAwayHeight) continue;
        SPlainBox upper = box;
        upper.low[2] = std::max(box.low[2], kCutAwayHeight);
        // The side by the box's middle, as seen from the building's.
        const float dx = ((box.low[0] + box.high[0]) / 2 - w / 2) / w;
        const float dy = ((box.low[1] + box.high[1]) / 2 - d / 2) / d;
        // The offsets are shares of the building's own size, so that long and short sides compare
        // evenly. In a 600 x 400 building the wall at small x has its middle at x = 25: dx is
        // about -0.46 and dy is 0, which gives side 3. A tie goes to the y sides.
        const size_t side = std::abs(dy) >= std::abs(dx) ? (dy < 0 ? 1 : 2) : (dx < 0 ? 3 : 4);
        meshes[side].boxes.push_back(upper);
    }
    return meshes;
}

std::vector<SPlainBox> WallSolids(const SMapBuilding& b)
{
    std::vector<SPlainBox> walls = BuildingWalls(b);
    // Removes the lintel, which BuildingWalls puts at index 3.
    walls.erase(walls.begin() + 3);
    return walls;
}

// A door's leaf, shut in its gap or swung outwards.
std::vector<SPlainBox> DoorLeaf(bool open, bool north)
{
    // The leaf ends 5 below the lintel. Open, it is a slab 10 thick and 90 long outside the wall,
    // at y 50 to 140 for a north door and -90 to 0 otherwise, counted from the corner of the
    // door's slot.
    const float t = float(kWall), h = float(kDoorHeight) - 5.0f;
    if (!open) return {{{0, 0, 0}, {float(kDoorWidth), t, h}}};
    return north ? std::vector<SPlainBox>{{{0, t, 0}, {10, t + 90, h}}}
                 : std::vector<SPlainBox>{{{0, -90, 0}, {10, 0, h}}};
}

// Looks writes the leaves under these names and BuildingDoor refers to them, so both ask here.
std::string LeafModel(const SMapDescription& map, const SMapBuilding& b, bool open)
{
    return Path(map, std::string(b.slot) + (open ? "_door_open.txt" : "_door_closed.txt"));
}

SMapDoor BuildingDoor(const SMapDescription& map, const SMapBuilding& b)
{
    // DoorLeaf returns exactly one box, hence the [0]. The same record feeds the door's
    // components, tree nodes and collision files, which keeps them in step.
    return {Named(map, b.slot) + "_door",     LeafModel(map, b, true),           LeafModel(map, b, false),
            DoorLeaf(true, b.doorOnNorth)[0], DoorLeaf(false, b.doorOnNorth)[0], {kDoorWidth, kWall, kDoorHeight},
            {kDoorWidth, kWall, kDoorHeight}};
}

// State 0 is intact, 1 damaged, and any other value the remains. The first box of state 0 also
// serves as the collision body, so it must stay first; the block on top, 20 high, is only drawn.
// On a 100 x 100 target that block spans 30 to 70 both ways.
std::vector<SPlainBox> TargetLook(const SMapTarget& t, int state)
{
    const float x = float(t.size[0]), y = float(t.size[1]), z = float(t.size[2]);
    switch (state) {
    case 0: return {{{5, 5, 0}, {x - 5, y - 5, z}}, {{x * 0.3f, y * 0.3f, z}, {x * 0.7f, y * 0.7f, z + 20}}};
    case 1: return {{{5, 5, 0}, {x - 5, y - 5, z * 0.6f}}, {{x * 0.5f, 10, 0}, {x - 10, y * 0.5f, z * 0.8f}}};
    default: return {{{0, 0, 0}, {x, y, 8}}, {{x * 0.2f, y * 0.3f, 8}, {x * 0.5f, y * 0.6f, 25}}};
    }
}

// Indexed by the states of TargetLook. Components and PlacedModels spell these words out in their
// file names, so a changed word must be changed there too.
constexpr const char* kTargetStates[] = {"intact", "damaged", "remains"};

// The look of every model the map makes itself: its file, material and
// boxes.
struct SLook {
    // The path under which the configuration refers to the model.
    std::string file;
    std::string material;  // its last word is the ground word
    float colour[3];
    std::vector<SPlainBox> boxes;
    ESurface surface;
    float span;
    // Drawn as these meshes instead of one of `boxes` (when not empty).
    std::vector<SPlainMesh> meshes = {};
};

// Both MakeMissionMapTextures and MakeMissionMap walk this list, one for the textures and one for
// the models. Its order also deals out the textures' seeds, so an entry put in the middle changes
// the seed of all that follow.
std::vector<SLook> Looks(const SMapDescription& map)
{
    std::vector<SLook> looks;
    for (const SMapBuilding& b : map.buildings) {
        looks.push_back({Path(map, std::string(b.slot) + "_walls.txt"),
                         Named(map, b.slot) + "_concrete",
                         {b.colour[0], b.colour[1], b.colour[2]},
                         BuildingWalls(b),
                         ESurface::Concrete,
                         150.0f,
                         WallMeshes(b)});
        for (const bool open : {true, false})
            looks.push_back({LeafModel(map, b, open),
                             Named(map, b.slot) + (open ? "_door_open_plastic" : "_door_closed_plastic"),
                             {0.42f, 0.28f, 0.14f},
                             DoorLeaf(open, b.doorOnNorth),
                             ESurface::Planks,
                             0.0f});
    }
    for (const SMapTarget& t : map.targets)
        for (int state = 0; state < 3; ++state) {
            // Full colour when intact, 0.75 of it when damaged and 0.5 for the remains.
            const float shade = 1.0f - 0.25f * float(state);
            looks.push_back({Path(map, std::string(t.slot) + "_" + kTargetStates[state] + ".txt"),
                             Named(map, t.slot) + "_" + kTargetStates[state] + "_metal",
                             {t.colour[0] * shade, t.colour[1] * shade, t.colour[2] * shade},
                             TargetLook(t, state),
                             t.surface,
                             0.0f});
        }
    return looks;
}

std::string GroundModelFile(CContentManagers& managers, const SMapDescription& map)
{
    const float side = Side(map);
    // The ground is two meshes: `play` covers the map's square with its relief, and `land` the
    // hills around that square, out to kLandReach on each side.
    CGroundMesh play(kGroundSpan);
    play.Grid(
        {0, 0, side, side}, kMissionMapCell, [&map](float x, float y) { return MissionGroundHeight(map, x, y); },
        [](float, float) { return true; });
    CGroundMesh land(kGroundSpan);
    land.GridAround({-kLandReach, -kLandReach, side + kLandReach, side + kLandReach}, {0.0f, 0.0f, side, side},
                    kLandCell, [side](float x, float y) { return HillHeight(x, y, side); });
    // Meshes write their name through the installed program manager.
    jrx::SetMeshServices(nullptr, &managers.programs);
    jrx::Model model(nullptr, &managers.materials, nullptr);
    model.SetName(Named(map, "ground").c_str());
    const int material = GroundMaterial(managers, map.ground.name, {map.ground});
    // Both meshes use one material and one texture span. release() hands each mesh over to the
    // model.
    model.AddMesh(play.Make().release(), material);
    model.AddMesh(land.Make().release(), material);
    jrx::CMemSaveStream out(false);
    out.WriteWord("MODEL");
    model.Save(out);
    out.EndLine();
    // The services may go only after Save, which needs them, and must not outlast `managers`,
    // whose program manager they point to.
    jrx::SetMeshServices(nullptr, nullptr);
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// ---- The configuration ----

std::string Quoted(const std::string& file) { return "\n          \"" + file + "\""; }

// Gives the name, corner, size, a zero and the levels on one line: a door at x 200 in a south wall
// becomes "door 200 0 0 100 50 250 0 1".
std::string Slot(const char* name, int x, int y, int z, const int (&size)[3], int levels = 1)
{
    std::ostringstream s;
    s << name << ' ' << x << ' ' << y << ' ' << z << ' ' << size[0] << ' ' << size[1] << ' ' << size[2] << " 0 "
      << levels;
    return s.str();
}

std::vector<SComponent> Components(const SMapDescription& map)
{
    const int side = map.cells * int(kMissionMapCell);
    std::vector<SComponent> components = {
        {Named(map, "ground"), {side, side, 20}, 1, {Variant(Path(map, "ground.txt"))}, {}, {}, ""}};
    // The root gathers one slot for each placed piece while the loops below run, and joins the
    // list last, after the components it holds.
    SComponent root = {map.name, {side, side, 400}, 1, {}, {Slot("ground", 0, 0, 0, {side, side, 20})}, {}, ""};
    for (const SMapBuilding& b : map.buildings) {
        const std::string name = Named(map, b.slot);
        for (SComponent& door : DoorComponents(BuildingDoor(map, b))) components.push_back(std::move(door));
        const std::string walls = Path(map, std::string(b.slot) + "_walls");
        // The door's slot must lie where BuildingWalls leaves its gap: at depth - kWall for a
        // north door, at 0 otherwise.
        components.push_back(
            {name,
             {b.width, b.depth, int(kStorey)},
             1,
             {Variant(walls + ".txt", "", walls + "_bsp.txt")},
             {Slot("door", b.doorX, b.doorOnNorth ? b.depth - kWall : 0, 0, {kDoorWidth, kWall, kDoorHeight})},
             {},
             ""});
        root.slots.push_back(Slot(b.slot, b.x, b.y, 0, {b.width, b.depth, int(kStorey)}));
    }
    for (const SMapTarget& t : map.targets) {
        const std::string look = Path(map, t.slot);
        // Only the intact look is the component's own model. The damaged and remains files are
        // named in its parameters, beside the sturdiness.
        components.push_back({Named(map, t.slot),
                              {t.size[0], t.size[1], t.size[2]},
                              1,
                              {Variant(look + "_intact.txt", "", look + "_bsp.txt")},
                              {},
                              {"Sturdiness CPT_INT 1 " + std::to_string(t.sturdiness),
                               "Damaged CPT_FILE 1" + Quoted(look + "_damaged.txt"),
                               "Destruct CPT_FILE 1" + Quoted(look + "_remains.txt")},
                              ""});
        root.slots.push_back(Slot(t.slot, t.x, t.y, 0, t.size));
    }
    // Remembers the kinds already written. Three pieces of one kind give one component but three
    // slots in the root.
    std::vector<std::string> kinds;
    for (const SMapCover& c : map.cover) {
        const SCoverKind* kind = CoverKindOf({c.slot, c.kind, c.x, c.y});
        if (!kind) continue;
        if (std::find(kinds.begin(), kinds.end(), c.kind) == kinds.end()) {
            kinds.push_back(c.kind);
            components.push_back({kind->component,
                                  {kind->size[0], kind->size[1], kind->size[2]},
                                  1,
                                  {Variant(CoverModelFile(*kind), "", CoverCollisionFile(*kind))},
                                  {},
                                  {},
                                  ""});
        }
        root.slots.push_back(Slot(c.slot, c.x, c.y, 0, kind->size));
    }
    components.push_back(root);
    return components;
}

// The tree: each placement a node of its own, every node after the nodes
// its slots take, the root last.
std::string Trees(const SMapDescription& map)
{
    std::ostringstream s;
    s << "  TREES\n    TREE " << map.name << " 0 0 0 LOGICAL_TYPE None\n" << Node(Named(map, "ground"), {});
    // Holds one list of options for each slot of the root. The loops must visit ground, buildings,
    // targets and cover in the same order as Components, and skip the same cover, or the options
    // would no longer line up with the slots.
    std::vector<std::vector<std::string>> slots = {{Option(Named(map, "ground"), "0 0 0", "Ground")}};
    for (const SMapBuilding& b : map.buildings) {
        const std::string name = Named(map, b.slot);
        // The door's nodes go first, since the building's node takes them.
        s << DoorNodes(BuildingDoor(map, b)) << Node(name, {{Option(name + "_door", "0 0 0", "Door")}});
        slots.push_back({Option(name, "0 1 0", "Building")});
    }
    for (const SMapTarget& t : map.targets) {
        s << Node(Named(map, t.slot), {});
        slots.push_back({Option(Named(map, t.slot), "0 0 0", "None")});
    }
    for (const SMapCover& c : map.cover) {
        if (!CoverKindOf({c.slot, c.kind, c.x, c.y})) continue;
        // Unlike its component, the node is written again for each piece of the same kind.
        s << Node(c.kind, {});
        slots.push_back({Option(c.kind, "0 0 0", "None")});
    }
    s << Node(map.name, slots) << "    END_OF_TREE\n  END_OF_TREES\n  PRIMARY_TREES\n    TREE " << map.name
      << "\n  END_OF_PRIMARY_TREES\n";
    return s.str();
}

std::string Config(const SMapDescription& map)
{
    std::ostringstream s;
    s << "CONFIG_VERSION 16\nCOMPONENTS_CONFIG\n  COMPONENTS\n";
    for (const SComponent& component : Components(map)) s << Component(component);
    s << "  END_OF_COMPONENTS\n" << Trees(map) << "END_OF_COMPONENTS_CONFIG\n" << MissionMapLimitsAndLights(map);
    return s.str();
}

// ---- The side files ----

std::string AreasFile(const SMapDescription& map)
{
    std::ostringstream s;
    s << "AreasManager RECORD\n  areas PARRAY " << map.areas.size() << "\n";
    for (const SMapArea& area : map.areas) {
        // x1 and y1 are exclusive, so the count written ahead equals the number of fields the
        // loops write: an area from 2, 3 to 4, 6 has 2 x 3 = 6.
        s << "    PTR 1\n    Area RECORD\n      id STR \"" << area.id << "\"\n      fields ARRAY "
          << (area.x1 - area.x0) * (area.y1 - area.y0) << "\n";
        for (int x = area.x0; x < area.x1; ++x)
            for (int y = area.y0; y < area.y1; ++y) {
                // 25 is half a cell, which moves the place from the cell's corner to its centre;
                // the ground's height is taken there.
                const float px = float(x) * kMissionMapCell + 25, py = float(y) * kMissionMapCell + 25;
                s << "        Field RECORD\n          id SFieldId RECORD\n            x INT " << x
                  << "\n            y INT " << y << "\n            posInList INT 0\n          END_OF_SFieldId\n"
                  << "          pos " << px << ' ' << py << ' ' << MissionGroundHeight(map, px, py)
                  << "\n        END_OF_Field\n";
            }
        s << "      END_OF_fields\n      marked BOOL FALSE\n    END_OF_Area\n";
    }
    s << "  END_OF_areas\nEND_OF_AreasManager\n";
    return s.str();
}

// Closed cells have logic type 7.
std::string LogicFieldsFile(const SMapDescription& map)
{
    constexpr int kClosedType = 7;
    std::ostringstream s;
    s << "LOGIC_FIELDS " << map.closedCells.size() << "\n";
    // Each line holds the cell's x and y, a 0, the cell's centre with height 0, and the logic
    // type. The number of lines must match the count in the heading.
    for (const std::array<int, 2>& cell : map.closedCells)
        s << cell[0] << ' ' << cell[1] << " 0 " << float(cell[0]) * kMissionMapCell + 25 << ' '
          << float(cell[1]) * kMissionMapCell + 25 << " 0 " << kClosedType << "\n";
    s << "END_OF_LOGIC_FIELDS\n";
    return s.str();
}

// A 64 x 64 uncompressed TGA: the ground shaded by its swells, the
// buildings grey, the other pieces dark.
std::string MinimapFile(const SMapDescription& map)
{
    constexpr int kSide = 64;
    // The header is 18 bytes, zero except for the fields set here: the image type, the low bytes
    // of width and height, and the bits per pixel. The high bytes stay 0, so kSide must be below
    // 256.
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = char(kSide), tga[14] = char(kSide), tga[16] = 24;
    const std::vector<SFootprint> pieces = Footprints(map);
    const float side = Side(map);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
            // Samples the middle of each pixel. Row 0 is at small y, and a TGA whose descriptor is
            // 0 starts with its bottom row, so large y is at the top of the picture.
            const float x = (float(column) + 0.5f) * side / kSide, y = (float(row) + 0.5f) * side / kSide;
            const auto inside = [x, y](const SFootprint& f) { return x >= f.x0 && x < f.x1 && y >= f.y0 && y < f.y1; };
            const bool building = std::any_of(pieces.begin(), pieces.begin() + long(map.buildings.size()), inside);
            const bool piece = std::any_of(pieces.begin(), pieces.end(), inside);
            // Heights brighten and hollows darken: 20 units up gives 1.1, 20 down gives 0.9.
            const float shade = 1.0f + MissionGroundHeight(map, x, y) / 200.0f;
            // TGA stores blue, green and red in that order, hence the count from channel 2 down.
            for (int channel = 2; channel >= 0; --channel) {
                const float ground = std::clamp(map.ground.colour[channel] * shade, 0.0f, 1.0f) * 255.0f;
                tga.push_back(char(building ? 150 : piece ? int(ground * 0.45f) : int(ground)));
            }
        }
    return tga;
}

}  // namespace built
}  // namespace

using built::SFootprint;

std::string MissionMapConfig(const SMapDescription& map) { return std::string("Game/Maps/") + map.name + ".cfg"; }
std::string MissionMapFolder(const SMapDescription& map) { return std::string("Game/Maps/") + map.name + "/"; }

float MissionGroundHeight(const SMapDescription& map, float x, float y)
{
    const float side = built::Side(map);
    // The height along the edge is 0 as well, so there is no step where the relief ends.
    if (map.relief <= 0.0f || x < 0 || y < 0 || x > side || y > side) return 0.0f;
    // `level` is the share of the swell let through, from 0 to 1. It starts with the distance to
    // the nearest edge: 200 units inside gives Smooth(0.5) = 0.5.
    float level =
        built::Smooth((std::min(std::min(x, y), std::min(side - x, side - y)) - built::kEdgeLevel) / built::kEdgeRise);
    for (const SFootprint& f : built::Footprints(map)) {
        // Both differences are 0 within the piece's span, so hypot gives the distance to its
        // rectangle, and 0 inside it. At 125 units the share is Smooth(0.5) = 0.5. The smallest
        // share of all pieces and the edge wins, so no neighbour can raise the ground under a
        // piece.
        const float dx = std::max(std::max(f.x0 - x, x - f.x1), 0.0f),
                    dy = std::max(std::max(f.y0 - y, y - f.y1), 0.0f);
        level = std::min(level, built::Smooth((std::hypot(dx, dy) - built::kPadMargin) / built::kPadRise));
    }
    // Stretches 0 to 1 onto -1 to 1, so that the ground sinks as well as rises. A value of 0.75
    // gives a swell of 0.5, and with a relief of 40 and a level of 0.5 a height of 10.
    const float swell = 2.0f * TileFractal(x / side, y / side, 4, map.reliefSeed) - 1.0f;
    return map.relief * swell * level;
}

std::vector<SContentFile> MakeMissionMapTextures(const SMapDescription& map)
{
    std::vector<SContentFile> files;
    // Raised before each use: the ground takes reliefSeed + 1 and the looks the numbers after it,
    // so no two textures of a map share a seed.
    uint32_t seed = map.reliefSeed;
    files.push_back(
        {PlainModelTexturePath(map.ground.name), PaintedModelTexture(map.ground.surface, map.ground.colour, ++seed)});
    for (const built::SLook& look : built::Looks(map))
        files.push_back(
            {PlainModelTexturePath(look.material.c_str()), PaintedModelTexture(look.surface, look.colour, ++seed)});
    return files;
}

// Writes the models first, then the collision, then the configuration and side files. The cover's
// models and collision files are only named by Components and not made here.
std::vector<SContentFile> MakeMissionMap(CContentManagers& managers, const SMapDescription& map)
{
    std::vector<SContentFile> files;
    for (const built::SLook& look : built::Looks(map))
        files.push_back({look.file, look.meshes.empty() ? PlainModelFile(managers, look.material.c_str(), look.colour,
                                                                         look.boxes, {}, look.span)
                                                        : PlainModelFileOfMeshes(managers, look.material.c_str(),
                                                                                 look.colour, look.meshes, look.span)});
    files.push_back({built::Path(map, "ground.txt"), built::GroundModelFile(managers, map)});
    for (const SMapBuilding& b : map.buildings) {
        files.push_back({built::Path(map, std::string(b.slot) + "_walls_bsp.txt"),
                         CollisionFile(built::WallSolids(b), {float(b.width), float(b.depth), built::kStorey})});
        // A prebuilt map's buildings stand without their doors.
        if (!map.prebuilt)
            for (SContentFile& leaf : DoorCollisionFiles(built::BuildingDoor(map, b))) files.push_back(std::move(leaf));
    }
    // Only the body of the intact look enters the collision; the block on its top is left out.
    for (const SMapTarget& t : map.targets)
        files.push_back(
            {built::Path(map, std::string(t.slot) + "_bsp.txt"),
             CollisionFile({built::TargetLook(t, 0)[0]}, {float(t.size[0]), float(t.size[1]), float(t.size[2])})});
    // A prebuilt map ends here, with models and collision alone. Its side files come from calling
    // MissionMapSideFiles directly, which picks their folder by the same flag.
    if (map.prebuilt) return files;
    files.push_back({MissionMapConfig(map), built::Config(map)});
    for (SContentFile& side : MissionMapSideFiles(map)) files.push_back(std::move(side));
    return files;
}

std::vector<SPlacedModel> PlacedModels(const SMapDescription& map)
{
    // The ground has neither a collision file nor boxes, and is the only entry with the last flag
    // set. The paths and boxes below repeat those of MakeMissionMap, so the two must change
    // together.
    std::vector<SPlacedModel> placed = {{"ground", built::Path(map, "ground.txt"), "", {}, 0, 0, true}};
    for (const SMapBuilding& b : map.buildings) {
        const std::string walls = built::Path(map, std::string(b.slot) + "_walls");
        placed.push_back(
            {b.slot, walls + ".txt", walls + "_bsp.txt", built::WallSolids(b), float(b.x), float(b.y), false});
    }
    for (const SMapTarget& t : map.targets)
        placed.push_back({t.slot,
                          built::Path(map, std::string(t.slot) + "_intact.txt"),
                          built::Path(map, std::string(t.slot) + "_bsp.txt"),
                          {built::TargetLook(t, 0)[0]},
                          float(t.x),
                          float(t.y),
                          false});
    for (const SMapCover& c : map.cover)
        if (const SCoverKind* kind = CoverKindOf({c.slot, c.kind, c.x, c.y}))
            placed.push_back({c.slot, CoverModelFile(*kind), CoverCollisionFile(*kind), kind->collision, float(c.x),
                              float(c.y), false});
    return placed;
}

// For a map named abc the areas go to Game/Maps/abc.arm, beside its configuration, or to
// Game/Maps/abc/abc.arm when it is prebuilt.
std::vector<SContentFile> MissionMapSideFiles(const SMapDescription& map)
{
    // A scene configuration keeps its side files in a folder of its name.
    const std::string stem = map.prebuilt ? MissionMapFolder(map) + map.name : std::string("Game/Maps/") + map.name;
    return {{stem + ".arm", built::AreasFile(map)},
            {stem + ".inf", built::LogicFieldsFile(map)},
            {stem + ".tga", built::MinimapFile(map)}};
}

std::string MissionMapLimitsAndLights(const SMapDescription& map)
{
    std::ostringstream s;
    // The camera's box spans the whole square of the map, from 100 below the ground's level to
    // 1500 above it, and so follows the map's number of cells.
    s << "CAMERA_LIMITS\n  BBOX_FROM 0 0 -100\n  BBOX_TO " << built::Side(map) << ' ' << built::Side(map)
      << " 1500\n  ZOOM_RANGE 800 2500\n  ANGLE_RANGE 30 60\nEND_OF_CAMERA_LIMITS\n"
      << "LIGHT_PROFILES\n";
    for (const SMapLightProfile& profile : map.light)
        s << LightProfile(profile.skyBox, profile.fade, profile.intensity);
    s << "END_OF_LIGHT_PROFILES\n";
    return s.str();
}

}  // namespace contentgen
