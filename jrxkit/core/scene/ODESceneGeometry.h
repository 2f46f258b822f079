#pragma once
// The ODE geometry class that stands for a scene's static collision
// geometry. A geometry of the class has no body and an infinite box, so
// every body geometry of the space is paired with it; its data is the
// owning jrx::UScene. Against spheres, boxes and capsules its colliders ask
// every node of the scene's collision-node list, in list order, for contacts
// with the node's collision tree; any other class gets no contacts.
//
// Contacts name the scene geometry as g1 and the body's geometry as g2; the
// normal points from the body into the level. A box or capsule gets one
// contact per tree contact (at most the caller's maximum, the low 16 bits of
// dCollide's flags); a sphere gets one contact that averages all of its
// tree contacts. Each contact written also leaves a blue debug point in the
// scene for one frame.
#include <ode/ode.h>

namespace jrx {

// Registers the class with ODE (once per ODE initialisation) and answers its
// class number.
int RegisterSceneGeometryClass();

}  // namespace jrx
