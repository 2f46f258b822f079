// The load and save windows over the real save manager: the commands of
// each opener, the sort orders, deleting under another order, the double
// click, the name a row gives the save window, the overwrite question, the
// questions answered through the message dialog, the keys on an empty list
// and names no player would type.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/save/SaveArchive.h"
#include "app/tests/windows/FrontEndFixture.h"
#include "app/windows/LoadWnd.h"
#include "app/windows/SaveWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

using frontendtest::SSave;
using Names = std::vector<std::string>;

// Orders differ by kind: "Alpha" before "alpha" by code unit, "save"
// before "save2", equal game and real times in name order.
const std::vector<SSave> kSortedSaves = {
    {u"alpha", 10, 300, "alpha_l", 1},
    {u"Alpha", 20, 100, "Alpha_u", 0},
    {u"save2", 20, 200, "save2", 0},
    {u"save", 5, 200, "save", 1},
};

// Each test runs on this fixture: SetUp makes the profiles, Open brings up a load or save window
// for an opener mode, Select picks a row, and the test then reads back the posted commands, the
// rows and the files of profile Ann.
class SaveListTest : public frontendtest::CFrontEndTest {
protected:
    void SetUp() override
    {
        frontendtest::CFrontEndTest::SetUp();
        MakeTwoProfiles();
    }
    // Opened by the state machine's steps: mode, Show, a frame.
    template <class TWindow>
    TWindow& Open(TWindow* window, int mode)
    {
        // A test may open a window that is still shown, so it is hidden first to make each Show a
        // new opening. The mode is set before Show, so the window already knows its opener when it
        // appears.
        window->Hide();
        window->SetOpenerMode(mode);
        window->Show();
        harness->StepFrames();
        return *window;
    }
    CLoadWnd& OpenLoad(int mode) { return Open(manager->GetLoadWindow(), mode); }
    CSaveWnd& OpenSave(int mode) { return Open(manager->GetSaveWindow(), mode); }
    // The row showing `name` selected as the player selects it.
    void Select(CSaveListWnd& window, const std::string& name)
    {
        // The names come in row order, so the position of the match is also the index to select.
        // The helper returns void because the ASSERT macros need that.
        const Names names = RowNames(window.GetList());
        const auto found = std::find(names.begin(), names.end(), name);
        ASSERT_NE(found, names.end()) << name;
        window.GetList()->SelectItem(int(found - names.begin()), true);
        harness->StepFrames();
    }
    // A strategic and a tactical save of a running game, sealed with this
    // root's key.
    void MakeSealedSaves()
    {
        // The game must exist before SaveGame is called. Each save's file takes the save's name,
        // such as strategic.vfs.
        MakeGame();
        ASSERT_TRUE(Saves().SaveGame(savetest::Name(u"strategic"), nullptr, stStrategic, true, ""));
        ASSERT_TRUE(Saves().SaveGame(savetest::Name(u"tactical"), nullptr, stTactical, true, ""));
    }
    static bool Exists(const std::string& file) { return std::filesystem::exists("Profiles/Ann/Saves/" + file); }
};

TEST_F(SaveListTest, TheLoadWindowPostsTheCommandOfItsOpenerAndTheSavesType)
{
    MakeSealedSaves();
    // One row per opener: with mode 0, loading the strategic save posts 50, the tactical one 51,
    // and Cancel posts 47. Mode 7 expects 4 for all three.
    const struct {
        int mode;
        int strategic, tactical, cancel;
    } cases[] = {{0, 50, 51, 47}, {1, 59, 60, 56}, {2, 40, 41, 39}, {7, 4, 4, 4}};
    for (const auto& c : cases) {
        CLoadWnd& window = OpenLoad(c.mode);
        for (const auto& [name, command] : {std::pair{"strategic", c.strategic}, std::pair{"tactical", c.tactical}}) {
            Select(window, name);
            ASSERT_TRUE(harness->Click("ButtonLoad"));
            // The whole list is compared, so a second command posted by the same click fails too.
            // Commands of earlier clicks must no longer be in it.
            EXPECT_EQ(Commands(), std::vector<int>{command}) << c.mode << " " << name;
            EXPECT_FALSE(window.IsHidden()) << "the command's handler hides the window";
        }
        ASSERT_TRUE(harness->Click("ButtonCancel"));
        EXPECT_EQ(Commands(), std::vector<int>{c.cancel}) << c.mode;
        // The window is still shown after Cancel, so Escape can be tried on the same opening and
        // must post the same command once more.
        harness->Key(plat::VK_ESCAPE);
        EXPECT_EQ(Commands(), std::vector<int>{c.cancel}) << "Escape cancels: " << c.mode;
    }
}

TEST_F(SaveListTest, TheSaveManagerListsNoTypeButStrategicAndTactical)
{
    std::vector<SSave> saves = kSortedSaves;
    // The last field is the save's type. With this fifth save of type 2 on disk, the list must
    // still have four rows.
    saves.push_back({u"third kind", 1, 0, "third", 2});
    WriteSaves("Ann", saves);
    EXPECT_EQ(RowNames(OpenLoad(2).GetList()).size(), kSortedSaves.size());
}

TEST_F(SaveListTest, AChangedSaveIsRefusedWithItsMessageAndTheWindowStays)
{
    MakeSealedSaves();
    const std::string path = "Profiles/Ann/Saves/strategic.vfs";
    SaveEntries entries;
    ASSERT_EQ(ReadSaveArchive(path.c_str(), true, entries), 0);
    // One bit flips in the middle of the entry and the archive is then written anew in its proper
    // form, so the refusal must come from the check of the contents and not from a broken archive.
    entries["strat_game"][entries["strat_game"].size() / 2] ^= 1;
    ASSERT_EQ(WriteSaveArchiveFile(path.c_str(), {entries.begin(), entries.end()}), 0);
    CLoadWnd& window = OpenLoad(2);
    Select(window, "strategic");
    // The message is answered with 4, the answer that confirms a deletion in the tests below, and
    // even so no load command may follow.
    AnswerSaveDialogs(4);
    ASSERT_TRUE(harness->Click("ButtonLoad"));
    ASSERT_EQ(shown.size(), 1u) << "the refusal";
    EXPECT_NE(shown[0].find("strategic.vfs"), std::string::npos) << shown[0];
    EXPECT_EQ(Commands(), std::vector<int>{});
    EXPECT_FALSE(window.IsHidden());
}

TEST_F(SaveListTest, TheSaveWindowSavesForItsOpenerAndNeverForAnother)
{
    MakeGame();
    // A saved value of 0 marks an opener for which nothing may be saved: mode 3 leaves no file,
    // posts nothing and keeps the window open. Its type of -1 is never compared.
    const struct {
        int mode;
        const char16_t* name;
        int saved, cancel;
        int type;
    } cases[] = {{0, u"Globe", 49, 48, 0}, {1, u"Battle", 58, 57, 1}, {3, u"Never", 0, 4, -1}};
    for (const auto& c : cases) {
        CSaveWnd& window = OpenSave(c.mode);
        FindControl(&window, "Editbox")->SetCaption(savetest::Name(c.name), false);
        // ButtonSave is disabled while the name is empty, so a frame passes between setting the
        // name and the click.
        harness->StepFrames();
        ASSERT_TRUE(harness->Click("ButtonSave"));
        const std::string file = wndtest::ShownText(savetest::Name(c.name)) + ".vfs";
        EXPECT_EQ(Exists(file), c.saved != 0) << c.mode;
        EXPECT_EQ(Commands(), c.saved ? std::vector<int>{c.saved} : std::vector<int>{}) << c.mode;
        EXPECT_EQ(window.IsHidden(), c.saved != 0);
        if (c.saved) {
            const auto& list = Saves().GetSaveInfos();
            // The entry is looked up by its name, so the check does not depend on where the
            // manager puts the new save in its list.
            const auto entry = std::find_if(list.begin(), list.end(),
                                            [&](const SSaveInfo& info) { return info.name.GetWide().Equals(c.name); });
            ASSERT_NE(entry, list.end()) << c.mode;
            EXPECT_EQ(entry->saveType, c.type);
            // A successful save hides the window, so it is opened again for the Cancel check. With
            // mode 3 it is still open.
            OpenSave(c.mode);
        }
        ASSERT_TRUE(harness->Click("ButtonCancel"));
        EXPECT_EQ(Commands(), std::vector<int>{c.cancel}) << c.mode;
    }
}

TEST_F(SaveListTest, ARowGivesItsNameAndTheOverwriteQuestionAnsweredCancelKeepsTheWindow)
{
    MakeGame();
    WriteSaves("Ann", {{u"Mine", 1, 0, "Mine", 0}});
    CSaveWnd& window = OpenSave(0);
    EXPECT_FALSE(IsEnabled(&window, "ButtonSave")) << "an empty name";
    ASSERT_TRUE(harness->Click("ControlItem"));
    EXPECT_EQ(wndtest::ShownText(FindControl(&window, "Editbox")), "Mine");
    harness->StepFrames();
    AnswerSaveDialogs(2);
    ASSERT_TRUE(harness->Click("ButtonSave"));
    EXPECT_EQ(shown.size(), 1u) << "the overwrite question";
    EXPECT_EQ(Commands(), std::vector<int>{});
    EXPECT_FALSE(window.IsHidden());
    // WriteSaves leaves an empty file, while a real save has contents. A size of 0 therefore
    // proves that nothing was written over it.
    EXPECT_EQ(std::filesystem::file_size("Profiles/Ann/Saves/Mine.vfs"), 0u) << "the old save stays";
}

TEST_F(SaveListTest, EachSortKindOrdersTheRowsAndTheNextOpeningKeepsIt)
{
    WriteSaves("Ann", kSortedSaves);
    // Types go upwards and both times downwards. By game time alpha (300) leads, save and save2
    // (200 each) follow in name order, and Alpha (100) is last. SortType and SortRealTime expect
    // the same rows, but each case differs from the one before it, so a click that changes nothing
    // is noticed.
    const struct {
        const char* item;
        Names order;
    } cases[] = {
        {"SortType", {"Alpha", "save2", "alpha", "save"}},
        {"SortName", {"Alpha", "alpha", "save", "save2"}},
        {"SortGameTime", {"alpha", "save", "save2", "Alpha"}},
        {"SortRealTime", {"Alpha", "save2", "alpha", "save"}},
    };
    for (const auto& c : cases) {
        CLoadWnd& window = OpenLoad(2);
        ASSERT_TRUE(harness->Click(c.item));
        EXPECT_EQ(RowNames(window.GetList()), c.order) << c.item;
        // Only the opening is repeated here, without a click on a sort item, so the order must
        // have outlived the hiding of the window.
        OpenLoad(2);
        EXPECT_EQ(RowNames(window.GetList()), c.order) << "the list follows the checked order: " << c.item;
    }
}

TEST_F(SaveListTest, DeleteRemovesTheSaveItsQuestionNamedWhateverTheOrderAfterwards)
{
    WriteSaves("Ann", kSortedSaves);
    CLoadWnd& window = OpenLoad(2);
    ASSERT_TRUE(harness->Click("SortName"));
    Select(window, "save");
    std::string caption;
    // The list changes while the question is open. By name, save stands at index 2 of Alpha,
    // alpha, save, save2; once Aaron is added, index 2 is alpha. A deletion by the remembered
    // index would remove the wrong save, so the one named in the question must be found again.
    Saves().SetDialog([&](int, const tvk::CMLString& asked, const tvk::CMLString&, CGUIWnd*) {
        caption = wndtest::ShownText(asked);
        // Meanwhile another save appears before it in every order.
        std::vector<SSave> more = kSortedSaves;
        more.push_back({u"Aaron", 1, 1, "Aaron", 0});
        WriteSaves("Ann", more);
        return 4;
    });
    ASSERT_TRUE(harness->Click("ButtonDelete"));
    EXPECT_EQ(caption, "save");
    EXPECT_FALSE(Exists("save.vfs"));
    // The files of alpha and Alpha have names that differ in more than case, because a file system
    // that ignores case would hold Alpha.vfs and alpha.vfs as one file.
    for (const char* kept : {"alpha_l.vfs", "Alpha_u.vfs", "save2.vfs", "Aaron.vfs"}) EXPECT_TRUE(Exists(kept)) << kept;
    EXPECT_EQ(RowNames(window.GetList()), (Names{"Aaron", "Alpha", "alpha", "save2"}));
    // The selected save is gone and no other row takes over the selection, so there is nothing to
    // delete.
    EXPECT_FALSE(IsEnabled(&window, "ButtonDelete"));

    AnswerSaveDialogs(2);
    Select(window, "alpha");
    harness->Key(plat::VK_DELETE);
    EXPECT_TRUE(Exists("alpha_l.vfs")) << "Cancel keeps the save";
}

TEST_F(SaveListTest, ADoubleClickOnARowLoadsIt)
{
    MakeSealedSaves();
    CLoadWnd& window = OpenLoad(2);
    // The expected command depends on which save stands in the first row, so the order is read
    // from the list before the double click: 41 for the tactical save, 40 for the strategic one.
    const Names rows = RowNames(window.GetList());
    ASSERT_TRUE(harness->DoubleClick("LabelName"));
    harness->StepFrames();
    EXPECT_EQ(Commands(), std::vector<int>{rows.front() == "tactical" ? 41 : 40});
}

TEST_F(SaveListTest, UpAndDownOnAnEmptyListChangeNothing)
{
    CLoadWnd& window = OpenLoad(2);
    // The list is made active first so that the arrow keys are meant for it. With no rows the
    // selection must stay at -1, and Return must not load anything.
    window.GetList()->ActivateChain(true);
    for (const int key : {plat::VK_DOWN, plat::VK_UP}) EXPECT_EQ(window.OnKeyDown(key, 1, 0), 0);
    harness->StepFrames();
    EXPECT_EQ(window.GetList()->GetSelectedIndex(), -1);
    EXPECT_FALSE(IsEnabled(&window, "ButtonLoad"));
    EXPECT_FALSE(IsEnabled(&window, "ButtonDelete"));
    harness->Key(plat::VK_RETURN);
    EXPECT_EQ(Commands(), std::vector<int>{});
}

TEST_F(SaveListTest, NamesNoPlayerWouldTypeListSortAndDelete)
{
    // The three names are a very long one, one with control characters and a terminal escape
    // sequence, and one with marks that change the writing direction.
    const std::u16string longName(10000, u'w');
    const std::u16string control = u"a\u0001\u0007\u001b[2Jb";
    const std::u16string bidi = u"\u202Eevil\u202C\u200F\u2066x";
    WriteSaves("Ann", {{longName, 1, 0, "long", 0}, {control, 2, 0, "control", 1}, {bidi, 3, 0, "bidi", 0}});
    CLoadWnd& window = OpenLoad(2);
    ASSERT_EQ(window.GetList()->GetItemCount(), 3);
    ASSERT_TRUE(harness->Click("SortName"));
    // By code unit the rows are control (starts with a), long (starts with w) and bidi (starts
    // with U+202E). Row 0 is therefore the control name, and row 1, deleted below, is the long
    // one.
    const tvk::CWString& first = FindControl(window.GetList()->GetItem(0), "LabelName")->GetCaption().GetWide();
    EXPECT_EQ(std::u16string(first.CStr(), size_t(first.GetLength())), control) << "shown as they are";
    AnswerSaveDialogs(4);
    window.GetList()->SelectItem(1, true);
    harness->StepFrames();
    ASSERT_TRUE(harness->Click("ButtonDelete"));
    EXPECT_FALSE(Exists("long.vfs"));
    EXPECT_EQ(window.GetList()->GetItemCount(), 2);
}

TEST_F(SaveListTest, TheMessageDialogAnswersTheDeleteAndOverwriteQuestions)
{
    MakeGame();
    // Unlike the tests that answer through AnswerSaveDialogs, these cases press the dialog's own
    // buttons. Only a confirmed overwrite posts a command, 49, the save command of mode 0.
    const struct {
        bool overwrite;  // else delete
        const char* button;
        std::vector<int> posted;
    } cases[] = {
        {false, "ButtonCancel", {}},
        {false, "ButtonOk", {}},
        {true, "ButtonCancel", {}},
        {true, "ButtonOk", {49}},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.overwrite ? "overwrite " : "delete ") + c.button;
        // The previous round may have deleted or overwritten Mine, so each round starts again from
        // an empty file.
        WriteSaves("Ann", {{u"Mine", 1, 0, "Mine", 0}});
        // The two windows are different types, so one branch is cast to the shared base to give
        // the conditional a common type.
        CSaveListWnd& window = c.overwrite ? static_cast<CSaveListWnd&>(OpenSave(0)) : OpenLoad(2);
        // In the save window, selecting the row also puts Mine into the name box, which is what
        // makes ButtonSave ask about overwriting.
        Select(window, "Mine");
        std::string asked;
        AnswerDialog(c.button, &asked);
        ASSERT_TRUE(harness->Click(c.overwrite ? "ButtonSave" : "ButtonDelete")) << name;
        // An answer still waiting here would mean that the dialog never appeared.
        EXPECT_FALSE(harness->HasPendingAnswers()) << name;
        EXPECT_EQ(asked, DialogText(c.overwrite ? "ID_BODY_TEXT_OVER_SAVE" : "ID_MSG_DELETE_SAVE")) << name;
        EXPECT_EQ(Commands(), c.posted) << name;
        EXPECT_EQ(window.IsHidden(), !c.posted.empty()) << name;
        const bool answeredOk = std::string(c.button) == "ButtonOk";
        // Overwriting shows in the file's size, which grows from 0 only after ButtonOk. Deleting
        // shows in whether the file is still there.
        if (c.overwrite)
            EXPECT_EQ(std::filesystem::file_size("Profiles/Ann/Saves/Mine.vfs") > 0, answeredOk) << name;
        else
            EXPECT_EQ(Exists("Mine.vfs"), !answeredOk) << name;
    }
}

}  // namespace
