#pragma once
// tvk::CWString: the wide string of the base library, UTF-16 units (no
// surrogate handling). Its buffer holds exactly the text and a terminator; a
// null buffer is the empty text.
#include <cstddef>

namespace tvk {

class CWString {
public:
    CWString() = default;
    CWString(const char16_t* text);  // NOLINT: converts like the text it holds
    CWString(const CWString& other);
    // A move hands the buffer over and leaves the source empty.
    CWString(CWString&& other) noexcept : text(other.text) { other.text = nullptr; }
    CWString& operator=(const CWString& other) { return AssignString(other); }
    CWString& operator=(CWString&& other) noexcept;
    CWString& operator=(const char16_t* text) { return Assign(text); }
    virtual ~CWString();

    // Frees the text.
    void Destroy();

    // As tvk::CString::Reserve, in units.
    bool Reserve(size_t count);
    // `count` units of `units`; this string's own buffer is cut in place.
    CWString& AssignN(const char16_t* units, size_t count);
    CWString& Assign(const char16_t* text);  // null is the empty text
    CWString& AssignString(const CWString& other);

    CWString& Append(const char16_t* units, size_t count);
    CWString& AppendCStr(const char16_t* text);
    CWString& AppendString(const CWString& other);
    CWString& AppendChar(char16_t unit);
    // Appends the base64 characters as units.
    CWString& AppendBase64(const void* data, size_t byteCount);
    CWString& QuoteEscape();

    bool Equals(const char16_t* text) const;
    bool EqualsNoCase(const CWString& other) const;
    // -1, 0 or 1 by the first differing unit (unsigned); a shorter text first.
    int Compare(const char16_t* text) const;
    bool operator<(const CWString& other) const { return Compare(other.text) < 0; }
    bool operator==(const CWString& other) const { return Equals(other.text); }

    // Removes `count` units at `pos` (cut to the text); erasing all of it
    // frees the buffer, otherwise the buffer keeps its size.
    CWString& Erase(size_t pos, size_t count);
    // The text becomes `count` copies of `unit`; 0 frees the buffer.
    CWString& Fill(char16_t unit, size_t count);

    // As tvk::CString::Format; numbers are printed as 8-bit text and widened.
    template <typename... Args>
    int Format(const CWString& format, Args... args)
    {
        return FormatRaw(format.text, args...);
    }
    int FormatRaw(const char16_t* format, ...);

    size_t GetLength() const;
    const char16_t* GetText() const { return text; }  // null when empty
    const char16_t* CStr() const { return text ? text : u""; }
    char16_t* GetBuffer() { return text; }

private:
    void TakeBuffer(char16_t* buffer);

    char16_t* text = nullptr;
};

}  // namespace tvk
