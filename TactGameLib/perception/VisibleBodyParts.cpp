/*
 * Builds a bit mask of a placed unit's body parts by testing the line of sight from the eyes to
 * each part's helper on the model.
 */
#include "TactGameLib/perception/VisibleBodyParts.h"

#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/scene/SceneObject.h"

int32_t VisibleBodyParts(const jrx::SVec3& eyes, const TactUnit* target)
{
    const CUnitModel* model = target && target->placed ? target->GetModel() : nullptr;
    const SceneObject* scene = model ? model->GetSceneObject() : nullptr;
    if (!scene || !model->GetRootNode()) return 0;
    int32_t mask = 0;
    for (int part = 0; part < CUnitModel::kPartCount; ++part) {
        jrx::SVec3 helper;
        const int index = model->GetPartIndex(static_cast<CUnitModel::EPart>(part));
        if (index < 0 || !scene->GetHelperPositionByIndex(model->GetBody().GetNode(), index, helper)) continue;
        // Each part sets the bit of its own number: parts 0 and 3 in sight give 1 + 8 = 9.
        if (LineOfSight(eyes, helper)) mask |= 1 << part;
    }
    return mask;
}
