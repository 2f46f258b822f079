/*
 * Turns an event into one line of coloured text and readies it for saving. BuildText walks the
 * message of the event's type, copies plain characters and replaces references with values, which
 * AppendValue formats by the kind the type declares. The type pointer is not part of the saved
 * record: PrepareSave stores its name, and Invalidate clears pointer and text after a load, so
 * BuildText does nothing until a type has been set again.
 */
#include "VyxLib/log/LogEvent.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "VyxLib/log/LogEventType.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The cast through unsigned char matters where char is signed: a byte above 127 would otherwise be
// sign-extended into a wrong 16-bit unit.
void AppendAscii(std::u16string& out, const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
}

// Rounds to the nearest step, so 0.5 gives 128, written as 80. The clamp keeps both hex digits
// inside the table for components outside 0..1.
int ColorByte(float component) { return std::clamp(static_cast<int>(component * 255.0f + 0.5f), 0, 255); }

// "<COLOR #RRGGBB>"; written by hand because a battle log writes several a line.
void AppendColorTag(std::u16string& out, const float* color)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    out.append(u"<COLOR #");
    for (int i = 0; i < 3; ++i) {
        const int byte = ColorByte(color[i]);
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 15]);
    }
    out.push_back(u'>');
}

void AppendCloseTag(std::u16string& out) { out.append(u"</COLOR>"); }

// The declared kind, not the value itself, selects which half of the parameter is read. An unknown
// kind appends nothing.
void AppendValue(std::u16string& out, const SLogEventParam& param, int type)
{
    char number[48];
    std::to_chars_result written{number, std::errc()};
    switch (type) {
    case lptInt: written = std::to_chars(number, number + sizeof number, param.intValue); break;
    case lptFloat:
        // As "%g": six significant digits, trailing zeros dropped.
        written = std::to_chars(number, number + sizeof number, static_cast<double>(param.GetFloat()),
                                std::chars_format::general, 6);
        break;
    case lptString: out.append(param.stringValue); return;
    default: return;
    }
    AppendAscii(out, number, static_cast<size_t>(written.ptr - number));
}

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

}  // namespace

float SLogEventParam::GetFloat() const
{
    float value;
    std::memcpy(&value, &intValue, sizeof value);
    return value;
}

void SLogEventParam::SetFloat(float value) { std::memcpy(&intValue, &value, sizeof value); }

int SLogEventParam::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "paramValue", fieldName, groupMask,
                            jrx::MDSField("intValue", intValue), jrx::MDSField("stringValue", stringValue));
}

void LogEvent::BuildText(std::u16string& line)
{
    // An early return leaves both `line` and the stored text as they were.
    if (built || !type || !type->GetParent()) return;
    line.clear();
    AppendColorTag(line, color[0] == -1.0f ? type->GetColor() : color);
    const tvk::CWString& message = type->GetMessage().GetWide();
    const char16_t* units = message.CStr();
    const size_t length = message.GetLength();
    for (size_t i = 0; i < length;) {
        if (units[i] != u'#' || i + 1 >= length || units[i + 1] != u'#') {
            line.push_back(units[i++]);
            continue;
        }
        // "##" and the number: one digit below 10, two from 10 on.
        size_t end = i + 2;
        int number = 0;
        while (end < length && IsDigit(units[end])) {
            // The cap keeps a long run of digits from overflowing the int, and still leaves a
            // number above 9, so two digits are consumed.
            number = std::min(number * 10 + (units[end] - u'0'), 1000);
            ++end;
        }
        const size_t digits = end - (i + 2);
        // Moves past the reference before it is checked, so an unusable one such as "##0" vanishes
        // from the line. For "##12" this skips four characters and reads parameter index 11.
        i += 2 + std::min(digits, size_t(number < 10 ? 1 : 2));
        const SLogParamDecl* declared = type->GetParam(number - 1);
        // The event may carry fewer values than its type declares, so both counts are checked.
        if (digits == 0 || !declared || static_cast<size_t>(number) > params.size()) continue;
        if (declared->HasColor()) AppendColorTag(line, declared->color);
        AppendValue(line, params[static_cast<size_t>(number - 1)], declared->type);
        if (declared->HasColor()) AppendCloseTag(line);
    }
    AppendCloseTag(line);
    text.GetWide() = tvk::CWString(line.c_str());
    built = true;
}

void LogEvent::PrepareSave()
{
    if (type)
        typeName = type->GetName();
    else
        typeName = tvk::CString();
}

void LogEvent::Invalidate()
{
    unshown = true;
    text = tvk::CMLString();
    // Without this reset BuildText would return early and the emptied text would stay empty.
    built = false;
    type = nullptr;
}

int LogEvent::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "LogEvent", fieldName, groupMask,
                            jrx::MDSField("typeName", typeName), jrx::MDSField("time", time),
                            jrx::MDSVec3Field("color", color), jrx::MDSField("params", params, true));
}
