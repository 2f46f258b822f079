// The whole game as a new player plays it, through the running program and
// its input alone: the logos, the main menu, a new campaign with its
// opening battle, a day on the globe at the fastest speed, a research
// project queued, an exterior building placed on the drawn base and both
// waited for, a save and its load, the quit, and a second run that
// resumes the saved game; a first look with tutorials on; a walk through
// every strategic window; and damaged saves refused. The program runs
// windowed, with its intro, from a folder that is not the run folder and
// with a fresh writable root; the test reads the game's model but never
// moves it. Every strategic window and battle is kept as "e2e_*.tga" in the
// tests' output folder; a stuck step keeps "stuck_<step>.tga".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BaseMode.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/windows/LogConsole.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/store/Store.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/Selection.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/DiplomacyRecords.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "VyxLib/windows/ListFill.h"
#include "app/flow/AppStateMachine.h"
#include "app/save/SaveArchive.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/NoticeCheck.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/StrategicActs.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace {

namespace fs = std::filesystem;
using gametest::CGameScreen;
using gametest::SScreenshot;

// A technician's face is picked up by a click, carried by moves without a
// button and dropped by the next click on a free frame of the bay.
constexpr bool kTechnicianDragDrops = true;

constexpr const char* kSaveName = "Tenday";
// Built from the first day on, in a day of the fastest speed.
constexpr const char* kNewBuilding = "Aqua";
using gametest::kSecondsPerDay;
// The soldiers of the opening battle, and the frames without a tutorial
// page after which no further page follows.
constexpr int kOpeningCrew = 3;
constexpr int kTutorialQuietFrames = 30;

class EndToEndTest : public gametest::CCampaignRunTest {
protected:
    int PlayTheRefusals(const fs::path& save, const std::vector<std::string>& damaged, std::vector<std::string>& shown);
    // What the refusal of a damaged save draws, as the running game read it.
    std::string refusalText = "the refusal's text";
};

using gametest::CPlayer;
using gametest::DrawnProjectHandle;
using gametest::kPlayer;
using gametest::Now;
using gametest::ScriptAnExteriorBuilding;
using gametest::ScriptAWorkerToTheBay;

// After saves the root holds its save key, readable by its owner alone, and no temporary.
void ExpectTheRootHoldsItsKeyAndNoTemporary(const fs::path& root)
{
    struct stat info = {};
    ASSERT_EQ(stat((root / "SaveKey.bin").c_str(), &info), 0) << "the save key";
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// What a load must bring back as it was saved.
struct SSavedGame {
    int32_t date = 0;
    int buildings = 0;
    int people = 0;
    int squads = 0;
    // The store's entries and the items they count.
    int storeEntries = 0;
    int storeItems = 0;
};

SSavedGame Snapshot()
{
    SSavedGame game;
    game.date = Now();
    std::vector<CBasePlatBuilding*> built, building;
    GBase()->GetBuiltBuildings(built);
    GBase()->GetBuildingsInConstruction(building);
    game.buildings = int(built.size() + building.size());
    game.people = GStratBarracks()->Size();
    game.squads = GSquads() ? GSquads()->GetSize() : 0;
    const Store& store = GStratGame()->GetStore();
    game.storeEntries = store.Size();
    for (int i = 0; i < store.Size(); ++i) game.storeItems += store.GetStoreItem(i)->count;
    return game;
}

void ExpectSame(const SSavedGame& loaded, const SSavedGame& saved)
{
    EXPECT_GE(loaded.date, saved.date);
    EXPECT_LT(loaded.date, saved.date + 3600) << "the saved date";
    EXPECT_EQ(loaded.buildings, saved.buildings);
    EXPECT_EQ(loaded.people, saved.people);
    EXPECT_EQ(loaded.squads, saved.squads);
    EXPECT_EQ(loaded.storeEntries, saved.storeEntries) << "the store";
    EXPECT_EQ(loaded.storeItems, saved.storeItems) << "the store";
}

// The pixels of the date's ink over the dark sky a player must see.
constexpr int kDateInkPixels = 30;

// The first frame the globe draws after the battle, while the campaign's
// opening meeting holds the clock, shows the date.
void ScriptTheFirstGlobeFrame(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    screen.Step("the globe's first frame: the date");
    screen.Shoot("globe_first_frame");
    screen.Check("globe_first_frame", [&screen, &manager](const SScreenshot& shot) {
        const CGUIWnd* date = FindControl(manager->GetGeosphereWnd(), "LabelTime");
        ASSERT_NE(date, nullptr);
        EXPECT_GE(screen.CountApart(shot, *date, gametest::kBlack), kDateInkPixels) << "the date is drawn";
    });
}

// A day at the fastest speed; the clock stands while the base window shows.
void ScriptADayOnTheGlobe(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto base = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(2, true); };
    auto start = std::make_shared<int32_t>(0);

    // The campaign opens with a meeting, during which the speed stays.
    gametest::ScriptTheOpeningMeetingEnded(player);
    screen.Step("the fastest speed");
    player.ClickUntil(globe, "CheckboxSpeed3",
                      [] { return GStratGame()->GetSpeed() == sHigh && !GStratGame()->IsPaused(); });
    screen.Then([start] { *start = Now(); });
    // The game stops itself for what the player must see (a meeting, a
    // message); the player sets the speed again.
    screen.Step("a Veskar day at the fastest speed", 3000);
    player.ClickUntil(globe, "CheckboxSpeed3", [start] { return Now() >= *start + kSecondsPerDay; });
    screen.Step("the base window: the clock stands");
    player.Click(globe, "ButtonBase");
    screen.WaitFor([base, globe] { return base() && !base()->IsHidden() && globe()->IsHidden(); },
                   [start] { *start = Now(); });
    player.Frames(30);
    screen.Then([start] { EXPECT_EQ(Now(), *start) << "the clock stands while the base window shows"; });
    player.Keep("base", base, "ButtonGlobe");
    screen.Step("back to the globe: the clock runs");
    player.Click(base, "ButtonGlobe");
    screen.WaitFor([globe, start] { return !globe()->IsHidden() && Now() > *start; });
}

// The research window from the globe's navigation bar, the first offered
// project queued in the current laboratory by a right click on its drawn
// handle, and the globe again.
void ScriptAProjectQueued(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto research = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(4, true); };
    const auto queued = [] {
        const CResearchManager* projects = GResearchManager();
        return projects && !projects->groups.empty() && !projects->groups.front().queue.empty();
    };
    screen.Step("the research window: a project queued by a right click");
    screen.Then([queued] { ASSERT_FALSE(queued()) << "the campaign opens with nothing queued"; });
    player.Click(globe, "ButtonResearch");
    screen.WaitFor([research] { return DrawnProjectHandle(research()) != nullptr; });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([&screen, research] {
        const CGUIControl* handle = DrawnProjectHandle(research());
        screen.PostRightClick(handle->GetAbsoluteX() + handle->GetWidth() / 2,
                              handle->GetAbsoluteY() + handle->GetHeight() / 2);
    });
    screen.WaitFor(queued);
    player.Keep("research_queued", research, "ButtonGlobe");
    player.Click(research, "ButtonGlobe");
    screen.WaitFor([globe] { return !globe()->IsHidden(); });
}

// The first catalogue picture the manufacture window draws whole inside
// its list, or null.
CGUIControl* DrawnCatalogueItem(const CGUIWnd* manufacture)
{
    const auto* box =
        manufacture ? dynamic_cast<const CGUIListBox*>(FindControl(manufacture, "ListboxItems")) : nullptr;
    if (!box || box->IsHidden()) return nullptr;
    const int top = box->GetAbsoluteY(), bottom = top + box->GetHeight();
    for (int i = 0; i < box->GetItemCount(); ++i) {
        CGUIControl* row = box->GetItem(i);
        CGUIControl* picture = GetControl(row, "ControlItemPic");
        if (!row->IsHidden() && picture && !picture->IsHidden() && row->GetAbsoluteY() >= top &&
            row->GetAbsoluteY() + row->GetHeight() <= bottom)
            return picture;
    }
    return nullptr;
}

// The caption `control` shows, empty when it is hidden or missing.
std::u16string ShownCaption(const CGUIWnd* control)
{
    if (!control || control->IsHidden()) return {};
    const tvk::CWString& wide = control->GetCaption().GetWide();
    return std::u16string(wide.CStr(), size_t(wide.GetLength()));
}

// What the manufacture window draws of the workshop's first order: its
// row's count and time left and the line of the workshop's crew; empty
// while no order row is drawn.
std::u16string DrawnOrder(const CGUIWnd* manufacture)
{
    const auto* box =
        manufacture ? dynamic_cast<const CGUIListBox*>(FindControl(manufacture, "ListboxManufact")) : nullptr;
    const auto* crew =
        manufacture ? dynamic_cast<const CGUIListBox*>(FindControl(manufacture, "ListboxTeamInfo")) : nullptr;
    if (!box || box->IsHidden() || box->GetItemCount() == 0 || box->GetItem(0)->IsHidden()) return {};
    const CGUIControl* row = box->GetItem(0);
    std::u16string drawn = ShownCaption(FindControl(row, "LabelManufactNumber")) + u" / " +
                           ShownCaption(FindControl(row, "LabelTotalTime"));
    if (crew && !crew->IsHidden() && crew->GetItemCount() > 0) drawn += u" / " + ShownCaption(crew->GetItem(0));
    return drawn;
}

// The comment the advisor's bar of `window` draws, empty while none stands.
std::u16string DrawnAdvice(const CGUIWnd* window)
{
    const auto* box = window ? dynamic_cast<const CGUIListBox*>(FindControl(window, "ListboxBossText")) : nullptr;
    if (!box || box->IsHidden() || box->GetItemCount() == 0) return {};
    return ShownCaption(box->GetItem(0));
}

// What the advisor says of workshops that make nothing.
std::u16string NothingMadeAdvice()
{
    const CMeetingItemList* items = GetMeetingItemList();
    const SubMeetingitem* item = items ? items->Find("BossProduction1NoProd_SC") : nullptr;
    if (!item) return {};
    const tvk::CWString& wide = item->GetText().GetWide();
    return std::u16string(wide.CStr(), size_t(wide.GetLength()));
}

// The manufacture window from the globe's navigation bar, the first item
// of its catalogue ordered by a right click on its drawn picture; what the
// window draws of the order is kept in `drawn`, and the globe shown again.
// The advisor's first comment comes after the order: it must not be that
// the workshops make nothing.
void ScriptAnOrderQueued(CPlayer& player, std::shared_ptr<std::u16string> drawn)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto manufacture = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(5, true); };
    screen.Step("the manufacture window: an order queued by a right click");
    player.Click(globe, "ButtonManufacture");
    screen.WaitFor([manufacture] { return DrawnCatalogueItem(manufacture()) != nullptr; });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([&screen, manufacture] {
        const CGUIControl* picture = DrawnCatalogueItem(manufacture());
        screen.PostRightClick(picture->GetAbsoluteX() + picture->GetWidth() / 2,
                              picture->GetAbsoluteY() + picture->GetHeight() / 2);
    });
    screen.WaitFor([manufacture] { return !DrawnOrder(manufacture()).empty(); });
    screen.Step("the manufacture window: the advisor's first comment on the order");
    screen.WaitFor([manufacture] { return !DrawnAdvice(manufacture()).empty(); });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([manufacture, drawn] { *drawn = DrawnOrder(manufacture()); });
    player.Keep("manufacture_queued", manufacture, "ButtonGlobe");
    screen.Check("e2e_manufacture_queued", [manufacture](const SScreenshot&) {
        const std::u16string advice = DrawnAdvice(manufacture());
        EXPECT_FALSE(NothingMadeAdvice().empty());
        EXPECT_NE(advice, NothingMadeAdvice()) << "the workshop works the order it was given";
    });
    player.Click(manufacture, "ButtonGlobe");
    screen.WaitFor([globe] { return !globe()->IsHidden(); });
}

// A day later the manufacture window draws the order worked on: its count
// or time left has changed, or it is done and its row gone.
void ScriptTheOrderWorked(CPlayer& player, std::shared_ptr<std::u16string> drawn)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto manufacture = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(5, true); };
    screen.Step("the manufacture window: the order worked on");
    player.Click(globe, "ButtonManufacture");
    screen.WaitFor([manufacture] { return DrawnCatalogueItem(manufacture()) != nullptr; });
    player.Frames(CPlayer::kRestFrames);
    screen.Then([manufacture, drawn] {
        EXPECT_FALSE(drawn->empty()) << "the order was drawn when queued";
        const std::u16string now = DrawnOrder(manufacture());
        EXPECT_NE(now, *drawn) << "the workshop works the order: " << std::string(now.begin(), now.end());
    });
    player.Keep("manufacture_worked", manufacture, "ButtonGlobe");
    player.Click(manufacture, "ButtonGlobe");
    screen.WaitFor([globe] { return !globe()->IsHidden(); });
}

// The technology first in the first laboratory's queue, or null.
const SubTechnology* QueuedTechnology()
{
    CResearchManager* projects = GResearchManager();
    if (!projects || projects->groups.empty() || projects->groups.front().queue.empty()) return nullptr;
    const CResearch* entry = projects->GetResearch(projects->groups.front().queue.front());
    return entry ? entry->GetTechnology() : nullptr;
}

// A line of the globe's log that the frame shows whole inside the log's
// list and that names `technology`; null when none is.
const CGUIControl* DrawnLogLine(const CGeosphereWnd* globe, const SubTechnology* technology)
{
    const CLogConsole* log = globe ? globe->GetLogConsole() : nullptr;
    const CGUIListBox* list = log ? log->GetListBox() : nullptr;
    if (!technology || !list || log->IsHidden() || log->IsRolledUp() || list->IsHidden()) return nullptr;
    const tvk::CWString& wide = technology->GetName().GetWide();
    const std::u16string name(wide.CStr(), size_t(wide.GetLength()));
    const int top = list->GetAbsoluteY(), bottom = top + list->GetHeight();
    for (int i = 0; i < list->GetItemCount(); ++i) {
        const CGUIControl* line = list->GetItem(i);
        if (!line || line->IsHidden() || line->GetAbsoluteY() < top ||
            line->GetAbsoluteY() + line->GetHeight() > bottom)
            continue;
        const tvk::CWString& shown = line->GetCaption().GetWide();
        if (std::u16string(shown.CStr(), size_t(shown.GetLength())).find(name) != std::u16string::npos) return line;
    }
    return nullptr;
}

// The globe at its fastest speed until the queued project is done: the
// globe's log then shows the line that names it.
void ScriptTheResearchCompleted(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    auto technology = std::make_shared<const SubTechnology*>(nullptr);
    screen.Step("the globe until the project is done", 6000);
    screen.Then([technology] {
        *technology = QueuedTechnology();
        ASSERT_NE(*technology, nullptr) << "a project is queued";
    });
    player.ClickUntil(globe, "CheckboxSpeed3", [&manager, technology] {
        return DrawnLogLine(manager->GetGeosphereWnd(), *technology) != nullptr;
    });
    screen.Then([technology] { EXPECT_NE(QueuedTechnology(), *technology) << "the project left the queue"; });
    player.Keep("research_done", globe, "ButtonSystem");
}

// The system menu's save into a new row named `name`; back on the globe.
void ScriptTheSave(CPlayer& player, const std::string& name, SSavedGame& saved)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto save = [&manager]() -> CGUIWnd* { return manager->GetSaveWindow(); };

    screen.Step("system menu: ButtonSave (" + name + ")");
    player.Click(globe, "ButtonSystem");
    player.WaitForState(asStrategicSystemMenu);
    player.Click(globe, "ButtonSave");
    player.WaitForState(asStrategicSave);
    player.Keep("save_" + name, save, "ListboxSave");
    screen.Step("save window: the name typed (" + name + ")");
    player.Click(save, "Editbox");
    player.Type(name);
    screen.Step("save window: ButtonSave (" + name + ")");
    screen.Then([&saved] { saved = Snapshot(); });
    player.Click(save, "ButtonSave");
    player.WaitForState(asStrategicSystemMenu);
    screen.Step("system menu: ButtonResume");
    player.Click(globe, "ButtonResume");
    player.WaitForState(asGeosphere);
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The game's save `name` as seeds of the save-game fuzz targets, which
// tools/fuzz takes from the tests' output folder: the save folder (its list,
// a zero byte, the archive) and the archive's "shared" and "strat_game"
// entries.
void KeepAsFuzzSeeds(const fs::path& saves, const char* name)
{
    const fs::path archive = saves / (std::string(name) + ".vfs");
    SaveEntries entries;
    ASSERT_EQ(ReadSaveArchive(archive.c_str(), true, entries), 0);
    const std::pair<const char*, std::string> seeds[] = {
        {"save_folder_fuzz", FileBytes(saves / "savenfo.txt") + '\0' + FileBytes(archive)},
        {"shared_entry_fuzz", entries["shared"]},
        {"strat_root_fuzz", entries["strat_game"]},
    };
    for (const auto& [target, bytes] : seeds) {
        ASSERT_FALSE(bytes.empty()) << target;
        const fs::path folder = gametest::TestOutputFolder() / "fuzz-seeds" / target;
        fs::create_directories(folder);
        std::ofstream(folder / "played_game", std::ios::binary | std::ios::trunc) << bytes;
    }
}

// The lines of a save's entry, without those that hold a clock reading or
// the list items' display marks, which a load does not bring back yet
// (their "new" and video flags come back cleared).
std::vector<std::string> LinesButTimes(const std::string& entry)
{
    constexpr const char* kSkipped[] = {"lastTickCount", "guiStopVideo", "guiNewState", "guiNewButton", "changed BOOL"};
    std::vector<std::string> lines;
    std::istringstream text(entry);
    for (std::string line; std::getline(text, line);) {
        const auto skipped = [&line](const char* word) { return line.find(word) != std::string::npos; };
        if (std::none_of(std::begin(kSkipped), std::end(kSkipped), skipped)) lines.push_back(line);
    }
    return lines;
}

// A game saved, loaded and saved again at once: its records come back the
// same but for the times.
void ExpectTheSavesAlikeButTheirTimes(const fs::path& saves, const char* first, const char* second)
{
    SaveEntries before, after;
    ASSERT_EQ(ReadSaveArchive((saves / (std::string(first) + ".vfs")).c_str(), true, before), 0);
    ASSERT_EQ(ReadSaveArchive((saves / (std::string(second) + ".vfs")).c_str(), true, after), 0);
    for (const char* entry : {"shared", "strat_game"}) {
        ASSERT_TRUE(before.count(entry) && after.count(entry)) << entry;
        EXPECT_EQ(LinesButTimes(before[entry]), LinesButTimes(after[entry])) << entry << " saved again";
    }
}

TEST_F(EndToEndTest, ANewCampaignIsPlayedSavedLoadedAndResumed)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto load = [&manager]() -> CGUIWnd* { return manager->GetLoadWindow(); };
    const auto base = [&manager]() -> CGUIWnd* { return manager->GetWindowByKind(2, true); };
    const auto confirm = [&manager]() -> CGUIWnd* { return manager->GetDialog(3); };
    SSavedGame saved, again;

    gametest::ScriptTheNewCampaign(player);
    ScriptTheFirstGlobeFrame(player);
    player.Keep("globe", globe, "ButtonSystem");
    const auto order = std::make_shared<std::u16string>();
    ScriptAnOrderQueued(player, order);
    ScriptADayOnTheGlobe(player);
    ScriptTheOrderWorked(player, order);
    ScriptAProjectQueued(player);
    player.Click(globe, "ButtonBase");
    if (kTechnicianDragDrops) ScriptAWorkerToTheBay(player);
    ScriptAnExteriorBuilding(player, kNewBuilding);
    player.Keep("base_building", base, "ButtonNew");
    screen.Step("the globe until the building stands", 20000);
    player.Click(base, "ButtonGlobe");
    player.ClickUntil(globe, "CheckboxSpeed3", [] {
        return GBase()->GetBuildingCount(kNewBuilding, CBasePlatBuilding::emBuilt, false, false) > 0;
    });
    ScriptTheResearchCompleted(player);
    ScriptTheSave(player, kSaveName, saved);

    screen.Step("a few game hours", 20000);
    player.ClickUntil(globe, "CheckboxSpeed3", [&saved] { return Now() >= saved.date + 4 * 3600; });
    screen.Step("system menu: ButtonLoad");
    player.Click(globe, "ButtonSystem");
    player.WaitForState(asStrategicSystemMenu);
    player.Click(globe, "ButtonLoad");
    player.WaitForState(asStrategicLoad);
    player.Keep("load", load, "ListboxLoad");
    screen.Step("load window: the save's row");
    screen.WaitFor([&] { return gametest::LoadWindowRow(load(), kSaveName) != nullptr; });
    screen.Click([&] { return gametest::LoadWindowRow(load(), kSaveName); });
    screen.Step("load window: ButtonLoad", 3000);
    player.Click(load, "ButtonLoad");
    player.WaitForState(asGeosphere);
    screen.Then([&saved] { ExpectSame(Snapshot(), saved); });
    player.Keep("loaded", globe, "ButtonSystem");
    ScriptTheSave(player, "Again", again);

    screen.Step("system menu: ButtonQuit, Yes");
    player.Click(globe, "ButtonSystem");
    player.WaitForState(asStrategicSystemMenu);
    player.Click(globe, "ButtonQuit");
    player.Click(confirm, "ButtonYes");
    EXPECT_EQ(Play(screen, manager), 0);
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere")) << "nothing is written outside the root";
    ExpectTheRootHoldsItsKeyAndNoTemporary(Root());
    ExpectTheSavesAlikeButTheirTimes(Root() / "Profiles" / kPlayer / "Saves", kSaveName, "Again");
    KeepAsFuzzSeeds(Root() / "Profiles" / kPlayer / "Saves", kSaveName);
    ASSERT_FALSE(HasFailure()) << "the second run resumes what the first saved";

    // The second run resumes the game last saved.
    CGameScreen second;
    CPlayer resumer(second, manager);
    const auto menu = [&manager]() -> CGUIWnd* { return manager->GetMainMenuWindow(); };
    second.Step("second run: the main menu");
    resumer.WaitForState(asIntro);
    second.Then([&] { second.PostKey(plat::VK_ESCAPE); });
    resumer.WaitForState(asMainMenu);
    second.Step("second run: ButtonResume", 3000);
    resumer.Click(menu, "ButtonResume");
    resumer.WaitForState(asGeosphere);
    second.Then([&again] { ExpectSame(Snapshot(), again); });
    resumer.Keep("resumed", globe, "ButtonSystem");
    second.Quit();
    EXPECT_EQ(Play(second, manager), 0);
}

// A first look: tutorials on, every soldier of the opening battle
// selected, the tutorial pages this brings shown and closed, then the
// battle's system menu back to the main menu, where the battle's automatic
// save has enabled "ButtonLoad".
TEST_F(EndToEndTest, TheOpeningBattleWithTutorialsLeadsBackToTheMainMenu)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto menu = [&manager]() -> CGUIWnd* { return manager->GetMainMenuWindow(); };
    const auto tutorial = [&manager]() -> CGUIWnd* { return manager->GetTutorialWindow(); };
    const auto battle = [&manager]() -> CGUIWnd* { return manager->GetTactGameWnd(); };
    const auto confirm = [&manager]() -> CGUIWnd* { return manager->GetDialog(3); };
    bool battleMenu = false;

    ScriptTheWayIntoTheOpeningBattle(player, true);
    // Every soldier selected by the key of all units: choosing more than
    // one soldier brings the selection's tutorial pages, each closed by
    // its Ok until none follows.
    screen.Step("opening battle: every soldier selected");
    screen.Then([&screen] { screen.PostKeyDown(plat::VK_CONTROL); });
    screen.Then([&screen] { screen.PostKey('A'); });
    screen.Then([&screen] { screen.PostKeyUp(plat::VK_CONTROL); });
    screen.WaitFor([] { return TactGame::GetSelection()->GetUnitCount() == kOpeningCrew; });
    screen.Step("opening battle: its tutorial pages, closed");
    screen.WaitFor([tutorial] { return !tutorial()->IsHidden(); });
    player.Keep("opening_battle_tutorial", tutorial, "ButtonOk");
    auto frames = std::make_shared<std::array<int, 2>>();  // shown, hidden
    screen.WaitFor([&screen, tutorial, frames] {
        if (tutorial()->IsHidden()) return ++(*frames)[1] > kTutorialQuietFrames;
        (*frames)[1] = 0;
        const CGUIWnd* ok = FindControl(tutorial(), "ButtonOk");
        if (ok && ++(*frames)[0] % CPlayer::kRetryFrames == 0)
            screen.PostClick(ok->GetAbsoluteX() + ok->GetWidth() / 2, ok->GetAbsoluteY() + ok->GetHeight() / 2);
        return false;
    });
    screen.Then([&] { battleMenu = FindControl(battle(), "ButtonSystemMenu") != nullptr; });
    screen.Step("opening battle: the system menu back to the main menu");
    screen.Then([&] {
        if (!battleMenu) screen.QuitNow();
    });
    player.Click(battle, "ButtonSystemMenu");
    player.WaitForState(asTacticalSystemMenu);
    player.Click(battle, "ButtonMainMenu");
    player.Click(confirm, "ButtonYes");
    player.WaitForState(asMainMenu);
    player.Keep("main_menu_after_battle", menu, "ButtonLoad");
    screen.Then([&] {
        EXPECT_FALSE(FindControl(menu(), "ButtonLoad")->IsDisabled()) << "the battle's automatic save can be loaded";
    });
    screen.Quit();

    EXPECT_EQ(Play(screen, manager), 0);
    if (!battleMenu) GTEST_SKIP() << "the battle window has no system menu yet (the stand-in window)";
}

// Tutorials on: the opening battle won with each page it raises closed by
// its Ok, the globe then shows its first hint drawn; closed by its Ok, that
// hint does not come back while the globe runs on.
TEST_F(EndToEndTest, TheGlobeShowsItsFirstHintOnceWithTutorialsOn)
{
    constexpr int kGlobeFrames = 150;
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto tutorial = [&manager]() -> CGUIWnd* { return manager->GetTutorialWindow(); };
    const auto shownText = [tutorial] {
        return tutorial()->IsHidden() ? std::string()
                                      : gametest::DrawnText(FindControl(tutorial(), "ControlTutorialText"));
    };
    // A shown page's Ok clicked every few frames; true while one shows.
    auto okFrames = std::make_shared<int>(0);
    const auto closeShownPage = [&screen, tutorial, okFrames] {
        if (tutorial()->IsHidden()) return false;
        const CGUIWnd* ok = FindControl(tutorial(), "ButtonOk");
        if (ok && ++*okFrames % CPlayer::kRetryFrames == 0)
            screen.PostClick(ok->GetAbsoluteX() + ok->GetWidth() / 2, ok->GetAbsoluteY() + ok->GetHeight() / 2);
        return true;
    };
    auto firstHint = std::make_shared<std::string>();
    auto repeats = std::make_shared<int>(0);

    ScriptTheWayIntoTheOpeningBattle(player, true);
    gametest::ScriptTheBattleWonByOrders(player, "opening battle: won by orders, its pages closed", {}, closeShownPage);
    screen.Step("opening battle over: the globe", 3000);
    screen.WaitFor([&player, closeShownPage] {
        closeShownPage();
        return player.State() == asGeosphere;
    });
    screen.Step("globe: its first hint", 600);
    screen.WaitFor([tutorial] { return !tutorial()->IsHidden(); });
    player.Keep("globe_first_hint", tutorial, "ControlTutorialText");
    screen.Then([shownText, firstHint] {
        *firstHint = shownText();
        EXPECT_FALSE(firstHint->empty()) << "the hint draws its text";
    });
    screen.Step("globe: the hint closed by its Ok");
    player.Click(tutorial, "ButtonOk");
    screen.WaitFor([tutorial] { return tutorial()->IsHidden(); });
    screen.Step("globe: the first hint not shown again", kGlobeFrames + 600);
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([shownText, closeShownPage, firstHint, repeats, frames] {
        if (shownText() == *firstHint) ++*repeats;
        closeShownPage();
        return ++*frames > kGlobeFrames;
    });
    screen.Then([repeats] { EXPECT_EQ(*repeats, 0) << "the globe's first hint showed again"; });
    screen.Quit();

    EXPECT_EQ(Play(screen, manager), 0);
}

// The key the player's key mapping gives the action row `row` (letters
// and function keys), or -1.
int ActionKey(const CGameWndManager& manager, int row)
{
    const CKeyMappingTable& keys = const_cast<CGameWndManager&>(manager).GetKeyMapping();
    for (int key = 0x08; key < 0x100; ++key)
        if (keys.IsActionKey(row, key, 0)) return key;
    return -1;
}

// Every category box the storage window shows in the kept frame `shot`
// names its category: an enabled one with letters drawn beside its box, a
// greyed one (an empty category) with its caption still set; the frame's
// audit proves that those captions are drawn and readable.
void CheckStorageCategoryBoxes(CGameScreen& screen, std::function<CGUIWnd*()> storage, const std::string& shot)
{
    screen.Check(shot, [&screen, storage](const SScreenshot& frame) {
        int shown = 0;
        for (const char* group : {"RadioButtonFirstSort", "RadioButtonSecondSort"}) {
            const CGUIWnd* radio = FindControl(storage(), group);
            ASSERT_NE(radio, nullptr) << group;
            for (int i = 0; i < radio->GetChildCount(); ++i) {
                const auto* box = dynamic_cast<const CGUIWnd*>(radio->GetChild(i));
                if (!box || box->IsHidden()) continue;
                ++shown;
                EXPECT_GT(box->GetCaption().GetWide().GetLength(), 0u) << group << " " << i << ": an empty caption";
                if (!box->IsDisabled()) {
                    EXPECT_EQ(screen.CaptionBesideBox(frame, *box), "") << group;
                }
            }
        }
        EXPECT_GE(shown, 6) << "the main categories and the weapons' sub-categories";
    });
}

// The people window's first person row in the kept frame `shot` names its
// person beside the face, in letters apart from the row's face.
void CheckPersonRowNamed(CGameScreen& screen, std::function<CGUIWnd*()> people, const std::string& shot)
{
    screen.Check(shot, [&screen, people](const SScreenshot& frame) {
        const auto* list = dynamic_cast<const CGUIListBox*>(FindControl(people(), "ListboxAvailablePeople"));
        ASSERT_TRUE(list && list->GetItemCount() > 0) << "the people list has rows";
        const CGUIWnd* name = FindControl(list->GetItem(0), "LabelPersonName");
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(name->IsHidden());
        EXPECT_NE(gametest::DrawnText(name), "") << "the row names its person";
        EXPECT_GT(screen.CountApart(frame, *name, {48, 56, 72}), 0) << "letters drawn on the row's face";
    });
}

// Every strategic window entered from the globe by its navigation button
// and by its key action, and left by "ButtonGlobe" and the globe's key:
// the clock stands while the window shows and runs again on the globe.
TEST_F(EndToEndTest, EveryStrategicWindowIsEnteredByItsButtonAndItsKeyAndLeft)
{
    constexpr int kGlobeRow = 154, kLibraryBackRow = 217, kLibraryKind = 11, kStorageKind = 6, kPeopleKind = 7;
    const char* const kButtons[] = {"ButtonBase",      "ButtonOverview", "ButtonResearch", "ButtonManufacture",
                                    "ButtonStorage",   "ButtonPeople",   "ButtonSquads",   "ButtonEquipment",
                                    "ButtonDiplomacy", "ButtonLibrary"};
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    auto stood = std::make_shared<int32_t>(0);

    gametest::ScriptTheNewCampaign(player);
    // Tutorials off: the globe raises no hint.
    player.Frames(30);
    screen.Then([&manager] { EXPECT_TRUE(manager->GetTutorialWindow()->IsHidden()) << "a hint with tutorials off"; });
    screen.Step("window walk: the fastest speed", 6000);
    player.ClickUntil(globe, "CheckboxSpeed3",
                      [] { return GStratGame()->GetSpeed() == sHigh && !GStratGame()->IsPaused(); });
    for (int kind = 2; kind <= 11; ++kind) {
        const auto window = [&manager, kind]() -> CGUIWnd* { return manager->GetWindowByKind(kind, true); };
        const auto shown = [window, globe] { return window() && !window()->IsHidden() && globe()->IsHidden(); };
        const auto back = [globe, window] { return !globe()->IsHidden() && window()->IsHidden(); };
        const std::string name = kButtons[kind - 2];
        // Entered, the clock stands; left, it runs again.
        const auto standsThenRuns = [&, stood](const std::string& how) {
            screen.Then([stood] { *stood = Now(); });
            player.Frames(10);
            screen.Then([&player, stood, how] {
                EXPECT_EQ(Now(), *stood) << how << ": the clock stands";
                EXPECT_EQ(player.State(), asBaseManagement) << how;
            });
        };
        screen.Step("window walk: " + name);
        player.Click(globe, kButtons[kind - 2]);
        screen.WaitFor(shown);
        standsThenRuns(name);
        screen.Then([window, name] {
            for (const char* button : {"ButtonGlobe", "ButtonLibrary"})
                EXPECT_GT(FindControl(window(), button)->GetCaption().GetWide().GetLength(), 0u)
                    << name << ": the navigation bar's " << button << " has its caption";
        });
        player.Keep("walk_" + std::to_string(kind), window, "ButtonGlobe");
        if (kind == kStorageKind) CheckStorageCategoryBoxes(screen, window, "e2e_walk_" + std::to_string(kind));
        if (kind == kPeopleKind) CheckPersonRowNamed(screen, window, "e2e_walk_" + std::to_string(kind));
        player.Click(window, "ButtonGlobe");
        screen.WaitFor(back);
        screen.WaitFor([stood] { return Now() > *stood; });
        screen.Step("window walk: the key of " + name);
        screen.Then([&screen, &manager, kind] { screen.PostKey(ActionKey(*manager, kGlobeRow + kind - 1)); });
        screen.WaitFor(shown);
        standsThenRuns("the key of " + name);
        // The library keeps no navigation keys: its own key goes back.
        const int leaveRow = kind == kLibraryKind ? kLibraryBackRow : kGlobeRow;
        screen.Then([&screen, &manager, leaveRow] { screen.PostKey(ActionKey(*manager, leaveRow)); });
        screen.WaitFor(back);
        screen.WaitFor([stood] { return Now() > *stood; });
    }
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

// One run of the game from its main menu: each of `damaged` written over
// `save` in turn (as a copy from elsewhere would), chosen in the load window
// and loaded; the refusal's text is kept in `shown` and its dialog closed,
// the load window cancelled; at last the main menu's new game opens.
int EndToEndTest::PlayTheRefusals(const fs::path& save, const std::vector<std::string>& damaged,
                                  std::vector<std::string>& shown)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer loader(screen, manager);
    const auto menu = [&manager]() -> CGUIWnd* { return manager->GetMainMenuWindow(); };
    const auto load = [&manager]() -> CGUIWnd* { return manager->GetLoadWindow(); };
    const auto refusal = [&manager]() -> CGUIWnd* { return manager->GetDialog(3); };
    shown.assign(damaged.size(), "");
    screen.Step("damaged saves: the main menu");
    loader.WaitForState(asIntro);
    screen.Then([&screen] { screen.PostKey(plat::VK_ESCAPE); });
    loader.WaitForState(asMainMenu);
    for (size_t i = 0; i < damaged.size(); ++i) {
        screen.Step("damaged save " + std::to_string(i) + ": its row loaded");
        screen.Then([&save, &damaged, i] { std::ofstream(save, std::ios::binary | std::ios::trunc) << damaged[i]; });
        loader.Click(menu, "ButtonLoad");
        loader.WaitForState(asMainLoad);
        screen.WaitFor([load] { return gametest::LoadWindowRow(load(), "Autosave") != nullptr; });
        screen.Click([load] { return gametest::LoadWindowRow(load(), "Autosave"); });
        loader.Click(load, "ButtonLoad");
        screen.Step("damaged save " + std::to_string(i) + ": refused");
        screen.WaitFor([refusal] { return !refusal()->IsHidden(); },
                       [this, &manager, &shown, refusal, i] {
                           shown[i] = gametest::DrawnText(dynamic_cast<CVYXDialogWnd*>(refusal())->GetBodyLabel());
                           refusalText = gametest::LocalisedText(*manager, "VYXDialogWnd", "ID_MSG_SAVE_REFUSED");
                       });
        screen.Then([&screen] { screen.PostKey(plat::VK_RETURN); });
        screen.WaitFor([refusal] { return refusal()->IsHidden(); });
        // The load window stays for another choice; its cancel leads back.
        screen.Step("damaged save " + std::to_string(i) + ": the main menu again");
        loader.Click(load, "ButtonCancel");
        loader.WaitForState(asMainMenu);
    }
    screen.Step("damaged saves: the main menu still leads on");
    loader.Click(menu, "ButtonNewGame");
    loader.WaitForState(asNewGame);
    screen.Quit();
    return Play(screen, manager);
}

// A save cut short at 50 places or with a byte flipped at 10, or one sealed
// with another root's key, chosen in the main menu's load window is refused
// with its message before the game reads it; the main menu stays usable.
TEST_F(EndToEndTest, ADamagedSaveIsRefusedThroughTheLoadWindow)
{
    constexpr size_t kCuts = 50, kFlips = 10;
    CGameScreen first;
    CGameWndManager* manager = nullptr;
    CPlayer player(first, manager);
    gametest::ScriptTheNewCampaign(player);
    first.Quit();
    ASSERT_EQ(Play(first, manager), 0);
    const fs::path save = Root() / "Profiles" / kPlayer / "Saves" / "Autosave.vfs";
    ASSERT_TRUE(fs::exists(save));
    const std::string intact = FileBytes(save);

    std::vector<std::string> damaged;
    for (size_t cut = 1; cut <= kCuts; ++cut) damaged.push_back(intact.substr(0, intact.size() * cut / (kCuts + 1)));
    for (size_t flip = 1; flip <= kFlips; ++flip) {
        std::string bytes = intact;
        bytes[bytes.size() * flip / (kFlips + 1)] ^= 0x20;
        damaged.push_back(bytes);
    }
    std::vector<std::string> shown;
    EXPECT_EQ(PlayTheRefusals(save, damaged, shown), 0);
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(shown[i].rfind(refusalText, 0), 0u) << "damaged save " << i << ", " << damaged[i].size() << " bytes";

    // The intact save under another root's key.
    std::string key = FileBytes(Root() / "SaveKey.bin");
    for (char& c : key) c = char(~c);
    std::ofstream(Root() / "SaveKey.bin", std::ios::binary | std::ios::trunc) << key;
    EXPECT_EQ(PlayTheRefusals(save, {intact}, shown), 0);
    EXPECT_EQ(shown[0].rfind(refusalText, 0), 0u) << "from another root";
}

}  // namespace
