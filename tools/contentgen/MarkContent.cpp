#include "MarkContent.h"

#include <string>

#include "UnitModels.h"
#include "StratGameLib/geography/BorderPoint.h"
#include "StratGameLib/geography/SlotMarks.h"
#include "StratGameLib/vehicles/VehicleScientist.h"
#include "StratGameLib/vehicles/VehicleSoldier.h"
#include "StratGameLib/vehicles/VehicleTechnician.h"

namespace contentgen {

namespace {

struct SMarkModel {
    std::string path;
    std::string name;  // of the model and its texture
    float colour[3];
    std::vector<SPlainBox> boxes;
};

// A square block `half` to each side, `height` tall.
SPlainBox MarkBlock(float half, float height, float base = 0.0f)
{
    return {{-half, -half, base}, {half, half, base + height}};
}

// A pole with a flag to its east.
std::vector<SPlainBox> Flag()
{
    return {{{-0.05f, -0.05f, 0.0f}, {0.05f, 0.05f, 1.6f}}, {{0.05f, -0.03f, 1.0f}, {0.8f, 0.03f, 1.5f}}};
}

// A base: a wide low block with a tower.
std::vector<SPlainBox> Base(float half) { return {MarkBlock(half, 0.4f), MarkBlock(half * 0.4f, 0.8f, 0.4f)}; }

void AddStation(std::vector<SMarkModel>& models, const char* kind, const SStationMarks& marks, const float (&colour)[3])
{
    const std::string name = std::string("mark_") + kind;
    // Scaffolding while deploying: a frame of four posts round a low slab.
    models.push_back({marks.deploy,
                      name + "_deploy",
                      {0.9f, 0.8f, 0.2f},
                      {MarkBlock(0.6f, 0.1f),
                       {{-0.6f, -0.6f, 0.0f}, {-0.5f, -0.5f, 0.9f}},
                       {{0.5f, -0.6f, 0.0f}, {0.6f, -0.5f, 0.9f}},
                       {{-0.6f, 0.5f, 0.0f}, {-0.5f, 0.6f, 0.9f}},
                       {{0.5f, 0.5f, 0.0f}, {0.6f, 0.6f, 0.9f}}}});
    models.push_back({marks.basic, name + "_basic", {colour[0], colour[1], colour[2]}, {MarkBlock(0.5f, 0.7f)}});
    models.push_back({marks.upgraded,
                      name + "_upg",
                      {colour[0], colour[1], colour[2]},
                      {MarkBlock(0.6f, 0.7f), MarkBlock(0.3f, 0.6f, 0.7f)}});
}

std::vector<SMarkModel> MarkModels()
{
    std::vector<SMarkModel> models;
    const struct {
        const char* kind;
        const SStationMarks& marks;
        float colour[3];
    } stations[] = {
        {"excavation", NSlotMarks::kExcavation, {0.6f, 0.45f, 0.3f}},
        {"gas", NSlotMarks::kFuel, {0.9f, 0.5f, 0.1f}},
        {"metal", NSlotMarks::kMetal, {0.6f, 0.6f, 0.65f}},
        {"noble", NSlotMarks::kRare, {0.85f, 0.75f, 0.3f}},
        {"chemical", NSlotMarks::kChemical, {0.4f, 0.85f, 0.3f}},
        {"crystal", NSlotMarks::kCrystal, {0.5f, 0.8f, 0.95f}},
        {"terraform", NSlotMarks::kTerraform, {0.2f, 0.6f, 0.9f}},
        {"guard", NSlotMarks::kMilitary, {0.7f, 0.2f, 0.2f}},
    };
    for (const auto& station : stations) AddStation(models, station.kind, station.marks, station.colour);
    models.push_back({NSlotMarks::kGeoSondeDeploy, "mark_geo_deploy", {0.9f, 0.8f, 0.2f}, {MarkBlock(0.15f, 1.0f)}});
    models.push_back({NSlotMarks::kGeoSondeBuilt,
                      "mark_geo_basic",
                      {0.3f, 0.9f, 0.9f},
                      {MarkBlock(0.1f, 1.2f), MarkBlock(0.35f, 0.15f, 1.2f)}});
    models.push_back({NSlotMarks::kHumanBase, "mark_base_human", {0.2f, 0.45f, 1.0f}, Base(0.9f)});
    models.push_back({NSlotMarks::kEnemyFlag, "mark_flag_enemy", {0.9f, 0.15f, 0.15f}, Flag()});

    const std::string folder = kMarkFolder;
    const struct {
        int side;
        float colour[3];
    } sides[] = {
        {gsVeskaran, {0.8f, 0.3f, 0.9f}},
        {gsRetRebel, {0.95f, 0.55f, 0.2f}},
        {gsRetExpedition, {0.95f, 0.9f, 0.2f}},
        {gsFerals, {0.3f, 0.75f, 0.25f}},
    };
    for (const NSlotMarks::SSideMarks& marks : NSlotMarks::kSideMarks)
        for (const auto& side : sides)
            if (side.side == marks.side) {
                const float(&c)[3] = side.colour;
                models.push_back(
                    {folder + marks.flag + ".txt", std::string("mark_") + marks.flag, {c[0], c[1], c[2]}, Flag()});
                models.push_back(
                    {folder + marks.base + ".txt", std::string("mark_") + marks.base, {c[0], c[1], c[2]}, Base(0.8f)});
            }
    models.push_back({folder + NSlotMarks::kNeutralFlag + ".txt",
                      std::string("mark_") + NSlotMarks::kNeutralFlag,
                      {0.85f, 0.85f, 0.85f},
                      Flag()});
    // The gate: two posts and a lintel.
    models.push_back({folder + NSlotMarks::kGate + ".txt",
                      std::string("mark_") + NSlotMarks::kGate,
                      {0.55f, 0.2f, 0.75f},
                      {{{-0.8f, -0.15f, 0.0f}, {-0.5f, 0.15f, 1.2f}},
                       {{0.5f, -0.15f, 0.0f}, {0.8f, 0.15f, 1.2f}},
                       {{-0.8f, -0.15f, 1.2f}, {0.8f, 0.15f, 1.5f}}}});

    // The missions: a low wide tile with a stud, its colour telling the
    // kind. Low, so that what the player sees of it lies over the point of
    // the globe the click picks.
    const struct {
        const char* graphic;
        float colour[3];
    } missions[] = {
        {"mission_long_attack", {1.0f, 0.25f, 0.2f}},   {"mission_long_special", {0.3f, 0.6f, 1.0f}},
        {"mission_urgent_defend", {1.0f, 0.6f, 0.1f}},  {"mission_urgent_rebel", {1.0f, 0.9f, 0.2f}},
        {"mission_urgent_special", {0.3f, 1.0f, 0.9f}},
    };
    for (const auto& mission : missions)
        models.push_back({folder + mission.graphic + ".txt",
                          std::string("mark_") + mission.graphic,
                          {mission.colour[0], mission.colour[1], mission.colour[2]},
                          {MarkBlock(0.7f, 0.2f), MarkBlock(0.3f, 0.2f, 0.2f)}});

    models.push_back({CVehicleSoldier::kMarkModel, "mark_vehicle_vyx", {0.9f, 0.9f, 1.0f}, {MarkBlock(0.4f, 0.4f)}});
    models.push_back(
        {CVehicleTechnician::kMarkModel, "mark_vehicle_tech", {1.0f, 0.7f, 0.2f}, {MarkBlock(0.4f, 0.4f)}});
    models.push_back({CVehicleScientist::kMarkModel, "mark_vehicle_sci", {0.3f, 0.9f, 0.6f}, {MarkBlock(0.4f, 0.4f)}});

    // The craft the strategic equipment window shows beside the units: a
    // hull with wings and a tail fin, about as long as four soldiers are tall.
    models.push_back({"Game/Models/Equipment/vyx_craft.txt",
                      "equipment_vyx_craft",
                      {0.75f, 0.8f, 0.9f},
                      {{{-120.0f, -380.0f, 0.0f}, {120.0f, 380.0f, 140.0f}},
                       {{-520.0f, -80.0f, 50.0f}, {520.0f, 120.0f, 80.0f}},
                       {{-15.0f, 260.0f, 140.0f}, {15.0f, 380.0f, 300.0f}}}});

    // The border point markers grow with the selection.
    models.push_back(
        {CTerritoryBorderPoint::kSmallMarker, "marker_small", {1.0f, 1.0f, 1.0f}, {MarkBlock(0.15f, 0.3f)}});
    models.push_back(
        {CTerritoryBorderPoint::kMediumMarker, "marker_medium", {1.0f, 1.0f, 0.4f}, {MarkBlock(0.25f, 0.5f)}});
    models.push_back({CTerritoryBorderPoint::kBigMarker, "marker_big", {1.0f, 0.4f, 0.2f}, {MarkBlock(0.4f, 0.8f)}});
    return models;
}

// The marks are drawn to one unit a step and grown to the size a player
// picks out on the whole globe at its farthest zoom (the globe's radius is
// 100); the missions grow most, since they are what the player looks for.
constexpr float kGlobeMarkScale = 4.0f;
constexpr float kMissionMarkScale = 6.0f;

std::vector<SMarkModel> ScaledMarkModels()
{
    std::vector<SMarkModel> models = MarkModels();
    for (SMarkModel& model : models) {
        if (model.path.rfind("Game/Models/Equipment/", 0) == 0) continue;
        const float scale = model.name.rfind("mark_mission_", 0) == 0 ? kMissionMarkScale : kGlobeMarkScale;
        for (SPlainBox& box : model.boxes)
            for (int axis = 0; axis < 3; ++axis) {
                box.low[axis] *= scale;
                box.high[axis] *= scale;
            }
    }
    return models;
}

}  // namespace

std::vector<SContentFile> MakeMarkTextures()
{
    std::vector<SContentFile> files;
    for (const SMarkModel& model : ScaledMarkModels())
        files.push_back(
            {PlainModelTexturePath(model.name.c_str()), PlainModelTexture(model.name.c_str(), model.colour)});
    return files;
}

std::vector<SContentFile> MakeMarkModels(CContentManagers& managers)
{
    std::vector<SContentFile> files;
    for (const SMarkModel& model : ScaledMarkModels())
        files.push_back({model.path, PlainModelFile(managers, model.name.c_str(), model.colour, model.boxes, {})});
    return files;
}

}  // namespace contentgen
