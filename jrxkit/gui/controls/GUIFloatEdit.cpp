// The number filter and the value of the float edit.
#include "jrxkit/gui/controls/GUIFloatEdit.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kFloatEditClassName[] = "CGUIFloatEdit";

enum EFilterAction { faPass, faParseFirst, faFormatFirst, faRefuse };

// Judges the character alone, not its place in the text, so "1-2" can be typed and ParseText then
// reads the leading 1. Control characters not listed, such as Ctrl+C's 3 and Ctrl+V's 22, are
// refused.
EFilterAction Filter(int character)
{
    switch (character) {
    case 8:
    case 13:
    case '.':
    case ',':
    case '-': return faPass;
    case 10: return faParseFirst;
    case 27: return faFormatFirst;
    default: return character >= '0' && character <= '9' ? faPass : faRefuse;
    }
}

}  // namespace

CGUIFloatEdit::CGUIFloatEdit(CGUIWnd* parent) : CGUIEdit(parent) {}

void CGUIFloatEdit::GetClassName(tvk::CString& name) const { name = kFloatEditClassName; }

bool CGUIFloatEdit::IsClass(const char* name) const { return tvk::IsName(name, kFloatEditClassName); }

bool CGUIFloatEdit::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIEdit") || tvk::IsName(name, kFloatEditClassName) || CGUIEdit::IsKindOf(name);
}

void CGUIFloatEdit::FormatValue()
{
    char format[32];
    // The format is built at run time: width 8 and 2 decimals give "%8.2f". Width 0 gives "%0.2f",
    // which adds no padding, so 3.14159 shows as "3.14".
    std::snprintf(format, sizeof format, "%%%u.%uf", unsigned(fieldWidth), unsigned(decimals));
    const double number = value;
    // A width or precision printf cannot take prints nothing.
    const int length = std::snprintf(nullptr, 0, format, number);
    // The first snprintf only measured. For "3.14" it gives 4, and the second is allowed 5 bytes
    // because it also writes the closing null.
    std::string shown(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) std::snprintf(shown.data(), shown.size() + 1, format, number);
    SetCaption(tvk::CMLString(shown.c_str()), true);
    edited = false;
}

void CGUIFloatEdit::ParseText()
{
    tvk::CString narrow;
    GetCaption().GetWideAsNarrow(narrow);
    float parsed = 0.0f;
    // A text that is no number, and one that reads as not-a-number, keep
    // the value.
    if (std::sscanf(narrow.CStr(), "%f", &parsed) == 1 && !std::isnan(parsed)) value = parsed;
    // Infinities are clamped here as well. The maximum is tested last, so it wins if the range is
    // reversed. With the default range 2000000 becomes 999999.
    if (value < minimum) value = minimum;
    if (value > maximum) value = maximum;
    FormatValue();
}

void CGUIFloatEdit::PostLoad()
{
    CGUIEdit::PostLoad();
    // Runs after the base, so the value's text replaces a caption that came from the file.
    FormatValue();
}

void CGUIFloatEdit::Deactivate(bool notify)
{
    // Parsing first means that a handler called from the base's Deactivate already finds the new,
    // clamped value.
    ParseText();
    CGUIEdit::Deactivate(notify);
}

int CGUIFloatEdit::OnChar(int character, int flags)
{
    switch (Filter(character)) {
    case faRefuse: return 1;
    // The value is updated before the base sends gnEditChanged; the base itself inserts nothing
    // for a line feed.
    case faParseFirst: ParseText(); break;
    case faFormatFirst: FormatValue(); break;
    case faPass:
        edited = true;
        // In the C locale sscanf stops at a comma and would read "2,5" as 2, so the comma is
        // stored as a point.
        if (character == ',') character = '.';
        break;
    }
    return CGUIEdit::OnChar(character, flags);
}

void CGUIFloatEdit::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkFLOAT_EDIT); }

CMemoryStats& CGUIFloatEdit::ReportMemory(CMemoryStats& stats) const
{
    CGUIEdit::ReportMemory(stats);
    stats.Add(int32_t(sizeof(CGUIFloatEdit) - sizeof(CGUIEdit)), "GUIFloatEdit");
    return stats;
}
