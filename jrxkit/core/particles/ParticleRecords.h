#pragma once
// jrx::CParticleRecords: the particle records of a system, together with
// the fields every sub-step of a plain sprite reads and writes held a
// second time four records side by side (SParticleQuad), so that the
// four-at-a-time walk loads and stores whole vector lanes without
// rearranging records.
//
// For each quad of records (4q .. 4q + 3) one side is the newest. Every
// access to a record through this class first brings the records of its
// quad up to date from the lanes; the four-at-a-time walk takes a quad's
// lanes through Lanes(), which first brings them up to date from the
// records. Whoever moved a particle last, a reader never sees an older
// value. Reading through the const accessors leaves both sides current, so
// that drawing between two walks costs no second copy; the other accessors
// hand out records that may be written and leave the records newest.
// Even the const accessors may copy lanes into records: main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jrxkit/core/particles/ParticleDefinition.h"

namespace jrx {

// Field f of record 4q + r in lane r of the quad's field.
struct alignas(16) SParticleQuad {
    float velocity[3][4];
    float position[3][4];
    float angle[4];
    float angleSpeed[4];
    float invMass[4];
    int32_t age[4];
    int32_t life[4];
    float size[4];
    float colorDif[4];
    float sizeDif[4];
    // All bits set for a record that rests.
    int32_t contact[4];
};

// A quad that reached a plane in a four-at-a-time walk: its number and
// where its records were before the step, so that it can bounce after the
// walk.
struct alignas(16) SParticleQuadContact {
    float before[3][4];
    int32_t quad;
};

class CParticleRecords {
public:
    static constexpr size_t kQuad = 4;

    size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    // `count` copies of `value`; the old records go.
    void assign(size_t count, const SParticle& value);
    // Keeps the first records, new ones value-initialised.
    void resize(size_t count);
    // Drops every record and frees the memory.
    void clear() { *this = CParticleRecords{}; }

    const SParticle& operator[](size_t i) const
    {
        Read(i / kQuad);
        return records[i];
    }
    SParticle& operator[](size_t i)
    {
        Write(i / kQuad);
        return records[i];
    }
    const SParticle& at(size_t i) const { return (*this)[Checked(i)]; }
    SParticle& at(size_t i) { return (*this)[Checked(i)]; }
    const SParticle* data() const;
    SParticle* data();
    // Every record, up to date and free to change.
    std::vector<SParticle>& All();

    // Bytes of the records and their lanes.
    size_t Bytes() const { return records.size() * sizeof(SParticle) + quads.size() * sizeof(SParticleQuad); }

    // The lanes of quads 0 .. count - 1, up to date and free to change; their
    // records must exist. Until a record of a quad is next asked for (or the
    // records change size), its lanes are the newest.
    SParticleQuad* LanesOfQuads(size_t count);

    // The lanes of quad q when they hold its newest values, else null (the
    // records do); changes nothing, so that a reader of a few hot fields
    // takes them from where they are.
    const SParticleQuad* NewestLanes(size_t q) const { return newest[q] == ENewest::kRecords ? nullptr : &quads[q]; }

private:
    enum class ENewest : uint8_t { kRecords, kLanes, kBoth };

    void Read(size_t q) const
    {
        if (newest[q] != ENewest::kLanes) return;
        Scatter(q);
        newest[q] = ENewest::kBoth;
    }
    void Write(size_t q)
    {
        Read(q);
        newest[q] = ENewest::kRecords;
    }
    size_t Checked(size_t i) const;
    // Lanes from records and records from lanes, for the four records of
    // quad q that exist.
    void Gather(size_t q);
    void Scatter(size_t q) const;

    mutable std::vector<SParticle> records;
    std::vector<SParticleQuad> quads;
    mutable std::vector<ENewest> newest;
};

}  // namespace jrx
