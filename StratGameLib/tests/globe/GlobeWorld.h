#pragma once
// The resource managers of a window, made without GL, installed as the
// scene services while the world lives, with the globe view's effects and
// parameters registered as the game's effect list declares them. A globe
// scene built in such a world has its models, materials and mark nodes;
// mark models that are not in the file system become empty nodes.
// Strategic games that use the world must be gone before it.
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace globe_test {

inline jrx::SParameterDecl Parameter(const char* name, int type)
{
    jrx::SParameterDecl declaration;
    declaration.name = name;
    declaration.semantic = jrx::psValue;
    declaration.type = type;
    declaration.count = 1;
    return declaration;
}

class CGlobeWorld {
public:
    // Without `withTeraform` the effect "sfxVeskar" lacks its parameter
    // "sfxVeskarTeraform".
    explicit CGlobeWorld(bool withTeraform = true)
    {
        textures.Init(nullptr, 4);
        // First, so that the selection highlight finds them at fixed ids in every world.
        programs.RegisterEffect("sfxGuiHilight", false, {});
        programs.RegisterEffect("sfxGuiSelected", false, {});
        std::vector<jrx::SParameterDecl> veskar = {Parameter("sfxVeskarSelectDir", jrx::ptFloatVec4),
                                                   Parameter("sfxVeskarSelectColor", jrx::ptFloatVec4)};
        if (withTeraform) veskar.push_back(Parameter("sfxVeskarTeraform", jrx::ptFloatVec4));
        for (const char* sampler :
             {"sfxVeskarTex0", "sfxVeskarTex1", "sfxVeskarTex2", "sfxVeskarTex3", "sfxVeskarTex4", "sfxVeskarTex5"})
            veskar.push_back(Parameter(sampler, jrx::ptSampler2D));
        programs.RegisterEffect("sfxVeskar", false, veskar);
        programs.RegisterEffect("sfxVeskarLow", false, {});
        programs.RegisterEffect(
            "sfxBorder", false,
            {Parameter("sfxBorderColor", jrx::ptFloatVec4), Parameter("sfxBorderTex", jrx::ptSampler2D)});
        programs.RegisterEffect("sfxAqueduct", false, {Parameter("sfxAqueductTex", jrx::ptSampler2D)});
        jrx::SetSceneServices({&materials, &lists, &meshes, models.get(), &programs, nullptr});
    }
    ~CGlobeWorld()
    {
        jrx::SetSceneServices({});
        models.reset();
    }
    CGlobeWorld(const CGlobeWorld&) = delete;
    CGlobeWorld& operator=(const CGlobeWorld&) = delete;

    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials{&animations, &programs};
    jrx::CDummyMaterialManager lists{nullptr};
    jrx::MeshManager meshes;
    std::unique_ptr<jrx::ModelManager> models =
        std::make_unique<jrx::ModelManager>(&materials, &lists, &meshes, 100.0f);
};

// A mark model file: one triangle in one material.
inline std::string MarkModelText()
{
    return "MODEL \"mark\"\nEXPORT_VERSION 5\n"
           "MATERIAL_LIST\n  MATERIAL 0 \"paint\" END_OF_MATERIAL\nEND_OF_MATERIAL_LIST\n"
           "MATERIAL_TABLE\n  MESH 0 USES 0\nEND_OF_MATERIAL_TABLE\n"
           "MESH \"mark\"\n  FIXED_VERTEX_ATTRIBS 1 3\n  VERTS 3 0 0 0  1 0 0  0 1 0\n"
           "  PRIMITIVE_GEOMETRY_GROUPS 1 GROUP 0 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 0\nEND_OF_MESH \"mark\"\n"
           "END_OF_MODEL\n";
}

// The model file a mark node shows, "" for an empty node or null.
inline std::string ModelOf(const jrx::SceneNode* node) { return node ? node->GetFileName().CStr() : ""; }

// Whether a model leaf below `node` draws with the effect `effect` on.
inline bool ShowsEffect(const jrx::SceneNode* node, int effect, const jrx::CMaterialManager& materials)
{
    if (!node) return false;
    if ((node->GetKind() & jrx::SceneNode::kFullLeaf) == jrx::SceneNode::kFullLeaf &&
        materials.HasEffect(static_cast<const jrx::SceneDummyModelLeaf*>(node)->GetMaterial(), effect, true))
        return true;
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (ShowsEffect(node->GetChild(i), effect, materials)) return true;
    return false;
}

// Nodes below `node`, itself not counted; 0 for null.
inline int CountNodesBelow(const jrx::SceneNode* node)
{
    if (!node) return 0;
    int count = 0;
    for (int i = 0; i < node->GetChildCount(); ++i) count += 1 + CountNodesBelow(node->GetChild(i));
    return count;
}

}  // namespace globe_test
