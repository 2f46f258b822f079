/*
 * Builds configuration blocks as plain text and makes the files and materials that go with them.
 * Variant's blocks are collected in a component and written out by Component, while Option's
 * strings fill the slot lists of Node. Strings go in unescaped, so callers must pass names and
 * paths that fit the format. DummyModelFile and GroundMaterial also register materials with the
 * managers passed in, so calling them changes shared state.
 */
#include "MapConfigText.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ContentManagers.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace contentgen {

namespace {

// The collision class of the walls' faces: concrete.
constexpr int32_t kConcreteFaces = 0x40;

}  // namespace

std::string Variant(const std::string& model, const std::string& dummy, const std::string& collision)
{
    std::ostringstream s;
    s << "        MDL_VARIANT\n          MODEL_ROT 0\n          MODEL_MIRROR 0\n          MODEL_PARTICLE FALSE\n"
      << "          MODEL \"" << model << "\"\n          LMAP_MDL \"\"\n          DUMMY_MDL \"" << dummy << "\"\n"
      << "          MINIMAP_MDL \"\"\n          BSP_MDL \"" << collision << "\"\n          LIGHTS \"\"\n"
      << "        END_OF_MDL_VARIANT\n";
    return s.str();
}

std::string Component(const SComponent& c)
{
    std::ostringstream s;
    s << "    COMPONENT\n      NAME " << c.name << "\n      XSIZE " << c.size[0] << "\n      YSIZE " << c.size[1]
      << "\n      ZSIZE " << c.size[2] << "\n      LEVELS " << c.levels << "\n";
    // An empty list writes no block at all rather than an empty one; a door's parent component,
    // for instance, has slots but no models.
    if (!c.variants.empty()) {
        s << "      MODELS\n";
        for (const std::string& variant : c.variants) s << variant;
        s << "      END_OF_MODELS\n";
    }
    if (!c.slots.empty()) {
        s << "      SUBCOMPONENTS\n        ; desc posx posy posz xsize ysize zsize startlevel levels\n";
        for (const std::string& slot : c.slots) s << "        SUBCOMPONENT " << slot << "\n";
        s << "      END_OF_SUBCOMPONENTS\n";
    }
    if (!c.properties.empty()) {
        s << "      PROPERTIES\n        ; name type count data\n";
        for (const std::string& property : c.properties) s << "        PROPERTY " << property << "\n";
        s << "      END_OF_PROPERTIES\n";
    }
    // The extra text is followed directly by the closing keyword, so it must bring its own
    // indentation and final line break.
    s << c.extra << "    END_OF_COMPONENT\n";
    return s.str();
}

std::string Option(const std::string& component, const char* flags, const char* type)
{
    // With the flags "0 0 0" and type "None", a component a_open gives "COMP a_open 0 0 0 0 0
    // LOGICAL_TYPE None".
    return "COMP " + component + " 0 0 " + flags + " LOGICAL_TYPE " + type;
}

std::string Node(const std::string& component, const std::vector<std::vector<std::string>>& slots)
{
    std::ostringstream s;
    s << "      NODE\n        NAME " << component << "\n        SUBCOMPONENTS\n";
    for (const std::vector<std::string>& options : slots) {
        // Each slot's line starts with its number of options, since an option itself contains
        // blanks. Without slots the SUBCOMPONENTS block is still written, but empty.
        s << "          SUBCOMPONENT " << options.size();
        for (const std::string& option : options) s << ' ' << option;
        s << "\n";
    }
    s << "        END_OF_SUBCOMPONENTS\n      END_OF_NODE\n";
    return s.str();
}

std::string LightProfile(const std::string& skyBox, const float (&fade)[3], float intensity)
{
    std::ostringstream s;
    s << "  LIGHT_PROFILE\n    ENABLED TRUE\n    SOUND_FILES 1\n      \"Sound/Music/Effects/Wind.ogg\"\n"
      << "    SKYBOX_FILE \"" << skyBox << "\"\n    FADE_COLOR " << fade[0] << ' ' << fade[1] << ' ' << fade[2]
      << "\n    SKYBOX_MAIN_INTENSITY " << intensity << "\n    SKYBOX_AMBIENT_INTENSITY " << intensity
      << "\n    SKYBOX_FOG_MIX_COEF 0.3\n    SKYBOX_SKY_COLOR 1 1 1 1\n  END_OF_LIGHT_PROFILE\n";
    return s.str();
}

std::string DummyModelFile(CContentManagers& managers, const std::vector<mapfixture::SSurface>& surfaces)
{
    jrx::DummyModel model(nullptr, &managers.lists, nullptr);
    // release() gives up ownership of the mesh, so nothing in this function frees it; that is left
    // to the model.
    for (const mapfixture::SSurface& surface : surfaces)
        model.AddMesh(surface.mesh.Make().release(), managers.lists.AddMaterial(surface.material.c_str(), ""));
    jrx::CMemSaveStream out(false);
    // The keyword has to precede the model's own data, so it is written before Save.
    out.WriteWord("DUMMY_MODEL");
    model.Save(out);
    out.EndLine();
    // The explicit size means the copy does not depend on a terminating zero, and the string
    // outlives the stream's buffer.
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

std::string CollisionFile(const std::vector<SPlainBox>& boxes, const jrx::SVec3& bound, const jrx::SVec3& low)
{
    std::vector<mapfixture::SSolid> solids;
    for (const SPlainBox& box : boxes)
        solids.push_back(mapfixture::BoxSolid({box.low[0], box.low[1], box.low[2]},
                                              {box.high[0], box.high[1], box.high[2]}, kConcreteFaces));
    // The low corner goes first here, the reverse of this function's own parameters. Both have the
    // same type, so the compiler would not notice a swap.
    return mapfixture::CollisionText(solids, low, bound);
}

// A material of the textures; blended: the ground blend of the first three.
// The ground's textures are painted looks.
int GroundMaterial(CContentManagers& managers, const char* name, const std::vector<SGroundTexture>& textures)
{
    jrx::CMaterialDesc desc(&managers.textures, &managers.programs);
    desc.name = name;
    for (const SGroundTexture& texture : textures)
        desc.AddTextureFile(PlainModelTexturePath(texture.name).c_str(), 0, true, true, false, false);
    // A single texture keeps a plain material without effects. With more, the list's order
    // matters: the first two textures are the ones the ground weights give shares to.
    if (textures.size() > 1) {
        desc.AddEffect(managers.programs.GetEffectId("general"), false);
        desc.AddEffect(managers.programs.GetEffectId("groundBlend3"), false);
    }
    return managers.materials.AddMaterial(desc);
}

float HillHeight(float x, float y, float side)
{
    constexpr float kHillHeight = 900.0f;
    // The larger overshoot past the map's edges, negative inside. For a side of 6000, the point
    // (-1500, 7000) is 1500 out along x and 1000 along y, giving 1500, so equal distances form
    // squares round the map, not circles.
    const float outside = std::fmax(std::fmax(-x, x - side), std::fmax(-y, y - side));
    // Zero on the edge as well, so that the land meets the flat ground of the map without a step.
    if (outside <= 0.0f) return 0.0f;
    // The first few cells stay level, as the map's own ground runs on.
    const float rise = std::clamp((outside - 2.0f * kLandCell) / 3000.0f, 0.0f, 1.0f);
    // The width of the whole land, map included, so the noise coordinates run from 0 to 1 across
    // it: with a side of 6000 the period is 24000, x = -9000 gives 0 and x = 15000 gives 1.
    const float period = 2.0f * kLandReach + side;
    const float swell = TileFractal((x + kLandReach) / period, (y + kLandReach) / period, 6, 41);
    // Squaring the rise makes the slope start gently where the level strip ends. At 2100 outside,
    // rise is (2100 - 600) / 3000 = 0.5, so the height is 225 * (0.25 + swell); from 3600 on the
    // factor stays at its full 900.
    return kHillHeight * rise * rise * (0.25f + swell);
}

}  // namespace contentgen
