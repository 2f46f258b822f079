/*
 * Stores, copies, integrates, blends and saves the state arrays of a ragdoll body. Each of the
 * three arrays may be absent, so the operations work only on arrays that both sides have. Resize
 * is the one place that allocates, and Assign, Advance and Read go through it, which is how a
 * shape-fixed state keeps its arrays in place. The arithmetic operations cover the active range,
 * while Assign and Read copy all entries. The body state adds the quaternion starts, which
 * AlignQuaternionSigns and Blend consult.
 */
#include "anim/ragdoll/BodyState.h"

#include <algorithm>
#include <new>

#include "anim/io/InputLimits.h"
#include "anim/ragdoll/RefuseToken.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// The ids run in the order of kStateNames. kX, kV and kA must stay adjacent, since ReadStateBody
// uses id - kX as an array index.
enum EStateKeyword { kBeginState = 1, kDof, kX, kV, kA, kT, kEndState };
const char* const kStateNames[] = {"BEGIN_STATE", "DOF", "X", "V", "A", "T", "END_STATE"};
jrx::SKeywordTable<7> gStateKeywords(kStateNames);

// The three arrays of a state in record order, with their keywords.
constexpr int kArrayKeywords[3] = {kX, kV, kA};

// Sets `failed` but never clears it, so one flag can gather the outcome of several calls. The
// trailing parentheses on the new expression zero the entries.
std::unique_ptr<float[]> Allocate(bool wanted, int n, bool& failed)
{
    if (!wanted) return nullptr;
    std::unique_ptr<float[]> array(new (std::nothrow) float[static_cast<size_t>(n)]());
    if (!array) failed = true;
    return array;
}

// Reads what follows "BEGIN_STATE" into the fresh `scratch`.
int ReadStateBody(jrx::CLoadStream& stream, CPlainBodyState& scratch)
{
    // The record names its arrays before the count, so everything can be sized before values
    // arrive. For example, X V DOF 7 is followed by X with 7 floats, then V with 7 floats. Naming
    // an array twice has no further effect.
    bool declared[3] = {false, false, false};
    int id = stream.ReadKeyword();
    for (; id == kX || id == kV || id == kA; id = stream.ReadKeyword()) declared[id - kX] = true;
    if (id != kDof) return RefuseToken(stream);
    bool failed = false;
    const int n = stream.ReadInt(&failed);
    const int arrays = declared[0] + declared[1] + declared[2];
    if (failed || n < 0 || !ZYMO::FitsInput(stream, n, arrays)) return -1;
    // A state of no entries has no arrays and expects no values.
    const bool any = n > 0;
    if (!scratch.Resize(n, any && declared[0], any && declared[1], any && declared[2])) return -1;
    float* const targets[3] = {scratch.Coordinates(), scratch.Velocities(), scratch.Accelerations()};
    // The values must come in the order X, V, A, whatever order the names before DOF had.
    for (int k = 0; k < 3; ++k) {
        if (!targets[k]) continue;
        if (stream.ReadKeyword() != kArrayKeywords[k]) return RefuseToken(stream);
        if (stream.ReadFloats(targets[k], n) != n) return -1;
    }
    id = stream.ReadKeyword();
    // The time is optional; without it scratch keeps the time that Read gave it.
    if (id == kT) {
        scratch.time = stream.ReadFloat(&failed);
        if (failed) return -1;
        id = stream.ReadKeyword();
    }
    return id == kEndState ? 0 : RefuseToken(stream);
}

}  // namespace

bool CPlainBodyState::SameShape(const CPlainBodyState& other) const
{
    return count == other.count && !coordinates == !other.coordinates && !velocities == !other.velocities &&
           !accelerations == !other.accelerations;
}

// A matching shape returns before anything is touched, so old values and the active range survive;
// only a real change of shape gives zeroed arrays and the full range. Callers that need zeros must
// not rely on this call for them.
bool CPlainBodyState::Resize(int n, bool withCoordinates, bool withVelocities, bool withAccelerations)
{
    if (n == count && !coordinates == !withCoordinates && !velocities == !withVelocities &&
        !accelerations == !withAccelerations)
        return true;
    // Tested after the match above, so a shape-fixed state still accepts its own shape.
    if (shapeFixed || n < 0) return false;
    ReleaseArrays();
    bool failed = false;
    coordinates = Allocate(withCoordinates, n, failed);
    velocities = Allocate(withVelocities, n, failed);
    accelerations = Allocate(withAccelerations, n, failed);
    if (failed) {
        ReleaseArrays();
        return false;
    }
    count = n;
    rangeEnd = n;
    return true;
}

// Pointers obtained earlier from Coordinates, Velocities or Accelerations are invalid after this.
void CPlainBodyState::ReleaseArrays()
{
    coordinates.reset();
    velocities.reset();
    accelerations.reset();
    count = rangeFirst = rangeEnd = 0;
    shapeFixed = false;
}

bool CPlainBodyState::SetRange(int first, int end)
{
    // An empty range is refused too. With count 7, (3, 7) is accepted, while (4, 4) and (3, 8) are
    // not.
    if (first < 0 || first >= end || end > count) return false;
    rangeFirst = first;
    rangeEnd = end;
    return true;
}

// Does no bounds check: the caller must make sure that [first, end) lies within both states.
void CPlainBodyState::CopyEntries(const CPlainBodyState& other, int first, int end)
{
    const std::unique_ptr<float[]>* const mine[3] = {&coordinates, &velocities, &accelerations};
    const std::unique_ptr<float[]>* const theirs[3] = {&other.coordinates, &other.velocities, &other.accelerations};
    for (int k = 0; k < 3; ++k)
        if (*mine[k] && *theirs[k]) std::copy(theirs[k]->get() + first, theirs[k]->get() + end, mine[k]->get() + first);
}

// The range is the one of this state; the range of `other` plays no part.
void CPlainBodyState::CopyRange(const CPlainBodyState& other)
{
    if (!IsCompatible(other)) return;
    CopyEntries(other, rangeFirst, rangeEnd);
    time = other.time;
}

bool CPlainBodyState::Assign(const CPlainBodyState& other)
{
    if (&other == this) return true;
    if (!Resize(other.count, other.coordinates != nullptr, other.velocities != nullptr, other.accelerations != nullptr))
        return false;
    // Needed because Resize leaves the old range in place when the shapes already match.
    if (other.rangeFirst < other.rangeEnd && other.rangeEnd <= count) {
        rangeFirst = other.rangeFirst;
        rangeEnd = other.rangeEnd;
    }
    CopyEntries(other, 0, count);
    time = other.time;
    return true;
}

void CPlainBodyState::CopyBlock(int destinationIndex, int n, const CPlainBodyState& other, int sourceIndex)
{
    // Comparing with count - n instead of adding n to an index avoids integer overflow. With count
    // 7 and n 4 the last valid index is 3.
    const bool fits = n >= 0 && destinationIndex >= 0 && sourceIndex >= 0 && destinationIndex <= count - n &&
                      sourceIndex <= other.count - n;
    if (fits) {
        float* const mine[3] = {coordinates.get(), velocities.get(), accelerations.get()};
        const float* const theirs[3] = {other.coordinates.get(), other.velocities.get(), other.accelerations.get()};
        for (int k = 0; k < 3; ++k)
            if (mine[k] && theirs[k])
                std::copy(theirs[k] + sourceIndex, theirs[k] + sourceIndex + n, mine[k] + destinationIndex);
    }
    // The time is taken over even when the block did not fit and no entry was copied.
    time = other.time;
}

// Adds onto the present entries and leaves the time alone. Weights 0.5 and 0.5 on entries 2 and 4
// add 3.
void CPlainBodyState::AddWeighted(int n, const float* weights, const CPlainBodyState* const* states)
{
    float* const mine[3] = {coordinates.get(), velocities.get(), accelerations.get()};
    for (int s = 0; s < n; ++s) {
        const CPlainBodyState& other = *states[s];
        if (other.count != count) continue;
        const float* const theirs[3] = {other.coordinates.get(), other.velocities.get(), other.accelerations.get()};
        for (int k = 0; k < 3; ++k) {
            if (!mine[k] || !theirs[k]) continue;
            for (int i = rangeFirst; i < rangeEnd; ++i) mine[k][i] += weights[s] * theirs[k][i];
        }
    }
}

// This state must not be among `states`, because its range is zeroed before AddWeighted reads it.
// An array that none of the states has keeps its values.
void CPlainBodyState::Combine(int n, const float* weights, const CPlainBodyState* const* states)
{
    float* const mine[3] = {coordinates.get(), velocities.get(), accelerations.get()};
    for (int k = 0; k < 3; ++k) {
        bool shared = false;
        for (int s = 0; s < n; ++s) {
            const CPlainBodyState& other = *states[s];
            const float* const theirs[3] = {other.coordinates.get(), other.velocities.get(), other.accelerations.get()};
            shared = shared || theirs[k] != nullptr;
        }
        if (mine[k] && shared) std::fill(mine[k] + rangeFirst, mine[k] + rangeEnd, 0.0f);
    }
    AddWeighted(n, weights, states);
}

// `base` and `derivative` may be this state itself: each entry's coordinate is computed before its
// velocity, so it uses the old rate. With q 1, v 2, a 3 and dt 0.5, q becomes 2 and v 3.5.
// Quaternion entries advance as plain numbers and so drift from unit length, which a joint's
// Normalize has to correct.
void CPlainBodyState::Advance(const CPlainBodyState& base, const CPlainBodyState& derivative, float dt)
{
    // A missing acceleration array alone does not force a resize; the loop then skips it. If
    // Resize refuses, the step is dropped and the time stays unchanged.
    const bool lacks = (!coordinates && base.coordinates) || (!velocities && base.velocities);
    if (!IsCompatible(base) || lacks) {
        if (!Resize(base.count, base.coordinates != nullptr, base.velocities != nullptr, base.accelerations != nullptr))
            return;
    }
    // The derivative's rates are used only when it has this count.
    const bool rates = derivative.count == count;
    const float* const qRate = rates ? derivative.velocities.get() : nullptr;
    const float* const vRate = rates ? derivative.accelerations.get() : nullptr;
    for (int i = rangeFirst; i < rangeEnd; ++i) {
        if (coordinates && base.coordinates) coordinates[i] = base.coordinates[i] + (qRate ? dt * qRate[i] : 0.0f);
        if (velocities && base.velocities) velocities[i] = base.velocities[i] + (vRate ? dt * vRate[i] : 0.0f);
        if (accelerations && base.accelerations) accelerations[i] = base.accelerations[i];
    }
    time = base.time + dt;
}

int CPlainBodyState::Read(jrx::CLoadStream& stream)
{
    gStateKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginState) return RefuseToken(stream);
    CPlainBodyState scratch;
    // Carries the present time over, so a record without a time leaves it as it was.
    scratch.time = time;
    const int result = ReadStateBody(stream, scratch);
    if (result != 0) return result;
    // A shape-fixed state takes only its own shape: Resize refuses any other.
    if (!Resize(scratch.count, scratch.coordinates != nullptr, scratch.velocities != nullptr,
                scratch.accelerations != nullptr))
        return -1;
    // Copies all entries, not just the active range, since the record holds the whole state.
    CopyEntries(scratch, 0, count);
    time = scratch.time;
    return 0;
}

// Lists the arrays present before the count, the order ReadStateBody needs.
int CPlainBodyState::Write(jrx::CSaveStream& stream) const
{
    gStateKeywords.Install(stream);
    stream.WriteKeyword(kBeginState);
    stream.IndentIn();
    const float* const arrays[3] = {coordinates.get(), velocities.get(), accelerations.get()};
    for (int k = 0; k < 3; ++k)
        if (arrays[k]) stream.WriteKeyword(kArrayKeywords[k]);
    stream.WriteKeywordIntLine(kDof, count);
    for (int k = 0; k < 3; ++k) {
        if (!arrays[k]) continue;
        stream.WriteKeyword(kArrayKeywords[k]);
        stream.WriteFloats(arrays[k], count);
        stream.EndLine();
    }
    stream.WriteKeywordFloatLine(kT, time);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndState);
    return 0;
}

void CBodyState::CopyFrom(const CBodyState& other)
{
    if (quaternionStarts.empty()) quaternionStarts = other.quaternionStarts;
    CopyRange(other);
}

bool CBodyState::Assign(const CPlainBodyState& other)
{
    // A plain state has no quaternion list, so the old starts could not be trusted to match the
    // new entries. They are gone even if the assignment is then refused.
    quaternionStarts.clear();
    return CPlainBodyState::Assign(other);
}

bool CBodyState::AssignAll(const CBodyState& other)
{
    // The qualified call bypasses the override that empties the list, so a refusal leaves the list
    // intact.
    if (!CPlainBodyState::Assign(other)) return false;
    CopyQuaternionStarts(other);
    return true;
}

// A quaternion takes four entries, so with count 7 the highest start is 3. Add starts in ascending
// order, because Blend walks the list once from front to back.
bool CBodyState::AddQuaternionStart(int i)
{
    const bool hasArray = Coordinates() || Velocities() || Accelerations();
    if (i < 0 || i + 3 >= Count() || !hasArray) return false;
    quaternionStarts.push_back(i);
    return true;
}

// A quaternion and its negative stand for the same rotation, so the flip changes only the path of
// a blend: (1, 0, 0, 0) against (-1, 0, 0, 0) has dot product -1 and is negated. All listed starts
// are handled, whatever the active range.
void CBodyState::AlignQuaternionSigns(const CBodyState& other)
{
    float* const q = Coordinates();
    const float* const o = other.Coordinates();
    if (!q || !o || other.Count() != Count()) return;
    for (const int i : quaternionStarts) {
        if (i + 3 >= Count()) continue;  // left over from a larger shape
        const float dot = q[i] * o[i] + q[i + 1] * o[i + 1] + q[i + 2] * o[i + 2] + q[i + 3] * o[i + 3];
        if (dot < 0.0f)
            for (int k = 0; k < 4; ++k) q[i + k] = -q[i + k];
    }
}

// The time is not blended. The range should not cut through a quaternion: one that starts inside
// is written whole, even past the range end, and one that starts before it has its remaining
// entries blended linearly.
void CBodyState::Blend(float t, const CBodyState& a, const CBodyState& b)
{
    float* const q = Coordinates();
    const float* const qa = a.Coordinates();
    const float* const qb = b.Coordinates();
    if (!q || !qa || !qb || a.Count() != Count() || b.Count() != Count()) return;
    if (!SameQuaternionLayout(a) || !SameQuaternionLayout(b)) return;
    auto next = quaternionStarts.begin();
    for (int i = RangeFirst(); i < RangeEnd();) {
        while (next != quaternionStarts.end() && *next < i) ++next;
        if (next != quaternionStarts.end() && *next == i && i + 3 < Count()) {
            // Stored w, x, y, z; the quaternion type holds x, y, z, w.
            const jrx::SQuat from{qa[i + 1], qa[i + 2], qa[i + 3], qa[i]};
            const jrx::SQuat to{qb[i + 1], qb[i + 2], qb[i + 3], qb[i]};
            jrx::SQuat r;
            r.Slerp(from, to, t);
            q[i] = r.w;
            q[i + 1] = r.x;
            q[i + 2] = r.y;
            q[i + 3] = r.z;
            i += 4;
            continue;
        }
        // With t 0.25, entries 2 and 6 give 3.
        q[i] = (1.0f - t) * qa[i] + t * qb[i];
        ++i;
    }
}
