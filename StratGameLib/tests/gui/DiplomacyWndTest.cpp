// The diplomacy window on a new campaign over the packed content, through
// the window harness: the background by terraforming level, the distance
// text, the exclusive opening of the panels, the buttons by relationship,
// the lock after each action, a button outside the six
// panels, and its window file's content check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/DiplomacyWnd.h"
#include "StratGameLib/fractions/Diplomacy.h"
#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"
#include "VyxLib/time/TimeAndDate.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kDiplomacyFile = "Interface/Configs/Strategic/DiplomacyWnd_opt.txt";
constexpr int kClicked = 5;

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

std::string TextOf(const CGUIWnd* control)
{
    if (!control) return "<none>";
    const tvk::CMLString& caption = control->GetCaption();
    if (!caption.GetWide().GetText()) return caption.GetPlain().CStr();
    tvk::CString narrow;
    caption.GetWideAsNarrow(narrow);
    return narrow.CStr();
}

class DiplomacyWndTest : public strat_test::StratContent {
protected:
    void SetUp() override
    {
        StratContent::SetUp();
        jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
        CStratWindowSwitch::Get().Reset();
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
        BuildGame();
        game->NewGame();
        window = static_cast<CDiplomacyWnd*>(manager->GetWindowByKind(mwsDiplomacy, false));
        window->Show();
        window->DismissAdvisor();
        harness.StepFrames(1);
    }
    void TearDown() override
    {
        window->Hide();
        jrx::SetLocalizationPack(nullptr);
        EndGame();
        items.reset();
        CBasicAnimSystem::Destroy();
        CStratWindowSwitch::Get().Reset();
        StratContent::TearDown();
    }

    CFraction& Fraction(int side) { return GFractions()->GetFraction(side); }
    CGUIToolControl* Panel(int index) { return window->GetPanel(index); }
    CGUIButton* Button(int panel, const char* name) { return GetButton(Panel(panel), name); }
    void Click(int panel, const char* name)
    {
        CGUIButton* button = Button(panel, name);
        window->OnNotify(button->GetName(), kClicked, button);
    }
    // Every offer and request button of the panel is disabled.
    bool TradeLocked(int panel)
    {
        for (const char* name : {"ButtonOfferResources", "ButtonRequestResources", "ButtonOfferTerritory",
                                 "ButtonRequestTerritory", "ButtonOfferEquipment", "ButtonRequestEquipment"})
            if (!Button(panel, name)->IsDisabled()) return false;
        return true;
    }
    void OpenAllButtons(CFraction& fraction)
    {
        fraction.HideButtons(0);
        fraction.UpdateButtons();
    }

    std::unique_ptr<CItemManager> items;
    CDiplomacyTestManager* manager = new CDiplomacyTestManager;
    wndtest::CWindowHarness harness{manager};
    CDiplomacyWnd* window = nullptr;
};

TEST(DiplomacyBackground, TheTerraformingLevelChoosesThePicture)
{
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
        EXPECT_EQ(picture.substr(picture.rfind('/') + 1), c.picture) << c.f;
    }
}

TEST_F(DiplomacyWndTest, TheDistanceIsTheWholeMillionsWithTheUnit)
{
    const int distance = GTimeAndDate()->GetOrinVeskarDistance(-1);
    EXPECT_EQ(TextOf(window->labelDistance), std::to_string(distance) + " million km");
    EXPECT_NE(TextOf(window->labelOrinTime), "");
}

TEST_F(DiplomacyWndTest, OpeningASecondPanelClosesTheFirstInTheNextFrame)
{
    Panel(0)->Restore(true, true);
    window->Update();
    EXPECT_EQ(GDiplomacy()->activeFraction, 3);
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
        Click(1, action);
        window->Update();
        EXPECT_TRUE(TradeLocked(1)) << action;
        EXPECT_EQ(veskarans.resourceOffer.tickOfActivation, int(GetStratTick()) + CDiplomacyWnd::kLockTicks);
    }
}

TEST_F(DiplomacyWndTest, AButtonOutsideTheSixPanelsDoesNothing)
{
    CFraction& rebels = Fraction(3);
    OpenAllButtons(rebels);
    CGUIButton* stray = GetButton(window, "ButtonDeclareWarStray");
    window->OnNotify("ButtonDeclareWar", kClicked, stray);
    EXPECT_TRUE(rebels.declareWar.visible);
    EXPECT_NE(rebels.GetRelationshipType(), 1);
}

TEST_F(DiplomacyWndTest, TheWindowFileHoldsEveryNamedControl)
{
    wndtest::CWindowContentCheck check;
    for (int side : {2, 3, 4, 5, 8, 9}) Fraction(side).SetRelationshipStatusByName("Peace", false);
    window->Update();
    harness.StepFrames(1);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
}

}  // namespace
