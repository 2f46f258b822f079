/*
 * Gives a subject its own scaled copy of the skeleton type's ragdoll and takes it out of the
 * physics system before its data is cleared.
 */
#include "anim/subjects/SubjectRagdollBody.h"

#include "anim/subjects/Subject.h"
#include "anim/subjects/SubjectPhysBody.h"
#include "anim/types/SkeletonType.h"

CSubjectRagdollBody::CSubjectRagdollBody(CSubject* subject, bool copyFromType) : owner(subject)
{
    if (!copyFromType) return;
    Clear();
    const CSkeletonType* type = subject ? subject->GetSkeletonType() : nullptr;
    const CRagdollBody* source = type ? type->GetBodyTemplate() : nullptr;
    if (!source) return;
    CopyFrom(*source, 6);
    Rescale(subject->GetScale());
}

CSubjectRagdollBody::~CSubjectRagdollBody() = default;

void CSubjectRagdollBody::Clear()
{
    CSubjectPhysBody* held = owner ? owner->GetPhysicsBody() : nullptr;
    // Another ragdoll body of the same subject can be cleared without unregistering the one in
    // use.
    if (held && held->body == this) held->Unregister();
    CRagdollBody::Clear();
}
