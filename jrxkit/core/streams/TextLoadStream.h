#pragma once
// The text load stream: 8-bit text, or UTF-16 (little-endian) text.
//
// Token grammar (the UTF-16 form is the same with 16-bit units):
// - white space (space, tab, LF, VT, FF, CR) separates tokens; a zero
//   character or the end of input ends the search with no token;
// - ";" where a token would start begins a comment that runs to the next CR
//   or LF (inside a token ";" is an ordinary character);
// - a double quote toggles quoting and is not stored; quoted white space is
//   part of the token, so "" is an empty token;
// - a backslash escapes a backslash or a double quote. A backslash before any
//   other character switches the token to literal mode: the backslashes
//   stored so far are doubled back and from then on every backslash stands
//   for itself, so Windows paths read unchanged.
#include <memory>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/StreamSource.h"

namespace jrx {

class CTextLoadStream : public CLoadStream {
public:
    // Reads `length` bytes at `text` in place (the caller keeps them alive).
    CTextLoadStream(const char* text, size_t length);
    // Reads the open file `handle` of `fileSystem` under the name `fileName`
    // and closes it with the stream. A handle that is not open is the fatal
    // report "invalid file handle\n"; without a log facility the stream
    // is empty.
    CTextLoadStream(tvk::CVirtualFileSystem* fileSystem, int handle, const char* fileName);
    // Reads `reader` under the name `fileName`.
    CTextLoadStream(std::unique_ptr<CChunkReader> reader, const char* fileName);
    ~CTextLoadStream() override;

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
    float ReadLatitude() override;
    float ReadLongitude() override;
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
    bool LastTokenCut() const override { return tokenCut; }
    int64_t BytesLeft() override { return static_cast<int64_t>(source.BytesLeft()); }
    const char* GetFileName() const override { return fileName.c_str(); }
    void SetWide(bool flag) override { wide = flag; }

    bool IsWide() const { return wide; }

private:
    // Read the next token into `token` (`wideToken`); its length, or -1 at
    // the end of input (the token is then empty).
    int NextToken();
    int NextWideToken();
    bool SkipToToken();
    bool SkipToWideToken();
    int NextUnit();
    // The current 8-bit token becomes the low bytes of the wide one.
    void NarrowWideToken();
    // Reads a number token; false at the end.
    bool NextNumber(long long* value);
    float ReadCoordinate(char positive, char negative);

    bool wide = false;
    bool pushedBack = false;
    bool tokenCut = false;
    std::string token;
    std::u16string wideToken;
    CStreamSource source;
    std::string fileName;
};

}  // namespace jrx
