/*
 * Turns a list of bone names into matrices that carry points from the bind pose to the present
 * one. Bone links arrive through Load or AddBoneLink, BindSkeleton resolves their names to bone
 * pointers, and Update computes a matrix per link and then, for skins, one per weight combination.
 * The transform methods read those blended matrices, so Update has to come first for them to show
 * the pose. Combinations refer to bone links by index, so the links must keep their order while
 * combinations exist.
 */
#include "jrxkit/core/models/LinkInfo.h"

#include <cstring>

#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// Values, names and ids run in the same order from 1 to 12, because the reader compares what
// ReadKeyword returns with these enumerators.
enum {
    kNoneWord = 1,
    kNormalWord,
    kSkinWord,
    kLinkParent,
    kEndOfParent,
    kLinkPivot,
    kBones,
    kLinkBone,
    kLinkEndOfBone,
    kEndOfBones,
    kLinkType,
    kEndOfLinkInfo,
    kKeywordCount = kEndOfLinkInfo
};
const char* const kLinkKeywordNames[kKeywordCount] = {"NONE",          "NORMAL",       "SKIN",      "PARENT",
                                                      "END_OF_PARENT", "PIVOT",        "BONES",     "BONE",
                                                      "END_OF_BONE",   "END_OF_BONES", "LINK_TYPE", "END_OF_LINKINFO"};
const int kLinkKeywordIds[kKeywordCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// The streams count keyword uses in the table they were given, so the
// counters live as long as the program.
int gCounters[kKeywordCount];

template <class Stream>
void InstallLinkKeywords(Stream& stream)
{
    stream.SetKeywordsEx(kLinkKeywordNames, kLinkKeywordIds, nullptr, gCounters, kKeywordCount);
}

// Link type by its keyword, in type order.
constexpr int kLinkTypeWords[3] = {kNoneWord, kNormalWord, kSkinWord};

}  // namespace

LinkInfo::SBoneLink::SBoneLink()
{
    offset.SetIdentity();
    pivot.SetIdentity();
    current.SetIdentity();
}

// The bone pointers are shared with the source, so the skeleton must outlive both. The updated
// flag is set even when the source's was clear, since the copy's owner has yet to act on these
// matrices.
LinkInfo::LinkInfo(const LinkInfo& other)
    : combinations(other.combinations),
      linkType(other.linkType),
      boneLinks(other.boneLinks.begin(), other.boneLinks.end()),
      time(other.time),
      bound(other.bound),
      updated(true)
{}

int LinkInfo::FindBoneLink(const char* name) const
{
    if (!name) return -1;
    for (size_t i = 0; i < boneLinks.size(); ++i) {
        if (boneLinks[i].boneName == name) return int(i);
    }
    return -1;
}

void LinkInfo::AddBoneLink(const char* name, const SMat4_4& pivot)
{
    SBoneLink& link = boneLinks.emplace_back();
    link.boneName = name ? name : "";
    // The inverse takes a point from the bind pose into the bone's own space; the bone's matrix
    // then carries it to where the bone is now. While the bone stands at its pivot, the two cancel
    // to the identity.
    pivot.Inverse(link.offset);
    link.pivot = pivot;
}

int LinkInfo::BindSkeleton(const BasicSkeleton& skeleton)
{
    // A missing bone does not stop the loop, so the bones that exist are bound even when the
    // result is -1. With no bone links at all the result is 0.
    bound = true;
    for (SBoneLink& link : boneLinks) {
        link.bone = skeleton.FindBone(link.boneName.c_str());
        if (!link.bone) bound = false;
    }
    return bound ? 0 : -1;
}

void LinkInfo::UnbindSkeleton()
{
    for (SBoneLink& link : boneLinks) {
        link.bone = nullptr;
        link.current.SetIdentity();
    }
    bound = false;
    updated = true;
}

void LinkInfo::Update(float at)
{
    time = at;
    for (SBoneLink& link : boneLinks) {
        if (link.bone) {
            link.current = link.offset;
            link.current *= link.bone->GetMatrix(at);
        } else {
            link.current.SetIdentity();
        }
    }
    // Has to follow the loop above, as the blends are made from the links' fresh matrices. A
    // combination without bones gets the identity, which leaves its vertices in the bind pose.
    if (linkType == kSkin) {
        for (SWeightCombination& blend : combinations) {
            if (blend.count == 0) {
                blend.matrix.SetIdentity();
            } else if (blend.count == 1) {
                // The weight is ignored for a single bone: a weight of 0.5 would halve w as well,
                // and the division by w when a point is carried would cancel it.
                blend.matrix = boneLinks[size_t(blend.bones[0])].current;
            } else {
                // Weights are not normalised here. For affine bones weighted 0.5 and 0.25, w ends
                // up as 0.75, and the division by w makes up for the missing quarter.
                blend.matrix.SetZero();
                for (int i = 0; i < blend.count; ++i)
                    blend.matrix.AddScaled(boneLinks[size_t(blend.bones[i])].current, blend.weights[i]);
            }
        }
    }
    updated = true;
}

int LinkInfo::SetBindPose(const BasicSkeleton& skeleton, float at)
{
    for (SBoneLink& link : boneLinks) {
        BasicBone* bone = skeleton.FindBone(link.boneName.c_str());
        if (!bone) return -1;
        // Changes the offset alone; the link's current matrix stays as it was until the next
        // Update.
        bone->GetMatrix(at).Inverse(link.offset);
    }
    return 0;
}

void LinkInfo::GetBoneNames(std::vector<tvk::CString>& names) const
{
    names.clear();
    for (const SBoneLink& link : boneLinks) names.emplace_back(link.boneName.c_str());
}

int LinkInfo::AddWeightCombination(int count, const float* weights, const int* boneIndices)
{
    if (count < 0 || count > kMaxCombinationBones) return -1;
    // Update indexes the bone links by these numbers without a check, so a bad index must be
    // turned away here.
    for (int i = 0; i < count; ++i) {
        if (boneIndices[i] < 0 || boneIndices[i] >= GetBoneLinkCount()) return -1;
    }
    const size_t weightBytes = sizeof(float) * size_t(count);
    const size_t boneBytes = sizeof(int) * size_t(count);
    for (size_t i = 0; i < combinations.size(); ++i) {
        // Compares bits, not values: 0.0 and -0.0 differ, and bones 0, 1 do not match bones 1, 0.
        // Such near-duplicates get entries of their own, which costs a blend but gives the same
        // result.
        const SWeightCombination& known = combinations[i];
        if (known.count == count && std::memcmp(known.weights, weights, weightBytes) == 0 &&
            std::memcmp(known.bones, boneIndices, boneBytes) == 0)
            return int(i);
    }
    SWeightCombination& added = combinations.emplace_back();
    added.count = count;
    if (count > 0) {
        std::memcpy(added.weights, weights, weightBytes);
        std::memcpy(added.bones, boneIndices, boneBytes);
    }
    added.matrix.SetIdentity();
    return GetCombinationCount() - 1;
}

void LinkInfo::SimplifySingleBoneSkin()
{
    // Lets the owner move the whole part by one bone matrix, as MeshAnim::Draw does for NORMAL
    // links. Indices returned by AddWeightCombination are void afterwards.
    if (linkType == kSkin && boneLinks.size() == 1) {
        linkType = kNormal;
        combinations.clear();
    }
}

void LinkInfo::TransformNormal(SVec3& normal, int combination) const
{
    // The result goes into the vector the input comes from, so the input is copied first.
    const SVec3 turned = normal;
    combinations[size_t(combination)].matrix.TransformNormal(turned, normal);
}

void LinkInfo::TransformVertex(const SVec3& position, const SVec3& normal, SVec3& outPosition, SVec3& outNormal,
                               int combination) const
{
    const SMat4_4& blend = combinations[size_t(combination)].matrix;
    outPosition = blend.TransformPoint(position);
    blend.TransformNormal(normal, outNormal);
}

int LinkInfo::LoadBoneLink(CLoadStream& stream, int keyword, int endKeyword)
{
    if (stream.ReadKeyword() != keyword) return -1;
    const char* token = stream.ReadString();
    if (!token) return -1;
    // Copied before the stream reads on, so the name does not depend on how long the stream keeps
    // its token.
    const std::string name(token);
    SMat4_4 pivot;
    if (stream.ReadKeyword() != kLinkPivot || !stream.ReadMatrix(pivot.m)) return -1;
    // Comes before AddBoneLink, so that the offset is the inverse of the same rigid matrix kept as
    // the pivot.
    pivot.RemoveScale();
    AddBoneLink(name.c_str(), pivot);
    return stream.ReadKeyword() == endKeyword ? 0 : -1;
}

int LinkInfo::Load(CLoadStream& stream)
{
    // This table stays on the stream at return; the caller must install its own again before
    // reading further.
    InstallLinkKeywords(stream);
    // The links read below start without a bone, so BindSkeleton has to follow before they move.
    boneLinks.clear();
    combinations.clear();
    linkType = kNone;
    if (stream.ReadKeyword() != kLinkType) return -1;
    switch (stream.ReadKeyword()) {
    case kNoneWord: break;
    case kNormalWord:
        linkType = kNormal;
        if (LoadBoneLink(stream, kLinkParent, kEndOfParent) != 0) return -1;
        break;
    case kSkinWord: {
        linkType = kSkin;
        if (stream.ReadKeyword() != kBones) return -1;
        bool failed = false;
        const int count = stream.ReadInt(&failed);
        // Every bone link takes more than a byte of either form, so a count
        // beyond the bytes left cannot be met; room grows only as links come.
        if (failed || count < 0 || count > stream.BytesLeft()) return -1;
        for (int i = 0; i < count; ++i) {
            if (LoadBoneLink(stream, kLinkBone, kLinkEndOfBone) != 0) return -1;
        }
        if (stream.ReadKeyword() != kEndOfBones) return -1;
        break;
    }
    default: return -1;
    }
    return stream.ReadKeyword() == kEndOfLinkInfo ? 0 : -1;
}

int LinkInfo::Save(CSaveStream& stream) const
{
    InstallLinkKeywords(stream);
    // A NORMAL link without its bone link has nothing to name: it is written
    // as what it does, no link.
    int type = linkType == kNormal && boneLinks.empty() ? kNone : linkType;
    // SetLinkType takes any number, so an unknown type is written as NONE instead of indexing
    // outside kLinkTypeWords.
    if (type < kNone || type > kSkin) type = kNone;
    stream.WriteKeyword(kLinkType);
    stream.WriteKeywordLine(kLinkTypeWords[type]);
    stream.IndentIn();
    if (type == kNormal) {
        // Element 0 exists here, since a NORMAL link without bone links has become kNone above.
        stream.WriteKeywordQuotedLine(kLinkParent, boneLinks[0].boneName.c_str());
        stream.IndentIn();
        stream.WriteKeyword(kLinkPivot);
        stream.WriteMatrixLine(boneLinks[0].pivot.m);
        stream.IndentOut();
        stream.WriteKeywordLine(kEndOfParent);
    } else if (type == kSkin) {
        stream.WriteKeywordIntLine(kBones, GetBoneLinkCount());
        stream.IndentIn();
        for (const SBoneLink& link : boneLinks) {
            stream.WriteKeywordQuotedLine(kLinkBone, link.boneName.c_str());
            stream.IndentIn();
            stream.WriteKeyword(kLinkPivot);
            stream.WriteMatrixLine(link.pivot.m);
            stream.IndentOut();
            stream.WriteKeywordLine(kLinkEndOfBone);
        }
        stream.IndentOut();
        stream.WriteKeywordLine(kEndOfBones);
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfLinkInfo);
    return 0;
}

}  // namespace jrx
