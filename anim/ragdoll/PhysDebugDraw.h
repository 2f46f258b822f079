#pragma once
// Where the debug views of the ragdoll physics go: OpenGL with GLU quadrics
// in the game, a recorder in tests. Positions are world coordinates,
// colours (r, g, b) from 0 to 1.
#include "jrxkit/core/math/Vector.h"

class CHammerForce;

class CPhysDebugSink {
public:
    virtual ~CPhysDebugSink() = default;
    virtual void Line(const jrx::SVec3& from, const jrx::SVec3& to, const jrx::SVec3& colour) = 0;
    // A cylinder of `radius` from `base` along `axis` (its length is the
    // cylinder's), open at both ends.
    virtual void Cylinder(const jrx::SVec3& base, const jrx::SVec3& axis, float radius, const jrx::SVec3& colour) = 0;
    virtual void Sphere(const jrx::SVec3& centre, float radius, const jrx::SVec3& colour) = 0;
};

// Immediate-mode drawing with GLU quadrics (10 slices, 10 stacks). While it
// lives, lighting and 2D texturing are off (when they were on); both are
// restored when it ends, and every shape pushes and pops the matrix it
// changes. Needs a current GL context.
class CGLPhysDebugDraw : public CPhysDebugSink {
public:
    CGLPhysDebugDraw();
    ~CGLPhysDebugDraw() override;
    CGLPhysDebugDraw(const CGLPhysDebugDraw&) = delete;
    CGLPhysDebugDraw& operator=(const CGLPhysDebugDraw&) = delete;

    void Line(const jrx::SVec3& from, const jrx::SVec3& to, const jrx::SVec3& colour) override;
    void Cylinder(const jrx::SVec3& base, const jrx::SVec3& axis, float radius, const jrx::SVec3& colour) override;
    void Sphere(const jrx::SVec3& centre, float radius, const jrx::SVec3& colour) override;

private:
    // A GLUquadric, kept opaque so that users need no GLU header.
    void* quadric;
    bool lighting;
    bool texturing;
};

// The hit as a cylinder of its radius along its contact segment in
// (0.1, 0.1, 0.5).
void DrawHammer(const CHammerForce& hit, CPhysDebugSink& sink);
