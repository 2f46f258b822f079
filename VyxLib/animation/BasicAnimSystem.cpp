/*
 * Brings the animation system up and down as one object reached through a static pointer. The
 * constructor makes itself current, links a skeleton manager if none is set, opens the handle,
 * then takes two skeleton types from the handle's registry and resolves the parameter indices. The
 * destructor undoes this in an order that keeps the registry alive until the types are released.
 * The other methods pass through the handle and do nothing, or return null, when what they need is
 * absent.
 */
#include "VyxLib/animation/BasicAnimSystem.h"

#include "VyxLib/animation/GameAnimParams.h"
#include "anim/physics/PhysSystem.h"
#include "anim/system/AnimSystem.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "tvk/report/LogFacility.h"

CBasicAnimSystem* CBasicAnimSystem::current = nullptr;

void CBasicAnimSystem::Create(bool withPhysics)
{
    // The old front end must be gone before the new constructor runs. Otherwise the new one would
    // find the old one's skeleton manager installed and not link it, and the old destructor would
    // then clear it.
    Destroy();
    // The constructor makes itself current.
    new CBasicAnimSystem(withPhysics);
}

// The destructor nulls the pointer itself, so a second call deletes null, which does nothing.
void CBasicAnimSystem::Destroy() { delete current; }

namespace {

// The skeleton manager of the application's main window, null without one.
jrx::SkeletonManager* MainWindowSkeletons()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetSkeletonManager() : nullptr;
}

}  // namespace

CBasicAnimSystem::CBasicAnimSystem(bool withPhysics)
{
    current = this;
    // Without engine skeletons a unit's body model would stand in its rest
    // pose at the root bone, its meshes and helpers never following the
    // animation. A manager installed before (a test's own) is kept.
    if (!g_animSkeletonManager) {
        g_animSkeletonManager = MainWindowSkeletons();
        linkedSkeletons = g_animSkeletonManager;
    }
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
    // Goes after the types, which are released through its registry, and before the physics
    // system, which it was given as a raw pointer.
    handle.reset();
    skeletonTypes.reset();
    ownPhysics.reset();
    // A manager that someone else installed in the meantime stays in place.
    if (linkedSkeletons && g_animSkeletonManager == linkedSkeletons) g_animSkeletonManager = nullptr;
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
