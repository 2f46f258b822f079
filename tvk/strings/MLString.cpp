/*
 * Moves a text between the plain, wide and encoded parts of a CMLString. Localize fills the wide
 * part from the plain one, through the installed lookup or by WidenPlain; EncodeWide turns the
 * wide part into base64, and DecodeWide brings it back. The methods that edit the wide text leave
 * the encoded part as it was, so EncodeWide has to run after the last edit and before the encoded
 * text is read.
 */
#include "tvk/strings/MLString.h"

#include <cstring>
#include <string>

#include "tvk/codec/Base64.h"

namespace tvk {
namespace {

// One pointer shared by the whole process. While it is null, Localize widens a key without "DEBUG"
// as written and returns false.
LocalizationLookup installedLookup = nullptr;

}  // namespace

void SetLocalizationLookup(LocalizationLookup lookup) { installedLookup = lookup; }

CMLString::CMLString(const char* plain) : CString(plain) {}

CMLString& CMLString::Copy(const CMLString& other)
{
    if (&other == this) return *this;
    AssignString(other);
    wide.AssignString(other.wide);
    encoded.AssignString(other.encoded);
    return *this;
}

CMLString& CMLString::SetWide(const CWString& source)
{
    wide.AssignString(source);
    return *this;
}

CMLString& CMLString::Append(const CMLString& other)
{
    // Copies first: `other` may be this text.
    const CMLString tail(other);
    AppendString(tail);
    wide.AppendString(tail.wide);
    encoded.AppendString(tail.encoded);
    return *this;
}

CMLString& CMLString::WidenPlain()
{
    const char* plain = CStr();
    std::u16string widened;
    // The cast through signed char gives the same units whether plain char is signed or not. Byte
    // 0xE9 becomes 0xFFE9, and GetWideAsNarrow gets 0xE9 back from its low byte.
    for (; *plain; ++plain) widened.push_back(static_cast<char16_t>(static_cast<signed char>(*plain)));
    wide.AssignN(widened.data(), widened.size());
    return *this;
}

void CMLString::GetWideAsNarrow(CString& target) const
{
    std::string narrow;
    for (const char16_t* unit = wide.CStr(); *unit; ++unit) narrow.push_back(static_cast<char>(*unit & 0xFF));
    target.AssignN(narrow.data(), narrow.size());
}

bool CMLString::Localize(const char* section, LocalizationPack* pack, bool report)
{
    // The match is case-sensitive and can be anywhere in the text: "MY_DEBUG_KEY" is widened here,
    // "debug" goes on to the lookup.
    if (std::strstr(CStr(), "DEBUG")) {
        WidenPlain();
        return true;
    }
    // The wide text is not cleared first, so after a failed lookup it holds whatever the lookup
    // left in it.
    if (pack && installedLookup) return installedLookup(pack, section, CStr(), wide, report);
    WidenPlain();
    return false;
}

CMLString& CMLString::EncodeWide()
{
    if (wide.GetLength() == 0) {
        encoded.Assign(nullptr);
        return *this;
    }
    // The bytes of the units, little-endian as the file format stores them.
    std::string bytes;
    for (const char16_t* unit = wide.GetText(); *unit; ++unit) {
        bytes.push_back(static_cast<char>(*unit & 0xFF));
        bytes.push_back(static_cast<char>(*unit >> 8));
    }
    // AppendBase64 adds to the text already there, so the old encoding has to go first.
    encoded.Assign(nullptr);
    encoded.AppendBase64(bytes.data(), bytes.size());
    return *this;
}

int CMLString::DecodeWide()
{
    const size_t length = encoded.GetLength();
    if (length == 0) {
        wide.Assign(nullptr);
        return 0;
    }
    // The bytes decode into the buffer of the units they make, zero-filled
    // with room for a terminating unit whatever the text decodes to; each
    // little-endian pair then becomes its unit in place.
    std::u16string units(length + 1, u'\0');
    auto* const bytes = reinterpret_cast<unsigned char*>(units.data());
    // The capacity of length * 2 bytes stops short of the last unit, which therefore stays zero
    // and ends the loop below. For "QQBCAA==" the length is 8: 9 units, a capacity of 16 bytes,
    // and the decoded bytes 41 00 42 00 give "AB".
    const int decoded =
        GetBase64().Decode(encoded.GetText(), length, reinterpret_cast<char*>(bytes), static_cast<int>(length * 2));
    if (decoded < 0) {
        wide.Assign(nullptr);
        return -1;
    }
    // Up to the first zero unit.
    size_t count = 0;
    for (; count < units.size(); ++count) {
        // Both bytes are read before the unit is written over the same two bytes, so no later pair
        // is touched. Unsigned bytes keep the high half intact: E9 00 gives 0x00E9.
        const char16_t unit = static_cast<char16_t>(bytes[2 * count] | bytes[2 * count + 1] << 8);
        if (!unit) break;
        units[count] = unit;
    }
    wide.AssignN(units.data(), count);
    return 0;
}

CMLString& CMLString::AppendWideChar(char16_t unit)
{
    wide.AppendChar(unit);
    return *this;
}

CMLString& CMLString::InsertWideChar(char16_t unit, int pos)
{
    const int length = static_cast<int>(wide.GetLength());
    if (length == 0) return AppendWideChar(unit);
    // With "abc", position 3 becomes 2 and inserting 'X' gives "abXc"; adding at the end is the
    // job of AppendWideChar.
    pos = pos < 0 ? 0 : (pos > length - 1 ? length - 1 : pos);
    std::u16string text(wide.GetText(), length);
    text.insert(text.begin() + pos, unit);
    wide.AssignN(text.data(), text.size());
    return *this;
}

CMLString& CMLString::DeleteWideChar(int pos)
{
    const int length = static_cast<int>(wide.GetLength());
    if (length == 0) return *this;
    pos = pos < 0 ? 0 : (pos > length - 1 ? length - 1 : pos);
    wide.Erase(static_cast<size_t>(pos), 1);
    return *this;
}

CMLString& CMLString::EraseWide(int pos, int count)
{
    const int length = static_cast<int>(wide.GetLength());
    pos = pos < 0 ? 0 : pos;
    if (pos >= length) return *this;
    // A positive count may reach past the end, because CWString::Erase cuts it to the units that
    // remain.
    const size_t units = count < 0 ? static_cast<size_t>(length - pos) : static_cast<size_t>(count);
    wide.Erase(static_cast<size_t>(pos), units);
    return *this;
}

void CMLString::SplitWide(std::vector<CMLString>& list, const char16_t* separator) const
{
    const std::u16string_view text(wide.CStr());
    if (text.empty()) return;
    const std::u16string_view cut(separator ? separator : u"");
    if (cut.empty() || cut.size() > text.size()) {
        // This entry carries the plain and encoded parts too, unlike the cut pieces, whose other
        // parts are empty.
        list.push_back(*this);
        return;
    }
    auto appendPiece = [&list](std::u16string_view piece) {
        CMLString entry;
        entry.wide.AssignN(piece.data(), piece.size());
        list.push_back(entry);
    };
    size_t start = 0;
    // With separator ",", the text "a,,b," gives "a", "" and "b"; start then equals the text size,
    // so no piece follows the last separator.
    for (size_t found = text.find(cut); found != std::u16string_view::npos; found = text.find(cut, start)) {
        appendPiece(text.substr(start, found - start));
        start = found + cut.size();
    }
    if (start < text.size()) appendPiece(text.substr(start));
}

}  // namespace tvk
