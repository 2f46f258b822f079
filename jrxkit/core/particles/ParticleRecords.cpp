/*
 * Keeps two copies of each particle's hot fields in step, copying a quad only when the side asked
 * for is stale. Lanes go stale when a record is handed out for writing, records when LanesOfQuads
 * hands out lanes, and newest holds that state for each quad. Gather and Scatter do the copying
 * and must list the same fields, or a value changed on one side is lost when the other is
 * refreshed.
 */
#include "jrxkit/core/particles/ParticleRecords.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace jrx {

namespace {

// Rounds up, so 5 records take (5 + 3) / 4 = 2 quads and 0 records take none.
size_t RecordQuadsFor(size_t count) { return (count + CParticleRecords::kQuad - 1) / CParticleRecords::kQuad; }

}  // namespace

void CParticleRecords::assign(size_t count, const SParticle& value)
{
    records.assign(count, value);
    quads.assign(RecordQuadsFor(count), SParticleQuad{});
    newest.assign(RecordQuadsFor(count), ENewest::kRecords);
}

void CParticleRecords::resize(size_t count)
{
    // Values held only in lanes must reach the records first, because each quad is marked kRecords
    // below and its lanes then count as stale.
    data();
    records.resize(count);
    quads.resize(RecordQuadsFor(count));
    newest.assign(RecordQuadsFor(count), ENewest::kRecords);
}

size_t CParticleRecords::Checked(size_t i) const
{
    if (i >= records.size()) throw std::out_of_range("particle record index");
    return i;
}

const SParticle* CParticleRecords::data() const
{
    for (size_t q = 0; q < newest.size(); ++q) Read(q);
    return records.data();
}

SParticle* CParticleRecords::data()
{
    for (size_t q = 0; q < newest.size(); ++q) Write(q);
    return records.data();
}

std::vector<SParticle>& CParticleRecords::All()
{
    data();
    return records;
}

SParticleQuad* CParticleRecords::LanesOfQuads(size_t count)
{
    // Most quads are up to date already: find the others a byte search at a time.
    static_assert(sizeof(ENewest) == 1);
    const ENewest* state = newest.data();
    for (size_t q = 0; q < count; ++q) {
        const void* stale = std::memchr(state + q, int(ENewest::kRecords), count - q);
        if (!stale) break;
        q = size_t(static_cast<const ENewest*>(stale) - state);
        Gather(q);
    }
    // The caller may write any of these lanes, so even quads that were kBoth now count their
    // records as stale.
    std::fill_n(newest.begin(), count, ENewest::kLanes);
    return quads.data();
}

void CParticleRecords::Gather(size_t q)
{
    SParticleQuad& lanes = quads[q];
    const size_t first = q * kQuad;
    // The last quad may be part filled: with 6 records, quad 1 starts at record 4 and copies 2,
    // and its other lanes keep what they held.
    const size_t count = std::min(kQuad, records.size() - first);
    for (size_t r = 0; r < count; ++r) {
        const SParticle& p = records[first + r];
        const float velocity[3] = {p.velocity.x, p.velocity.y, p.velocity.z};
        for (int axis = 0; axis < 3; ++axis) {
            lanes.velocity[axis][r] = velocity[axis];
            lanes.position[axis][r] = p.matrix.m[12 + axis];
        }
        lanes.angle[r] = p.angle;
        lanes.angleSpeed[r] = p.angleSpeed;
        lanes.invMass[r] = p.invMass;
        lanes.age[r] = p.age;
        lanes.life[r] = p.life;
        lanes.size[r] = p.size;
        lanes.colorDif[r] = p.colorDif;
        lanes.sizeDif[r] = p.sizeDif;
        lanes.contact[r] = p.contact ? -1 : 0;
    }
}

void CParticleRecords::Scatter(size_t q) const
{
    const SParticleQuad& lanes = quads[q];
    const size_t first = q * kQuad;
    const size_t count = std::min(kQuad, records.size() - first);
    for (size_t r = 0; r < count; ++r) {
        SParticle& p = records[first + r];
        p.velocity = SVec3{lanes.velocity[0][r], lanes.velocity[1][r], lanes.velocity[2][r]};
        for (int axis = 0; axis < 3; ++axis) p.matrix.m[12 + axis] = lanes.position[axis][r];
        p.angle = lanes.angle[r];
        p.angleSpeed = lanes.angleSpeed[r];
        p.invMass = lanes.invMass[r];
        p.age = lanes.age[r];
        p.life = lanes.life[r];
        p.size = lanes.size[r];
        p.colorDif = lanes.colorDif[r];
        p.sizeDif = lanes.sizeDif[r];
        p.contact = lanes.contact[r] != 0;
    }
}

}  // namespace jrx
