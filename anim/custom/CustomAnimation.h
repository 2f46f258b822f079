#pragma once
// Custom animations: an animation source built from up to `capacity`
// sub-animations (stored animations, frame sets, nested custom animations),
// each mapped onto a part of the custom animation's phase and blended in
// with a weight that may follow a curve. The advanced form adds a turn of
// the root over a part of the phase and a fixed root offset per entry; every
// animation request plays one.
//
// Records: CUSTOM_ANIMATION ... END_OF_CUSTOM_ANIMATION and
// ADV_CUSTOM_ANIMATION ... END_OF_ADV_CUSTOM_ANIMATION. Read starts after the
// record keyword (whoever dispatches on it consumed it); Write writes it.
// Results: 0 success, -1 failure (the animation is then cleared).
//
// Ownership: an entry's source is deleted with the animation when `owned`
// is set; a pooled animation (kind 3) that is not owned is given back to the
// pool; anything else is only forgotten. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "anim/sources/AnimSource.h"

class CAnimPool;

class CCustomAnimation : public CAnimSource {
public:
    struct SSubAnim {
        CAnimSource* source = nullptr;
        int32_t interpType = 0;  // 0: blended into the result; else posed only
        int32_t weightType = 0;  // weight curve, see WeightAt
        float weight = 1.0f;
        float relStart = 0.0f;   // sub-animation phase at the start of its span
        float relLength = 1.0f;  // sub-animation phase covered by its span
        float relStartInParent = 0.0f;
        float relEndInParent = 1.0f;
        float speed = 1.0f;  // time factor, used for the duration
        bool owned = false;
        bool inverted = false;  // entry 0: the parent phase runs backwards
    };

    // `pool` (not owned, may be null) serves ANIM_NAME entries; the entry
    // table holds `capacity` entries (negative counts as 0).
    CCustomAnimation(CAnimPool* pool, int capacity);
    ~CCustomAnimation() override;

    int GetKind() const override { return kCustom; }
    bool IsKindOf(int kind) const override { return kind == kCustom || kind == kBase; }
    // Nothing without entries; the phase is clamped to [0, maxPhase].
    void SetPhase(float phase, ZYMO::CFrame* target) override;
    void GetRootPosition(float phase, jrx::SVec3& out) override;
    void SetSkeleton(ZYMO::CSkeleton* target) override;
    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) override;

    // Clear, then the other's pool, entries and duration. Owned sources are
    // copied (through their records), pooled ones take a new pool
    // reference, so neither animation deletes what the other still uses.
    virtual void CopyFrom(const CCustomAnimation& other);
    // Gives every source back (see the ownership rule above); no entries,
    // duration 0, maxPhase 1.
    virtual void Clear();
    virtual void ApplyPhase(float phase, ZYMO::CFrame* target);
    virtual int ReadBody(jrx::CLoadStream& stream);
    virtual int WriteBody(jrx::CSaveStream& stream);

    // Fills the next entry and answers the new count; -1 (nothing added)
    // when the table is full. The source is bound to the skeleton.
    int AddSubAnim(CAnimSource* source, int interpType, int weightType, float relStart, float relLength, float speed,
                   float weight, bool owned, bool inverted, float relStartInParent, float relEndInParent);
    // The duration from the entries' sources (stored as length, at least 0).
    int ComputeDuration();
    // The largest amount by which an entry's weight leaves [0, 1], nested
    // custom animations included; 0 when none does.
    float GetWeightOvershoot() const;
    // Weight of entry `i` at phase `t` by its curve: 0 constant, 1 rising
    // linearly, 2 smooth rise, 3 falling linearly; other curves 0.
    float WeightAt(float t, int i) const;

    int GetCount() const { return static_cast<int>(count); }
    int GetCapacity() const { return capacity; }
    const SSubAnim& GetEntry(int i) const { return entries[static_cast<size_t>(i)]; }
    SSubAnim& Entry(int i) { return entries[static_cast<size_t>(i)]; }
    CAnimPool* GetPool() const { return pool; }

    float lastPhase = -1.0f;
    float maxPhase = 1.0f;

protected:
    // Reads the source record whose keyword `keyword` was just read; owned
    // and bound to the skeleton. Null when it fails.
    CAnimSource* ReadSource(jrx::CLoadStream& stream, int keyword);
    // A copy of `source` made through its record, or null.
    CAnimSource* CopySource(CAnimSource& source);
    void GiveBack(SSubAnim& entry);
    // Replaces the entry table with `n` empty entries.
    virtual void Resize(int n);
    // The end keyword of this form's record.
    virtual int EndKeyword() const;
    virtual int HeadKeyword() const;
    int ReadSubAnims(jrx::CLoadStream& stream);
    int ReadSubAnim(jrx::CLoadStream& stream, SSubAnim& entry);

    uint32_t count = 0;
    std::vector<SSubAnim> entries;
    CAnimPool* pool;
    int32_t capacity;
    std::unique_ptr<ZYMO::CFrame> frame;
};

class CAdvCustomAnimation : public CCustomAnimation {
public:
    // Also diff tables of `capacity` entries, all flags clear.
    CAdvCustomAnimation(CAnimPool* pool, int capacity);

    int GetKind() const override { return kAdvancedCustom; }
    bool IsKindOf(int kind) const override { return kind == kAdvancedCustom || CCustomAnimation::IsKindOf(kind); }
    void GetRootPosition(float phase, jrx::SVec3& out) override;
    void CopyFrom(const CCustomAnimation& other) override;
    // Also clears the diff flags and the rotation.
    void Clear() override;
    void ApplyPhase(float phase, ZYMO::CFrame* target) override;
    // Rotation and DIFFS, then the SUBANIMS part.
    int ReadBody(jrx::CLoadStream& stream) override;
    int WriteBody(jrx::CSaveStream& stream) override;

    void SetRotation(float angle, float start, float end);
    // The root's turn at `t` (clamped to [0, 1]): 0 up to rotStart, then a
    // smooth rise to `rotation` at rotEnd.
    float GetTurnAt(float t) const;
    void SetDiff(int i, const jrx::SVec3& diff);
    bool HasDiff(int i) const { return i >= 0 && i < static_cast<int>(diffFlags.size()) && diffFlags[size_t(i)]; }
    const jrx::SVec3& GetDiff(int i) const { return diffs[static_cast<size_t>(i)]; }

    float rotation = 0.0f;  // radians
    float rotStart = 0.0f;
    float rotEnd = 0.0f;

protected:
    // The diff tables follow the entry table.
    void Resize(int n) override;
    int EndKeyword() const override;
    int HeadKeyword() const override;

private:
    // The first entry from 1 on whose weight at `t` is not exactly 1, or
    // the count.
    int FindBase(float t) const;
    void PoseEntry(int i, float u, ZYMO::CFrame* target);
    int ReadDiffs(jrx::CLoadStream& stream);

    std::vector<uint8_t> diffFlags;
    std::vector<jrx::SVec3> diffs;
};
