/*
 * Ties the models a skin holds to its owner's engine skeleton and gives them back to the global
 * model manager. Bind does nothing until there is an owner with a skeleton, so it has to be called
 * once both exist; Clear undoes it and also runs on destruction.
 */
#include "anim/subjects/Skin.h"

#include "anim/subjects/Subject.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"

jrx::ModelManager* g_animModelManager = nullptr;

namespace ZYMO {

CSkin::~CSkin() { Clear(); }

void CSkin::Bind()
{
    jrx::BasicSkeleton* skeleton = owner ? owner->GetEngineSkeleton() : nullptr;
    if (!skeleton) return;
    for (jrx::Model* model : models)
        if (model) model->AttachSkeleton(skeleton);
    if (extraModelA) extraModelA->AttachSkeleton(skeleton);
    if (extraModelB) extraModelB->AttachSkeleton(skeleton);
}

void CSkin::ReleaseHeld(jrx::Model*& model)
{
    if (!model) return;
    // The skeleton is detached while the model is still held, since it must not be touched after
    // its release. Nulling the pointer lets Clear run twice.
    model->DetachSkeleton();
    jrx::CBasicModel* held = model;
    if (g_animModelManager) g_animModelManager->ReleaseModel(held, false);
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
        if (model) model->ReportMemory(held);
    if (extraModelA) extraModelA->ReportMemory(held);
    if (extraModelB) extraModelB->ReportMemory(held);
    return stats.Merge(held);
}

}  // namespace ZYMO
