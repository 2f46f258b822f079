#pragma once
// State vectors of ragdoll bodies: coordinates q, their rates dq/dt and their
// second derivatives, one float per degree of freedom, with the time the
// state belongs to and an active index range that the range operations
// cover.
//
// Two variants: the plain state (the increment buffers of the integrator)
// and the body state, which also lists where quaternions (w, x, y, z) start so
// that blending and sign alignment treat them as rotations.
//
// A state that a body has sized for its joints is shape-fixed (FixShape):
// joints keep pointers into its arrays, so nothing reallocates them until
// ReleaseArrays. Resize and the record reader then refuse any other shape.
#include <memory>
#include <vector>

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CPlainBodyState {
public:
    CPlainBodyState() = default;
    virtual ~CPlainBodyState() = default;
    CPlainBodyState(const CPlainBodyState&) = delete;
    CPlainBodyState& operator=(const CPlainBodyState&) = delete;

    // Copies the active range of every array both have, then the time; only
    // when IsCompatible.
    virtual void CopyRange(const CPlainBodyState& other);
    // Full copy of shape, range, entries and time. False when the arrays
    // could not be allocated (this is then empty) or this is shape-fixed and
    // `other`'s shape differs (this is then unchanged).
    virtual bool Assign(const CPlainBodyState& other);
    // Same entry count.
    virtual bool IsCompatible(const CPlainBodyState& other) const { return count == other.count; }

    // True at once when `n` and the arrays present already match; otherwise
    // frees the arrays, sets count n and range [0, n) and allocates the
    // requested arrays (contents zero). Allocation failure leaves an empty
    // state and gives false; so does a negative `n`. A shape-fixed state
    // refuses any other shape (false, unchanged).
    bool Resize(int n, bool withCoordinates, bool withVelocities, bool withAccelerations);
    // Accepted only when 0 <= first < end <= count; otherwise nothing changes.
    bool SetRange(int first, int end);
    // Copies `n` entries of every array both have from `other` at
    // `sourceIndex` to this at `destinationIndex`, and the time. Blocks that
    // do not fit either state are skipped.
    void CopyBlock(int destinationIndex, int n, const CPlainBodyState& other, int sourceIndex);
    // this[i] += weights[k] x states[k][i] over the active range, for each of
    // the `n` states and each array both have. States of another count are
    // skipped.
    void AddWeighted(int n, const float* weights, const CPlainBodyState* const* states);
    // Zeroes, over the active range, each array that one of the states also
    // has, then AddWeighted.
    void Combine(int n, const float* weights, const CPlainBodyState* const* states);
    // The Euler step: this = base + dt x derivative's rates over the active
    // range (q from the derivative's velocities, v from its accelerations;
    // plain copies of base where the derivative lacks them); accelerations
    // are copied from base. First resized like base when this does not fit
    // it. time = base.time + dt.
    void Advance(const CPlainBodyState& base, const CPlainBodyState& derivative, float dt);

    // Marks the current arrays as shared with their users (see above).
    void FixShape() { shapeFixed = true; }
    bool IsShapeFixed() const { return shapeFixed; }
    // Frees every array (count and range 0) and lifts the shape fix.
    void ReleaseArrays();

    // The "BEGIN_STATE" record. Read: 0, or -1 with the offending token
    // pushed back and this state unchanged. Counts are checked against the
    // input left before anything is sized. Write always gives 0.
    int Read(jrx::CLoadStream& stream);
    int Write(jrx::CSaveStream& stream) const;

    float* Coordinates() { return coordinates.get(); }
    float* Velocities() { return velocities.get(); }
    float* Accelerations() { return accelerations.get(); }
    const float* Coordinates() const { return coordinates.get(); }
    const float* Velocities() const { return velocities.get(); }
    const float* Accelerations() const { return accelerations.get(); }
    int Count() const { return count; }
    int RangeFirst() const { return rangeFirst; }
    int RangeEnd() const { return rangeEnd; }
    bool SameShape(const CPlainBodyState& other) const;

    // Time of the state in milliseconds.
    float time = 0.0f;

protected:
    // Entries [first, end) of every array both have, copied from `other`.
    void CopyEntries(const CPlainBodyState& other, int first, int end);

private:
    std::unique_ptr<float[]> coordinates;
    std::unique_ptr<float[]> velocities;
    std::unique_ptr<float[]> accelerations;
    int rangeFirst = 0;
    int rangeEnd = 0;
    int count = 0;
    bool shapeFixed = false;
};

// Resize and Read keep the quaternion list; starts that no longer fit the
// count are skipped by the quaternion operations.
class CBodyState : public CPlainBodyState {
public:
    // Takes `other`'s quaternion list when this one is empty, then CopyRange.
    void CopyFrom(const CBodyState& other);
    // Empties the quaternion list, then the plain Assign.
    bool Assign(const CPlainBodyState& other) override;
    // The plain Assign, then `other`'s quaternion list.
    bool AssignAll(const CBodyState& other);

    // Appends `i` when 0 <= i, i + 3 < count and the state has an array; no
    // test for duplicates. False when refused.
    bool AddQuaternionStart(int i);
    void CopyQuaternionStarts(const CBodyState& other) { quaternionStarts = other.quaternionStarts; }
    bool SameQuaternionLayout(const CBodyState& other) const { return quaternionStarts == other.quaternionStarts; }
    const std::vector<int>& QuaternionStarts() const { return quaternionStarts; }
    // Negates each listed quaternion of this whose dot product with the same
    // quaternion of `other` is negative, so a later blend takes the short way.
    void AlignQuaternionSigns(const CBodyState& other);
    // Coordinates of the active range = blend of `a` (t 0) and `b` (t 1):
    // linear for plain entries, spherical for each listed quaternion. Nothing
    // happens unless a and b have this count and quaternion layout and all
    // three have coordinates.
    void Blend(float t, const CBodyState& a, const CBodyState& b);

private:
    std::vector<int> quaternionStarts;
};
