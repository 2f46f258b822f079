/*
 * Plays several sub-animations as one, layering them by weight, with an optional root offset for
 * each entry and an eased turn over part of the phase. A phase first selects a base entry, the
 * last of the leading fully weighted ones; the later entries are then blended over it in order.
 * The offsets sit in two arrays parallel to the base class's entries, so they must be resized
 * together with them. The same data is read from and written to a keyword stream.
 */
#include <algorithm>
#include <cmath>

#include "anim/custom/CustomAnimation.h"
#include "anim/custom/CustomKeywords.h"
#include "anim/frames/Frame.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/math/Clamp.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

jrx::SVec3 Mix(const jrx::SVec3& a, const jrx::SVec3& b, float w)
{
    return {a.x + w * (b.x - a.x), a.y + w * (b.y - a.y), a.z + w * (b.z - a.z)};
}

}  // namespace

CAdvCustomAnimation::CAdvCustomAnimation(CAnimPool* animPool, int entryCount)
    : CCustomAnimation(animPool, entryCount), diffFlags(entries.size(), 0), diffs(entries.size())
{}

int CAdvCustomAnimation::HeadKeyword() const { return custom_keywords::kAdvCustomAnimation; }
int CAdvCustomAnimation::EndKeyword() const { return custom_keywords::kEndOfAdvCustomAnimation; }

// The offsets and the turn's start and end keep their old values, which have no effect while the
// flags and the rotation are zero.
void CAdvCustomAnimation::Clear()
{
    CCustomAnimation::Clear();
    std::fill(diffFlags.begin(), diffFlags.end(), 0);
    rotation = 0.0f;
}

// Offsets set before a resize are lost, even for entries that remain.
void CAdvCustomAnimation::Resize(int n)
{
    CCustomAnimation::Resize(n);
    diffFlags.assign(static_cast<size_t>(n), 0);
    diffs.assign(static_cast<size_t>(n), jrx::SVec3{0.0f, 0.0f, 0.0f});
}

void CAdvCustomAnimation::SetRotation(float angle, float start, float end)
{
    rotation = angle;
    rotStart = start;
    rotEnd = end;
    lastPhase = -1.0f;
}

void CAdvCustomAnimation::SetDiff(int i, const jrx::SVec3& diff)
{
    if (i < 0 || i >= static_cast<int>(diffFlags.size())) return;
    diffFlags[static_cast<size_t>(i)] = 1;
    diffs[static_cast<size_t>(i)] = diff;
}

void CAdvCustomAnimation::CopyFrom(const CCustomAnimation& other)
{
    CCustomAnimation::CopyFrom(other);
    // Guards the cast below: a plain custom animation has no turn or offsets to copy.
    if (!other.IsKindOf(kAdvancedCustom)) return;
    const auto& adv = static_cast<const CAdvCustomAnimation&>(other);
    rotation = adv.rotation;
    rotStart = adv.rotStart;
    rotEnd = adv.rotEnd;
    for (int i = 0; i < GetCount(); ++i)
        if (adv.HasDiff(i)) SetDiff(i, adv.GetDiff(i));
}

float CAdvCustomAnimation::GetTurnAt(float t) const
{
    t = jrx::Clamp01(t);
    if (t <= rotStart) return 0.0f;
    // Half a cosine wave gives a soft start and stop. With rotation 90, rotStart 0.2 and rotEnd
    // 0.6, t = 0.4 gives o = 0.5 and a turn of about 45; from 0.6 on it stays at 90. If both ends
    // are equal, the division gives infinity, which min cuts to 1: the full turn at once.
    const float o = std::min((t - rotStart) / (rotEnd - rotStart), 1.0f);
    return rotation * (1.0f - std::cos(o * jrx::kRoundPi)) / 2.0f;
}

// A fully weighted entry hides those below it, so posing can start at the result minus one. With
// weights 1, 1, 0.4 for entries 1 to 3 it returns 3, making entry 2 the base. At least one entry
// is needed, or the base index would be -1.
int CAdvCustomAnimation::FindBase(float t) const
{
    for (int b = 1; b < GetCount(); ++b)
        if (WeightAt(t, b) != 1.0f) return b;
    return GetCount();
}

void CAdvCustomAnimation::PoseEntry(int i, float t, ZYMO::CFrame* target)
{
    const SSubAnim& e = GetEntry(i);
    // Maps the phase to the entry's slice of its source: relStart 0.25 and relLength 0.5 turn t =
    // 0.5 into 0.5 and t = 1 into 0.75.
    if (e.source) e.source->SetPhase(t * e.relLength + e.relStart, target);
    if (HasDiff(i)) target->OffsetRoot(GetDiff(i));
}

void CAdvCustomAnimation::ApplyPhase(float t, ZYMO::CFrame* target)
{
    if (GetEntry(0).inverted) t = 1.0f - t;
    if (GetCount() == 1) {
        PoseEntry(0, t, target);
    } else {
        const int b = FindBase(t);
        PoseEntry(b - 1, t, target);
        for (int j = b; j < GetCount(); ++j) {
            const SSubAnim& e = GetEntry(j);
            if (!e.source || !(e.relEndInParent > e.relStartInParent)) continue;
            if (t < e.relStartInParent || t > e.relEndInParent) continue;
            // Stretches the entry's window in the parent over its slice of the source. With a
            // window from 0.5 to 0.9, relStart 0.2 and relLength 0.5, t = 0.6 gives 0.325. The
            // check above rules out a division by zero.
            const float u =
                (t - e.relStartInParent) / (e.relEndInParent - e.relStartInParent) * e.relLength + e.relStart;
            const float w = WeightAt(u, j);
            if (!(w >= 0.001f)) continue;
            e.source->SetPhase(u, nullptr);
            const ZYMO::CFrame* own = e.source->currentFrame;
            if (!own) continue;
            // Saved before the blend, so that the offset root below is mixed with the unblended
            // position and the weight is not applied twice.
            const jrx::SVec3 p = target->rootPosition;
            if (e.interpType == 0) target->BlendWith(*own, w);
            if (HasDiff(j)) target->rootPosition = Mix(p, own->rootPosition + GetDiff(j), w);
        }
    }
    if (rotation != 0.0f && t >= rotStart) {
        const float c = GetTurnAt(t);
        if (c != 0.0f) frame->heading = c;
    }
}

void CAdvCustomAnimation::GetRootPosition(float t, jrx::SVec3& v)
{
    if (GetCount() == 0) return;
    t = std::max(0.0f, std::min(t, maxPhase));
    if (GetEntry(0).inverted) t = 1.0f - t;
    // Leaves out as it was when the entry has no source, so callers must give it a value first.
    auto rootOf = [&](int i, jrx::SVec3& out) {
        const SSubAnim& e = GetEntry(i);
        if (e.source) e.source->GetRootPosition(t * e.relLength + e.relStart, out);
    };
    const int b = GetCount() == 1 ? 1 : FindBase(t);
    rootOf(b - 1, v);
    if (HasDiff(b - 1)) v += GetDiff(b - 1);
    for (int j = b; j < GetCount(); ++j) {
        const float w = WeightAt(t, j);
        if (w == 0.0f) continue;
        // Starting from v makes an entry without a source mix v with itself, which changes
        // nothing.
        jrx::SVec3 x = v;
        rootOf(j, x);
        const jrx::SVec3 m = Mix(v, x, w);
        v = HasDiff(j) ? Mix(v, m + GetDiff(j), w) : m;
    }
}

int CAdvCustomAnimation::ReadDiffs(jrx::CLoadStream& stream)
{
    using namespace custom_keywords;
    bool failed = false;
    const int n = stream.ReadInt(&failed);
    // The count may not exceed the capacity, because each row is stored straight into the arrays
    // by its index.
    if (failed || n < 0 || n > GetCapacity()) return -1;
    for (int i = 0; i < n; ++i) {
        gKeywords.Install(stream);
        if (stream.ReadKeyword() != kDiff) return -1;
        const int flag = stream.ReadInt(&failed);
        if (failed) return -1;
        diffFlags[static_cast<size_t>(i)] = flag != 0;
        // A row with flag 0 ends here; WriteBody writes coordinates only for entries that have an
        // offset.
        if (flag == 0) continue;
        float xyz[3];
        if (stream.ReadFloats(xyz, 3) != 3) return -1;
        diffs[static_cast<size_t>(i)].Set(xyz[0], xyz[1], xyz[2]);
    }
    gKeywords.Install(stream);
    return stream.ReadKeyword() == kEndOfDiffs ? 0 : -1;
}

int CAdvCustomAnimation::ReadBody(jrx::CLoadStream& stream)
{
    using namespace custom_keywords;
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        bool failed = false;
        switch (keyword) {
        case kRotation: rotation = stream.ReadFloat(&failed); break;
        case kRotStart: rotStart = stream.ReadFloat(&failed); break;
        case kRotEnd: rotEnd = stream.ReadFloat(&failed); break;
        case kDiffs: failed = ReadDiffs(stream) != 0; break;
        // The settings may come in any order or be absent. The first other token is handed back,
        // since it belongs to the sub-animations.
        default: stream.UnreadToken(); return ReadSubAnims(stream);
        }
        if (failed) {
            // Drops what was read so far, so a failed load leaves no half-filled animation.
            Clear();
            return -1;
        }
    }
}

int CAdvCustomAnimation::WriteBody(jrx::CSaveStream& stream)
{
    using namespace custom_keywords;
    const int result = CCustomAnimation::WriteBody(stream);
    gKeywords.Install(stream);
    stream.WriteKeywordFloatLine(kRotation, rotation);
    stream.WriteKeywordFloatLine(kRotStart, rotStart);
    stream.WriteKeywordFloatLine(kRotEnd, rotEnd);
    // Writes a row for each slot of the capacity, not just the used entries. With capacity 3 and
    // an offset on entry 1 the flags are 0, 1, 0, and only the middle row has three floats.
    stream.WriteKeywordIntLine(kDiffs, GetCapacity());
    stream.IndentIn();
    for (int i = 0; i < GetCapacity(); ++i) {
        stream.WriteKeyword(kDiff);
        stream.WriteInt(HasDiff(i) ? 1 : 0);
        if (HasDiff(i)) stream.WriteFloats(&diffs[static_cast<size_t>(i)].x, 3);
        stream.EndLine();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfDiffs);
    return result;
}
