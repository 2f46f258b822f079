#include "jrxkit/core/scene/DynamicLightList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/scene/LightData.h"

namespace jrx {

namespace {

// A light whose numbers give no score ranks last, so the order stays strict.
float Score(const DynamicLightList::SLight& light)
{
    const float score = (light.red + light.green + light.blue) * light.intensity * light.radius * light.radius;
    return std::isnan(score) ? -std::numeric_limits<float>::infinity() : score;
}

// The attenuation of the omni shader: 1 / (1 + factor * d^2) falls to 0.1 at
// the radius. The radius counts whole units and at least 1, so that tiny
// lights (and radii that are no number) do not divide by zero.
float AttenuationFactor(float radius)
{
    const float whole = radius >= 1.0f ? std::trunc(radius) : 1.0f;
    return 0.9f / (0.1f * whole * whole);
}

}  // namespace

int DynamicLightList::Add(const SVec3& position, const float* colour, float intensity, float radius, int lifetime)
{
    const int id = nextId;
    if (lights.count(id)) return kNoLight;
    const SLight light{position.x, position.y, position.z, colour[0], colour[1], colour[2], intensity, radius};
    lights.emplace(id, SEntry{light, lifetime != 0 ? now + lifetime : 0});
    // After two billion lights the ids start again at 0 rather than
    // overflowing; an id still present then refuses the light.
    nextId = nextId < kNoLight - 1 ? nextId + 1 : 0;
    return id;
}

void DynamicLightList::Expire(int time)
{
    now = time;
    std::erase_if(lights, [time](const auto& item) { return item.second.expiry != 0 && item.second.expiry < time; });
}

void DynamicLightList::Select(const SFrustum* frustum, SLightData* lightData, bool* changed)
{
    inside.clear();
    crossing.clear();
    if (frustum) Classify(*frustum);
    ChooseCandidates();
    KeepSlots();
    const bool written = lightData && WriteSlots(*lightData);
    if (changed) *changed = written;
}

void DynamicLightList::Classify(const SFrustum& frustum)
{
    for (const auto& [id, entry] : lights) {
        const SLight& l = entry.light;
        const int where = SphereInFrustum(frustum, SVec3{l.x, l.y, l.z}, l.radius);
        if (where == 0) continue;
        (where == 2 ? inside : crossing).push_back({&entry, id, Score(l)});
    }
}

// The six strongest of the inside list, filled up from the crossing list.
// Only the leading six of each list need to be in order.
void DynamicLightList::ChooseCandidates()
{
    const auto stronger = [](const SCandidate& a, const SCandidate& b) { return a.score > b.score; };
    size_t count = 0;
    for (std::vector<SCandidate>* list : {&inside, &crossing}) {
        const size_t take = std::min(list->size(), size_t(kSlotCount) - count);
        std::partial_sort(list->begin(), list->begin() + std::ptrdiff_t(take), list->end(), stronger);
        for (size_t i = 0; i < take; ++i) candidates[count++] = (*list)[i];
    }
    for (; count < size_t(kSlotCount); ++count) candidates[count] = {nullptr, -1, 0.0f};
}

void DynamicLightList::KeepSlots()
{
    for (int j = 0; j < kSlotCount; ++j) {
        const int id = slots[size_t(j)].id;
        if (id == -1) continue;
        for (int k = 0; k < kSlotCount; ++k) {
            if (k != j && candidates[size_t(k)].entry && candidates[size_t(k)].id == id) {
                std::swap(candidates[size_t(k)], candidates[size_t(j)]);
                break;
            }
        }
    }
}

bool DynamicLightList::WriteSlots(SLightData& data)
{
    bool written = false;
    int used = 0;
    for (int j = 0; j < kSlotCount; ++j) {
        SSlot& slot = slots[size_t(j)];
        const SCandidate& candidate = candidates[size_t(j)];
        float* position = data.omniPositions[j];
        float* colour = data.omniColours[j];
        if (candidate.entry) {
            const SLight& l = candidate.entry->light;
            if (slot.id == -1 || !(slot.light == l)) {
                position[0] = l.x;
                position[1] = l.y;
                position[2] = l.z;
                position[3] = AttenuationFactor(l.radius);
                colour[0] = l.red;
                colour[1] = l.green;
                colour[2] = l.blue;
                colour[3] = 1.0f;
                written = true;
            }
            slot = {l, candidate.id};
            ++used;
        } else {
            if (slot.id != -1) {
                std::fill(position, position + 4, 0.0f);
                position[2] = SLightData::kParkedZ;
                std::fill(colour, colour + 4, 0.0f);
                written = true;
            }
            slot.id = -1;
        }
    }
    data.omniCount = used;
    return written;
}

}  // namespace jrx
