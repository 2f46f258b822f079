#include "BattleMap.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "ContentManagers.h"
#include "ExcavationLayout.h"
#include "GameTextures.h"
#include "GroundMesh.h"
#include "MapConfigText.h"
#include "MapDoor.h"
#include "MeshShapes.h"
#include "SurfacePaint.h"
#include "UnitModels.h"
// The shapes of floors, stairs and collision solids are the ones the map
// tests build their maps from.
#include "VyxLib/tests/generator/MapFixture.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace contentgen {

namespace {

constexpr char kMapFolder[] = "Game/Maps/Excavation/";
constexpr char kSideFiles[] = "Game/Maps/humans_excavation_01";
constexpr float kMapSide = 1500.0f;
constexpr float kMapCell = 50.0f;
constexpr float kStorey = 300.0f;
constexpr int kStairSteps = 10;

std::string File(const char* name) { return std::string(kMapFolder) + name; }

// A visible model of boxes in one look; its material (the model's name)
// ends in the ground word the field build reads. The look repeats every
// `span` along the faces (0: once a face).
struct SVisible {
    std::string file;
    const char* name;
    float colour[3];
    std::vector<SPlainBox> boxes;
    ESurface surface = ESurface::Flat;
    float span = 0.0f;
};

// The sky is drawn around the camera behind everything else, well inside
// the camera's far plane: a dome whose lower half is the haze over the
// land beyond the map's hills.
constexpr float kSkyRadius = 20000.0f;
constexpr char kSkyDayName[] = "excavation_sky_day";
constexpr char kSkyNightName[] = "excavation_sky_night";

// The house's walls: 50 thick around 400 x 300, the south wall with a
// door gap at x 150 to 250 when `door`.
std::vector<SPlainBox> Walls(bool door)
{
    std::vector<SPlainBox> walls = {
        {{0, 0, 0}, {50, 300, kStorey}}, {{350, 0, 0}, {400, 300, kStorey}}, {{50, 250, 0}, {350, 300, kStorey}}};
    if (!door) {
        walls.push_back({{50, 0, 0}, {350, 50, kStorey}});
        return walls;
    }
    walls.push_back({{50, 0, 0}, {150, 50, kStorey}});
    walls.push_back({{250, 0, 0}, {350, 50, kStorey}});
    walls.push_back({{150, 0, 250}, {250, 50, kStorey}});
    return walls;
}

// The stairs along the north wall: x 50 to 350 at y 200 to 250, rising
// from z 0 to one storey.
constexpr float kStairX0 = 50, kStairX1 = 350, kStairY0 = 200, kStairY1 = 250;

std::vector<SPlainBox> StairBlocks()
{
    std::vector<SPlainBox> blocks;
    const float run = (kStairX1 - kStairX0) / kStairSteps, rise = kStorey / kStairSteps;
    for (int i = 0; i < kStairSteps; ++i)
        blocks.push_back(
            {{kStairX0 + run * float(i), kStairY0, 0}, {kStairX0 + run * float(i + 1), kStairY1, rise * float(i + 1)}});
    return blocks;
}

// The upper floor's slab leaves the stairwell open.
const SPlainBox kSlab = {{50, 50, -20}, {350, 200, 0}};
// The door's leaf shut in its gap and swung outwards, in the house's frame.
const SPlainBox kClosedDoorLeaf = {{150, 0, 0}, {250, 50, 245}};
const SPlainBox kOpenDoorLeaf = {{150, -90, 0}, {160, 0, 245}};

// The house's door at the house's corner, its leaves in its gap; the swung
// leaf's component reaches out over it.
SMapDoor HouseDoor()
{
    return {"house_door",    File("door_open.txt"), File("door_closed.txt"), kOpenDoorLeaf,
            kClosedDoorLeaf, {100, 50, 250},        {100, 100, 250}};
}

std::vector<SVisible> Visibles()
{
    std::vector<SPlainBox> floor0 = Walls(true);
    for (const SPlainBox& block : StairBlocks()) floor0.push_back(block);
    std::vector<SPlainBox> floor1 = Walls(false);
    floor1.push_back(kSlab);
    constexpr float kWallSpan = 150.0f;
    return {
        {File("house_floor0.txt"),
         "excavation_house_concrete",
         {0.62f, 0.62f, 0.66f},
         floor0,
         ESurface::Concrete,
         kWallSpan},
        {File("house_floor1.txt"),
         "excavation_upper_concrete",
         {0.56f, 0.56f, 0.62f},
         floor1,
         ESurface::Concrete,
         kWallSpan},
        {File("house_roof.txt"),
         "excavation_roof_metal",
         {0.60f, 0.22f, 0.18f},
         {{{0, 0, 0}, {400, 300, 20}}},
         ESurface::Metal,
         200.0f},
        {File("door_open.txt"),
         "excavation_door_open_plastic",
         {0.42f, 0.28f, 0.14f},
         {kOpenDoorLeaf},
         ESurface::Planks},
        {File("door_closed.txt"),
         "excavation_door_closed_plastic",
         {0.42f, 0.28f, 0.14f},
         {kClosedDoorLeaf},
         ESurface::Planks},
        {File("crate_a.txt"),
         "excavation_crate_a_plastic",
         {0.65f, 0.45f, 0.22f},
         {{{5, 5, 0}, {45, 45, 45}}},
         ESurface::Planks},
        {File("crate_b.txt"),
         "excavation_crate_b_plastic",
         {0.35f, 0.50f, 0.30f},
         {{{5, 5, 0}, {45, 45, 45}}},
         ESurface::Metal},
        {File("crate_damaged.txt"),
         "excavation_crate_damaged_plastic",
         {0.45f, 0.32f, 0.18f},
         {{{5, 5, 0}, {45, 45, 30}}},
         ESurface::Planks},
        {File("crate_destroyed.txt"),
         "excavation_crate_destroyed_plastic",
         {0.30f, 0.22f, 0.12f},
         {{{0, 0, 0}, {50, 50, 8}}},
         ESurface::Planks},
        {File("rock.txt"),
         "excavation_rock_rock",
         {0.48f, 0.44f, 0.40f},
         {{{10, 10, 0}, {90, 90, 55}}, {{20, 15, 55}, {80, 80, 80}}},
         ESurface::Rock,
         80.0f},
        {File("barrel.txt"),
         "excavation_barrel_metal",
         {0.30f, 0.34f, 0.40f},
         {{{10, 10, 0}, {40, 40, 70}}},
         ESurface::Metal},
        // The battle's mark of areas, one cell wide (the cursor's marks come
        // with the unit models).
        {kAreaMarkModel, "battle_area_mark", {0.85f, 0.85f, 0.2f}, {{{-22, -22, 0}, {22, 22, 2}}}},
    };
}

std::vector<SVisible> VisiblesAndCover()
{
    std::vector<SVisible> visibles = Visibles();
    for (const SCoverKind& kind : CoverKinds())
        visibles.push_back({CoverModelFile(kind),
                            kind.material,
                            {kind.colour[0], kind.colour[1], kind.colour[2]},
                            kind.boxes,
                            kind.surface,
                            kind.span});
    return visibles;
}

// ---- The ground ----

// The ground's textures: the sand everywhere, the rock and the moss in the
// blended patch.
constexpr SGroundTexture kSand = {"excavation_ground_sand", {0.80f, 0.68f, 0.45f}, ESurface::Sand};
constexpr SGroundTexture kRock = {"excavation_ground_rock", {0.50f, 0.50f, 0.54f}, ESurface::Rock};
constexpr SGroundTexture kMoss = {"excavation_ground_moss", {0.30f, 0.46f, 0.22f}, ESurface::Moss};

// The blended patch, away from the areas and the house: its vertex columns
// (x) with their weights; every inner row (y) of a column shares them, and
// the outer columns and rows are sand, so the patch meets the sand around it
// without a seam. Between the inner rows lie a square of rock (x 1,100 to
// 1,200), one of moss (x 1,300 to 1,400) and their blend between them.
constexpr float kPatchY[] = {700, 800, 900, 1000};
struct SPatchColumn {
    float x;
    SGroundWeights inside;
};
constexpr SPatchColumn kPatchColumns[] = {{1000, {1, 0}}, {1100, {0, 1}}, {1200, {0, 1}},
                                          {1300, {0, 0}}, {1400, {0, 0}}, {1450, {1, 0}}};
constexpr float kPatchArea[4] = {kPatchColumns[0].x, kPatchY[0], std::end(kPatchColumns)[-1].x, std::end(kPatchY)[-1]};

// The ground's texture repeats every three cells; its relief is sampled
// once a cell, where the field grid samples it.
constexpr float kGroundSpan = 150.0f;
constexpr float kPlayCell = kMapCell;

bool InPatch(float x, float y)
{
    return x > kPatchArea[0] && x < kPatchArea[2] && y > kPatchArea[1] && y < kPatchArea[3];
}

// The patch's weights at (x, y), linear between its columns and rows as
// the mesh interpolates them.
SGroundWeights PatchWeights(float x, float y)
{
    const auto lerp = [](const SGroundWeights& a, const SGroundWeights& b, float t) {
        return SGroundWeights{a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
    };
    const auto atRow = [&](size_t row) {
        const bool edge = row == 0 || row + 1 == std::size(kPatchY);
        for (size_t c = 0; c + 1 < std::size(kPatchColumns); ++c) {
            const SPatchColumn &a = kPatchColumns[c], &b = kPatchColumns[c + 1];
            if (x <= b.x || c + 2 == std::size(kPatchColumns))
                return edge ? SGroundWeights{1, 0}
                            : lerp(a.inside, b.inside, std::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f));
        }
        return SGroundWeights{1, 0};
    };
    for (size_t r = 0; r + 1 < std::size(kPatchY); ++r)
        if (y <= kPatchY[r + 1] || r + 2 == std::size(kPatchY))
            return lerp(atRow(r), atRow(r + 1),
                        std::clamp((y - kPatchY[r]) / (kPatchY[r + 1] - kPatchY[r]), 0.0f, 1.0f));
    return SGroundWeights{1, 0};
}

CGroundMesh SandAroundThePatch()
{
    CGroundMesh mesh(kGroundSpan);
    mesh.Grid({0, 0, kMapSide, kMapSide}, kPlayCell, ExcavationGroundHeight,
              [](float x, float y) { return !InPatch(x, y); });
    return mesh;
}

CGroundMesh BlendedPatch()
{
    CGroundMesh mesh(kGroundSpan);
    mesh.Grid(
        kPatchArea, kPlayCell, ExcavationGroundHeight, [](float, float) { return true; }, PatchWeights);
    return mesh;
}

CGroundMesh LandAround()
{
    CGroundMesh mesh(kGroundSpan);
    mesh.GridAround({-kLandReach, -kLandReach, kMapSide + kLandReach, kMapSide + kLandReach},
                    {0.0f, 0.0f, kMapSide, kMapSide}, kLandCell,
                    [](float x, float y) { return HillHeight(x, y, kMapSide); });
    return mesh;
}

// The sand ground with its blended patch "sand_rock_moss". The materials
// name their effects, and the patch's vertices their weights "gbKoef": the
// generator declares them as the game's effect list does, without values,
// which the game's list then gives.
std::string ExcavationGroundFile(CContentManagers& managers)
{
    jrx::CProgramManager& programs = managers.programs;
    programs.RegisterEffect("general", false, {});
    jrx::SParameterDecl weights;
    weights.name = "gbKoef";
    weights.semantic = jrx::psVertAttribGeneric;
    weights.type = jrx::ptFloat;
    weights.count = 2;
    programs.RegisterEffect("groundBlend3", false, {weights});
    const int weightParameter = programs.GetParameterIndex("gbKoef");
    // Meshes take the size of their weights from, and write their name
    // through, the installed program manager.
    jrx::SetMeshServices(nullptr, &programs);
    jrx::Model model(nullptr, &managers.materials, nullptr);
    model.SetName("excavation_ground");
    model.AddMesh(SandAroundThePatch().Make().release(), GroundMaterial(managers, kSand.name, {kSand}));
    model.AddMesh(BlendedPatch().Make(weightParameter).release(),
                  GroundMaterial(managers, "sand_rock_moss", {kSand, kRock, kMoss}));
    model.AddMesh(LandAround().Make().release(), GroundMaterial(managers, kSand.name, {kSand}));
    jrx::CMemSaveStream out(false);
    out.WriteWord("MODEL");
    model.Save(out);
    out.EndLine();
    jrx::SetMeshServices(nullptr, nullptr);
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// ---- The sky ----

// The colours of a sky from the zenith down to the haze at the horizon,
// and of the far land below it, darkening towards the nadir.
struct SSkyColours {
    float zenith[3], horizon[3], land[3], cloud[3];
    float clouds;  // the share of the sky they cover
};
constexpr SSkyColours kDaySky = {
    {0.26f, 0.46f, 0.82f}, {0.72f, 0.80f, 0.90f}, {0.58f, 0.52f, 0.42f}, {0.96f, 0.96f, 0.98f}, 0.45f};
constexpr SSkyColours kNightSky = {
    {0.02f, 0.03f, 0.09f}, {0.10f, 0.13f, 0.24f}, {0.06f, 0.06f, 0.08f}, {0.20f, 0.22f, 0.30f}, 0.3f};

std::string SkyTexturePath(const char* name) { return std::string("Game/Textures/Sky/") + name + ".tga"; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// y = 0 at the nadir, 0.5 at the horizon, 1 at the zenith.
PixelFunction SkyLook(const SSkyColours& sky)
{
    return [sky](float x, float y) {
        SColour c{};
        float* out[3] = {&c.r, &c.g, &c.b};
        const float up = (y - 0.5f) * 2.0f;
        // Clouds drift in a band above the horizon.
        const float band = std::clamp(up * 4.0f, 0.0f, 1.0f) * std::clamp((0.8f - up) * 2.0f, 0.0f, 1.0f);
        const float cover = TileFractal(x, y * 2.0f, 4, 17);
        const float cloud = band * std::clamp((cover - (1.0f - sky.clouds)) * 3.0f, 0.0f, 0.8f);
        for (int i = 0; i < 3; ++i) {
            const float air = up >= 0.0f ? Lerp(sky.horizon[i], sky.zenith[i], std::sqrt(up))
                                         : Lerp(sky.horizon[i], sky.land[i], std::clamp(-up * 12.0f, 0.0f, 1.0f)) *
                                               (1.0f + 0.4f * up);
            *out[i] = Lerp(air, sky.cloud[i], cloud);
        }
        c.a = 1.0f;
        return c;
    };
}

std::string SkyModelFile(CContentManagers& managers, const char* name)
{
    jrx::CMaterialDesc desc(&managers.textures, &managers.programs);
    desc.name = name;
    desc.AddTextureFile(SkyTexturePath(name).c_str(), 0, true, true, false, false);
    jrx::Model model(nullptr, &managers.materials, nullptr);
    model.SetName(name);
    model.AddMesh(MakeSkyDomeMesh(name, kSkyRadius, 4.0f).release(), managers.materials.AddMaterial(desc));
    jrx::CMemSaveStream out(false);
    out.WriteWord("MODEL");
    model.Save(out);
    out.EndLine();
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// ---- The configuration ----

std::vector<SComponent> Components()
{
    const std::string crateCollision = File("crate_bsp.txt");
    return {
        {"excavation_ground",
         {1500, 1500, 20},
         1,
         {Variant(File("ground.txt"))},
         {},
         {},
         "      SOUNDS\n        SOUND\n          FILE_NAME \"Sound/Music/Effects/Wind.ogg\"\n"
         "          POS 750 750 100\n          VOLUME 0.5\n        END_OF_SOUND\n      END_OF_SOUNDS\n"
         "      EFFECTS\n        EFFECT\n          NAME \"Scenes/Demo/Fountain.prt\"\n          POS 1200 400 0\n"
         "        END_OF_EFFECT\n      END_OF_EFFECTS\n"},
        {"house_floor0",
         {400, 300, 300},
         1,
         {Variant(File("house_floor0.txt"), File("house_floor0_dummy.txt"), File("house_floor0_bsp.txt"))},
         {"door 0 0 0 100 50 250 0 1"},
         {},
         ""},
        {"house_floor1",
         {400, 300, 300},
         1,
         {Variant(File("house_floor1.txt"), File("house_floor1_dummy.txt"), File("house_floor1_bsp.txt"))},
         {},
         {},
         ""},
        {"house_roof",
         {400, 300, 20},
         1,
         {Variant(File("house_roof.txt"), "", File("house_roof_bsp.txt"))},
         {},
         {},
         ""},
        {"house",
         {400, 300, 620},
         2,
         {},
         {"floor0 0 0 0 400 300 300 0 1", "floor1 0 0 300 400 300 300 1 1", "roof 0 0 600 400 300 20 1 1"},
         {},
         ""},
        {"excavation_crate",
         {50, 50, 50},
         1,
         {Variant(File("crate_a.txt"), "", crateCollision), Variant(File("crate_b.txt"), "", crateCollision)},
         {},
         {"Sturdiness CPT_INT 1 100", "Damaged CPT_FILE 1\n          \"" + File("crate_damaged.txt") + "\"",
          "Destruct CPT_FILE 1\n          \"" + File("crate_destroyed.txt") + "\""},
         ""},
        {"excavation_rock", {100, 100, 80}, 1, {Variant(File("rock.txt"), "", File("rock_bsp.txt"))}, {}, {}, ""},
        {"excavation_barrel", {50, 50, 70}, 1, {Variant(File("barrel.txt"), "", File("barrel_bsp.txt"))}, {}, {}, ""},
    };
}

// The map's root: the ground, the house, the crate and the barrier slot,
// then the cover in the order of its places.
SComponent Excavation()
{
    SComponent root = {"excavation",
                       {1500, 1500, 620},
                       2,
                       {},
                       {"ground 0 0 0 1500 1500 20 0 1", "house 500 600 0 400 300 620 0 2",
                        "crate 300 300 0 50 50 50 0 1", "barrier 1000 300 0 100 100 80 0 1"},
                       {},
                       ""};
    for (const SCoverPlace& place : CoverPlaces()) {
        const SCoverKind& kind = *CoverKindOf(place);
        std::ostringstream slot;
        slot << place.slot << ' ' << place.x << ' ' << place.y << " 0 " << kind.size[0] << ' ' << kind.size[1] << ' '
             << kind.size[2] << " 0 1";
        root.slots.push_back(slot.str());
    }
    return root;
}

std::vector<SComponent> AllComponents()
{
    std::vector<SComponent> components = Components();
    // The door's components follow the ground's.
    const std::vector<SComponent> door = DoorComponents(HouseDoor());
    components.insert(components.begin() + 1, door.begin(), door.end());
    for (const SCoverKind& kind : CoverKinds())
        components.push_back({kind.component,
                              {kind.size[0], kind.size[1], kind.size[2]},
                              1,
                              {Variant(CoverModelFile(kind), "", CoverCollisionFile(kind))},
                              {},
                              {},
                              ""});
    components.push_back(Excavation());
    return components;
}

std::string Trees()
{
    std::ostringstream s;
    s << "  TREES\n    TREE excavation 0 0 0 LOGICAL_TYPE None\n"
      << Node("excavation_ground", {}) << DoorNodes(HouseDoor())
      << Node("house_floor0", {{Option("house_door", "0 0 0", "Door")}}) << Node("house_floor1", {})
      << Node("house_roof", {})
      << Node("house", {{Option("house_floor0", "1 0 0", "Building")},
                        {Option("house_floor1", "1 0 0", "Building")},
                        {Option("house_roof", "0 0 0", "Building")}})
      << Node("excavation_crate", {}) << Node("excavation_rock", {}) << Node("excavation_barrel", {});
    // A node stands for one placement: each piece of cover has its own.
    for (const SCoverPlace& place : CoverPlaces()) s << Node(place.component, {});
    std::vector<std::vector<std::string>> slots = {
        {Option("excavation_ground", "0 0 0", "Ground")},
        {Option("house", "0 1 0", "Building")},
        {Option("excavation_crate", "0 0 0", "None")},
        {Option("excavation_rock", "0 0 0", "None"), Option("excavation_barrel", "0 0 0", "None")}};
    for (const SCoverPlace& place : CoverPlaces()) slots.push_back({Option(place.component, "0 0 0", "None")});
    s << Node("excavation", slots)
      << "    END_OF_TREE\n  END_OF_TREES\n  PRIMARY_TREES\n    TREE excavation\n  END_OF_PRIMARY_TREES\n";
    return s.str();
}

std::string Config()
{
    std::ostringstream s;
    s << "CONFIG_VERSION 16\nCOMPONENTS_CONFIG\n  COMPONENTS\n";
    for (const SComponent& component : AllComponents()) s << Component(component);
    s << "  END_OF_COMPONENTS\n"
      << Trees() << "END_OF_COMPONENTS_CONFIG\n"
      << "CAMERA_LIMITS\n  BBOX_FROM 0 0 -100\n  BBOX_TO " << kMapSide << ' ' << kMapSide
      << " 1500\n  ZOOM_RANGE 800 2500\n  ANGLE_RANGE 30 60\nEND_OF_CAMERA_LIMITS\n"
      << "LIGHT_PROFILES\n"
      << LightProfile(kDaySkyBox, {0.85f, 0.8f, 0.7f}, 0.8f) << LightProfile(kNightSkyBox, {0.1f, 0.12f, 0.25f}, 0.3f)
      << "END_OF_LIGHT_PROFILES\n";
    return s.str();
}

// ---- The side files ----

// The areas: rectangles of ground columns [x0, x1) x [y0, y1).
struct SArea {
    const char* id;
    int x0, y0, x1, y1;
};
// Once a soldier steps onto the practice ground ("practice"), the
// north-west corner behind the squad's entry, where no way from the entry to
// the ferals leads, the tutorial's old walker is called up in "walker", in
// sight of it beside the entry.
constexpr SArea kAreas[] = {{"entry", 2, 22, 7, 27},
                            {"enemy_spawn", 22, 22, 27, 27},
                            {"patrol", 20, 8, 26, 12},
                            {"walker", 4, 26, 8, 29},
                            {"practice", 0, 27, 3, 30}};

std::string AreasFile()
{
    std::ostringstream s;
    s << "AreasManager RECORD\n  areas PARRAY " << std::size(kAreas) << "\n";
    for (const SArea& area : kAreas) {
        s << "    PTR 1\n    Area RECORD\n      id STR \"" << area.id << "\"\n      fields ARRAY "
          << (area.x1 - area.x0) * (area.y1 - area.y0) << "\n";
        for (int x = area.x0; x < area.x1; ++x)
            for (int y = area.y0; y < area.y1; ++y)
                s << "        Field RECORD\n          id SFieldId RECORD\n            x INT " << x
                  << "\n            y INT " << y << "\n            posInList INT 0\n          END_OF_SFieldId\n"
                  << "          pos " << float(x) * kMapCell + 25 << ' ' << float(y) * kMapCell + 25 << ' '
                  << ExcavationGroundHeight(float(x) * kMapCell + 25, float(y) * kMapCell + 25)
                  << "\n        END_OF_Field\n";
        s << "      END_OF_fields\n      marked BOOL FALSE\n    END_OF_Area\n";
    }
    s << "  END_OF_areas\nEND_OF_AreasManager\n";
    return s.str();
}

// Closed cells along the west edge (logic type 7).
std::string LogicFieldsFile()
{
    constexpr int kClosedType = 7, kClosedFrom = 10, kClosedTo = 14;
    std::ostringstream s;
    s << "LOGIC_FIELDS " << kClosedTo - kClosedFrom << "\n";
    for (int y = kClosedFrom; y < kClosedTo; ++y)
        s << "0 " << y << " 0 25 " << float(y) * kMapCell + 25 << " 0 " << kClosedType << "\n";
    s << "END_OF_LOGIC_FIELDS\n";
    return s.str();
}

// The minimap: a 64 x 64 uncompressed TGA of the ground with the house.
std::string MinimapFile()
{
    constexpr int kSide = 64;
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = char(kSide), tga[14] = char(kSide), tga[16] = 24;
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
            const float x = (float(column) + 0.5f) * kMapSide / kSide, y = (float(row) + 0.5f) * kMapSide / kSide;
            const bool house = x >= 500 && x < 900 && y >= 600 && y < 900;
            const bool cover = std::any_of(CoverPlaces().begin(), CoverPlaces().end(), [x, y](const SCoverPlace& p) {
                const SCoverKind& kind = *CoverKindOf(p);
                return x >= float(p.x) && x < float(p.x + kind.size[0]) && y >= float(p.y) &&
                       y < float(p.y + kind.size[1]);
            });
            // Dunes lighter on their crests.
            const int shade = int(ExcavationGroundHeight(x, y) * 0.6f);
            const char bgr[3] = {char(house   ? 150
                                      : cover ? 80
                                              : 115 + shade),
                                 char(house   ? 150
                                      : cover ? 100
                                              : 173 + shade),
                                 char(house   ? 155
                                      : cover ? 110
                                              : 204 + shade)};
            tga.append(bgr, 3);
        }
    return tga;
}

}  // namespace

std::string CoverModelFile(const SCoverKind& kind) { return File(kind.component) + ".txt"; }
std::string CoverCollisionFile(const SCoverKind& kind) { return File(kind.component) + "_bsp.txt"; }

std::vector<SContentFile> MakeBattleMapTextures()
{
    std::vector<SContentFile> files;
    uint32_t seed = 1;
    for (const SVisible& model : VisiblesAndCover())
        files.push_back({PlainModelTexturePath(model.name), PaintedModelTexture(model.surface, model.colour, ++seed)});
    for (const SGroundTexture& texture : {kSand, kRock, kMoss})
        files.push_back(
            {PlainModelTexturePath(texture.name), PaintedModelTexture(texture.surface, texture.colour, ++seed)});
    files.push_back({SkyTexturePath(kSkyDayName), EncodeTga(4, 256, SkyLook(kDaySky))});
    files.push_back({SkyTexturePath(kSkyNightName), EncodeTga(4, 256, SkyLook(kNightSky))});
    return files;
}

std::vector<SContentFile> MakeBattleMap(CContentManagers& managers)
{
    using mapfixture::SSurface;
    std::vector<SContentFile> files;
    for (const SVisible& model : VisiblesAndCover())
        files.push_back({model.file, PlainModelFile(managers, model.name, model.colour, model.boxes, {}, model.span)});
    files.push_back({File("ground.txt"), ExcavationGroundFile(managers)});
    files.push_back({File("skybox_day.txt"), SkyModelFile(managers, kSkyDayName)});
    files.push_back({File("skybox_night.txt"), SkyModelFile(managers, kSkyNightName)});
    const std::vector<SSurface> floor0 = {
        {mapfixture::Stairs(kStairX0, kStairY0, kStairX1, kStairY1, 0, kStairSteps, kStorey / kStairSteps),
         "stairs_metal"}};
    const std::vector<SSurface> floor1 = {{mapfixture::Quad(50, 50, 350, 200, 0), "passableground_concrete"}};
    files.push_back({File("house_floor0_dummy.txt"), DummyModelFile(managers, floor0)});
    files.push_back({File("house_floor1_dummy.txt"), DummyModelFile(managers, floor1)});
    std::vector<SPlainBox> upper = Walls(false);
    upper.push_back(kSlab);
    files.push_back({File("house_floor0_bsp.txt"), CollisionFile(Walls(true), {400, 300, kStorey})});
    files.push_back({File("house_floor1_bsp.txt"), CollisionFile(upper, {400, 300, kStorey})});
    files.push_back({File("house_roof_bsp.txt"), CollisionFile({{{0, 0, 0}, {400, 300, 20}}}, {400, 300, 20})});
    for (SContentFile& leaf : DoorCollisionFiles(HouseDoor())) files.push_back(std::move(leaf));
    files.push_back({File("crate_bsp.txt"), CollisionFile({{{5, 5, 0}, {45, 45, 45}}}, {50, 50, 50})});
    files.push_back({File("rock_bsp.txt"), CollisionFile({{{10, 10, 0}, {90, 90, 80}}}, {100, 100, 80})});
    files.push_back({File("barrel_bsp.txt"), CollisionFile({{{10, 10, 0}, {40, 40, 70}}}, {50, 50, 70})});
    for (const SCoverKind& kind : CoverKinds()) {
        const jrx::SVec3 bound = {float(kind.size[0]), float(kind.size[1]), float(kind.size[2])};
        files.push_back({CoverCollisionFile(kind), CollisionFile(kind.collision, bound)});
    }
    files.push_back({kBattleMapConfig, Config()});
    files.push_back({std::string(kSideFiles) + ".arm", AreasFile()});
    files.push_back({std::string(kSideFiles) + ".inf", LogicFieldsFile()});
    files.push_back({std::string(kSideFiles) + ".tga", MinimapFile()});
    return files;
}

}  // namespace contentgen
