#include "anim/subjects/Skin.h"

#include "anim/subjects/Subject.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/services/Model.h"
#include "jrxkit/core/services/ModelManager.h"

jrx::ModelManager* g_animModelManager = nullptr;

namespace ZYMO {

CSkin::~CSkin() { Clear(); }

void CSkin::Bind()
{
    jrx::BasicSkeleton* skeleton = owner ? owner->GetEngineSkeleton() : nullptr;
    if (!skeleton) return;
    for (jrx::Model* model : models)
        if (model) model->BindToSkeleton(skeleton);
    if (extraModelA) extraModelA->BindToSkeleton(skeleton);
    if (extraModelB) extraModelB->BindToSkeleton(skeleton);
}

void CSkin::ReleaseHeld(jrx::Model*& model)
{
    if (!model) return;
    model->UnbindSkeleton();
    if (g_animModelManager)
        g_animModelManager->ReleaseModel(&model, false);
    else
        model = nullptr;
}

void CSkin::Clear()
{
    for (jrx::Model*& model : models) ReleaseHeld(model);
    models.clear();
    extraModels.clear();
    ReleaseHeld(extraModelA);
    ReleaseHeld(extraModelB);
}

CMemoryStats& CSkin::AddMemoryStats(CMemoryStats& stats) const
{
    stats.Add(static_cast<int32_t>(sizeof(*this)), "ZYMO::CSkin", false);
    CMemoryStats held;
    for (const jrx::Model* model : models)
        if (model) model->AddMemoryStats(held);
    if (extraModelA) extraModelA->AddMemoryStats(held);
    if (extraModelB) extraModelB->AddMemoryStats(held);
    return stats.Merge(held);
}

}  // namespace ZYMO
