#pragma once
// The save records of the shared game state (barracks, units, items,
// inventories, squads, story and tutorials) on the record machinery
// (jrxkit/core/streams/MDSRecord.h), with the record class's hooks:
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
    if (groupMask & form.group) {
        if constexpr (detail::HasBeforeLoad<T>)
            if (flags & jrx::kMDSLoad) record.BeforeLoad();
        if constexpr (detail::HasBeforeSave<T>)
            if ((flags & jrx::kMDSSave) && !(flags & jrx::kMDSLoad)) record.BeforeSave();
    }
    if constexpr (detail::HasAfterLoad<T>) {
        form.record = &record;
        form.onLoaded = [](void* self, int) { static_cast<T*>(self)->AfterLoad(); };
    }
    return jrx::MDSRecordAs(form, flags, archive, tag, fieldName, groupMask, entries...);
}

}  // namespace vyx
