#pragma once
// The generated serializer of a record type, from a list of its fields.
//
//   int CUnitExperience::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
//   {
//       return jrx::MDSRecord(flags, archive, "CUnitExperience", name, groupMask,
//                             jrx::MDSField("experience", experience),
//                             jrx::MDSField("type", type));
//   }
//
// Fields are listed in declaration order; each is stored through the item its
// type selects (MDSItems.h). Vectors and lists take a clear flag per field
// (MDSField's third argument). MDSVec3Field / MDSVec4Field store three or
// four floats without a tag.
//
// Saving writes the header (flag 4), every field in order (the first
// non-zero result is returned) and the end line (flag 8).
//
// Loading is order-tolerant: fields are read in declaration order; an entry
// that belongs to another field is offered to every field in turn and the
// in-order pass resumes after the field that took it; an entry no field takes
// is skipped (-2 when it cannot be). Once the last declared field is loaded,
// or the end line is met, the rest of the record up to "END_OF_Class" is
// dropped. A field missing from the text keeps its value; a field stored
// twice takes the later value. So fields stored as A B C or B A C load all
// three, and C B A loads only C.
#include "jrxkit/core/streams/MDSItems.h"

namespace jrx {

// One field of a record, type-erased for the shared loading loop.
struct SMDSEntry {
    const char* name;
    void* value;
    int (*save)(int flags, CMDSArchive& archive, SMDSName name, void* value, int groupMask, bool clear);
    int (*load)(int flags, CMDSArchive& archive, SMDSName name, void* value, int groupMask, bool clear);
    bool clear;
    // The entry's first token is its name (every kind but pointer fields,
    // which begin with "PTR"): a loader offered another name only pushes the
    // token back, so the search may compare names without calling it.
    bool nameFirst;
};

namespace mds {

template <typename T>
int SaveEntry(int flags, CMDSArchive& archive, SMDSName name, void* value, int groupMask, bool clear)
{
    return MDSSaveValue(flags, archive, name, *static_cast<T*>(value), groupMask, clear);
}

template <typename T>
int LoadEntry(int flags, CMDSArchive& archive, SMDSName name, void* value, int groupMask, bool clear)
{
    return MDSLoadValue(flags, archive, name, *static_cast<T*>(value), groupMask, clear);
}

template <int N>
int SaveVector(int flags, CMDSArchive& archive, SMDSName name, void* value, int, bool)
{
    const float* values = static_cast<const float*>(value);
    return N == 3 ? _MDSSave_Vec3(flags, archive, name, values) : _MDSSave_Vec4(flags, archive, name, values);
}

template <int N>
int LoadVector(int flags, CMDSArchive& archive, SMDSName name, void* value, int, bool)
{
    float* values = static_cast<float*>(value);
    return N == 3 ? _MDSLoad_Vec3(flags, archive, name, values) : _MDSLoad_Vec4(flags, archive, name, values);
}

}  // namespace mds

// `value` is stored under `name` (a literal or other text that outlives the
// call). `clear` empties vectors and lists before loading.
template <typename T>
SMDSEntry MDSField(const char* name, T& value, bool clear = false)
{
    return {name, &value, &mds::SaveEntry<T>, &mds::LoadEntry<T>, clear, !mds::Pointer<T>};
}

// Three (four) consecutive floats, e.g. &position.x, stored without a tag.
inline SMDSEntry MDSVec3Field(const char* name, float* values)
{
    return {name, values, &mds::SaveVector<3>, &mds::LoadVector<3>, false, true};
}

inline SMDSEntry MDSVec4Field(const char* name, float* values)
{
    return {name, values, &mds::SaveVector<4>, &mds::LoadVector<4>, false, true};
}

// How a record takes part: the group bit it answers to (its serializer does
// nothing, result 0, when `groupMask` lacks it), whether loading is strict
// (every field once, in declaration order, the first non-zero result
// returned at once) rather than order-tolerant, whether an unknown entry
// tagged "CMLSTR" is skipped (else the load fails with -2), and a step run
// once the fields are loaded, before the rest of the record is skipped.
struct SMDSRecordForm {
    int group = kMDSGroup;
    bool strict = false;
    bool skipsMLStrings = true;
    void (*onLoaded)(void* record, int groupMask) = nullptr;
    void* record = nullptr;
};

// Saves or loads a record of `count` fields as the flags say. -1 without
// the stream the flags ask for, for flags with neither load nor save, and
// for records nested deeper than kMDSMaxDepth.
int MDSSerializeRecord(const SMDSRecordForm& form, int flags, CMDSArchive& archive, SMDSName className,
                       const tvk::CString& fieldName, int groupMask, const SMDSEntry* entries, int count);

inline int MDSSerializeRecord(int flags, CMDSArchive& archive, SMDSName className, const tvk::CString& fieldName,
                              int groupMask, const SMDSEntry* entries, int count)
{
    return MDSSerializeRecord(SMDSRecordForm(), flags, archive, className, fieldName, groupMask, entries, count);
}

template <typename... Entries>
int MDSRecordAs(const SMDSRecordForm& form, int flags, CMDSArchive& archive, SMDSName className,
                const tvk::CString& fieldName, int groupMask, const Entries&... entries)
{
    if constexpr (sizeof...(Entries) == 0) {
        return MDSSerializeRecord(form, flags, archive, className, fieldName, groupMask, nullptr, 0);
    } else {
        const SMDSEntry table[] = {entries...};
        return MDSSerializeRecord(form, flags, archive, className, fieldName, groupMask, table,
                                  static_cast<int>(sizeof...(Entries)));
    }
}

template <typename... Entries>
int MDSRecord(int flags, CMDSArchive& archive, SMDSName className, const tvk::CString& fieldName, int groupMask,
              const Entries&... entries)
{
    return MDSRecordAs(SMDSRecordForm(), flags, archive, className, fieldName, groupMask, entries...);
}

}  // namespace jrx
