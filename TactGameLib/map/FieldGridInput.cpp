/*
 * Provides a battle's field grid in one of two ways. For a scene configuration the grid is loaded
 * from a file and its node ids are then remapped to the engine scene. Otherwise the tree of chosen
 * parts is walked depth first, the model files of suitable parts are loaded, and their meshes are
 * handed to one builder. The grid is built from that builder once the walk is over.
 */
#include "TactGameLib/map/FieldGridInput.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TactGameLib/map/FieldInfoBuilder.h"
#include "TactGameLib/map/FieldMng.h"
#include "VyxLib/generator/Generator.h"
#include "VyxLib/generator/GeneratorResources.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

constexpr char kLevelPrefix[] = "level_";

bool InList(const std::vector<jrx::SceneNode*>& list, const jrx::SceneNode* node)
{
    return node && std::find(list.begin(), list.end(), node) != list.end();
}

// The file whose floors a placed part gives; "" for none.
std::string GeometryFile(const GeneratorNode& node, const ModelVariant& variant, bool ground)
{
    if (!ground) return variant.dummyFile;
    const ComponentProperty* blended =
        Generator::FindProperty(*node.component, "Blended_grounds", ComponentProperty::kFile);
    return blended ? blended->strings.front() : variant.modelFile;
}

// Passes over a part without a plain scene node, a component or a valid chosen variant; its
// options are still visited, because AddTreeGeometry goes on regardless.
void AddOwnGeometry(Generator& generator, GeneratorNode& node, FieldInfoBuilder& builder)
{
    jrx::SceneNode* s = node.sceneNode;
    if (!s || s->GetKind() != jrx::SceneNode::kPlain || !node.component) return;
    if (node.chosenVariant < 0 || size_t(node.chosenVariant) >= node.component->variants.size()) return;
    const bool ground = node.IsInLogicalType(GeneratorNode::ltGround);
    const std::string file = GeometryFile(node, node.component->variants[size_t(node.chosenVariant)], ground);
    if (file.empty() || node.IsInLogicalType(GeneratorNode::ltTrample)) return;
    jrx::CBasicModel* model = GeneratorResources::LoadAnyModel(file.c_str());
    if (!model) return;
    builder.AddModelGeometry(*model, generator.GetCameraLimits().box, s->GetWorldMatrix(),
                             LevelOfNodeName(s->GetName().CStr()), s, ground);
    // AddModelGeometry has rasterised the meshes by the time it returns, so the model can be
    // released at once.
    GeneratorResources::ReleaseModel(model);
}

void AddTreeGeometry(Generator& generator, GeneratorNode& node, FieldInfoBuilder& builder,
                     const std::vector<jrx::SceneNode*>& ownList)
{
    AddOwnGeometry(generator, node, builder);
    // The own-collision options go first, so that floors merged with them
    // keep their node and storey.
    if (InList(ownList, node.sceneNode))
        for (size_t slot = 0; slot < node.slots.size(); ++slot)
            if (GeneratorNode* option = node.ChosenOption(slot); option && InList(ownList, option->sceneNode))
                AddTreeGeometry(generator, *option, builder, ownList);
    // Takes every chosen option, including those already visited above; the first visit matters
    // only for the order in which floors reach the builder.
    for (size_t slot = 0; slot < node.slots.size(); ++slot)
        if (GeneratorNode* option = node.ChosenOption(slot)) AddTreeGeometry(generator, *option, builder, ownList);
}

}  // namespace

int LevelOfNodeName(const char* name)
{
    const size_t prefix = sizeof(kLevelPrefix) - 1;
    if (!name || std::strncmp(name, kLevelPrefix, prefix) != 0) return 0;
    // "level_12b" gives 12 and "level_" gives 0; the prefix is matched with case, so "Level_3"
    // gives 0 as well.
    return int(std::strtol(name + prefix, nullptr, 10));
}

void AddGroundGeometry(Generator& generator, GeneratorNode& node, FieldInfoBuilder& builder)
{
    AddTreeGeometry(generator, node, builder, generator.OwnCollisionNodes());
}

int BuildFieldGrid(Generator& generator, const CollisionQuery& scene, const jrx::UScene& engineScene,
                   std::unique_ptr<FieldMng>& slot)
{
    if (generator.IsSceneConfig()) {
        const SceneConfig* config = generator.GetSceneConfig();
        if (!config || !GeneratorResources::FileExists(config->fieldGridFile.c_str())) return 0;
        slot = std::make_unique<FieldMng>();
        slot->LoadFieldManagerFile(config->fieldGridFile.c_str(), false);
        slot->RemapNodeIds(engineScene);
        return 0;
    }
    GeneratorNode* root = generator.ChosenRoot();
    if (!root) return 1;
    slot = std::make_unique<FieldMng>();
    FieldInfoBuilder builder(scene);
    AddGroundGeometry(generator, *root, builder);
    slot->Build(scene, builder);
    return 0;
}
