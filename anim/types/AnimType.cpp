#include "anim/types/AnimType.h"

#include "anim/custom/CustomAnimation.h"

#include <cmath>

#include "anim/skeleton/Skeleton.h"
#include "anim/sources/MatrixTracks.h"
#include "anim/types/AnimInfo.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/TreeKeywords.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

constexpr float kSnapTolerance = 0.03f;
constexpr float kExtrapolationMargin = 1.0f;
constexpr int32_t kRangeMark = 4;

const SAnimParamDef* Definition(int p)
{
    return p >= 0 && p < GetAnimParamCount() ? &g_animParamDefs[static_cast<size_t>(p)] : nullptr;
}

// An integer parameter counts by its value, not by its bits.
float ValueOf(const AnimParams& params, int p, bool next)
{
    const SAnimParamDef* def = Definition(p);
    if (def && def->type == SAnimParamDef::kInt) return static_cast<float>(params.GetInt(p, next));
    return params.GetFloat(p, next);
}

}  // namespace

CAnimType::CAnimType(CSkeletonType* owner, CStdAnimType* parentType) : CStdAnimType(owner, parentType) {}

int CAnimType::Read(jrx::CLoadStream& stream) { return ReadTypeRecord(stream, anim_tree::kEndOfAnimType); }

int CAnimType::ReadTypeRecord(jrx::CLoadStream& stream, int end)
{
    ClearChildren();
    rangeMin.Reset();
    rangeMax.Reset();
    TakeParentSwitches();
    if (ReadNodeRecord(*this, stream, end) != 0) return -1;
    return FinishRead();
}

int CAnimType::ReadBody(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    for (;;) {
        const int64_t before = stream.BytesLeft();
        gKeywords.Install(stream);
        if (stream.ReadKeyword() == kDiffBy) {
            const char* text = stream.ReadString();
            if (!text) return -1;
            diffBy = FindAnimParam(text);
        } else {
            stream.UnreadToken();
        }
        if (CStdAnimType::ReadBody(stream) != 0) return -1;
        if (stream.BytesLeft() >= before) return 0;
    }
}

int CAnimType::Write(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    int result = 0;
    WriteRecord(stream, kAnimType, kEndOfAnimType, result);
    return result;
}

int CAnimType::WriteBody(jrx::CSaveStream& stream)
{
    WriteDiffBy(stream);
    return CStdAnimType::WriteBody(stream);
}

void CAnimType::WriteDiffBy(jrx::CSaveStream& stream) const
{
    using namespace anim_tree;
    const SAnimParamDef* def = Definition(diffBy);
    stream.WriteKeywordStringLine(kDiffBy, def ? def->name : tvk::CString("NO_PARAM"));
}

CAnimNode* CAnimType::CreateChild(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    gKeywords.Install(stream);
    switch (stream.ReadKeyword()) {
    case kAnimInfo: return new CAnimInfo(this);
    case kAnimType: return new CAnimType(skeletonType, this);
    default: stream.UnreadToken(); return nullptr;
    }
}

int CAnimType::FinishRead()
{
    ComputeRanges(true);
    return 0;
}

void CAnimType::ComputeDerivedParams()
{
    for (const auto& child : children)
        if (child->active) child->ComputeDerivedParams();
    ComputeRanges(false);
}

int CAnimType::CountActive() const
{
    int count = 0;
    for (const auto& child : children) count += child->active ? 1 : 0;
    return count;
}

float CAnimType::GetChildFloat(int p, int child, bool next) const
{
    const CAnimNode* node = GetChild(child);
    if (node->IsInfo()) {
        const auto* info = dynamic_cast<const CAnimInfo*>(node);
        return info ? ValueOf(info->params, p, next) : 0.0f;
    }
    const auto* type = dynamic_cast<const CAnimType*>(node);
    return type ? (ValueOf(type->rangeMin, p, next) + ValueOf(type->rangeMax, p, next)) / 2.0f : 0.0f;
}

int CAnimType::GetChildInt(int p, int child, bool next) const
{
    const CAnimNode* node = GetChild(child);
    if (node->IsInfo()) {
        const auto* info = dynamic_cast<const CAnimInfo*>(node);
        return info ? info->params.GetInt(p, next) : 0;
    }
    const auto* type = dynamic_cast<const CAnimType*>(node);
    if (!type) return -1;
    const int lo = type->rangeMin.GetInt(p, next);
    return lo == type->rangeMax.GetInt(p, next) ? lo : -1;
}

CAnimType::SChoice CAnimType::SelectChildren(const AnimParams& params, bool next) const
{
    SChoice choice;
    const int active = CountActive();
    if (active == 0) return choice;
    int firstActive = 0;
    while (!GetChild(firstActive)->active) ++firstActive;
    const SAnimParamDef* def = Definition(diffBy);
    if (!def) return SChoice{1, firstActive, -1, 0.0f};
    switch (def->interpretation) {
    case SAnimParamDef::kMatch: {
        const int wanted = params.GetInt(diffBy, next);
        for (int i = 0; i < GetChildCount(); ++i)
            if (GetChild(i)->active && GetChildInt(diffBy, i, next) == wanted) return SChoice{1, i, -1, 0.0f};
        return choice;
    }
    case SAnimParamDef::kNearest: {
        const float wanted = params.GetFloat(diffBy, next);
        int best = firstActive;
        for (int i = firstActive + 1; i < GetChildCount(); ++i)
            if (GetChild(i)->active && std::fabs(GetChildFloat(diffBy, i, next) - wanted) <
                                           std::fabs(GetChildFloat(diffBy, best, next) - wanted))
                best = i;
        return SChoice{1, best, -1, 0.0f};
    }
    case SAnimParamDef::kInterpolation:
        if (GetChildCount() > 1 && active > 1) {
            choice.count = 2;
            BracketChildren(params.GetFloat(diffBy, next), next, choice);
            return choice;
        }
        return SChoice{1, firstActive, -1, 0.0f};
    default: return choice;
    }
}

void CAnimType::BracketChildren(float b, bool next, SChoice& choice) const
{
    std::vector<int> active;
    for (int i = 0; i < GetChildCount(); ++i)
        if (GetChild(i)->active) active.push_back(i);
    auto value = [&](int child) { return GetChildFloat(diffBy, child, next); };
    int lo = active[0];
    int hi = active[1];
    if (value(hi) < value(lo)) std::swap(lo, hi);
    for (size_t k = 2; k < active.size(); ++k) {
        const int child = active[k];
        const float v = value(child);
        if (b < value(lo)) {
            if (v < value(lo)) {
                hi = lo;
                lo = child;
            } else if (v < value(hi)) {
                hi = child;
            }
        } else if (b > value(hi)) {
            if (v > value(hi)) {
                lo = hi;
                hi = child;
            } else if (v > value(lo)) {
                lo = child;
            }
        } else if (b < v && v < value(hi)) {
            hi = child;
        } else if (value(lo) < v && v < b) {
            lo = child;
        }
    }
    const float span = value(hi) - value(lo);
    float fraction = span != 0.0f ? (b - value(lo)) / span : 0.0f;
    if (std::fabs(fraction) < kSnapTolerance)
        fraction = 0.0f;
    else if (std::fabs(1.0f - fraction) < kSnapTolerance)
        fraction = 1.0f;
    if (!(fraction >= -kExtrapolationMargin)) fraction = -kExtrapolationMargin;
    if (fraction > 1.0f + kExtrapolationMargin) fraction = 1.0f + kExtrapolationMargin;
    choice.first = lo;
    choice.second = hi;
    choice.fraction = fraction;
}

bool CAnimType::ChildValue(const AnimParams& params, int child, int p, float& out, bool next)
{
    CAnimNode* node = GetChild(child);
    if (node->IsType()) {
        auto* type = dynamic_cast<CAnimType*>(node);
        return type && type->GetParamValue(params, p, out, next);
    }
    const auto* info = dynamic_cast<const CAnimInfo*>(node);
    if (!info) return false;
    out = ValueOf(info->params, p, next);
    return true;
}

bool CAnimType::GetParamValue(const AnimParams& params, int p, float& out, bool next)
{
    if (!active) return false;
    const SChoice choice = SelectChildren(params, next);
    if (choice.count == 1) return ChildValue(params, choice.first, p, out, next);
    if (choice.count != 2) return false;
    float lo = 0.0f;
    float hi = 0.0f;
    if (!ChildValue(params, choice.first, p, lo, next) || !ChildValue(params, choice.second, p, hi, next)) return false;
    out = (1.0f - choice.fraction) * lo + choice.fraction * hi;
    return true;
}

void CAnimType::ComputeRanges(bool recursive)
{
    if (recursive)
        for (const auto& child : children)
            if (auto* type = dynamic_cast<CAnimType*>(child.get())) type->ComputeRanges(true);
    rangeMin.Reset();
    rangeMax.Reset();
    for (int p = 0; p < rangeMin.GetCount(); ++p) {
        const bool isInt = g_animParamDefs[static_cast<size_t>(p)].type == SAnimParamDef::kInt;
        bool any = false;
        double lo = 0.0;
        double hi = 0.0;
        auto take = [&](double low, double high) {
            lo = any ? std::min(lo, low) : low;
            hi = any ? std::max(hi, high) : high;
            any = true;
        };
        for (const auto& child : children) {
            if (const auto* info = dynamic_cast<const CAnimInfo*>(child.get())) {
                if (info->params.GetMark(p) == 0) continue;
                const double v = isInt ? info->params.GetInt(p) : info->params.GetFloat(p);
                take(v, v);
            } else if (const auto* type = dynamic_cast<const CAnimType*>(child.get())) {
                if (type->rangeMin.GetMark(p) == 0 || type->rangeMax.GetMark(p) == 0) continue;
                take(isInt ? type->rangeMin.GetInt(p) : type->rangeMin.GetFloat(p),
                     isInt ? type->rangeMax.GetInt(p) : type->rangeMax.GetFloat(p));
            }
        }
        if (!any) continue;
        if (isInt) {
            rangeMin.SetInt(p, static_cast<int32_t>(lo), kRangeMark, false);
            rangeMax.SetInt(p, static_cast<int32_t>(hi), kRangeMark, false);
        } else {
            rangeMin.SetFloat(p, static_cast<float>(lo), kRangeMark, false);
            rangeMax.SetFloat(p, static_cast<float>(hi), kRangeMark, false);
        }
    }
}

int CHumanoidAnimType::Read(jrx::CLoadStream& stream)
{
    return ReadTypeRecord(stream, anim_tree::kEndOfHumanoidAnimType);
}

int CHumanoidAnimType::Write(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    int result = 0;
    WriteRecord(stream, kHumanoidAnimType, kEndOfHumanoidAnimType, result);
    return result;
}

CAnimNode* CHumanoidAnimType::CreateChild(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    gKeywords.Install(stream);
    switch (stream.ReadKeyword()) {
    case kHumanoidAnimInfo: return new CHumanoidAnimInfo(this);
    case kHumanoidAnimType: return new CHumanoidAnimType(skeletonType, this);
    default: stream.UnreadToken(); return nullptr;
    }
}

namespace {

constexpr float kPullUpLift = -346.0f;

// Position of `bone` in `frame` of its track; the origin without a track.
jrx::SVec3 TrackPosition(const ZYMO::SMatrixTracks& tracks, int bone, int frame)
{
    if (bone < 0 || bone >= static_cast<int>(tracks.bones.size()) || !tracks.HasTrack(bone)) return {0, 0, 0};
    return tracks.At(bone, frame).GetTranslation();
}

// Every frame of every track moved so that `foot` stays at the origin.
void PinFoot(ZYMO::SMatrixTracks& tracks, int foot, int frameCount)
{
    std::vector<jrx::SVec3> positions(static_cast<size_t>(frameCount));
    for (int f = 0; f < frameCount; ++f) positions[static_cast<size_t>(f)] = TrackPosition(tracks, foot, f);
    for (auto& track : tracks.bones) {
        if (track.empty()) continue;
        // A static bone gets a matrix per frame: the shift differs by frame.
        if (track.size() < static_cast<size_t>(frameCount)) track.resize(static_cast<size_t>(frameCount), track.back());
        for (int f = 0; f < frameCount; ++f)
            track[static_cast<size_t>(f)] *= jrx::SMat4_4(-positions[static_cast<size_t>(f)]);
    }
}

}  // namespace

void CHumanoidAnimType::ComputeNormalization(const char*, const ZYMO::CSkeleton& skeleton, int frameCount,
                                             ZYMO::SMatrixTracks& tracks, jrx::SMat4_4& out) const
{
    out.SetIdentity();
    const int legParam = FindAnimParam("LEG");
    const int leg = legParam >= 0 ? rangeMin.GetInt(legParam) : 0;
    const int planted = skeleton.FindBone(tvk::CString(leg == 0 ? "Bip01 R Toe0" : "Bip01 L Toe0"));
    if (flags[kFlagWalk] || flags[kFlagRun]) {
        out = jrx::SMat4_4(-TrackPosition(tracks, planted, 0));
    } else if (flags[kFlagStance]) {
        PinFoot(tracks, planted, frameCount);
    } else if (flags[kFlagClimb]) {
        const tvk::CString& rootName = GetRootType()->name;
        if (rootName.Equals("Climb/twohand-endstep"))
            out = jrx::SMat4_4(0.0f, 0.0f, -TrackPosition(tracks, planted, frameCount - 1).z);
        else if (rootName.Equals("Climb/jump-pullup"))
            out = jrx::SMat4_4(0.0f, 0.0f, kPullUpLift);
    } else if (flags[kFlagCrawl]) {
        out = jrx::SMat4_4(-TrackPosition(tracks, 0, 0));
    }
    jrx::SMat4_4 turn;
    turn.SetIdentity();
    turn.SetRotationRad(jrx::kRoundPi, {0.0f, 0.0f, 1.0f});
    out *= turn;
}

CCustomAnimation* CAnimType::ResetHolder(CCustomAnimation** holder) const
{
    if (*holder) {
        (*holder)->Clear();
    } else {
        *holder = new CAdvCustomAnimation(GetPool(), 2);
        (*holder)->SetSkeleton(skeletonType ? skeletonType->GetSkeleton() : nullptr);
    }
    return *holder;
}

bool CAnimType::AddChoice(const AnimParams& params, int child, float weight, bool next, CCustomAnimation& target)
{
    CAnimNode* node = GetChild(child);
    CAnimSource* source = nullptr;
    if (node->IsType()) {
        auto* type = dynamic_cast<CAnimType*>(node);
        CCustomAnimation* nested = nullptr;
        if (!type || !type->SelectAnimation(params, &nested, next)) {
            delete nested;
            return false;
        }
        source = nested;
    } else if (auto* info = dynamic_cast<CStdAnimInfo*>(node)) {
        source = info->AcquireSource();
    }
    if (!source) return false;
    const bool owned = !source->IsKindOf(CAnimSource::kNamed) && !source->IsKindOf(CAnimSource::kFrameSet);
    if (target.AddSubAnim(source, 0, 0, 0.0f, 1.0f, 1.0f, weight, owned, false, 0.0f, 1.0f) < 0) {
        // A full table cannot happen with the two choices; give the source back.
        if (owned) delete source;
        return false;
    }
    return true;
}

bool CAnimType::SelectAnimation(const AnimParams& params, CCustomAnimation** holder, bool next)
{
    if (!active || !holder) return false;
    const SChoice choice = SelectChildren(params, next);
    if (choice.count == 1 && GetChild(choice.first)->IsType()) {
        auto* type = dynamic_cast<CAnimType*>(GetChild(choice.first));
        return type && type->SelectAnimation(params, holder, next);
    }
    if (choice.count != 1 && choice.count != 2) return false;
    CCustomAnimation* target = ResetHolder(holder);
    if (choice.count == 1) {
        if (!AddChoice(params, choice.first, 1.0f, next, *target)) return false;
    } else {
        if (choice.fraction != 1.0f && !AddChoice(params, choice.first, 1.0f, next, *target)) return false;
        if (choice.fraction != 0.0f && !AddChoice(params, choice.second, choice.fraction, next, *target)) return false;
    }
    target->ComputeDuration();
    return true;
}
