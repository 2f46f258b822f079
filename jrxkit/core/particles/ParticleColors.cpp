#include "jrxkit/core/particles/ParticleColors.h"

#include <xmmintrin.h>

#include <algorithm>
#include <utility>

namespace jrx {

namespace {

size_t ColorQuadsFor(size_t count) { return (count + CParticleColors::kQuadFloats - 1) / CParticleColors::kQuadFloats; }

constexpr size_t kQuadRecords = CParticleColors::kQuadFloats / CParticleColors::kRecordFloats;

// The first `records` colours of `lanes` into all four corners of each.
[[gnu::always_inline]] inline void StoreCorners(const SColorQuad& lanes, size_t records, float* corners)
{
    __m128 rgba[4];
    for (int c = 0; c < 4; ++c) rgba[c] = _mm_load_ps(lanes.channel[c]);
    // From channels side by side to one colour per record.
    _MM_TRANSPOSE4_PS(rgba[0], rgba[1], rgba[2], rgba[3]);
    for (size_t r = 0; r < records; ++r)
        for (size_t corner = 0; corner < 4; ++corner)
            _mm_storeu_ps(corners + r * CParticleColors::kRecordFloats + 4 * corner, rgba[r]);
}

}  // namespace

void CParticleColors::assign(size_t count, float value)
{
    block.assign(count, value);
    quads.assign(ColorQuadsFor(count), SColorQuad{});
    state.assign(ColorQuadsFor(count), kCurrent);
}

void CParticleColors::resize(size_t count, float value)
{
    data();
    block.resize(count, value);
    quads.resize(ColorQuadsFor(count));
    state.assign(ColorQuadsFor(count), kCurrent);
}

const float* CParticleColors::data() const
{
    // After a walk most quads wait for their corners: one loop with the
    // corners folded in, the quad of the last records apart.
    const size_t whole = block.size() / kQuadFloats;
    EState* const states = state.data();
    const SColorQuad* const lanes = quads.data();
    float* const corners = block.data();
    for (size_t q = 0; q < whole; ++q) {
        if (states[q] != kWaiting) continue;
        states[q] = kCurrent;
        StoreCorners(lanes[q], kQuadRecords, corners + q * kQuadFloats);
    }
    if (whole < state.size()) Read(whole);
    return block.data();
}

float* CParticleColors::data()
{
    std::as_const(*this).data();
    return block.data();
}

const std::vector<float>& CParticleColors::Current() const
{
    data();
    return block;
}

CParticleColors::CLaneWriter CParticleColors::Lanes()
{
    CLaneWriter writer;
    writer.quads = quads.data();
    writer.state = state.data();
    return writer;
}

void CParticleColors::Scatter(size_t q) const
{
    const size_t first = q * kQuadFloats;
    StoreCorners(quads[q], std::min(kQuadFloats, block.size() - first) / kRecordFloats, block.data() + first);
}

}  // namespace jrx
