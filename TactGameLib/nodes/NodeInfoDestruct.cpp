/*
 * Turns hit points into a damage stage and the model that shows it, and keeps the marker arrow in
 * step with its flag. ApplyDamage and ResetDamage change only the hit points and the destroyed
 * flag, so UpdateActiveModel has to run afterwards to refresh activeModel. SetActiveModel goes the
 * other way, from stage to hit points, with the same band arithmetic.
 */
#include "TactGameLib/nodes/NodeInfoDestruct.h"

#include <algorithm>

#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/scene/SceneObject.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

// Stage 0 holds down to this share of hpMax.
constexpr float kIntactShare = 0.8f;

// Rounds down after the float product: 100 gives 80, 7 gives 5.
int32_t IntactThreshold(int32_t hpMax) { return static_cast<int32_t>(static_cast<float>(hpMax) * kIntactShare); }

}  // namespace

NodeInfoDestruct::NodeInfoDestruct(NodeInfo* parentNode, const SNodeInfoPlace& place, SDestructParams params)
    : NodeInfo(kDestruct, parentNode, place),
      sturdiness(params.sturdiness),
      hp(params.sturdiness),
      hpMax(params.sturdiness),
      damageModels(std::move(params.damageModels)),
      effectsPath(std::move(params.effectsPath)),
      destructibleByPlayer(params.destructibleByPlayer),
      canBeDestructed(params.canBeDestructed)
{
    // The wreck must leave the list because the list's length is the stage count: three models
    // here mean two stages and a wreck.
    if (params.lastModelIsWreck && !damageModels.empty()) {
        hasDestruct = damageModels.back();
        damageModels.pop_back();
    }
}

int32_t NodeInfoDestruct::ApplyDamage(int32_t amount)
{
    if (isDestroyedNow) return 0;
    if (hp > amount) return hp -= amount;
    if (!canBeDestructed) return hp = 1;
    isDestroyedNow = true;
    return hp = 0;
}

void NodeInfoDestruct::ResetDamage()
{
    isDestroyedNow = false;
    hp = hpMax;
}

jrx::SceneNode* NodeInfoDestruct::GetActiveModel() const
{
    return activeModel >= 0 && activeModel < StageCount() ? damageModels[static_cast<size_t>(activeModel)]
                                                          : hasDestruct;
}

jrx::SceneNode* NodeInfoDestruct::UpdateActiveModel()
{
    const int32_t n = StageCount();
    if (isDestroyedNow) {
        // One past the last stage, which GetActiveModel answers with the wreck.
        activeModel = n;
        return hasDestruct;
    }
    activeModel = 0;
    const int32_t threshold = IntactThreshold(hpMax);
    if (n > 1 && hp < threshold) {
        // With hpMax 100 and three stages the threshold is 80 and the step 40: 79 hit points give
        // 2 - 1 = stage 1, 39 give stage 2.
        const int32_t step = threshold / (n - 1);
        const int32_t stage = step > 0 ? n - 1 - hp / step : 0;
        // Rounding can push the result below 0: threshold 5 and four stages give step 1, so 4 hit
        // points yield -1, shown as stage 0.
        activeModel = stage >= 0 && stage < n ? stage : 0;
    }
    return activeModel < n ? damageModels[static_cast<size_t>(activeModel)] : nullptr;
}

bool NodeInfoDestruct::SetActiveModel(int32_t stage)
{
    const int32_t n = StageCount();
    if (stage < 0 || stage >= n) return false;
    activeModel = stage;
    if (stage == 0) {
        hp = hpMax;
    } else {
        const int32_t band = n >= 2 ? IntactThreshold(hpMax) / (n - 1) : 0;
        // With hpMax 100 and three stages, stage 1 gets 1 * 40 + 20 = 60, which UpdateActiveModel
        // maps back to stage 1.
        hp = std::min(n >= 2 ? (n - stage - 1) * band + band / 2 : hpMax, hpMax);
        if (hp > 0) {
            isDestroyedNow = false;
        } else {
            isDestroyedNow = canBeDestructed;
            hp = canBeDestructed ? 0 : 1;
        }
    }
    UpdateActiveModel();
    return true;
}

void NodeInfoDestruct::SetMarked(bool flag, SceneObject* scene)
{
    marked = flag;
    UpdateMarker(scene);
}

void NodeInfoDestruct::UpdateMarker(SceneObject* scene)
{
    if (!sceneNode || !scene || !scene->GetScene()) return;
    if (!marked) {
        if (marker) scene->DeleteNode(marker);
        // Cleared so that marking again makes a new arrow instead of keeping a deleted node's
        // pointer.
        marker = nullptr;
        return;
    }
    if (marker) return;
    jrx::SMat4_4 place(1.0f);
    if (const jrx::SAABox3* box = SceneObject::GetNodeBounds(sceneNode); box && box->IsValid()) {
        const jrx::SVec3 centre = box->Center();
        place = jrx::SMat4_4(jrx::SVec3{centre.x, centre.y, box->max.z + kMarkerLift});
    }
    const CPGraphicList* graphics = GetPGraphicList();
    const std::string file = graphics ? graphics->GetFile(kMarkerGraphic) : std::string();
    marker = scene->AddModelFromFiles(sceneNode, nullptr, file.c_str(), nullptr, nullptr, nullptr, &place, 0, false);
}
