/*
 * Splits 8-bit or UTF-16 text into tokens and converts them to keywords, numbers, strings and
 * matrices. The typed readers call NextToken or NextWideToken, which first pass over blanks and
 * comments and then collect one token into a member string that stays there until the next read. A
 * wide token is narrowed into the 8-bit one where a reader needs plain text. UnreadToken makes the
 * next token call hand out the kept token again. Raw hex bytes bypass the tokens and come straight
 * from the source.
 */
#include "jrxkit/core/streams/TextLoadStream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "jrxkit/core/streams/LoadText.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

// The order of the values matters: inside quotes NextToken takes everything up to kSpace as one
// run, so kPlain and kSpace must stay below the classes that need handling of their own.
enum : unsigned char { kPlain = 0, kSpace = 1, kQuote = 2, kBackslash = 3, kZero = 4 };

constexpr std::array<unsigned char, 256> MakeClasses()
{
    std::array<unsigned char, 256> classes{};
    for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) classes[c] = kSpace;
    classes['"'] = kQuote;
    classes['\\'] = kBackslash;
    classes[0] = kZero;
    return classes;
}
constexpr std::array<unsigned char, 256> kClass = MakeClasses();

// Up to nine decimal digits always fit an int.
constexpr size_t kShortDigits = 9;

bool IsSpaceUnit(int unit) { return unit == ' ' || (unit >= '\t' && unit <= '\r'); }

// Entering literal mode restores every backslash stored so far to the pair
// that was written, so that a path whose first backslash happened to escape
// a backslash still reads back as written.
template <typename Text>
void DoubleBackslashes(Text& text)
{
    Text doubled;
    doubled.reserve(text.size() * 2);
    for (const auto c : text) {
        doubled.push_back(c);
        if (c == '\\') doubled.push_back(c);
    }
    text.swap(doubled);
}

// A backslash was read; `next` is the character after it (-1 at the end).
// Returns false when the token ends here.
template <typename Text>
bool TakeEscape(Text& text, int next, bool& literal)
{
    // The end of input or a zero character after the backslash ends the token, and the backslash
    // itself is kept.
    if (next <= 0) {
        text.push_back('\\');
        return false;
    }
    // In literal mode the following character is stored unexamined, so a quote after a backslash
    // is kept and does not toggle quoting, and a blank there does not end the token.
    if (literal) {
        text.push_back('\\');
        text.push_back(static_cast<typename Text::value_type>(next));
    } else if (next == '\\' || next == '"') {
        text.push_back(static_cast<typename Text::value_type>(next));
    } else {
        // Example: for a\\b\c the first pair is stored as one backslash, giving a\b. The backslash
        // before c then switches to literal mode, the stored text is doubled back to a\\b, and \c
        // is appended, so the result equals what was written.
        literal = true;
        DoubleBackslashes(text);
        text.push_back('\\');
        text.push_back(static_cast<typename Text::value_type>(next));
    }
    return true;
}

// A character that is not a hex digit counts as 0, so ReadBytes keeps its pairing and its count
// whatever the text holds.
int HexNibble(int c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

CTextLoadStream::CTextLoadStream(const char* text, size_t length) { source.SetMemory(text, length); }

CTextLoadStream::CTextLoadStream(std::unique_ptr<CChunkReader> reader, const char* name) : fileName(name ? name : "")
{
    source.SetReader(std::move(reader));
}

CTextLoadStream::CTextLoadStream(tvk::CVirtualFileSystem* fileSystem, int handle, const char* name)
    : fileName(name ? name : "")
{
    const int length = fileSystem ? fileSystem->GetLength(handle) : -1;
    if (length < 0) {
        TVK_REPORT("invalid file handle\n");
        // The source has no reader at this point, so each later read finds the end of input at
        // once.
        return;
    }
    // A small file needs no larger window than itself.
    source.SetReader(std::make_unique<CFileChunkReader>(fileSystem, handle),
                     std::min<size_t>(static_cast<size_t>(length), CStreamSource::kChunkSize));
}

CTextLoadStream::~CTextLoadStream() = default;

bool CTextLoadStream::SkipToToken()
{
    for (;;) {
        if (!source.Refill()) return false;
        const unsigned char* p = source.Cursor();
        const unsigned char* const e = source.End();
        while (p < e && kClass[*p] == kSpace) ++p;
        source.Advance(p);
        // The window ran out within white space; the next round refills it or finds the end.
        if (p == e) continue;
        if (*p == 0) {
            // The zero character is consumed, so a later read goes on with the text behind it.
            source.Advance(p + 1);
            return false;
        }
        if (*p != ';') return true;
        // Comments end at CR or LF: files written with LF line ends keep the
        // line after a comment, and CR LF files read exactly as before.
        source.Advance(p + 1);
        for (;;) {
            const int c = source.Get();
            // A comment cut off by the end of input or by a zero character yields no token.
            if (c < 0 || c == 0) return false;
            if (c == '\r' || c == '\n') break;
        }
    }
}

int CTextLoadStream::NextToken()
{
    // Returns the kept token without touching the source; tokenCut also still describes that
    // token.
    if (pushedBack) {
        pushedBack = false;
        return static_cast<int>(token.size());
    }
    token.clear();
    // Has to accompany each change of the token's text, otherwise a keyword remembered for the
    // previous token could be taken for this one. NarrowWideToken does the same.
    ForgetTokenKeyword();
    tokenCut = false;
    if (!SkipToToken()) return -1;
    bool quoted = false;
    bool literal = false;
    // Each round copies one run of ordinary characters in bulk and then handles the single
    // character that stopped it. A token that crosses a chunk border is continued after the
    // refill, with quoted and literal carried over.
    while (source.Refill()) {
        const unsigned char* p = source.Cursor();
        const unsigned char* const e = source.End();
        const unsigned char* const start = p;
        if (quoted) {
            while (p < e && kClass[*p] <= kSpace) ++p;
        } else {
            while (p < e && kClass[*p] == kPlain) ++p;
        }
        token.append(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start));
        if (p == e) {
            source.Advance(p);
            continue;
        }
        const unsigned char c = *p;
        source.Advance(p + 1);
        const unsigned char kind = kClass[c];
        // The character that ends the token is consumed with it. Within quotes white space never
        // gets here, since the run above takes it, but a zero still ends the token.
        if (kind == kSpace || kind == kZero) break;
        if (kind == kQuote) {
            // Quotes may open and close in the middle of a token: ab"c d"e gives the single token
            // abc de.
            quoted = !quoted;
        } else if (!TakeEscape(token, source.Get(), literal)) {
            break;
        }
    }
    // True when the token ended while a quote was still open.
    tokenCut = quoted;
    return static_cast<int>(token.size());
}

void CTextLoadStream::NarrowWideToken()
{
    NarrowInto(wideToken, token);
    ForgetTokenKeyword();
}

int CTextLoadStream::NextUnit()
{
    unsigned char pair[2];
    // The low byte comes first, so the bytes 41 00 give 0x41. A single byte left over at the end
    // counts as the end of input.
    if (source.Read(pair, 2) < 2) return -1;
    return pair[0] | (pair[1] << 8);
}

bool CTextLoadStream::SkipToWideToken()
{
    for (;;) {
        int unit = NextUnit();
        while (unit > 0 && IsSpaceUnit(unit)) unit = NextUnit();
        // A zero unit and the end of input are treated alike: there is no token.
        if (unit <= 0) return false;
        if (unit != ';') {
            // Put the unit back for the token loop: the source window holds it.
            wideToken.push_back(static_cast<char16_t>(unit));
            return true;
        }
        do {
            unit = NextUnit();
        } while (unit > 0 && unit != '\r' && unit != '\n');
        if (unit <= 0) return false;
    }
}

int CTextLoadStream::NextWideToken()
{
    if (pushedBack) {
        pushedBack = false;
        return static_cast<int>(wideToken.size());
    }
    wideToken.clear();
    tokenCut = false;
    if (!SkipToWideToken()) return -1;
    // SkipToWideToken left the first unit of the token in wideToken.
    int unit = wideToken.back();
    // The first unit is taken out again because the loop has to judge it like the others: it may
    // be a quote, which is not stored, or a backslash that starts an escape.
    wideToken.pop_back();
    bool quoted = false;
    bool literal = false;
    for (; unit > 0; unit = NextUnit()) {
        if (!quoted && IsSpaceUnit(unit)) break;
        if (unit == '"') {
            quoted = !quoted;
        } else if (unit == '\\') {
            if (!TakeEscape(wideToken, NextUnit(), literal)) break;
        } else {
            wideToken.push_back(static_cast<char16_t>(unit));
        }
    }
    tokenCut = quoted;
    return static_cast<int>(wideToken.size());
}

// The wide flag selects the character width only here; the other readers fix it by which method is
// called.
const char* CTextLoadStream::ReadType(char* buffer, size_t capacity)
{
    if (wide) {
        if (NextWideToken() < 0) return nullptr;
        NarrowWideToken();
    } else if (NextToken() < 0) {
        return nullptr;
    }
    StoreTypeName(token.c_str());
    return Deliver(token, buffer, capacity);
}

// Consumes two bytes without comparing them and returns how many there were, so the caller must
// already know that a mark is present.
int CTextLoadStream::SkipByteOrderMark()
{
    unsigned char mark[2];
    return static_cast<int>(source.Read(mark, 2));
}

int CTextLoadStream::ReadKeyword(char* buffer, size_t capacity)
{
    const int length = NextToken();
    // Readers look keywords up by the thousand and seldom want the text.
    if (buffer) Deliver(token, buffer, capacity);
    // An empty token, such as a quoted empty string, gives -1 just as the end of input does,
    // without a lookup.
    return length <= 0 ? -1 : FindTokenKeyword(token.data(), token.size());
}

int CTextLoadStream::ReadKeywordW(char* buffer, size_t capacity)
{
    const int length = NextWideToken();
    NarrowWideToken();
    Deliver(token, buffer, capacity);
    return length <= 0 ? -1 : FindKeyword(token.c_str());
}

// Fails only at the end of input, where the value is set to 0, so callers that ignore the result
// still get a defined number.
bool CTextLoadStream::NextNumber(long long* value)
{
    if (NextToken() < 0) {
        *value = 0;
        return false;
    }
    // Positions, sizes and colours are a few plain digits: those are summed
    // here; other numbers the fast general way; anything else as strtoll
    // reads it.
    if (token.size() - 1 < kShortDigits) {
        // An empty token does not get here: its size minus 1 wraps to the largest size_t. For 120
        // the sum runs 1, 12, 120.
        uint32_t digits = 0;
        size_t i = 0;
        for (; i < token.size(); ++i) {
            // Characters below '0' wrap to huge unsigned values, so the one comparison rejects
            // them along with those above '9'.
            const uint32_t digit = uint32_t(uint8_t(token[i])) - '0';
            if (digit > 9) break;
            digits = digits * 10 + digit;
        }
        if (i == token.size()) {
            *value = digits;
            return true;
        }
    }
    long long parsed = 0;
    const char* const end = token.data() + token.size();
    // The result counts only if the whole token was used and fits an int: 12abc stops at the a and
    // goes to ParseInteger instead.
    const auto [stop, error] = std::from_chars(token.data(), end, parsed);
    if (error == std::errc() && stop == end && parsed >= INT_MIN && parsed <= INT_MAX)
        *value = parsed;
    else
        *value = ParseInteger(token.c_str());
    return true;
}

char CTextLoadStream::ReadChar()
{
    long long value;
    NextNumber(&value);
    return static_cast<char>(value);
}

// Keeps the low 16 bits of a larger number: 70000 becomes 4464. The failed flag reports the end of
// input, not a value out of range.
short CTextLoadStream::ReadShort(bool* failed)
{
    long long value;
    const bool ok = NextNumber(&value);
    if (failed) *failed = !ok;
    return static_cast<short>(value);
}

int CTextLoadStream::ReadInt(bool* failed)
{
    long long value;
    const bool ok = NextNumber(&value);
    if (failed) *failed = !ok;
    return static_cast<int>(value);
}

float CTextLoadStream::ReadFloat(bool* failed)
{
    const bool ok = NextToken() >= 0;
    // Only a missing token counts as failure; a token that is no number gives 0 from strtof with
    // failed left false.
    if (failed) *failed = !ok;
    if (!ok) return 0.0f;
    // The common plain number the fast way; where that cannot read the whole
    // token exactly as strtof would (a sign, hex, out of range, trailing
    // text), strtof itself decides.
    float value = 0.0f;
    const char* const end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    if (error == std::errc() && stop == end) return value;
    return std::strtof(token.c_str(), nullptr);
}

const char* CTextLoadStream::ReadString(char* buffer, size_t capacity)
{
    // An empty quoted string has length 0 and is still delivered; null means that the input ended.
    if (NextToken() < 0) return nullptr;
    return Deliver(token, buffer, capacity);
}

const char* CTextLoadStream::ReadStringW(char* buffer, size_t capacity)
{
    if (NextWideToken() < 0) return nullptr;
    NarrowWideToken();
    return Deliver(token, buffer, capacity);
}

const char16_t* CTextLoadStream::ReadWString(char16_t* buffer, size_t capacity)
{
    if (NextWideToken() < 0) return nullptr;
    return Deliver(wideToken, buffer, capacity);
}

bool CTextLoadStream::ReadMatrix(float* matrix)
{
    for (int k = 0; k < 16; ++k) {
        bool failed = false;
        // The text lists the elements row by row while the array holds them column by column:
        // token 1 goes to index 4, token 4 to index 1 and token 6 to index 9. WriteMatrix writes
        // in the same order. After a failure the elements read so far have already been
        // overwritten.
        matrix[k / 4 + 4 * (k % 4)] = ReadFloat(&failed);
        if (failed) return false;
    }
    return true;
}

bool CTextLoadStream::ReadBool()
{
    if (NextToken() <= 0) return false;
    // The first character decides, so TRUE, t and 10 are all true, while an empty token is false.
    const char first = token[0];
    return first == 'T' || first == 't' || first == '1';
}

// Reads a number and then a direction token: 12.5 s gives -12.5 as a latitude. The letter is
// compared in lower case only; with any other letter both tokens are consumed and the result is 0.
float CTextLoadStream::ReadCoordinate(char positive, char negative)
{
    const float value = ReadFloat();
    if (NextToken() <= 0) return 0.0f;
    if (token[0] == positive) return value;
    if (token[0] == negative) return -value;
    return 0.0f;
}

float CTextLoadStream::ReadLatitude() { return ReadCoordinate('n', 's'); }

float CTextLoadStream::ReadLongitude() { return ReadCoordinate('e', 'w'); }

int CTextLoadStream::ReadFloats(float* values, int count)
{
    int done = 0;
    bool failed = false;
    for (; done < count; ++done) {
        // At the end of input this also sets the first undelivered element to 0, although the
        // returned count leaves it out. ReadInts and ReadShorts work the same way.
        values[done] = ReadFloat(&failed);
        if (failed) break;
    }
    return done;
}

int CTextLoadStream::ReadInts(int* values, int count)
{
    int done = 0;
    bool failed = false;
    for (; done < count; ++done) {
        values[done] = ReadInt(&failed);
        if (failed) break;
    }
    return done;
}

int CTextLoadStream::ReadShorts(short* values, int count)
{
    int done = 0;
    bool failed = false;
    for (; done < count; ++done) {
        values[done] = ReadShort(&failed);
        if (failed) break;
    }
    return done;
}

int CTextLoadStream::ReadBytes(unsigned char* bytes, int count)
{
    // Reads from the source directly, so ";" and quotes have no special meaning here. White space
    // is skipped before the first digit only.
    int c = source.Peek();
    while (c > 0 && kClass[c] == kSpace) {
        source.Get();
        c = source.Peek();
    }
    int done = 0;
    for (; done < count; ++done) {
        const int high = source.Get();
        const int low = high < 0 ? -1 : source.Get();
        // A lone last digit is consumed but not counted.
        if (low < 0) break;
        // Example: 1f gives 1 << 4 | 15, which is 31. SkipBytes passes a null pointer so that the
        // digits are consumed without being stored.
        if (bytes) bytes[done] = static_cast<unsigned char>(HexNibble(high) << 4 | HexNibble(low));
    }
    return done;
}

int CTextLoadStream::ReadMatrices(float* matrices, int count)
{
    int done = 0;
    while (done < count && ReadMatrix(matrices + 16 * static_cast<size_t>(done))) ++done;
    return done;
}

int CTextLoadStream::SkipBytes(int count) { return ReadBytes(nullptr, count); }

int CTextLoadStream::SkipInts(int count)
{
    int done = 0;
    bool failed = false;
    while (done < count) {
        ReadInt(&failed);
        if (failed) break;
        ++done;
    }
    return done;
}

}  // namespace jrx
