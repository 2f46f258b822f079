#pragma once
// The text save stream (to a file) and the memory save stream (the same text
// collected in memory, as save-game entries are built).
//
// Layout: before the first token of a line the indentation n (n blanks up to
// 8 columns; beyond, ((n - 9) / 8) + 1 tabs and the rest in blanks; blanks
// only in wide text), between tokens one blank, lines end with CR LF.
#include <memory>
#include <string>
#include <string_view>

#include "jrxkit/core/streams/SaveStream.h"

namespace tvk {
class CMemStrOutStream;
}

namespace jrx {

class CTextSaveStream : public CSaveStream {
public:
    // Opens `fileName` of `fileSystem` (the global file system when null);
    // `answerFailures` as CSaveStream::CreateSaveStream.
    CTextSaveStream(const char* fileName, tvk::CVirtualFileSystem* fileSystem, bool mode = false,
                    bool answerFailures = false);
    ~CTextSaveStream() override;

    void WriteHeader(const char* typeName) override;
    void WriteKeyword(int id) override;
    void WriteKeywordW(int id) override;
    void WriteChar(int value) override;
    void WriteShort(short value) override;
    void WriteInt(int value) override;
    void WriteFloat(float value) override;
    void WriteBool(bool value) override;
    void WriteString(const tvk::CString& value) override;
    void WriteQuoted(const char* text) override;
    void WriteWord(const char* text) override;
    void WriteWString(const char16_t* text) override;
    void EndLine() override;
    void EndLineW() override;
    void WriteMatrix(const float* matrix) override;
    void WriteFloats(const float* values, int count) override;
    void WriteBytes(const unsigned char* bytes, int count) override;
    void WriteInts(const int* values, int count) override;
    void WriteShorts(const short* values, int count) override;
    void WriteComment(const char* text) override;

    const char* GetName() const override { return fileName.c_str(); }
    int Close() override;
    void SetWide(bool flag) override { wide = flag; }
    void WriteByteOrderMark() override;
    tvk::CStrOutStream* GetOutStream() override { return out.get(); }

protected:
    // Writes to `outStream` (owned) under the name `name`.
    CTextSaveStream(std::unique_ptr<tvk::CStrOutStream> outStream, const char* name);

private:
    // Starts `scratch` with the indentation and separator due before a token.
    void BeginToken();
    void BeginWideToken();
    // Writes `scratch` and marks a token as written.
    void FinishToken();
    void FinishWideToken();
    void WriteToken(std::string_view text);
    void AppendQuoted(const char* text);

    std::unique_ptr<tvk::CStrOutStream> out;
    std::string fileName;
    std::string scratch;
    std::u16string wideScratch;
    bool wide = false;
    bool separatorPending = false;
    bool lineStart = true;
};

class CMemSaveStream : public CTextSaveStream {
public:
    // With `keepBuffer` the collected buffer (from malloc) outlives the
    // stream and belongs to whoever takes it with GetBuffer.
    explicit CMemSaveStream(bool keepBuffer);
    ~CMemSaveStream() override;

    // The collected text (zero-terminated while a byte is free) and its size.
    char* GetBuffer() const;
    int GetSize() const;

private:
    tvk::CMemStrOutStream* memory;  // owned through the base's out-stream
};

}  // namespace jrx
