#pragma once
// The engine's typed command line. A CmdTerminal runs lines typed into a
// developer console; CmdTableTerminal, which every console derives from,
// keeps a table of named commands, each with a string of argument letters
// and a help text, splits a typed line into the command name and typed
// argument values, lists the commands for "?" and prints its answers into
// the attached terminal control or, without one, into the window manager's
// system console.
//
// Argument letters: i integer, b boolean (any integer, not 0 is true),
// f float, s string; any other letter leaves its value unset (the token is
// consumed and ignored). Every command gets one value per letter plus a
// final string value that takes the next token, which may be empty.
//
// Tokens are separated by white space; a token that starts with a double or
// single quote runs to the same quote again (the quotes are dropped, an
// unterminated quote takes the rest of the line). A token longer than
// kMaxTokenLength characters is more than a terminal holds: a line with one
// is refused as a whole ("???").
//
// Text given to the terminal is printed as text: handlers print what was
// typed with Print or PrintText, never as a Printf format. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tvk/strings/MLString.h"

class CGUITerminal;

// One argument value of a command.
class CmdArgValue {
public:
    enum EKind : int32_t { kUnset = 0, kInteger = 1, kBoolean = 2, kFloat = 3, kString = 4 };

    CmdArgValue() = default;
    CmdArgValue(const CmdArgValue&) = delete;
    CmdArgValue& operator=(const CmdArgValue&) = delete;

    // The kind of an argument letter; kUnset for letters other than i, b, f, s.
    static EKind KindOfLetter(char letter);

    EKind GetKind() const { return kind; }
    void SetKind(EKind value) { kind = value; }
    int32_t GetInt() const { return number.integer; }
    // 0 or 1.
    uint8_t GetBool() const { return number.boolean; }
    float GetFloat() const { return number.real; }
    // The owned copy of the token; null when none was assigned.
    const char* GetString() const { return text.get(); }

    void SetInt(int32_t value) { number.integer = value; }
    void SetBool(bool value) { number.boolean = value ? 1 : 0; }
    void SetFloat(float value) { number.real = value; }
    // Frees the previous copy first; null leaves none.
    void SetString(const char* value);

private:
    EKind kind = kUnset;
    union {
        int32_t integer;
        uint8_t boolean;
        float real;
    } number{0};
    std::unique_ptr<char[]> text;
};

class CmdTerminal;

// A command's operation: called with (owner terminal, value count, values);
// 0 means it took the line.
using CmdHandler = std::function<int(CmdTerminal* owner, int count, CmdArgValue* values)>;

// The longest token a terminal holds (the token buffers are 1,024 bytes).
constexpr int kMaxTokenLength = 1023;
// The longest output of one Printf.
constexpr int kMaxPrintfLength = 4095;

// A token read by NextToken.
struct SCmdToken {
    // Only the text up to its terminator is ever read: the buffer is not
    // cleared beyond it (a line is read several times per dispatch).
    char text[kMaxTokenLength + 1];
    // The token was longer than kMaxTokenLength: `text` is empty.
    bool overlong = false;

    SCmdToken() { text[0] = '\0'; }
};

class CmdTerminal {
public:
    CmdTerminal() = default;
    virtual ~CmdTerminal() = default;
    CmdTerminal(const CmdTerminal&) = delete;
    CmdTerminal& operator=(const CmdTerminal&) = delete;

    // Runs one typed line (null counts as empty); 0 when it was handled. The
    // base runs no command and answers as OnUnknownCommand.
    virtual int Execute(const char* line);
    // Prints "???" and answers -1.
    virtual int OnUnknownCommand(const char* line);
    // The help listing for a line beginning with "?"; nothing here.
    virtual void ListCommands(const char*) {}
    // A hidden attached terminal control gets its edit line activated and is
    // shown; a shown one is hidden; nothing without one.
    virtual void ToggleTerminal();

    // The terminal control printed into (borrowed; null: the system console).
    void SetTerminalControl(CGUITerminal* control) { terminalControl = control; }
    CGUITerminal* GetTerminalControl() const { return terminalControl; }

    // Hands the line unchanged to the terminal control, else to the window
    // manager's system console; nothing when neither exists. `hypertext`
    // (0 plain) goes with it.
    void Print(const tvk::CMLString& line, intptr_t hypertext = 0) const;
    // Prints the text line by line: each line keeps its newline, a last line
    // without one is printed as it is. Null and empty texts print nothing.
    void PrintText(const char* text, intptr_t hypertext = 0) const;
    // Formats at most kMaxPrintfLength characters (longer output is cut) and
    // prints them with PrintText; a null format prints nothing. The format is
    // always the program's own text, never typed input.
    void Printf(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    // Reads the token at `source` into `token` (empty when there is none, or
    // when the token is overlong) and answers the position after it: the
    // white space that ended it or the character after its closing quote, or
    // null at the end of the text (also for a null source, an unterminated
    // quote and a closing quote that ends the text).
    static const char* NextToken(const char* source, SCmdToken& token);
    // Fills values[0 .. count-2] from the next tokens by their kinds and
    // values[count-1] (a string) with the token after them, which may be
    // empty; text beyond it is ignored. -1 when a token is missing, does not
    // convert (a leading number is read: "12ab" gives 12) or is overlong;
    // values assigned before the failure keep their new contents. Else 0.
    // The design calls this ParseArgs.
    static int ParseArguments(const char* source, int count, CmdArgValue* values);
    // Whether a token of the line is longer than kMaxTokenLength.
    static bool HasOverlongToken(const char* line);

private:
    CGUITerminal* terminalControl = nullptr;
};

class CmdTableTerminal;

// One registered command of a command-table terminal.
class CmdTerminalCommand {
public:
    // `format` holds the argument letters; the values array gets one value
    // per letter and a final string value. `reserved` leading values are not
    // filled from the typed line.
    CmdTerminalCommand(CmdTableTerminal* owner, const char* name, const char* format, const char* help, int reserved,
                       CmdHandler handler);

    // -1 when the line's first token is not this command's name (exact,
    // case-sensitive) or its arguments do not parse; else the handler's
    // answer.
    int TryRun(const char* line);

    const std::string& GetName() const { return name; }
    const tvk::CString& GetHelp() const { return help; }
    const std::string& GetFormat() const { return format; }
    int GetValueCount() const { return valueCount; }
    const CmdArgValue* GetValues() const { return values.get(); }

private:
    CmdTableTerminal* owner;
    CmdHandler handler;
    std::string name;
    tvk::CString help;
    std::string format;
    int32_t reserved;
    std::unique_ptr<CmdArgValue[]> values;
    int32_t valueCount;
};

// The reusable terminal with a command table. Derived consoles register
// their commands in their constructors.
class CmdTableTerminal : public CmdTerminal {
public:
    CmdTableTerminal() = default;
    ~CmdTableTerminal() override = default;

    // Appends a command; commands are tried in registration order. A format
    // with fewer letters than `reserved` is the fatal report "Args count is
    // less than user args count" (-1 and nothing registered when reports
    // return). 0 otherwise.
    int Register(const char* name, const char* format, const char* help, int reserved, CmdHandler handler);

    // A line beginning with "?" lists the commands and answers 0. Otherwise
    // the first command whose TryRun answers 0 ends the search with 0; a
    // command that fails to parse or whose handler answers non-zero lets a
    // later one (an overload of the same name) try. When none answers 0, or
    // the line holds an overlong token, OnUnknownCommand's answer.
    int Execute(const char* line) override;
    // One line "> name              [ help ]" per command whose name begins
    // with the query without its first character, in registration order.
    void ListCommands(const char* query) override;

    int GetCommandCount() const { return int(commands.size()); }

private:
    std::vector<std::unique_ptr<CmdTerminalCommand>> commands;
    // The commands of each name by their indices in registration order: a
    // line is offered to the commands of its first word alone, found by one
    // lookup instead of comparing the word with every name. The keys view
    // the commands' own names, which live as long as the table.
    std::unordered_map<std::string_view, std::vector<size_t>> commandsByName;
};

// The class-wide pointer to a concrete console's live instance: a console
// class derives from CmdTerminalInstance<ItsClass> as well and hands its
// `this` to it; the pointer is set on construction and cleared on
// destruction when it still points to the object going.
template <class T>
class CmdTerminalInstance {
public:
    static T* GetInstance() { return instance; }

protected:
    explicit CmdTerminalInstance(T* object) : self(object) { instance = object; }
    ~CmdTerminalInstance()
    {
        if (instance == self) instance = nullptr;
    }
    CmdTerminalInstance(const CmdTerminalInstance&) = delete;
    CmdTerminalInstance& operator=(const CmdTerminalInstance&) = delete;

private:
    T* const self;
    static inline T* instance = nullptr;
};
