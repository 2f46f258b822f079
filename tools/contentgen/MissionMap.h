#pragma once
// A battle map made from a short description: a square of ground cells
// with its relief and ground look, the cover that stands on it (the cover
// kinds of ExcavationLayout.h), one-storey buildings of walls with a door,
// destructible targets with their damaged and destroyed looks, the areas
// the mission script names and the cells closed to every unit.
//
// MakeMissionMap writes the map as a version-16 components configuration
// "Game/Maps/<name>.cfg" with its models in "Game/Maps/<name>/" and its side
// files (areas "arm", logic fields "inf", minimap "tga") beside the
// configuration. A description that asks for a scene configuration gets
// its prebuilt files from WritePrebuiltMap (PrebuiltMap.h) instead.
//
// Coordinates are map units (cells of 50, z up) from the map's south-west
// corner; the ground is level (z 0) under and around every piece, and at
// the map's edges, and rolls in low swells elsewhere.
#include <array>
#include <string>
#include <vector>

#include "MapConfigText.h"
#include "SceneModels.h"

namespace contentgen {

class CContentManagers;

inline constexpr float kMissionMapCell = 50.0f;

// A piece of cover: its slot, a component of CoverKinds(), its corner.
struct SMapCover {
    const char* slot;
    const char* kind;
    int x, y;
};

// A building of walls 50 thick around width x depth (multiples of 50),
// storey high, its door 100 wide in the south wall from `doorX` (from the
// building's corner) or, with `doorOnNorth`, in the north wall; the door's
// script name is "/<slot>/door". `doorX` is a multiple of 50 as well, so
// that the doorway is two whole fields wide: a gap across the fields'
// edges leaves no field a soldier can pass.
struct SMapBuilding {
    const char* slot;
    int x, y, width, depth;
    int doorX;
    bool doorOnNorth = false;
    float colour[3] = {0.62f, 0.62f, 0.66f};
};

// A destructible target, "/<slot>" to the script: a block of `size` in
// `colour`, with a damaged look and a heap of its remains.
struct SMapTarget {
    const char* slot;
    int x, y;
    int size[3];
    int sturdiness;
    float colour[3];
    ESurface surface;
};

// An area: the cells [x0, x1) x [y0, y1).
struct SMapArea {
    const char* id;
    int x0, y0, x1, y1;
};

// How a map is lit for one time of the mission: its sky box (a model
// file), the fade colour and the sky's intensity.
struct SMapLightProfile {
    const char* skyBox;
    float fade[3];
    float intensity;
};
// The day's profile and the night's, as the maps under the planet's sky
// show them.
inline constexpr std::array<SMapLightProfile, 2> kPlanetLight = {
    {{kDaySkyBox, {0.85f, 0.8f, 0.7f}, 0.8f}, {kNightSkyBox, {0.1f, 0.12f, 0.25f}, 0.3f}}};

struct SMapDescription {
    const char* name;  // the file stem; also the root component's name
    int cells;         // cells a side
    SGroundTexture ground;
    float relief;  // the swells' height above and below z 0
    uint32_t reliefSeed;
    std::vector<SMapCover> cover;
    std::vector<SMapBuilding> buildings;
    std::vector<SMapTarget> targets;
    std::vector<SMapArea> areas;
    std::vector<std::array<int, 2>> closedCells;
    bool prebuilt = false;  // shipped as a scene configuration
    std::array<SMapLightProfile, 2> light = kPlanetLight;
};

// The paths a map's files are found at.
std::string MissionMapConfig(const SMapDescription& map);
std::string MissionMapFolder(const SMapDescription& map);

// The ground's height at (x, y): its swells, level at the edges and under
// and around the pieces.
float MissionGroundHeight(const SMapDescription& map, float x, float y);

// The textures of the map's ground, buildings and targets (the cover's come
// with the first battle's map), written before the models.
std::vector<SContentFile> MakeMissionMapTextures(const SMapDescription& map);
// The models, their collision files, the components configuration and the
// side files; for a prebuilt map the models alone (MakePrebuiltMap writes
// the rest from them).
// A prebuilt map's pieces have no doors: its buildings stand without one.
std::vector<SContentFile> MakeMissionMap(CContentManagers& managers, const SMapDescription& map);

// What the map's pieces are made of, for the prebuilt map's bake: each
// placed model with its collision file, its place and whether it is ground.
struct SPlacedModel {
    std::string name;
    std::string model;
    std::string collision;          // empty: none
    std::vector<SPlainBox> solids;  // what the collision holds, from the corner
    float x, y;
    bool ground;
};
std::vector<SPlacedModel> PlacedModels(const SMapDescription& map);
// The side files, at the place the map's kind asks for.
std::vector<SContentFile> MissionMapSideFiles(const SMapDescription& map);
// The camera limits and the light profiles, as a components configuration
// closes with them and a prebuilt map's light data file begins with them.
std::string MissionMapLimitsAndLights(const SMapDescription& map);

}  // namespace contentgen
