#include "jrxkit/core/streams/MDSRecord.h"

namespace jrx {

namespace {

// The record as one serializer sees it: its form, tag, fields and the
// objFlags it received.
struct SRecordWalk {
    const SMDSRecordForm& form;
    CMDSArchive& archive;
    SMDSName className;
    int objFlags;
    const SMDSEntry* entries;
    int count;

    int Groups(const SMDSEntry& entry) const
    {
        return entry.groups == kMDSRecordGroup ? form.group : entry.groups;
    }
    bool TakesPart(const SMDSEntry& entry) const
    {
        const int groups = Groups(entry);
        return groups == kMDSUngrouped || (objFlags & groups) != 0;
    }
    // Only a record whose fields all lie in its own group stays out as a
    // whole; any other writes its frame and runs its hooks regardless.
    bool StaysOut() const
    {
        if (form.group == kMDSUngrouped || (objFlags & form.group) != 0) return false;
        for (int i = 0; i < count; ++i)
            if (Groups(entries[i]) != form.group) return false;
        return true;
    }
    void Hook(MDSHook hook) const
    {
        if (hook) hook(form.record, objFlags, archive);
    }
    int Save(int flags, const SMDSEntry& entry) const
    {
        const int handed = entry.objFlags == kMDSReceived ? objFlags : entry.objFlags;
        return entry.save(flags, archive, entry.name, entry.value, handed, entry.clear);
    }
    int Load(int flags, const SMDSEntry& entry) const
    {
        const int handed = entry.objFlags == kMDSReceived ? objFlags : entry.objFlags;
        return entry.load(flags, archive, entry.name, entry.value, handed, entry.clear);
    }
    // The first field at or after `from` that takes part; `count` past the last.
    int NextField(int from) const
    {
        while (from < count && !TakesPart(entries[from])) ++from;
        return from;
    }
};

int SaveRecord(const SRecordWalk& walk, int flags, const tvk::CString& fieldName)
{
    walk.Hook(walk.form.onBeforeSave);
    if (!walk.archive.GetSaveStream()) return -1;
    if (flags & kMDSHeader) {
        if (const int result = _MDSRecordBegin(flags, walk.archive, walk.className, fieldName)) return result;
    }
    for (int i = walk.NextField(0); i < walk.count; i = walk.NextField(i + 1))
        if (const int result = walk.Save(flags, walk.entries[i])) return result;
    walk.Hook(walk.form.onAfterSave);
    return (flags & kMDSEnd) ? _MDSRecordEnd(flags, walk.archive, walk.className) : 0;
}

// The field that takes the pushed-back entry, or -1 when none does. While
// the entry's first token is still pushed back, a field whose entries begin
// with its name is asked only when the name matches: it would push the token
// back and decline, so asking changes nothing. A field that declines after
// reading on has moved the stream, and the fields after it are all asked.
int OfferEntry(const SRecordWalk& walk, int flags)
{
    bool untouched = true;
    for (int j = walk.NextField(0); j < walk.count; j = walk.NextField(j + 1)) {
        const SMDSEntry& entry = walk.entries[j];
        if (untouched && entry.nameFirst && entry.name && *entry.name &&
            !mds::TokenIs(walk.archive.GetLoadStream()->GetToken(), entry.name))
            continue;
        const int result = walk.Load(flags, entry);
        if (result == 0) return j;
        untouched = untouched && result == 1;
    }
    return -1;
}

// The fields in order, searching out of place entries; 0 when the record's
// fields are done (or its end line is next), else the result to return.
int LoadFields(const SRecordWalk& walk, int flags)
{
    int next = walk.NextField(0);
    while (next < walk.count) {
        const int result = walk.Load(flags, walk.entries[next]);
        if (result == 0) {
            next = walk.NextField(next + 1);
            continue;
        }
        if (result == 2) return 1;
        if (result < 0) return result;
        if (mds::IsEndOf(walk.archive.GetLoadStream()->GetToken(), walk.className)) return 0;
        const int taken = OfferEntry(walk, flags);
        if (taken >= 0) {
            next = walk.NextField(taken + 1);
        } else {
            if (_MDSLoad_SkipEntry(walk.archive, walk.form.skipsMLStrings) != 0) return -2;
            next = walk.NextField(0);
        }
    }
    return 0;
}

// Every field once, in write order.
int LoadFieldsStrictly(const SRecordWalk& walk, int flags)
{
    for (int i = walk.NextField(0); i < walk.count; i = walk.NextField(i + 1))
        if (const int result = walk.Load(flags, walk.entries[i])) return result;
    return 0;
}

// Keeps the nesting depth of records being loaded.
class CDepthGuard {
public:
    explicit CDepthGuard(CMDSArchive& archive) : depth(archive.Depth()) { ++depth; }
    ~CDepthGuard() { --depth; }
    bool TooDeep() const { return depth > kMDSMaxDepth; }

private:
    int& depth;
};

int LoadRecord(const SRecordWalk& walk, int flags, const tvk::CString& fieldName)
{
    walk.Hook(walk.form.onBeforeLoad);
    if (!walk.archive.GetLoadStream()) return -1;
    const CDepthGuard guard(walk.archive);
    if (guard.TooDeep()) return -1;
    if (flags & kMDSHeader) {
        if (const int result = _MDSRecordBegin(flags, walk.archive, walk.className, fieldName)) return result;
    }
    if (const int fields = walk.form.strict ? LoadFieldsStrictly(walk, flags) : LoadFields(walk, flags))
        return fields;
    walk.Hook(walk.form.onAfterLoad);
    // Entries after the last field are dropped (the result does not matter:
    // a missing end line is the end-line check's failure).
    _MDSLoad_SkipToEnd(walk.archive, walk.className, false);
    return (flags & kMDSEnd) ? _MDSRecordEnd(flags, walk.archive, walk.className) : 0;
}

}  // namespace

int MDSSerializeRecord(const SMDSRecordForm& form, int flags, CMDSArchive& archive, SMDSName className,
                       const tvk::CString& fieldName, int groupMask, const SMDSEntry* entries, int count)
{
    const SRecordWalk walk{form, archive, className, groupMask, entries, count};
    if (walk.StaysOut()) return 0;
    if (flags & kMDSLoad) return LoadRecord(walk, flags, fieldName);
    if (flags & kMDSSave) return SaveRecord(walk, flags, fieldName);
    return -1;
}

}  // namespace jrx
