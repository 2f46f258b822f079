/*
 * Keeps a set of animation parameters as 32-bit words with a mark beside each, laid out after the
 * global definition list. The getters and setters go through Slot, which checks the index and
 * picks the previous or next value; floats are stored as their bits. Each object takes its size
 * from the list when it is built, so the list must be filled before that and must not shrink while
 * objects exist, as Slot and Scale index it by the object's own count. Saving writes the words
 * alone, and loading marks each word it reads.
 */
#include "anim/system/AnimParams.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "jrxkit/core/streams/MDSRecord.h"

std::vector<SAnimParamDef> g_animParamDefs;

int FindAnimParam(const char* name)
{
    for (size_t i = 0; i < g_animParamDefs.size(); ++i)
        if (g_animParamDefs[i].name.Equals(name)) return static_cast<int>(i);
    return -1;
}

int GetAnimParamCount() { return static_cast<int>(g_animParamDefs.size()); }

// The arrays are sized by `count`, so it has to be initialised before them. The empty parentheses
// zero every value and mark.
AnimParams::AnimParams()
    : count(GetAnimParamCount()),
      values(new uint32_t[static_cast<size_t>(count)]()),
      marks(new int32_t[static_cast<size_t>(count)]())
{}

AnimParams::AnimParams(const AnimParams& other) : AnimParams() { *this = other; }

// An object never changes its size. If the definition list grew between the two, the slots beyond
// the shorter one keep what they held.
AnimParams& AnimParams::operator=(const AnimParams& other)
{
    if (this == &other) return *this;
    // Both were sized from the same definition list; copy what both hold.
    const int n = count < other.count ? count : other.count;
    for (int i = 0; i < n; ++i) {
        values[i] = other.values[i];
        marks[i] = other.marks[i];
    }
    return *this;
}

void AnimParams::Reset()
{
    for (int i = 0; i < count; ++i) {
        values[i] = 0;
        marks[i] = 0;
    }
}

// A parameter with separate previous and next values keeps the next one in the following slot:
// index 4 gives slot 4, or 5 for `next`, while an unseparated one gives 4 for both. A slot past
// the end gives -1, which the getters turn into 0 and the setters into a refusal.
int AnimParams::Slot(int index, bool next) const
{
    if (index < 0 || index >= count) return -1;
    const int slot = next && g_animParamDefs[static_cast<size_t>(index)].prevNextSeparated ? index + 1 : index;
    return slot < count ? slot : -1;
}

float AnimParams::GetFloat(int index, bool next) const
{
    const int slot = Slot(index, next);
    if (slot < 0) return 0.0f;
    float value;
    // Copies the bits, because reading the integer storage through a float pointer would break the
    // language's aliasing rules.
    std::memcpy(&value, &values[slot], sizeof value);
    return value;
}

int32_t AnimParams::GetInt(int index, bool next) const
{
    const int slot = Slot(index, next);
    return slot < 0 ? 0 : static_cast<int32_t>(values[slot]);
}

int32_t AnimParams::GetMark(int index, bool next) const
{
    const int slot = Slot(index, next);
    return slot < 0 ? 0 : marks[slot];
}

// The slot returned is the one written, which can be index + 1. A mark of 0 keeps Scale from
// touching the value.
int AnimParams::SetFloat(int index, float value, int32_t mark, bool next)
{
    const int slot = Slot(index, next);
    if (slot < 0) return -1;
    std::memcpy(&values[slot], &value, sizeof value);
    marks[slot] = mark;
    return slot;
}

int AnimParams::SetInt(int index, int32_t value, int32_t mark, bool next)
{
    const int slot = Slot(index, next);
    if (slot < 0) return -1;
    values[slot] = static_cast<uint32_t>(value);
    marks[slot] = mark;
    return slot;
}

void AnimParams::Scale(float factor)
{
    if (factor == 1.0f) return;
    for (int i = 0; i < count; ++i) {
        const SAnimParamDef& def = g_animParamDefs[static_cast<size_t>(i)];
        if (marks[i] == 0 || !def.scalable) continue;
        if (def.type == SAnimParamDef::kInt) {
            // Computed in double, which holds every 32-bit integer exactly. Halves round away from
            // zero: 5 times 0.5 becomes 3, and -5 becomes -3.
            const double scaled = std::round(static_cast<double>(static_cast<int32_t>(values[i])) * factor);
            // Converting a double outside the integer's range is undefined, so it is limited
            // first. NaN fails both comparisons and comes through unchanged, which is why the next
            // line turns it into 0.
            const double clamped = scaled < INT32_MIN ? INT32_MIN : (scaled > INT32_MAX ? INT32_MAX : scaled);
            values[i] = static_cast<uint32_t>(static_cast<int32_t>(std::isnan(clamped) ? 0.0 : clamped));
        } else {
            float value;
            std::memcpy(&value, &values[i], sizeof value);
            value *= factor;
            std::memcpy(&values[i], &value, sizeof value);
        }
    }
}

int AnimParams::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    // A record outside the requested groups is skipped, and that counts as success.
    if (!(groupMask & jrx::kMDSGroup)) return 0;
    if (flags & jrx::kMDSLoad) return Load(flags, archive, fieldName);
    if (flags & jrx::kMDSSave) return Save(flags, archive, fieldName);
    return -1;
}

int AnimParams::Save(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName) const
{
    if (!archive.GetSaveStream()) return -1;
    if (flags & jrx::kMDSHeader) {
        if (const int result = jrx::_MDSRecordBegin(flags, archive, kRecordTag, fieldName)) return result;
    }
    // Every word is written as a signed integer, floats by their bits: 1.0 is written as
    // 1065353216. The marks are not saved.
    for (int i = 0; i < count; ++i) archive.WriteInt(static_cast<int32_t>(values[i]));
    archive.EndLine();
    return (flags & jrx::kMDSEnd) ? jrx::_MDSRecordEnd(flags, archive, kRecordTag) : 0;
}

namespace {

// One value word: a signed or unsigned 32-bit number; false for anything else.
bool ParseValueWord(const char* token, uint32_t& value)
{
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(token, &end, 10);
    // The whole token must be a number, so "12x" and an empty token fail. Both signed and unsigned
    // forms are taken and can mean the same word: -1 and 4294967295 each give all bits set.
    if (end == token || *end != '\0' || errno != 0 || number < INT32_MIN || number > UINT32_MAX) return false;
    value = static_cast<uint32_t>(number);
    return true;
}

}  // namespace

// A save made with fewer parameters ends its line early: the values there
// are read, the end line is never taken for a number, and the slots after
// them keep what they held.
int AnimParams::Load(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName)
{
    if (!archive.GetLoadStream()) return -1;
    if (flags & jrx::kMDSHeader) {
        if (const int result = jrx::_MDSRecordBegin(flags, archive, kRecordTag, fieldName)) return result;
    }
    for (int i = 0; i < count; ++i) {
        const char* token = archive.ReadToken();
        if (!token) return -1;
        if (jrx::mds::IsEndOf(token, kRecordTag)) {
            // Put back so that the code after the loop still finds the end of the record.
            archive.UnreadToken();
            break;
        }
        // Values read before a bad word stay in place, so a failed load can leave the set partly
        // changed.
        if (!ParseValueWord(token, values[i])) return -1;
        // The save holds no marks, so each loaded value is marked as set, which also lets Scale
        // act on it.
        marks[i] = 1;
    }
    // Passes over the words left when the save holds more parameters than this object.
    jrx::_MDSLoad_SkipToEnd(archive, kRecordTag, false);
    return (flags & jrx::kMDSEnd) ? jrx::_MDSRecordEnd(flags, archive, kRecordTag) : 0;
}
