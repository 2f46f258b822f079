#include "jrxkit/core/particles/ParticleColors.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace jrx {

namespace {

size_t QuadsFor(size_t count) { return (count + CParticleColors::kQuadFloats - 1) / CParticleColors::kQuadFloats; }

}  // namespace

void CParticleColors::assign(size_t count, float value)
{
    block.assign(count, value);
    quads.assign(QuadsFor(count), SColorQuad{});
    state.assign(QuadsFor(count), kCurrent);
}

void CParticleColors::resize(size_t count, float value)
{
    data();
    block.resize(count, value);
    quads.resize(QuadsFor(count));
    state.assign(QuadsFor(count), kCurrent);
}

const float* CParticleColors::data() const
{
    // After a walk most quads wait for their corners; between walks none.
    static_assert(sizeof(EState) == 1);
    const EState* first = state.data();
    for (size_t q = 0; q < state.size(); ++q) {
        const void* waiting = std::memchr(first + q, kWaiting, state.size() - q);
        if (!waiting) break;
        q = size_t(static_cast<const EState*>(waiting) - first);
        Read(q);
    }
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
    const SColorQuad& lanes = quads[q];
    __m128 rgba[4];
    for (int c = 0; c < 4; ++c) rgba[c] = _mm_load_ps(lanes.channel[c]);
    // From channels side by side to one colour per record.
    _MM_TRANSPOSE4_PS(rgba[0], rgba[1], rgba[2], rgba[3]);
    const size_t first = q * kQuadFloats;
    const size_t records = std::min(kQuadFloats, block.size() - first) / kRecordFloats;
    for (size_t r = 0; r < records; ++r)
        for (size_t corner = 0; corner < 4; ++corner)
            _mm_storeu_ps(block.data() + first + r * kRecordFloats + 4 * corner, rgba[r]);
}

}  // namespace jrx
