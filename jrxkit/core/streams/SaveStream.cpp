/*
 * Holds the part of saving that does not depend on the output format: choosing the concrete
 * stream, keeping the keyword table and header flag, and building compound writes. Each compound
 * is a chain of calls that ends in the pure virtual token operations, so text and binary output
 * come from the same sequences and a derived stream need only supply the tokens. Order matters: a
 * keyword goes first, then its values in argument order, then the line end. The compounds return
 * nothing, so a caller learns of a failure only from Close.
 */
#include "jrxkit/core/streams/SaveStream.h"

#include "jrxkit/core/streams/BinSaveStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/strings/String.h"

#include <cstdio>
#include <ctime>

namespace jrx {

CSaveStream::~CSaveStream() = default;

// The caller owns the returned stream and deletes it through the base class, which the virtual
// destructor allows; SaveFileSet and SaveStreamWhole hold it in a unique_ptr.
CSaveStream* CSaveStream::CreateSaveStream(tvk::CVirtualFileSystem* fileSystem, const char* fileName, bool binary,
                                           bool mode, bool answerFailures)
{
    if (binary) return new CBinSaveStream(fileName, fileSystem, mode, answerFailures);
    return new CTextSaveStream(fileName, fileSystem, mode, answerFailures);
}

CSaveStream* CSaveStream::CreateSaveStream(tvk::CVirtualFileSystem* fileSystem, const tvk::CString& fileName,
                                           bool binary, bool mode)
{
    // Leaves answerFailures at its default of false, so a stream made from a CString name reports
    // failures as fatal instead of answering them from Close.
    return CreateSaveStream(fileSystem, fileName.CStr(), binary, mode);
}

void CSaveStream::SetKeywords(const char* const* names, const int* ids, const void* spare, int* counters, int count,
                              int spareWord)
{
    // The final false keeps binary streams from writing 16-bit ids. A prebuilt index must be given
    // after this call, as it belongs to the table installed here.
    keywords.Set(names, ids, spare, counters, count, spareWord, false);
}

void CSaveStream::SetKeywordsEx(const char* const* names, const int* ids, const void* spare, int* counters, int count,
                                int spareWord)
{
    keywords.Set(names, ids, spare, counters, count, spareWord, true);
}

// Const for the stream, yet each lookup counts a use, so call it once per keyword written; a
// second lookup for the same token would count it twice.
const char* CSaveStream::FindKeywordName(int id) const { return keywords.NameOf(id); }

// Answers true on the first call and false on every later one. Asking already uses up the turn, so
// call it only when the header is about to be written.
bool CSaveStream::TakeHeaderTurn()
{
    if (headerWritten) return false;
    headerWritten = true;
    return true;
}

void CSaveStream::WriteKeywordLine(int id)
{
    WriteKeyword(id);
    EndLine();
}

void CSaveStream::WriteCharLine(int value)
{
    WriteChar(value);
    EndLine();
}

void CSaveStream::WriteShortLine(short value)
{
    WriteShort(value);
    EndLine();
}

void CSaveStream::WriteIntLine(int value)
{
    WriteInt(value);
    EndLine();
}

void CSaveStream::WriteFloatLine(float value)
{
    WriteFloat(value);
    EndLine();
}

void CSaveStream::WriteBoolLine(bool value)
{
    WriteBool(value);
    EndLine();
}

void CSaveStream::WriteStringLine(const tvk::CString& value)
{
    WriteString(value);
    EndLine();
}

void CSaveStream::WriteQuotedLine(const char* text)
{
    WriteQuoted(text);
    EndLine();
}

void CSaveStream::WriteMatrixLine(const float* matrix)
{
    WriteMatrix(matrix);
    EndLine();
}

void CSaveStream::WriteKeywordChar(int id, int value)
{
    WriteKeyword(id);
    WriteChar(value);
}

void CSaveStream::WriteKeywordShort(int id, short value)
{
    WriteKeyword(id);
    WriteShort(value);
}

void CSaveStream::WriteKeywordInt(int id, int value)
{
    WriteKeyword(id);
    WriteInt(value);
}

void CSaveStream::WriteKeywordFloat(int id, float value)
{
    WriteKeyword(id);
    WriteFloat(value);
}

void CSaveStream::WriteKeywordBool(int id, bool value)
{
    WriteKeyword(id);
    WriteBool(value);
}

void CSaveStream::WriteKeywordString(int id, const tvk::CString& value)
{
    WriteKeyword(id);
    WriteString(value);
}

void CSaveStream::WriteKeywordQuoted(int id, const char* text)
{
    WriteKeyword(id);
    WriteQuoted(text);
}

void CSaveStream::WriteKeywordCharLine(int id, int value)
{
    WriteKeywordChar(id, value);
    EndLine();
}

void CSaveStream::WriteKeywordShortLine(int id, short value)
{
    WriteKeywordShort(id, value);
    EndLine();
}

void CSaveStream::WriteKeywordIntLine(int id, int value)
{
    WriteKeywordInt(id, value);
    EndLine();
}

// With values 1, 2 and 3 a text stream gives the keyword's name, then "1 2 3" on the same line,
// then CR LF.
void CSaveStream::WriteKeywordInt3Line(int id, int a, int b, int c)
{
    WriteKeyword(id);
    WriteInt(a);
    WriteInt(b);
    WriteInt(c);
    EndLine();
}

void CSaveStream::WriteKeywordFloatLine(int id, float value)
{
    WriteKeywordFloat(id, value);
    EndLine();
}

void CSaveStream::WriteKeywordBoolLine(int id, bool value)
{
    WriteKeywordBool(id, value);
    EndLine();
}

// Goes through WriteStringLine, not WriteKeywordString, so an override of the latter does not
// affect this line; the quoted variant works the same way.
void CSaveStream::WriteKeywordStringLine(int id, const tvk::CString& value)
{
    WriteKeyword(id);
    WriteStringLine(value);
}

void CSaveStream::WriteKeywordQuotedLine(int id, const char* text)
{
    WriteKeyword(id);
    WriteQuotedLine(text);
}

void CSaveStream::WriteKeywordInt2Line(int id, int a, int b)
{
    WriteKeyword(id);
    WriteInt(a);
    WriteInt(b);
    EndLine();
}

void CSaveStream::WriteKeywordIntStringLine(int id, int value, const tvk::CString& text)
{
    WriteKeyword(id);
    WriteInt(value);
    WriteStringLine(text);
}

void CSaveStream::WriteKeywordIntQuotedLine(int id, int value, const char* text)
{
    WriteKeyword(id);
    WriteInt(value);
    WriteQuotedLine(text);
}

void CSaveStream::WriteKeywordFloat2Line(int id, float a, float b)
{
    WriteKeyword(id);
    WriteFloat2Line(a, b);
}

void CSaveStream::WriteKeywordFloat3Line(int id, float a, float b, float c)
{
    WriteKeyword(id);
    WriteFloat3Line(a, b, c);
}

// Runs down through WriteFloat4Line, WriteFloat4 and WriteFloat3 to four WriteFloat calls, so
// changing any of these changes this line too.
void CSaveStream::WriteKeywordFloat4Line(int id, float a, float b, float c, float d)
{
    WriteKeyword(id);
    WriteFloat4Line(a, b, c, d);
}

void CSaveStream::WriteFloat3Line(float a, float b, float c)
{
    WriteFloat3(a, b, c);
    EndLine();
}

void CSaveStream::WriteFloat4Line(float a, float b, float c, float d)
{
    WriteFloat4(a, b, c, d);
    EndLine();
}

void CSaveStream::WriteFloat3(float a, float b, float c)
{
    WriteFloat(a);
    WriteFloat(b);
    WriteFloat(c);
}

void CSaveStream::WriteFloat4(float a, float b, float c, float d)
{
    WriteFloat3(a, b, c);
    WriteFloat(d);
}

void CSaveStream::WriteFloat2(float a, float b)
{
    WriteFloat(a);
    WriteFloat(b);
}

void CSaveStream::WriteFloat2Line(float a, float b)
{
    WriteFloat2(a, b);
    EndLine();
}

void CSaveStream::WriteDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so other threads asking for the time cannot
    // overwrite it.
    localtime_r(&now, &local);
    char text[64];
    // tm_mon counts from 0 and tm_year from 1900: values 2 and 124 are written as 3 and 2024.
    // Plain %d adds no padding, so minute 7 is "7".
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                  local.tm_hour, local.tm_min, local.tm_sec);
    // The text has a blank between date and time; the quotes keep it one token.
    WriteQuoted(text);
}

}  // namespace jrx
