#pragma once
// The binary save stream: values in their in-memory little-endian form,
// zero-terminated strings, keywords as names or (after SetKeywordsEx) 16-bit
// ids; line ends, comments and the byte-order mark write nothing.
#include <memory>
#include <string>

#include "jrxkit/core/streams/SaveStream.h"

namespace tvk {
class CBinOutStream;
}

namespace jrx {

class CBinSaveStream : public CSaveStream {
public:
    // Opens `fileName` of `fileSystem` (the global file system when null);
    // `answerFailures` as CSaveStream::CreateSaveStream.
    CBinSaveStream(const char* fileName, tvk::CVirtualFileSystem* fileSystem, bool mode = false,
                   bool answerFailures = false);
    ~CBinSaveStream() override;

    void WriteHeader(const char* typeName) override;
    void WriteKeyword(int id) override;
    void WriteKeywordW(int id) override { WriteKeyword(id); }
    void WriteChar(int value) override;
    void WriteShort(short value) override;
    void WriteInt(int value) override;
    void WriteFloat(float value) override;
    void WriteBool(bool value) override;
    void WriteString(const tvk::CString& value) override;
    void WriteQuoted(const char* text) override;
    // Nothing for an empty word, as in text, so that unnamed values stay unnamed.
    void WriteWord(const char* text) override
    {
        if (text && *text) WriteQuoted(text);
    }
    void WriteWString(const char16_t* text) override;
    void EndLine() override {}
    void EndLineW() override {}
    void WriteMatrix(const float* matrix) override;
    void WriteFloats(const float* values, int count) override;
    void WriteBytes(const unsigned char* bytes, int count) override;
    void WriteInts(const int* values, int count) override;
    void WriteShorts(const short* values, int count) override;
    void WriteComment(const char*) override {}

    const char* GetName() const override { return fileName.c_str(); }
    int Close() override;
    void SetWide(bool) override {}
    void WriteByteOrderMark() override {}
    tvk::CStrOutStream* GetOutStream() override { return nullptr; }

private:
    void WriteRaw(const void* data, size_t size);

    std::unique_ptr<tvk::CBinOutStream> out;
    std::string fileName;
};

}  // namespace jrx
