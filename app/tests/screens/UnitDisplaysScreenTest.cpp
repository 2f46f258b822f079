// What the first battle shows of a soldier beyond its model in the running
// program: its blob shadows darkening the ground they lie on by their
// opacity, against the open ground around it; once it is selected, the
// selection marker at its feet taking the selected look; once it is given a
// three-field move, the plan's markers on the fields it will walk. The
// marker and the plan are found by the pixels that change between frames
// at the places they project to. The frames are kept as "displays_*.tga" in
// the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TactGameLib/Gui/BattleProjection.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/PlanDisplay.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SelectionMarker.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitShadows.h"
#include "VyxLib/options/GameOptions.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/NewGameScript.h"
#include "app/tests/support/RunningAttack.h"

namespace {

using gametest::Frames;
using gametest::SScreenshot;

class UnitDisplaysScreenTest : public gametest::CGameRunTest {};

// The pixels of the square `radius` GUI units around GUI point (x, y) that
// differ by more than the read-back tolerance between two frames.
int ChangedAround(CGameWndManager& manager, const SScreenshot& first, const SScreenshot& second, int x, int y,
                  int radius)
{
    const int gui[4] = {x - radius, y - radius, 2 * radius, 2 * radius};
    int rect[4] = {};
    manager.GetDesktop()->GuiRectToWindow(gui, rect, false);
    int changed = 0;
    for (int py = std::max(rect[1], 0); py < std::min(rect[1] + rect[3], first.height); ++py)
        for (int px = std::max(rect[0], 0); px < std::min(rect[0] + rect[2], first.width); ++px) {
            const gametest::SPixel a = first.At(px, py), b = second.At(px, py);
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(a[c] - b[c]) > gametest::CGameScreen::kTolerance) {
                    ++changed;
                    break;
                }
        }
    return changed;
}

// The mean brightness (0 to 765) of the square `radius` GUI units around
// GUI point (x, y); -1 when none of it lies in the frame.
int BrightnessAround(CGameWndManager& manager, const SScreenshot& shot, int x, int y, int radius)
{
    const int gui[4] = {x - radius, y - radius, 2 * radius, 2 * radius};
    int rect[4] = {};
    manager.GetDesktop()->GuiRectToWindow(gui, rect, false);
    int sum = 0, count = 0;
    for (int py = std::max(rect[1], 0); py < std::min(rect[1] + rect[3], shot.height); ++py)
        for (int px = std::max(rect[0], 0); px < std::min(rect[0] + rect[2], shot.width); ++px) {
            const gametest::SPixel p = shot.At(px, py);
            sum += p[0] + p[1] + p[2];
            ++count;
        }
    return count ? sum / count : -1;
}

TEST_F(UnitDisplaysScreenTest, ASelectedSoldierShowsItsMarkerAndItsPlanAndHasItsShadows)
{
    constexpr int kRadius = 12;
    constexpr int kSample = 1;            // GUI units
    constexpr float kDarkShadow = 0.2f;   // the least opacity of a shadow looked at
    constexpr float kShadowHalf = 16.0f;  // of the shadow model's square
    constexpr float kBeside = 80.0f;
    constexpr float kClearOfUnits = 45.0f;
    constexpr float kMarkerRing = 20.0f;  // the middle of the marker's frame
    // How far the drawn frames reach inside and, with the footprint's
    // wider frame, outside that middle.
    constexpr float kFrameReach = 5.0f;
    constexpr float kBodyHalfWidth = 24.0f;
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
    auto kept = std::make_shared<std::map<std::string, SScreenshot>>();
    // Each frame compared is taken with no tutorial page over the view.
    const auto keep = [&screen, &manager, kept](const std::string& name) {
        gametest::CloseTutorialPage(screen, manager);
        Frames(screen, 3);
        screen.Shoot(name);
        screen.Check(name, [kept, name](const SScreenshot& shot) { (*kept)[name] = shot; });
    };
    const auto window = [&manager]() -> CTactGameWnd& { return *manager->GetTactGameWnd(); };
    // Where a world point shows; the test ends when it does not show.
    const auto projected = [&window](const jrx::SVec3& point, int& x, int& y) {
        ASSERT_TRUE(ProjectToWindow(point, window(), x, y));
    };
    // The shown shadows of the soldier.
    const auto shownShadows = [&soldier] {
        std::vector<const CUnitShadow*> shown;
        for (const auto& shadow : soldier->GetShadows()->GetShadows())
            if (!shadow->IsHidden() && shadow->GetNode()) shown.push_back(shadow.get());
        return shown;
    };
    // Whether a ground point lies inside the square of a shadow.
    const auto inside = [](const CUnitShadow& shadow, const jrx::SVec3& point) {
        jrx::SMat4_4 toLocal;
        TactScene::GetNodeMatrix(shadow.GetNode())->InverseAffine(toLocal);
        const jrx::SVec3 local = toLocal.TransformPoint(point);
        return std::fabs(local.x) < kShadowHalf && std::fabs(local.y) < kShadowHalf;
    };
    // Whether a ground point lies under the selection marker's frame or the
    // footprint frame round the soldier's field.
    const auto underFrame = [&soldier](const jrx::SVec3& point) {
        jrx::SMat4_4 toLocal;
        TactScene::GetNodeMatrix(soldier->GetSelectionMarker()->GetNode())->InverseAffine(toLocal);
        const jrx::SVec3 local = toLocal.TransformPoint(point);
        const float out = std::max(std::fabs(local.x), std::fabs(local.y));
        const jrx::SVec3 field = soldier->GetFieldPosition();
        const float fromField = std::max(std::fabs(point.x - field.x), std::fabs(point.y - field.y));
        const auto onRing = [](float d) {
            return d > kMarkerRing - kFrameReach && d < kMarkerRing + 2.0f * kFrameReach;
        };
        return onRing(out) || onRing(fromField);
    };
    // A ground point well inside `shadow`, inside no other shown shadow,
    // not under the marker's frame and clear of the body's width around the
    // soldier, clear of where the standing body shows, on the side that
    // shows lowest in the frame: the body, standing up from its feet, covers
    // the ground above them in the frame. False when there is none.
    // Whether a window point lies where the standing body shows: between
    // its feet and its eyes on the screen, within the body's width of them.
    const auto behindBody = [&](int x, int y) {
        int footX = 0, footY = 0, eyeX = 0, eyeY = 0, sideX = 0, sideY = 0;
        const jrx::SVec3 feet = soldier->GetFieldPosition();
        if (!ProjectToWindow(feet, window(), footX, footY) ||
            !ProjectToWindow(soldier->GetEyesPosition(), window(), eyeX, eyeY) ||
            !ProjectToWindow(feet + jrx::SVec3{kBodyHalfWidth * 1.5f, 0.0f, 0.0f}, window(), sideX, sideY))
            return false;
        const int half = std::abs(sideX - footX) + 2;
        return y <= footY + 2 && y >= eyeY - half && x >= std::min(footX, eyeX) - half &&
               x <= std::max(footX, eyeX) + half;
    };
    const auto alone = [&](const CUnitShadow& shadow, jrx::SVec3& found) {
        const jrx::SVec3 centre = TactScene::GetNodeMatrix(shadow.GetNode())->GetTranslation();
        const jrx::SVec3 body = soldier->GetPosition();
        int lowest = std::numeric_limits<int>::min();
        for (const float distance : {4.0f, 8.0f, 12.0f})
            for (int i = 0; i < 16; ++i) {
                const float angle = static_cast<float>(i) * 0.3926991f;
                const jrx::SVec3 there =
                    centre + jrx::SVec3{distance * std::cos(angle), distance * std::sin(angle), 0.0f};
                const float fromBody = std::hypot(there.x - body.x, there.y - body.y);
                bool single = inside(shadow, there) && !underFrame(there) && fromBody > kBodyHalfWidth;
                for (const CUnitShadow* other : shownShadows())
                    single = single && (other == &shadow || !inside(*other, there));
                int x = 0, y = 0;
                if (single && ProjectToWindow(there, window(), x, y) && y > lowest && !behindBody(x, y)) {
                    lowest = y;
                    found = there;
                }
            }
        return lowest != std::numeric_limits<int>::min();
    };

    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        // The tutorial pages that selecting and ordering bring would cover
        // the view.
        GetGameOptions()->game->tutorial = false;
        soldier = gametest::FirstSoldierOfThePlayer();
        ASSERT_NE(soldier, nullptr);
        ASSERT_NE(soldier->GetShadows(), nullptr);
        ASSERT_FALSE(soldier->GetShadows()->GetShadows().empty()) << "the soldier's model has body-part helpers";
        TactGame::GetCameraMng()->FocusOnUnit(soldier, false, true);
        // The opening plan checks leave the last soldier selected: the
        // field the pointer would send him to is drawn below the pointer,
        // which rests away from the soldier and the way he is sent.
        screen.PostMouseTo(1000, 600);
    });
    Frames(screen, 10);
    keep("displays_unselected");
    // Each dark shadow darkens the ground it lies on by its opacity, seen
    // where no other shadow and no part of the body lies over it, against
    // the open ground around the soldier, away from the squad.
    screen.Then([&] {
        const SScreenshot& shot = kept->at("displays_unselected");
        int x = 0, y = 0;
        jrx::SVec3 centre = soldier->GetPosition();
        std::vector<std::pair<const CUnitShadow*, int>> under;
        for (const CUnitShadow* shadow : shownShadows()) {
            centre.z = TactScene::GetNodeMatrix(shadow->GetNode())->GetTranslation().z;
            jrx::SVec3 point;
            if (shadow->GetAlpha() < kDarkShadow || !alone(*shadow, point)) continue;
            projected(point, x, y);
            under.emplace_back(shadow, BrightnessAround(*manager, shot, x, y, kSample));
        }
        // From behind the soldier the body may hide the shadows ahead of it.
        ASSERT_GE(under.size(), 1u) << "a dark shadow shows clear of the standing body";
        std::vector<int> around;
        for (int i = 0; i < 16; ++i) {
            const float angle = static_cast<float>(i) * 0.3926991f;
            const jrx::SVec3 there = centre + jrx::SVec3{kBeside * std::cos(angle), kBeside * std::sin(angle), 0.0f};
            bool clear = true;
            for (const auto& unit : TactGame::GetUnitMng()->GetUnits())
                clear = clear && (!unit->placed || (unit->GetPosition() - there).Length() > kClearOfUnits);
            if (clear && ProjectToWindow(there, window(), x, y))
                around.push_back(BrightnessAround(*manager, shot, x, y, kSample));
        }
        ASSERT_GE(around.size(), 3u) << "open ground around the soldier";
        std::sort(around.begin(), around.end());
        const float open = static_cast<float>(around[around.size() / 2]);
        for (const auto& [shadow, seen] : under)
            EXPECT_NEAR(seen, open * (1.0f - shadow->GetAlpha()), open * 0.08f)
                << "a shadow of opacity " << shadow->GetAlpha() << " on ground of " << open;
    });
    // Selected, its marker takes the selected look: the frame around its
    // feet brightens where the body does not cover it.
    screen.Then([&] {
        TactGame::GetTactGame()->Pause();
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
    });
    Frames(screen, 10);
    keep("displays_selected");
    screen.Then([&] {
        ASSERT_NE(soldier->GetSelectionMarker(), nullptr);
        const SScreenshot &before = kept->at("displays_unselected"), &after = kept->at("displays_selected");
        const jrx::SMat4_4& marker = *TactScene::GetNodeMatrix(soldier->GetSelectionMarker()->GetNode());
        int brighter = 0;
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.7853982f;
            // On the square frame: the corners lie farther out.
            const float out = i % 2 ? kMarkerRing * 1.4142136f : kMarkerRing;
            const jrx::SVec3 ring = marker.TransformPoint({out * std::cos(angle), out * std::sin(angle), 0.0f});
            int x = 0, y = 0;
            projected(ring, x, y);
            if (ChangedAround(*manager, before, after, x, y, kSample) > 0 &&
                BrightnessAround(*manager, after, x, y, kSample) > BrightnessAround(*manager, before, x, y, kSample))
                ++brighter;
        }
        // The body covers some of them.
        EXPECT_GE(brighter, 3) << "of the eight points on the selection marker's frame";
    });
    // Sent three fields on through the selection's order, the battle paused
    // so that the soldier does not start on the way (and take the markers
    // it passes) before the frame is taken.
    screen.Then([&] {
        const SFieldId from = soldier->GetFieldId();
        const SFieldId target{from.x + 3, from.y, from.posInList};
        TactGame::GetSelection()->MoveTo(target, 0, SFormationInfo{}, false, -1, false, false);
    });
    Frames(screen, 10);
    keep("displays_planned");
    screen.Then([&] {
        ASSERT_NE(soldier->GetPlanDisplay(), nullptr);
        ASSERT_FALSE(soldier->GetPlanDisplay()->GetMarkers().empty()) << "the move was planned";
        const SScreenshot &before = kept->at("displays_selected"), &after = kept->at("displays_planned");
        for (const PlanDisplay::SMarker& marker : soldier->GetPlanDisplay()->GetMarkers()) {
            int x = 0, y = 0;
            projected(TactScene::GetNodeMatrix(marker.node)->GetTranslation(), x, y);
            EXPECT_GT(ChangedAround(*manager, before, after, x, y, kRadius), 20)
                << "the marker of step " << marker.step << " about " << x << "," << y;
        }
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

// The same soldier sent three fields on and the battle set going walks
// there within seconds: the content's action times are ticks and tenths of
// a second as the planner reads them (a move that first waited forty
// seconds looked like a soldier ignoring its orders).
TEST_F(UnitDisplaysScreenTest, ASoldierSentOnWalksThere)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
    SFieldId target{};
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        soldier = gametest::FirstSoldierOfThePlayer();
        ASSERT_NE(soldier, nullptr);
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
        const SFieldId from = soldier->GetFieldId();
        target = SFieldId{from.x + 3, from.y, from.posInList};
        TactGame::GetSelection()->MoveTo(target, 0, SFormationInfo{}, false, -1, false, false);
        TactGame::GetTactGame()->SetSpeed(2);
    });
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&, frames] {
        gametest::CloseTutorialPage(screen, manager);
        if (TactGame::GetTactGame()->gameSpeed == 0) TactGame::GetTactGame()->SetSpeed(2);
        return soldier->GetFieldId() == target || ++*frames > 600;
    });
    screen.Then([&] {
        EXPECT_EQ(soldier->GetFieldId().x, target.x) << "after " << *frames << " frames";
        EXPECT_EQ(soldier->GetFieldId().y, target.y);
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

}  // namespace
