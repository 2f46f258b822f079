/*
 * Starts and shuts down the animation system and parses the parameter definitions. Open creates
 * the registry, then passes the text stream to ReadAnimParamDefs, which calls ReadEntry for each
 * entry, and ReadField stores one field at a time. Parsing compares keyword numbers, so the table
 * goes onto the stream before the first read. Results collect in g_animParamDefs until the
 * destructor empties it.
 */
#include "anim/system/AnimSystem.h"

#include "anim/system/AnimParams.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/strings/String.h"

CAnimSystemHandle* g_animSystem = nullptr;
jrx::SkeletonManager* g_animSkeletonManager = nullptr;

namespace {

// Values start at 1 and follow the order of kParamNames: TYPE, the sixth name, is kParamType, 6. A
// keyword added to one list needs the same place in the other.
enum EParamKeyword {
    kAnimParams = 1,
    kEndOfAnimParams,
    kAnimParam,
    kEndOfAnimParam,
    kParamName,
    kParamType,
    kInt,
    kFloat,
    kInterpretation,
    kMatch,
    kNearest,
    kInterpolation,
    kPrevNextSeparated,
    kScalable
};
const char* const kParamNames[] = {"ANIM_PARAMS",
                                   "END_OF_ANIM_PARAMS",
                                   "ANIM_PARAM",
                                   "END_OF_ANIM_PARAM",
                                   "NAME",
                                   "TYPE",
                                   "INT",
                                   "FLOAT",
                                   "INTERPRETATION",
                                   "MATCH",
                                   "NEAREST",
                                   "INTERPOLATION",
                                   "PREVNEXT_SEPARATED",
                                   "SCALABLE"};
jrx::SKeywordTable<14> gParamKeywords(kParamNames);

// Writes into `def` as soon as a value is read, so a later fault in the entry leaves the earlier
// fields changed. A keyword that names no field gives -1.
int ReadField(jrx::CLoadStream& stream, int keyword, SAnimParamDef& def)
{
    switch (keyword) {
    case kParamName: {
        const char* text = stream.ReadString();
        if (!text) return -1;
        def.name.Assign(text);
        return 0;
    }
    case kParamType: {
        const int value = stream.ReadKeyword();
        if (value != kInt && value != kFloat) return -1;
        def.type = value == kInt ? SAnimParamDef::kInt : SAnimParamDef::kFloat;
        return 0;
    }
    case kInterpretation: {
        const int value = stream.ReadKeyword();
        if (value < kMatch || value > kInterpolation) return -1;
        // Needs both enums to list the three modes in the same order without gaps: INTERPOLATION
        // is 12 here, and 12 - 10 + 1 = 3, the definition's kInterpolation.
        def.interpretation = value - kMatch + SAnimParamDef::kMatch;
        return 0;
    }
    case kPrevNextSeparated: def.prevNextSeparated = stream.ReadBool(); return 0;
    case kScalable: def.scalable = stream.ReadBool(); return 0;
    default: return -1;
    }
}

// One ANIM_PARAM entry into `def`, which keeps what the entry omits.
int ReadEntry(jrx::CLoadStream& stream, SAnimParamDef& def)
{
    if (stream.ReadKeyword() != kAnimParam) {
        stream.UnreadToken();
        return -1;
    }
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == kEndOfAnimParam) return 0;
        if (ReadField(stream, keyword, def) != 0) return -1;
    }
}

// "NAME" of the log line for a fault, or nothing without a log.
void LogMalformed(const char* file, int entry)
{
    tvk::LogFacility* facility = tvk::LogFacility::GetInstance();
    if (!facility || !facility->GetLog()) return;
    facility->GetLog()->Printf("%s: malformed animation parameter entry %d\n", file, entry);
}

}  // namespace

int ReadAnimParamDefs(jrx::CLoadStream& stream, int& failedEntry)
{
    failedEntry = 0;
    gParamKeywords.Install(stream);
    if (stream.ReadKeyword() != kAnimParams) {
        stream.UnreadToken();
        return -1;
    }
    // Shared by all entries, so an omitted field carries over from the entry before: after an
    // entry that sets SCALABLE, the next is scalable too unless it says otherwise.
    SAnimParamDef scratch;
    for (int entry = 1;; ++entry) {
        const int keyword = stream.ReadKeyword();
        if (keyword == kEndOfAnimParams) return 0;
        if (keyword != kAnimParam) {
            failedEntry = entry;
            return -1;
        }
        stream.UnreadToken();
        const int result = ReadEntry(stream, scratch);
        // Appended before the result is checked, so a failed entry still takes an index, with the
        // fields read up to the fault.
        g_animParamDefs.push_back(scratch);
        if (result != 0) {
            failedEntry = entry;
            return -1;
        }
    }
}

CAnimSystemHandle::CAnimSystemHandle() { g_animSystem = this; }

CAnimSystemHandle::~CAnimSystemHandle()
{
    // Done first, so the registry goes while the definitions and g_animSystem are still in place;
    // the member's own destruction would come after both.
    registry.reset();
    g_animParamDefs.clear();
    // An older instance must not clear the pointer of one constructed after it.
    if (g_animSystem == this) g_animSystem = nullptr;
}

int CAnimSystemHandle::Open(const char* folder, const char* paramFile, int registryFlag, CPhysSystem* physicsSystem)
{
    registry = std::make_unique<CSkeletonTypeRegistry>(registryFlag != 0);
    registry->SetFolder(folder);
    physics = physicsSystem;
    tvk::CString path(folder);
    path.AppendCStr(paramFile);
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    if (!stream) {
        tvk::SetAssertLocation("AnimSystem", 109);
        // The file's name follows the message so that the report says which.
        tvk::AssertReport("Could not open file with anim params definitions. %s", path.CStr());
        return -1;
    }
    int failedEntry = 0;
    if (ReadAnimParamDefs(*stream, failedEntry) == 0) return 0;
    LogMalformed(path.CStr(), failedEntry);
    return -1;
}
