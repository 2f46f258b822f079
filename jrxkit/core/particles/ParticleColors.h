#pragma once
// jrx::CParticleColors: the colour block of a system's records as drawing
// uploads it, 16 floats a record (corners 0 to 3, r, g, b, a each), with
// the colours the four-at-a-time walk works out held a second time four
// records side by side (SColorQuad), so that the walk stores whole vector
// lanes and no corners.
//
// Indices and sizes count floats, as in the block. The walk never reads
// the lanes back, it overwrites a quad's lanes whole (CLaneWriter), which
// makes them newer than the quad's block. Every access to the block through
// this class first brings the block of that quad up to date from its lanes
// (each record's colour into all four of its corners). Even the const
// accessors may do so: main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace jrx {

// Channel c (r, g, b, a) of record 4q + r in lane r of the quad's channel.
struct alignas(16) SColorQuad {
    float channel[4][4];
};

class CParticleColors {
    // Whether a quad's lanes are newer than its block.
    enum EState : uint8_t { kCurrent, kWaiting };

public:
    static constexpr size_t kRecordFloats = 16;
    static constexpr size_t kQuadFloats = 4 * kRecordFloats;

    using value_type = float;
    using iterator = float*;
    using const_iterator = const float*;

    size_t size() const { return block.size(); }
    bool empty() const { return block.empty(); }
    // `count` floats of `value`; the old colours go.
    void assign(size_t count, float value);
    // Keeps the first floats, new ones `value`.
    void resize(size_t count, float value);
    // Drops every colour and frees the memory.
    void clear() { *this = CParticleColors{}; }

    const float& operator[](size_t i) const
    {
        Read(i / kQuadFloats);
        return block[i];
    }
    float& operator[](size_t i)
    {
        Read(i / kQuadFloats);
        return block[i];
    }
    const float* data() const;
    float* data();
    const float* begin() const { return data(); }
    const float* end() const { return begin() + size(); }
    float* begin() { return data(); }
    float* end() { return begin() + size(); }
    bool operator==(const CParticleColors& other) const { return Current() == other.Current(); }

    // Bytes of the block and the lanes.
    size_t Bytes() const { return block.size() * sizeof(float) + quads.size() * sizeof(SColorQuad); }

    // Where the walk writes the colours of whole quads, valid until the
    // colours change size.
    class CLaneWriter {
    public:
        // The lanes of quad q, from now on its newest colours: the caller
        // fills all sixteen floats.
        [[gnu::always_inline]] SColorQuad& Overwrite(size_t q) const
        {
            state[q] = kWaiting;
            return quads[q];
        }

    private:
        friend class CParticleColors;
        SColorQuad* quads = nullptr;
        EState* state = nullptr;
    };
    // Lanes for every quad; only a quad whose four records the block holds
    // may be overwritten.
    CLaneWriter Lanes();

private:
    void Read(size_t q) const
    {
        if (state[q] != kWaiting) return;
        Scatter(q);
        state[q] = kCurrent;
    }
    const std::vector<float>& Current() const;
    // Each record of quad q that the block holds from the lanes.
    void Scatter(size_t q) const;

    mutable std::vector<float> block;
    std::vector<SColorQuad> quads;
    mutable std::vector<EState> state;
};

}  // namespace jrx
