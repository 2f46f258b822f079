#pragma once
// The binary load stream: reads what the binary save stream writes. Values
// are little-endian in their in-memory form; strings are zero-terminated;
// keywords are names, or 16-bit ids once SetKeywordsEx was called.
#include <memory>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/StreamSource.h"

namespace jrx {

class CBinLoadStream : public CLoadStream {
public:
    // Reads `length` bytes at `data` in place (the caller keeps them alive).
    CBinLoadStream(const void* data, size_t length);
    // Reads `reader` under the name `fileName`.
    CBinLoadStream(std::unique_ptr<CChunkReader> reader, const char* fileName);
    ~CBinLoadStream() override;

    const char* ReadType(char* buffer = nullptr, size_t capacity = 0) override;
    int SkipByteOrderMark() override;
    int ReadKeyword(char* buffer = nullptr, size_t capacity = 0) override;
    int ReadKeywordW(char* buffer = nullptr, size_t capacity = 0) override;
    char ReadChar() override;
    short ReadShort(bool* failed = nullptr) override;
    int ReadInt(bool* failed = nullptr) override;
    const char* ReadString(char* buffer = nullptr, size_t capacity = 0) override;
    const char* ReadStringW(char* buffer = nullptr, size_t capacity = 0) override;
    const char16_t* ReadWString(char16_t* buffer = nullptr, size_t capacity = 0) override;
    bool ReadMatrix(float* matrix) override;
    float ReadFloat(bool* failed = nullptr) override;
    bool ReadBool() override;
    float ReadLatitude() override { return 0.0f; }
    float ReadLongitude() override { return 0.0f; }
    const char* GetToken() const override { return token.c_str(); }
    int ReadFloats(float* values, int count) override;
    int ReadInts(int* values, int count) override;
    int ReadShorts(short* values, int count) override;
    int ReadBytes(unsigned char* bytes, int count) override;
    int ReadMatrices(float* matrices, int count) override;
    int SkipBytes(int count) override;
    int SkipInts(int count) override;
    void UnreadToken() override { pushedBack = true; }
    bool AtEnd() override { return source.AtEnd(); }
    int64_t BytesLeft() override { return static_cast<int64_t>(source.BytesLeft()); }
    const char* GetFileName() const override { return fileName.c_str(); }
    void SetWide(bool) override {}

private:
    // The next zero-terminated string into `token`; its length, or -1 when
    // no byte was left.
    int NextToken();
    int NextWideToken();
    // Reads `size` raw bytes into `value`; false (value zeroed) when fewer were left.
    bool ReadRaw(void* value, size_t size, bool* failed);
    // Raw values: how many whole values of `size` bytes were read.
    int ReadValues(void* values, int count, size_t size);
    int SkipValues(int count, size_t size);

    bool pushedBack = false;
    int16_t lastId = -1;
    std::string token;
    std::u16string wideToken;
    CStreamSource source;
    std::string fileName;
};

}  // namespace jrx
