#pragma once
// jrx::ODEPhysics: the rigid-body world of a scene: one ODE world with gravity
// along -z and automatic disabling of resting bodies, one hash space for
// collision geometry and one joint group for the contacts of a step. The
// world works in metres and seconds, the scene in centimetres and
// milliseconds. This build holds the world's life cycle only; stepping,
// contacts and the scene's own collision geometry come with the particle
// bodies. Main thread only.
#include <ode/ode.h>

class CMemoryStats;

namespace jrx {

class UScene;

class ODEPhysics {
public:
    ODEPhysics();
    virtual ~ODEPhysics();
    ODEPhysics(const ODEPhysics&) = delete;
    ODEPhysics& operator=(const ODEPhysics&) = delete;
    // "ODEPhysics" with the object's size.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // Binds the world to `owner` (a world bound to another scene is
    // destroyed first) and creates the world, space and joint group.
    void Init(UScene* owner);
    // Destroys the joint group, the space and the world, in that order.
    void Destroy();

    UScene* GetScene() const { return scene; }
    dWorldID GetWorld() const { return world; }
    dSpaceID GetSpace() const { return space; }
    dJointGroupID GetContactGroup() const { return contactGroup; }

private:
    UScene* scene = nullptr;
    dWorldID world = nullptr;
    dSpaceID space = nullptr;
    dJointGroupID contactGroup = nullptr;
};

}  // namespace jrx
