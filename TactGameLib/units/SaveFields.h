#pragma once
// Field steps of the battle's save records beyond the generic items of
// MDSRecord.h, for records that hold their parts in other ways than the
// save text shows:
//   HeldField   a member held by value that the text shows as a pointer
//               field ("PTR 1" and the record under the field's name);
//   MadeField   an owned pointer whose record is built with an argument
//               (its owner) or is a class derived from the pointer's type.
// Both answer the results of MDSItems.h's pointer items: a first token other
// than "PTR" gives -2 (pushed back), a result 1 of the record becomes 2.
// A step's state lives in an object the caller keeps until the record's
// Serialize returns.
#include <functional>
#include <memory>
#include <type_traits>

#include "jrxkit/core/streams/MDSRecord.h"

namespace tactsave {

namespace detail {

// Reads "PTR" and the number after it: 0 with `present` set, else the result.
int ReadPointerLine(jrx::CMDSArchive& archive, bool& present);
void WritePointerLine(jrx::CMDSArchive& archive, bool present);

template <jrx::MDSRecordType T>
int SaveHeld(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int objFlags, bool)
{
    WritePointerLine(archive, true);
    return static_cast<T*>(value)->Serialize(flags, archive, tvk::CString(name.text), objFlags);
}

template <jrx::MDSRecordType T>
int LoadHeld(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int objFlags, bool)
{
    bool present = false;
    if (const int result = ReadPointerLine(archive, present)) return result;
    if (!present) return -2;
    const int result = static_cast<T*>(value)->Serialize(flags, archive, tvk::CString(name.text), objFlags);
    return result == 1 ? 2 : result;
}

}  // namespace detail

// A part the owner cannot do without: "PTR 0" in its place fails with -2.
template <jrx::MDSRecordType T>
jrx::SMDSEntry HeldField(const char* name, T& member)
{
    return {name, &member, &detail::SaveHeld<T>, &detail::LoadHeld<T>, false, false};
}

// An owned pointer of type Base whose saved record is of class T (Base or
// derived from it). Loading "PTR 1" into a pointer that holds no T builds
// one with `make`. "PTR 0" empties the pointer, unless `onMissing` is set
// (then the pointer stays, `onMissing` runs and the load fails with -2) or
// `keep` is (then the pointer and its record stay as they are).
template <typename Base, jrx::MDSRecordType T = Base>
struct SMade {
    std::unique_ptr<Base>& pointer;
    std::function<std::unique_ptr<T>()> make;
    std::function<void()> onMissing = nullptr;
    bool keep = false;

    T* Record() const
    {
        if constexpr (std::is_same_v<Base, T>)
            return pointer.get();
        else
            return dynamic_cast<T*>(pointer.get());
    }
};

namespace detail {

template <typename Base, typename T>
int SaveMade(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int objFlags, bool)
{
    T* record = static_cast<SMade<Base, T>*>(value)->Record();
    WritePointerLine(archive, record != nullptr);
    return record ? record->Serialize(flags, archive, tvk::CString(name.text), objFlags) : 0;
}

template <typename Base, typename T>
int LoadMade(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int objFlags, bool)
{
    SMade<Base, T>& made = *static_cast<SMade<Base, T>*>(value);
    bool present = false;
    if (const int result = ReadPointerLine(archive, present)) return result;
    if (!present) {
        if (made.onMissing) {
            made.onMissing();
            return -2;
        }
        if (!made.keep) made.pointer.reset();
        return 0;
    }
    T* record = made.Record();
    if (!record) {
        std::unique_ptr<T> fresh = made.make();
        record = fresh.get();
        made.pointer = std::move(fresh);
    }
    const int result = record->Serialize(flags, archive, tvk::CString(name.text), objFlags);
    return result == 1 ? 2 : result;
}

}  // namespace detail

template <typename Base, typename T>
jrx::SMDSEntry MadeField(const char* name, SMade<Base, T>& made)
{
    return {name, &made, &detail::SaveMade<Base, T>, &detail::LoadMade<Base, T>, false, false};
}

}  // namespace tactsave
