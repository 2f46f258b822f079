/*
 * Reads, writes, copies and updates the named frames of a model. A fixed helper keeps one matrix
 * as loaded; a linked one keeps a pivot beside it and recomputes the matrix from pivot and bone in
 * Update. BindSkeleton has to run before an update can pick up bone motion, since an unbound link
 * yields the identity. The two bodies use separate keyword tables, so a reader or writer must have
 * its own table installed on the stream while it runs.
 */
#include "jrxkit/core/models/Helper.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {
namespace {

// A keyword table whose use counters live as long as the program, as the
// streams count uses in the table they were given.
template <int N>
struct SHelperKeywordTable {
    const char* const* names;
    int ids[N];
    int counters[N];
    template <class Stream>
    void Install(Stream& stream)
    {
        stream.SetKeywordsEx(names, ids, nullptr, counters, N);
    }
};

// Enumerators, names and ids go in step: PIVOT is second in each, so it reads back as kBasicPivot
// (2). Renumbering would make binary files already written unreadable.
enum { kBasicType = 1, kBasicPivot, kBasicEnd };
const char* const kBasicNames[3] = {"TYPE", "PIVOT", "END_OF_HELPER"};
SHelperKeywordTable<3> gBasicKeywords{kBasicNames, {1, 2, 3}, {}};

// POINT keeps its slot although Load rejects it, which holds LINKINFO at 3, PIVOT at 4 and the end
// word at 5.
enum { kLinkedType = 1, kLinkedPoint, kLinkedLinkInfo, kLinkedPivot, kLinkedEnd };
const char* const kLinkedNames[5] = {"TYPE", "POINT", "LINKINFO", "PIVOT", "END_OF_HELPER"};
SHelperKeywordTable<5> gLinkedKeywords{kLinkedNames, {1, 2, 3, 4, 5}, {}};

}  // namespace

BasicHelper::BasicHelper() : BasicHelper(kBasic) {}

BasicHelper::BasicHelper(int32_t type) : type(type) { matrix.SetIdentity(); }

// The type is set, not copied, so a plain copy taken from a linked helper is not tagged as linked.
BasicHelper::BasicHelper(const BasicHelper& other) : type(kBasic), matrix(other.matrix), name(other.name) {}

BasicHelper::~BasicHelper() = default;

void BasicHelper::Update(float) {}
int BasicHelper::BindSkeleton(BasicSkeleton*) { return -1; }
void BasicHelper::UnbindSkeleton() {}
void BasicHelper::GetBoneNames(std::vector<tvk::CString>&) const {}
BasicHelper* BasicHelper::Clone() const { return new BasicHelper(*this); }

bool BasicHelper::LoadName(CLoadStream& stream)
{
    const char* token = stream.ReadString();
    if (!token) return false;
    name.Assign(token);
    return true;
}

int BasicHelper::LoadEndName(CLoadStream& stream) { return stream.ReadString() ? 0 : -1; }

int BasicHelper::Load(CLoadStream& stream)
{
    gBasicKeywords.Install(stream);
    matrix.SetIdentity();
    if (!LoadName(stream)) return -1;
    // The words may come in any order, and a repeated PIVOT replaces the one before. Without a
    // PIVOT the identity set above remains.
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kBasicType: {
            bool failed = false;
            stream.ReadInt(&failed);  // the class decides the type
            if (failed) return -1;
            break;
        }
        case kBasicPivot:
            if (!stream.ReadMatrix(matrix.m)) return -1;
            break;
        case kBasicEnd: return LoadEndName(stream);
        default: return -1;
        }
    }
}

int BasicHelper::Save(CSaveStream& stream) const
{
    gBasicKeywords.Install(stream);
    stream.WriteQuotedLine(name.CStr());
    stream.IndentIn();
    stream.WriteKeywordIntLine(kBasicType, type);
    stream.WriteKeyword(kBasicPivot);
    stream.WriteMatrixLine(matrix.m);
    stream.IndentOut();
    stream.WriteKeywordQuotedLine(kBasicEnd, name.CStr());
    return 0;
}

CMemoryStats& BasicHelper::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(BasicHelper) + name.GetLength()), "Helper");
    return stats;
}

Helper::Helper() : BasicHelper(kLinked) { pivot.SetIdentity(); }

// The base copy leaves kBasic as the type, so the body has to put kLinked back.
Helper::Helper(const Helper& other) : BasicHelper(other), pivot(other.pivot), link(other.link) { type = kLinked; }

Helper::~Helper() = default;

void Helper::Update(float time)
{
    link.Update(time);
    // Starts from the pivot again, so that bone motion does not pile up from one update to the
    // next.
    matrix = pivot;
    if (link.GetBoneLinkCount() > 0) matrix *= *link.GetBoneMatrix(0);
}

// A null skeleton fails before the link sees it, so earlier bindings stay as they were.
int Helper::BindSkeleton(BasicSkeleton* skeleton) { return skeleton ? link.BindSkeleton(*skeleton) : -1; }

void Helper::UnbindSkeleton() { link.UnbindSkeleton(); }

void Helper::GetBoneNames(std::vector<tvk::CString>& names) const { link.GetBoneNames(names); }

BasicHelper* Helper::Clone() const { return new Helper(*this); }

int Helper::Load(CLoadStream& stream)
{
    gLinkedKeywords.Install(stream);
    pivot.SetIdentity();
    if (!LoadName(stream)) return -1;
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kLinkedType: {
            bool failed = false;
            stream.ReadInt(&failed);
            if (failed) return -1;
            break;
        }
        case kLinkedLinkInfo:
            if (link.Load(stream) != 0) return -1;
            // link.Load leaves its own table on the stream, in which id 4 means PARENT and not
            // PIVOT. The words after the link body need this table back.
            gLinkedKeywords.Install(stream);
            break;
        case kLinkedPivot:
            if (!stream.ReadMatrix(pivot.m)) return -1;
            // Lets GetMatrix give the pivot's place before the first Update.
            matrix = pivot;
            break;
        case kLinkedEnd: return LoadEndName(stream);
        default: return -1;  // "POINT" included
        }
    }
}

int Helper::Save(CSaveStream& stream) const
{
    gLinkedKeywords.Install(stream);
    stream.WriteQuotedLine(name.CStr());
    stream.IndentIn();
    stream.WriteKeywordIntLine(kLinkedType, type);
    stream.WriteKeyword(kLinkedPivot);
    stream.WriteMatrixLine(matrix.m);
    stream.WriteKeyword(kLinkedLinkInfo);
    link.Save(stream);
    // link.Save has switched tables too; in its table kLinkedEnd (5) is END_OF_PARENT.
    gLinkedKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordQuotedLine(kLinkedEnd, name.CStr());
    return 0;
}

CMemoryStats& Helper::ReportMemory(CMemoryStats& stats) const
{
    BasicHelper::ReportMemory(stats);
    // The base row already counts the BasicHelper part and the name, so the subtraction keeps that
    // part from being counted twice.
    stats.Add(
        int32_t(sizeof(Helper) - sizeof(BasicHelper) + sizeof(LinkInfo::SBoneLink) * size_t(link.GetBoneLinkCount())),
        "Helper");
    return stats;
}

}  // namespace jrx
