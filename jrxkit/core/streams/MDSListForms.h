#pragma once
// Two field forms of the tactical save records, beside those of MDSRecord.h.
//
// MDSListField: a list of records or of pointers to records (a vector, a
// double-ended queue or a list) in the text of a vector, its elements two
// columns deeper than the container's line:
//
//   stateList ARRAY 2
//     State RECORD
//       ...
//     END_OF_State
//     ...
//   END_OF_stateList
//
// Loading empties the container first only with `clear`; every stored
// element is then read into a fresh element and appended, so existing
// elements are never overwritten. A failing element gives -6 and the
// elements read before it stay.
//
// MDSCountedArrayField: a vector whose length a count field of the same
// record gives, written before it; each element is a nested record under one
// literal name made of the array's name and "[i]" ("atomicPlans[i]"):
//
//   count INT 2
//   atomicPlans[i] CAtomicPlan RECORD ... END_OF_CAtomicPlan
//   atomicPlans[i] CAtomicPlan RECORD ... END_OF_CAtomicPlan
//
// Saving writes every element of the vector. Loading reads `count` elements,
// the first `size` in place and the rest appended as they are read (nothing
// is built ahead of the data), then cuts the vector to the count. A first
// element under another name answers 1 (pushed back: the walk treats the
// array as absent); a later element that fails, or one missing, gives -6
// with the elements read before it kept. A count of 0 or less empties the
// vector and reads nothing.
#include <type_traits>
#include <vector>

#include "jrxkit/core/streams/MDSRecord.h"

namespace jrx {

// The vector and the count field of one count-sized array; built in the
// serializer's call so that it lives as long as the record's field table.
template <typename T>
struct SMDSCounted {
    std::vector<T>& elements;
    int& count;
};

namespace mds {

template <typename C>
int SaveList(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool)
{
    C& list = *static_cast<C*>(value);
    return SaveContainer(flags, archive, name, list, ContainerTag<typename C::value_type>(), objFlags);
}

template <typename C>
int LoadList(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool clear)
{
    using T = typename C::value_type;
    C& list = *static_cast<C*>(value);
    int count = 0;
    if (const int result = BeginContainer(archive, SequenceContext<T>(true), name, ContainerTag<T>(), count))
        return result;
    if (clear) {
        if constexpr (std::is_pointer_v<T>)
            for (T element : list) delete element;
        list.clear();
    }
    for (int i = 0; i < count; ++i) {
        T element{};
        if (LoadNewElement(flags, archive, element, objFlags) != 0) return -6;
        list.push_back(std::move(element));
    }
    archive.ReadToken();
    return 0;
}

template <typename T>
int SaveCounted(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool)
{
    const SMDSCounted<T>& counted = *static_cast<const SMDSCounted<T>*>(value);
    const tvk::CString fieldName(name.text);
    for (T& element : counted.elements)
        if (const int result = element.Serialize(flags, archive, fieldName, objFlags)) return result == 1 ? 2 : result;
    return 0;
}

template <typename T>
int LoadCounted(int flags, CMDSArchive& archive, SMDSName name, void* value, int objFlags, bool)
{
    const SMDSCounted<T>& counted = *static_cast<const SMDSCounted<T>*>(value);
    std::vector<T>& elements = counted.elements;
    const size_t count = counted.count > 0 ? static_cast<size_t>(counted.count) : 0;
    const tvk::CString fieldName(name.text);
    for (size_t i = 0; i < count; ++i) {
        int result = 0;
        if (i < elements.size()) {
            result = elements[i].Serialize(flags, archive, fieldName, objFlags);
        } else {
            T element{};
            result = element.Serialize(flags, archive, fieldName, objFlags);
            if (result == 0) elements.push_back(std::move(element));
        }
        if (result == 1 && i == 0) return 1;
        if (result != 0) return -6;
    }
    if (elements.size() > count) elements.resize(count);
    return 0;
}

}  // namespace mds

template <typename C>
SMDSEntry MDSListField(const char* name, C& list, bool clear = false)
{
    return {name, &list, &mds::SaveList<C>, &mds::LoadList<C>, clear, true};
}

// `name` is the literal element name, "atomicPlans[i]".
template <MDSRecordType T>
SMDSEntry MDSCountedArrayField(const char* name, const SMDSCounted<T>& counted)
{
    return {name, const_cast<SMDSCounted<T>*>(&counted), &mds::SaveCounted<T>, &mds::LoadCounted<T>, false, true};
}

}  // namespace jrx
