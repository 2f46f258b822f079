#pragma once
// The record framing of the text serialization scheme.
//
// An object graph is stored as nested records of named, typed fields in the
// keyword text of the load and save streams. Every serializable type has one
// operation that both writes and reads it:
//
//   int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
//
// flags: 1 load, 2 save, 4 record header line, 8 record end line (roots use
// 13 to load and 14 to save; nested records get the same flags). fieldName:
// the name under which the record is stored in its enclosing record, empty
// for roots and container elements. groupMask (objFlags): the field groups
// that take part; a record whose fields all lie in group 2 does nothing
// (result 0) when that bit is absent (field groups: MDSRecord.h).
//
// Results (this header and MDSItems.h):
//    0 done
//    1 the next entry carries another field name; the token read was pushed back
//    2 (record fields and pointer entries) the nested record carried another
//      field name; the enclosing record answers 1
//   -1 no stream, flags with neither load nor save, end of input where a
//      value or a skipped entry should be, or records nested deeper than
//      kMDSMaxDepth
//   -2 wrong class in a header, wrong "END_OF_" line, a pointer entry without
//      "PTR", or an entry that cannot be skipped
//   -4 a container without its tag ("ARRAY", "PARRAY", "SET")
//   -5 a record header whose third token is not "RECORD"
//   -6 an element of a container failed
//   -7 a simple field with another type tag
//   -9 a fixed-size array stored with another element count (a fixed array
//      of values reads what fits and skips the rest)
// The first non-zero result ends a record and is passed up; nothing read
// before a failure is undone.
//
// Text layout: a record is a header line "[field] Class RECORD", its fields
// one level (2 columns) deeper, one line each, and "END_OF_Class". Loading is
// order-tolerant (MDSRecord.h).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tvk/strings/String.h"

namespace tvk {
class CMLString;
class CVirtualFileSystem;
class CWString;
}  // namespace tvk

namespace jrx {

class CLoadStream;
class CSaveStream;

enum EMDSFlags : int {
    kMDSLoad = 1,
    kMDSSave = 2,
    kMDSHeader = 4,
    kMDSEnd = 8,
    kMDSLoadRoot = kMDSLoad | kMDSHeader | kMDSEnd,
    kMDSSaveRoot = kMDSSave | kMDSHeader | kMDSEnd,
};

// The serialization group every serializer belongs to.
constexpr int kMDSGroup = 2;
// Records nested deeper than this fail to load with -1, so that damaged or
// hostile input cannot exhaust the stack through self-nesting types.
constexpr int kMDSMaxDepth = 256;

// A name as the framing operations take it: a text, a tvk::CString or a
// standard string; null and "" both mean no name.
struct SMDSName {
    const char* text;
    SMDSName(const char* value) : text(value) {}                    // NOLINT: names convert freely
    SMDSName(const tvk::CString& value) : text(value.GetText()) {}  // NOLINT
    SMDSName(const std::string& value) : text(value.c_str()) {}     // NOLINT
    bool IsEmpty() const { return !text || !*text; }
    const char* Text() const { return text ? text : ""; }
};

class CMDSArchive {
public:
    // Over the file `fileName` of `fileSystem` (the global one when null):
    // `mode` 0 loads through CLoadStream::CreateLoadStream, non-zero saves
    // through a text CSaveStream. The archive owns that stream. A file that
    // cannot be opened for loading leaves the load stream null, so the root's
    // header read returns -1.
    CMDSArchive(tvk::CVirtualFileSystem* fileSystem, const char* fileName, int mode);
    // Over a caller's stream, not owned.
    CMDSArchive(CLoadStream* stream, int mode = 0);
    CMDSArchive(CSaveStream* stream, int mode = 1);
    ~CMDSArchive();
    CMDSArchive(const CMDSArchive&) = delete;
    CMDSArchive& operator=(const CMDSArchive&) = delete;

    bool IsLoading() const { return mode == 0; }
    CLoadStream* GetLoadStream() const { return load; }
    CSaveStream* GetSaveStream() const { return save; }

    // Save side (nothing without a save stream).
    void WriteInt(int value);
    void WriteBool(bool value);
    void WriteFloat(float value);
    void WriteString(const tvk::CString& value);    // always quoted
    void WriteStdString(const std::string& value);  // always quoted
    // The base64 of the UTF-16 text, quoted: recomputed from the wide text
    // when it is not empty, else the encoded part as it stands.
    void WriteMLString(const tvk::CMLString& value);
    void WriteWideString(const tvk::CWString& value);
    void WriteWideString(const std::u16string& value);
    void WriteWord(SMDSName word);  // names and tags; nothing when empty
    void EndLine();
    void Indent(int amount);

    // Load side: the next token (null at the end of input or without a load
    // stream), valid until the next read.
    const char* ReadToken();
    bool AtEnd();
    void UnreadToken();

    // Nesting depth of records being loaded (MDSRecord.h keeps it).
    int& Depth() { return depth; }

    // A number that readers keep for the whole archive under a key of their
    // own (the address of a static of theirs), 0 at first: state shared by
    // every record of one load, such as the highest id read of a family.
    int64_t& Note(const void* key);

private:
    uint8_t mode;
    bool ownsStreams = false;
    CLoadStream* load = nullptr;
    CSaveStream* save = nullptr;
    int depth = 0;
    std::vector<std::pair<const void*, int64_t>> notes;
};

// Framing operations.
int _MDSRecordBegin(int flags, CMDSArchive& archive, SMDSName className, SMDSName fieldName);
int _MDSRecordEnd(int flags, CMDSArchive& archive, SMDSName className);
// "[field] Class RECORD", line end, indentation +2. 0.
int _MDSSave_RecordHeader(CMDSArchive& archive, SMDSName className, SMDSName fieldName);
// Indentation -2, "END_OF_Class", line end. 0.
int _MDSSave_RecordEnd(CMDSArchive& archive, SMDSName className);
// With a field name: another first token is pushed back (1). Then the class
// name (else -2) and "RECORD" (else -5). -1 without a load stream.
int _MDSLoad_RecordHeader(CMDSArchive& archive, SMDSName className, SMDSName fieldName);
// "END_OF_Class" gives 0, anything else -2; -1 without a load stream.
int _MDSLoad_RecordEnd(CMDSArchive& archive, SMDSName className);
// 0 when `fieldName` is empty or equals `token`; otherwise the token is
// pushed back and the result is 1. `context` names the caller only.
int _MDSLoad_CheckName(CMDSArchive& archive, const char* context, const char* token, SMDSName fieldName);
// Drops tokens up to "END_OF_" + name, which is consumed only when `consume`
// is set. 0, or -1 when the input ends first.
int _MDSLoad_SkipToEnd(CMDSArchive& archive, SMDSName name, bool consume);
// Skips one entry of a shape the reader knows ("name TAG value", containers,
// nested records). 0, or -1 for an entry of no recognisable form or input
// that ends inside it. Without `skipMLStrings` an entry tagged "CMLSTR" is
// of no recognisable form (the game database's records refuse them).
int _MDSLoad_SkipEntry(CMDSArchive& archive, bool skipMLStrings = true);
// "[field] x y z" / "[field] x y z w" and a line end; no type tag. 0.
int _MDSSave_Vec3(int flags, CMDSArchive& archive, SMDSName fieldName, const float* values);
int _MDSSave_Vec4(int flags, CMDSArchive& archive, SMDSName fieldName, const float* values);
// With a field name, another first token is pushed back (1). 0, or -1 when
// the input ends inside the values.
int _MDSLoad_Vec3(int flags, CMDSArchive& archive, SMDSName fieldName, float* values);
int _MDSLoad_Vec4(int flags, CMDSArchive& archive, SMDSName fieldName, float* values);

// Roots. `object` is anything with the Serialize operation above (the save
// roots derive from CMDSObject). Saving wraps `stream` in an archive and
// runs Serialize(14, archive, "", groupMask); loading opens an archive on
// the file and runs Serialize(13, archive, "", groupMask).
template <typename T>
int _MDSSave_ToStream(T& object, CSaveStream* stream, int groupMask)
{
    CMDSArchive archive(stream, 1);
    return object.Serialize(kMDSSaveRoot, archive, tvk::CString(), groupMask);
}

template <typename T>
int _MDSLoad_FromFile(T& object, tvk::CVirtualFileSystem* fileSystem, const char* fileName, int groupMask)
{
    CMDSArchive archive(fileSystem, fileName, 0);
    return object.Serialize(kMDSLoadRoot, archive, tvk::CString(), groupMask);
}

}  // namespace jrx
