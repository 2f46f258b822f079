// Damage to destructible map objects and what a changed look causes: the
// fields under the object recomputed, the logic node graph's passages and
// the pass words updated, a door half's door told.
//
// A damage stage's model is shown by enabling it and hidden by disabling
// it, as the map-object builder left them: a disabled model neither draws
// nor collides, so the fields under a destroyed wall become free.
#include <cmath>
#include <numbers>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/BoxOps.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

void ShowModel(jrx::SceneNode* model)
{
    if (model) model->Enable();
}

void HideModel(jrx::SceneNode* model)
{
    if (model) model->Disable();
}

jrx::SceneNode* IntactModel(const NodeInfoDestruct& node)
{
    return node.damageModels.empty() ? nullptr : node.damageModels.front();
}

// Whether the sphere (centre, radius) meets the cone from `apex` along the
// unit vector `axis` with half-angle `half` (radians, below pi / 2).
bool SphereMeetsCone(const jrx::SVec3& centre, float radius, const jrx::SVec3& apex, const jrx::SVec3& axis, float half)
{
    const float sine = std::sin(half), cosine = std::cos(half);
    // The apex moved back so that the widened cone holds every sphere that
    // touches the cone itself.
    const jrx::SVec3 fromBack = centre - (apex - axis * (radius / sine));
    const float along = axis.Dot(fromBack);
    if (along <= 0.0f || along * along < fromBack.LengthSq() * cosine * cosine) return false;
    // Inside the widened cone but behind the apex: only a sphere holding
    // the apex meets the cone.
    const jrx::SVec3 fromApex = centre - apex;
    const float behind = -axis.Dot(fromApex);
    if (behind > 0.0f && behind * behind >= fromApex.LengthSq() * sine * sine)
        return fromApex.LengthSq() <= radius * radius;
    return true;
}

// Pre-order over the tree; a node `visit` answers false for is skipped
// with its subtree.
template <typename Fn>
void VisitUnlessSkipped(NodeInfo& node, Fn& visit)
{
    if (!visit(node)) return;
    for (const std::unique_ptr<NodeInfo>& child : node.Children()) VisitUnlessSkipped(*child, visit);
}

}  // namespace

void NodesInfoMng::DamageNode(NodeInfo* node, int32_t damage)
{
    if (damage < 1 || !node || !node->AsDestruct()) return;
    node->AsDestruct()->ApplyDamage(damage);
    AfterDamage(*node->AsDestruct());
}

void NodesInfoMng::DamageBox(const jrx::SVec3& centre, int32_t damage, float radius)
{
    if (damage <= 0 || !root) return;
    ComputeBoxes(*root, true);
    const float query[6] = {centre.x + radius, centre.y + radius, centre.z + radius,
                            centre.x - radius, centre.y - radius, centre.z - radius};
    auto visit = [&](NodeInfo& node) {
        if (!BoxesOverlap(node.bounds, query)) return false;
        if (NodeInfoDestruct* destructible = node.AsDestruct())
            HitDestructible(*destructible, BoxDistance(node.bounds, centre), radius, damage);
        return true;
    };
    VisitUnlessSkipped(*root, visit);
}

// An angle of 180 or more leaves no side of the apex out of reach, so only
// narrower cones skip objects.
void NodesInfoMng::DamageCone(const jrx::SVec3& from, const jrx::SVec3& to, float radius, float angleDegrees,
                              int32_t damage)
{
    if (damage <= 0 || !root) return;
    ComputeBoxes(*root, true);
    jrx::SVec3 axis = to - from;
    const float length = axis.Length();
    if (length > 0.0f) axis = axis / length;
    const float half = angleDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f;
    const bool narrow = angleDegrees < 180.0f && length > 0.0f;
    auto visit = [&](NodeInfo& node) {
        if (narrow) {
            const jrx::SVec3 centre = BoxCentre(node.bounds);
            const float sphere = 0.5f * jrx::SVec3{node.bounds[0] - node.bounds[3], node.bounds[1] - node.bounds[4],
                                                   node.bounds[2] - node.bounds[5]}
                                            .Length();
            if (!SphereMeetsCone(centre, sphere, from, axis, half)) return false;
        }
        if (NodeInfoDestruct* destructible = node.AsDestruct())
            HitDestructible(*destructible, BoxDistance(node.bounds, from), radius, damage);
        return true;
    };
    VisitUnlessSkipped(*root, visit);
}

void NodesInfoMng::HitDestructible(NodeInfoDestruct& node, float distance, float radius, int32_t damage)
{
    if (!(radius > distance)) return;
    node.ApplyDamage(static_cast<int32_t>((1.0f - std::sqrt(distance / radius)) * static_cast<float>(damage)));
    AfterDamage(node);
}

void NodesInfoMng::AfterDamage(NodeInfoDestruct& node)
{
    jrx::SceneNode* shown = node.GetActiveModel();
    if (node.UpdateActiveModel() == shown) return;
    ShowDamageModel(node);
    if (!node.isDestroyedNow) return;
    ShowWreckIfDestroyed(node);
    FieldUpdate(node);
    DoorUpdate(node);
}

// Every stage and the wreck hidden, the stage for the hit points shown.
void NodesInfoMng::ShowDamageModel(NodeInfoDestruct& node) const
{
    for (jrx::SceneNode* model : node.damageModels) HideModel(model);
    HideModel(node.hasDestruct);
    ShowModel(node.GetActiveModel());
}

void NodesInfoMng::ShowWreckIfDestroyed(NodeInfoDestruct& node) const
{
    if (node.isDestroyedNow) {
        HideModel(IntactModel(node));
        ShowModel(node.hasDestruct);
    } else {
        ShowModel(IntactModel(node));
        HideModel(node.hasDestruct);
    }
}

void NodesInfoMng::Refresh(NodeInfo* node, bool force, bool recomputeFields, bool showIntactModel)
{
    NodeInfoDestruct* destructible = node ? node->AsDestruct() : nullptr;
    if (!destructible) return;
    jrx::SceneNode* shown = destructible->GetActiveModel();
    if (destructible->UpdateActiveModel() == shown && !force) return;
    ShowDamageModel(*destructible);
    if (!destructible->isDestroyedNow && !showIntactModel) return;
    ShowWreckIfDestroyed(*destructible);
    if (recomputeFields) FieldUpdate(*destructible);
    DoorUpdate(*destructible);
}

void NodesInfoMng::RefreshNode(NodeInfo* node)
{
    NodeInfoDestruct* destructible = node ? node->AsDestruct() : nullptr;
    if (!destructible) return;
    destructible->ResetDamage();
    jrx::SceneNode* shown = destructible->GetActiveModel();
    if (destructible->UpdateActiveModel() == shown) return;
    ShowDamageModel(*destructible);
    ShowWreckIfDestroyed(*destructible);
    FieldUpdate(*destructible);
    DoorUpdate(*destructible);
}

void NodesInfoMng::FieldUpdate(const NodeInfo& node) const
{
    FieldMng* grid = TactGame::GetFieldMng();
    TactScene* scene = TactGame::GetTactScene();
    if (!grid || !scene) return;
    std::vector<Field*> changed;
    grid->UpdateInBox(*scene, node.bounds, changed);
    if (LogicNodeTree* graph = TactGame::GetLogicNodeTree()) graph->UpdateAfterChange(changed);
    if (ShapeMng* shapes = TactGame::GetShapeMng()) shapes->RecomputePassWords(changed);
}

void NodesInfoMng::DoorUpdate(const NodeInfo& node) const
{
    DoorMng* doors = TactGame::GetDoorMng();
    if (!doors || !node.parent || node.parent->GetKind() != NodeInfo::kDoor) return;
    if (Door* door = doors->GetDoor(doors->FindDoorByModel(node.sceneNode))) door->UpdateVisual();
}
