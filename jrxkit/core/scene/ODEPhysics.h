#pragma once
// jrx::ODEPhysics: the rigid-body world of a scene: one ODE world with gravity
// along -z and automatic disabling of resting bodies, one hash space for
// collision geometry, one joint group for the contacts of a step, and one
// body-less geometry of the scene-geometry class (ODESceneGeometry.h) that
// stands for the scene's collision trees, so bodies collide with the level
// as well as with each other.
//
// Units: the world works in metres and seconds, the scene in centimetres and
// milliseconds; positions and lengths are multiplied by 100 on the way into
// the scene and by 0.01 on the way back. ODE is built in double precision:
// its values are `dReal` and are converted at these edges. Main thread only.
#include <ode/ode.h>

class CMemoryStats;

namespace jrx {

class UScene;

// Metres of the world per centimetre of the scene.
constexpr dReal kSceneToWorld = 0.01;

class ODEPhysics {
public:
    // At most this many contacts per colliding pair.
    static constexpr int kMaxContactsPerPair = 40;

    // Starts ODE for the process on first use (closed again at exit).
    ODEPhysics();
    // Destroy when the world exists.
    virtual ~ODEPhysics();
    ODEPhysics(const ODEPhysics&) = delete;
    ODEPhysics& operator=(const ODEPhysics&) = delete;
    // "ODEPhysics" with the object's size.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // Binds the world to `owner` (not null; a world bound to another scene
    // is destroyed first) and creates the world, space, joint group and the
    // scene geometry, whose data is `owner`.
    void Init(UScene* owner);
    // Destroys the joint group, the space (with every geometry in it, the
    // scene geometry among them) and the world, with its bodies.
    void Destroy();
    // Collides every pair of the space, advances the world by `milliseconds`
    // with the quick stepper and drops the step's contacts. ODE needs a
    // positive step: a step of 0 or less, or without a world, does nothing.
    void Step(int milliseconds);

    UScene* GetScene() const { return scene; }
    dWorldID GetWorld() const { return world; }
    dSpaceID GetSpace() const { return space; }
    dJointGroupID GetContactGroup() const { return contactGroup; }
    dGeomID GetSceneGeom() const { return sceneGeom; }

private:
    // Makes the contact joints of one pair whose boxes overlap.
    static void NearCallback(void* data, dGeomID o1, dGeomID o2);

    UScene* scene = nullptr;
    dWorldID world = nullptr;
    dSpaceID space = nullptr;
    dJointGroupID contactGroup = nullptr;
    dGeomID sceneGeom = nullptr;
};

}  // namespace jrx
