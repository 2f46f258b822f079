// The debug effect switch: sixteen debug views of the effect "debug",
// chosen by its "dbSwitch" array on every material of the scene.
#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"

namespace {

constexpr const char* kDebugTexture = "Scenes/Textures/debug.dds";

// The visitor below is a lambda without captures that receives a plain context pointer, so the
// scene and the switch values travel in this struct. It points at a local array of
// SetDebugEffectMode and must not be kept beyond that call.
struct SDebugVisit {
    VyxUScene* scene;
    const float (*values)[VyxUScene::kDebugSwitchSize];
};

}  // namespace

// An index below kDebugSwitchSize sets that one switch to 1 and the rest to 0. The index
// kDebugSwitchSize itself is accepted too and leaves them all 0, which turns the views off while
// the debug effect stays on the materials.
void VyxUScene::SetDebugEffectMode(int index)
{
    if (index < 0 || index > kDebugSwitchSize || debugEffect < 0 || !materials) return;
    float values[kDebugSwitchSize] = {};
    if (index < kDebugSwitchSize) values[index] = 1.0f;
    SDebugVisit visit{this, &values};
    GetRoot()->Visit(&visit, [](void* context, jrx::SceneNode* node) {
        // All bits of kFullLeaf must be set, not just some of them; the cast below relies on this
        // test.
        if ((node->GetKind() & jrx::SceneNode::kFullLeaf) != jrx::SceneNode::kFullLeaf || IsNodeExcluded(node))
            return true;
        auto* leaf = static_cast<jrx::SceneDummyModelLeaf*>(node);
        if (leaf->GetMaterial() < 0) return true;
        const SDebugVisit& debug = *static_cast<SDebugVisit*>(context);
        leaf->SetMaterial(debug.scene->DebugVariant(leaf->GetMaterial()), false);
        // Setting it may have chosen the constants-space variant of the
        // debug material: the switch goes to what the leaf draws with.
        debug.scene->SetDebugSwitch(leaf->GetMaterial(), *debug.values);
        return false;
    });
    // Materials held in records rather than on leaves get the same treatment, and the returned id
    // takes the place of the old one.
    RemapRecords([this, &values](int material, jrx::SceneNode*) {
        const int variant = DebugVariant(material);
        SetDebugSwitch(variant, values);
        return variant;
    });
}

// A material that already has the effect is returned as it is, so changing the mode again adds no
// further variants. When no variant can be made, the original id comes back and the object goes on
// drawing with it.
int VyxUScene::DebugVariant(int material)
{
    if (materials->HasEffect(material, debugEffect, false)) return material;
    const int variant = MakeDebugMaterial(material);
    return variant < 0 ? material : variant;
}

void VyxUScene::SetDebugSwitch(int material, const float (&values)[kDebugSwitchSize])
{
    // A material without the debug effect has no position for the parameter and is left untouched.
    const int position = materials->FindEffectParameter(material, debugEffect, debugSwitchParameter);
    if (position >= 0) materials->SetEffectParameter(material, debugEffect, position, kDebugSwitchSize, 0, values);
}

int VyxUScene::MakeDebugMaterial(int material)
{
    if (!materials || debugEffect < 0) return -1;
    jrx::CMaterialDesc desc(textures, programs);
    if (!materials->GetMaterialDesc(desc, material)) return -1;
    desc.AddEffect(debugEffect, false);
    if (texAnims && debugTextureParameter >= 0)
        desc.SetTextureParameter(*texAnims, debugTextureParameter, kDebugTexture, true, true, false, false, true);
    return materials->AddMaterial(desc);
}
