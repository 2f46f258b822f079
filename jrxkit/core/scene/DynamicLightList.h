#pragma once
// jrx::DynamicLightList: the short-lived point lights of a scene (muzzle
// flashes, explosions) and, once a frame, the choice of at most six of them
// for the omni slots of the scene's light data. Lights wholly inside the
// view come first, then those crossing its edge, strongest first; a light
// that stays chosen keeps its slot, so a steady set writes nothing and the
// lit materials are not touched again. Main thread only.
#include <array>
#include <climits>
#include <cstddef>
#include <map>
#include <vector>

#include "jrxkit/core/math/Vector.h"

namespace jrx {

struct SFrustum;
struct SLightData;

class DynamicLightList {
public:
    static constexpr int kNoLight = INT_MAX;
    static constexpr int kSlotCount = 6;

    // The eight numbers a caller passes and the selection compares.
    struct SLight {
        float x, y, z;
        float red, green, blue;
        float intensity;
        float radius;
        bool operator==(const SLight&) const = default;
    };

    DynamicLightList() = default;
    DynamicLightList(const DynamicLightList&) = delete;
    DynamicLightList& operator=(const DynamicLightList&) = delete;
    virtual ~DynamicLightList() = default;

    // Stores the light until `lifetime` ms after the last Expire time (0:
    // until the list goes) and answers its id; ids are never reused.
    int Add(const SVec3& position, const float* colour, float intensity, float radius, int lifetime);
    // Takes `time` as now and removes every light that expired before it.
    void Expire(int time);
    // Chooses the lights for the six omni slots of `lightData` as seen by
    // `frustum` and writes the slots whose light changed; `changed` (may be
    // null) tells whether any slot was written.
    void Select(const SFrustum* frustum, SLightData* lightData, bool* changed);

    int GetLightCount() const { return int(lights.size()); }
    // The id held by omni slot `slot`, -1 when it is empty.
    int GetSlotId(int slot) const { return slots[std::size_t(slot)].id; }

private:
    struct SEntry {
        SLight light;
        int expiry;  // 0: never
    };
    struct SCandidate {
        const SEntry* entry;
        int id;
        float score;
    };
    struct SSlot {
        SLight light{};
        int id = -1;
    };

    void Classify(const SFrustum& frustum);
    void ChooseCandidates();
    void KeepSlots();
    bool WriteSlots(SLightData& data);

    std::map<int, SEntry> lights;
    int nextId = 0;
    int now = 0;
    std::array<SCandidate, kSlotCount> candidates{};
    std::array<SSlot, kSlotCount> slots{};
    // Working lists of one selection, kept to spare allocations.
    std::vector<SCandidate> inside;
    std::vector<SCandidate> crossing;
};

}  // namespace jrx
