// The geosphere window in the running program: a new campaign without the
// opening battle (command 20) ends on the globe; one drawn frame shows the
// globe at the window's centre and the game date, and the window's pick ray
// (from the camera's own projection and view) agrees with the one the
// drawing state of GL gives. A click on a territory without owner beside the
// player's opens the territory panel with its terrain picture and geo-sonde
// button. A report longer than its panel wraps in the panel's list. The
// frames are kept as "geosphere_globe.tga", "geosphere_territory.tga" and
// "geosphere_report_wrapped.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NoticeCheck.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/scene/CameraHost.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::SPixel;
using gametest::SScreenshot;

// The clear colour behind the globe: black.
constexpr SPixel kBackground = {0, 0, 0};

class GeosphereScreenTest : public gametest::CGameRunTest {
protected:
    GeosphereScreenTest() { tutorials = false; }

protected:
    // Starts a new campaign under `screen` and runs it to its end.
    void RunCampaign(gametest::CGameScreen& screen, CGameWndManager*& manager, CGeosphereWnd*& globe)
    {
        const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
            manager = &game;
            globe = game.GetGeosphereWnd();
        });
        EXPECT_EQ(code, 0);
    }
};

// A territory without owner beside one of the player's, made visible; -1 when none.
int FreeNeighbour(CStratGame& game)
{
    CTerritoryList& territories = game.GetTerritoryList();
    for (unsigned i = 0; i < territories.Size(); ++i) {
        CTerritory& territory = territories.At(i);
        if (territory.GetOwner() != gsNobody || territory.IsFlooded() || !Neighbouring(&territory, gsHuman)) continue;
        territory.SetVisibility(tvVisible, true);
        return int(i);
    }
    return -1;
}

// The line through window pixel (x, y from the bottom) from GL's own
// state, as the engine's unproject does: depths 0 and 1 of the window.
void GlPickRay(int x, int y, jrx::SVec3& nearPoint, jrx::SVec3& farPoint)
{
    jrx::CameraHost& host = jrx::CameraHost::Get();
    float viewport[4];
    host.GetViewport(viewport);
    jrx::SMat4_4 modelView, projection, both, inverse;
    host.GetModelView(modelView);
    host.GetProjection(projection);
    modelView.Multiply(projection, both);  // projection after the model view
    both.Inverse(inverse);
    const float nx = (float(x) - viewport[0]) * 2.0f / viewport[2] - 1.0f;
    const float ny = (float(y) - viewport[1]) * 2.0f / viewport[3] - 1.0f;
    nearPoint = inverse.TransformPoint({nx, ny, -1.0f});
    farPoint = inverse.TransformPoint({nx, ny, 1.0f});
}

jrx::SVec3 Direction(const jrx::SVec3& from, const jrx::SVec3& to)
{
    const jrx::SVec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x / length, d.y / length, d.z / length};
}

TEST_F(GeosphereScreenTest, ANewCampaignShowsTheGlobeAndItsDateAndPicksAsGLDraws)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    // The window's first frames after Show only dim.
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        CStratGame* game = GStratGame();
        ASSERT_NE(game, nullptr);
        game->GetGeosphere().GetScene().ApplyCamera();
        const struct {
            float x, y;                                               // shares of the window
        } points[] = {{0.5f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.25f}};  // whole pixels in both sizes
        float viewport[4];
        jrx::CameraHost::Get().GetViewport(viewport);
        for (const auto& p : points) {
            jrx::SVec3 glNear{}, glFar{}, ownNear{}, ownFar{};
            // The same window pixel, y from the bottom, for both.
            const int x = int(viewport[0] + viewport[2] * p.x), y = int(viewport[1] + viewport[3] * p.y);
            GlPickRay(x, y, glNear, glFar);
            ASSERT_TRUE(globe->GetPickRay(x, y, ownNear, ownFar));
            const jrx::SVec3 glDir = Direction(glNear, glFar), ownDir = Direction(ownNear, ownFar);
            EXPECT_NEAR(glDir.x, ownDir.x, 1e-4f) << p.x;
            EXPECT_NEAR(glDir.y, ownDir.y, 1e-4f) << p.x;
            EXPECT_NEAR(glDir.z, ownDir.z, 1e-4f) << p.x;
            EXPECT_NEAR(glNear.x, ownNear.x, 1e-2f) << p.x;
            EXPECT_NEAR(glNear.y, ownNear.y, 1e-2f) << p.x;
            EXPECT_NEAR(glNear.z, ownNear.z, 1e-2f) << p.x;
        }
    });
    screen.Shoot("geosphere_globe");
    screen.Check("geosphere_globe", [&](const SScreenshot& shot) {
        const SPixel centre = shot.At(shot.width / 2, shot.height / 2);
        EXPECT_NE(centre, kBackground) << "the globe is drawn at the centre";
        EXPECT_FALSE(wndtest::ShownText(FindControl(globe, "LabelTime")).empty());
    });
    screen.Quit();
    RunCampaign(screen, manager, globe);
}

TEST_F(GeosphereScreenTest, AFreeTerritoryClickedShowsItsPanelWithTheGeoSondeButton)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        CStratGame* game = GStratGame();
        ASSERT_NE(game, nullptr);
        const int free = FreeNeighbour(*game);
        ASSERT_GE(free, 0) << "the campaign starts beside free territories";
        const CGeoPoint point = game->GetTerritoryList().At(unsigned(free)).At(0)->GetPosition();
        game->GetGeoSelection().Click(&point);
    });
    screen.WaitFor([&] {
        const CGUIToolControl* panel = globe->GetTerritoryPanel().GetTool();
        return !panel->IsMinimized() && !panel->IsSliding();
    });
    screen.Shoot("geosphere_territory");
    screen.Check("geosphere_territory", [&](const SScreenshot&) {
        const CTerritoryPanel& panel = globe->GetTerritoryPanel();
        EXPECT_NE(GetTerrainPicture(GStratGame()->GetTerritoryList().At(unsigned(panel.GetTerritory())), 0.0f), nullptr)
            << "a terrain picture to draw";
        const CTerritoryPanel::SAction& geoSonde = panel.GetAction(0);
        ASSERT_EQ(geoSonde.slotType, 0) << "the geo-sonde is offered";
        EXPECT_FALSE(geoSonde.button->IsHidden());
        const auto* report =
            dynamic_cast<CGUIListBox*>(FindControl(globe->GetReportPanel(CGeosphereWnd::rpOther), "ListboxInfo"));
        ASSERT_NE(report, nullptr);
        EXPECT_FALSE(wndtest::ShownText(report->GetItem(0)).empty()) << "the report of the territories";
    });
    screen.Quit();
    RunCampaign(screen, manager, globe);
}

// Frames the opening meeting may take.
constexpr int kMeetingFrames = 6000;
// The research panel's message slot.
constexpr int kResearchReportSlot = 2;
// A report no row of the panel's width holds on one line.
constexpr char16_t kLongReport[] =
    u"Survey of Veskar: the laboratory has begun its survey of the planet and reports every finding here.";

// Per pixel row of `control`, top first, whether it holds pixels apart
// from the control's commonest colour (its face): where text is drawn.
std::vector<bool> InkedRows(const gametest::CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control)
{
    std::map<SPixel, int> colours;
    screen.RowProfileOf(shot, control, [&](const SPixel& pixel) { return ++colours[pixel] < 0; });
    SPixel face = {0, 0, 0};
    int most = 0;
    for (const auto& [colour, count] : colours)
        if (count > most) face = colour, most = count;
    const std::vector<int> counts = screen.RowProfileOf(shot, control, [&](const SPixel& pixel) {
        const auto apart = [](int a, int b) { return std::abs(a - b) > gametest::CGameScreen::kTolerance; };
        return apart(pixel[0], face[0]) || apart(pixel[1], face[1]) || apart(pixel[2], face[2]);
    });
    std::vector<bool> inked;
    for (const int count : counts) inked.push_back(count > 0);
    return inked;
}

// Whether any row of [from, to) of `rows` is inked.
bool InkedBetween(const std::vector<bool>& rows, size_t from, size_t to)
{
    for (size_t row = from; row < to && row < rows.size(); ++row)
        if (rows[row]) return true;
    return false;
}

// A report longer than its panel wraps onto the lines below inside the
// panel's list; outside a character's speech the panel's part for the
// speaker lies beyond the screen's edge and the report, its go-to button
// and its handle stay whole on the screen.
TEST_F(GeosphereScreenTest, AReportLongerThanItsPanelWrapsInsideTheScreen)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    const auto panel = [&] { return globe->GetReportPanel(CGeosphereWnd::rpResearch); };
    const auto dialog = []() -> CMsgDialog& { return GStratGame()->GetMsgList().GetDialog(kResearchReportSlot); };
    const auto control = [&](const char* name) {
        const CGUIWnd* found = FindControl(panel(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    // The GUI x of the window's left and right edges.
    const auto left = [&] { return manager->GetDesktop()->WindowToGuiX(0); };
    const auto right = [&] { return manager->GetDesktop()->WindowToGuiX(float(manager->GetDesktop()->GetWidth())); };
    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    // The campaign opens with a meeting, which speaks through the panels.
    screen.Step("the opening meeting ends", kMeetingFrames);
    screen.WaitFor(
        [] { return !GMeetingManager()->IsMeetingRunning() && !GStratGame()->GetMsgList().IsAnyDialogPlaying(false); });
    screen.Step("a long report");
    screen.Then([&] {
        tvk::CMLString text;
        text.SetWide(tvk::CWString(kLongReport));
        dialog().SetText(text);
        dialog().SetState(mdsPartiallyOpen);
    });
    screen.WaitFor([&] {
        const auto* list = dynamic_cast<const CGUIListBox*>(FindControl(panel(), "ListboxInfo"));
        const CGUIWnd* row = list ? list->GetItem(0) : nullptr;
        return !panel()->IsMinimized() && !panel()->IsSliding() && CGeosphereWnd::IsAdvanced(*panel()) && row &&
               !row->IsHidden() && row->GetText().GetCaption().GetWide() == tvk::CWString(kLongReport);
    });
    screen.Shoot("geosphere_report_wrapped");
    screen.Check("geosphere_report_wrapped", [&](const SScreenshot& shot) {
        const auto* list = dynamic_cast<const CGUIListBox*>(control("ListboxInfo"));
        ASSERT_NE(list, nullptr);
        const CGUIWnd* row = list->GetItem(0);
        ASSERT_NE(row, nullptr);
        EXPECT_LE(row->GetText().GetTextWidth(), row->GetWidth()) << "no line runs past its row";
        EXPECT_GE(row->GetHeight(), row->GetText().GetTextHeight()) << "the row holds every line";
        // One line of the list's font is shorter than two thirds of the
        // list: text in both its top and its bottom third is two lines.
        const std::vector<bool> inked = InkedRows(screen, shot, *list);
        const size_t third = inked.size() / 3;
        EXPECT_TRUE(InkedBetween(inked, 0, third)) << "the report's first line";
        EXPECT_TRUE(InkedBetween(inked, inked.size() - third, inked.size())) << "the report wraps onto the next line";
        if (const CGUIWnd* extension = control("ControlAdvanced")) {
            EXPECT_LE(extension->GetAbsoluteX() + extension->GetWidth(), left()) << "the speaker's part is put away";
        }
        for (const char* name : {"ButtonShow", "ListboxInfo", "ButtonGoto"}) {
            const CGUIWnd* shown = control(name);
            if (!shown) continue;
            EXPECT_GE(shown->GetAbsoluteX(), left()) << name;
            EXPECT_LE(shown->GetAbsoluteX() + shown->GetWidth(), right()) << name;
        }
    });
    screen.Quit();
    RunCampaign(screen, manager, globe);
}

// The quick keys on the globe say what they did, above the clock strip: F9
// before any quick save that there is none, F5 that the game is saved, F9
// then that the quick save is loaded; each notice goes after its time.
TEST_F(GeosphereScreenTest, TheQuickKeysAreConfirmedByANoticeThatGoesAgain)
{
    constexpr int kQuickSaveKey = plat::VK_F1 + 4;
    constexpr int kQuickLoadKey = plat::VK_F1 + 8;
    // Frames a save or a load may take, and at least the notice's time.
    constexpr int kSaveLoadFrames = 600;
    constexpr int kRetryFrames = 10;
    constexpr int kQuietFrames = 60;
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    const auto onGlobe = [&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); };
    const auto says = [&](const char* textId) {
        const CGUIWnd* label = FindControl(globe, "LabelNotice");
        return label && globe->GetNotice().IsShown() &&
               gametest::DrawnText(label) == gametest::LocalisedText(*manager, "Notices", textId);
    };
    // A message playing dims the globe and its notice: the keys are pressed
    // once the opening meeting and its messages are over.
    const auto quiet = [] {
        const CMsgList& messages = GStratGame()->GetMsgList();
        return !GMeetingManager()->IsMeetingRunning() && messages.IsEmpty() && !messages.IsAnyDialogPlaying(false);
    };
    const auto expectNotice = [&](const char* shot, const char* textId) {
        screen.WaitFor([&, textId] { return onGlobe() && says(textId) && quiet(); });
        // The frame swapped while a save or a load ends is not the one a
        // player looks at.
        screen.Then([] {});
        screen.Then([] {});
        screen.Shoot(shot);
        screen.Check(shot, [&, textId](const SScreenshot& frame) {
            EXPECT_EQ(gametest::NoticeFault(screen, frame, *manager, *globe, textId), "");
        });
    };
    screen.WaitFor(onGlobe);
    screen.Step("the opening meeting and its messages end", kMeetingFrames);
    // Quiet for longer than a notice stays: the next message is not due.
    auto quietFrames = std::make_shared<int>(0);
    screen.WaitFor([quiet, quietFrames] {
        *quietFrames = quiet() ? *quietFrames + 1 : 0;
        return *quietFrames > kQuietFrames;
    });
    screen.Step("F9 without a quick save");
    screen.Then([&] { screen.PostKey(kQuickLoadKey); });
    expectNotice("notice_no_quick_save", "ID_NOTICE_NO_QUICK_SAVE");
    screen.Step("F5", kSaveLoadFrames);
    screen.Then([&] { screen.PostKey(kQuickSaveKey); });
    expectNotice("notice_quick_saved", "ID_NOTICE_QUICK_SAVED");
    screen.Step("F9", kSaveLoadFrames);
    // The key is posted again until the load replaces the game: a press
    // taken while the save still held the keys counts for nothing.
    auto before = std::make_shared<const CStratGame*>(nullptr);
    auto frames = std::make_shared<int>(0);
    screen.Then([before] { *before = GStratGame(); });
    screen.WaitFor([&, before, frames] {
        if (GStratGame() != *before) return true;
        if (onGlobe() && (*frames)++ % kRetryFrames == 0) screen.PostKey(kQuickLoadKey);
        return false;
    });
    expectNotice("notice_quick_loaded", "ID_NOTICE_QUICK_LOADED");
    screen.Step("the notice's time", kSaveLoadFrames);
    screen.WaitFor([&] { return !globe->GetNotice().IsShown(); });
    screen.Shoot("notice_gone");
    screen.Check("notice_gone",
                 [&](const SScreenshot& frame) { EXPECT_EQ(gametest::NoticeGoneFault(screen, frame, *globe), ""); });
    screen.Quit();
    RunCampaign(screen, manager, globe);
}

}  // namespace
