#include "jrxkit/core/scene/ODEPhysics.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/ODESceneGeometry.h"

namespace jrx {

namespace {

constexpr dReal kWorldGravity = -9.81;
constexpr dReal kAutoDisableThreshold = 0.01;
constexpr int kAutoDisableSteps = 5;
constexpr dReal kCfm = 0.00001;
constexpr dReal kSurfaceLayer = 0.001;

// Bounce, soft CFM and the friction pyramid in both directions (0x3014);
// ODE's dContactApprox1 would add the rolling-friction approximation.
constexpr int kContactMode = dContactBounce | dContactSoftCFM | dContactApprox1_1 | dContactApprox1_2;
constexpr dReal kContactFriction = 1.0;
constexpr dReal kBounce = 0.5;
constexpr dReal kBounceVelocity = 0.5;
constexpr dReal kContactSoftCfm = 0.01;

// ODE for the whole process: started by the first world, closed at exit.
// A scene that lives until exit made its world first, so it is destroyed
// before ODE closes.
class COdeLibrary {
public:
    COdeLibrary()
    {
        dInitODE2(0);
        sceneGeometryClass = RegisterSceneGeometryClass();
    }
    ~COdeLibrary() { dCloseODE(); }
    COdeLibrary(const COdeLibrary&) = delete;
    COdeLibrary& operator=(const COdeLibrary&) = delete;

    int sceneGeometryClass = 0;
};

const COdeLibrary& OdeLibrary()
{
    static const COdeLibrary library;
    return library;
}

}  // namespace

ODEPhysics::ODEPhysics() { OdeLibrary(); }

ODEPhysics::~ODEPhysics()
{
    if (world) Destroy();
}

void ODEPhysics::Init(UScene* owner)
{
    if (world && scene != owner) Destroy();
    scene = owner;
    if (world) return;
    // The stepper reorders its constraints by the library's one generator,
    // which lives as long as the process: each world starts it over, so a
    // world steps the same from the same start, also after an earlier one.
    dRandSetSeed(0);
    world = dWorldCreate();
    space = dHashSpaceCreate(nullptr);
    contactGroup = dJointGroupCreate(0);
    dWorldSetGravity(world, 0, 0, kWorldGravity);
    dWorldSetAutoDisableFlag(world, 1);
    dWorldSetAutoDisableLinearThreshold(world, kAutoDisableThreshold);
    dWorldSetAutoDisableAngularThreshold(world, kAutoDisableThreshold);
    dWorldSetAutoDisableSteps(world, kAutoDisableSteps);
    dWorldSetAutoDisableTime(world, 0);
    dWorldSetCFM(world, kCfm);
    dWorldSetContactSurfaceLayer(world, kSurfaceLayer);
    sceneGeom = dCreateGeom(OdeLibrary().sceneGeometryClass);
    dSpaceAdd(space, sceneGeom);
    dGeomSetData(sceneGeom, scene);
    dGeomSetBody(sceneGeom, nullptr);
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
    sceneGeom = nullptr;
}

void ODEPhysics::Step(int milliseconds)
{
    if (!world || milliseconds <= 0) return;
    dSpaceCollide(space, this, &NearCallback);
    dWorldQuickStep(world, dReal(milliseconds) * 0.001);
    dJointGroupEmpty(contactGroup);
}

void ODEPhysics::NearCallback(void* data, dGeomID o1, dGeomID o2)
{
    const ODEPhysics& self = *static_cast<const ODEPhysics*>(data);
    const dBodyID b1 = dGeomGetBody(o1);
    const dBodyID b2 = dGeomGetBody(o2);
    if (b1 && b2 && dAreConnectedExcluding(b1, b2, dJointTypeContact)) return;
    dContact contacts[kMaxContactsPerPair] = {};
    const int count = dCollide(o1, o2, kMaxContactsPerPair, &contacts[0].geom, sizeof(dContact));
    for (int i = 0; i < count; ++i) {
        dSurfaceParameters& surface = contacts[i].surface;
        surface.mode = kContactMode;
        surface.mu = kContactFriction;
        surface.mu2 = 0;
        surface.bounce = kBounce;
        surface.bounce_vel = kBounceVelocity;
        surface.soft_cfm = kContactSoftCfm;
        const dJointID joint = dJointCreateContact(self.world, self.contactGroup, &contacts[i]);
        dJointAttach(joint, b1, b2);
    }
}

CMemoryStats& ODEPhysics::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "ODEPhysics");
    return stats;
}

}  // namespace jrx
