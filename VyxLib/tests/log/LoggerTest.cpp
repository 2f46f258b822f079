/*
 * Reads event type files into a tree, adds events of those types to a log, and saves and loads
 * that log. A type gives an event its message, parameters and colours, and decides from the log
 * level and the options whether it is shown. AddEvent checks the values against the declared
 * parameters and composes the line. Events hold a pointer to their type, but a saved log names
 * types by text, so the types file has to be read again before loaded events find them. The
 * in-memory files let a test damage either text.
 */
#include "VyxLib/log/Logger.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstring>
#include <string>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/tests/database/TestLocalisation.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr const char* kTypesFile = "Game/Configs/Tactical/LogEventTypes.txt";

// A root, and below it one type per behaviour the tests look at.
constexpr const char* kTypes = R"(LOG_EVENT_TYPES
  EVENT_TYPE NAME "Root" PARENT "NULL" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "Hit" PARENT "Root" COLOR 255 128 0 MESSAGE "##1 hits ##2"
    PARAM "INT" PARAM "STRING" OPTION "tactical/unitAttacked" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "ColouredHit" PARENT "Hit" COLOR 0 0 255 MESSAGE "##1 hits ##2"
    PARAM "INT 255 0 0" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "Gaps" PARENT "Root" MESSAGE "a##3b##xc##" PARAM "INT" PARAM "INT" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "Real" PARENT "Root" MESSAGE "##1|##2" PARAM "FLOAT" PARAM "FLOAT 1 2" PARAM "BOOL" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "Twelve" PARENT "Root" MESSAGE "##12/##1" PARAM "INT" PARAM "INT" PARAM "INT" PARAM "INT"
    PARAM "INT" PARAM "INT" PARAM "INT" PARAM "INT" PARAM "INT" PARAM "INT" PARAM "INT" PARAM "STRING"
  END_OF_EVENT_TYPE
  EVENT_TYPE NAME "NotFull" PARENT "Root" FULL FALSE OPTION "tactical/unitKilled" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "NotBrief" PARENT "Root" BRIEF FALSE MESSAGE "x" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "NotBriefLinked" PARENT "Root" BRIEF FALSE OPTION "tactical/enemyKilled" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "Never" PARENT "Root" OPTION "false" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "SecondRoot" PARENT "null" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "Orphan" PARENT "Missing" END_OF_EVENT_TYPE
END_OF_LOG_EVENT_TYPES
)";

class EventLog : public testing::Test {
protected:
    void SetUp() override
    {
        // Copies the text without its terminating zero, as a file would hold it.
        files.files[kTypesFile].assign(kTypes, kTypes + std::char_traits<char>::length(kTypes));
        // Level 1 and all options on are set before the types are read, since reading them works
        // out which are shown.
        options.game->tact->combatLogLevel = 1;
        for (auto& kind : options.game->tact->events) kind.log = true;
        ASSERT_TRUE(log.SetEventTypesFile(kTypesFile));
    }

    // Tells a refused event, which is null, from a hidden one, whose text is empty.
    std::string Line(const LogEvent* event) { return event ? dbtest::Shown(event->text) : "<no event>"; }

    // Declared before the log that is given its address, so it is built first and destroyed last;
    // the same holds for the tree and the options.
    vfstest::CMemoryFileSystem files;
    ConfigFile tree;
    CGameOptions options{nullptr, &tree};
    Logger log{&files};
};

TEST_F(EventLog, TheTreeHasOneRootAndDropsWhatCannotBeLinked)
{
    CLogEventType* root = log.GetRootType();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetName().GetText(), "Root");
    EXPECT_EQ(log.FindType("SecondRoot"), nullptr) << "a second parentless type is discarded";
    EXPECT_EQ(log.FindType("Orphan"), nullptr);
    EXPECT_EQ(log.FindType("ColouredHit")->GetParent(), log.FindType("Hit"));
    // The file names no PACKAGE, so this is the default.
    EXPECT_STREQ(log.GetPackage().GetText(), "LogMessages");

    const CLogEventType* real = log.FindType("Real");
    // BOOL is no known parameter word, which leaves the two FLOATs and makes index 2 out of range
    // below.
    ASSERT_EQ(real->GetParamCount(), 2) << "an unknown parameter word is ignored";
    float colour[3];
    real->GetParamColor(1, colour);
    EXPECT_EQ(colour[0], -1.0f) << "two colour numbers give no colour";
    EXPECT_EQ(real->GetParamType(2), -1);
}

namespace {

std::string TypeBlock(const std::string& name, const std::string& parent)
{
    return "EVENT_TYPE NAME \"" + name + "\" PARENT \"" + parent + "\" END_OF_EVENT_TYPE\n";
}

std::string TypeFile(const std::string& blocks) { return "LOG_EVENT_TYPES\n" + blocks + "END_OF_LOG_EVENT_TYPES\n"; }

// Runs `work` on a thread with a stack of `bytes`, as small as a worker's.
void RunOnSmallStack(size_t bytes, void (*work)())
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    // A failed ASSERT leaves this helper alone, so the caller goes on and has to check its own
    // results.
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* run) -> void* {
                      // The function travels through the thread's single pointer argument. There
                      // is no room for captured state, so the work must be a lambda without
                      // captures or a plain function.
                      reinterpret_cast<void (*)()>(run)();
                      return nullptr;
                  },
                  reinterpret_cast<void*>(work)),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

}  // namespace

TEST(EventTypeTree, ALongChainLinksFindsRefreshesAndGoesOnASmallStack)
{
    // Static, because the work cannot capture. The thread is joined before they are read, so no
    // lock is needed.
    static bool deepestFound = false;
    static int depth = 0;
    RunOnSmallStack(256 * 1024, [] {
        // 256 KiB over 20000 levels leaves about 13 bytes a level, less than any call needs, so a
        // walk that calls itself once per level would overflow the stack.
        constexpr int kChain = 20000;
        std::string blocks = TypeBlock("T0", "NULL");
        for (int i = 1; i < kChain; ++i) blocks += TypeBlock("T" + std::to_string(i), "T" + std::to_string(i - 1));
        const std::string text = TypeFile(blocks);
        vfstest::CMemoryFileSystem files;
        files.files[kTypesFile].assign(text.begin(), text.end());
        ConfigFile tree;
        CGameOptions options{nullptr, &tree};
        // Destroyed at the end of the lambda, still on the small stack, so taking the tree down is
        // tested there too.
        Logger log{&files};
        log.SetEventTypesFile(kTypesFile);
        const CLogEventType* deepest = log.FindType("T19999");
        deepestFound = deepest && log.GetRootType()->FindByName("T19999") == deepest;
        // Counts the deepest type and all its ancestors up to the root: T19999 to T0 makes 20000.
        for (; deepest; deepest = deepest->GetParent()) ++depth;
    });
    EXPECT_TRUE(deepestFound);
    EXPECT_EQ(depth, 20000);
}

TEST(EventTypeTree, ANameGivenTwiceIsTheFirstInDepthFirstOrder)
{
    // "Dup" under B is read first, but "Dup" under A comes first depth first.
    const std::string text =
        TypeFile(TypeBlock("Root", "NULL") + TypeBlock("A", "Root") + TypeBlock("B", "Root") + TypeBlock("Dup", "B") +
                 TypeBlock("Dup", "A") + TypeBlock("Child", "Dup") + TypeBlock("Dup", "Child"));
    vfstest::CMemoryFileSystem files;
    files.files[kTypesFile].assign(text.begin(), text.end());
    Logger log{&files};
    ASSERT_TRUE(log.SetEventTypesFile(kTypesFile));
    const CLogEventType* dup = log.FindType("Dup");
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(dup, log.GetRootType()->FindByName("Dup"));
    EXPECT_EQ(dup->GetParent(), log.FindType("A"));
    // Child joins the "Dup" under A. The third "Dup", below Child, comes later in depth-first
    // order and so does not take over the name.
    EXPECT_EQ(log.FindType("Child")->GetParent(), dup);
}

TEST_F(EventLog, ComposedLines)
{
    // Colours are written in hex, so 255 128 0 becomes FF8000, and a type without one gets white.
    // A parameter with its own colour is tagged inside the line. In "Gaps" the ##3 has no
    // parameter and the other ## no number, so both vanish. ##12 is read as twelve and not as ##1
    // followed by a 2. The surplus 99 is ignored.
    const struct {
        const char* type;
        std::initializer_list<LogValue> values;
        const char* line;
    } cases[] = {
        {"Hit", {5, u"x"}, "<COLOR #FF8000>5 hits x</COLOR>"},
        {"ColouredHit", {5, u"x"}, "<COLOR #0000FF><COLOR #FF0000>5</COLOR> hits x</COLOR>"},
        {"Hit", {-7, u""}, "<COLOR #FF8000>-7 hits </COLOR>"},
        {"Gaps", {1, 2}, "<COLOR #FFFFFF>abxc</COLOR>"},
        {"Real", {0.5, 2.25}, "<COLOR #FFFFFF>0.5|2.25</COLOR>"},
        {"Twelve", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, u"z"}, "<COLOR #FFFFFF>z/1</COLOR>"},
        {"Hit", {5, u"x", 99}, "<COLOR #FF8000>5 hits x</COLOR>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Line(log.AddEvent(c.type, 1, c.values)), c.line) << c.type;
}

TEST_F(EventLog, ValuesThatDoNotMatchTheDeclarationsMakeNoEvent)
{
    // Too few values or one of the wrong kind refuse the event, whereas surplus values are
    // accepted. There is no conversion: 5.0 is not taken for an INT.
    EXPECT_EQ(log.AddEvent("Hit", 1, {5}), nullptr) << "too few";
    EXPECT_EQ(log.AddEvent("Hit", 1, {5.0, u"x"}), nullptr) << "a real for an INT";
    EXPECT_EQ(log.AddEvent("Hit", 1, {5, 6}), nullptr) << "a number for a STRING";
    EXPECT_EQ(log.AddEvent("Nobody", 1, {}), nullptr);
    // None of the refused calls may leave a half-made event behind.
    EXPECT_TRUE(log.GetEvents().empty());
}

TEST_F(EventLog, AParameterOfAnyLengthIsComposedWhole)
{
    const std::u16string longText(20000, u'w');
    const LogEvent* event = log.AddEvent("Hit", 1, {1, longText});
    ASSERT_NE(event, nullptr);
    // The markup around the parameter is plain ASCII, so its size in bytes equals its length in
    // wide characters.
    EXPECT_EQ(event->text.GetWide().GetLength(), 20000u + std::string("<COLOR #FF8000>1 hits </COLOR>").size());
}

TEST_F(EventLog, ShownStatesFollowTheLevelAndTheOptions)
{
    // Looks the type up on each call, because the types file is read again halfway through.
    const auto shown = [this](const char* name) { return log.FindType(name)->IsShown(); };
    EXPECT_TRUE(shown("Hit"));
    EXPECT_FALSE(shown("NotFull")) << "level 1 needs FULL although the option is on";
    EXPECT_FALSE(shown("Never"));

    // Level 0 asks for BRIEF where level 1 asked for FULL, so NotFull appears and both types with
    // BRIEF FALSE go.
    options.game->tact->combatLogLevel = 0;
    log.RefreshEventTypes();
    EXPECT_FALSE(shown("NotBrief"));
    EXPECT_FALSE(shown("NotBriefLinked"));
    EXPECT_TRUE(shown("NotFull"));

    options.game->tact->combatLogLevel = 1;
    log.RefreshEventTypes();
    // A refresh can hide a type without an option but does not show it again. A linked type is
    // worked out from its option each time, so it returns at once.
    EXPECT_FALSE(shown("NotBrief")) << "hidden until the file is read again";
    EXPECT_TRUE(shown("NotBriefLinked")) << "an option-linked type follows its option";
    ASSERT_EQ(log.LoadEventTypesFile(kTypesFile), 0);
    EXPECT_TRUE(shown("NotBrief"));

    options.game->tact->events[teUnitAttacked].log = false;
    log.RefreshEventTypes();
    EXPECT_FALSE(shown("Hit"));
    EXPECT_TRUE(log.changed);
    // The event is still made and kept; a null would have given "<no event>" here.
    EXPECT_EQ(Line(log.AddEvent("Hit", 1, {1, u"y"})), "") << "a hidden type's line is not composed";

    options.game->tact->combatLogLevel = 2;
    log.RefreshEventTypes();
    // At level 2 even the root, which sets no flags of its own, is hidden.
    EXPECT_FALSE(shown("Root"));
    EXPECT_FALSE(shown("NotBriefLinked"));
}

TEST_F(EventLog, TrimmingAndTheIndicesOfTheLogWindow)
{
    // Times run from 1 to 1005, so the time of the first event left tells how many were cut.
    for (int i = 0; i < 1005; ++i) log.AddEvent("Hit", i + 1, {i, u"t"});
    EXPECT_EQ(log.GetFirstUnshownIndex(), 0);
    log.TrimEvents();
    ASSERT_EQ(log.GetEvents().size(), 1000u);
    EXPECT_EQ(log.GetEvents().front()->time, 6) << "the five oldest went";
    // The last 200 of 1000 events are printed, hence 1000 - 200 = 800.
    EXPECT_EQ(log.GetFirstPrintIndex(), 800);

    // Marks the first 990 as shown, which leaves 990 as the index of the first unshown one.
    for (int i = 0; i < 1000; ++i) log.GetEvents()[static_cast<size_t>(i)]->unshown = i >= 990;
    EXPECT_EQ(log.GetFirstUnshownIndex(), 990);
    options.game->tact->events[teUnitAttacked].log = false;
    log.RefreshEventTypes();
    // All events are of type "Hit", so hiding it leaves nothing to print.
    EXPECT_EQ(log.GetFirstPrintIndex(), -1);
}

TEST_F(EventLog, EventsOfNoTimeTakeTheGamesClock)
{
    int32_t gameTime = 2400;
    // gameTime is captured by reference, so the second event sees the later value.
    log.SetClock([&gameTime] { return gameTime; });
    // Time 0 stands for no time given and asks the clock.
    log.AddEvent("Hit", 0, {5, u"x"});
    gameTime = 3000;
    log.AddEvent("Hit", 0, {5, u"x"});
    log.AddEvent("Hit", 7, {5, u"x"});
    ASSERT_EQ(log.GetEvents().size(), 3u);
    EXPECT_EQ(log.GetEvents()[0]->time, 2400);
    EXPECT_EQ(log.GetEvents()[1]->time, 3000);
    EXPECT_EQ(log.GetEvents()[2]->time, 7) << "a time given stays";
}

TEST_F(EventLog, SavedEventsFindTheirTypesAgain)
{
    log.AddEvent("ColouredHit", 3, {5, u"x"});
    log.AddEvent("Real", 4, {0.5, 2.0});
    const std::string saved = dbtest::SaveText(log, jrx::kMDSGroup);
    // A type the file no longer has loses its type and colour.
    const std::string damaged = std::string(saved).replace(saved.find("\"Real\""), 6, "\"Gone\"");
    // A new log on the same files: it learns the types file from the record and finds each event's
    // type by name.
    Logger loaded(&files);
    ASSERT_EQ(dbtest::LoadRecord(loaded, damaged, jrx::kMDSGroup), 0) << "the record's hook binds the types";
    ASSERT_EQ(loaded.GetEvents().size(), 2u);
    EXPECT_EQ(Line(loaded.GetEvents()[0].get()), "<COLOR #0000FF><COLOR #FF0000>5</COLOR> hits x</COLOR>");
    EXPECT_EQ(loaded.GetEvents()[0]->time, 3);
    EXPECT_EQ(loaded.GetEvents()[1]->type, nullptr);
    // -1 marks an event without a colour.
    EXPECT_EQ(loaded.GetEvents()[1]->color[0], -1.0f);
    EXPECT_TRUE(loaded.changed);
}

TEST_F(EventLog, PostLoadRefusesMissingAndEscapingTypeFiles)
{
    log.AddEvent("Hit", 1, {1, u"x"});
    const std::string good = dbtest::SaveText(log, jrx::kMDSGroup);
    // A valid file waits at the climbing path, so its refusal is due to the path and not to a
    // missing file.
    files.files["../LogEventTypes.txt"] = files.files[kTypesFile];
    for (const char* name : {"Game/Configs/Missing.txt", "../LogEventTypes.txt", "/etc/LogEventTypes.txt", ""}) {
        const std::string saved = std::string(good).replace(good.find(kTypesFile), std::strlen(kTypesFile), name);
        Logger loaded(&files);
        ASSERT_EQ(dbtest::LoadRecord(loaded, saved, jrx::kMDSGroup), 0) << name;
        // The record loads without error, since its text is sound; the file name it carries is
        // judged here.
        EXPECT_EQ(loaded.PostLoad(), -1) << name;
        EXPECT_EQ(loaded.GetRootType(), nullptr) << name;
    }
}

TEST_F(EventLog, DamagedTypeFiles)
{
    // The record after LOG_EVENT_TYPES is kept if it was complete when the text ends, so the
    // second row fails but has a root. An error inside a type leaves none.
    const struct {
        const char* text;
        int result;
        bool hasRoot;
    } cases[] = {
        {"EVENT_TYPE NAME \"Root\" END_OF_EVENT_TYPE", -1, false},
        {"LOG_EVENT_TYPES EVENT_TYPE NAME \"Root\" END_OF_EVENT_TYPE", -1, true},
        {"LOG_EVENT_TYPES EVENT_TYPE NAME \"Root\" UNKNOWN END_OF_EVENT_TYPE END_OF_LOG_EVENT_TYPES", -1, false},
        {"LOG_EVENT_TYPES EVENT_TYPE NAME \"Root\"", -1, false},
        {"LOG_EVENT_TYPES EVENT_TYPE NAME \"Root\" COLOR 1 2", -1, false},
        {"LOG_EVENT_TYPES PACKAGE \"Mine\" EVENT_TYPE NAME \"Root\" END_OF_EVENT_TYPE END_OF_LOG_EVENT_TYPES", 0, true},
        {"", -1, false},
    };
    for (const auto& c : cases) {
        files.files["damaged.txt"].assign(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(log.LoadEventTypesFile("damaged.txt"), c.result) << c.text;
        // Each read starts anew: the root left by the second row is gone in the third.
        EXPECT_EQ(log.GetRootType() != nullptr, c.hasRoot) << c.text;
        EXPECT_EQ(log.AddEvent("Hit", 1, {1, u"x"}), nullptr) << c.text;
    }
    // The last row was an empty file, so a failed read leaves the package name of the row before
    // in place.
    EXPECT_STREQ(log.GetPackage().GetText(), "Mine");
    EXPECT_EQ(log.LoadEventTypesFile("nothing.txt"), -1);
}

TEST(EventLogMessages, MessageIdsAreLocalisedFromThePackage)
{
    // Keyed by package and message id, joined with a slash.
    dbtest::CTestLocalisation texts({{"Combat/ID_HIT", u"##1 trifft"}});
    vfstest::CMemoryFileSystem files;
    const std::string types =
        "LOG_EVENT_TYPES PACKAGE \"Combat\" EVENT_TYPE NAME \"Root\" END_OF_EVENT_TYPE EVENT_TYPE NAME \"Hit\" "
        "PARENT \"Root\" MESSAGE_ID \"ID_HIT\" MESSAGE \"literal\" PARAM \"INT\" END_OF_EVENT_TYPE EVENT_TYPE NAME "
        "\"Other\" PARENT \"Root\" MESSAGE_ID \"ID_NONE\" MESSAGE \"literal\" END_OF_EVENT_TYPE "
        "END_OF_LOG_EVENT_TYPES";
    files.files["types.txt"].assign(types.begin(), types.end());
    Logger log(&files);
    ASSERT_TRUE(log.SetEventTypesFile("types.txt"));
    EXPECT_EQ(dbtest::Shown(log.FindType("Hit")->GetMessage()), "##1 trifft");
    // ID_NONE has no text in the package, so the literal MESSAGE steps in; for "Hit" the localised
    // text won over it.
    EXPECT_EQ(dbtest::Shown(log.FindType("Other")->GetMessage()), "literal");
}

TEST_F(EventLog, ALogComesBackTheSameInAFreshOne)
{
    log.AddEvent("ColouredHit", 3, {5, u""});
    log.AddEvent("Real", 4, {1.5, 2.0});
    log.AddEvent("Hit", 5, {7, u"wall"});
    // Both caps are set after the three events were added, so the record holds more events than
    // its own maxEvents allows.
    log.maxEventsToPrint = 2;
    log.maxEvents = 2;
    const std::string saved = dbtest::SaveText(log, jrx::kMDSGroup);
    EXPECT_NE(saved.find("paramValue RECORD"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("LogEventParam"), std::string::npos) << saved;
    // As a 32-bit float 1.5 is 0x3FC00000, which read as an integer is 1069547520. Saving the bits
    // brings the value back exactly.
    EXPECT_NE(saved.find("intValue INT 1069547520"), std::string::npos) << "1.5 by its bits\n" << saved;
    EXPECT_NE(saved.find("stringValue WSTR \"\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("color -1"), std::string::npos) << "three floats without a tag\n" << saved;
    // The name is filled in for the record alone; in memory the type pointer takes its place.
    EXPECT_EQ(log.GetEvents()[0]->typeName.GetLength(), 0u) << "freed after saving";

    Logger loaded(&files);
    ASSERT_EQ(dbtest::LoadRecord(loaded, saved, jrx::kMDSGroup), 0);
    // Saving the loaded log must give the same text, which covers the fields not compared one by
    // one below.
    EXPECT_EQ(dbtest::SaveText(loaded, jrx::kMDSGroup), saved);
    ASSERT_EQ(loaded.GetEvents().size(), 3u) << "more than maxEvents are all loaded";
    EXPECT_EQ(loaded.GetEvents()[1]->params[0].GetFloat(), 1.5f);
    EXPECT_TRUE(loaded.GetEvents()[0]->params[1].stringValue.empty());
    // The event has no colour of its own, so the line below takes the colour of its type.
    EXPECT_EQ(loaded.GetEvents()[2]->color[0], -1.0f);
    EXPECT_EQ(Line(loaded.GetEvents()[2].get()), "<COLOR #FF8000>7 hits wall</COLOR>") << "the type's colour";
    loaded.TrimEvents();
    EXPECT_EQ(loaded.GetEvents().size(), 2u) << "cut back when the window fills its list";
}

// No event of a log is empty: "PTR 0" in the list is damage, refused, and
// nothing empty stays in the log, also when the record breaks off after it
// (the log is drawn until the game that read it goes).
TEST_F(EventLog, AnEmptySavedEventIsRefusedAsDamage)
{
    log.AddEvent("Hit", 5, {7, u"wall"});
    const std::string saved = dbtest::SaveText(log, jrx::kMDSGroup);
    ASSERT_NE(saved.find("events PARRAY 1"), std::string::npos) << saved;
    // The count is raised to 2 to match the added entry, so the empty pointer itself is the damage
    // and not a wrong count.
    const std::string two = std::string(saved).replace(saved.find("events PARRAY 1"), 15, "events PARRAY 2");
    // Replacing zero characters inserts the text before the end mark.
    const std::string after = std::string(two).replace(two.find("END_OF_events"), 0, "PTR 0\n");
    const std::string before = std::string(two).replace(two.find("PTR 1"), 0, "PTR 0\n");
    // Keeps the text up to and including "PTR 1" and then breaks off inside that event's record,
    // after the empty entry was already read.
    const std::string cut = before.substr(0, before.find("PTR 1") + 5) + "\nLogEvent RECORD\ntypeName STR";
    for (const std::string& damaged : {after, before, cut}) {
        Logger loaded(&files);
        EXPECT_EQ(dbtest::LoadRecord(loaded, damaged, jrx::kMDSGroup), -1) << damaged;
        // Checked after the failed load, because the log object lives on with whatever it had read
        // by then.
        for (const auto& event : loaded.GetEvents()) EXPECT_NE(event, nullptr);
        EXPECT_EQ(loaded.GetFirstPrintIndex(), -1) << "nothing was bound to be shown";
    }
}

TEST_F(EventLog, NegativeCapsKeepTheLogsValues)
{
    // Written by hand, because the negative caps have to stand in the record itself. The load
    // succeeds all the same, and the log keeps its defaults of 200 and 1000.
    const std::string text = "Logger RECORD\nmaxEventsToPrint INT -1\nmaxEvents INT -5\neventTypesFileName STR \"" +
                             std::string(kTypesFile) + "\"\nevents PARRAY 0\nEND_OF_events\nEND_OF_Logger\n";
    Logger loaded(&files);
    ASSERT_EQ(dbtest::LoadRecord(loaded, text, jrx::kMDSGroup), 0);
    EXPECT_EQ(loaded.maxEventsToPrint, 200);
    EXPECT_EQ(loaded.maxEvents, 1000);
}

}  // namespace
