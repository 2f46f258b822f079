#pragma once
// tvk::CMLString: a text shown to the player. Three independent parts: the
// plain 8-bit text (the base class: a localisation key, or text shown as
// written), the wide text shown, and the encoded form written to files
// (base64 of the UTF-16LE bytes of the wide text). Only the operations that
// say so keep the parts in step.
#include <vector>

#include "tvk/strings/String.h"
#include "tvk/strings/WString.h"

class LocalizationPack;

namespace tvk {

class CMLString : public CString {
public:
    CMLString() = default;
    CMLString(const char* plain);  // NOLINT: plain text only
    CMLString(const CMLString& other) = default;
    CMLString(CMLString&& other) noexcept = default;
    CMLString& operator=(const CMLString& other) { return Copy(other); }
    CMLString& operator=(CMLString&& other) noexcept = default;
    ~CMLString() override = default;

    // Assigns all three parts.
    CMLString& Copy(const CMLString& other);
    CMLString& SetWide(const CWString& wide);
    // Appends each part of `other` to the same part of this text.
    using CString::Append;
    CMLString& Append(const CMLString& other);

    // The wide text becomes one unit per plain byte, sign-extended (0x80..0xFF
    // give 0xFF80..0xFFFF); no code page.
    CMLString& WidenPlain();
    // `target` becomes the low byte of each wide unit.
    void GetWideAsNarrow(CString& target) const;

    // Fills the wide text from the plain text: a plain text containing
    // "DEBUG" is widened as written (true); otherwise it is looked up as a key
    // in `section` of `pack` through the installed lookup, whose result is
    // returned. Without a pack or a lookup the key is widened and the
    // answer is false.
    bool Localize(const char* section, LocalizationPack* pack, bool report);

    // The wide text's base64 (UTF-16LE, no terminator) into the encoded part.
    // An empty wide text empties the encoded part, so a cleared text is never
    // saved with its old value.
    CMLString& EncodeWide();
    // The encoded part decoded into the wide text, up to the first zero unit.
    // An empty encoded part empties the wide text. Returns 0, or -1 when the
    // encoded text is not base64 (the wide text is then emptied).
    int DecodeWide();

    // Editing of the wide text for text input; positions are clamped to the
    // text as each says.
    CMLString& AppendWideChar(char16_t unit);
    // Inserts before `pos`, clamped to 0..length-1; on an empty text, appends.
    CMLString& InsertWideChar(char16_t unit, int pos);
    // Erases the unit at `pos` clamped to 0..length-1; nothing on an empty text.
    CMLString& DeleteWideChar(int pos);
    // `pos` clamped at 0; nothing when pos >= length; a negative count takes
    // every unit from pos.
    CMLString& EraseWide(int pos, int count);

    // Appends the pieces of the wide text cut at every `separator` (each piece
    // holds only a wide text; empty pieces between separators included, an
    // empty rest after the last one not). An empty wide text appends nothing;
    // a null or empty separator, or one longer than the text, appends a copy
    // of the whole string.
    void SplitWide(std::vector<CMLString>& list, const char16_t* separator) const;

    const CString& GetPlain() const { return *this; }
    const CWString& GetWide() const { return wide; }
    CWString& GetWide() { return wide; }
    const CString& GetEncoded() const { return encoded; }
    CString& GetEncoded() { return encoded; }

private:
    CWString wide;
    CString encoded;
};

// The localisation pack's key lookup, installed by the GUI layer that owns
// the packs: fills `target` and answers whether the key was found.
using LocalizationLookup = bool (*)(LocalizationPack* pack, const char* section, const char* key, CWString& target,
                                    bool report);
void SetLocalizationLookup(LocalizationLookup lookup);

}  // namespace tvk
