/*
 * Mixes several animation sources into one pose, root position and duration, and stores the mix as
 * a text record. Entry 0 gives the basis and later entries are laid over it in table order, so
 * reordering them changes the result. Only entries below count are in use; the table changes size
 * through Resize, which empties it first. Reading runs from Read through ReadBody and ReadSubAnims
 * to ReadSubAnim, which calls ReadSource for embedded sources and can so come back to Read.
 * CopyFrom uses the same path: it writes an owned source out and reads it back.
 */
#include "anim/custom/CustomAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "anim/custom/CustomKeywords.h"
#include "anim/frames/Frame.h"
#include "anim/sources/AnimPool.h"
#include "anim/sources/Animation.h"
#include "anim/sources/NamedAnimSource.h"
#include "anim/types/FrameSetSource.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/math/Clamp.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

// Deepest nesting of custom animations a record may hold: saves come from
// other players, and every level recurses.
constexpr int kMaxNesting = 32;
// Largest entry table a record may ask for.
constexpr int kMaxEntries = 256;
// Shared by all animations being read, because nesting runs through separate objects that don't
// know their own depth.
int gReadDepth = 0;

// Counts one level for as long as it lives, so every early return restores the depth. ReadSource
// and Read each hold one, so an embedded custom animation raises the depth by two.
struct SDepthGuard {
    SDepthGuard() { ++gReadDepth; }
    ~SDepthGuard() { --gReadDepth; }
    bool TooDeep() const { return gReadDepth > kMaxNesting; }
};

// Touches `out` only on success, so a field keeps its earlier value when no number can be read.
bool ReadFloatInto(jrx::CLoadStream& stream, float& out)
{
    bool failed = false;
    const float value = stream.ReadFloat(&failed);
    if (failed) return false;
    out = value;
    return true;
}

// Same contract as ReadFloatInto.
bool ReadIntInto(jrx::CLoadStream& stream, int32_t& out)
{
    bool failed = false;
    const int value = stream.ReadInt(&failed);
    if (failed) return false;
    out = value;
    return true;
}

}  // namespace

CCustomAnimation::CCustomAnimation(CAnimPool* animPool, int entryCount)
    : entries(static_cast<size_t>(std::max(entryCount, 0))),
      pool(animPool),
      capacity(std::max(entryCount, 0)),
      frame(std::make_unique<ZYMO::CFrame>())
{
    // A parent animation blends from currentFrame, so it has to point at the frame that SetPhase
    // fills when it gets no target.
    currentFrame = frame.get();
}

// The entries hold raw pointers, so the vector's own destruction would not give the sources back.
CCustomAnimation::~CCustomAnimation() { CCustomAnimation::Clear(); }

// Reaches only this animation and its frame; the entries' sources are bound when they are added,
// read or copied.
void CCustomAnimation::SetSkeleton(ZYMO::CSkeleton* target)
{
    skeleton = target;
    frame->skeleton = target;
}

// `t` is the phase of the whole animation, not the progress within the entry's span. With weight
// 0.8 and t = 0.25, curve 1 gives 0.2 and curve 3 gives 0.6.
float CCustomAnimation::WeightAt(float t, int i) const
{
    const SSubAnim& e = GetEntry(i);
    switch (e.weightType) {
    case 0: return e.weight;
    case 1: return t * e.weight;
    case 2: return e.weight * (1.0f - std::cos(t * jrx::kRoundPi)) / 2.0f;
    case 3: return e.weight * (1.0f - t);
    default: return 0.0f;
    }
}

int CCustomAnimation::AddSubAnim(CAnimSource* source, int interpType, int weightType, float relStart, float relLength,
                                 float speed, float weight, bool owned, bool inverted, float relStartInParent,
                                 float relEndInParent)
{
    // With a full table the source is not taken, even if `owned` is set, so it stays with the
    // caller.
    if (static_cast<int>(count) >= capacity) return -1;
    SSubAnim& e = entries[count];
    e.source = source;
    e.interpType = interpType;
    e.weightType = weightType;
    e.weight = weight;
    e.relStart = relStart;
    e.relLength = relLength;
    e.relStartInParent = relStartInParent;
    e.relEndInParent = relEndInParent;
    e.speed = speed;
    e.owned = owned;
    e.inverted = inverted;
    if (source) source->SetSkeleton(skeleton);
    lastPhase = -1.0f;
    return static_cast<int>(++count);
}

// Nulls the pointer and the flag afterwards, so a second call on the same entry does nothing.
void CCustomAnimation::GiveBack(SSubAnim& e)
{
    if (e.owned) {
        delete e.source;
    } else if (e.source && e.source->IsKindOf(kNamed)) {
        auto* named = static_cast<CNamedAnimSource*>(e.source);
        if (pool) pool->Release(&named);
    }
    e.source = nullptr;
    e.owned = false;
}

// Keeps the capacity and the table size, so entries can be added again without a Resize.
void CCustomAnimation::Clear()
{
    for (uint32_t i = 0; i < count; ++i) {
        GiveBack(entries[i]);
        entries[i] = SSubAnim{};
    }
    count = 0;
    lastPhase = -1.0f;
    length = 0;
    maxPhase = 1.0f;
}

void CCustomAnimation::Resize(int n)
{
    // Has to come before the assign, which would overwrite the source pointers without giving them
    // back.
    Clear();
    capacity = n;
    entries.assign(static_cast<size_t>(n), SSubAnim{});
}

void CCustomAnimation::SetPhase(float phase, ZYMO::CFrame* target)
{
    if (count == 0) return;
    if (!target) target = frame.get();
    ApplyPhase(jrx::Clamp(phase, 0.0f, maxPhase), target);
}

void CCustomAnimation::ApplyPhase(float t, ZYMO::CFrame* target)
{
    // Entry 0's flag turns the phase for the whole animation: the spans and weights of later
    // entries see the turned value too.
    if (entries[0].inverted) t = 1.0f - t;
    const SSubAnim& base = entries[0];
    // The base poses straight into the target with no weight; the other entries then pull that
    // pose toward their own.
    if (base.source) base.source->SetPhase(t * base.relLength + base.relStart, target);
    for (uint32_t i = 1; i < count; ++i) {
        const SSubAnim& e = entries[i];
        // Written as a negated comparison so that a NaN bound is skipped as well as an empty span,
        // which would divide by zero below.
        if (!e.source || !(e.relEndInParent > e.relStartInParent)) continue;
        if (t < e.relStartInParent || t > e.relEndInParent) continue;
        // Maps the span onto the source's phase. With a span of 0.2 to 0.6, relLength 0.4 and
        // relStart 0.1, t = 0.5 lies at 0.75 of the span and gives 0.75 * 0.4 + 0.1 = 0.4.
        const float u = (t - e.relStartInParent) / (e.relEndInParent - e.relStartInParent) * e.relLength + e.relStart;
        // Without a target a nested custom animation poses its own frame, which leaves `target`
        // intact until the blend reads currentFrame.
        e.source->SetPhase(u, nullptr);
        if (e.interpType == 0 && e.source->currentFrame)
            target->BlendWith(*e.source->currentFrame, WeightAt(t, static_cast<int>(i)));
    }
}

void CCustomAnimation::GetRootPosition(float t, jrx::SVec3& v)
{
    if (count == 0) return;
    t = jrx::Clamp(t, 0.0f, maxPhase);
    if (entries[0].inverted) t = 1.0f - t;
    const SSubAnim& base = entries[0];
    if (base.source) base.source->GetRootPosition(t * base.relLength + base.relStart, v);
    for (uint32_t i = 1; i < count; ++i) {
        const SSubAnim& e = entries[i];
        if (!e.source) continue;
        const float w = WeightAt(t, static_cast<int>(i));
        // Starts from the position so far, so a source that leaves it untouched causes no shift.
        jrx::SVec3 x = v;
        e.source->GetRootPosition(t * e.relLength + e.relStart, x);
        // Moves v toward x by w: from 10 toward 20 with w = 0.25 gives 12.5.
        v.Set(v.x - w * (v.x - x.x), v.y - w * (v.y - x.y), v.z - w * (v.z - x.z));
    }
}

// Folds the entries' spans into one running duration, each new entry pulling it toward its own
// span. The sources' lengths must be up to date, as nested animations are not recomputed here.
int CCustomAnimation::ComputeDuration()
{
    if (count == 0) {
        length = 0;
        return 0;
    }
    auto span = [&](const SSubAnim& e) {
        return e.relLength * e.speed * static_cast<float>(e.source ? e.source->length : 0u);
    };
    double d = span(entries[0]);
    for (uint32_t k = 1; k < count; ++k) {
        const SSubAnim& e = entries[k];
        // A curved weight is divided by the entry's position. With spans 1000 and 500 and weight
        // 1, entry 1 gets c = 0.5 and the duration becomes 750; with curve 0 it would be 500.
        const float c = e.weightType != 0 ? e.weight / static_cast<float>(k + 1) : e.weight;
        d = std::trunc(c * span(e) + (1.0f - c) * d);
    }
    // Keeps the value within what the length can hold; NaN gives 0.
    const double bounded = d >= 0.0 ? std::min(d, 2147483647.0) : 0.0;
    length = static_cast<uint32_t>(bounded);
    return static_cast<int>(length);
}

float CCustomAnimation::GetWeightOvershoot() const
{
    float most = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const SSubAnim& e = entries[i];
        // Measures both sides: weight 1.25 counts as 0.25 and weight -0.5 as 0.5.
        most = std::max(most, std::max(-e.weight, e.weight - 1.0f));
        if (e.source && e.source->IsKindOf(kCustom))
            most = std::max(most, static_cast<const CCustomAnimation*>(e.source)->GetWeightOvershoot());
    }
    return most;
}

CAnimSource* CCustomAnimation::CopySource(CAnimSource& source)
{
    using namespace custom_keywords;
    jrx::CMemSaveStream out(false);
    if (source.Write(out) != 0) return nullptr;
    // Declared before the load stream and so destroyed after it, which keeps the text alive while
    // the stream reads.
    const std::string text(out.GetBuffer(), static_cast<size_t>(out.GetSize()));
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    if (!in) return nullptr;
    gKeywords.Install(*in);
    // Write puts the head keyword first, and ReadSource expects it to be consumed already.
    const int keyword = in->ReadKeyword();
    return ReadSource(*in, keyword);
}

void CCustomAnimation::CopyFrom(const CCustomAnimation& other)
{
    if (&other == this) return;
    // Runs before the pool is replaced, since this animation's pooled sources must go back to the
    // pool they came from.
    Clear();
    pool = other.pool;
    if (capacity < other.GetCount()) Resize(other.GetCount());
    for (int i = 0; i < other.GetCount(); ++i) {
        // This copy still shares the source pointer; the branches below replace it or take a
        // reference before the entry is stored.
        SSubAnim copy = other.GetEntry(i);
        if (copy.source && copy.owned) {
            copy.source = CopySource(*copy.source);
        } else if (copy.source && copy.source->IsKindOf(kNamed)) {
            auto* named = static_cast<CNamedAnimSource*>(copy.source);
            // A source the pool no longer holds is dropped, but its entry stays, so later entries
            // keep their indices.
            if (!pool || !pool->AddRefIfPresent(named)) copy.source = nullptr;
        }
        if (copy.source) copy.source->SetSkeleton(skeleton);
        entries[count++] = copy;
    }
    length = other.length;
}

CAnimSource* CCustomAnimation::ReadSource(jrx::CLoadStream& stream, int keyword)
{
    using namespace custom_keywords;
    SDepthGuard guard;
    if (guard.TooDeep()) return nullptr;
    std::unique_ptr<CAnimSource> source;
    switch (keyword) {
    case kAnimationRecord:
        // ZYMO::CAnimation gets its keyword back, whereas the other kinds start after it.
        stream.UnreadToken();
        source = std::make_unique<ZYMO::CAnimation>(skeleton);
        break;
    // The capacity given here holds only until a MAX_SUBANIMS line in the record resizes the
    // table.
    case kCustomAnimation: source = std::make_unique<CCustomAnimation>(pool, 2); break;
    case kAdvCustomAnimation: source = std::make_unique<CAdvCustomAnimation>(pool, 0); break;
    case kFrameSetRecord: source = std::make_unique<CFrameSetSource>(); break;
    default: return nullptr;
    }
    // Bound before reading, because a nested custom animation hands its own skeleton to the
    // sources it reads.
    source->SetSkeleton(skeleton);
    if (source->Read(stream) != 0) return nullptr;
    source->SetSkeleton(skeleton);
    return source.release();
}

int CCustomAnimation::HeadKeyword() const { return custom_keywords::kCustomAnimation; }
int CCustomAnimation::EndKeyword() const { return custom_keywords::kEndOfCustomAnimation; }

int CCustomAnimation::Read(jrx::CLoadStream& stream)
{
    using namespace custom_keywords;
    SDepthGuard guard;
    Clear();
    if (guard.TooDeep()) return -1;
    for (;;) {
        // Installed again on each round, since nested records put their own keyword tables on the
        // stream, as CFrame::Read does.
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == EndKeyword()) return 0;
        if (stream.EndOfInput(keyword)) break;
        // ReadBody wants to see the keyword itself. It stops at one it doesn't know and pushes it
        // back, which is how the end keyword reaches this loop.
        stream.UnreadToken();
        const int64_t before = stream.BytesLeft();
        if (ReadBody(stream) != 0) break;
        // A body that took nothing past the keyword pushed back would loop.
        if (stream.BytesLeft() >= before) break;
    }
    Clear();
    return -1;
}

int CCustomAnimation::Write(jrx::CSaveStream& stream)
{
    using namespace custom_keywords;
    gKeywords.Install(stream);
    stream.WriteKeywordLine(HeadKeyword());
    stream.IndentIn();
    const int result = WriteBody(stream);
    gKeywords.Install(stream);
    stream.IndentOut();
    // A failed body leaves the record without its end keyword, but the indentation is already
    // restored.
    if (result != 0) return -1;
    stream.WriteKeywordLine(EndKeyword());
    return 0;
}

int CCustomAnimation::ReadBody(jrx::CLoadStream& stream) { return ReadSubAnims(stream); }

int CCustomAnimation::ReadSubAnims(jrx::CLoadStream& stream)
{
    using namespace custom_keywords;
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == kMaxSubAnims) {
            int32_t n = 0;
            if (!ReadIntInto(stream, n) || n < 0 || n > kMaxEntries) break;
            // Drops all entries read so far, so MAX_SUBANIMS belongs before SUBANIMS.
            Resize(n);
            continue;
        }
        if (keyword != kSubAnims) {
            stream.UnreadToken();
            return 0;
        }
        for (;;) {
            gKeywords.Install(stream);
            const int inner = stream.ReadKeyword();
            if (inner == kEndOfSubAnims) break;
            if (inner != kSubAnim || static_cast<int>(count) >= capacity) {
                Clear();
                return -1;
            }
            // Read in place but counted only on success, so Clear never sees a half-read entry.
            if (ReadSubAnim(stream, entries[count]) != 0) {
                Clear();
                return -1;
            }
            ++count;
        }
    }
    Clear();
    return -1;
}

// Fields may come in any order, and those left out keep their defaults. An unknown keyword fails
// the entry.
int CCustomAnimation::ReadSubAnim(jrx::CLoadStream& stream, SSubAnim& e)
{
    using namespace custom_keywords;
    e = SSubAnim{};
    // The entry is not counted yet, so a failure gives its source back here.
    auto fail = [&]() {
        GiveBack(e);
        return -1;
    };
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        bool ok = true;
        switch (keyword) {
        case kEndOfSubAnim: return 0;
        case kAnimName: {
            const char* name = stream.ReadString();
            CNamedAnimSource* found = name && pool ? pool->GetAnimation(tvk::CString(name), nullptr, true) : nullptr;
            ok = found != nullptr;
            if (ok) {
                // If an entry names several sources the last one wins, and the earlier one is
                // given back first.
                GiveBack(e);
                e.source = found;
                e.owned = false;
                found->SetSkeleton(skeleton);
            }
            break;
        }
        case kAnimationRecord:
        case kCustomAnimation:
        case kAdvCustomAnimation:
        case kFrameSetRecord: {
            CAnimSource* source = ReadSource(stream, keyword);
            ok = source != nullptr;
            if (ok) {
                GiveBack(e);
                e.source = source;
                e.owned = true;
            }
            break;
        }
        case kInterpType: ok = ReadIntInto(stream, e.interpType); break;
        case kWeightType: ok = ReadIntInto(stream, e.weightType); break;
        case kInverted: {
            int32_t flag = 0;
            ok = ReadIntInto(stream, flag);
            e.inverted = flag != 0;
            break;
        }
        case kRelStart: ok = ReadFloatInto(stream, e.relStart); break;
        case kRelLength: ok = ReadFloatInto(stream, e.relLength); break;
        case kRelStartInParent: ok = ReadFloatInto(stream, e.relStartInParent); break;
        case kRelEndInParent: ok = ReadFloatInto(stream, e.relEndInParent); break;
        case kSpeed: ok = ReadFloatInto(stream, e.speed); break;
        case kWeight: ok = ReadFloatInto(stream, e.weight); break;
        default: ok = false; break;
        }
        if (!ok) return fail();
    }
}

int CCustomAnimation::WriteBody(jrx::CSaveStream& stream)
{
    using namespace custom_keywords;
    gKeywords.Install(stream);
    // Written ahead of the entries because the reader rejects any entry beyond the capacity.
    stream.WriteKeywordIntLine(kMaxSubAnims, capacity);
    stream.WriteKeywordLine(kSubAnims);
    stream.IndentIn();
    int result = 0;
    for (uint32_t i = 0; i < count && result == 0; ++i) {
        const SSubAnim& e = entries[i];
        gKeywords.Install(stream);
        stream.WriteKeywordLine(kSubAnim);
        stream.IndentIn();
        stream.WriteKeywordIntLine(kInterpType, e.interpType);
        stream.WriteKeywordIntLine(kWeightType, e.weightType);
        stream.WriteKeywordFloatLine(kRelStart, e.relStart);
        stream.WriteKeywordFloatLine(kRelLength, e.relLength);
        stream.WriteKeywordFloatLine(kRelStartInParent, e.relStartInParent);
        stream.WriteKeywordFloatLine(kRelEndInParent, e.relEndInParent);
        stream.WriteKeywordFloatLine(kSpeed, e.speed);
        stream.WriteKeywordFloatLine(kWeight, e.weight);
        stream.WriteKeywordFloatLine(kInverted, e.inverted ? 1.0f : 0.0f);
        const auto* named = e.source && e.source->IsKindOf(kNamed) ? static_cast<CNamedAnimSource*>(e.source) : nullptr;
        // Pooled animations are stored by name alone. One with this marker name writes its own
        // record instead, as do all other sources.
        if (named && !named->name.Equals("#DONT_PERSIST"))
            stream.WriteKeywordStringLine(kAnimName, named->name);
        else if (e.source)
            result = e.source->Write(stream);
        // The source's Write may have installed another table, which would turn the closing
        // keyword into a different word.
        gKeywords.Install(stream);
        stream.IndentOut();
        stream.WriteKeywordLine(kEndOfSubAnim);
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfSubAnims);
    return result;
}
