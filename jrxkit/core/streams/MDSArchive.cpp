/*
 * Frames nested records as text tokens, writing through a save stream and reading the same layout
 * back from a load stream. Each archive method forwards to whichever stream pointer is set, so the
 * position in that stream is the state that the framing functions share. A loader reads a token,
 * compares it, and pushes it back when the name belongs to another field. The skip functions let a
 * reader step over entries it has no field for. A caller pairs each record header with a record
 * end, which also balances the indentation.
 */
#include "jrxkit/core/streams/MDSArchive.h"

#include <cmath>
#include <cstring>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/MDSItems.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/WString.h"

namespace jrx {

namespace {

constexpr char kEndPrefix[] = "END_OF_";
constexpr size_t kEndPrefixLength = sizeof kEndPrefix - 1;

using mds::IsEndOf;

// A null token equals nothing, so the loaders below treat the end of input as a mismatch without
// testing for it.
bool Equals(const char* token, const char* text) { return mds::TokenIs(token, text); }

// The base64 of `units` UTF-16 units, little-endian, as the encoded texts
// are stored.
tvk::CString EncodeUnits(const char16_t* units, size_t count)
{
    // The bytes are taken in memory order: the single unit "A" is 41 00 and becomes "QQA=". Zero
    // units skip the call and give an empty text.
    tvk::CString encoded;
    if (count > 0) encoded.AppendBase64(units, count * sizeof(char16_t));
    return encoded;
}

}  // namespace

// The only constructor that sets ownsStreams, so the destructor deletes just what was created
// here. The stream of the other direction stays null.
CMDSArchive::CMDSArchive(tvk::CVirtualFileSystem* fileSystem, const char* fileName, int archiveMode)
    : mode(static_cast<uint8_t>(archiveMode != 0)), ownsStreams(true)
{
    if (mode == 0)
        load = CLoadStream::CreateLoadStream(fileSystem, fileName);
    else
        save = CSaveStream::CreateSaveStream(fileSystem, fileName, false, false);
}

// The mode argument only decides what IsLoading answers; reads and writes go by which stream
// pointer is set.
CMDSArchive::CMDSArchive(CLoadStream* stream, int archiveMode)
    : mode(static_cast<uint8_t>(archiveMode != 0)), load(stream)
{}

CMDSArchive::CMDSArchive(CSaveStream* stream, int archiveMode)
    : mode(static_cast<uint8_t>(archiveMode != 0)), save(stream)
{}

CMDSArchive::~CMDSArchive()
{
    // One of the two pointers is null here, and deleting null does nothing.
    if (ownsStreams) {
        delete load;
        delete save;
    }
}

void CMDSArchive::WriteInt(int value)
{
    if (save) save->WriteInt(value);
}

void CMDSArchive::WriteBool(bool value)
{
    if (save) save->WriteBool(value);
}

void CMDSArchive::WriteFloat(float value)
{
    if (save) save->WriteFloat(value);
}

void CMDSArchive::WriteString(const tvk::CString& value)
{
    if (save) save->WriteQuoted(value.CStr());
}

void CMDSArchive::WriteStdString(const std::string& value)
{
    if (save) save->WriteQuoted(value.c_str());
}

// Wide text wins over the encoded part, so an edit made to the wide text is what gets stored. The
// encoded part is written only when there is no wide text.
void CMDSArchive::WriteMLString(const tvk::CMLString& value)
{
    const tvk::CWString& wide = value.GetWide();
    if (wide.GetLength() > 0)
        WriteString(EncodeUnits(wide.GetText(), wide.GetLength()));
    else
        WriteString(value.GetEncoded());
}

void CMDSArchive::WriteWideString(const tvk::CWString& value)
{
    WriteString(EncodeUnits(value.GetText(), value.GetLength()));
}

void CMDSArchive::WriteWideString(const std::u16string& value) { WriteString(EncodeUnits(value.data(), value.size())); }

void CMDSArchive::WriteWord(SMDSName word)
{
    if (save) save->WriteWord(word.text);
}

void CMDSArchive::EndLine()
{
    if (save) save->EndLine();
}

void CMDSArchive::Indent(int amount)
{
    if (save) save->Indent(amount);
}

// Keys are compared by address, in a linear search. Adding a new key may reallocate the vector, so
// a reference from an earlier call must not be kept across a call with another key.
int64_t& CMDSArchive::Note(const void* key)
{
    for (auto& note : notes)
        if (note.first == key) return note.second;
    notes.emplace_back(key, 0);
    return notes.back().second;
}

const char* CMDSArchive::ReadToken() { return load ? load->ReadString() : nullptr; }

// Without a load stream this is true, so a loop that reads until the end stops at once.
bool CMDSArchive::AtEnd() { return !load || load->AtEnd(); }

void CMDSArchive::UnreadToken()
{
    if (load) load->UnreadToken();
}

// Load is tested before save and wins if both bits are set. The header and end bits are not looked
// at, so the caller decides whether to call this at all.
int _MDSRecordBegin(int flags, CMDSArchive& archive, SMDSName className, SMDSName fieldName)
{
    if (flags & kMDSLoad) return _MDSLoad_RecordHeader(archive, className, fieldName);
    if (flags & kMDSSave) return _MDSSave_RecordHeader(archive, className, fieldName);
    return -1;
}

int _MDSRecordEnd(int flags, CMDSArchive& archive, SMDSName className)
{
    if (flags & kMDSLoad) return _MDSLoad_RecordEnd(archive, className);
    if (flags & kMDSSave) return _MDSSave_RecordEnd(archive, className);
    return -1;
}

int _MDSSave_RecordHeader(CMDSArchive& archive, SMDSName className, SMDSName fieldName)
{
    archive.WriteWord(fieldName);
    archive.WriteWord(className);
    archive.WriteWord("RECORD");
    archive.EndLine();
    archive.Indent(2);
    return 0;
}

int _MDSSave_RecordEnd(CMDSArchive& archive, SMDSName className)
{
    // The indentation is taken back before the word is written, which puts the end line in the
    // same column as its header.
    archive.Indent(-2);
    const std::string end = std::string(kEndPrefix) + className.Text();
    archive.WriteWord(end);
    archive.EndLine();
    return 0;
}

// Only a wrong field name can be retried, because that one token goes back to the stream. After -2
// or -5 the tokens read stay consumed.
int _MDSLoad_RecordHeader(CMDSArchive& archive, SMDSName className, SMDSName fieldName)
{
    if (!archive.GetLoadStream()) return -1;
    const char* token = archive.ReadToken();
    if (!fieldName.IsEmpty()) {
        if (!Equals(token, fieldName.Text())) {
            archive.UnreadToken();
            return 1;
        }
        token = archive.ReadToken();
    }
    if (!Equals(token, className.Text())) return -2;
    return Equals(archive.ReadToken(), "RECORD") ? 0 : -5;
}

int _MDSLoad_RecordEnd(CMDSArchive& archive, SMDSName className)
{
    if (!archive.GetLoadStream()) return -1;
    return IsEndOf(archive.ReadToken(), className) ? 0 : -2;
}

// The token must be the last one read, since the push-back acts on the stream and not on the
// pointer passed in.
int _MDSLoad_CheckName(CMDSArchive& archive, const char* /*context*/, const char* token, SMDSName fieldName)
{
    if (fieldName.IsEmpty() || Equals(token, fieldName.Text())) return 0;
    archive.UnreadToken();
    return 1;
}

// Leaving the end token unconsumed lets a following _MDSLoad_RecordEnd read it as usual.
int _MDSLoad_SkipToEnd(CMDSArchive& archive, SMDSName name, bool consume)
{
    for (const char* token = archive.ReadToken(); token; token = archive.ReadToken()) {
        if (IsEndOf(token, name)) {
            if (!consume) archive.UnreadToken();
            return 0;
        }
    }
    return -1;
}

int _MDSLoad_SkipEntry(CMDSArchive& archive, bool skipMLStrings)
{
    const char* token = archive.ReadToken();
    if (!token) return -1;
    // Copied because a token is valid only until the next read, and the name is needed later to
    // find the end line.
    const std::string first = token;
    token = archive.ReadToken();
    if (!token) return -1;
    const std::string tag = token;
    // Not null from here on: without a load stream the first token would have been null.
    CLoadStream* load = archive.GetLoadStream();
    if (tag == "CMLSTR" && !skipMLStrings) return -1;
    if (tag == "STR" || tag == "CMLSTR" || tag == "WSTR") return archive.ReadToken() ? 0 : -1;
    bool failed = false;
    if (tag == "BOOL") return load->ReadString() ? 0 : -1;
    if (tag == "INT")
        load->ReadInt(&failed);
    else if (tag == "FLT")
        load->ReadFloat(&failed);
    else if (tag == "ARRAY" || tag == "PARRAY") {
        // The count is only stepped over; the end line decides where the container stops.
        // Containers end with the field name, so "items ARRAY 3" runs to "END_OF_items".
        load->ReadInt(&failed);
        return failed ? -1 : _MDSLoad_SkipToEnd(archive, first, true);
    } else if (tag == "RECORD")
        return _MDSLoad_SkipToEnd(archive, first, true);
    else if (Equals(archive.ReadToken(), "RECORD"))
        return _MDSLoad_SkipToEnd(archive, tag, true);
    else
        return -1;
    return failed ? -1 : 0;
}

namespace {

int SaveFloats(CMDSArchive& archive, SMDSName fieldName, const float* values, int count)
{
    archive.WriteWord(fieldName);
    for (int i = 0; i < count; ++i) archive.WriteFloat(values[i]);
    archive.EndLine();
    return 0;
}

int LoadFloats(CMDSArchive& archive, SMDSName fieldName, float* values, int count)
{
    if (!fieldName.IsEmpty()) {
        const char* token = archive.ReadToken();
        if (!Equals(token, fieldName.Text())) {
            archive.UnreadToken();
            return 1;
        }
    }
    CLoadStream* load = archive.GetLoadStream();
    if (!load) return -1;
    const int read = load->ReadFloats(values, count);
    // A component that is no finite number reads as 0, as a "FLT" item does.
    for (int i = 0; i < read; ++i)
        if (!std::isfinite(values[i])) values[i] = 0.0f;
    // A short read fails but keeps what arrived: three of four components leave those three stored
    // and give -1.
    return read == count ? 0 : -1;
}

}  // namespace

int _MDSSave_Vec3(int, CMDSArchive& archive, SMDSName fieldName, const float* values)
{
    return SaveFloats(archive, fieldName, values, 3);
}

int _MDSSave_Vec4(int, CMDSArchive& archive, SMDSName fieldName, const float* values)
{
    return SaveFloats(archive, fieldName, values, 4);
}

int _MDSLoad_Vec3(int, CMDSArchive& archive, SMDSName fieldName, float* values)
{
    return LoadFloats(archive, fieldName, values, 3);
}

// The array must have room for four floats, and for three in the Vec3 form.
int _MDSLoad_Vec4(int, CMDSArchive& archive, SMDSName fieldName, float* values)
{
    return LoadFloats(archive, fieldName, values, 4);
}

}  // namespace jrx
