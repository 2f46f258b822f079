#pragma once
// The generated serializer of a record type: one declaration of its tag, its
// fields (name, form, groups), whether it loads tolerantly or strictly and
// its hooks.
//
//   int CUnitExperience::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
//   {
//       return jrx::MDSRecordOf(this, flags, archive, "CUnitExperience", name, objFlags,
//                               jrx::MDSField("experience", experience),
//                               jrx::MDSRecordField("level", level));
//   }
//
// Fields are listed in write order; each is stored through the item its type
// selects (MDSItems.h). Vectors and lists take a clear flag per field
// (MDSField's third argument). MDSVec3Field / MDSVec4Field store three or
// four floats without a tag. MDSRecordField is the record field step of the
// save games: it hands the nested record a fixed objFlags (2 unless
// `Passing` names another) and answers 1 from it as 2. MDSIntegerItemField
// stores an int under "ERROR_SIMPLE_TYPE", MDSAsIntField another integral
// value under "INT". MDSKeptPointerField
// is a pointer field that "PTR 0" leaves alone. A field name may stand
// several times in a list: the walk tells the fields apart by their place.
//
// Field groups. Each field belongs to the record's group (the form's
// `group`, 2 unless a form names another), to the groups `InGroups` gives
// it, or to none (`Ungrouped`): a field in groups takes part only when
// objFlags has one of their bits, a field in none always. A record whose
// fields all lie in its own group returns 0 at once when objFlags lacks that
// bit, touching neither the object nor the stream and running no hook; any
// other record always writes and reads its header and end line and runs its
// hooks. Fields that do not take part are neither written nor tried.
//
// Hook points, operations of the record type found by name (MDSRecordOf,
// db::DBRecord), each taking (int objFlags) or (int objFlags, CMDSArchive&):
//   OnBeforeSave  first when saving, before the header line;
//   OnBeforeLoad  first when loading, before the header is read;
//   OnAfterLoad   once the field loop has ended normally, before the rest of
//                 the record up to its end line is skipped;
//   OnAfterSave   after the last field, before the end line.
// No hook runs after a failure of its record (OnBeforeSave and OnBeforeLoad
// have run already by then).
//
// Saving writes the header (flag 4), every field that takes part in order
// (the first non-zero result is returned at once) and the end line (flag 8).
//
// Loading is order-tolerant: fields are read in write order; an entry that
// belongs to another field is offered to every field in turn and the
// in-order walk resumes after the field that took it; an entry no field
// takes is skipped (-2 when it cannot be). Once the last field is loaded, or
// the end line is met, the rest of the record up to "END_OF_Class" is
// dropped. A field missing from the text keeps its value; a field stored
// twice takes the later value. So fields stored as A B C or B A C load all
// three, and C B A loads only C. A strict record takes every field once in
// write order and returns the first non-zero result (1 included).
#include <concepts>

#include "jrxkit/core/streams/MDSItems.h"

namespace jrx {

// A field's groups: the record's own group (the default), or none.
constexpr int kMDSRecordGroup = -1;
constexpr int kMDSUngrouped = 0;
// A field step that hands its record's received objFlags on.
constexpr int kMDSReceived = -1;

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
    // The group bits of the field, kMDSRecordGroup or kMDSUngrouped.
    int groups = kMDSRecordGroup;
    // The objFlags handed to the field's step, or kMDSReceived.
    int objFlags = kMDSReceived;

    SMDSEntry InGroups(int bits) const
    {
        SMDSEntry entry = *this;
        entry.groups = bits;
        return entry;
    }
    SMDSEntry Ungrouped() const { return InGroups(kMDSUngrouped); }
    SMDSEntry Passing(int fixedObjFlags) const
    {
        SMDSEntry entry = *this;
        entry.objFlags = fixedObjFlags;
        return entry;
    }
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

template <MDSRecordType T>
int SaveRecordField(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool)
{
    return static_cast<T*>(value)->Serialize(flags, archive, tvk::CString(name.text), objFlags);
}

// A nested record that does not carry the field's name stops the enclosing
// record (2 becomes its 1) instead of starting a search for the entry.
template <MDSRecordType T>
int LoadRecordField(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool)
{
    const int result = static_cast<T*>(value)->Serialize(flags, archive, tvk::CString(name.text), objFlags);
    return result == 1 ? 2 : result;
}

template <typename T, bool kAsInt>
int SaveIntegerItem(int flags, CMDSArchive& archive, SMDSName name, void* value, int, bool)
{
    return _MDSSave_SimpleItem<T, SOtherSimple<T, kAsInt>>(flags, archive, name, *static_cast<T*>(value));
}

template <typename T, bool kAsInt>
int LoadIntegerItem(int flags, CMDSArchive& archive, SMDSName name, void* value, int, bool)
{
    return _MDSLoad_SimpleItem<T, SOtherSimple<T, kAsInt>>(flags, archive, name, *static_cast<T*>(value));
}

template <Pointer P>
int LoadKeptPointer(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool)
{
    return _MDSLoad_Pointer(flags, archive, tvk::CString(name.text), *static_cast<P*>(value), objFlags, false);
}

}  // namespace mds

// `value` is stored under `name` (a literal or other text that outlives the
// call). `clear` empties vectors and lists before loading. A record member
// is handed the received objFlags and its 1 stays 1 (MDSRecordField is the
// save games' step); a pointer field releases its record on "PTR 0".
template <typename T>
SMDSEntry MDSField(const char* name, T& value, bool clear = false)
{
    return {name, &value, &mds::SaveEntry<T>, &mds::LoadEntry<T>, clear, !mds::Pointer<T>};
}

// The record field step: the member's Serialize with the field's fixed
// objFlags (2 unless `objFlags` names another, kMDSReceived hands the
// record's own on); a result of 1 is answered as 2.
template <MDSRecordType T>
SMDSEntry MDSRecordField(const char* name, T& value, int objFlags = kMDSGroup)
{
    SMDSEntry entry{name, &value, &mds::SaveRecordField<T>, &mds::LoadRecordField<T>, false, true};
    return entry.Passing(objFlags);
}

// A keeping pointer field: "PTR 0" leaves the member and its record as they
// are; otherwise as a (releasing) pointer field.
template <mds::Pointer P>
SMDSEntry MDSKeptPointerField(const char* name, P& pointer)
{
    return {name, &pointer, &mds::SaveEntry<P>, &mds::LoadKeptPointer<P>, false, false};
}

// An int (or other integral value) stored as the integer item
// "ERROR_SIMPLE_TYPE"; loading accepts no other tag (-7).
template <typename T>
requires std::is_integral_v<T> SMDSEntry MDSIntegerItemField(const char* name, T& value)
{
    return {name, &value, &mds::SaveIntegerItem<T, false>, &mds::LoadIntegerItem<T, false>, false, true};
}

// An integral or enumeration value other than int read and written as an
// "INT" item (a member seen through an int, as "(int&)side").
template <mds::OtherValue T>
SMDSEntry MDSAsIntField(const char* name, T& value)
{
    return {name, &value, &mds::SaveIntegerItem<T, true>, &mds::LoadIntegerItem<T, true>, false, true};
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

// A hook point of a record: `record` is the form's.
using MDSHook = void (*)(void* record, int objFlags, CMDSArchive& archive);

// How a record takes part: its own group (the group of fields that name
// none; 0 puts them outside every group), whether loading is strict rather
// than order-tolerant, whether an unknown entry tagged "CMLSTR" is skipped
// (else the load fails with -2), and its hooks on `record`.
struct SMDSRecordForm {
    int group = kMDSGroup;
    bool strict = false;
    bool skipsMLStrings = true;
    void* record = nullptr;
    MDSHook onBeforeSave = nullptr;
    MDSHook onBeforeLoad = nullptr;
    MDSHook onAfterLoad = nullptr;
    MDSHook onAfterSave = nullptr;
};

// The form of the save games' records: unknown "CMLSTR" entries cannot be
// skipped; strict or order-tolerant.
inline SMDSRecordForm MDSSaveForm(bool strict = false)
{
    SMDSRecordForm form;
    form.strict = strict;
    form.skipsMLStrings = false;
    return form;
}

namespace mds {

// Calls the hook operation `Point` of T, with or without the archive.
#define JRX_MDS_HOOK_POINT(Point)                                                                              \
    template <typename T>                                                                                      \
    MDSHook Point##Of()                                                                                        \
    {                                                                                                          \
        if constexpr (requires(T & record, CMDSArchive & archive) { record.Point(0, archive); })               \
            return [](void* record, int objFlags, CMDSArchive& archive) {                                      \
                static_cast<T*>(record)->Point(objFlags, archive);                                             \
            };                                                                                                 \
        else if constexpr (requires(T & record) { record.Point(0); })                                          \
            return [](void* record, int objFlags, CMDSArchive&) { static_cast<T*>(record)->Point(objFlags); }; \
        else                                                                                                   \
            return nullptr;                                                                                    \
    }
JRX_MDS_HOOK_POINT(OnBeforeSave)
JRX_MDS_HOOK_POINT(OnBeforeLoad)
JRX_MDS_HOOK_POINT(OnAfterLoad)
JRX_MDS_HOOK_POINT(OnAfterSave)
#undef JRX_MDS_HOOK_POINT

}  // namespace mds

// `form` with the hook points of `record`'s type.
template <typename T>
SMDSRecordForm MDSFormOf(T* record, SMDSRecordForm form = MDSSaveForm())
{
    form.record = record;
    form.onBeforeSave = mds::OnBeforeSaveOf<T>();
    form.onBeforeLoad = mds::OnBeforeLoadOf<T>();
    form.onAfterLoad = mds::OnAfterLoadOf<T>();
    form.onAfterSave = mds::OnAfterSaveOf<T>();
    return form;
}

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

// A record without hooks that skips unknown "CMLSTR" entries (the engine's
// own text formats).
template <typename... Entries>
int MDSRecord(int flags, CMDSArchive& archive, SMDSName className, const tvk::CString& fieldName, int groupMask,
              const Entries&... entries)
{
    return MDSRecordAs(SMDSRecordForm(), flags, archive, className, fieldName, groupMask, entries...);
}

// A record of the save games, order-tolerant, with the hook points of T.
template <typename T, typename... Entries>
int MDSRecordOf(T* record, int flags, CMDSArchive& archive, SMDSName className, const tvk::CString& fieldName,
                int objFlags, const Entries&... entries)
{
    return MDSRecordAs(MDSFormOf(record), flags, archive, className, fieldName, objFlags, entries...);
}

// The same, loading strictly.
template <typename T, typename... Entries>
int MDSStrictRecordOf(T* record, int flags, CMDSArchive& archive, SMDSName className, const tvk::CString& fieldName,
                      int objFlags, const Entries&... entries)
{
    return MDSRecordAs(MDSFormOf(record, MDSSaveForm(true)), flags, archive, className, fieldName, objFlags,
                       entries...);
}

}  // namespace jrx
