#include "jrxkit/core/streams/MDSRecord.h"

namespace jrx {

namespace {

int SaveRecord(int flags, CMDSArchive& archive, SMDSName className, const tvk::CString& fieldName, int groupMask,
               const SMDSEntry* entries, int count)
{
    if (!archive.GetSaveStream()) return -1;
    if (flags & kMDSHeader) {
        if (const int result = _MDSRecordBegin(flags, archive, className, fieldName)) return result;
    }
    for (int i = 0; i < count; ++i) {
        const SMDSEntry& entry = entries[i];
        if (const int result = entry.save(flags, archive, entry.name, entry.value, groupMask, entry.clear))
            return result;
    }
    return (flags & kMDSEnd) ? _MDSRecordEnd(flags, archive, className) : 0;
}

int LoadField(int flags, CMDSArchive& archive, const SMDSEntry& entry, int groupMask)
{
    return entry.load(flags, archive, entry.name, entry.value, groupMask, entry.clear);
}

// The field that takes the pushed-back entry, or -1 when none does. While
// the entry's first token is still pushed back, a field whose entries begin
// with its name is asked only when the name matches: it would push the token
// back and decline, so asking changes nothing. A field that declines after
// reading on has moved the stream, and the fields after it are all asked.
int OfferEntry(int flags, CMDSArchive& archive, const SMDSEntry* entries, int count, int groupMask)
{
    bool untouched = true;
    for (int j = 0; j < count; ++j) {
        const SMDSEntry& entry = entries[j];
        if (untouched && entry.nameFirst && entry.name && *entry.name &&
            !mds::TokenIs(archive.GetLoadStream()->GetToken(), entry.name))
            continue;
        const int result = LoadField(flags, archive, entry, groupMask);
        if (result == 0) return j;
        untouched = untouched && result == 1;
    }
    return -1;
}

// The fields in order, searching out of place entries; 0 when the record's
// fields are done (or its end line is next), else the result to return.
int LoadFields(const SMDSRecordForm& form, int flags, CMDSArchive& archive, SMDSName className, int groupMask,
               const SMDSEntry* entries, int count)
{
    int next = 0;
    while (next < count) {
        const int result = LoadField(flags, archive, entries[next], groupMask);
        if (result == 0) {
            ++next;
            continue;
        }
        if (result == 2) return 1;
        if (result < 0) return result;
        if (mds::IsEndOf(archive.GetLoadStream()->GetToken(), className)) return 0;
        const int taken = OfferEntry(flags, archive, entries, count, groupMask);
        if (taken >= 0) {
            next = taken + 1;
        } else {
            if (_MDSLoad_SkipEntry(archive, form.skipsMLStrings) != 0) return -2;
            next = 0;
        }
    }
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

// Every field once, in declaration order.
int LoadFieldsStrictly(int flags, CMDSArchive& archive, int groupMask, const SMDSEntry* entries, int count)
{
    for (int i = 0; i < count; ++i)
        if (const int result = LoadField(flags, archive, entries[i], groupMask)) return result;
    return 0;
}

int LoadRecord(const SMDSRecordForm& form, int flags, CMDSArchive& archive, SMDSName className,
               const tvk::CString& fieldName, int groupMask, const SMDSEntry* entries, int count)
{
    if (!archive.GetLoadStream()) return -1;
    const CDepthGuard guard(archive);
    if (guard.TooDeep()) return -1;
    if (flags & kMDSHeader) {
        if (const int result = _MDSRecordBegin(flags, archive, className, fieldName)) return result;
    }
    const int fields = form.strict ? LoadFieldsStrictly(flags, archive, groupMask, entries, count)
                                   : LoadFields(form, flags, archive, className, groupMask, entries, count);
    if (fields) return fields;
    if (form.onLoaded) form.onLoaded(form.record, groupMask);
    // Entries after the last declared field are dropped (the result does not
    // matter: a missing end line is the end-line check's failure).
    _MDSLoad_SkipToEnd(archive, className, false);
    return (flags & kMDSEnd) ? _MDSRecordEnd(flags, archive, className) : 0;
}

}  // namespace

int MDSSerializeRecord(const SMDSRecordForm& form, int flags, CMDSArchive& archive, SMDSName className,
                       const tvk::CString& fieldName, int groupMask, const SMDSEntry* entries, int count)
{
    if (!(groupMask & form.group)) return 0;
    if (flags & kMDSLoad) return LoadRecord(form, flags, archive, className, fieldName, groupMask, entries, count);
    if (flags & kMDSSave) return SaveRecord(flags, archive, className, fieldName, groupMask, entries, count);
    return -1;
}

}  // namespace jrx
