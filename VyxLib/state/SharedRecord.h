#pragma once
// The save records of the shared game state (barracks, units, items,
// inventories, squads, story and tutorials) on the record machinery
// (jrxkit/core/streams/MDSRecord.h), with the record class's hooks on its
// hook points:
//
//   BeforeSave()  runs before anything of the record is written;
//   BeforeLoad()  runs before the record is read (scratch texts emptied, so
//                 a block without a scratch field names nothing rather than
//                 the previous record's template);
//   AfterLoad()   runs once the fields are read, before the end line is
//                 checked, and not when reading failed.
//
// Each hook is optional; none runs when the member mask lacks the group.
#include <concepts>

#include "jrxkit/core/streams/MDSRecord.h"

namespace vyx {

namespace detail {

template <typename T>
concept HasBeforeSave = requires(T& record)
{
    record.BeforeSave();
};

template <typename T>
concept HasBeforeLoad = requires(T& record)
{
    record.BeforeLoad();
};

template <typename T>
concept HasAfterLoad = requires(T& record)
{
    record.AfterLoad();
};

}  // namespace detail

template <typename T, typename... Entries>
int SharedRecord(T& record, int flags, jrx::CMDSArchive& archive, jrx::SMDSName tag, const tvk::CString& fieldName,
                 int groupMask, const Entries&... entries)
{
    jrx::SMDSRecordForm form;
    form.record = &record;
    if constexpr (detail::HasBeforeSave<T>)
        form.onBeforeSave = [](void* self, int, jrx::CMDSArchive&) { static_cast<T*>(self)->BeforeSave(); };
    if constexpr (detail::HasBeforeLoad<T>)
        form.onBeforeLoad = [](void* self, int, jrx::CMDSArchive&) { static_cast<T*>(self)->BeforeLoad(); };
    if constexpr (detail::HasAfterLoad<T>)
        form.onAfterLoad = [](void* self, int, jrx::CMDSArchive&) { static_cast<T*>(self)->AfterLoad(); };
    return jrx::MDSRecordAs(form, flags, archive, tag, fieldName, groupMask, entries...);
}

}  // namespace vyx
