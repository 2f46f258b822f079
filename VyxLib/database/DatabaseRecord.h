#pragma once
// The record serializers of the game database, on the generated-serializer
// machinery of the streams (jrxkit/core/streams/MDSRecord.h):
//
//   int SubWAM::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objectFlags)
//   {
//       return DBStrictRecord(this, flags, archive, "SubWAM", name, objectFlags,
//                             jrx::MDSField("timetofire", timetofire), ...);
//   }
//
// Database records answer to object flags bit 0 (kDBObjectFlags) and do
// nothing, result 0, without it; every caller in the database passes 1 and
// every serializer hands the value on unchanged. DBRecord loads
// order-tolerantly, DBStrictRecord takes every field once in declaration
// order. A record type with `void OnLoaded(int objectFlags)` has it run once
// its fields are loaded, before the rest of the record up to its end line is
// skipped (it is the record's OnAfterLoad; the other hook points of
// MDSRecord.h are found by their names). An unknown entry tagged "CMLSTR" cannot be skipped: the record's
// load fails with -2.
//
// A record is one declaration: its members with their fresh values, then
// Serialize listing the fields in file order. Field kinds by member type:
//   int, float, bool, tvk::CString / std::string   INT, FLT, BOOL, STR
//   std::vector<int> / <float> / <Record>           ARRAY of INT / FLT / records,
//                                                   read into an emptied vector
//                                                   (MDSField's clear: true)
//   std::shared_ptr<Record>                         "PTR" 0 / 1 and the record;
//                                                   copies share it, the last
//                                                   one releases it
//   Record member, through MDSNestedField           the record embedded
// A CSoundSet's file name is its STR field (MDSField("s_...", set.fileName)).
#include <string_view>
#include <vector>

#include "jrxkit/core/streams/MDSRecord.h"

namespace db {

// The object flag every database serializer answers to.
constexpr int kDBObjectFlags = 1;

// A record or list name fixed at compile time, usable as a template argument.
template <size_t N>
struct SFixedName {
    char text[N] = {};
    constexpr SFixedName(const char (&value)[N])  // NOLINT: names convert from literals
    {
        for (size_t i = 0; i < N; ++i) text[i] = value[i];
    }
    constexpr SFixedName() = default;
};

// "ListOf" followed by `name`: the list field of a table's list record.
template <size_t N>
constexpr SFixedName<N + 6> ListOf(const SFixedName<N>& name)
{
    SFixedName<N + 6> result;
    constexpr std::string_view prefix = "ListOf";
    for (size_t i = 0; i < prefix.size(); ++i) result.text[i] = prefix[i];
    for (size_t i = 0; i < N; ++i) result.text[i + prefix.size()] = name.text[i];
    return result;
}

namespace detail {

template <typename T>
concept HasOnLoaded = requires(T& record)
{
    record.OnLoaded(0);
};

// The database's form with the hook points of T; `OnLoaded` serves as its
// OnAfterLoad.
template <typename T>
jrx::SMDSRecordForm Form(T* record, bool strict)
{
    jrx::SMDSRecordForm form;
    form.group = kDBObjectFlags;
    form.strict = strict;
    form.skipsMLStrings = false;
    form = jrx::MDSFormOf(record, form);
    if constexpr (HasOnLoaded<T>)
        form.onAfterLoad = [](void* self, int objectFlags, jrx::CMDSArchive&) {
            static_cast<T*>(self)->OnLoaded(objectFlags);
        };
    return form;
}

}  // namespace detail

template <typename T, typename... Entries>
int DBRecord(T* record, int flags, jrx::CMDSArchive& archive, jrx::SMDSName className, const tvk::CString& fieldName,
             int objectFlags, const Entries&... entries)
{
    return jrx::MDSRecordAs(detail::Form(record, false), flags, archive, className, fieldName, objectFlags, entries...);
}

template <typename T, typename... Entries>
int DBStrictRecord(T* record, int flags, jrx::CMDSArchive& archive, jrx::SMDSName className,
                   const tvk::CString& fieldName, int objectFlags, const Entries&... entries)
{
    return jrx::MDSRecordAs(detail::Form(record, true), flags, archive, className, fieldName, objectFlags, entries...);
}

// The array reader and writer of the database's lists: the name, "ARRAY",
// the count, the elements (records without field name) and "END_OF_" + name.
// Loading: 1 with the token pushed back when the name differs, -4 without
// "ARRAY" (the vector untouched), then with `clear` the vector is emptied;
// a count of 0 or less reads nothing more than the end line; any failing
// element ends the array with -6, keeping the elements read before it.
template <typename T>
int _MDSLoad_ComplexVector(int flags, jrx::CMDSArchive& archive, jrx::SMDSName fieldName, std::vector<T>& vector,
                           int objectFlags, bool clear)
{
    return jrx::MDSLoadValue(flags, archive, fieldName, vector, objectFlags, clear);
}

template <typename T>
int _MDSSave_ComplexVector(int flags, jrx::CMDSArchive& archive, jrx::SMDSName fieldName, std::vector<T>& vector,
                           int objectFlags)
{
    return jrx::MDSSaveValue(flags, archive, fieldName, vector, objectFlags, false);
}

// A record stored inside another under the field's name: "name Class RECORD",
// its fields, "END_OF_Class"; it is handed the enclosing record's object
// flags, and a nested record under another name stops the enclosing record.
template <jrx::MDSRecordType T>
jrx::SMDSEntry MDSNestedField(const char* name, T& value)
{
    return jrx::MDSRecordField(name, value, jrx::kMDSReceived);
}

}  // namespace db
