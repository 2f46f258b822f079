/*
 * Reads, writes and applies pose modifiers that act during a window of the phase. The shared block
 * routines handle the head and end keywords and call the virtual field methods, so a derived
 * modifier supplies just its keyword pair and its extra fields. Field readers stop at the first
 * token they do not know and push it back, which lets the next reader up decide what it means.
 * Reading a mask stores its name alone; ResolveMask must run before Apply can weight the bones by
 * it.
 */
#include "anim/requests/AnimModifier.h"

#include "anim/frames/FastQuat.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skeleton/SkeletonMask.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonType.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// The order must match kModifierNames.
enum EModifierKeyword {
    kAnimModifier = 1,
    kEndOfAnimModifier,
    kRotAnimModifier,
    kEndOfRotAnimModifier,
    kRelStart,
    kRelEnd,
    kAnimateRotation,
    kStartRotation,
    kEndRotation,
    kMask
};
const char* const kModifierNames[] = {"ANIM_MODIFIER",     "END_OF_ANIM_MODIFIER",
                                      "ROT_ANIM_MODIFIER", "END_OF_ROT_ANIM_MODIFIER",
                                      "REL_START",         "REL_END",
                                      "ANIMATE_ROTATION",  "START_ROTATION",
                                      "END_ROTATION",      "MASK"};
jrx::SKeywordTable<10> gModifierKeywords(kModifierNames);

// The modifiers choose the interpolation by the switch alone: their weights
// come from masks and may lie outside the fast form's tolerance.
void Interpolate(jrx::SQuat& out, const jrx::SQuat& a, const jrx::SQuat& b, float t)
{
    if (g_animFastQuatInterpolation)
        ZYMO::FastSlerp(out, a, b, t);
    else
        out.Slerp(a, b, t);
}

void ReadQuatOrKeep(jrx::CLoadStream& stream, jrx::SQuat& q)
{
    // Starting from the present components means that those ReadFloats leaves unwritten keep their
    // value. The order x, y, z, w is the one WriteFields uses.
    float v[4] = {q.x, q.y, q.z, q.w};
    stream.ReadFloats(v, 4);
    q.Set(v[0], v[1], v[2], v[3]);
}

}  // namespace

int CAnimModifier::ReadBlockAs(jrx::CLoadStream& stream, int head, int end)
{
    for (;;) {
        // Installed again on each turn because ReadFields is virtual and an override may install a
        // table of its own.
        gModifierKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == end) return 0;
        // After the fields, the pushed-back token arrives here: the end keyword finishes the
        // block, a second head reads more fields over the first ones, and anything else fails.
        if (keyword != head || ReadFields(stream) != 0) return -1;
    }
}

int CAnimModifier::WriteBlockAs(jrx::CSaveStream& stream, int head, int end)
{
    gModifierKeywords.Install(stream);
    stream.WriteKeywordLine(head);
    stream.IndentIn();
    // The result is held until the end keyword is written, so the block is closed even when the
    // fields report failure.
    const int result = WriteFields(stream);
    stream.IndentOut();
    gModifierKeywords.Install(stream);
    stream.WriteKeywordLine(end);
    return result;
}

int CAnimModifier::ReadBlock(jrx::CLoadStream& stream)
{
    return ReadBlockAs(stream, kAnimModifier, kEndOfAnimModifier);
}

int CAnimModifier::WriteBlock(jrx::CSaveStream& stream)
{
    return WriteBlockAs(stream, kAnimModifier, kEndOfAnimModifier);
}

int CAnimModifier::WriteFields(jrx::CSaveStream& stream)
{
    gModifierKeywords.Install(stream);
    stream.WriteKeywordFloatLine(kRelStart, relStart);
    stream.WriteKeywordFloatLine(kRelEnd, relEnd);
    return 0;
}

int CAnimModifier::ReadFields(jrx::CLoadStream& stream)
{
    for (;;) {
        gModifierKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == kRelStart)
            relStart = stream.ReadFloat();
        else if (keyword == kRelEnd)
            relEnd = stream.ReadFloat();
        else
            break;
    }
    stream.UnreadToken();
    return 0;
}

int CRotAnimModifier::ReadBlock(jrx::CLoadStream& stream)
{
    return ReadBlockAs(stream, kRotAnimModifier, kEndOfRotAnimModifier);
}

int CRotAnimModifier::WriteBlock(jrx::CSaveStream& stream)
{
    return WriteBlockAs(stream, kRotAnimModifier, kEndOfRotAnimModifier);
}

int CRotAnimModifier::WriteFields(jrx::CSaveStream& stream)
{
    // The base fields must come first. The loop in ReadFields below does not take REL_START or
    // REL_END, so one placed after ANIMATE_ROTATION would be pushed back and make ReadBlockAs
    // return -1.
    CAnimModifier::WriteFields(stream);
    gModifierKeywords.Install(stream);
    stream.WriteKeywordBoolLine(kAnimateRotation, animateRotation);
    const jrx::SQuat& s = startRotation;
    stream.WriteKeywordFloat4Line(kStartRotation, s.x, s.y, s.z, s.w);
    if (animateRotation) {
        const jrx::SQuat& e = endRotation;
        stream.WriteKeywordFloat4Line(kEndRotation, e.x, e.y, e.z, e.w);
    }
    // The name comes from the resolved mask, not from maskName, so a modifier whose mask has not
    // been resolved is written with NULL.
    if (mask)
        stream.WriteKeywordQuotedLine(kMask, mask->name.CStr());
    else
        stream.WriteKeywordStringLine(kMask, tvk::CString("NULL"));
    return 0;
}

int CRotAnimModifier::ReadFields(jrx::CLoadStream& stream)
{
    CAnimModifier::ReadFields(stream);
    for (;;) {
        gModifierKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == kAnimateRotation) {
            animateRotation = stream.ReadBool();
        } else if (keyword == kStartRotation) {
            ReadQuatOrKeep(stream, startRotation);
        } else if (keyword == kEndRotation) {
            ReadQuatOrKeep(stream, endRotation);
        } else if (keyword == kMask) {
            const char* name = stream.ReadString();
            maskName.Assign(name ? name : "");
        } else {
            break;
        }
    }
    stream.UnreadToken();
    return 0;
}

void CRotAnimModifier::ResolveMask(CSkeletonType* skeletonType)
{
    // Cleared first so that a failed lookup cannot leave the mask of an earlier skeleton type in
    // use. Apply takes a null mask as full strength on every bone.
    mask = nullptr;
    if (!skeletonType || maskName.GetLength() == 0 || maskName.Equals("NULL") || maskName.Equals("null")) return;
    mask = skeletonType->FindMask(maskName.CStr());
}

void CRotAnimModifier::Apply(ZYMO::CSkeleton& skeleton, float phase)
{
    // Clamping comes before the window test, so a phase of 1.2 counts as 1 and still falls in a
    // window that ends at 1.
    phase = phase < 0.0f ? 0.0f : (phase > 1.0f ? 1.0f : phase);
    if (phase < relStart || phase > relEnd) return;
    // A window of 0.25 to 0.75 at phase 0.4 gives t = 0.15 / 0.5 = 0.3. A window of zero length
    // would divide by zero, so it takes the start rotation.
    const float t = relStart == relEnd ? 0.0f : (phase - relStart) / (relEnd - relStart);
    jrx::SQuat q = startRotation;
    if (animateRotation) Interpolate(q, startRotation, endRotation, t);
    for (int i = 0; i < skeleton.GetBoneCount(); ++i) {
        jrx::SQuat& r = skeleton.GetBone(i)->rotation;
        if (!mask) {
            r *= q;
            continue;
        }
        // Weights are looked up by bone index, so the mask must be numbered like this skeleton's
        // bones.
        const float w = mask->GetWeight(i);
        // In double precision: the float nearest 0.01 lies just below it.
        if (static_cast<double>(w < 0.0f ? -w : w) < 0.01) continue;
        jrx::SQuat turned = r;
        turned *= q;
        // The weight moves the bone from its present rotation towards the fully turned one: 0.5
        // goes halfway, 1 matches the unmasked case. r is both input and output here, so either
        // interpolation has to accept that.
        Interpolate(r, r, turned, w);
    }
}
