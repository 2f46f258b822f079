#pragma once
// The pieces of a version-16 components configuration as the battle maps
// write them (one keyword and its values a line, blocks indented by two
// blanks a level), the dummy and collision files their components name,
// and the maps' shared ground and sky: what every generated battle map
// writes the same way.
#include <string>
#include <vector>

#include "SurfacePaint.h"
#include "UnitModels.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "jrxkit/core/math/Vector.h"

namespace contentgen {

class CContentManagers;

// One model variant: its model, dummy model and collision file (empty: none).
std::string Variant(const std::string& model, const std::string& dummy = "", const std::string& collision = "");

// A component: its name, size and storeys, its variants (Variant) and the
// lines of its SUBCOMPONENTS and PROPERTIES blocks, and `extra`, a SOUNDS
// or EFFECTS block written as it stands.
struct SComponent {
    std::string name;
    int size[3];
    int levels;
    std::vector<std::string> variants;
    std::vector<std::string> slots;
    std::vector<std::string> properties;
    std::string extra;
};
std::string Component(const SComponent& c);

// A node option: a plain node of the tree, with its placement flags
// (inner, building, own collision) and logical type.
std::string Option(const std::string& component, const char* flags, const char* type);
// A tree node of `component` with one option list a slot.
std::string Node(const std::string& component, const std::vector<std::vector<std::string>>& slots);

// A light profile showing the sky box `skyBox` (a model file) with the wind
// in the background.
std::string LightProfile(const std::string& skyBox, const float (&fade)[3], float intensity);

// A dummy model of floor surfaces (their materials name what the field
// build makes of them).
std::string DummyModelFile(CContentManagers& managers, const std::vector<mapfixture::SSurface>& surfaces);
// The collision of boxes with concrete faces, bounded by the box from `low`
// (the component's corner, below its ground) to `bound`.
std::string CollisionFile(const std::vector<SPlainBox>& boxes, const jrx::SVec3& bound,
                          const jrx::SVec3& low = {0, 0, -20});

// A ground texture of the maps: its name (its last word the ground word
// the field build reads), colour and look.
struct SGroundTexture {
    const char* name;
    float colour[3];
    ESurface surface;
};

// A material of the textures; blended: the ground blend of the first three.
int GroundMaterial(CContentManagers& managers, const char* name, const std::vector<SGroundTexture>& textures);

// The sky boxes every battle map shows, by day and by night, and the land
// around a map of `side` a side, which rises into hills towards the horizon.
inline constexpr char kDaySkyBox[] = "Game/Maps/Excavation/skybox_day.txt";
inline constexpr char kNightSkyBox[] = "Game/Maps/Excavation/skybox_night.txt";
// The land reaches kLandReach beyond each edge in squares of kLandCell.
inline constexpr float kLandReach = 9000.0f, kLandCell = 300.0f;
float HillHeight(float x, float y, float side);

}  // namespace contentgen
