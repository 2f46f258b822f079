// The screen audit over every window a new player meets, through the
// running program and its input alone, with the program started at each
// size players' displays have (16:9, 16:10, 5:4, 4:3), the tutorials on at
// some and off at others: the front end (the
// main menu, every page of the options and the key capture, the credits,
// the new game window, the loading screen), the opening battle (its
// objectives, the tutorial pages, the battle window with the soldiers'
// panels, the minimap and the target panel, the system menu, the
// equipment window, the abort question) and, the battle left, the globe
// with the base's and a territory's panels, each report panel opened by
// its handle where the frame shows it, every strategic window (with
// the tutorial pages they bring), the system menu, the save and load
// windows and the quit question. Every frame kept is audited
// (CGameScreen::Audit) and the walk fails on any finding the expected
// list does not hold; the soldiers on the battle ground and the base on
// the globe must be drawn where they project. Frames are kept as
// "e2e_walk_<size>_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySlot.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "TactGameLib/Gui/TactEquipmentWnd.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/GlobePoints.h"
#include "app/windows/OptionsKeyList.h"
#include "app/windows/OptionsWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;
using gametest::SScreenshot;

struct SWalk {
    const char* name;
    int width, height;
    bool tutorials;
};

// The shapes of players' displays: 16:9 (two sizes), 16:10, 5:4 and 4:3.
const SWalk kWalks[] = {{"1920x1080", 1920, 1080, true},
                        {"1366x768", 1366, 768, false},
                        {"1280x800", 1280, 800, true},
                        {"1280x1024", 1280, 1024, true},
                        {"1024x768", 1024, 768, false}};

// The walk by its size in test names and reports.
void PrintTo(const SWalk& walk, std::ostream* out)
{
    *out << walk.name << (walk.tutorials ? " with" : " without") << " the tutorials";
}

// The pages of the options' "TabSheetMain", in order.
constexpr const char* kOptionTabs[] = {"TabVideo", "TabSound", "TabStrategic", "TabTactical", "TabTacticalSettings",
                                       "TabKeys"};
constexpr int kKeyPage = 5;
// The strategic windows by the globe's navigation buttons (window kinds 2
// to 11 in this order).
constexpr const char* kStrategicButtons[] = {"ButtonBase",      "ButtonOverview", "ButtonResearch", "ButtonManufacture",
                                             "ButtonStorage",   "ButtonPeople",   "ButtonSquads",   "ButtonEquipment",
                                             "ButtonDiplomacy", "ButtonLibrary"};
// The globe's report panels, each slid to a side with its handle.
constexpr const char* kReportPanels[] = {"ContainerResearchWnd", "ContainerManufactureWnd", "ContainerOtherWnd",
                                         "ContainerEventWnd",    "ContainerDiplomacyWnd",   "ContainerSolarActivity"};
// The globe's panel of the resources in store.
constexpr const char* kResourcesPanel = "ContainerGlobalInformation";
// Frames without a tutorial page after which no further page follows.
constexpr int kHintQuietFrames = 30;

class ScreenWalkTest : public gametest::CCampaignRunTest, public testing::WithParamInterface<SWalk> {
protected:
    void SetUp() override
    {
        gametest::CCampaignRunTest::SetUp();
        arguments = ArgumentsAtSize(GetParam().width, GetParam().height);
    }
};

// One walk: the frames it keeps and the player's words.
class CWalk {
public:
    CWalk(CPlayer& player, const SWalk& walk)
        : player(player), screen(player.screen), manager(player.manager), walk(walk)
    {}

    // The frame kept and audited as "walk_<size>_<name>", the window (or
    // its control `control`) drawn in it.
    void Keep(const std::string& name, std::function<CGUIWnd*()> window, const char* control = nullptr)
    {
        player.Keep(std::string("walk_") + walk.name + "_" + name, std::move(window), control);
    }
    // The frame kept as "walk_<size>_<name>": where it shows no GUI (the
    // bars a display of another shape leaves above and below the 4:3 area,
    // and with `sides` those beside it, which a window no wider than that
    // area leaves), the game's backdrop is drawn, not the black of the
    // clear colour.
    void ExpectTheBarsShowTheBackdrop(const std::string& name, bool sides);
    // Waits until the window shows and has rested for a few frames.
    void WaitShown(std::function<CGUIWnd*()> window)
    {
        screen.WaitFor([window] { return window() && !window()->IsHidden(); });
        player.Frames(CPlayer::kRestFrames);
    }
    // Every tutorial page that shows is audited and closed by its Ok, until
    // none has shown for a while (nothing with the tutorials off).
    void AuditTheHints(const std::string& where);

    // The strategic window of `kind` reached from the globe by `button`
    // (kind 0: the globe again), whatever the game opens meanwhile.
    void ReachFromTheGlobe(int kind, const char* button);

    void FrontEnd();
    void Battle();
    void StanceButtonsShowTheirFigures();
    void Globe();
    // A click on the slide handle of the globe's panel `panel`.
    void ClickTheSlideHandle(const char* panel);
    // No pixel of a text of the resources panel is drawn over the bare face
    // of the base's panel lifted over it.
    void ExpectNoTextThroughTheBasePanel(const SScreenshot& shot);
    void StrategicWindows();
    void SystemMenuSaveLoadAndQuit();

    CGUIWnd* Menu() const { return manager->GetMainMenuWindow(); }
    CGUIWnd* Options() const { return manager->GetOptionsWindow(); }
    CGUIWnd* BattleWindow() const { return manager->GetTactGameWnd(); }
    CGUIWnd* GlobeWindow() const { return manager->GetGeosphereWnd(); }
    CGUIWnd* Dialog() const { return manager->GetDialog(3); }

private:
    CPlayer& player;
    CGameScreen& screen;
    CGameWndManager*& manager;
    const SWalk walk;
    int hints = 0;
};

void CWalk::ExpectTheBarsShowTheBackdrop(const std::string& name, bool sides)
{
    screen.Check(std::string("e2e_walk_") + walk.name + "_" + name, [this, name, sides](const SScreenshot& shot) {
        const DesktopWnd& desktop = *manager->GetDesktop();
        const int left = desktop.GetOffsetX(), right = left + desktop.GetViewWidth();
        const int top = desktop.GetOffsetY(), bottom = top + desktop.GetViewHeight();
        int bars = 0, black = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                if (y >= top && y < bottom && (!sides || (x >= left && x < right))) continue;
                const gametest::SPixel p = shot.At(x, y);
                ++bars;
                black += std::max({p[0], p[1], p[2]}) < 8 ? 1 : 0;
            }
        EXPECT_EQ(black, 0) << name << ": black pixels among the " << bars
                            << " pixels of the bars beside the GUI's area";
    });
}

void CWalk::AuditTheHints(const std::string& where)
{
    if (!walk.tutorials) return;
    struct SHints {
        int quiet = 0, rest = 0, retry = 0;
        bool audited = false;
    };
    auto state = std::make_shared<SHints>();
    screen.Step(where + ": the tutorial pages audited and closed");
    screen.WaitFor([this, where, state] {
        const CGUIWnd* page = manager->GetTutorialWindow();
        if (page->IsHidden()) {
            *state = {state->quiet + 1, 0, 0, false};
            return state->quiet > kHintQuietFrames;
        }
        state->quiet = 0;
        if (!state->audited) {
            if (++state->rest <= CPlayer::kRestFrames) return false;
            screen.AuditNextFrame(std::string("e2e_walk_") + walk.name + "_hint" + std::to_string(++hints));
            state->audited = true;
            return false;
        }
        const CGUIWnd* ok = FindControl(page, "ButtonOk");
        if (ok && ++state->retry % CPlayer::kRetryFrames == 0)
            screen.PostClick(ok->GetAbsoluteX() + ok->GetWidth() / 2, ok->GetAbsoluteY() + ok->GetHeight() / 2);
        return false;
    });
}

void CWalk::FrontEnd()
{
    const auto menu = [this] { return Menu(); };
    const auto options = [this] { return Options(); };
    const auto credits = [this]() -> CGUIWnd* { return manager->GetCreditsWindow(); };
    const auto newGame = [this]() -> CGUIWnd* { return manager->GetNewGameWindow(); };
    const auto capture = [this]() -> CGUIWnd* { return manager->GetDialog(COptionsKeyList::kKeyCaptureDialog); };
    const auto page = [this] { return GetTabSheet(Options(), "TabSheetMain")->GetActiveTab(); };
    auto keyRow = std::make_shared<int>(-1);

    screen.Step("the main menu");
    player.WaitForState(asMainMenu);
    WaitShown(menu);
    Keep("main_menu", menu, "ButtonNewGame");
    ExpectTheBarsShowTheBackdrop("main_menu", true);

    screen.Step("the options, page by page");
    player.Click(menu, "ButtonOptions");
    WaitShown(options);
    for (int tab = 0; tab < int(std::size(kOptionTabs)); ++tab) {
        player.Click(options, kOptionTabs[tab]);
        screen.WaitFor([page, tab] { return page() == tab; });
        player.Frames(CPlayer::kRestFrames);
        Keep(std::string("options_") + kOptionTabs[tab], options, kOptionTabs[tab]);
    }
    screen.Step("the options: the key capture");
    screen.Then([this, keyRow] {
        CGUIListBox* keys = GetListBox(Options(), "ListboxKeyMap");
        *keyRow = 0;
        while (*keyRow < keys->GetItemCount() && manager->GetOptionsWindow()->GetKeyList().RowOfItem(*keyRow) == -1)
            ++*keyRow;
        ASSERT_LT(*keyRow, keys->GetItemCount()) << "a row with key buttons";
    });
    // The click runs the capture dialog's modal loop; the next steps run inside it.
    player.Click([this, keyRow] { return GetListBox(Options(), "ListboxKeyMap")->GetItem(*keyRow); }, "ButtonA");
    WaitShown(capture);
    Keep("options_key_capture", capture, "ButtonCancel");
    player.Click(capture, "ButtonCancel");
    screen.WaitFor([capture] { return capture()->IsHidden(); });
    player.Click(options, "ButtonCancel");
    WaitShown(menu);

    screen.Step("the credits");
    player.Click(menu, "ButtonCredits");
    WaitShown(credits);
    Keep("credits", credits, "ButtonBack");
    player.Click(credits, "ButtonBack");
    WaitShown(menu);

    screen.Step("the new game window");
    player.Click(menu, "ButtonNewGame");
    player.WaitForState(asNewGame);
    player.Click(newGame, "EditboxName");
    player.Type(gametest::kPlayer);
    const bool tutorials = walk.tutorials;
    player.ClickUntil(newGame, "CheckboxTutorial", [newGame, tutorials] {
        const auto* box = dynamic_cast<const CGUICheckBox*>(FindControl(newGame(), "CheckboxTutorial"));
        return box && box->IsChecked() == tutorials;
    });
    Keep("new_game", newGame, "ButtonStartGame");
    screen.Step("the loading screen", 3000);
    player.Click(newGame, "ButtonStartGame");
    // The loading screen draws its own frames while the game is made.
    const std::string loading = std::string("e2e_walk_") + walk.name + "_loading";
    screen.Then([this, loading] {
        screen.AuditNextFrame(loading, [this] { return !manager->GetLoadingScreenWindow()->IsHidden(); });
    });
    screen.Check(loading, [](const gametest::SScreenshot&) {});
}

// Heights above a unit's feet (cm) where a click may find its body.
constexpr float kBodyLifts[] = {80.0f, 40.0f, 10.0f};

// The soldiers of the squad that stand on the view, each with the point
// where the cursor finds him, as a player finds him to click.
std::vector<const TactUnit*> SoldiersInView(CGameWndManager& manager, std::vector<wndtest::SScreenMark>* marks)
{
    std::vector<const TactUnit*> soldiers;
    TactGame* game = TactGame::GetTactGame();
    const UnitMng* units = TactGame::GetUnitMng();
    for (int32_t i = 0; game && units && i < units->GetUnitCount(); ++i) {
        const TactUnit* unit = units->GetUnit(i);
        if (!unit || unit->slot < 0 || !unit->IsConscious() || !unit->GetModel()) continue;
        for (const float lift : kBodyLifts) {
            jrx::SVec3 body = unit->GetPosition();
            body.z += lift;
            std::array<int, 2> at{};
            TactGame::SCursorTarget target;
            if (!gametest::BattleViewPoint(manager, body, at)) continue;
            game->AnalyseCursor(0, at[0], at[1], target);
            if (target.unit != unit) continue;
            soldiers.push_back(unit);
            if (marks) marks->push_back({"soldier " + std::to_string(unit->id), at[0], at[1]});
            break;
        }
    }
    return soldiers;
}

// Every soldier in view taken off the frame (or put back).
void ShowSoldiers(CGameWndManager& manager, bool shown)
{
    for (const TactUnit* soldier : SoldiersInView(manager, nullptr)) {
        CUnitModel& model = *soldier->GetModel();
        if (!model.GetSceneObject() || !model.GetRootNode()) continue;
        // Disabled rather than hidden: the battle shows its units' nodes
        // again every frame.
        if (shown)
            model.GetSceneObject()->EnableNode(model.GetRootNode());
        else
            model.GetSceneObject()->DisableNode(model.GetRootNode());
    }
}

void CWalk::StanceButtonsShowTheirFigures()
{
    // Each stance box's face carries its figure: the stances' green disc
    // with the figure's pale strokes on it, not the box's plain face. The
    // smaller walk draws the boxes scaled, so the picture's edges blend:
    // the pixels are told by their kind, not matched to one colour.
    screen.Step("the battle: the stance buttons show their figures");
    const std::string name = std::string("e2e_walk_") + walk.name + "_stance_buttons";
    screen.Shoot(name);
    screen.Check(name, [this](const gametest::SScreenshot& shot) {
        const CUnitPanel* panel = manager->GetTactGameWnd()->GetCurrentPanel();
        ASSERT_NE(panel, nullptr) << "the chosen soldier's panel";
        // Pixels as red, green and blue.
        const auto disc = [](const gametest::SPixel& p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; };
        const auto figure = [](const gametest::SPixel& p) {
            return std::min({p[0], p[1], p[2]}) > 140 && p[1] < p[0] + 30;
        };
        for (const char* box : {"CheckStand", "CheckCrouch", "CheckLying"}) {
            const CGUIWnd* face = FindControl(FindControl(panel, box), "Control");
            ASSERT_NE(face, nullptr) << box;
            ASSERT_FALSE(FindControl(panel, box)->IsHidden()) << box << " shown with the soldier's panel";
            EXPECT_GT(screen.ShareOf(shot, *face, disc), 0.25) << box << ": the stance disc";
            EXPECT_GT(screen.ShareOf(shot, *face, figure), 0.04) << box << ": the figure on it";
        }
    });
}

void CWalk::Battle()
{
    const auto battle = [this] { return BattleWindow(); };
    const auto dialog = [this] { return Dialog(); };
    const auto equipment = [this]() -> CGUIWnd* { return manager->GetTactEquipmentWnd(); };

    screen.Step("the battle's objectives", 3000);
    player.WaitForState(asTacticalGame);
    screen.WaitFor([this] { return manager->IsDialogRunning(); });
    player.Frames(CPlayer::kRestFrames);
    Keep("battle_objectives", dialog, "ButtonOk");
    screen.Then([this] { screen.PostKey(plat::VK_RETURN); });
    screen.WaitFor([this] { return !manager->IsDialogRunning(); });
    AuditTheHints("the battle opened");
    screen.Then([this] { screen.PostMouseTo(640, 400); });
    player.Frames(20);
    Keep("battle", battle);
    ExpectTheBarsShowTheBackdrop("battle", false);

    screen.Step("the battle: the soldiers drawn where they stand");
    screen.AuditMarks(
        std::string("e2e_walk_") + walk.name + "_battle_soldiers",
        [this] {
            std::vector<wndtest::SScreenMark> marks;
            SoldiersInView(*manager, &marks);
            return marks;
        },
        [this] { ShowSoldiers(*manager, false); }, [this] { ShowSoldiers(*manager, true); });

    screen.Step("the battle: a soldier chosen, his panel open");
    screen.Then([this] { screen.PostKey('1'); });
    screen.WaitFor([] { return TactGame::GetSelection()->GetUnitCount() == 1; });
    AuditTheHints("a soldier chosen");
    player.Frames(CPlayer::kRestFrames);
    Keep("battle_soldier", battle);
    StanceButtonsShowTheirFigures();
    screen.Step("the battle: the target panel over a soldier");
    screen.Then([this] {
        std::vector<wndtest::SScreenMark> marks;
        SoldiersInView(*manager, &marks);
        if (!marks.empty()) screen.PostMouseTo(marks.front().x, marks.front().y);
    });
    player.Frames(20);
    Keep("battle_target", battle);
    screen.Then([this] { screen.PostMouseTo(640, 400); });

    // A right click on a soldier's portrait opens his equipment.
    screen.Step("the battle: the equipment window");
    screen.Then([this] {
        const CGUIWnd* portrait = FindControl(manager->GetTactGameWnd()->GetCurrentPanel(), "ControlXichtWindow");
        ASSERT_NE(portrait, nullptr);
        screen.PostRightClick(portrait->GetAbsoluteX() + portrait->GetWidth() / 2,
                              portrait->GetAbsoluteY() + portrait->GetHeight() / 2);
    });
    WaitShown(equipment);
    AuditTheHints("the equipment window");
    Keep("battle_equipment", equipment, "ButtonOk");
    player.Click(equipment, "ButtonOk");
    WaitShown(battle);

    screen.Step("the battle: the system menu");
    player.Click(battle, "ButtonSystemMenu");
    player.WaitForState(asTacticalSystemMenu);
    screen.WaitFor([this] { return !GetToolControl(BattleWindow(), "ContainerSystemButtons")->IsSliding(); });
    player.Frames(CPlayer::kRestFrames);
    Keep("battle_system_menu", battle, "ButtonResume");
    player.Click(battle, "ButtonResume");
    player.WaitForState(asTacticalGame);
    AuditTheHints("the battle again");

    screen.Step("the battle: the abort question, answered yes");
    player.Click(battle, "ButtonAbort");
    screen.WaitFor([this] { return manager->IsDialogRunning(); });
    player.Frames(CPlayer::kRestFrames);
    Keep("battle_abort_question", dialog, "ButtonYes");
    player.Click(dialog, "ButtonYes");
}

// The player's main base on the planet.
CTerritorySlot* MainBaseSlot()
{
    CTerritoryList& territories = GStratGame()->GetTerritoryList();
    for (unsigned i = 0; i < territories.Size(); ++i) {
        CTerritory& territory = territories.At(i);
        for (unsigned position = 0; position < territory.Size(); ++position) {
            CTerritorySlot* slot = territory.At(int(position));
            if (slot && slot->AsMainBase() && slot->node) return slot;
        }
    }
    return nullptr;
}

void CWalk::Globe()
{
    const auto globe = [this] { return GlobeWindow(); };
    auto base = std::make_shared<std::array<int, 2>>();
    screen.Step("the globe after the battle", 3000);
    player.WaitForState(asGeosphere);
    WaitShown(globe);
    Keep("globe_meeting", globe);
    gametest::ScriptTheOpeningMeetingEnded(player);
    AuditTheHints("the globe");
    player.Frames(CPlayer::kRestFrames);
    Keep("globe", globe, "ButtonSystem");
    ExpectTheBarsShowTheBackdrop("globe", false);

    screen.Step("the globe: the base drawn where it stands");
    screen.WaitFor([this, base] {
        const CTerritorySlot* slot = MainBaseSlot();
        return slot && gametest::GlobeMarkPoint(*manager->GetGeosphereWnd(), slot->GetPosition(), *base);
    });
    screen.AuditMarks(
        std::string("e2e_walk_") + walk.name + "_globe_base",
        [base] {
            return std::vector<wndtest::SScreenMark>{{"the main base", (*base)[0], (*base)[1]}};
        },
        // Disabled rather than hidden: the globe shows its marks again as it updates them.
        [] { MainBaseSlot()->node->Disable(); }, [] { MainBaseSlot()->node->Enable(); });

    // Each report panel brought up by its handle where the player sees it,
    // and put away again.
    for (const char* panel : kReportPanels) {
        screen.Step(std::string("the globe: the report panel ") + panel + " opened by its handle");
        const auto tool = [this, panel] { return GetToolControl(GlobeWindow(), panel); };
        const auto click = [this, panel] { ClickTheSlideHandle(panel); };
        screen.Then(click);
        player.Frames(2);
        screen.WaitFor([tool] { return !tool()->IsSliding() && !tool()->IsMinimized(); });
        Keep(std::string("globe_") + panel, globe, panel);
        screen.Then([tool, click] {
            if (!tool()->IsMinimized()) click();
        });
        player.Frames(2);
        screen.WaitFor([tool] { return !tool()->IsSliding(); });
    }

    // The resources panel opened first, so that the base's panel comes up
    // over it.
    screen.Step("the globe: the resources panel");
    const auto resources = [this] { return GetToolControl(GlobeWindow(), kResourcesPanel); };
    screen.Then([this, resources] {
        if (resources()->IsMinimized()) ClickTheSlideHandle(kResourcesPanel);
    });
    player.Frames(2);
    screen.WaitFor([resources] { return !resources()->IsMinimized() && !resources()->IsSliding(); });

    screen.Step("the globe: the base's panel over the resources panel");
    screen.Then([this, base] { screen.PostClick((*base)[0], (*base)[1]); });
    screen.WaitFor([this] { return !GetToolControl(GlobeWindow(), "ControlBase")->IsMinimized(); });
    screen.WaitFor([this] { return !GetToolControl(GlobeWindow(), "ControlBase")->IsSliding(); });
    AuditTheHints("the base's panel");
    Keep("globe_base_panel", globe, "ControlBase");
    screen.Check(std::string("e2e_walk_") + walk.name + "_globe_base_panel",
                 [this](const SScreenshot& shot) { ExpectNoTextThroughTheBasePanel(shot); });
}

void CWalk::ClickTheSlideHandle(const char* panel)
{
    const CGUIWnd* handle = GetToolControl(GlobeWindow(), panel)->GetSlideHandle();
    ASSERT_TRUE(handle && !handle->IsHidden()) << panel << ": a shown slide handle";
    const int x = handle->GetAbsoluteX() + handle->GetWidth() / 2;
    const int y = handle->GetAbsoluteY() + handle->GetHeight() / 2;
    // The player can click only where the frame shows the GUI.
    const DesktopWnd& desktop = *manager->GetDesktop();
    int view[4] = {};
    desktop.GetGuiViewport(view);
    const int px = desktop.GuiToWindowX(float(x)), py = desktop.GuiToWindowY(float(y));
    const int viewTop = desktop.GetHeight() - view[1] - view[3];
    ASSERT_TRUE(px >= view[0] && px < view[0] + view[2] && py >= viewTop && py < viewTop + view[3])
        << panel << ": the handle's centre (" << x << ", " << y << ") is drawn at pixel (" << px << ", " << py
        << "), outside the GUI's viewport (" << view[0] << ", " << viewTop << ", " << view[2] << " x " << view[3]
        << ") of the " << desktop.GetWidth() << " x " << desktop.GetHeight() << " window";
    screen.PostClick(x, y);
}

void CWalk::ExpectNoTextThroughTheBasePanel(const SScreenshot& shot)
{
    const CGUIWnd* basePanel = GetToolControl(GlobeWindow(), "ControlBase");
    const CGUIWnd* resources = GetToolControl(GlobeWindow(), kResourcesPanel);
    ASSERT_GT(basePanel->GetLayer(), resources->GetLayer()) << "the base's panel came up over the resources panel";
    const auto rectOf = [](const CGUIWnd& w) {
        return std::array<int, 4>{w.GetAbsoluteX(), w.GetAbsoluteY(), w.GetAbsoluteX() + w.GetWidth(),
                                  w.GetAbsoluteY() + w.GetHeight()};
    };
    const std::array<int, 4> front = rectOf(*basePanel);
    // The base panel's own controls may draw in any colour: only its bare
    // face is looked at.
    std::vector<std::array<int, 4>> held;
    for (int i = 0; i < basePanel->GetChildCount(); ++i) {
        const auto* child = dynamic_cast<const CGUIWnd*>(basePanel->GetChild(i));
        if (child && !child->IsHidden()) held.push_back(rectOf(*child));
    }
    const DesktopWnd& desktop = *manager->GetDesktop();
    int covered = 0, shown = 0;
    std::function<void(const CGUIWnd&)> visit = [&](const CGUIWnd& control) {
        if (control.IsHidden()) return;
        const CGUIText& text = control.GetText();
        if (text.GetCaption().GetWide().GetLength() > 0) {
            const CGUIText::SStateColor& c = text.GetStateColor(0);
            const gametest::SPixel colour = {c.r, c.g, c.b};
            const int left = control.GetAbsoluteX() + text.GetX(), top = control.GetAbsoluteY() + text.GetY();
            const std::array<int, 4> words = {left, top, left + text.GetTextWidth(), top + text.GetTextHeight()};
            for (int y = std::max(words[1], front[1]); y < std::min(words[3], front[3]); ++y)
                for (int x = std::max(words[0], front[0]); x < std::min(words[2], front[2]); ++x) {
                    const bool inHeld = std::any_of(held.begin(), held.end(), [x, y](const std::array<int, 4>& r) {
                        return x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
                    });
                    if (inHeld) continue;
                    ++covered;
                    const gametest::SPixel drawn =
                        shot.At(desktop.GuiToWindowX(float(x) + 0.5f), desktop.GuiToWindowY(float(y) + 0.5f));
                    const bool near = std::abs(drawn[0] - colour[0]) <= 24 && std::abs(drawn[1] - colour[1]) <= 24 &&
                                      std::abs(drawn[2] - colour[2]) <= 24;
                    shown += near ? 1 : 0;
                }
        }
        for (int i = 0; i < control.GetChildCount(); ++i)
            if (const auto* child = dynamic_cast<const CGUIWnd*>(control.GetChild(i))) visit(*child);
    };
    visit(*resources);
    EXPECT_GT(covered, 0) << "the base's panel lies over texts of the resources panel";
    EXPECT_EQ(shown, 0) << "pixels of the resources panel's texts drawn over the base's panel";
}

// One click a few frames: a window the game opened by itself (the library
// for a new section) is left by its own button, a tutorial page by its Ok,
// and on the globe the navigation button `button` is clicked, until the
// window of kind `kind` shows (kind 0: until the globe shows).
void CWalk::ReachFromTheGlobe(int kind, const char* button)
{
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([this, kind, button, frames] {
        const CGUIWnd* target = kind == 0 ? GlobeWindow() : manager->GetWindowByKind(kind, true);
        const CGUIWnd* page = manager->GetTutorialWindow();
        if (target && !target->IsHidden() && page->IsHidden() && (kind == 0 || GlobeWindow()->IsHidden())) return true;
        if (++*frames % CPlayer::kRetryFrames != 0) return false;
        const CGUIWnd* way = nullptr;
        if (!page->IsHidden()) way = FindControl(page, "ButtonOk");
        for (int other = 2; other <= 11 && !way; ++other) {
            const CGUIWnd* window = manager->GetWindowByKind(other, true);
            if (window && !window->IsHidden() && other != kind)
                way = FindControl(window, other == 11 ? "ButtonBack" : "ButtonGlobe");
        }
        if (!way && button && !GlobeWindow()->IsHidden()) way = FindControl(GlobeWindow(), button);
        if (way && !way->IsHidden() && !way->IsDisabled())
            screen.PostClick(way->GetAbsoluteX() + way->GetWidth() / 2, way->GetAbsoluteY() + way->GetHeight() / 2);
        return false;
    });
}

void CWalk::StrategicWindows()
{
    for (int kind = 2; kind <= 11; ++kind) {
        const auto window = [this, kind]() -> CGUIWnd* { return manager->GetWindowByKind(kind, true); };
        const std::string button = kStrategicButtons[kind - 2];
        screen.Step("the strategic windows: " + button);
        ReachFromTheGlobe(kind, kStrategicButtons[kind - 2]);
        player.Frames(CPlayer::kRestFrames);
        AuditTheHints(button);
        Keep("strategic_" + button.substr(6), window, "ButtonGlobe");
        ReachFromTheGlobe(0, nullptr);
    }
}

void CWalk::SystemMenuSaveLoadAndQuit()
{
    const auto globe = [this] { return GlobeWindow(); };
    const auto save = [this]() -> CGUIWnd* { return manager->GetSaveWindow(); };
    const auto load = [this]() -> CGUIWnd* { return manager->GetLoadWindow(); };
    const auto dialog = [this] { return Dialog(); };
    screen.Step("the globe's system menu");
    ReachFromTheGlobe(0, nullptr);
    player.Click(globe, "ButtonSystem");
    player.WaitForState(asStrategicSystemMenu);
    screen.WaitFor([this] { return !GetToolControl(GlobeWindow(), "ContainerSystemButtons")->IsSliding(); });
    player.Frames(CPlayer::kRestFrames);
    Keep("globe_system_menu", globe, "ButtonResume");
    screen.Step("the save window");
    player.Click(globe, "ButtonSave");
    player.WaitForState(asStrategicSave);
    WaitShown(save);
    Keep("save", save, "ListboxSave");
    player.Click(save, "ButtonCancel");
    player.WaitForState(asStrategicSystemMenu);
    screen.Step("the load window");
    player.Click(globe, "ButtonLoad");
    player.WaitForState(asStrategicLoad);
    WaitShown(load);
    Keep("load", load, "ListboxLoad");
    player.Click(load, "ButtonCancel");
    player.WaitForState(asStrategicSystemMenu);
    screen.Step("the quit question, answered yes");
    player.Click(globe, "ButtonQuit");
    screen.WaitFor([this] { return manager->IsDialogRunning(); });
    player.Frames(CPlayer::kRestFrames);
    Keep("quit_question", dialog, "ButtonYes");
    player.Click(dialog, "ButtonYes");
}

TEST_P(ScreenWalkTest, EveryWindowAPlayerMeetsPassesTheScreenAudit)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    CWalk walk(player, GetParam());
    walk.FrontEnd();
    walk.Battle();
    walk.Globe();
    walk.StrategicWindows();
    walk.SystemMenuSaveLoadAndQuit();
    EXPECT_EQ(Play(screen, manager), 0);
    RecordProperty("audited_frames", screen.GetAuditedFrames());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenWalkTest, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<SWalk>& info) { return std::string("At") + info.param.name; });

}  // namespace
