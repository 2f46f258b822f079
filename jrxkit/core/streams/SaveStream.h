#pragma once
// Keyword save streams: the writer of the keyword files that the load streams
// read back.
//
// A writer calls one operation per token; a text stream puts the indentation
// before the first token of a line and one blank between tokens, quotes
// strings where needed and ends lines with CR LF. The binary stream writes
// the same calls in the binary form the binary load stream reads (values in
// memory order, zero-terminated strings, no line ends).
//
// Failures to open or write the file are the out-stream's fatal reports
// ("ErrorOpenFile: %s\n", "ErrorWriteFile: %s\n"); a stream never hands a
// failure to its writer. A stream made to answer failures reports none:
// it stops writing at the first and Close answers -1 (SaveFileSet saves
// so, since a full disk must not end the game).
#include <cstddef>
#include <cstdint>
#include <string>

#include "jrxkit/core/streams/KeywordTable.h"

namespace tvk {
class CString;
class CVirtualFileSystem;
class CStrOutStream;
}  // namespace tvk

namespace jrx {

class CSaveStream {
public:
    // A binary stream when `binary` is set, else a text stream, on the file
    // `fileName` of `fileSystem` (the global file system when null), opened
    // with the modes 22 (write, create, truncate), or 34 (write, the archive's
    // compressed flag) when `mode` is set. `answerFailures`: see the top.
    static CSaveStream* CreateSaveStream(tvk::CVirtualFileSystem* fileSystem, const char* fileName, bool binary,
                                         bool mode, bool answerFailures = false);
    static CSaveStream* CreateSaveStream(tvk::CVirtualFileSystem* fileSystem, const tvk::CString& fileName, bool binary,
                                         bool mode);

    virtual ~CSaveStream();
    CSaveStream(const CSaveStream&) = delete;
    CSaveStream& operator=(const CSaveStream&) = delete;

    // The keyword table (names, ids, counters of `count` keywords, not owned;
    // `spare` and `spareWord` are stored and never read). SetKeywordsEx also
    // makes binary streams write keywords as 16-bit ids.
    void SetKeywords(const char* const* names, const int* ids, const void* spare, int* counters, int count,
                     int spareWord = 0);
    void SetKeywordsEx(const char* const* names, const int* ids, const void* spare, int* counters, int count,
                       int spareWord = 0);
    // Takes the prebuilt name index of the table just installed (a format's
    // SKeywordTable) for its lookups.
    void UseKeywordIndex(const SKeywordIndex& index) { keywords.UseIndex(index); }

    // Indentation in columns, applied at the start of each line.
    void IndentIn() { indent += 2; }
    void IndentOut() { indent -= 2; }
    void Indent(int amount) { indent += amount; }
    int GetIndent() const { return indent; }

    bool IsBinary() const { return binaryFlag; }
    bool GetModeFlag() const { return modeFlag; }

    // Once per stream: "#!TXT#", the type name, "#" and a line end (UTF-16 in
    // wide mode); binary "#!BIN#", type, "#" and a zero byte. Later calls
    // write nothing.
    virtual void WriteHeader(const char* typeName) = 0;
    // The name of keyword `id`, counting its use. An id not in the table
    // writes only the indentation.
    virtual void WriteKeyword(int id) = 0;
    virtual void WriteKeywordW(int id) = 0;
    virtual void WriteChar(int value) = 0;  // 0..255
    virtual void WriteShort(short value) = 0;
    virtual void WriteInt(int value) = 0;
    // The shortest text in the "%g" style that reads back as the same float.
    virtual void WriteFloat(float value) = 0;
    virtual void WriteBool(bool value) = 0;  // "TRUE" / "FALSE"
    // Always quoted (empty for an empty string).
    virtual void WriteString(const tvk::CString& value) = 0;
    // Always quoted, with a backslash before each double quote and backslash.
    virtual void WriteQuoted(const char* text) = 0;
    // Bare when it reads back as one token, quoted otherwise; an empty or
    // null text writes nothing at all.
    virtual void WriteWord(const char* text) = 0;
    virtual void WriteWString(const char16_t* text) = 0;
    virtual void EndLine() = 0;
    virtual void EndLineW() = 0;
    // Sixteen floats on one line, transposed (element i + 4 * j, i outer).
    virtual void WriteMatrix(const float* matrix) = 0;
    virtual void WriteFloats(const float* values, int count) = 0;
    // Two lower-case hexadecimal digits per byte, directly after what was
    // written before (no blank, no separator bookkeeping).
    virtual void WriteBytes(const unsigned char* bytes, int count) = 0;
    virtual void WriteInts(const int* values, int count) = 0;
    virtual void WriteShorts(const short* values, int count) = 0;
    // ";", the text and a line end. The text must not hold a line end.
    virtual void WriteComment(const char* text) = 0;

    // Fixed sequences of the operations above ("Line" ends the line).
    virtual void WriteKeywordLine(int id);
    virtual void WriteCharLine(int value);
    virtual void WriteShortLine(short value);
    virtual void WriteIntLine(int value);
    virtual void WriteFloatLine(float value);
    virtual void WriteBoolLine(bool value);
    virtual void WriteStringLine(const tvk::CString& value);
    virtual void WriteQuotedLine(const char* text);
    virtual void WriteMatrixLine(const float* matrix);
    virtual void WriteKeywordChar(int id, int value);
    virtual void WriteKeywordShort(int id, short value);
    virtual void WriteKeywordInt(int id, int value);
    virtual void WriteKeywordFloat(int id, float value);
    virtual void WriteKeywordBool(int id, bool value);
    virtual void WriteKeywordString(int id, const tvk::CString& value);
    virtual void WriteKeywordQuoted(int id, const char* text);
    virtual void WriteKeywordCharLine(int id, int value);
    virtual void WriteKeywordShortLine(int id, short value);
    virtual void WriteKeywordIntLine(int id, int value);
    virtual void WriteKeywordInt3Line(int id, int a, int b, int c);
    virtual void WriteKeywordFloatLine(int id, float value);
    virtual void WriteKeywordBoolLine(int id, bool value);
    virtual void WriteKeywordStringLine(int id, const tvk::CString& value);
    virtual void WriteKeywordQuotedLine(int id, const char* text);
    virtual void WriteKeywordInt2Line(int id, int a, int b);
    virtual void WriteKeywordIntStringLine(int id, int value, const tvk::CString& text);
    virtual void WriteKeywordIntQuotedLine(int id, int value, const char* text);
    virtual void WriteKeywordFloat2Line(int id, float a, float b);
    virtual void WriteKeywordFloat3Line(int id, float a, float b, float c);
    virtual void WriteKeywordFloat4Line(int id, float a, float b, float c, float d);
    virtual void WriteFloat3Line(float a, float b, float c);
    virtual void WriteFloat4Line(float a, float b, float c, float d);
    virtual void WriteFloat3(float a, float b, float c);
    virtual void WriteFloat4(float a, float b, float c, float d);
    virtual void WriteFloat2(float a, float b);
    virtual void WriteFloat2Line(float a, float b);
    // The local date and time as "day-month-year hour:minute:second" without
    // leading zeros, quoted.
    virtual void WriteDateTime();

    // The file name given at creation ("memmory" for memory streams).
    virtual const char* GetName() const = 0;
    // Closes the file now: 0 when it opened, took every byte and closed; -1
    // otherwise. Nothing more is written. Memory streams answer 0.
    virtual int Close() = 0;
    // Text: the header and the wide operations write UTF-16; binary: nothing.
    virtual void SetWide(bool wide) = 0;
    // Text: the bytes FF FE; binary: nothing.
    virtual void WriteByteOrderMark() = 0;
    // The out-stream of text and memory streams (for raw output); null for
    // binary streams.
    virtual tvk::CStrOutStream* GetOutStream() = 0;

protected:
    CSaveStream() = default;

    // The name of keyword `id` after counting its use; null when absent.
    const char* FindKeywordName(int id) const;
    bool UsesKeywordIds() const { return keywords.UsesIds(); }
    bool TakeHeaderTurn();
    void SetFlags(bool binary, bool mode)
    {
        binaryFlag = binary;
        modeFlag = mode;
    }

    int indent = 0;

private:
    CKeywordTable keywords;
    bool headerWritten = false;
    bool binaryFlag = false;
    bool modeFlag = false;
};

}  // namespace jrx
