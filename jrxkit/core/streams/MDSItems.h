#pragma once
// Items of the text serialization scheme: the pair of operations (save and
// load) that stores one field, chosen by the field's type.
//
// Simple items are one line: [name] TAG value.
//   int "INT", float "FLT" (read as 0 when not finite), bool "BOOL" (TRUE/FALSE), std::string and
//   tvk::CString "STR" (always quoted), tvk::CMLString "CMLSTR" and wide
//   strings "WSTR" (base64 of the UTF-16LE text, quoted), any other integral
//   or enumeration value "ERROR_SIMPLE_TYPE" (written as an int).
// Containers (end = "END_OF_" + field name):
//   vector/set:       name ARRAY|PARRAY|SET count, the elements one per line
//                     two columns deeper (unnamed), then end.
//   list:             the same, the elements at the container line's depth.
//   fixed simple array: name ERROR_SIMPLE_TYPE count ARRAY v1 v2 ... on one line.
//   fixed record array: name count ARRAY, then each element's record under
//                     the array's name (the first header on the same line).
// Pointer entries: "PTR 1" or "PTR 0" on a line, then for 1 the pointed
// record under the entry's name.
//
// Loaders return the codes of MDSArchive.h. A failing loader leaves the value
// partly loaded. Container counts are never allocated ahead of the data: a
// count larger than what follows ends at the first element that fails.
//
// MDSSaveValue / MDSLoadValue pick the item for a type; generated
// serializers normally reach them through MDSRecord (MDSRecord.h).
#include <concepts>
#include <cstring>
#include <deque>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/WString.h"

namespace jrx {

// A record: a type with the scheme's Serialize operation.
template <typename T>
concept MDSRecordType = requires(T& value, CMDSArchive& archive, const tvk::CString& name)
{
    {
        value.Serialize(0, archive, name, 0)
        } -> std::convertible_to<int>;
};

namespace mds {

bool TokenIs(const char* token, const char* text);
// True for "END_OF_" followed directly by `name`.
bool IsEndOf(const char* token, SMDSName name);
// The empty field name of container elements.
inline SMDSName NoName() { return SMDSName(static_cast<const char*>(nullptr)); }
// Reads a token as a simple value's text; false at the end of input.
bool ReadValueToken(CMDSArchive& archive, const char*& token);
void DecodeInto(const char* token, tvk::CMLString& value);
void DecodeInto(const char* token, tvk::CWString& value);
void DecodeInto(const char* token, std::u16string& value);

// How each simple type is tagged, written and read.
template <typename T>
struct SSimple;

template <>
struct SSimple<int> {
    static constexpr const char* kTag = "INT";
    static void Write(CMDSArchive& archive, const int& value) { archive.WriteInt(value); }
    static bool Read(CMDSArchive& archive, int& value)
    {
        bool failed = false;
        value = archive.GetLoadStream()->ReadInt(&failed);
        return !failed;
    }
};

// A float of a file; one that is not a finite number reads as 0, so that a
// damaged file cannot carry NaN into values that later become integers.
float ReadFiniteFloat(CLoadStream& load, bool& failed);

template <>
struct SSimple<float> {
    static constexpr const char* kTag = "FLT";
    static void Write(CMDSArchive& archive, const float& value) { archive.WriteFloat(value); }
    static bool Read(CMDSArchive& archive, float& value)
    {
        bool failed = false;
        value = ReadFiniteFloat(*archive.GetLoadStream(), failed);
        return !failed;
    }
};

template <>
struct SSimple<bool> {
    static constexpr const char* kTag = "BOOL";
    static void Write(CMDSArchive& archive, const bool& value) { archive.WriteBool(value); }
    static bool Read(CMDSArchive& archive, bool& value)
    {
        const char* token = nullptr;
        if (!ReadValueToken(archive, token)) return false;
        value = token[0] == 'T' || token[0] == 't' || token[0] == '1';
        return true;
    }
};

template <>
struct SSimple<std::string> {
    static constexpr const char* kTag = "STR";
    static void Write(CMDSArchive& archive, const std::string& value) { archive.WriteStdString(value); }
    static bool Read(CMDSArchive& archive, std::string& value)
    {
        const char* token = nullptr;
        if (!ReadValueToken(archive, token)) return false;
        value = token;
        return true;
    }
};

template <>
struct SSimple<tvk::CString> {
    static constexpr const char* kTag = "STR";
    static void Write(CMDSArchive& archive, const tvk::CString& value) { archive.WriteString(value); }
    static bool Read(CMDSArchive& archive, tvk::CString& value)
    {
        const char* token = nullptr;
        if (!ReadValueToken(archive, token)) return false;
        value.Assign(token);
        return true;
    }
};

template <typename T>
struct SEncodedSimple {
    static constexpr const char* kTag = std::is_same_v<T, tvk::CMLString> ? "CMLSTR" : "WSTR";
    static void Write(CMDSArchive& archive, const T& value)
    {
        if constexpr (std::is_same_v<T, tvk::CMLString>)
            archive.WriteMLString(value);
        else
            archive.WriteWideString(value);
    }
    static bool Read(CMDSArchive& archive, T& value)
    {
        const char* token = nullptr;
        if (!ReadValueToken(archive, token)) return false;
        DecodeInto(token, value);
        return true;
    }
};

template <>
struct SSimple<tvk::CMLString> : SEncodedSimple<tvk::CMLString> {};
template <>
struct SSimple<tvk::CWString> : SEncodedSimple<tvk::CWString> {};
template <>
struct SSimple<std::u16string> : SEncodedSimple<std::u16string> {};

// Stores a number read from a file in an integral or enumeration value.
// Enumerations take it through their underlying type: a damaged file may
// hold a number outside the enumerators, and converting that directly into
// an enumeration without a fixed type is undefined.
template <typename T>
void StoreInt(int number, T& value)
{
    if constexpr (std::is_enum_v<T>) {
        const auto raw = static_cast<std::underlying_type_t<T>>(number);
        std::memcpy(&value, &raw, sizeof raw);
    } else {
        value = static_cast<T>(number);
    }
}

// Integral and enumeration values other than int and bool.
template <typename T>
concept OtherValue = (std::is_integral_v<T> || std::is_enum_v<T>)&&!std::is_same_v<T, int> && !std::is_same_v<T, bool>;

// An integral or enumeration value stored as one integer, under
// "ERROR_SIMPLE_TYPE" (ints take this form through MDSIntegerItemField) or,
// read as an int, under "INT" (MDSAsIntField).
template <typename T, bool kAsInt = false>
struct SOtherSimple {
    static constexpr const char* kTag = kAsInt ? "INT" : "ERROR_SIMPLE_TYPE";
    static void Write(CMDSArchive& archive, const T& value) { archive.WriteInt(static_cast<int>(value)); }
    static bool Read(CMDSArchive& archive, T& value)
    {
        bool failed = false;
        StoreInt(archive.GetLoadStream()->ReadInt(&failed), value);
        return !failed;
    }
};

template <OtherValue T>
struct SSimple<T> : SOtherSimple<T> {};

template <typename T>
concept Simple = requires
{
    SSimple<T>::kTag;
};

// Owning pointers to records: raw pointers (owned by the container or field
// that holds them), unique and shared pointers.
template <typename P>
struct SPointer {
    static constexpr bool kIs = false;
};
template <MDSRecordType T>
struct SPointer<T*> {
    static constexpr bool kIs = true;
    using Record = T;
    static void Reset(T*& pointer, T* value)
    {
        delete pointer;
        pointer = value;
    }
};
template <MDSRecordType T>
struct SPointer<std::unique_ptr<T>> {
    static constexpr bool kIs = true;
    using Record = T;
    static void Reset(std::unique_ptr<T>& pointer, T* value) { pointer.reset(value); }
};

// Shared pointers let copies of a record share its sub-records; loading
// into an empty one creates the record it then shares.
template <MDSRecordType T>
struct SPointer<std::shared_ptr<T>> {
    static constexpr bool kIs = true;
    using Record = T;
    static void Reset(std::shared_ptr<T>& pointer, T* value) { pointer.reset(value); }
};

template <typename P>
concept Pointer = SPointer<P>::kIs;

template <typename T>
concept Element = Simple<T> || MDSRecordType<T> || Pointer<T>;

}  // namespace mds

// Simple items. With a field name the loader checks it first (1 with the
// token pushed back on another name); another tag gives -7; a value missing
// at the end of input gives -1.
// `Item` is the form: the type's own, or mds::SOtherSimple for an int
// stored under "ERROR_SIMPLE_TYPE".
template <mds::Simple T, typename Item = mds::SSimple<T>>
int _MDSSave_SimpleItem(int /*flags*/, CMDSArchive& archive, SMDSName fieldName, const T& value)
{
    archive.WriteWord(fieldName);
    archive.WriteWord(Item::kTag);
    Item::Write(archive, value);
    archive.EndLine();
    return 0;
}

template <mds::Simple T, typename Item = mds::SSimple<T>>
int _MDSLoad_SimpleItem(int /*flags*/, CMDSArchive& archive, SMDSName fieldName, T& value)
{
    if (!archive.GetLoadStream()) return -1;
    const char* token = archive.ReadToken();
    if (!fieldName.IsEmpty()) {
        if (const int result = _MDSLoad_CheckName(archive, "_MDSLoad_SimpleItem", token, fieldName)) return result;
        token = archive.ReadToken();
    }
    if (!mds::TokenIs(token, Item::kTag)) return -7;
    return Item::Read(archive, value) ? 0 : -1;
}

// Pointer entries. Loading: a first token other than "PTR" gives -2 (the
// token is pushed back, so that an order-tolerant record can offer it to its
// other fields). "PTR 1" creates the record when the pointer is null and
// loads it (a result of 1 becomes 2); any other number deletes the record
// and nulls the pointer when `releasing`, and leaves both alone otherwise.
template <mds::Pointer P>
int _MDSSave_Pointer(int flags, CMDSArchive& archive, const tvk::CString& fieldName, P& pointer, int groupMask)
{
    archive.WriteWord("PTR");
    archive.WriteInt(pointer ? 1 : 0);
    archive.EndLine();
    return pointer ? pointer->Serialize(flags, archive, fieldName, groupMask) : 0;
}

template <mds::Pointer P>
int _MDSLoad_Pointer(int flags, CMDSArchive& archive, const tvk::CString& fieldName, P& pointer, int groupMask,
                     bool releasing = true)
{
    if (!archive.GetLoadStream()) return -1;
    if (!mds::TokenIs(archive.ReadToken(), "PTR")) {
        archive.UnreadToken();
        return -2;
    }
    bool failed = false;
    const int present = archive.GetLoadStream()->ReadInt(&failed);
    if (failed) return -1;
    if (present != 1) {
        if (releasing) mds::SPointer<P>::Reset(pointer, nullptr);
        return 0;
    }
    if (!pointer) mds::SPointer<P>::Reset(pointer, new typename mds::SPointer<P>::Record());
    const int result = pointer->Serialize(flags, archive, fieldName, groupMask);
    return result == 1 ? 2 : result;
}

// One element or field value, whatever its kind.
template <mds::Element T>
int MDSSaveElement(int flags, CMDSArchive& archive, SMDSName name, T& value, int groupMask)
{
    if constexpr (mds::Simple<T>)
        return _MDSSave_SimpleItem(flags, archive, name, value);
    else if constexpr (mds::Pointer<T>)
        return _MDSSave_Pointer(flags, archive, tvk::CString(name.text), value, groupMask);
    else
        return value.Serialize(flags, archive, tvk::CString(name.text), groupMask);
}

template <mds::Element T>
int MDSLoadElement(int flags, CMDSArchive& archive, SMDSName name, T& value, int groupMask)
{
    if constexpr (mds::Simple<T>)
        return _MDSLoad_SimpleItem(flags, archive, name, value);
    else if constexpr (mds::Pointer<T>)
        return _MDSLoad_Pointer(flags, archive, tvk::CString(name.text), value, groupMask);
    else
        return value.Serialize(flags, archive, tvk::CString(name.text), groupMask);
}

namespace mds {

// The container tag each element kind is stored under.
template <typename T>
constexpr const char* ContainerTag()
{
    return Pointer<T> ? "PARRAY" : "ARRAY";
}

template <typename T>
constexpr const char* SequenceContext(bool isList)
{
    if constexpr (Simple<T>)
        return "_MDSLoad_SimpleVector";
    else if constexpr (Pointer<T>)
        return isList ? "_MDSLoad_ComplexListP" : "_MDSLoad_ComplexVectorP";
    else
        return isList ? "_MDSLoad_ComplexList" : "_MDSLoad_ComplexVector";
}

// name TAG count, line, elements `indent` columns deeper, END_OF_name, line.
template <typename Range>
int SaveContainer(int flags, CMDSArchive& archive, SMDSName fieldName, Range& range, const char* tag, int groupMask,
                  int indent = 2)
{
    archive.WriteWord(fieldName);
    archive.WriteWord(tag);
    archive.WriteInt(static_cast<int>(range.size()));
    archive.EndLine();
    archive.Indent(indent);
    for (auto& element : range) {
        using E = std::remove_const_t<std::remove_reference_t<decltype(element)>>;
        MDSSaveElement(flags, archive, NoName(), const_cast<E&>(element), groupMask);
    }
    archive.Indent(-indent);
    archive.WriteWord(std::string("END_OF_") + fieldName.Text());
    archive.EndLine();
    return 0;
}

// Steps 1 to 3 of every container load: name, tag, count. 0 and the count,
// or the result to return.
int BeginContainer(CMDSArchive& archive, const char* context, SMDSName fieldName, const char* tag, int& count);

// Loads one new element into `value`; on failure an element created by a
// pointer entry is released.
template <typename T>
int LoadNewElement(int flags, CMDSArchive& archive, T& value, int groupMask)
{
    const int result = MDSLoadElement(flags, archive, NoName(), value, groupMask);
    if constexpr (Pointer<T>) {
        if (result != 0) SPointer<T>::Reset(value, nullptr);
    }
    return result;
}

template <typename Container>
void ClearElements(Container& container)
{
    if constexpr (std::is_pointer_v<typename Container::value_type>)
        for (auto& element : container) delete element;
    container.clear();
}

template <typename S>
inline constexpr bool kIndexedSequence = false;
template <typename T, typename A>
inline constexpr bool kIndexedSequence<std::vector<T, A>> = true;
template <typename T, typename A>
inline constexpr bool kIndexedSequence<std::deque<T, A>> = true;

// Vectors, and double-ended queues for lists that drop their oldest
// entries often; both are stored alike.
template <typename S>
concept IndexedSequence = kIndexedSequence<S> && Element<typename S::value_type>;

}  // namespace mds

// Vectors (and double-ended queues) of simple values, of records and of
// pointers to records. Loading
// clears the vector first only with `clear`; the first `size` elements are
// loaded in place, the rest appended, so without `clear` a vector keeps the
// elements beyond the stored count.
template <mds::IndexedSequence S>
int MDSSaveValue(int flags, CMDSArchive& archive, SMDSName fieldName, S& value, int groupMask, bool)
{
    return mds::SaveContainer(flags, archive, fieldName, value, mds::ContainerTag<typename S::value_type>(), groupMask);
}

template <mds::IndexedSequence S>
int MDSLoadValue(int flags, CMDSArchive& archive, SMDSName fieldName, S& value, int groupMask, bool clear)
{
    using T = typename S::value_type;
    int count = 0;
    if (const int result =
            mds::BeginContainer(archive, mds::SequenceContext<T>(false), fieldName, mds::ContainerTag<T>(), count))
        return result;
    if (clear) mds::ClearElements(value);
    for (int i = 0; i < count; ++i) {
        if (static_cast<size_t>(i) < value.size()) {
            if (MDSLoadElement(flags, archive, mds::NoName(), value[static_cast<size_t>(i)], groupMask) != 0) return -6;
            continue;
        }
        T element{};
        if (mds::LoadNewElement(flags, archive, element, groupMask) != 0) return -6;
        value.push_back(std::move(element));
    }
    archive.ReadToken();
    return 0;
}

// Lists of records and of pointers to records: their elements are written
// at the depth of the container's line (the scheme's list writer does not
// indent them); every stored element is appended (after clearing with
// `clear`).
template <typename T, typename A>
requires(MDSRecordType<T> || mds::Pointer<T>) int MDSSaveValue(int flags, CMDSArchive& archive, SMDSName fieldName,
                                                               std::list<T, A>& value, int groupMask, bool)
{
    return mds::SaveContainer(flags, archive, fieldName, value, mds::ContainerTag<T>(), groupMask, 0);
}

template <typename T, typename A>
requires(MDSRecordType<T> || mds::Pointer<T>) int MDSLoadValue(int flags, CMDSArchive& archive, SMDSName fieldName,
                                                               std::list<T, A>& value, int groupMask, bool clear)
{
    int count = 0;
    if (const int result =
            mds::BeginContainer(archive, mds::SequenceContext<T>(true), fieldName, mds::ContainerTag<T>(), count))
        return result;
    if (clear) mds::ClearElements(value);
    for (int i = 0; i < count; ++i) {
        T element{};
        if (mds::LoadNewElement(flags, archive, element, groupMask) != 0) return -6;
        value.push_back(std::move(element));
    }
    archive.ReadToken();
    return 0;
}

// Sets of simple values, always cleared before loading.
template <mds::Simple T, typename C, typename A>
int MDSSaveValue(int flags, CMDSArchive& archive, SMDSName fieldName, std::set<T, C, A>& value, int groupMask, bool)
{
    return mds::SaveContainer(flags, archive, fieldName, value, "SET", groupMask);
}

template <mds::Simple T, typename C, typename A>
int MDSLoadValue(int flags, CMDSArchive& archive, SMDSName fieldName, std::set<T, C, A>& value, int groupMask, bool)
{
    int count = 0;
    if (const int result = mds::BeginContainer(archive, "_MDSLoad_SimpleSet", fieldName, "SET", count)) return result;
    value.clear();
    for (int i = 0; i < count; ++i) {
        T element{};
        if (MDSLoadElement(flags, archive, mds::NoName(), element, groupMask) != 0) return -6;
        value.insert(std::move(element));
    }
    archive.ReadToken();
    return 0;
}

// Fixed arrays of simple numbers: one line, the values as ints (floats as
// floats, so that they keep their fractions). A stored count larger than the
// array reads the array's length, skips the rest and gives -9.
template <typename T>
requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) int _MDSSave_SimpleAllocatedArray(int, CMDSArchive& archive,
                                                                                         SMDSName fieldName,
                                                                                         const T* values, int length)
{
    archive.WriteWord(fieldName);
    archive.WriteWord("ERROR_SIMPLE_TYPE");
    archive.WriteInt(length);
    archive.WriteWord("ARRAY");
    for (int i = 0; i < length; ++i) {
        if constexpr (std::is_floating_point_v<T>)
            archive.WriteFloat(static_cast<float>(values[i]));
        else
            archive.WriteInt(static_cast<int>(values[i]));
    }
    archive.EndLine();
    return 0;
}

template <typename T>
requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) int _MDSLoad_SimpleAllocatedArray(int, CMDSArchive& archive,
                                                                                         SMDSName fieldName, T* values,
                                                                                         int length)
{
    CLoadStream* load = archive.GetLoadStream();
    if (!load) return -1;
    const char* token = archive.ReadToken();
    if (!fieldName.IsEmpty()) {
        if (const int result = _MDSLoad_CheckName(archive, "_MDSLoad_SimpleAllocatedArray", token, fieldName))
            return result;
        token = archive.ReadToken();
    }
    if (!mds::TokenIs(token, "ERROR_SIMPLE_TYPE")) return -7;
    bool failed = false;
    const int count = load->ReadInt(&failed);
    if (failed) return -1;
    if (!mds::TokenIs(archive.ReadToken(), "ARRAY")) return -4;
    const int stored = count < length ? count : length;
    for (int i = 0; i < stored; ++i) {
        if constexpr (std::is_floating_point_v<T>)
            values[i] = static_cast<T>(mds::ReadFiniteFloat(*load, failed));
        else
            mds::StoreInt(load->ReadInt(&failed), values[i]);
        if (failed) return -1;
    }
    if (count > length) {
        load->SkipInts(count - length);
        return -9;
    }
    return 0;
}

// Fixed arrays of records: each element is a record under the array's name.
// A stored count other than the length gives -9 and reads nothing more.
template <MDSRecordType T>
int _MDSSave_ComplexAllocatedArray(int flags, CMDSArchive& archive, const tvk::CString& fieldName, T* values,
                                   int length, int groupMask)
{
    archive.WriteWord(fieldName);
    archive.WriteInt(length);
    archive.WriteWord("ARRAY");
    for (int i = 0; i < length; ++i)
        if (values[i].Serialize(flags, archive, fieldName, groupMask) != 0) return -1;
    archive.EndLine();
    return 0;
}

template <MDSRecordType T>
int _MDSLoad_ComplexAllocatedArray(int flags, CMDSArchive& archive, const tvk::CString& fieldName, T* values,
                                   int length, int groupMask)
{
    CLoadStream* load = archive.GetLoadStream();
    if (!load) return -1;
    if (fieldName.GetLength() > 0) {
        if (const int result =
                _MDSLoad_CheckName(archive, "_MDSLoad_ComplexAllocatedArray", archive.ReadToken(), fieldName))
            return result;
    }
    bool failed = false;
    const int count = load->ReadInt(&failed);
    if (failed) return -1;
    if (count != length) return -9;
    if (!mds::TokenIs(archive.ReadToken(), "ARRAY")) return -4;
    for (int i = 0; i < length; ++i)
        if (values[i].Serialize(flags, archive, fieldName, groupMask) != 0) return -1;
    return 0;
}

template <typename T, size_t N>
requires(std::is_arithmetic_v<T> || std::is_enum_v<T> ||
         MDSRecordType<T>) int MDSSaveValue(int flags, CMDSArchive& archive, SMDSName fieldName, T (&value)[N],
                                            int groupMask, bool)
{
    if constexpr (MDSRecordType<T>)
        return _MDSSave_ComplexAllocatedArray(flags, archive, tvk::CString(fieldName.text), value, static_cast<int>(N),
                                              groupMask);
    else
        return _MDSSave_SimpleAllocatedArray(flags, archive, fieldName, value, static_cast<int>(N));
}

template <typename T, size_t N>
requires(std::is_arithmetic_v<T> || std::is_enum_v<T> ||
         MDSRecordType<T>) int MDSLoadValue(int flags, CMDSArchive& archive, SMDSName fieldName, T (&value)[N],
                                            int groupMask, bool)
{
    if constexpr (MDSRecordType<T>)
        return _MDSLoad_ComplexAllocatedArray(flags, archive, tvk::CString(fieldName.text), value, static_cast<int>(N),
                                              groupMask);
    else
        return _MDSLoad_SimpleAllocatedArray(flags, archive, fieldName, value, static_cast<int>(N));
}

// Simple values, records and pointers as fields.
template <mds::Element T>
int MDSSaveValue(int flags, CMDSArchive& archive, SMDSName fieldName, T& value, int groupMask, bool)
{
    return MDSSaveElement(flags, archive, fieldName, value, groupMask);
}

template <mds::Element T>
int MDSLoadValue(int flags, CMDSArchive& archive, SMDSName fieldName, T& value, int groupMask, bool)
{
    return MDSLoadElement(flags, archive, fieldName, value, groupMask);
}

}  // namespace jrx
