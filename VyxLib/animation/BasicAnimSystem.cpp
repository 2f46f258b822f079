#include "VyxLib/animation/BasicAnimSystem.h"

#include "VyxLib/animation/GameAnimParams.h"
#include "anim/physics/PhysSystem.h"
#include "anim/system/AnimSystem.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "tvk/report/LogFacility.h"

CBasicAnimSystem* CBasicAnimSystem::current = nullptr;

void CBasicAnimSystem::Create(bool withPhysics)
{
    Destroy();
    // The constructor makes itself current.
    new CBasicAnimSystem(withPhysics);
}

void CBasicAnimSystem::Destroy() { delete current; }

CBasicAnimSystem::CBasicAnimSystem(bool withPhysics)
{
    current = this;
    handle = std::make_unique<CAnimSystemHandle>();
    if (withPhysics) ownPhysics = std::make_unique<CPhysSystem>();
    if (handle->Open(kFolder, kParamFile, 0, ownPhysics.get()) != 0) {
        tvk::SetAssertLocation("VyxLib/BasicAnimSystem", 91);
        tvk::AssertReport("CBasicAnimSystem::CBasicAnimSystem - can not initialize ZYMO animation system!");
    }
    g_animFrontEndSwitch = false;
    g_animSavePhysicsState = true;
    skeletonTypes = std::make_unique<std::array<CSkeletonType*, 2>>();
    skeletonTypes->fill(nullptr);
    ReloadSkeletonTypes();
    ResolveGameAnimParams();
}

CBasicAnimSystem::~CBasicAnimSystem()
{
    if (current == this) current = nullptr;
    ReleaseSkeletonTypes();
    handle.reset();
    skeletonTypes.reset();
    ownPhysics.reset();
}

void CBasicAnimSystem::ReloadSkeletonTypes()
{
    if (!skeletonTypes) return;
    ReleaseSkeletonTypes();
    CSkeletonTypeRegistry* registry = handle ? handle->GetRegistry() : nullptr;
    if (!registry) return;
    const char* const names[2] = {kHumanoidType, kWomanType};
    for (size_t i = 0; i < 2; ++i) {
        CSkeletonType* type = registry->GetSkeletonType(tvk::CString(names[i]), true);
        (*skeletonTypes)[i] = type;
        if (type) type->Prepare();
    }
}

void CBasicAnimSystem::ReleaseSkeletonTypes()
{
    CSkeletonTypeRegistry* registry = handle ? handle->GetRegistry() : nullptr;
    if (!skeletonTypes || !registry) return;
    for (CSkeletonType*& type : *skeletonTypes)
        if (type) registry->Release(&type);
}

void CBasicAnimSystem::SetPhysicsTerrain(PhysicsScene* scene)
{
    CPhysSystem* active = handle ? handle->GetPhysics() : nullptr;
    if (active) active->SetScene(scene);
}

void CBasicAnimSystem::SetActivePhysics(CPhysSystem* system)
{
    if (handle) handle->SetPhysics(system ? system : ownPhysics.get());
}

CSkeletonType* CBasicAnimSystem::GetSkeletonType(int which) const
{
    return skeletonTypes && (which == 0 || which == 1) ? (*skeletonTypes)[static_cast<size_t>(which)] : nullptr;
}
