/*
 * Places a flat shadow model on the ground under each marked helper of a unit's body and fades it
 * with height. CShadowResources must be initialised first, since Attach takes the shared model
 * from it and Update picks one of its materials by opacity. CUnitShadows::Create builds the
 * shadows from the helpers, and its Update then refits them one by one. Scene, window and model
 * are looked up at each use and may be missing, in which case the step is skipped.
 */
#include "TactGameLib/units/UnitShadows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/MarkerModels.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/animation/UnitModel.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

// Scales the shadow's width before the ground fit: the default 45 becomes 31.5 in both directions.
constexpr float kGroundFit = 0.7f;
// Passed to the ground fit and taken off again in CUnitShadow::Update when the height is measured,
// so both uses must share this value.
constexpr float kGroundOffset = 10.0f;
constexpr float kPerHeight = 0.0055555557f;  // one 180th: gone at a standing unit's height
// Both the opacity spacing of the shared materials and the change a shadow's opacity must exceed
// before its material is swapped.
constexpr float kAlphaStep = 0.01f;
// The engine's marks of shadow nodes: their leaves' render layer and a flag.
// The shadows lie on the ground and blend with it, so they draw after the
// opaque world (the merged and solid layers) and before what is
// transparent: in a layer before the solid one the ground, drawn later,
// would paint over them.
constexpr uint8_t kShadowLayer = jrx::UScene::kSolidLayer + 10;
constexpr uint32_t kShadowFlag = 0x4000;

jrx::CMaterialManager* Materials()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetMaterialManager() : nullptr;
}

// The first material of the model with the opacity `alpha` mixed in black.
int MakeShadowMaterial(jrx::CMaterialManager& materials, int base, float alpha)
{
    jrx::CProgramManager* programs = materials.GetProgramManager();
    jrx::CMaterialDesc desc(materials.GetTextureManager(), programs);
    // Without a description of the base material there is nothing to vary; -1 marks the slot as
    // missing.
    if (!materials.GetMaterialDesc(desc, base)) return -1;
    const float colour[4] = {0.0f, 0.0f, 0.0f, alpha};
    desc.colour = {colour[0], colour[1], colour[2], colour[3]};
    if (programs) {
        // The parameter and the effect are looked up separately under the same name, and a
        // negative answer skips just that one.
        const int parameter = programs->GetParameterIndex("mixColor");
        if (parameter >= 0) desc.SetParameter(parameter, colour);
        const int effect = programs->GetEffectId("mixColor");
        if (effect >= 0) desc.AddEffect(effect, false);
    }
    return materials.AddMaterial(desc);
}

jrx::SceneNode* ModelRoot(const TactUnit& unit)
{
    const CUnitModel* model = unit.GetModel();
    return model ? model->GetRootNode() : nullptr;
}

// The body's model node, which carries the body-part helpers; the unit
// model's root is an empty node above it.
jrx::SceneNode* BodyNode(const TactUnit& unit)
{
    const CUnitModel* model = unit.GetModel();
    return model ? model->GetBody().GetNode() : nullptr;
}

}  // namespace

// Init begins with Release, which reads these ids, so they must hold -1 before the first Init.
CShadowResources::CShadowResources() { std::fill(std::begin(materials), std::end(materials), -1); }

void CShadowResources::Init()
{
    Release();
    model = markers::LoadModelFile(kShadowModelFile, true);
    jrx::CMaterialManager* manager = Materials();
    // Leaving here keeps all ids at -1, so GetMaterial answers -1 and shadows keep the material
    // their node already has.
    if (!model || !manager || model->GetMeshCount() == 0) return;
    const int base = model->GetMaterialId(0);
    // Each material is held until the release: nothing else references it
    // before a shadow takes it, and unreferenced materials are swept away.
    for (int i = 0; i < kShadowMaterialCount; ++i) {
        materials[i] = MakeShadowMaterial(*manager, base, static_cast<float>(i) * kAlphaStep);
        if (materials[i] >= 0) manager->AddRefMaterial(materials[i]);
    }
}

void CShadowResources::Release()
{
    jrx::CMaterialManager* manager = Materials();
    for (int& material : materials) {
        if (manager && material >= 0) manager->ReleaseMaterial(material, false);
        // Reset even without a manager, so a second Release cannot give the same reference back
        // twice.
        material = -1;
    }
    markers::ReleaseModel(model);
}

int CShadowResources::GetMaterial(int index) const
{
    if (index < 0 || index >= kShadowMaterialCount) return -1;
    const int material = materials[index];
    jrx::CMaterialManager* manager = Materials();
    // The id is checked with the manager on each request, so a material that is no longer valid is
    // reported as missing.
    return manager && material >= 0 && manager->IsValidMaterial(material) ? material : -1;
}

float ShadowAlpha(float height)
{
    // A part 100 units up gives h of about 0.556 and an opacity of about 0.444; one below the
    // ground gives a negative h and full opacity.
    const float h = height * kPerHeight;
    if (h >= 1.0f) return -1.0f;
    return h < 0.0f ? 1.0f : 1.0f - h;
}

int ShadowMaterialIndex(float height)
{
    const float a = ShadowAlpha(height);
    if (a < 0.0f) return -1;
    // The cast truncates, so 0.444 picks material 44. Full opacity would give 100, one past the
    // last material, hence the limit of 99.
    return std::min(static_cast<int>(a * 100.0f), kShadowMaterialCount - 1);
}

// ---- CUnitShadow ---------------------------------------------------------------------------

CUnitShadow::~CUnitShadow()
{
    if (TactScene* scene = markers::BattleScene()) scene->DeleteNode(node);
}

void CUnitShadow::Attach(int32_t helper, float width, bool followsHelper)
{
    TactScene* scene = markers::BattleScene();
    // The old node goes first, so attaching again does not leave a second shadow in the scene. If
    // the new node cannot be made, `node` stays null and Update does nothing.
    if (node && scene) scene->DeleteNode(node);
    node = nullptr;
    helperIndex = helper;
    size = width;
    byHelper = followsHelper;
    jrx::CBasicModel* model = TactGame::Exists() ? TactGame::GetShadowResources().GetModel() : nullptr;
    if (!scene || !model) return;
    node = scene->AddModel(model, ModelRoot(unit), nullptr, 0, false, false, true);
    if (!node) return;
    jrx::UScene::SetLayerOfSubtree(node, kShadowLayer);
    node->SetFlags(kShadowFlag, true, true);
}

bool CUnitShadow::PartPosition(jrx::SVec3& position) const
{
    const TactScene* scene = markers::BattleScene();
    // Shadows made by CUnitShadows follow helpers; nothing else places them.
    return byHelper && scene && scene->GetHelperPositionByIndex(BodyNode(unit), helperIndex, position);
}

void CUnitShadow::HideNode()
{
    if (TactScene* scene = markers::BattleScene()) scene->HideNode(node);
    hidden = true;
}

void CUnitShadow::Update()
{
    TactScene* scene = markers::BattleScene();
    jrx::SVec3 part;
    // PartPosition comes last because it fills `part`, which is meaningful only when it succeeds.
    if (!node || !scene || !unit.GetVYXUnit() || !PartPosition(part)) return;
    // The comparison is with the position last accepted, not that of the previous frame, so slow
    // drift adds up until it triggers a new fit.
    if (!markers::MovedEnough(part, lastPosition)) return;
    // Stored before the fit can fail, so a shadow without ground below is not tried again until
    // its part moves.
    lastPosition = part;
    jrx::SMat4_4 fitted(1.0f);
    if (!TactGame::GetGroundMatrix(part, size * kGroundFit, size * kGroundFit, kGroundOffset, fitted)) {
        HideNode();
        return;
    }
    // The fitted matrix lies kGroundOffset above the ground. A part at z 120 with a fitted z of 30
    // has its ground at 20 and a height of 100.
    const float height = part.z - (fitted.GetTranslation().z - kGroundOffset);
    const float a = ShadowAlpha(height);
    if (a < 0.0f) {
        HideNode();
        return;
    }
    // The node hangs under the unit's model root, so the fitted matrix is converted to the
    // parent's space before it is set.
    const jrx::SMat4_4 local = markers::RelativeTo(scene->GetParentNode(node), fitted);
    scene->SetNodeTransform(node, &local);
    scene->ShowNode(node);
    // The transform is already set, so only the material swap is saved here. The initial opacity
    // of -1 lets the first fit through.
    if (std::fabs(alpha - a) <= kAlphaStep) return;
    alpha = a;
    const int id = TactGame::Exists() ? TactGame::GetShadowResources().GetMaterial(ShadowMaterialIndex(height)) : -1;
    if (id < 0) return;
    markers::SetSubtreeMaterial(node, id);
}

// ---- CUnitShadows --------------------------------------------------------------------------

bool CUnitShadows::IsShadowHelper(const char* name)
{
    const size_t length = name ? std::strlen(name) : 0;
    // "S_A0" passes, while "S_0" fails on its length of 3.
    return length > 3 && std::strncmp(name, "S_", 2) == 0 && name[length - 1] == '0';
}

void CUnitShadows::Create()
{
    // Destroying the old shadows deletes their nodes, and it happens before the body is checked,
    // so a unit without a body ends with none.
    shadows.clear();
    const jrx::SceneNode* body = BodyNode(unit);
    // The kind test guards the static_cast below; all bits of kModelNode must be set.
    if (!body || (body->GetKind() & jrx::SceneNode::kModelNode) != jrx::SceneNode::kModelNode) return;
    const auto* modelNode = static_cast<const jrx::SceneModelNode*>(body);
    for (int i = 0; i < modelNode->GetHelperCount(); ++i) {
        const jrx::BasicHelper* helper = modelNode->GetHelper(i);
        if (!helper || !IsShadowHelper(helper->GetName().CStr())) continue;
        auto shadow = std::make_unique<CUnitShadow>(unit);
        // The helper's index is kept, not its name, and PartPosition applies it to the unit's
        // current body node. A body with a different helper order therefore needs Create again.
        shadow->Attach(i, CUnitShadow::kDefaultSize, true);
        shadows.push_back(std::move(shadow));
    }
}

void CUnitShadows::HideSet()
{
    hidden = true;
    if (TactScene* scene = markers::BattleScene())
        for (const auto& shadow : shadows) scene->HideNode(shadow->GetNode());
}

void CUnitShadows::ShowSet()
{
    hidden = false;
    if (TactScene* scene = markers::BattleScene())
        for (const auto& shadow : shadows)
            if (!shadow->IsHidden()) scene->ShowNode(shadow->GetNode());
}

void CUnitShadows::Update()
{
    // CUnitShadow::Update shows its node after a successful fit, which would bring back shadows
    // that HideSet has hidden.
    if (hidden) return;
    for (const auto& shadow : shadows) shadow->Update();
}
