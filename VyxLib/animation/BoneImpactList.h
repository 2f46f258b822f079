#pragma once
// The impacts a unit's bones took in the ragdoll simulation, one entry per
// bone of interest, from which the strongest is reported at most once per
// spacing interval. Strengths are impact vector lengths; thresholds are
// given in hit strengths and scaled by the physics impact scale 0.00098.
// Times are game milliseconds. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Vector.h"

class BoneImpactList {
public:
    struct SEntry {
        bool active = false;
        int32_t time = 0;
        jrx::SVec3 firstPosition{0.0f, 0.0f, 0.0f};
        jrx::SVec3 secondPosition{0.0f, 0.0f, 0.0f};
        jrx::SVec3 impact{0.0f, 0.0f, 0.0f};
        float strength = 0.0f;
        int bone = -1;
        float threshold = 75.0f;
    };

    static constexpr float kImpactScale = 0.00098f;
    static constexpr float kDefaultThreshold = 75.0f;

    // An entry for `bone` (ignored when negative or already there) with
    // `threshold` scaled; 0 or less takes the default.
    void Add(int bone, float threshold);
    // Stores an impact of a bone with an entry; active while its strength
    // is above 0.001. A change of active marks the list changed.
    void Report(int bone, const jrx::SVec3& firstPosition, const jrx::SVec3& secondPosition, const jrx::SVec3& impact,
                int32_t time);
    // Null earlier than the spacing after the last report; else the active
    // entry strongest above its own threshold (the first on ties), whose
    // time becomes the last report's; null when none is above.
    const SEntry* TakeStrongest(int32_t time);
    void ClearActive();

    int GetCount() const { return static_cast<int>(entries.size()); }
    const SEntry* Find(int bone) const;
    bool IsChanged() const { return changed; }

    int32_t lastReportTime = 0;
    int32_t spacing = 1000;

private:
    int PositionOf(int bone) const;

    std::vector<int> entryOfBone;  // -1: no entry
    std::vector<SEntry> entries;
    bool changed = false;
};
