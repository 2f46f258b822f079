#pragma once
// Bodies assembled in code for the ragdoll tests: a capsule below each
// joint, the joint placed at the end of its parent's capsule.
#include <vector>

#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"

namespace body_builder {

struct SLink {
    int kind;                  // joint kind
    int parent;                // parent bone index, -1 for the root bone
    jrx::SVec3 jointPosition;  // joint origin in the parent frame
    jrx::SVec3 axis;           // capsule axis; the centre is axis / 2
    float radius;
};

// A body with one joint and capsule per link, sized for exactly their
// entries; false when a link is refused.
inline bool Build(CRagdollBody& body, const std::vector<SLink>& links)
{
    int entries = 0;
    for (const SLink& l : links) entries += l.kind == 1 ? 1 : (l.kind == 2 ? 4 : 7);
    if (!body.SetDofCount(entries)) return false;
    for (const SLink& l : links) {
        CRagdollBone* parent = l.parent < 0 ? &body.RootBone() : body.GetBone(l.parent);
        CRagdollJoint* joint = body.CreateJoint(parent, l.kind);
        if (!joint) return false;
        joint->frameFromParent.t = l.jointPosition;
        CCapsuleBone* bone = body.CreateBone(joint);
        if (!bone) return false;
        bone->radius = l.radius;
        bone->SetCenterOfMass(l.axis * 0.5f);
        bone->SetAxis(l.axis);
        bone->SetMassFromDensity(0.00035f);
        bone->Finish();
    }
    body.SetBaseJoint(0);
    body.UpdateTotalMass();
    body.UpdateTransforms();
    body.UpdateRadius();
    return true;
}

// A free root capsule along x followed by `kinds` joints in a chain, each
// capsule 10 long along x with radius 2.
inline bool BuildChain(CRagdollBody& body, const std::vector<int>& kinds)
{
    std::vector<SLink> links{{3, -1, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 2.0f}};
    for (size_t i = 0; i < kinds.size(); ++i)
        links.push_back({kinds[i], static_cast<int>(i), {10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 2.0f});
    return Build(body, links);
}

}  // namespace body_builder
