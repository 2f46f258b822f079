#pragma once
// Animation modifiers: changes to a composed pose during a part [relStart,
// relEnd] of the phase of the request that holds them. The rotation
// modifier turns the skeleton's bones by an extra rotation, fixed or
// animated from a start to an end rotation, for every bone or weighted by a
// named mask of the skeleton type.
//
// Records: ANIM_MODIFIER ... END_OF_ANIM_MODIFIER (REL_START, REL_END) and
// ROT_ANIM_MODIFIER ... END_OF_ROT_ANIM_MODIFIER (those, then
// ANIMATE_ROTATION, START_ROTATION, END_ROTATION, MASK). Results: 0 success,
// -1 failure.
#include "jrxkit/core/math/Quat.h"
#include "tvk/strings/String.h"

class CSkeletonMask;
class CSkeletonType;
namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx
namespace ZYMO {
class CSkeleton;
}

class CAnimModifier {
public:
    CAnimModifier() = default;
    virtual ~CAnimModifier() = default;
    CAnimModifier(const CAnimModifier&) = delete;
    CAnimModifier& operator=(const CAnimModifier&) = delete;

    virtual void Apply(ZYMO::CSkeleton& skeleton, float phase) = 0;
    // The whole block: keyword line, fields, end line.
    virtual int WriteBlock(jrx::CSaveStream& stream);
    virtual int WriteFields(jrx::CSaveStream& stream);
    // The block keyword, the fields, the end keyword.
    virtual int ReadBlock(jrx::CLoadStream& stream);
    // REL_START and REL_END in any order, up to the first other token
    // (pushed back). Always 0.
    virtual int ReadFields(jrx::CLoadStream& stream);

    float relStart = 0.0f;
    float relEnd = 1.0f;

protected:
    int ReadBlockAs(jrx::CLoadStream& stream, int head, int end);
    int WriteBlockAs(jrx::CSaveStream& stream, int head, int end);
};

class CRotAnimModifier : public CAnimModifier {
public:
    CRotAnimModifier() = default;

    // Turns the bones (see the .cpp); the phase is clamped to [0, 1] and
    // nothing happens outside [relStart, relEnd].
    void Apply(ZYMO::CSkeleton& skeleton, float phase) override;
    int WriteBlock(jrx::CSaveStream& stream) override;
    // The base fields, then ANIMATE_ROTATION, START_ROTATION, END_ROTATION
    // (only when animated) and MASK (the mask in use, "NULL" for none).
    int WriteFields(jrx::CSaveStream& stream) override;
    int ReadBlock(jrx::CLoadStream& stream) override;
    // The base fields first, then the rotation fields in any order. Does not
    // resolve the mask.
    int ReadFields(jrx::CLoadStream& stream) override;
    // mask := the skeleton type's named mask `maskName`; null for a null
    // type, an empty name, "NULL" or "null", or a name the type lacks.
    void ResolveMask(CSkeletonType* skeletonType);

    jrx::SQuat startRotation{0.0f, 0.0f, 0.0f, 1.0f};
    jrx::SQuat endRotation{0.0f, 0.0f, 0.0f, 1.0f};
    const CSkeletonMask* mask = nullptr;  // not owned
    bool animateRotation = false;
    tvk::CString maskName;
};
