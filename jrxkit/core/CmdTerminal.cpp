/*
 * Splits command lines into tokens, converts them to typed values and hands them to registered
 * handlers. CmdTableTerminal::Execute finds the commands named by the first word and lets each try
 * the line, in order of registration, until one returns 0. A command reads the line again in
 * TryRun and fills its own value array, which is kept and overwritten from run to run. Output goes
 * from Printf through PrintText to Print, which picks the terminal control or the system console.
 */
#include "jrxkit/core/CmdTerminal.h"

#include <cctype>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUITerminal.h"
#include "tvk/report/LogFacility.h"

namespace {

// The cast is needed because std::isspace is undefined for negative values, which a signed char
// gives for bytes above 127.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The window manager of the main desktop window, whose system console
// prints for terminals without a control; null when there is none.
CGUIWndManager* SystemConsole()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* desktop = app ? app->GetMainWindow() : nullptr;
    return desktop ? desktop->GetGUI() : nullptr;
}

// Copies [begin, end) into the token, or marks it overlong.
void StoreToken(const char* begin, const char* end, SCmdToken& token)
{
    const size_t length = size_t(end - begin);
    // Exactly kMaxTokenLength characters still fit. A longer token is not cut: the text stays
    // empty, as NextToken cleared it, and only the flag tells it from a missing token.
    if (length > size_t(kMaxTokenLength)) {
        token.overlong = true;
        return;
    }
    std::memcpy(token.text, begin, length);
    token.text[length] = '\0';
}

// The leading decimal integer of the token (as "%d" reads it), clamped to
// 32 bits; false when the token does not start with one.
bool ReadInteger(const char* text, int32_t& out)
{
    char* end = nullptr;
    // Reading into 64 bits lets the clamp see values beyond 32 bits: "3000000000" becomes
    // 2147483647. Trailing characters are accepted, so "12abc" gives 12.
    const long long value = std::strtoll(text, &end, 10);
    if (end == text) return false;
    out = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
    return true;
}

bool ReadFloat(const char* text, float& out)
{
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text) return false;
    out = value;
    return true;
}

// Assigns the token to the value by its kind; false when it does not convert.
bool AssignToken(const char* token, CmdArgValue& value)
{
    int32_t integer = 0;
    float real = 0.0f;
    switch (value.GetKind()) {
    case CmdArgValue::kInteger:
        if (!ReadInteger(token, integer)) return false;
        value.SetInt(integer);
        return true;
    case CmdArgValue::kBoolean:
        // Booleans are numbers too: "0" is false, "2" is true, and the word "true" does not
        // convert.
        if (!ReadInteger(token, integer)) return false;
        value.SetBool(integer != 0);
        return true;
    case CmdArgValue::kFloat:
        if (!ReadFloat(token, real)) return false;
        value.SetFloat(real);
        return true;
    case CmdArgValue::kString: value.SetString(token); return true;
    // The token is consumed but the value stays as it was, so an unknown format letter still takes
    // up one argument.
    case CmdArgValue::kUnset: return true;
    }
    return true;
}

}  // namespace

// ---- CmdArgValue ----

CmdArgValue::EKind CmdArgValue::KindOfLetter(char letter)
{
    switch (letter) {
    case 'i': return kInteger;
    case 'b': return kBoolean;
    case 'f': return kFloat;
    case 's': return kString;
    default: return kUnset;
    }
}

void CmdArgValue::SetString(const char* value)
{
    // Null leaves no text at all, which differs from an empty string. The old text is released
    // before the copy, so the argument must not point into it.
    text.reset();
    if (!value) return;
    const size_t length = std::strlen(value);
    text = std::make_unique<char[]>(length + 1);
    std::memcpy(text.get(), value, length + 1);
}

// ---- CmdTerminal ----

int CmdTerminal::Execute(const char* line) { return OnUnknownCommand(line); }

int CmdTerminal::OnUnknownCommand(const char*)
{
    Printf("???");
    return -1;
}

void CmdTerminal::ToggleTerminal()
{
    if (!terminalControl) return;
    if (!terminalControl->IsHidden()) {
        terminalControl->Hide();
        return;
    }
    if (CGUICmdTarget* editLine = terminalControl->GetEditLine()) editLine->ActivateChain(false);
    terminalControl->Show();
}

void CmdTerminal::Print(const tvk::CMLString& line, intptr_t hypertext) const
{
    if (terminalControl) {
        terminalControl->AddLine(line, hypertext);
        return;
    }
    // The console only learns whether there is a hypertext value, while a control receives the
    // value itself. Without either, the line is dropped.
    if (CGUIWndManager* manager = SystemConsole()) manager->PrintToConsole(line, hypertext != 0);
}

void CmdTerminal::PrintText(const char* text, intptr_t hypertext) const
{
    if (!text) return;
    // Each line goes out with its newline; an empty text prints nothing.
    const char* start = text;
    while (*start) {
        const char* newline = std::strchr(start, '\n');
        // The piece includes its newline, so "a\nb" is printed as "a\n" and then "b".
        const char* end = newline ? newline + 1 : start + std::strlen(start);
        tvk::CMLString line(std::string(start, end).c_str());
        line.WidenPlain();
        Print(line, hypertext);
        start = end;
    }
}

void CmdTerminal::Printf(const char* format, ...) const
{
    if (!format) return;
    char message[kMaxPrintfLength + 1];
    va_list args;
    va_start(args, format);
    // Output beyond kMaxPrintfLength characters is cut off, and the result is always terminated.
    // It goes on as plain text, so percent signs in it are not read again.
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    PrintText(message, 0);
}

// Returns where the next token search starts, or null when the line is used up. The last token
// also comes with null, so callers must look at the token before the result. A null source gives
// an empty token, which allows calls to be chained past the end.
const char* CmdTerminal::NextToken(const char* source, SCmdToken& token)
{
    token.text[0] = '\0';
    token.overlong = false;
    if (!source) return nullptr;
    while (*source && IsSpace(*source)) ++source;
    if (!*source) return nullptr;
    if (*source == '"' || *source == '\'') {
        const char* begin = source + 1;
        // Only the same quote character closes the token, and there are no escapes: from "a b" c
        // the token is a b, and the result points behind the closing quote. Without a closing
        // quote the rest of the line is the token.
        const char* close = std::strchr(begin, *source);
        if (!close) {
            StoreToken(begin, begin + std::strlen(begin), token);
            return nullptr;
        }
        StoreToken(begin, close, token);
        return close[1] ? close + 1 : nullptr;
    }
    const char* end = source;
    while (*end && !IsSpace(*end)) ++end;
    StoreToken(source, end, token);
    return *end ? end : nullptr;
}

bool CmdTerminal::HasOverlongToken(const char* line)
{
    SCmdToken token;
    const char* position = line;
    // The token is tested before the position, because the last token arrives together with a null
    // position.
    do {
        position = NextToken(position, token);
        if (token.overlong) return true;
    } while (position);
    return false;
}

// Fills count values: all but the last are converted by kind and must be present, the last takes
// one token as a string and may be missing. Words after that are ignored. On failure the values
// before the bad token have already been overwritten.
int CmdTerminal::ParseArguments(const char* source, int count, CmdArgValue* values)
{
    SCmdToken token;
    for (int i = 0; i + 1 < count; ++i) {
        source = NextToken(source, token);
        // An overlong token fails here as well, since its text is empty; so does a quoted empty
        // string.
        if (!token.text[0] || !AssignToken(token.text, values[i])) return -1;
    }
    if (count < 1) return 0;
    NextToken(source, token);
    if (token.overlong) return -1;
    values[count - 1].SetString(token.text);
    return 0;
}

// ---- CmdTerminalCommand ----

CmdTerminalCommand::CmdTerminalCommand(CmdTableTerminal* terminal, const char* commandName, const char* letters,
                                       const char* helpText, int reservedCount, CmdHandler run)
    : owner(terminal),
      handler(std::move(run)),
      name(commandName ? commandName : ""),
      help(helpText ? helpText : ""),
      format(letters ? letters : ""),
      reserved(reservedCount),
      valueCount(int32_t(format.size()) + 1)
{
    // One value per format letter plus a closing string: the format "if" gives an integer, a float
    // and a string.
    values = std::make_unique<CmdArgValue[]>(size_t(valueCount));
    for (size_t i = 0; i < format.size(); ++i) values[i].SetKind(CmdArgValue::KindOfLetter(format[i]));
    values[size_t(valueCount - 1)].SetKind(CmdArgValue::kString);
}

int CmdTerminalCommand::TryRun(const char* line)
{
    SCmdToken first;
    const char* rest = CmdTerminal::NextToken(line, first);
    if (first.overlong || name != first.text) return -1;
    // The reserved leading values are skipped and reach the handler without being set from the
    // line. With format "iif" and one reserved, the line fills values 1 to 3 and value 0 is left
    // alone.
    if (CmdTerminal::ParseArguments(rest, valueCount - reserved, values.get() + reserved) != 0) return -1;
    return handler ? handler(owner, valueCount, values.get()) : -1;
}

// ---- CmdTableTerminal ----

int CmdTableTerminal::Register(const char* name, const char* format, const char* help, int reserved, CmdHandler handler)
{
    const int letters = format ? int(std::strlen(format)) : 0;
    // Keeps valueCount - reserved at 1 or more, so parsing always has the closing string to fill.
    if (letters < reserved) {
        TVK_REPORT("Args count is less than user args count");
        return -1;
    }
    commands.push_back(std::make_unique<CmdTerminalCommand>(this, name, format, help, reserved, std::move(handler)));
    // Stores a position in commands, not a pointer. Names may repeat, and their commands are tried
    // in this order.
    commandsByName[commands.back()->GetName()].push_back(commands.size() - 1);
    return 0;
}

int CmdTableTerminal::Execute(const char* line)
{
    if (!line) line = "";
    // Checked for the whole line before any lookup, so no handler runs on a line with an overlong
    // word, even one that parsing would ignore.
    if (HasOverlongToken(line)) return OnUnknownCommand(line);
    if (line[0] == '?') {
        ListCommands(line);
        return 0;
    }
    // The command word is read once: only the commands of that name try the
    // line (a table of a hundred commands would read it a hundred times).
    SCmdToken first;
    NextToken(line, first);
    const auto named = commandsByName.find(std::string_view(first.text));
    if (named == commandsByName.end()) return OnUnknownCommand(line);
    // By index: a handler may register further commands, of this name too;
    // the map's entries stay where they are when it grows.
    const std::vector<size_t>& indices = named->second;
    // The size is read anew each round, as a handler that returns nonzero may have added a command
    // of this name. The commands are held by pointer, so the running one stays in place when the
    // vector grows.
    for (size_t k = 0; k < indices.size(); ++k)
        if (commands[indices[k]]->TryRun(line) == 0) return 0;
    return OnUnknownCommand(line);
}

void CmdTableTerminal::ListCommands(const char* query)
{
    // The prefix is everything after the question mark, spaces included: "?pr" lists names
    // starting with "pr", and "?" alone lists all.
    const char* prefix = query && query[0] ? query + 1 : "";
    // A name shorter than the prefix compares unequal as a whole.
    const size_t length = std::strlen(prefix);
    for (const auto& command : commands) {
        if (command->GetName().compare(0, length, prefix) != 0) continue;
        std::string text = "> " + command->GetName() + "              [ " + command->GetHelp().CStr() + " ]";
        tvk::CMLString line(text.c_str());
        line.WidenPlain();
        Print(line, 0);
    }
}
