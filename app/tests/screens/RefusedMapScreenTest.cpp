// A map that reads but breaks a rule its reader relies on, packed into a
// mod archive beside the game's data as a mod brings it, given to the
// first battle of a new game in the running program: the program goes on,
// the battle is fought without the map, and the player is told in the
// game's dialog that the map was refused and why. The frames are kept as
// "refused_map_*.tga".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/windows/NewGameWnd.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace refusedmap {

namespace fs = std::filesystem;
using gametest::CGameScreen;

constexpr int kMessageDialog = 3;
constexpr const char* kFirstMap = "Game/Maps/humans_excavation_01.cfg";

// A mod archive `archive` holding `path` with `text`, packed compressed as
// the archive tool packs a folder.
void PackMod(const fs::path& archive, const char* path, const std::string& text)
{
    const fs::path folder = archive.parent_path() / "mod_source";
    fs::create_directories((folder / path).parent_path());
    vfstest::WritePlain((folder / path).string(), text);
    tvk::CFatVirtualFileSystem fat(archive.c_str(), tvk::afRead | tvk::afWritable | tvk::afCreate, 256,
                                   tvk::kFatDefaultClusterSize, 64);
    ASSERT_TRUE(fat.IsOpen()) << archive;
    ASSERT_EQ(fat.AddDirectory(folder.c_str(), 1, "", 1), 0) << archive;
    fs::remove_all(folder);
}

class RefusedMapScreenTest : public gametest::CGameRunTest {
protected:
    int32_t State() const { return manager->GetStateMachine().GetState(); }
    CVYXDialogWnd* Dialog() const { return dynamic_cast<CVYXDialogWnd*>(manager->GetDialog(kMessageDialog)); }

    CGameWndManager* manager = nullptr;
};

TEST_F(RefusedMapScreenTest, ARefusedMapIsToldAndTheBattleGoesOnWithoutIt)
{
    const struct {
        const char* name;
        std::string map;
        const char* reason;
    } cases[] = {
        {"no_tree",
         "CONFIG_VERSION 16\nCOMPONENTS_CONFIG\nCOMPONENTS\nCOMPONENT\nNAME \"box\"\nXSIZE 4\nYSIZE 4\nZSIZE 4\n"
         "END_OF_COMPONENT\nEND_OF_COMPONENTS\nEND_OF_COMPONENTS_CONFIG\n",
         "it holds no tree to build"},
        {"unknown_kind", "MAP_OF_ANOTHER_KIND\n", "it is neither a components nor a scene configuration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path mod = run / "mod1.vfs";
        PackMod(mod, kFirstMap, c.map);
        CGameScreen screen;
        std::string caption, text;
        screen.WaitFor([this] { return manager->GetMainMenuWindow()->IsActive(); });
        screen.Then([this] { manager->GetDesktop()->PostCommand(17, nullptr); });
        screen.WaitFor([this] { return State() == asNewGame; },
                       [this] {
                           CNewGameWnd* window = manager->GetNewGameWindow();
                           window->GetDesktop()->PostCommand(CNewGameWnd::kStartCommand, window);
                       });
        screen.Step("the refusal told", 1200);
        screen.WaitFor([this] {
            const CVYXDialogWnd* dialog = Dialog();
            return dialog && !dialog->IsHidden() &&
                   gametest::DrawnText(dialog->GetBodyLabel()).find("cannot be used") != std::string::npos;
        });
        screen.Shoot(std::string("refused_map_") + c.name);
        screen.Check(std::string("refused_map_") + c.name, [&](const gametest::SScreenshot&) {
            text = gametest::DrawnText(Dialog()->GetBodyLabel());
            caption = gametest::LocalisedText(*manager, "TactGameWnd", "ID_MAP_REFUSED");
        });
        screen.ClickAtRest([this] { return Dialog(); }, "ButtonOk");
        screen.WaitFor([this] { return !manager->IsDialogRunning(); });
        gametest::Frames(screen, 20);
        screen.Quit();
        EXPECT_EQ(PlayOnANewProfile(screen, manager), 0) << "the program goes on after the refusal";
        EXPECT_EQ(text.rfind(caption, 0), 0u) << text << " begins with the refusal's text";
        EXPECT_NE(text.find(kFirstMap), std::string::npos) << text << " names the map";
        EXPECT_NE(text.find(c.reason), std::string::npos) << text << " says why";
        fs::remove(mod);
        fs::remove_all(run / "Profiles");
    }
}

}  // namespace refusedmap
