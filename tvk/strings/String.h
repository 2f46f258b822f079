#pragma once
// tvk::CString: the 8-bit string of the base library. Its buffer holds
// exactly the text and a terminator; a null buffer is the empty text, and
// every assignment or append allocates anew. A move hands the buffer over
// and leaves the source empty, so records that hold strings grow their
// lists without copying every text.
#include <cstddef>

namespace tvk {

class CString {
public:
    CString() = default;
    CString(const char* text);  // NOLINT: converts like the text it holds
    CString(const CString& other);
    CString(CString&& other) noexcept : text(other.text) { other.text = nullptr; }
    CString& operator=(const CString& other) { return AssignString(other); }
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text) { return Assign(text); }
    virtual ~CString();

    // Frees the text; for `len` > 0 allocates len + 1 characters (write them
    // through GetBuffer; until then the text reads as empty) and returns true. `len` 0
    // leaves the text null and returns false.
    bool Reserve(size_t len);

    // `len` characters of `text`. When `text` is this string's own buffer,
    // only cuts the text at `len` (no reallocation; `len` beyond the length
    // is cut to it). A source elsewhere inside the buffer is copied before
    // the buffer is released.
    CString& AssignN(const char* text, size_t len);
    CString& Assign(const char* text);  // null is the empty text
    CString& AssignString(const CString& other);

    CString& Append(const char* text, size_t len);
    CString& AppendCStr(const char* text);
    CString& AppendString(const CString& other);
    // Appending the character 0 reallocates and leaves the text as it was
    // (a zero-length text in a buffer of its own).
    CString& AppendChar(char c);
    CString& AppendBase64(const void* data, size_t byteCount);

    // A null text stays null; otherwise the text is put in double quotes with
    // a backslash before each line feed, carriage return, quote and backslash.
    CString& QuoteEscape();

    // Comparisons; a null text, or a null argument, is the empty text.
    bool Equals(const char* text) const;
    bool EqualsOrEmpty(const char* text) const { return Equals(text); }
    bool NotEquals(const char* text) const { return !Equals(text); }
    bool EqualsString(const CString& other) const { return Equals(other.text); }
    // Equal after mapping 'A'..'Z' to lower case; other characters exactly.
    bool EqualsNoCase(const CString& other) const;
    bool operator==(const char* text) const { return Equals(text); }
    bool operator!=(const char* text) const { return !Equals(text); }

    // This string becomes `format` formatted with `args` (tvk/strings/Formatter.h).
    // Returns 0, or -1 for a malformed format or a format with a null text
    // (this string is then left unchanged).
    template <typename... Args>
    int Format(const CString& format, Args... args)
    {
        return FormatRaw(format.text, args...);
    }
    int FormatRaw(const char* format, ...);

    size_t GetLength() const;
    // The text, or null when empty.
    const char* GetText() const { return text; }
    // The text, or "" when empty.
    const char* CStr() const { return text ? text : ""; }
    // The buffer that Reserve allocated.
    char* GetBuffer() { return text; }

private:
    void TakeBuffer(char* buffer);

    char* text = nullptr;
};

}  // namespace tvk
