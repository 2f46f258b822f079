/*
 * Builds two lists of generated files for the base scene: one texture per model, and the plain box
 * models themselves followed by a camera file. A single table, rebuilt on each call, feeds both
 * lists, so a model and its texture agree through the name and colour they share. Box shapes come
 * from a few common measures, and the named anchor points are worked out from a five by five grid
 * of plats.
 */
#include "BaseModels.h"

#include <cstdio>
#include <string>

#include "ContentManagers.h"
#include "UnitModels.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace contentgen {

namespace {

// Plats are 4000 wide, twice kPlatHalf, so centres 5000 apart leave a gap of 1000 between
// neighbours. Anchors() lays four cells of kBaseCell from a plat's low edge, so kPlatHalf has to
// stay two cells.
constexpr float kPlatSpacing = 5000.0f;
constexpr float kPlatHalf = 2000.0f;
constexpr float kBaseCell = 1000.0f;
constexpr float kWallHeight = 800.0f;
constexpr float kWallThickness = 100.0f;
constexpr char kCameraFile[] = "Game/Configs/Cameras/Base/DefaultBaseCamera.TXT";
// The same folder as kBaseBuildingFolder in BaseBuildings.h, held as a separate string: moving the
// folder means changing both.
constexpr char kBuildings[] = "Game/Models/Strategic/Base/Buildings/";

// Rows 0 to 4, columns 0 to 4; empty at the corners.
const char* const kPlatAnchors[5][5] = {
    {"", "k04", "k09", "k14", ""},       {"k01", "k05", "k10", "k15", "k19"}, {"k02", "k06", "k11", "k16", "k20"},
    {"k03", "k07", "k12", "k17", "k21"}, {"", "k08", "k13", "k18", ""},
};

// `name` also determines the texture's path, so it must be unique in the list, or two models would
// write to one texture file.
struct SBaseModel {
    std::string path;
    std::string name;
    float colour[3];
    std::vector<SPlainBox> boxes;
    std::vector<SPlainHelper> helpers;
};

// Gives each named plat 17 helpers: its centre and its 16 cell centres. The second digit of a
// cell's name runs against y: k11 is centred on the origin, and its cell x = 0, y = 0 becomes
// "k11-03" at (-1500, -1500).
std::vector<SPlainHelper> Anchors()
{
    std::vector<SPlainHelper> helpers;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            const std::string plat = kPlatAnchors[row][column];
            if (plat.empty()) continue;
            const float cx = float(column - 2) * kPlatSpacing, cy = float(row - 2) * kPlatSpacing;
            helpers.push_back({plat, {cx, cy, 0.0f}});
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    helpers.push_back({plat + "-" + std::to_string(x) + std::to_string(3 - y),
                                       {cx - kPlatHalf + kBaseCell * (float(x) + 0.5f),
                                        cy - kPlatHalf + kBaseCell * (float(y) + 0.5f), 0.0f}});
        }
    return helpers;
}

// A block on `size` x `size` cells from the first cell's centre, inset a little.
SPlainBox BuildingBlock(int size, float height)
{
    // The origin is the first cell's centre, not the block's: size 1 spans -450 to 450, size 2
    // spans -450 to 1450.
    const float low = 50.0f - kBaseCell / 2.0f, high = kBaseCell * float(size) - 50.0f - kBaseCell / 2.0f;
    return {{low, low, 0.0f}, {high, high, height}};
}

std::vector<SBaseModel> BaseModelList()
{
    const float h = kPlatHalf, t = kWallThickness, w = kWallHeight;
    // Heights fit together: the ground's top at -200 meets the pedestals' underside, walls and
    // doors rise from 0 to 800, and roofs lie on them up to 900. The door is two side pieces and a
    // lintel, leaving an opening 1000 wide and 600 high.
    std::vector<SBaseModel> models = {
        {"Game/Models/Strategic/strat_gnd-veskar.txt",
         "base_ground",
         {0.55f, 0.4f, 0.3f},
         {{{-40000.0f, -40000.0f, -250.0f}, {40000.0f, 40000.0f, -200.0f}}},
         {}},
        // The anchors need a mesh to be a model: a speck below the ground.
        {"Game/Models/Strategic/strat_helpers.txt",
         "base_helpers",
         {0.0f, 0.0f, 0.0f},
         {{{-1.0f, -1.0f, -400.0f}, {1.0f, 1.0f, -399.0f}}},
         Anchors()},
        {std::string(kBuildings) + "podstavec_1.txt",
         "base_pedestal_free",
         {0.6f, 0.6f, 0.62f},
         {{{-h, -h, -200.0f}, {h, h, 0.0f}}},
         {}},
        {std::string(kBuildings) + "podstavec_2.txt",
         "base_pedestal_covered",
         {0.45f, 0.45f, 0.5f},
         {{{-h, -h, -200.0f}, {h, h, 0.0f}}},
         {}},
        {std::string(kBuildings) + "kopule_0_v01.txt",
         "base_wall",
         {0.7f, 0.75f, 0.8f},
         {{{-h, -h, 0.0f}, {-h + t, h, w}}},
         {}},
        {std::string(kBuildings) + "kopule_door_0_v01.txt",
         "base_door",
         {0.6f, 0.7f, 0.8f},
         {{{-h, -h, 0.0f}, {-h + t, -500.0f, w}},
          {{-h, 500.0f, 0.0f}, {-h + t, h, w}},
          {{-h, -500.0f, 600.0f}, {-h + t, 500.0f, w}}},
         {}},
        {std::string(kBuildings) + "kopule_1_v01.txt",
         "base_roof",
         {0.5f, 0.6f, 0.75f},
         {{{-h, -h, w}, {-h + 1000.0f, h, w + 100.0f}}},
         {}},
        {std::string(kBuildings) + "kopule_door_1_v01.txt",
         "base_door_roof",
         {0.45f, 0.55f, 0.75f},
         {{{-h, -h, w}, {-h + 1000.0f, h, w + 100.0f}}},
         {}},
        {std::string(kBuildings) + "aquaduct.txt",
         "base_pipe",
         {0.3f, 0.45f, 0.7f},
         {{{0.0f, 450.0f, 50.0f}, {-h, 550.0f, 150.0f}}},
         {}},
        {"Game/Models/Strategic/building_1x1_deploy.txt",
         "base_deploy",
         {0.2f, 0.9f, 0.3f},
         {BuildingBlock(1, 30.0f)},
         {}},
        // Seen from inside: the box is turned inside out.
        {"Scenes/Models/Skybox/skybox_strat1.TXT",
         "base_skybox",
         {0.35f, 0.45f, 0.6f},
         {{{50000.0f, -50000.0f, -50000.0f}, {-50000.0f, 50000.0f, 50000.0f}}},
         {}},
    };
    // Finished blocks grow with their size, from 600 high for size 1 to 1200 for size 4.
    for (int size = 1; size <= 4; ++size) {
        const std::string n = std::to_string(size);
        models.push_back({"Game/Models/Strategic/building_" + n + "x" + n + "_built.txt",
                          "base_building_" + n,
                          {0.8f, 0.75f, 0.6f},
                          {BuildingBlock(size, 400.0f + 200.0f * float(size))},
                          {}});
    }
    // The construction sites of the sizes that have one.
    for (const int size : {1, 2, 4}) {
        // Site names carry ten times the size: size 2 gives "Building site-20x20.txt" and
        // "base_site_20".
        const std::string n = std::to_string(size * 10);
        models.push_back({std::string(kBuildings) + "Building site-" + n + "x" + n + ".txt",
                          "base_site_" + n,
                          {0.85f, 0.7f, 0.2f},
                          {BuildingBlock(size, 150.0f)},
                          {}});
    }
    return models;
}

std::string BaseCameraFile()
{
    jrx::SceneCamera camera;
    camera.LookAt(0.0f, -26000.0f, 22000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    // The text is copied out by length, so it needs no terminating zero and outlives the stream.
    jrx::CMemSaveStream out(false);
    camera.Save(out);
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

}  // namespace

std::vector<SContentFile> MakeBaseTextures()
{
    std::vector<SContentFile> files;
    for (const SBaseModel& model : BaseModelList())
        files.push_back(
            {PlainModelTexturePath(model.name.c_str()), PlainModelTexture(model.name.c_str(), model.colour)});
    return files;
}

std::vector<SContentFile> MakeBaseModels(CContentManagers& managers)
{
    std::vector<SContentFile> files;
    for (const SBaseModel& model : BaseModelList())
        files.push_back(
            {model.path, PlainModelFile(managers, model.name.c_str(), model.colour, model.boxes, model.helpers)});
    // The camera has no texture, so this list is one entry longer than that of MakeBaseTextures:
    // 19 against 18.
    files.push_back({kCameraFile, BaseCameraFile()});
    return files;
}

}  // namespace contentgen
