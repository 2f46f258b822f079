// The system console from the game's window file: the console key, the
// command line that runs through the window manager and a command terminal,
// lines of any length, the coloured console messages that wait for their
// page, and a console whose file is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/CmdTerminal.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/log/GUITreeLog.h"
#include "jrxkit/gui/tests/controls/ConsoleFixture.h"

namespace {

using namespace guitest;

// "say w" and quoted words up to 10,000 characters.
std::string ManyWords()
{
    // The text starts at 5 characters and grows by 8 a turn, so the loop ends after 1,250 turns at
    // 10,005 characters, with no single word longer than one letter.
    std::string words = "say w";
    while (words.size() < 10000) words += " 'q' \"r\"";
    return words;
}

// Drives the console in whole frames: a test types or queues something, calls Frame() to have it
// carried out, then reads the log lines. Nothing that waits in the command queue shows in the log
// before that call.
class ConsoleWndTest : public ConsoleFixture {
protected:
    // A frame as the desktop window runs it, without drawing: the queued
    // commands, then the idle and update walks.
    void Frame()
    {
        while (gui.GetCommandQueue().HasCommands()) gui.OnEvent(geRunCommand, 0, 0, 0, 1, 0);
        // One clock step of 10 ms and one frame tick, so the walks below see a GUI time that has
        // moved on.
        Wait(10);
        gui.IdlePass();
        gui.UpdatePass();
    }
    // A command terminal with "say" (one string) that prints what it got,
    // printing into the console's terminal.
    CmdTableTerminal& AttachTerminal()
    {
        auto table = std::make_unique<CmdTableTerminal>();
        // Taken while `table` still owns the object. Moving the pointer later does not move the
        // object, so the reference stays good for tests that register more commands.
        CmdTableTerminal& attached = *table;
        table->Register("say", "s", "prints its word", 0, [](CmdTerminal* owner, int, CmdArgValue* values) {
            owner->PrintText(values[0].GetString(), 0);
            return 0;
        });
        table->Register("quit", "", "leaves", 0, [](CmdTerminal*, int, CmdArgValue*) { return 0; });
        // Has to come before the move below, which leaves `table` null. Without it the printed
        // words would not reach the console's message log, where the tests look for them.
        table->SetTerminalControl(terminal);
        gui.SetCommandTerminal(std::move(table));
        return attached;
    }
    CGUITabSheet* Tabs() const { return console->GetTabSheet(); }
};

// Later tests build on these parts: page 0 holds the terminal, page 1 the console log, and page 2
// shows neither of them.
TEST_F(ConsoleWndTest, TheWindowFileGivesEveryPart)
{
    EXPECT_NE(terminal, nullptr);
    EXPECT_NE(console->GetConsoleLog(), nullptr);
    ASSERT_NE(Tabs(), nullptr);
    EXPECT_EQ(Tabs()->GetActiveTab(), 0);
    for (const char* name : {"_SheetList", "Sheet 0", "Sheet 1", "Sheet 2", "TreeLog", "_EditLine"})
        EXPECT_NE(console->FindChildRecursive(name), nullptr) << name;
    auto* treeLog = dynamic_cast<CGUITreeLog*>(console->FindChildRecursive("TreeLog"));
    ASSERT_NE(treeLog, nullptr);
    EXPECT_NE(treeLog->FindChildRecursive("ClearLog"), nullptr);
    EXPECT_TRUE(console->IsHidden());
    EXPECT_TRUE(gui.IsRegistered(console));
    EXPECT_TRUE(console->GetConsoleLog()->GetItemCount() == 0) << "the row template is not a message";
}

TEST_F(ConsoleWndTest, TheConsoleKeyOpensItWithTheCommandLineActive)
{
    Key(kConsoleKey);
    EXPECT_TRUE(console->IsHidden()) << "\"enable_system_console\" is false by default";
    OpenConsole();
    ASSERT_FALSE(console->IsHidden());
    CGUIEdit* entry = terminal->GetEditLine();
    EXPECT_TRUE(entry->IsActive());
    EXPECT_TRUE(Tabs()->IsActive() && terminal->IsActive()) << "the whole chain down to the edit line";
    Type("ok");
    EXPECT_EQ(EntryText(), "ok") << "typed keys reach the command line";
    // The key closes the console although the edit line is active and the key press carries a
    // character that could be typed.
    Key(kConsoleKey, '`');
    EXPECT_TRUE(console->IsHidden());
}

TEST_F(ConsoleWndTest, OneEnteredLinePostsOneCommandAndUnknownLinesAnswer)
{
    OpenConsole();
    Enter("nonsense");
    // Checked before Frame(), which empties the queue: entering a line only posts a command, and
    // the line is run when that command is. `posted` must not be used after Frame() for the same
    // reason.
    ASSERT_EQ(gui.GetCommandQueue().Size(), 1);
    const SGUICommand* posted = gui.GetCommandQueue().Front();
    EXPECT_EQ(posted->target, console);
    EXPECT_EQ(posted->type, SGUICommand::ctCommand);
    EXPECT_EQ(posted->command, 0);
    EXPECT_EQ(posted->argument, 0);
    Frame();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"nonsense", "> ???"}));
}

TEST_F(ConsoleWndTest, TheAttachedTerminalRunsLinesAndListsItsCommands)
{
    AttachTerminal();
    OpenConsole();
    Enter("?");
    Frame();
    Enter("say hello");
    Frame();
    // "say" stands before "quit", so the list follows the order of registration and not the
    // alphabet.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"?", "> say              [ prints its word ]",
                                                    "> quit              [ leaves ]", "say hello", "hello"}));
}

// A top-level window that takes one console line.
class CTakingWnd : public CGUIWnd {
public:
    CTakingWnd(DesktopWnd* desktop, const char* line) : CGUIWnd(desktop), taken(line) {}
    bool OnConsoleCommand(const char* line) override { return taken == line; }

private:
    std::string taken;
};

TEST_F(ConsoleWndTest, TheLastWindowOfferedDecidesThenTheCommandTerminal)
{
    CmdTableTerminal& commands = AttachTerminal();
    commands.Register("known", "", "", 0, [](CmdTerminal*, int, CmdArgValue*) { return 1; });
    OpenConsole();
    // Like the fixture's window, it belongs to the manager once registered, so the test does not
    // delete it.
    gui.RegisterWindow(new CTakingWnd(&desktop, "known"));
    struct SCase {
        const char* line;
        std::vector<std::string> answer;
    };
    // The last window offered (the fixture's, at the bottom) decides for
    // the windows; the terminal answers "???" whenever none of its commands
    // took the line.
    const SCase cases[] = {
        {"known", {"???", "> ???"}},
        {"say x", {"x"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.line);
        terminal->GetMessageLog()->Clear();
        terminal->GetEditLine()->SetCaption(Wide(c.line), false);
        // Calls the terminal's handler directly, so this test does not depend on which control has
        // the keyboard.
        terminal->OnEnter(terminal->GetEditLine());
        Frame();
        std::vector<std::string> lines = LogLines();
        // The next line steps over the echo with begin() + 1, which is only valid when there is at
        // least one line.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.answer);
    }
}

TEST_F(ConsoleWndTest, LinesOfAnyLengthEndInTheirCommandOrUnknown)
{
    AttachTerminal();
    OpenConsole();
    const std::string many(10000, 'x');
    const std::string quotes(10000, '"');
    struct SCase {
        const char* what;
        std::string line;
        std::vector<std::string> answer;  // the lines after the echo
    };
    // What matters is the length of a word, not of the line: 1,023 characters pass as one word and
    // 10,000 do not, while the 10,005 characters of short words run and print just the first
    // argument, "w". One overlong word rejects the whole line, even when the word that "say" needs
    // came before it.
    const SCase cases[] = {
        {"a long word", "say " + many, {"???", "> ???"}},
        {"a long name", many, {"???", "> ???"}},
        {"only quotes", quotes, {"???", "> ???"}},
        {"a long unterminated quote", "say '" + many, {"???", "> ???"}},
        {"a long word after a short one", "say hi " + many, {"???", "> ???"}},
        {"many short words", ManyWords(), {"w"}},
        {"a word of 1,023 characters", "say " + std::string(1023, 'y'), {std::string(1023, 'y')}},
        {"control characters", "say \x01\x7f\xff", {"\x01\x7f\xff"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        terminal->GetMessageLog()->Clear();
        terminal->GetEditLine()->SetCaption(Wide(c.line), false);
        // Enter goes through the desktop window, so the edit line must still be active after each
        // earlier case; OpenConsole() activated it only once.
        Key(plat::VK_RETURN, '\r');
        Frame();
        std::vector<std::string> lines = LogLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.line) << "echoed whole";
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.answer);
        EXPECT_STREQ(console->GetLastLine().CStr(), c.line.c_str());
    }
}

TEST_F(ConsoleWndTest, SwitchingBackToTheTerminalsPageActivatesTheCommandLine)
{
    OpenConsole();
    Tabs()->SelectTab(1, true);
    CGUIEdit* entry = terminal->GetEditLine();
    // Opening the console left the edit line active. Turning it off here means that the last check
    // can pass only if selecting page 0 activates it again; the stop at page 2 shows that other
    // pages do not.
    entry->Deactivate(true);
    Tabs()->SelectTab(2, true);
    EXPECT_FALSE(entry->IsActive());
    Tabs()->SelectTab(0, true);
    EXPECT_TRUE(entry->IsActive());
}

TEST_F(ConsoleWndTest, MessagesWaitForTheirPageAndComeInTheirColours)
{
    OpenConsole();
    struct SCase {
        uint16_t attributes;
        int r, g, b;
    };
    // A colour bit alone gives 128 and together with cmBright 255, so cmRed | cmBright is (255, 0,
    // 0) and cmGreen is (0, 128, 0). cmBright without a colour bit stays black.
    const SCase cases[] = {
        {cmRed | cmBright, 255, 0, 0}, {cmRed | cmGreen | cmBlue, 128, 128, 128},
        {cmGreen, 0, 128, 0},          {cmBlue | cmBright, 0, 0, 255},
        {cmBright, 0, 0, 0},           {0, 0, 0, 0},
    };
    // Each message has its attribute number as its text, which lets the loop below check the order
    // as well as the colours.
    for (const SCase& c : cases) console->QueueMessage({Wide(std::to_string(c.attributes)), "source", c.attributes});
    Frame();
    EXPECT_EQ(console->GetPendingMessages().size(), std::size(cases)) << "page 0 is shown";
    Tabs()->SelectTab(2, true);
    Frame();
    EXPECT_EQ(console->GetPendingMessages().size(), std::size(cases)) << "page 2 is shown";
    Tabs()->SelectTab(1, true);
    Frame();
    EXPECT_TRUE(console->GetPendingMessages().empty());
    CGUIListBox* log = console->GetConsoleLog();
    // Must stop the test on a mismatch, since the loop runs over the list's items and uses the
    // same index for `cases`.
    ASSERT_EQ(log->GetItemCount(), int(std::size(cases)));
    for (int i = 0; i < log->GetItemCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Lines(log)[size_t(i)], std::to_string(cases[i].attributes));
        for (int state = 0; state < 12; ++state) {
            // Starting at -1 keeps a colour that was never filled in from passing as black, which
            // two of the cases expect. The colour has to be the same in all twelve states.
            int r = -1, g = -1, b = -1;
            bool set = false;
            log->GetItem(i)->GetTextColor(state, r, g, b, set);
            EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{cases[i].r, cases[i].g, cases[i].b}));
        }
    }
    EXPECT_TRUE(terminal->GetMessageLog()->GetItemCount() == 0) << "nothing went to the terminal";
}

TEST_F(ConsoleWndTest, MessagesFollowTheEndOfTheListAndWaitWhileScrolledBack)
{
    OpenConsole();
    Tabs()->SelectTab(1, true);
    CGUIListBox* log = console->GetConsoleLog();
    // Numbering restarts at m0 with each call, so the last of five further messages is "m4" and
    // not "m104".
    const auto queue = [&](int count) {
        for (int i = 0; i < count; ++i) console->QueueMessage({Wide("m" + std::to_string(i)), "", cmGreen});
    };
    queue(100);
    Frame();
    ASSERT_EQ(log->GetItemCount(), 100);
    // Without more content than fits on the page there would be nothing to scroll back over, and
    // the steps below would prove nothing.
    ASSERT_GT(log->GetContentSize(), log->GetVisibleSize()) << "more lines than the page shows";
    EXPECT_EQ(log->GetScrollFraction(), 1.0f) << "shown at the end";
    queue(5);
    Frame();
    EXPECT_EQ(log->GetItemCount(), 105) << "a list at its end takes the next messages";
    EXPECT_EQ(Lines(log).back(), "m4");
    log->SetScrollFraction(0.5f);
    queue(1);
    Frame();
    EXPECT_EQ(log->GetItemCount(), 105) << "a list scrolled back keeps them waiting";
    // Nothing new is queued here: the item that brings the count to 106 is the one held back while
    // the list stood at 0.5.
    log->SetScrollFraction(1.0f);
    Frame();
    EXPECT_EQ(log->GetItemCount(), 106);
}

// A console whose file is gone shows, prints, queues and hides without its
// parts.
TEST_F(ConsoleWndTest, AMissingFileLeavesAConsoleWithoutParts)
{
    auto* bare = new CGUIApplicationConsoleWnd("Interface/Configs/System/Missing.txt", &desktop);
    EXPECT_TRUE(gui.IsRegistered(bare));
    EXPECT_EQ(bare->GetTerminal(), nullptr);
    EXPECT_EQ(bare->GetConsoleLog(), nullptr);
    // OpenConsole() uses just the configuration, the key and the manager, so it now opens this
    // console. The fixture's `console` and `terminal` still point to the first one and are left
    // alone from here on.
    gui.SetConsoleWindow(bare);
    OpenConsole();
    EXPECT_FALSE(bare->IsHidden());
    bare->PrintLine(Wide("lost"), false);
    bare->QueueMessage({Wide("kept"), "", cmRed});
    // The same command that an entered line posts: number 0, argument 0, the console as target.
    // With no edit line to read, the last line stays empty, and with no log the queued message
    // keeps waiting.
    gui.GetCommandQueue().PushCommand(0, bare, 0);
    Frame();
    EXPECT_STREQ(bare->GetLastLine().CStr(), "");
    EXPECT_EQ(bare->GetPendingMessages().size(), 1u);
    Key(kConsoleKey);
    EXPECT_TRUE(bare->IsHidden());
}

}  // namespace
