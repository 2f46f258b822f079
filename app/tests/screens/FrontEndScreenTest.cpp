// The front end as a player meets it in the running program, from a
// writable root holding two profiles: the main menu over its picture with
// both profiles' rows (the current one highlighted), the new game window
// and the load window (its picked row highlighted) reached by
// their keys, two saves the save manager's seal refuses (one sealed under
// another root's "SaveKey.bin", one with a byte changed) and an archive cut
// short, listed as unreadable: each load shows the refusal over the load
// window, which stays, and Escape leads back to the main menu, drawn again;
// the unreadable one is then deleted from its row. The frames are
// kept as "front_end_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/GameContext.h"
#include "app/save/SaveArchive.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace fs = std::filesystem;

namespace {

using gametest::kBlack;
using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

// The looks of the shipped window files.
constexpr SPixel kProfileRowFace = {44, 50, 62};
constexpr SPixel kPickedProfileRowFace = {64, 96, 156};
constexpr SPixel kNewGameClear = {24, 28, 36};

class FrontEndScreenTest : public gametest::CGameRunTest {
protected:
    // Runs the game from `from` once to make the profiles and a strategic
    // save of each name with a running game; the game then quits.
    void MakeSaves(const fs::path& from, const std::vector<const char16_t*>& profiles,
                   const std::vector<const char16_t*>& saves)
    {
        const int code = Run(from, [&](CGameWndManager& game) {
            for (const char16_t* profile : profiles)
                EXPECT_TRUE(game.GetProfileManager().CreateProfile(savetest::Name(profile), 1, 1, false));
            CreateSharedData(&game);
            CreateGameContext();
            for (const char16_t* save : saves)
                EXPECT_TRUE(
                    game.GetProfileManager().GetLoadSave().SaveGame(savetest::Name(save), nullptr, 0, true, ""));
            game.GetDesktop()->PostCommand(1, nullptr);
        });
        EXPECT_EQ(code, 0);
    }
};

// The shown labels with a caption below `parent`.
std::vector<const CGUIWnd*> LabelsOf(const CGUIWnd* parent)
{
    std::vector<const CGUIWnd*> labels;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        const auto* child = dynamic_cast<const CGUIControl*>(parent->GetChild(i));
        if (!child || child->IsHidden()) continue;
        if (child->GetControlType() == CGUIControl::ctLabel && child->GetCaption().GetWide().GetLength() > 0)
            labels.push_back(child);
        for (const CGUIWnd* below : LabelsOf(child)) labels.push_back(below);
    }
    return labels;
}

// The row of the list whose text (or "LabelName") is `name`, or -1.
int RowOf(CGUIListBox* list, const std::string& name)
{
    for (int row = 0; list && row < list->GetItemCount(); ++row) {
        const CGUIWnd* label = FindControl(list->GetItem(row), "LabelName");
        const tvk::CWString& text = (label ? label : list->GetItem(row))->GetCaption().GetWide();
        if (std::string(text.CStr(), text.CStr() + text.GetLength()) == name) return row;
    }
    return -1;
}

TEST_F(FrontEndScreenTest, TheMenusAreDrawnAndSavesOfAnotherRootOrChangedAreRefused)
{
    // A save sealed under another root (below XDG_DATA_HOME) ...
    fs::create_directories(dir / "elsewhere");
    MakeSaves(dir / "elsewhere", {u"Ann"}, {u"Foreign"});
    // ... and this root's profiles with a save whose byte then changes.
    MakeSaves(run, {u"Bob", u"Ann"}, {u"Changed"});
    const fs::path saves = run / "Profiles/Ann/Saves";
    ASSERT_TRUE(fs::copy_file(dir / "xdg/vyx/Profiles/Ann/Saves/Foreign.vfs", saves / "Foreign.vfs"));
    SaveEntries entries;
    const std::string changed = (saves / "Changed.vfs").string();
    ASSERT_EQ(ReadSaveArchive(changed.c_str(), true, entries), 0);
    ASSERT_FALSE(entries["strat_game"].empty());
    entries["strat_game"][entries["strat_game"].size() / 2] ^= 1;
    ASSERT_EQ(WriteSaveArchiveFile(changed.c_str(), {entries.begin(), entries.end()}), 0);
    // An archive cut short: its save information cannot be read.
    vfstest::WritePlain((saves / "Broken.vfs").string(), "VFS\x01");

    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    std::string refused[3], refusalText[3];
    const auto mainMenuShown = [&] { return !manager->GetMainMenuWindow()->IsHidden(); };
    const auto checkMainMenu = [&](const SScreenshot& shot) {
        CMainMenuWnd* menu = manager->GetMainMenuWindow();
        CGUIListBox* list = GetListBox(menu, "ListboxGames");
        ASSERT_EQ(list->GetItemCount(), 2);
        ASSERT_GE(list->GetSelectedIndex(), 0) << "the current profile's row";
        for (int row = 0; row < 2; ++row) {
            // The current profile's row stands out.
            const SPixel& face = row == list->GetSelectedIndex() ? kPickedProfileRowFace : kProfileRowFace;
            EXPECT_GT(screen.ShareNear(shot, *list->GetItem(row), face, 2), 0.5) << row;
            EXPECT_GT(screen.CountApart(shot, *list->GetItem(row), face, 2), 20) << "the name is drawn: " << row;
        }
        // The picture lies under the title of the list.
        EXPECT_LT(screen.ShareNear(shot, *FindControl(menu, "LabelProfiles"), kBlack), 0.5) << "the picture";
        EXPECT_LT(screen.ShareNear(shot, *FindControl(menu, "LabelProfiles"), kProfileRowFace), 0.05);
    };
    const auto refuse = [&](const char* save, std::string& asked, std::string& expected, const char* textId) {
        screen.Then([&, save] {
            CLoadWnd* load = manager->GetLoadWindow();
            load->GetList()->SelectItem(RowOf(load->GetList(), save), true);
        });
        gametest::Frames(screen, 2);
        screen.Shoot(std::string("front_end_picked_") + save);
        screen.Check(std::string("front_end_picked_") + save, [&](const SScreenshot& shot) {
            CGUIListBox* list = manager->GetLoadWindow()->GetList();
            for (int row = 0; row < list->GetItemCount(); ++row) {
                const bool picked = row == list->GetSelectedIndex();
                EXPECT_GT(
                    screen.ShareNear(shot, *list->GetItem(row), picked ? kPickedProfileRowFace : kProfileRowFace, 2),
                    0.5)
                    << "row " << row << (picked ? ", the picked one," : "") << " in its face";
            }
            screen.PostKey(plat::VK_RETURN);
        });
        screen.WaitFor([&] { return !manager->GetDialog(3)->IsHidden(); });
        screen.Shoot(std::string("front_end_refused_") + save);
        screen.Check(std::string("front_end_refused_") + save, [&, textId](const SScreenshot& shot) {
            auto* dialog = dynamic_cast<CVYXDialogWnd*>(manager->GetDialog(3));
            asked = gametest::DrawnText(dialog->GetBodyLabel());
            expected = gametest::LocalisedText(*manager, "VYXDialogWnd", textId);
            EXPECT_GT(screen.ShareNear(shot, *FindControl(dialog, "ButtonOk"), kButtonFace, 3), 0.5);
            EXPECT_FALSE(manager->GetLoadWindow()->IsHidden()) << "the load window stays under its message";
            screen.PostKey(plat::VK_RETURN);
        });
        screen.WaitFor([&] { return manager->GetDialog(3)->IsHidden(); },
                       [&] {
                           EXPECT_FALSE(manager->GetLoadWindow()->IsHidden());
                           EXPECT_EQ(manager->GetStateMachine().GetState(), asMainLoad) << "nothing was loaded";
                           screen.PostKey(plat::VK_ESCAPE);
                       });
        screen.WaitFor(mainMenuShown);
        screen.Shoot(std::string("front_end_after_") + save);
        screen.Check(std::string("front_end_after_") + save, checkMainMenu);
    };

    screen.WaitFor(mainMenuShown);
    screen.Shoot("front_end_main_menu");
    screen.Check("front_end_main_menu", [&](const SScreenshot& shot) {
        checkMainMenu(shot);
        screen.PostKey('N');
    });
    screen.WaitFor([&] { return !manager->GetNewGameWindow()->IsHidden(); });
    screen.Shoot("front_end_new_game");
    screen.Check("front_end_new_game", [&](const SScreenshot& shot) {
        CNewGameWnd* window = manager->GetNewGameWindow();
        EXPECT_TRUE(manager->GetMainMenuWindow()->IsHidden());
        EXPECT_GT(screen.ShareNear(shot, *FindControl(window, "ButtonStartGame"), kButtonFace, 3), 0.5);
        EXPECT_GT(screen.CountApart(shot, *FindControl(window, "LabelTitle"), kNewGameClear), 20) << "the title";
        // Its labels are light on the dark face; their letters are drawn
        // smoothed, so few pixels carry the full colour.
        const auto light = [](const SPixel& p) { return std::min({p[0], p[1], p[2]}) > 150; };
        for (const CGUIWnd* label : LabelsOf(window)) {
            int letters = 0;
            for (const int row : screen.RowProfileOf(shot, *label, light)) letters += row;
            EXPECT_GT(letters, 4) << label->GetName().CStr();
        }
        // The choices' captions stand beside their boxes.
        for (const char* choice : {"TabSingle", "TabSeparate", "CheckboxTutorial"})
            EXPECT_EQ(screen.CaptionBesideBox(shot, *FindControl(window, choice)), "");
        // Captions a player reads on a window the size of the screen: no
        // smaller than the game's normal text.
        const FontManager& fonts = *window->GetDesktop()->GetFontManager();
        const int normal = fonts.GetCharHeight(fonts.FindFont("Normal"));
        for (const char* caption : {"LabelProfileName", "TabSingle", "CheckboxTutorial", "ButtonStartGame"})
            EXPECT_GE(fonts.GetCharHeight(FindControl(window, caption)->GetFontId()), normal) << caption;
        EXPECT_GT(fonts.GetCharHeight(FindControl(window, "LabelTitle")->GetFontId()), normal) << "the title";
        window->GetDesktop()->PostCommand(CNewGameWnd::kCancelCommand, window);
    });
    screen.WaitFor(mainMenuShown, [&] { screen.PostKey('L'); });
    screen.WaitFor([&] { return !manager->GetLoadWindow()->IsHidden(); });
    screen.Shoot("front_end_load");
    screen.Check("front_end_load", [&](const SScreenshot& shot) {
        CGUIListBox* list = manager->GetLoadWindow()->GetList();
        ASSERT_EQ(list->GetItemCount(), 3);
        for (int row = 0; row < 3; ++row)
            EXPECT_GT(screen.CountApart(shot, *FindControl(list->GetItem(row), "LabelName"), kProfileRowFace), 20)
                << row;
        // The unreadable archive's row says so where the others show a date.
        const int broken = RowOf(list, "Broken.vfs");
        ASSERT_GE(broken, 0);
        const CGUIWnd* said = FindControl(list->GetItem(broken), "LabelSystemTime");
        EXPECT_EQ(gametest::DrawnText(said), gametest::LocalisedText(*manager, "LoadWnd", "ID_SAVE_UNREADABLE"));
        EXPECT_GT(screen.CountApart(shot, *said, kProfileRowFace), 20) << "its mark is drawn";
    });
    refuse("Foreign", refused[0], refusalText[0], "ID_MSG_SAVE_REFUSED");
    const auto openLoad = [&] {
        screen.Then([&] { screen.PostKey('L'); });
        screen.WaitFor([&] { return !manager->GetLoadWindow()->IsHidden(); });
    };
    openLoad();
    refuse("Changed", refused[1], refusalText[1], "ID_MSG_SAVE_REFUSED");
    openLoad();
    refuse("Broken.vfs", refused[2], refusalText[2], "ID_MSG_SAVE_UNREADABLE");
    // The unreadable save is deleted as any other: Delete, then OK.
    openLoad();
    screen.Then([&] {
        CGUIListBox* list = manager->GetLoadWindow()->GetList();
        list->SelectItem(RowOf(list, "Broken.vfs"), true);
    });
    gametest::Frames(screen, 2);
    screen.Then([&] { screen.PostKey(plat::VK_DELETE); });
    screen.WaitFor([&] { return !manager->GetDialog(3)->IsHidden(); }, [&] { screen.PostKey(plat::VK_RETURN); });
    screen.WaitFor([&] { return manager->GetDialog(3)->IsHidden(); });
    gametest::Frames(screen, 2);
    screen.Shoot("front_end_deleted");
    screen.Check("front_end_deleted", [&](const SScreenshot& shot) {
        CGUIListBox* list = manager->GetLoadWindow()->GetList();
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(RowOf(list, "Broken.vfs"), -1);
        for (int row = 0; row < 2; ++row)
            EXPECT_GT(screen.CountApart(shot, *FindControl(list->GetItem(row), "LabelName"), kProfileRowFace), 20)
                << row;
        screen.PostKey(plat::VK_ESCAPE);
    });
    screen.WaitFor(mainMenuShown);
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
    for (int save = 0; save < 3; ++save)
        EXPECT_EQ(refused[save].rfind(refusalText[save], 0), 0u) << refused[save] << " begins with the refusal's text";
    EXPECT_NE(refusalText[2], refusalText[0]) << "the unreadable save has a message of its own";
    EXPECT_TRUE(fs::exists(saves / "Foreign.vfs")) << "a refused save is kept";
    EXPECT_FALSE(fs::exists(saves / "Broken.vfs")) << "the unreadable save was deleted";
}

}  // namespace
