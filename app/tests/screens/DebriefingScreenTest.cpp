// The debriefing a player reads after leaving a battle of the campaign,
// drawn by the running program at the sizes players' displays have: why
// the mission was lost, a heading over every column of the squad's rows,
// every label standing out from what lies behind it, and no empty box.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LoadingScreenWnd.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

using gametest::Frames;
using gametest::SScreenshot;

// 16:9, 16:10, 4:3 and 5:4 within the tests' display.
const gametest::SDisplaySize kDisplays[] = {
    {"1280x720", 1280, 720}, {"1280x800", 1280, 800}, {"1024x768", 1024, 768}, {"1280x1024", 1280, 1024}};

// The numbers of a squad row, each under a heading of its own.
constexpr const char* kColumns[] = {"LabelUnitExperience",    "LabelUnitExperienceOther",
                                    "LabelUnitHitsRcvd",      "LabelUnitHitsInfl",
                                    "LabelUnitDamageRcvd",    "LabelUnitDamageInfl",
                                    "LabelUnitHelpsRcvd",     "LabelUnitHelpsInfl",
                                    "LabelUnitTreatmentRcvd", "LabelUnitTreatmentInfl",
                                    "LabelUnitUsedAmmo",      "LabelUnitEffectivness",
                                    "ListboxKills",           "LabelUnitName"};

// A shipped mission's objective that wraps to three lines and more.
constexpr const char* kLongObjective = "Obj_storm_the_lair";
// Ink of the debriefing's light texts on its dark panel.
constexpr double kInkLuminance = 0.4;

// Letters stand out from what lies behind them by at least this contrast
// ratio, the one small print needs to be read with ease.
constexpr double kReadableContrast = 4.5;

class DebriefingScreenTest : public gametest::CGameRunAtSizeTest {
protected:
    // The control's rectangle in the frame's pixels {x, y, width, height}.
    std::array<int, 4> InFrame(const CGUIWnd& control) const
    {
        const int gui[4] = {control.GetAbsoluteX(), control.GetAbsoluteY(), control.GetWidth(), control.GetHeight()};
        int drawn[4] = {};
        manager->GetDesktop()->GuiRectToWindow(gui, drawn, false);
        return {drawn[0], drawn[1], drawn[2], drawn[3]};
    }

    // Where the control's text is laid out, in the frame's pixels, with a
    // pixel of margin on either side.
    std::array<int, 4> DrawnTextBox(const CGUIWnd& control) const
    {
        const CGUIText& text = control.GetText();
        const int gui[4] = {control.GetAbsoluteX() + text.GetX() - 1, control.GetAbsoluteY(), text.GetTextWidth() + 2,
                            control.GetHeight()};
        int drawn[4] = {};
        manager->GetDesktop()->GuiRectToWindow(gui, drawn, false);
        return {drawn[0], drawn[1], drawn[2], drawn[3]};
    }

    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
};

// A pixel's relative luminance, 0 black to 1 white.
double Luminance(const gametest::SPixel& p)
{
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// Within the rectangle: the luminance most of its pixels share (what lies
// behind the letters), and the contrast ratio of the pixel that stands out
// most from it (1 none, 21 black on white).
std::array<double, 2> BackgroundAndContrast(const SScreenshot& shot, const std::array<int, 4>& rect)
{
    std::map<int, int> counts;
    std::vector<double> seen;
    for (int y = rect[1]; y < rect[1] + rect[3]; ++y)
        for (int x = rect[0]; x < rect[0] + rect[2]; ++x)
            if (shot.Contains(x, y)) {
                const double l = Luminance(shot.At(x, y));
                ++counts[int(l * 100.0)];
                seen.push_back(l);
            }
    if (seen.empty()) return {0.0, 1.0};
    const double background =
        (std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first +
         0.5) /
        100.0;
    double ratio = 1.0;
    for (const double l : seen)
        ratio = std::max(ratio, (std::max(l, background) + 0.05) / (std::min(l, background) + 0.05));
    return {background, ratio};
}

// The controls named `name` shown below `root`, depth first.
void Collect(const CGUIWnd* root, std::vector<const CGUIWnd*>& labels)
{
    if (!root || root->IsHidden()) return;
    labels.push_back(root);
    for (int i = 0; i < root->GetChildCount(); ++i) Collect(dynamic_cast<const CGUIWnd*>(root->GetChild(i)), labels);
}

TEST_P(DebriefingScreenTest, ALostMissionsDebriefingSaysWhyAndHeadsEveryColumnReadably)
{
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        // As a battle of the campaign: leaving it ends in the debriefing,
        // which has a row for each soldier of a squad of the barracks.
        TactGame::GetTactGame()->mission->isTutorial = false;
        // The longest objective a shipped mission gives, which wraps to
        // more lines than the reason's box holds at first.
        TactGame::GetTactGame()->mission->additionalObjective = kLongObjective;
        for (const int32_t id : TactGame::GetSquadMng()->GetPlayerSquad()->unitIds)
            TactGame::GetUnitMng()->GetUnit(id)->GetVYXUnit()->activeUnitSquadId = 0;
    });
    const auto battle = [this]() -> const CGUIWnd* { return manager->GetTactGameWnd(); };
    const auto dialog = [this]() -> const CGUIWnd* { return manager->GetDialog(3); };
    const auto loading = [this]() -> const CGUIWnd* { return manager->GetLoadingScreenWindow(); };
    screen.Step("the battle left through its system menu");
    screen.ClickAtRest(battle, "ButtonSystemMenu");
    screen.ClickAtRest(battle, "ButtonAbort");
    screen.ClickAtRest(dialog, "ButtonYes");
    screen.Step("the debriefing shown", 3000);
    screen.WaitFor([&] {
        const CGUIWnd* ok = FindControl(loading(), "ButtonOk");
        return !loading()->IsHidden() && ok && !ok->IsHidden();
    });
    Frames(screen, 10);
    screen.Shoot(std::string("debriefing_") + GetParam().name);
    screen.Check(std::string("debriefing_") + GetParam().name, [&](const SScreenshot& shot) {
        const CGUIWnd* container = FindControl(loading(), "ContainerDebriefing");
        ASSERT_NE(container, nullptr);
        const CGUIWnd* reason = FindControl(container, "LabelDebriefingReason");
        EXPECT_TRUE(reason && !reason->IsHidden()) << "the debriefing says why";
        EXPECT_NE(gametest::DrawnText(reason).find("not met"), std::string::npos)
            << "left with the squad alive: \"" << gametest::DrawnText(reason) << "\"";

        // The reason's every line stands above the losses: its laid-out text
        // fits its box, the box ends above "Units lost:", and on the losses'
        // line nothing is drawn but their label's and their number's texts.
        const CGUIWnd* losses = FindControl(container, "LabelLoss");
        const CGUIWnd* lossNumber = FindControl(container, "LabelLossNumber");
        ASSERT_TRUE(reason && losses && lossNumber);
        const int textHeight = reason->GetText().GetTextHeight();
        EXPECT_GT(textHeight, 2 * manager->GetDesktop()->GetFontManager()->GetLineHeight(reason->GetText().GetFont()))
            << "the objective wraps to three lines at least";
        EXPECT_LE(textHeight, reason->GetHeight()) << "the reason's box holds its text";
        EXPECT_LE(reason->GetAbsoluteY() + reason->GetHeight(), losses->GetAbsoluteY())
            << "the losses stand below the reason";
        const std::array<int, 4> lossRow = InFrame(*losses);
        const std::array<int, 4> panel = InFrame(*container);
        const std::array<std::array<int, 4>, 2> ownTexts = {DrawnTextBox(*losses), DrawnTextBox(*lossNumber)};
        int strayInk = 0;
        for (int y = lossRow[1]; y < lossRow[1] + lossRow[3]; ++y)
            for (int x = panel[0]; x < panel[0] + panel[2]; ++x) {
                const bool own = std::any_of(ownTexts.begin(), ownTexts.end(), [x](const std::array<int, 4>& box) {
                    return x >= box[0] && x < box[0] + box[2];
                });
                strayInk += !own && shot.Contains(x, y) && Luminance(shot.At(x, y)) > kInkLuminance ? 1 : 0;
            }
        EXPECT_EQ(strayInk, 0) << "another text drawn on the losses' line at " << GetParam().name;

        // Every label that draws a text stands out from what lies behind it.
        std::vector<const CGUIWnd*> shown;
        Collect(container, shown);
        for (const CGUIWnd* control : shown) {
            if (gametest::DrawnText(control).empty()) continue;
            const std::array<double, 2> look = BackgroundAndContrast(shot, InFrame(*control));
            EXPECT_GE(look[1], kReadableContrast)
                << "\"" << gametest::DrawnText(control) << "\" on luminance " << look[0] << " at " << GetParam().name;
        }

        // A heading above every column of the first row, over its middle.
        const CGUIListBox* squad = GetListBox(const_cast<CGUIWnd*>(container), "ListboxSquad");
        ASSERT_TRUE(squad && squad->GetItemCount() > 0) << "the squad's rows";
        const CGUIWnd* row = squad->GetItem(0);
        for (const char* name : kColumns) {
            const CGUIWnd* column = FindControl(row, name);
            ASSERT_NE(column, nullptr) << name;
            const int middle = column->GetAbsoluteX() + column->GetWidth() / 2;
            const auto heads = std::find_if(shown.begin(), shown.end(), [&](const CGUIWnd* c) {
                return !gametest::DrawnText(c).empty() && c->GetAbsoluteY() + c->GetHeight() <= squad->GetAbsoluteY() &&
                       c->GetAbsoluteY() >= container->GetAbsoluteY() + 40 && c->GetAbsoluteX() <= middle &&
                       middle < c->GetAbsoluteX() + c->GetWidth();
            });
            EXPECT_NE(heads, shown.end()) << "no heading over " << name << " at " << GetParam().name;
        }

        // No box stands empty: a soldier without kills shows no list of them.
        for (int i = 0; i < squad->GetItemCount(); ++i) {
            const CGUIListBox* kills = GetListBox(squad->GetItem(i), "ListboxKills");
            if (kills && !kills->IsHidden()) {
                EXPECT_GT(kills->GetItemCount(), 0) << "row " << i << " shows an empty list of kills";
            }
        }
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, DebriefingScreenTest, testing::ValuesIn(kDisplays), gametest::DisplaySizeName);

}  // namespace
