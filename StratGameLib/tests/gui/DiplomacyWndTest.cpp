// The diplomacy window on a new campaign over the packed content, through
// the window harness: the background by terraforming level, the distance
// text, the exclusive opening of the panels, the buttons by relationship,
// the lock after each action, a button outside the six panels, the ferals'
// panel, the story factions' requests and contact lines, and its window
// file's content check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/DiplomacyWnd.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/fractions/Diplomacy.h"
#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/messages/MsgDialog.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/base/Base.h"
#include "VyxLib/story/EntityManager.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"
#include "VyxLib/time/TimeAndDate.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "platform/window/VirtualKeys.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "StratGameLib/tests/gui/CaptionText.h"

namespace {

constexpr const char* kDiplomacyFile = "Interface/Configs/Strategic/DiplomacyWnd_opt.txt";

// Puts a real diplomacy window among the shared layer's test windows. The first request for
// mwsDiplomacy that may create makes the window, registers it, holds it hidden and gives it the
// manager's key mapping; later requests return the same pointer. With existingOnly set before
// that, the answer is null.
class CDiplomacyTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override
    {
        if (kind != mwsDiplomacy) return CStratTestManager::GetWindowByKind(kind, existingOnly);
        if (!diplomacy && !existingOnly) {
            diplomacy = new CDiplomacyWnd(kDiplomacyFile, GetDesktop());
            RegisterWindow(diplomacy);
            HoldHidden(diplomacy);
            diplomacy->SetKeyMapping(&GetKeyMapping());
        }
        return diplomacy;
    }
    CDiplomacyWnd* diplomacy = nullptr;
};

using strat_test::TextOf;

class DiplomacyWndTest : public strat_test::StratContent {
protected:
    void SetUp() override
    {
        StratContent::SetUp();
        // The desktop's pack is set before the window exists, so texts composed from here on can
        // be looked up. TearDown sets it back to null, so no later test is left with a pack that
        // belongs to this harness.
        jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
        CStratWindowSwitch::Get().Reset();
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
        BuildGame();
        game->NewGame();
        // The window is asked for only after NewGame, once the factions, messages and missions it
        // shows belong to the new campaign. The cast holds because this manager answers the kind
        // with a CDiplomacyWnd.
        window = static_cast<CDiplomacyWnd*>(manager->GetWindowByKind(mwsDiplomacy, false));
        window->Show();
        window->DismissAdvisor();
        harness.StepFrames(1);
    }
    void TearDown() override
    {
        // Takes things down roughly against the order of SetUp: the window is hidden while the
        // game still exists, the game ends before the item store goes, and the animation system is
        // destroyed after both.
        window->Hide();
        jrx::SetLocalizationPack(nullptr);
        EndGame();
        items.reset();
        CBasicAnimSystem::Destroy();
        CStratWindowSwitch::Get().Reset();
        StratContent::TearDown();
    }

    CFraction& Fraction(int side) { return GFractions()->GetFraction(side); }
    // A panel's index is not its faction's side. Panel 0 belongs to side 3, panel 1 to side 2,
    // panel 3 to side 5, panel 4 to side 8 and panel 5 to side 9, so a test has to name the two
    // numbers separately.
    CGUIToolControl* Panel(int index) { return window->GetPanel(index); }
    CGUIButton* Button(int panel, const char* name) { return GetButton(Panel(panel), name); }
    // The click goes straight to the window's handler, with no mouse and no look at the button's
    // own state. A test that needs the button enabled therefore asserts that first. The panel must
    // hold a button of that name, as its name is read at once.
    void Click(int panel, const char* name)
    {
        CGUIButton* button = Button(panel, name);
        window->OnNotify(button->GetName(), gnButtonClicked, button);
    }
    // Every offer and request button of the panel is disabled.
    bool TradeLocked(int panel)
    {
        // One enabled button is enough for false, so a false answer means that some trade is open,
        // not that all of it is. The war, peace and alliance buttons are not looked at.
        for (const char* name : {"ButtonOfferResources", "ButtonRequestResources", "ButtonOfferTerritory",
                                 "ButtonRequestTerritory", "ButtonOfferEquipment", "ButtonRequestEquipment"})
            if (!Button(panel, name)->IsDisabled()) return false;
        return true;
    }
    // Lifts the lock an earlier action left on the faction, so one test can act several times. It
    // changes the faction only; the window's buttons follow at the next Update, which is why each
    // caller updates before it checks or clicks.
    void OpenAllButtons(CFraction& fraction)
    {
        fraction.HideButtons(0);
        fraction.UpdateButtons();
    }

    // The line the dialogue of `slot` played last, queued or begun.
    static std::string LastLine(int slot)
    {
        // The back of the queue is the newest line. Once the queue is empty the dialogue's current
        // item is taken instead, and a null name becomes an empty string, since a std::string
        // cannot be built from null.
        const CMsgDialog& dialog = GMsgList()->GetDialog(slot);
        if (!dialog.GetPlays().empty()) return dialog.GetPlays().back().meetingItemName;
        return dialog.GetItem().name.CStr() ? dialog.GetItem().name.CStr() : "";
    }

    std::unique_ptr<CItemManager> items;
    // Must stay declared before the harness: members are initialised in the order of their
    // declaration, and the harness takes this pointer.
    CDiplomacyTestManager* manager = new CDiplomacyTestManager;
    wndtest::CWindowHarness harness{manager};
    CDiplomacyWnd* window = nullptr;
};

TEST(DiplomacyBackground, TheTerraformingLevelChoosesThePicture)
{
    // The pictures change in steps of 0.2, with the lower bound included: 0.19 still has the plain
    // picture and 0.2 the first terraformed one, while 0.79 is in the fourth step and gets picture
    // 3. At 1.0 a plain division would give 5, so that row checks that the top level stays with
    // picture 4.
    const struct {
        float f;
        const char* picture;
    } kCases[] = {
        {0.0f, "Diplomacy_background.tga"},
        {0.19f, "Diplomacy_background.tga"},
        {0.2f, "Diplomacy_background_terraform1.tga"},
        {0.79f, "Diplomacy_background_terraform3.tga"},
        {0.8f, "Diplomacy_background_terraform4.tga"},
        {1.0f, "Diplomacy_background_terraform4.tga"},
    };
    for (const auto& c : kCases) {
        const std::string picture = CDiplomacyWnd::BackgroundFor(c.f);
        // The folder is cut off before the comparison. A path without a slash is compared whole,
        // because npos + 1 wraps round to 0.
        EXPECT_EQ(picture.substr(picture.rfind('/') + 1), c.picture) << c.f;
    }
}

TEST_F(DiplomacyWndTest, TheDistanceIsTheWholeMillionsWithTheUnit)
{
    // The expected number is read from the game's own clock, so the test does not depend on the
    // campaign's start date.
    const int distance = GTimeAndDate()->GetOrinVeskarDistance(-1);
    EXPECT_EQ(TextOf(window->labelDistance), std::to_string(distance) + " million km");
    EXPECT_NE(TextOf(window->labelOrinTime), "");
}

TEST_F(DiplomacyWndTest, OpeningASecondPanelClosesTheFirstInTheNextFrame)
{
    Panel(0)->Restore(true, true);
    window->Update();
    EXPECT_EQ(GDiplomacy()->activeFraction, 3);
    // Both panels stand open from here until the Update, which is what closes the first one and
    // moves the active faction on. The checks therefore come after it.
    Panel(1)->Restore(true, true);
    window->Update();
    EXPECT_TRUE(Panel(0)->IsMinimized());
    EXPECT_FALSE(Panel(1)->IsMinimized());
    EXPECT_EQ(GDiplomacy()->activeFraction, 2);
    EXPECT_TRUE(Button(3, "ButtonShowRace")->IsDisabled()) << "the ferals' panel is opened by scripts only";
    Panel(3)->Restore(true, true);
    window->Update();
    EXPECT_FALSE(Panel(1)->IsMinimized()) << "the ferals' panel takes no part";
}

TEST_F(DiplomacyWndTest, TheRelationshipDecidesTheButtons)
{
    CFraction& veskarans = Fraction(2);
    // Each status leaves only the steps that would change it: at war no second declaration, at
    // peace no second peace. In an alliance peace and alliance are both closed and war alone is
    // left.
    const struct {
        const char* status;
        bool war, peace, alliance;
    } kCases[] = {
        {"LongtermWar", false, true, true},
        {"Peace", true, false, true},
        {"Alliance", true, false, false},
    };
    for (const auto& c : kCases) {
        veskarans.SetRelationshipStatusByName(c.status, false);
        window->Update();
        ASSERT_FALSE(Panel(1)->IsHidden()) << c.status;
        EXPECT_EQ(!Button(1, "ButtonDeclareWar")->IsDisabled(), c.war) << c.status;
        EXPECT_EQ(!Button(1, "ButtonSuggestPeace")->IsDisabled(), c.peace) << c.status;
        EXPECT_EQ(!Button(1, "ButtonSuggestAlliance")->IsDisabled(), c.alliance) << c.status;
    }
}

// Any approach, answered or not, locks the faction's trade for a game day.
TEST_F(DiplomacyWndTest, EveryActionLocksTheFactionsButtonsForADay)
{
    CFraction& veskarans = Fraction(2);
    veskarans.SetRelationshipStatusByName("Peace", false);
    for (const char* action : {"ButtonRequestResources", "ButtonSuggestAlliance", "ButtonDeclareWar"}) {
        OpenAllButtons(veskarans);
        window->Update();
        ASSERT_FALSE(TradeLocked(1)) << action;
        // War is answered with a box of what came of it.
        if (std::string(action) == "ButtonDeclareWar") harness.AnswerWithKey(plat::VK_RETURN);
        // For war the answering key has to be queued before this click, because the box comes up
        // while the click is being handled.
        Click(1, action);
        window->Update();
        EXPECT_TRUE(TradeLocked(1)) << action;
        // The lock is an activation tick in the future: an action at tick t opens trade again at t
        // + kLockTicks. The comparison needs the tick to be the same here as at the click.
        EXPECT_EQ(veskarans.resourceOffer.tickOfActivation, int(GetStratTick()) + CDiplomacyWnd::kLockTicks);
    }
}

// "War" starts the player's attacks on the side's land beside the
// player's, and a box says so or why none can start; the side stands at
// its old terms. Each declaration takes up to four of the side's
// territories beside the player's, so declaring again and again runs out
// of land to strike at.
TEST_F(DiplomacyWndTest, WarIsDeclaredOrABoxSaysWhyNot)
{
    // The rows share one campaign, so their order matters: the second row goes on from the
    // missions the first one started and uses up the rebel land that is left. The third is
    // independent of them, as its side holds no land at all.
    const struct {
        const char* name;
        int panel, side;
        bool missions;  // the last press started missions
        const char* shown;
    } kCases[] = {
        {"the rebels beside the base", 0, gsRetRebel, true,
         "War is declared: our squads may strike at their land beside ours. They stand at their old terms until the "
         "first battle."},
        {"the rebels until all their land beside ours is under attack", 0, gsRetRebel, false,
         "War cannot be carried to them now: their land beside ours is unseen or already has a mission."},
        {"the Veskarans, who hold no land", 1, gsVeskaran, false,
         "War cannot be carried to them: none of their land borders ours."},
    };
    // An upper bound that keeps the loop finite should the awaited outcome never come. At four
    // territories a declaration, ten presses can cover forty.
    constexpr int kMostPresses = 10;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CFraction& fraction = Fraction(c.side);
        fraction.SetRelationshipStatusByName("Peace", false);
        // Counts the active missions in which the player attacks this side. Comparing the count
        // before and after a press tells whether that press started any, whatever earlier presses
        // left behind.
        const auto against = [&c] {
            int count = 0;
            for (const auto& item : GMissionList()->missionList)
                count += item->GetState() == msActive && item->attacker == gsHuman && item->defender == c.side;
            return count;
        };
        bool started = false;
        std::vector<std::string> boxes;
        for (int press = 0; press < kMostPresses; ++press) {
            OpenAllButtons(fraction);
            window->Update();
            ASSERT_FALSE(Panel(c.panel)->IsHidden());
            ASSERT_FALSE(Button(c.panel, "ButtonDeclareWar")->IsDisabled());
            const int before = against();
            // Only the last press's box is compared, so the texts of earlier presses are dropped.
            boxes.clear();
            // Two answers are queued for one box: the first reads its text while it is open, the
            // second closes it with Return.
            harness.AnswerWith([&] { boxes.push_back(wndtest::ShownText(harness.Find("LabelBodyText"))); });
            harness.AnswerWithKey(plat::VK_RETURN);
            Click(c.panel, "ButtonDeclareWar");
            window->Update();
            started = against() > before;
            // A row that expects missions stops at the first press that starts some; a row that
            // expects none goes on until a press starts none. For the rebels' second row that
            // means pressing until their land runs out.
            if (started == c.missions) break;
        }
        // Answers are used up by a box, so any still waiting here would mean that the last press
        // showed none.
        EXPECT_FALSE(harness.HasPendingAnswers()) << "a box was shown";
        EXPECT_EQ(started, c.missions);
        EXPECT_EQ(boxes, std::vector<std::string>{c.shown});
        EXPECT_STREQ(fraction.GetRelationshipStatus()->name.CStr(), "Peace") << "the side stands at its old terms";
        EXPECT_TRUE(TradeLocked(c.panel));
    }
}

// Offering resources to the Veskarans brings their trade, metal for fuel,
// in the resources' levels: offered while the player's fuel stands a level
// high, and accepted it moves each level by the trade's amount.
TEST_F(DiplomacyWndTest, AResourceTradeIsOfferedAndMovesTheLevelsByItsAmount)
{
    CFraction& veskarans = Fraction(gsVeskaran);
    veskarans.SetRelationshipStatusByName("Peace", false);
    CTerritory* landing = GTerritoryList()->Get("Veskar Hollow");
    ASSERT_NE(landing, nullptr);
    landing->SetOwner(gsVeskaran, true);
    CResourceList& resources = *GResourceList();
    resources.SetAllAvailable();
    // Fuel the expedition makes itself, a level of it.
    GFractions()->human.AddSource(gsSkarnians, resources.fuel.type, 1);
    // The levels are brought up to date with the new fuel source before they are read, so the
    // numbers kept below are the true starting point of the trade.
    resources.UpdateAll();
    const int fuel = resources.fuel.level, metal = resources.metal.level;
    ASSERT_GE(fuel, 1);
    // The trade adds 2 to the metal level, so a start at 4 ends at 6. A higher start could be cut
    // off at the top and the difference checked below would come out too small.
    ASSERT_LE(metal, 4) << "room for the trade's metal below the top level";

    OpenAllButtons(veskarans);
    window->Update();
    ASSERT_FALSE(Button(1, "ButtonOfferResources")->IsDisabled());
    Click(1, "ButtonOfferResources");
    window->Update();
    // The offer itself moves no levels: it leaves a contract pending on the faction, and the panel
    // then shows the accept button. Only accepting carries the trade out.
    ASSERT_TRUE(veskarans.IsDiplomacyContractActive()) << "no counter-offer";
    EXPECT_STREQ(veskarans.GetDiplomacyContract()->name.CStr(), "VeskaranTrade");
    ASSERT_FALSE(Button(1, "ButtonAccept")->IsHidden());

    Click(1, "ButtonAccept");
    window->Update();
    EXPECT_EQ(resources.metal.level, metal + 2);
    EXPECT_EQ(resources.fuel.level, fuel - 1);
}

TEST_F(DiplomacyWndTest, AButtonOutsideTheSixPanelsDoesNothing)
{
    CFraction& rebels = Fraction(3);
    OpenAllButtons(rebels);
    CGUIButton* stray = GetButton(window, "ButtonDeclareWarStray");
    // The name is that of a real button, but the control sent with it lies in none of the panels.
    // The name alone must not be enough to declare war on anybody.
    window->OnNotify("ButtonDeclareWar", gnButtonClicked, stray);
    EXPECT_TRUE(rebels.declareWar.visible);
    EXPECT_NE(rebels.GetRelationshipType(), 1);
}

// The status row shows what a pending contract trades, never its name.
TEST_F(DiplomacyWndTest, APendingContractShowsWhatItTrades)
{
    CFraction& veskarans = Fraction(2);
    const CDiplomacyContractList* contracts = GetDiplomacyContractList();
    int index = -1;
    // Takes the first contract of side 2, as the loop ends once index is set. Without a contract
    // table or a match index stays -1, and the assertion stops the test before the table is read.
    for (int i = 0; contracts && i < int(contracts->list.size()) && index < 0; ++i)
        if (contracts->list[size_t(i)].gameSide == 2) index = i;
    ASSERT_GE(index, 0);
    // The offer of a side in contact.
    veskarans.SetRelationshipStatusByName("Neutral", false);
    // The contract is made pending by setting the faction's fields, with no offer made first, so
    // only the display is under test.
    veskarans.diplomacyContractActive = true;
    veskarans.diplomacyContractIndex = index;
    window->Update();
    const SubDiplomacycontract& contract = contracts->list[size_t(index)];
    const auto* list = dynamic_cast<CGUIListBox*>(GetListBox(Panel(1), "ListboxStatusText"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemCount(), 0);
    const std::string shown = wndtest::ShownText(list->GetItem(0));
    EXPECT_EQ(shown, wndtest::ShownText(contract.ComposeOfferText()));
    EXPECT_NE(shown, contract.name.CStr());
}

// The veskarans' dialogue (slot 8) drives their panel.
TEST_F(DiplomacyWndTest, ADialogueOpensWritesIntoAndClosesItsPanel)
{
    Fraction(2).SetRelationshipStatusByName("Peace", false);
    CMsgDialog& dialog = GMsgList()->GetDialog(8);
    CGUIToolControl* panel = Panel(1);
    // Switched off first, so that finding it on after the updates proves that the window did it.
    GetControl(panel, "ControlRaceVideo")->SetRootForGraphics(false);
    // Each row is a state set on the dialogue and what the panel must look like after one Update.
    // The widened value counts only while the panel is open; in the closed row it is not compared.
    const struct {
        EMsgDialogState wanted;
        bool minimized, widened;
    } kCases[] = {{mdsOpen, false, false}, {mdsPartiallyOpen, false, true}, {mdsClosed, true, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(int(c.wanted));
        dialog.SetState(c.wanted);
        window->Update();
        EXPECT_EQ(panel->IsMinimized(), c.minimized);
        if (!c.minimized) {
            EXPECT_EQ(panel->IsOffsetEnabled(), c.widened);
        }
        EXPECT_EQ(dialog.GetState(), c.wanted) << "the panel's state goes back";
        EXPECT_FALSE(dialog.IsChanged()) << "the hooks are consumed";
        EXPECT_TRUE(GetControl(panel, "ControlRaceVideo")->IsGraphicsRoot()) << "the video drawn as one";
    }
    dialog.SetState(mdsOpen);
    tvk::CMLString said("We hear you.");
    // Gives the text its wide form from the plain one before the dialogue takes it.
    said.WidenPlain();
    dialog.SetText(said);
    window->Update();
    const auto* list = dynamic_cast<CGUIListBox*>(GetListBox(panel, "ListboxStatusText"));
    ASSERT_TRUE(list && list->GetItemCount() > 0);
    EXPECT_EQ(wndtest::ShownText(list->GetItem(0)), "We hear you.");
    // Opens the panel the way a player would, to show that a closing dialogue wins over it in a
    // single Update.
    panel->Restore(true, true);
    dialog.SetState(mdsClosed);
    window->Update();
    EXPECT_TRUE(panel->IsMinimized()) << "closed at once though the player held it open";
}

// The ferals' panel has no approach buttons and no dialogue: the window
// leaves whatever stands in for those buttons as it is, writes no status
// name, and only its accept and refuse buttons follow a pending offer.
TEST_F(DiplomacyWndTest, TheFeralsPanelOnlyFollowsItsPendingOffer)
{
    CFraction& ferals = Fraction(5);
    ferals.SetRelationshipStatusByName("LongtermWar", false);
    CGUIButton* declareWar = Button(3, "ButtonDeclareWar");
    CGUIButton* peace = Button(3, "ButtonSuggestPeace");
    // The two buttons are set to the opposite of what war gives the other factions, where
    // declaring is disabled and peace enabled. If the window touched either of them, its state
    // would flip and the checks below would fail.
    declareWar->Enable();
    peace->Disable(false);
    ferals.diplomacyContractActive = false;
    window->Update();
    ASSERT_FALSE(Panel(3)->IsHidden());
    EXPECT_FALSE(declareWar->IsDisabled()) << "not disabled at war";
    EXPECT_TRUE(peace->IsDisabled()) << "not enabled at war";
    EXPECT_TRUE(Button(3, "ButtonAccept")->IsHidden());
    EXPECT_EQ(TextOf(GetControl(Panel(3), "LabelStatusInfo")), "");
    ferals.diplomacyContractActive = true;
    window->Update();
    EXPECT_FALSE(Button(3, "ButtonAccept")->IsHidden());
    EXPECT_FALSE(Button(3, "ButtonRefuse")->IsHidden());
    // Refusing ends the offer and locks the faction's trade just as an approach does. The accept
    // button goes only at the next Update.
    Click(3, "ButtonRefuse");
    EXPECT_FALSE(ferals.IsDiplomacyContractActive());
    EXPECT_EQ(ferals.resourceOffer.tickOfActivation, int(GetStratTick()) + CDiplomacyWnd::kLockTicks);
    window->Update();
    EXPECT_TRUE(Button(3, "ButtonAccept")->IsHidden());
}

// Panels 4 and 5: the skarnians (dialogue 7) and the servants (dialogue 6).
TEST_F(DiplomacyWndTest, TheStoryFactionsAnswerTheirRequestsWithLines)
{
    for (int side : {8, 9}) Fraction(side).SetRelationshipStatusByName("Peace", false);
    GFractions()->skarnians.SetState(2);
    window->Update();
    ASSERT_FALSE(Panel(4)->IsHidden());
    ASSERT_FALSE(Panel(5)->IsHidden());
    // The answers in the table are those given without a communication link, so the base must have
    // no finished building of this kind.
    ASSERT_EQ(GBase()->GetBuildingCount("DataCommunication", CBasePlatBuilding::emBuilt, true, false), 0);
    CEntityManager& story = *GEntityManager();
    const struct {
        int panel;
        const char* button;
        int slot;
        const char* line;
    } kCases[] = {
        {4, "ButtonShareTechnology", 7, "SkarnShareNoComm_SK"},
        {5, "ButtonShareTechnology", 6, "ZealotShareNoComm_ZE"},
        {5, "ButtonRequestSupplies", 6, "ZealotRequest_ZE"},
        {5, "ButtonRequestReinforcement", 6, "ZealotRequest_ZE"},
    };
    for (const auto& c : kCases) {
        Click(c.panel, c.button);
        EXPECT_EQ(LastLine(c.slot), c.line) << c.panel << " " << c.button;
    }
    EXPECT_FALSE(story.IsActiveOrPending("SkarnTechnology")) << "no link, nothing shared";
    // Activated only when the campaign has not done so already. The trigger is what turns the
    // skarnians' answer to a supply request into a success.
    if (!story.IsActive("SkarnianMaterialAvailable")) story.ActivateTrigger("SkarnianMaterialAvailable");
    ASSERT_TRUE(story.IsActive("SkarnianMaterialAvailable"));
    Click(4, "ButtonRequestSupplies");
    EXPECT_EQ(LastLine(7), "SkarnRequestMaterialSuccess_SK");
    EXPECT_TRUE(story.IsActiveOrPending("SkarnianMaterialSent"));
    // The first request left SkarnianMaterialSent active or pending, so the same button now gets
    // the line for material already on its way.
    Click(4, "ButtonRequestSupplies");
    EXPECT_EQ(LastLine(7), "SkarnMaterialSent_SK") << "a second request";
}

// Each odd contact state is moved on once, and only while the window updates.
TEST_F(DiplomacyWndTest, ContactLinesPlayOnceWhileTheWindowUpdates)
{
    Fraction(8).SetRelationshipStatusByName("Peace", false);
    CFractionSkarnians& skarnians = GFractions()->skarnians;
    skarnians.SetState(3);
    // The state is set while the window is shown, but no frame runs before it is hidden. The two
    // frames after that would move the state on if a hidden window still updated.
    window->Hide();
    harness.StepFrames(2);
    EXPECT_EQ(skarnians.GetState(), 3) << "a closed window moves nothing";
    window->Show();
    window->DismissAdvisor();
    window->Update();
    EXPECT_EQ(skarnians.GetState(), 4);
    EXPECT_EQ(LastLine(7), "SkarnMaterialSent_SK");
    // The queue's length is compared and not its last line, because a repeat would play the same
    // line again and look no different.
    const size_t queued = GMsgList()->GetDialog(7).GetPlays().size();
    window->Update();
    EXPECT_EQ(GMsgList()->GetDialog(7).GetPlays().size(), queued) << "played once";
    skarnians.SetState(0);
    window->Update();
    EXPECT_TRUE(Button(4, "ButtonShareTechnology")->IsHidden()) << "no contact, no requests";
}

TEST_F(DiplomacyWndTest, TheWindowFileHoldsEveryNamedControl)
{
    wndtest::CWindowContentCheck check;
    // All six factions are put at peace first, so the check runs over panels in the state of a
    // faction in contact.
    for (int side : {2, 3, 4, 5, 8, 9}) Fraction(side).SetRelationshipStatusByName("Peace", false);
    window->Update();
    harness.StepFrames(1);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    // Comparing with an empty list, and not just asking whether it is empty, makes a failure print
    // every report.
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
}

}  // namespace
