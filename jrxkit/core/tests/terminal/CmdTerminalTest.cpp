// The typed command line: parsing, overloads, the help listing and printing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "jrxkit/core/CmdTerminal.h"
#include "jrxkit/gui/controls/GUITerminal.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/StderrReport.h"

namespace {

// What one handler call received.
struct SCall {
    std::string command;
    std::vector<std::string> values;  // each value as text, by its kind
};

// The leading letter keeps values of different kinds apart when the tests compare text: integer 1
// is "i1", boolean true is "b1" and the string 1 is "s'1'". A null string gives "s-", which
// differs from "s''" for an empty one.
std::string ValueText(const CmdArgValue& value)
{
    switch (value.GetKind()) {
    case CmdArgValue::kInteger: return "i" + std::to_string(value.GetInt());
    case CmdArgValue::kBoolean: return "b" + std::to_string(value.GetBool());
    case CmdArgValue::kFloat: {
        char text[32];
        std::snprintf(text, sizeof(text), "f%g", value.GetFloat());
        return text;
    }
    case CmdArgValue::kString: return value.GetString() ? "s'" + std::string(value.GetString()) + "'" : "s-";
    case CmdArgValue::kUnset: return "-";
    }
    return "?";
}

// A terminal control that keeps the lines added to it.
class CRecordingControl : public CGUITerminal {
public:
    struct SLine {
        tvk::CMLString text;
        intptr_t hypertext;
    };
    CRecordingControl() : CGUITerminal(nullptr) {}
    void AddLine(const tvk::CMLString& text, intptr_t hypertext) override { lines.push_back(SLine{text, hypertext}); }
    const std::vector<SLine>& GetLines() const { return lines; }

private:
    std::vector<SLine> lines;
};

// A console with the commands of the cases below; prints into a terminal
// control and records each handler call.
class CTestTerminal : public CmdTableTerminal, public CmdTerminalInstance<CTestTerminal> {
public:
    CTestTerminal() : CmdTerminalInstance(this)
    {
        SetTerminalControl(&control);
        // Registration order counts: the "?" listing prints in this order, and the first "pick" is
        // tried before the second. A handler receives one value more than its format has letters,
        // the next token after the arguments: "resolution 800 600 extra more" gives 800, 600 and
        // 'extra', and with no further token the last value is an empty string.
        Add("resolution", "ii", 0);
        Add("pick", "s", 1);  // answers 1: a later overload may take the line
        Add("pick", "ss", 0);
        Add("flag", "b", 0);
        Add("scale", "f", 0);
        // The letter x takes a token from the line but leaves its value unset, so "skip anything
        // rest" records "-" and then 'rest'.
        Add("skip", "x", 0);
        Add("say", "s", 0);
    }

    // The handler keeps the name pointer, not a copy of the characters, so names must outlive the
    // terminal, as string literals do. Its answer decides whether the search for an overload ends
    // (0) or goes on (1).
    void Add(const char* name, const char* format, int answer)
    {
        // The handler captures this, so a terminal must stay at its address once built. The %s in
        // the help text has to come out unchanged in the listing, so help must not be used as a
        // format string.
        Register(name, format, "help of %s", 0, [this, name, answer](CmdTerminal*, int count, CmdArgValue* values) {
            SCall call{name, {}};
            for (int i = 0; i < count; ++i) call.values.push_back(ValueText(values[i]));
            calls.push_back(call);
            return answer;
        });
    }

    std::vector<std::string> Printed() const
    {
        std::vector<std::string> lines;
        for (const CRecordingControl::SLine& line : control.GetLines()) lines.push_back(line.text.CStr());
        return lines;
    }

    CRecordingControl control;
    std::vector<SCall> calls;
};

TEST(CmdTerminal, CommandLines)
{
    // The two lengths sit on either side of the token limit: 1,023 characters pass as an argument,
    // while 1,024 make the line fail as command, argument or trailing token.
    const std::string overlong(1024, 'x');
    const std::string longest(1023, 'y');
    struct SCase {
        std::string line;
        int answer;
        std::vector<SCall> calls;  // empty: no handler ran
        std::vector<std::string> printed;
    };
    const SCase cases[] = {
        {"resolution 800 600", 0, {{"resolution", {"i800", "i600", "s''"}}}, {}},
        {"  resolution\t800 600 extra more", 0, {{"resolution", {"i800", "i600", "s'extra'"}}}, {}},
        {"resolution 12ab -7", 0, {{"resolution", {"i12", "i-7", "s''"}}}, {}},
        {"resolution 800", -1, {}, {"???"}},
        {"resolution wide 600", -1, {}, {"???"}},
        {"Resolution 800 600", -1, {}, {"???"}},
        {"resolution99999999999 1 2", -1, {}, {"???"}},
        {"resolution 99999999999 1", 0, {{"resolution", {"i2147483647", "i1", "s''"}}}, {}},
        // The first overload answers 1, so the second gets the line; with
        // one argument only the first can parse it.
        {"pick one", -1, {{"pick", {"s'one'", "s''"}}}, {"???"}},
        {"pick one two", 0, {{"pick", {"s'one'", "s'two'"}}, {"pick", {"s'one'", "s'two'", "s''"}}}, {}},
        {"flag 7", 0, {{"flag", {"b1", "s''"}}}, {}},
        {"flag 0", 0, {{"flag", {"b0", "s''"}}}, {}},
        {"flag yes", -1, {}, {"???"}},
        {"scale 0.25", 0, {{"scale", {"f0.25", "s''"}}}, {}},
        {"scale .", -1, {}, {"???"}},
        {"skip anything rest", 0, {{"skip", {"-", "s'rest'"}}}, {}},
        {"say 'big unit'", 0, {{"say", {"s'big unit'", "s''"}}}, {}},
        {"say \"it's\" tail", 0, {{"say", {"s'it's'", "s'tail'"}}}, {}},
        {"say 'unterminated quote", 0, {{"say", {"s'unterminated quote'", "s''"}}}, {}},
        {"say ''", -1, {}, {"???"}},
        {"say %s%n%x", 0, {{"say", {"s'%s%n%x'", "s''"}}}, {}},
        {"say " + longest, 0, {{"say", {"s'" + longest + "'", "s''"}}}, {}},
        {"say " + overlong, -1, {}, {"???"}},
        {"say a " + overlong, -1, {}, {"???"}},
        {overlong, -1, {}, {"???"}},
        {"", -1, {}, {"???"}},
        {"   ", -1, {}, {"???"}},
        {"nothing", -1, {}, {"???"}},
        {"?",
         0,
         {},
         {"> resolution              [ help of %s ]", "> pick              [ help of %s ]",
          "> pick              [ help of %s ]", "> flag              [ help of %s ]",
          "> scale              [ help of %s ]", "> skip              [ help of %s ]",
          "> say              [ help of %s ]"}},
        {"?s",
         0,
         {},
         {"> scale              [ help of %s ]", "> skip              [ help of %s ]",
          "> say              [ help of %s ]"}},
        {"?sc", 0, {}, {"> scale              [ help of %s ]"}},
        {"?scalex", 0, {}, {}},
        {"?zzz", 0, {}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        CTestTerminal terminal;
        EXPECT_EQ(terminal.Execute(c.line.c_str()), c.answer);
        ASSERT_EQ(terminal.calls.size(), c.calls.size());
        for (size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_EQ(terminal.calls[i].command, c.calls[i].command);
            EXPECT_EQ(terminal.calls[i].values, c.calls[i].values);
        }
        EXPECT_EQ(terminal.Printed(), c.printed);
    }
}

// A handler may register commands while a line runs: one of the line's
// name, registered after the first that answered non-zero, still gets the
// line, and one of a new name serves the next line.
TEST(CmdTerminal, CommandsRegisteredByAHandlerTakeLines)
{
    CTestTerminal terminal;
    // The handlers add 1, 10 and 100, so the total shows which of them ran and how often.
    int grown = 0;
    terminal.Register("grow", "", "", 0, [&](CmdTerminal*, int, CmdArgValue*) {
        ++grown;
        // The comma expression adds 10 and then returns 0, which ends the search. The outer
        // handler still uses its captures for the next Register, so growing the command list must
        // not destroy the handler that is running.
        terminal.Register("grow", "", "", 0, [&](CmdTerminal*, int, CmdArgValue*) { return grown += 10, 0; });
        terminal.Register("grown", "", "", 0, [&](CmdTerminal*, int, CmdArgValue*) { return grown += 100, 0; });
        return 1;
    });
    EXPECT_EQ(terminal.Execute("grow"), 0);
    EXPECT_EQ(grown, 11) << "the overload registered during the line took it";
    EXPECT_EQ(terminal.Execute("grown"), 0);
    EXPECT_EQ(grown, 111);
}

TEST(CmdTerminal, TokensAndArguments)
{
    SCmdToken token;
    EXPECT_EQ(CmdTerminal::NextToken(nullptr, token), nullptr);
    const char* line = "  one \"two three\"'four'";
    const char* next = CmdTerminal::NextToken(line, token);
    EXPECT_STREQ(token.text, "one");
    EXPECT_EQ(next, line + 5) << "at the blank after the token";
    next = CmdTerminal::NextToken(next, token);
    EXPECT_STREQ(token.text, "two three");
    EXPECT_EQ(*next, '\'') << "just after the closing quote";
    // A null return means that no text is left, not that no token was found: the token is filled
    // all the same, so a caller has to look at both.
    EXPECT_EQ(CmdTerminal::NextToken(next, token), nullptr) << "a closing quote at the end";
    EXPECT_STREQ(token.text, "four");

    // Values assigned before a failure keep what they got.
    CmdArgValue values[3];
    values[0].SetKind(CmdArgValue::kString);
    values[1].SetKind(CmdArgValue::kInteger);
    values[2].SetKind(CmdArgValue::kString);
    values[2].SetString("old");
    // The first token is stored, "notanumber" fails as an integer, and the third value is not
    // reached, so it still holds "old".
    EXPECT_EQ(CmdTerminal::ParseArguments("kept notanumber", 3, values), -1);
    EXPECT_STREQ(values[0].GetString(), "kept");
    EXPECT_STREQ(values[2].GetString(), "old");
    // The last value may go without a token: the call succeeds and the string becomes empty, which
    // clears "old".
    EXPECT_EQ(CmdTerminal::ParseArguments("again 5", 3, values), 0);
    EXPECT_STREQ(values[0].GetString(), "again");
    EXPECT_EQ(values[1].GetInt(), 5);
    EXPECT_STREQ(values[2].GetString(), "");
}

TEST(CmdTerminal, PrintingKeepsTypedTextAsText)
{
    CTestTerminal terminal;
    EXPECT_EQ(CTestTerminal::GetInstance(), &terminal);
    struct SCase {
        const char* text;
        std::vector<std::string> lines;
    };
    // A newline stays at the end of the line it closes, and no empty line follows a final newline.
    // A percent sign is ordinary text to PrintText.
    const SCase cases[] = {
        {"two\nwords", {"two\n", "words"}}, {"only\n", {"only\n"}}, {"\n\n", {"\n", "\n"}}, {"", {}}, {nullptr, {}},
        {"100% %s", {"100% %s"}},
    };
    for (const SCase& c : cases) {
        CTestTerminal printer;
        printer.PrintText(c.text, 1);
        EXPECT_EQ(printer.Printed(), c.lines) << (c.text ? c.text : "null");
        for (const CRecordingControl::SLine& line : printer.control.GetLines()) EXPECT_EQ(line.hypertext, 1);
    }
    // Printf cuts its output at 4,095 characters; a null format prints
    // nothing. The wide form of each line is the plain text widened.
    terminal.Printf(nullptr);
    terminal.Printf("%s", std::string(5000, 'z').c_str());
    ASSERT_EQ(terminal.Printed().size(), 1u);
    EXPECT_EQ(terminal.Printed()[0].size(), 4095u);
    EXPECT_EQ(terminal.control.GetLines()[0].text.GetWide().GetLength(), 4095u);
}

using tvk::test::PrintReport;

// Body of the death test's child process. The facility exists only there and makes the fatal
// report end the process; if Register returned instead, exit code 0 would not match the 66
// expected.
void RegisterUnderFacility()
{
    tvk::LogFacility facility(nullptr, PrintReport, "test", nullptr);
    CmdTableTerminal terminal;
    terminal.Register("short", "i", "", 2, nullptr);
    std::exit(0);
}

TEST(CmdTerminalDeathTest, FewerLettersThanReservedValuesIsFatal)
{
    EXPECT_EXIT(RegisterUnderFacility(), testing::ExitedWithCode(66), "Args count is less than user args count");
    CmdTableTerminal terminal;
    // The same call in the parent process, where this test has made no facility: it is refused
    // with -1 and leaves no command behind.
    EXPECT_EQ(terminal.Register("short", "i", "", 2, nullptr), -1) << "without a facility the report returns";
    EXPECT_EQ(terminal.GetCommandCount(), 0);
}

}  // namespace
