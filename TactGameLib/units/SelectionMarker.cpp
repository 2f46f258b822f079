/*
 * Keeps one marker model on the ground under a unit and turns state numbers into its highlight and
 * visibility. Create loads the model, adds its node and gives it the slot's material; SetState
 * later switches the highlight on that slot, and UpdatePosition moves the node. Scene work is
 * skipped without a battle scene, while the state and the shown flag still follow.
 */
#include "TactGameLib/units/SelectionMarker.h"

#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/MarkerModels.h"
#include "TactGameLib/units/TactUnit.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

constexpr float kFootprint = 50.0f;
constexpr float kLift = 15.0f;
constexpr int32_t kLastLook = 3, kLastHidden = 6;

VyxUScene* EngineScene()
{
    TactScene* scene = markers::BattleScene();
    return scene ? scene->GetScene() : nullptr;
}

}  // namespace

// The node goes before the model it was made from.
SelectionMarker::~SelectionMarker()
{
    Detach();
    Release();
}

// A repeated call keeps the model and node it finds and only renews the slot, the material and the
// visibility.
void SelectionMarker::Create(jrx::SceneNode* parent, int32_t slotIndex)
{
    slot = slotIndex;
    if (!model) model = markers::LoadGraphicModel(kGraphic, false);
    VyxUScene* engine = EngineScene();
    const int material = engine ? engine->GetGui3dMaterial(slot, true) : -1;
    markers::SetModelMaterial(model, material);
    if (TactScene* scene = markers::BattleScene(); scene && model && !node) {
        node = scene->AddModel(model, parent, nullptr, 0, false, false, true);
        // The looks are switched on the slot's shared material; a lit copy
        // made for the scene's lights would keep the look it was made with.
        if (node && material != -1) {
            node->SetAdvancedLighting(false, true);
            markers::SetSubtreeMaterial(node, material);
        }
    }
    Show();
}

void SelectionMarker::SetState(int32_t value)
{
    if (value == state) return;
    if (value < 0 || value > kLastHidden) {
        Hide();
        return;
    }
    state = value;
    if (value > kLastLook) {
        Hide();
        return;
    }
    if (VyxUScene* engine = EngineScene()) engine->SetGui3dHighlight(slot, value == 1 || value == 3, value >= 2);
    if (value != 0) Show();
}

void SelectionMarker::UpdatePosition()
{
    const jrx::SVec3 position = unit.GetPosition();
    // lastPosition changes only when a move is accepted, so small steps add up: after steps of
    // 0.04 along one axis the third, 0.12 away, is followed.
    if (!markers::MovedEnough(position, lastPosition)) return;
    lastPosition = position;
    jrx::SMat4_4 matrix(1.0f);
    if (!TactGame::GetGroundMatrix(position, kFootprint, kFootprint, kLift, matrix)) {
        Hide();
        return;
    }
    Show();
    if (TactScene* scene = markers::BattleScene()) {
        const jrx::SceneNode* parent = node ? scene->GetParentNode(node) : nullptr;
        // The ground matrix does not know the parent node, so it is made relative to it before it
        // becomes the node's transform.
        const jrx::SMat4_4 local = markers::RelativeTo(parent, matrix);
        scene->SetNodeTransform(node, &local);
    }
}

void SelectionMarker::Show()
{
    shown = true;
    if (TactScene* scene = markers::BattleScene()) scene->ShowNode(node);
}

void SelectionMarker::Hide()
{
    shown = false;
    if (TactScene* scene = markers::BattleScene()) scene->HideNode(node);
}

void SelectionMarker::Detach()
{
    if (TactScene* scene = markers::BattleScene()) scene->DeleteNode(node);
    node = nullptr;
}

void SelectionMarker::Release() { markers::ReleaseModel(model); }
