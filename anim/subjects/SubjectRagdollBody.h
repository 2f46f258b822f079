#pragma once
// The ragdoll body a subject owns as its full body: a copy of its skeleton
// type's body template at the subject's scale, which leaves the physics
// system before it is cleared.
#include "anim/ragdoll/RagdollBody.h"

class CSubject;

class CSubjectRagdollBody : public CRagdollBody {
public:
    // `copyFromType`: Clear, then an exact copy of the type's template (when
    // the type has one) rescaled to the subject's scale.
    CSubjectRagdollBody(CSubject* subject, bool copyFromType);
    ~CSubjectRagdollBody() override;

    // Removes the owner's registered physics body from the physics system,
    // then the base Clear.
    void Clear() override;

    CSubject* owner;  // not owned
};
