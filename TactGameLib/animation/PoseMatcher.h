#pragma once
// Compares a body's pose with the first frames of the animations of a
// folder through three named bones, each taken relative to the first of
// them, so that where the body lies does not count. The animation with the
// smallest distance below kLimit wins.
#include <array>
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

class CAnimType;
class AnimSubject;

class PoseMatcher {
public:
    static constexpr float kLimit = 1000.0f;

    // The bones of `subject`'s skeleton named `a`, `b` and `c`.
    PoseMatcher(const AnimSubject& subject, const char* a, const char* b, const char* c);

    // All three bones exist.
    bool IsValid() const;
    // The index in `folder` of the animation (its "TYPE") whose first
    // frame lies nearest the subject's assembled pose; its distance (sum of
    // the bones' distances) and time offset (0: the first frame). -1 when
    // the matcher is not valid or no animation comes below kLimit.
    int Match(const AnimSubject& subject, CAnimType* folder, float& distance, int32_t& timeOffset) const;

private:
    std::array<int, 3> bones{-1, -1, -1};
};
