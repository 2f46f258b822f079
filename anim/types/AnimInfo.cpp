#include "anim/types/AnimInfo.h"

#include "anim/sources/AnimPool.h"
#include "anim/sources/Animation.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/DerivedParams.h"
#include "anim/types/FrameSetSource.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/StdAnimType.h"
#include "anim/types/TreeKeywords.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

CStdAnimInfo::~CStdAnimInfo() { ReleaseSource(); }

CSkeletonType* CStdAnimInfo::GetSkeletonType() const { return parent ? parent->GetSkeletonType() : nullptr; }

int CStdAnimInfo::Read(jrx::CLoadStream& stream) { return ReadNodeRecord(*this, stream, anim_tree::kEndOfStdAnimInfo); }

int CStdAnimInfo::ReadBody(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    for (;;) {
        gKeywords.Install(stream);
        const int result = ReadStdField(stream, stream.ReadKeyword());
        if (result == 1) {
            stream.UnreadToken();
            return 0;
        }
        if (result < 0) return -1;
    }
}

int CStdAnimInfo::ReadStdField(jrx::CLoadStream& stream, int keyword)
{
    using namespace anim_tree;
    if (keyword == kName) {
        const char* text = stream.ReadString();
        if (!text) return -1;
        name.Assign(text);
        return 0;
    }
    if (keyword == kFrame) {
        bool failed = false;
        frameIndex = stream.ReadInt(&failed);
        return failed ? -1 : 0;
    }
    return 1;
}

void CStdAnimInfo::WriteStdFields(jrx::CSaveStream& stream) const
{
    using namespace anim_tree;
    if (name.GetText()) stream.WriteKeywordStringLine(kName, name);
    if (frameIndex >= 0) stream.WriteKeywordIntLine(kFrame, frameIndex);
}

int CStdAnimInfo::Write(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    gKeywords.Install(stream);
    stream.WriteKeywordLine(kStdAnimInfo);
    stream.IndentIn();
    WriteBody(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfStdAnimInfo);
    return 0;
}

int CStdAnimInfo::WriteBody(jrx::CSaveStream& stream)
{
    WriteStdFields(stream);
    return 0;
}

bool CStdAnimInfo::Resolve()
{
    if (frameIndex >= 0 && !source) {
        CNamedAnimSource* frames = parent ? parent->GetFrameSetAnimation() : nullptr;
        if (frames) {
            auto* view = new CFrameSetSource(frames, GetSkeletonType());
            view->SetFrameIndex(frameIndex);
            source = view;
        }
        return false;
    }
    if (frameIndex < 0 && !source && name.GetText()) {
        CAnimPool* pool = parent ? parent->GetPool() : nullptr;
        source = pool ? pool->GetAnimation(name, parent, g_animFrontEndSwitch) : nullptr;
        return source == nullptr;
    }
    return false;
}

CAnimSource* CStdAnimInfo::GetSource()
{
    if (!source) Resolve();
    return source;
}

CAnimSource* CStdAnimInfo::AcquireSource()
{
    if (!GetSource()) return nullptr;
    if (frameIndex >= 0) return source;
    CAnimPool* pool = parent ? parent->GetPool() : nullptr;
    if (!pool || !source->IsKindOf(CAnimSource::kNamed)) return nullptr;
    return pool->AddRefIfPresent(static_cast<CNamedAnimSource*>(source));
}

void CStdAnimInfo::ReleaseSource()
{
    if (!source) return;
    CAnimPool* pool = parent ? parent->GetPool() : nullptr;
    auto* named = source->IsKindOf(CAnimSource::kNamed) ? static_cast<CNamedAnimSource*>(source) : nullptr;
    if (named && pool && pool->Contains(named))
        pool->Release(&named);
    else
        delete source;
    source = nullptr;
    active = false;
}

void CStdAnimInfo::ApplyMask(const CSkeletonMask* mask)
{
    Resolve();
    if (mask && source && frameIndex < 0 && source->IsKindOf(CAnimSource::kAnimation))
        static_cast<ZYMO::CAnimation*>(source)->ApplyMask(*mask);
}

int CStdAnimInfo::CountResolved() { return Resolve() ? 0 : (GetSource() ? 1 : 0); }

const uint8_t* CStdAnimInfo::GetFlags() const
{
    static const uint8_t kNone[kAnimTypeFlagCount] = {};
    return parent ? parent->GetFlags() : kNone;
}

tvk::CString CStdAnimInfo::GetName() const
{
    if (name.GetText() || frameIndex == -1) return name;
    tvk::CString text;
    text.FormatRaw("frame: %d", frameIndex);
    return text;
}

void CStdAnimInfo::UpdateActive()
{
    Resolve();
    active = source != nullptr;
}

int CStdAnimInfo::WritePackData(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    if (name.GetText() && !source) Resolve();
    gKeywords.Install(stream);
    if (!source || frameIndex != -1) {
        stream.WriteKeywordLine(kFileStub);
        return 0;
    }
    stream.WriteKeywordLine(kFile);
    return source->Write(stream) != 0 ? -1 : 0;
}

int CStdAnimInfo::ReadPackData(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    if (source) return 0;
    gKeywords.Install(stream);
    const int keyword = stream.ReadKeyword();
    if (keyword == kFileStub) return 0;
    CSkeletonType* type = GetSkeletonType();
    if (keyword != kFile || !type) return -1;
    auto* animation = new ZYMO::CAnimation(type->GetSkeleton());
    animation->useTranslations = parent->UsesTranslations();
    if (animation->Read(stream) != 0) {
        // Nothing half-read stays behind to be served under its name.
        delete animation;
        return -1;
    }
    type->GetPool()->Add(animation);
    source = animation;
    return 0;
}

int CAnimInfo::Read(jrx::CLoadStream& stream) { return ReadInfo(stream, anim_tree::kEndOfAnimInfo); }

int CAnimInfo::ReadInfo(jrx::CLoadStream& stream, int end)
{
    params.Reset();
    return ReadNodeRecord(*this, stream, end);
}

int CAnimInfo::ReadBody(jrx::CLoadStream& stream)
{
    using namespace anim_tree;
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword != kParam) {
            const int result = ReadStdField(stream, keyword);
            if (result == 1) {
                stream.UnreadToken();
                return 0;
            }
            if (result < 0) return -1;
            continue;
        }
        const char* text = stream.ReadString();
        if (!text) return -1;
        const int index = FindAnimParam(text);
        bool failed = false;
        if (index >= 0 && g_animParamDefs[static_cast<size_t>(index)].type == SAnimParamDef::kFloat)
            params.SetFloat(index, stream.ReadFloat(&failed), 1, false);
        else if (index >= 0)
            params.SetInt(index, stream.ReadInt(&failed), 1, false);
        else
            stream.ReadInt(&failed);
        if (failed) return -1;
    }
}

int CAnimInfo::Write(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    WriteInfo(stream, kAnimInfo, kEndOfAnimInfo);
    return 0;
}

void CAnimInfo::WriteInfo(jrx::CSaveStream& stream, int head, int end)
{
    using namespace anim_tree;
    gKeywords.Install(stream);
    stream.WriteKeywordLine(head);
    stream.IndentIn();
    WriteStdFields(stream);
    for (int i = 0; i < params.GetCount(); ++i) {
        const int mark = params.GetMark(i);
        if (mark != 1 && mark != 2) continue;
        const SAnimParamDef& def = g_animParamDefs[static_cast<size_t>(i)];
        stream.WriteKeywordString(kParam, def.name);
        if (def.type == SAnimParamDef::kFloat)
            stream.WriteFloat(params.GetFloat(i));
        else
            stream.WriteInt(params.GetInt(i));
        stream.EndLine();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(end);
}

void CAnimInfo::ComputeDerivedParams()
{
    if (GetFlags()[kFlagAttack]) ComputeHitTiming(*this);
}

int CHumanoidAnimInfo::Read(jrx::CLoadStream& stream) { return ReadInfo(stream, anim_tree::kEndOfHumanoidAnimInfo); }

int CHumanoidAnimInfo::Write(jrx::CSaveStream& stream)
{
    using namespace anim_tree;
    WriteInfo(stream, kHumanoidAnimInfo, kEndOfHumanoidAnimInfo);
    return 0;
}

void CHumanoidAnimInfo::ComputeDerivedParams()
{
    CAnimInfo::ComputeDerivedParams();
    const uint8_t* flags = GetFlags();
    if (flags[kFlagWalk]) ComputeSteps(*this, EStepKind::kWalk);
    if (flags[kFlagRun]) ComputeSteps(*this, EStepKind::kRun);
    if (flags[kFlagStance] || flags[kFlagIdleStance]) ComputeSteps(*this, EStepKind::kStance);
}
