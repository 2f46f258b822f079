/*
 * Writes values as text tokens to an out-stream, in a form that the text load stream reads back.
 * Each token is built in a scratch string: the Begin step puts in the indentation or the blank
 * that is due, the value is appended, and the Finish step writes it out and notes that a separator
 * is needed. The lineStart and separatorPending flags carry the layout from call to call and are
 * shared by the 8-bit and wide methods, so line ends have to go through EndLine or EndLineW.
 */
#include "jrxkit/core/streams/TextSaveStream.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "jrxkit/core/streams/FloatText.h"
#include "tvk/streams/OutStream.h"
#include "tvk/strings/String.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

// Tells whether a word would read back differently without quotes. A semicolon matters only as the
// first character, because inside a token it does not start a comment. The text must not be null.
bool NeedsQuotes(const char* text)
{
    if (*text == ';') return true;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (c == '\\' || c == '"' || c == ' ' || (c >= '\t' && c <= '\r')) return true;
    }
    return false;
}

}  // namespace

CTextSaveStream::CTextSaveStream(const char* name, tvk::CVirtualFileSystem* fileSystem, bool mode, bool answerFailures)
    : out(std::make_unique<tvk::CStrOutStream>(mode, fileSystem ? fileSystem : tvk::GetGlobalFileSystem(), name, false,
                                               answerFailures)),
      fileName(name ? name : "")
{
    SetFlags(false, mode);
}

CTextSaveStream::CTextSaveStream(std::unique_ptr<tvk::CStrOutStream> outStream, const char* name)
    : out(std::move(outStream)), fileName(name)
{}

CTextSaveStream::~CTextSaveStream() = default;

int CTextSaveStream::Close() { return out->Close(); }

void CTextSaveStream::BeginToken()
{
    scratch.clear();
    if (lineStart && indent > 0) {
        int blanks = indent;
        if (indent > 8) {
            // Leaves between 1 and 8 blanks after the tabs: an indentation of 12 gives 1 tab and 4
            // blanks, 16 gives 1 tab and 8 blanks, and 17 gives 2 tabs and 1 blank.
            const int tabs = (indent - 9) / 8 + 1;
            scratch.append(static_cast<size_t>(tabs), '\t');
            blanks = indent - 8 * tabs;
        }
        scratch.append(static_cast<size_t>(blanks), ' ');
    }
    if (separatorPending) scratch.push_back(' ');
    // Both flags are cleared once their blanks are in scratch, so the next token does not repeat
    // them.
    lineStart = false;
    separatorPending = false;
}

void CTextSaveStream::BeginWideToken()
{
    wideScratch.clear();
    if (lineStart && indent > 0) wideScratch.append(static_cast<size_t>(indent), u' ');
    if (separatorPending) wideScratch.push_back(u' ');
    lineStart = false;
    separatorPending = false;
}

void CTextSaveStream::FinishToken()
{
    if (!scratch.empty()) out->WriteText(scratch.c_str(), scratch.size());
    separatorPending = true;
}

void CTextSaveStream::FinishWideToken()
{
    if (!wideScratch.empty()) out->WriteWideText(wideScratch.c_str());
    separatorPending = true;
}

void CTextSaveStream::WriteToken(std::string_view text)
{
    BeginToken();
    scratch.append(text);
    FinishToken();
}

void CTextSaveStream::AppendQuoted(const char* text)
{
    scratch.push_back('"');
    for (const char* p = text ? text : ""; *p; ++p) {
        // Because every quote and backslash gets its own backslash, the reader sees nothing but
        // valid escapes and never switches to literal mode: a\b is written as "a\\b".
        if (*p == '"' || *p == '\\') scratch.push_back('\\');
        scratch.push_back(*p);
    }
    scratch.push_back('"');
}

void CTextSaveStream::WriteHeader(const char* typeName)
{
    // When it is not this stream's turn to write a header, neither the output nor the layout flags
    // change.
    if (!TakeHeaderTurn()) return;
    const std::string header = std::string("#!TXT#") + (typeName ? typeName : "") + "#\r\n";
    if (wide) {
        const std::u16string units(header.begin(), header.end());
        out->WriteWideText(units.c_str());
    } else {
        out->WriteText(header.c_str());
    }
    lineStart = true;
    separatorPending = false;
}

void CTextSaveStream::WriteKeyword(int id)
{
    const char* name = FindKeywordName(id);
    BeginToken();
    // An id without a name still puts out the indentation or blank that was due. FinishToken is
    // skipped, so the next token follows without a second blank.
    if (!name) {
        if (!scratch.empty()) out->WriteText(scratch.c_str());
        return;
    }
    scratch.append(name);
    FinishToken();
}

void CTextSaveStream::WriteKeywordW(int id)
{
    const char* name = FindKeywordName(id);
    BeginWideToken();
    if (!name) {
        if (!wideScratch.empty()) out->WriteWideText(wideScratch.c_str());
        return;
    }
    // The cast keeps bytes from 0x80 up from being sign-extended into units such as 0xFFE9.
    for (const char* p = name; *p; ++p) wideScratch.push_back(static_cast<unsigned char>(*p));
    FinishWideToken();
}

// The mask writes a character as 0 to 255, so -1 becomes 255, which ReadChar narrows back to the
// same byte.
void CTextSaveStream::WriteChar(int value) { WriteInt(value & 0xFF); }

void CTextSaveStream::WriteShort(short value) { WriteInt(value); }

void CTextSaveStream::WriteInt(int value)
{
    char text[16];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    WriteToken(std::string_view(text, static_cast<size_t>(written.ptr - text)));
}

void CTextSaveStream::WriteFloat(float value)
{
    char text[32];
    const int length = FormatFloat(value, text, sizeof text);
    WriteToken(std::string_view(text, static_cast<size_t>(length)));
}

void CTextSaveStream::WriteBool(bool value) { WriteToken(value ? "TRUE" : "FALSE"); }

void CTextSaveStream::WriteString(const tvk::CString& value) { WriteQuoted(value.GetText()); }

void CTextSaveStream::WriteQuoted(const char* text)
{
    BeginToken();
    AppendQuoted(text);
    FinishToken();
}

void CTextSaveStream::WriteWord(const char* text)
{
    // Null or empty text writes nothing, not even a separator, whereas WriteQuoted writes a pair
    // of quotes for it.
    if (!text || !*text) return;
    if (NeedsQuotes(text))
        WriteQuoted(text);
    else
        WriteToken(text);
}

void CTextSaveStream::WriteWString(const char16_t* text)
{
    BeginWideToken();
    wideScratch.push_back(u'"');
    for (const char16_t* p = text ? text : u""; *p; ++p) {
        if (*p == u'"' || *p == u'\\') wideScratch.push_back(u'\\');
        wideScratch.push_back(*p);
    }
    wideScratch.push_back(u'"');
    FinishWideToken();
}

void CTextSaveStream::EndLine()
{
    out->WriteText("\r\n");
    lineStart = true;
    separatorPending = false;
}

void CTextSaveStream::EndLineW()
{
    out->WriteWideText(u"\r\n");
    lineStart = true;
    separatorPending = false;
}

void CTextSaveStream::WriteMatrix(const float* matrix)
{
    // Writes elements 0, 4, 8 and 12 first, the order in which ReadMatrix expects them.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) WriteFloat(matrix[i + 4 * j]);
}

void CTextSaveStream::WriteFloats(const float* values, int count)
{
    for (int i = 0; i < count; ++i) WriteFloat(values[i]);
}

// Writes two lower-case digits per byte, high half first, so 31 becomes 1f. It goes around
// BeginToken and FinishToken: no indentation or blank is added and the layout flags stay as they
// were, so consecutive calls form one unbroken run of digits.
void CTextSaveStream::WriteBytes(const unsigned char* bytes, int count)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(static_cast<size_t>(count > 0 ? count : 0) * 2);
    for (int i = 0; i < count; ++i) {
        hex.push_back(kDigits[bytes[i] >> 4]);
        hex.push_back(kDigits[bytes[i] & 15]);
    }
    if (!hex.empty()) out->WriteText(hex.c_str());
}

void CTextSaveStream::WriteInts(const int* values, int count)
{
    for (int i = 0; i < count; ++i) WriteInt(values[i]);
}

void CTextSaveStream::WriteShorts(const short* values, int count)
{
    for (int i = 0; i < count; ++i) WriteShort(values[i]);
}

void CTextSaveStream::WriteComment(const char* text)
{
    BeginToken();
    scratch.push_back(';');
    scratch.append(text ? text : "");
    out->WriteText(scratch.c_str());
    // The line has to end here, because the reader takes everything up to the next CR or LF as
    // part of the comment.
    EndLine();
}

void CTextSaveStream::WriteByteOrderMark()
{
    // WriteText stops at a zero byte; FF FE holds none.
    out->WriteText("\xFF\xFE");
}

CMemSaveStream::CMemSaveStream(bool keepBuffer)
    : CTextSaveStream(std::make_unique<tvk::CMemStrOutStream>(keepBuffer), "memmory")
{
    // The cast relies on the constructor having just created this very type. The pointer is a
    // second view of the base's stream and must not be deleted here.
    memory = static_cast<tvk::CMemStrOutStream*>(GetOutStream());
}

CMemSaveStream::~CMemSaveStream() = default;

char* CMemSaveStream::GetBuffer() const { return memory->GetBuffer(); }

int CMemSaveStream::GetSize() const { return memory->GetLength(); }

}  // namespace jrx
