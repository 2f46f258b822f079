#include "jrxkit/core/scene/ODEPhysics.h"

#include <mutex>

#include "jrxkit/core/memory/MemoryStats.h"

namespace jrx {

namespace {

constexpr dReal kGravity = -9.81;
constexpr dReal kAutoDisableThreshold = 0.01;
constexpr int kAutoDisableSteps = 5;
constexpr dReal kCfm = 0.00001;
constexpr dReal kSurfaceLayer = 0.001;

// ODE is initialised once for the whole process and never closed: worlds of
// later scenes reuse it.
void InitOdeOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { dInitODE2(0); });
}

}  // namespace

ODEPhysics::ODEPhysics() { InitOdeOnce(); }

ODEPhysics::~ODEPhysics()
{
    if (world) Destroy();
}

void ODEPhysics::Init(UScene* owner)
{
    if (world && scene != owner) Destroy();
    scene = owner;
    if (world) return;
    world = dWorldCreate();
    space = dHashSpaceCreate(nullptr);
    contactGroup = dJointGroupCreate(0);
    dWorldSetGravity(world, 0, 0, kGravity);
    dWorldSetAutoDisableFlag(world, 1);
    dWorldSetAutoDisableLinearThreshold(world, kAutoDisableThreshold);
    dWorldSetAutoDisableAngularThreshold(world, kAutoDisableThreshold);
    dWorldSetAutoDisableSteps(world, kAutoDisableSteps);
    dWorldSetAutoDisableTime(world, 0);
    dWorldSetCFM(world, kCfm);
    dWorldSetContactSurfaceLayer(world, kSurfaceLayer);
}

void ODEPhysics::Destroy()
{
    if (!world) return;
    dJointGroupDestroy(contactGroup);
    dSpaceDestroy(space);
    dWorldDestroy(world);
    contactGroup = nullptr;
    space = nullptr;
    world = nullptr;
}

CMemoryStats& ODEPhysics::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "ODEPhysics");
    return stats;
}

}  // namespace jrx
