// The geosphere window on a strategic game through the window harness: the
// clock, the speed buttons and keys, the globe under the mouse, the
// per-frame update, the system menu and the saved GUI state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "StratGameLib/tests/gui/GeosphereWndFixture.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/script/StratScripts.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/vehicles/VehicleSoldier.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/units/VYXUnit.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LogConsole.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "lua_utils/timer.h"
#include "platform/Clock.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace {

using geo_test::GeosphereWndTest;
using Commands = std::vector<int>;

// The keys the tests bind (the platform names only F1 of the function keys).
constexpr int kKeyF3 = plat::VK_F1 + 2;
constexpr int kKeyF6 = plat::VK_F1 + 5;
constexpr int kKeyF7 = plat::VK_F1 + 6;
constexpr int kKeyF8 = plat::VK_F1 + 7;

// The game's clock as the window drives it.
struct SClock {
    uint32_t tick;
    int32_t time;
};

SClock ClockOf(CStratGame& game) { return {game.GetTick(), game.GetTime().GetTime()}; }

TEST_F(GeosphereWndTest, TheClockTurnsTimerPeriodsIntoTicks)
{
    // kBack: off to the base (command 27) and back (command 28); kLeft:
    // off to the base, its window up.
    enum ESetUp { kRunning, kPaused, kHidden, kDisabled, kBack, kLeft };
    const struct {
        const char* what;
        ESetUp setUp;
        std::vector<int> calls;  // periods of each callback
        uint32_t ticks;
        int32_t seconds;
    } cases[] = {
        {"0 periods", kRunning, {0}, 0, 0},
        {"ten callbacks", kRunning, std::vector<int>(10, 1), 0, 100},
        {"the 11th callback ticks first", kRunning, std::vector<int>(11, 1), 1, 110},
        {"then every 10th", kRunning, std::vector<int>(31, 1), 3, 310},
        {"paused", kPaused, std::vector<int>(50, 1), 0, 0},
        {"50 periods at once add 400", kRunning, {50}, 3, 400},
        {"hidden", kHidden, {20}, 0, 0},
        {"disabled", kDisabled, {20}, 0, 0},
        {"back on the globe", kBack, {20}, 1, 200},
        {"left for the base", kLeft, {20}, 0, 0},
    };
    // The state machine takes the command and carries the switch on; the
    // next frame completes it.
    const auto follow = [this](const char* button, int command) {
        ASSERT_TRUE(harness.Click(button)) << button;
        ASSERT_EQ(TakeCommands(), Commands{command});
        CStratWindowSwitch::Get().ContinueSwitch();
        harness.StepFrames(1);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildSeededGame();
        if (c.setUp != kPaused) game->UnPause();
        window->Show();
        window->Enable();
        if (c.setUp == kHidden) window->Hide();
        if (c.setUp == kDisabled) window->Disable(false);
        if (c.setUp == kBack || c.setUp == kLeft) follow("ButtonBase", 27);
        if (c.setUp == kBack) follow("ButtonGlobe", 28);
        const SClock before = ClockOf(*game);
        for (const int periods : c.calls) window->OnClockTimer(periods);
        const SClock after = ClockOf(*game);
        EXPECT_EQ(after.tick - before.tick, c.ticks);
        EXPECT_EQ(after.time - before.time, c.seconds);
    }
    CStratWindowSwitch::Get().Reset();
}

TEST_F(GeosphereWndTest, TheClockIsCreatedStoppedAndRunsBetweenResumeAndPause)
{
    game->UnPause();
    EXPECT_FALSE(window->IsClockRunning());
    const int32_t start = game->GetTime().GetTime();
    harness.StepFrames(10);
    EXPECT_EQ(game->GetTime().GetTime(), start) << "no time before the first resume";
    window->ResumeClock();
    window->ResumeClock();
    harness.StepFrames(10);
    const int32_t resumed = game->GetTime().GetTime();
    EXPECT_GT(resumed, start);
    EXPECT_LE(resumed - start, 10 * wndtest::CWindowHarness::kFrameMs + 2 * CGeosphereWnd::kClockPeriodMs);
    window->PauseClock();
    harness.StepFrames(10);
    EXPECT_EQ(game->GetTime().GetTime(), resumed);
}

// The victory box comes up inside a tick at the fastest speed and runs the
// program's frames until it is answered; the date the globe draws, frame
// by frame before, under and after the box, never goes back.
TEST_F(GeosphereWndTest, TheDrawnDateNeverGoesBackWhileTheEndBoxIsUp)
{
    game->SetSpeed(sHigh);
    game->UnPause();
    window->ResumeClock();
    harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
    std::vector<int32_t> times;
    const auto draw = [&] {
        times.push_back(game->GetTime().GetTime());
        tvk::CMLString date;
        game->GetTime().FormatVeskarDateTime(date, -1);
        EXPECT_EQ(wndtest::ShownText(FindControl(window, "LabelTime")), wndtest::ShownText(date))
            << "frame " << times.size();
    };
    for (int frame = 0; frame < 3; ++frame) {
        harness.StepFrames(1);
        draw();
    }
    game->GetFractions()->ferals.mainBaseOwner = false;
    constexpr int kFramesUnderTheBox = 6;
    for (int frame = 0; frame < kFramesUnderTheBox; ++frame) harness.AnswerWith(draw);
    harness.AnswerWithKey(plat::VK_RETURN);
    for (int frame = 0; frame < 20 && harness.HasPendingAnswers(); ++frame) harness.StepFrames(1);
    ASSERT_FALSE(harness.HasPendingAnswers()) << "the victory box came up and was answered";
    for (int frame = 0; frame < 3; ++frame) {
        harness.StepFrames(1);
        draw();
    }
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i], times[i - 1]) << "frame " << i;
    TakeCommands();
}

class GeosphereKeysTest : public GeosphereWndTest {
protected:
    void SetUp() override
    {
        GeosphereWndTest::SetUp();
        BindKey(CGeosphere::kFaster, "F6");
        BindKey(CGeosphere::kSlower, "F7");
        BindKey(CGeosphere::kTogglePause, "F8");
        BindKey(CGeosphereWnd::kSystemMenuRow, "Esc");
        BindKey(CGeosphereWnd::kMeetingSkipRow, "Enter");
        BindKey(156, "F3");  // the overview
        harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
    }
    void Press(int key)
    {
        window->OnKeyDown(key, 1, 0);
        window->OnKeyUp(key);
    }
    void SetSpeed(bool paused, ESpeed speed)
    {
        game->SetSpeed(speed);
        if (paused) game->Pause();
    }
    int CheckedItem() { return GetRadioButton(window, "RadioButtonSpeed")->GetCheckedIndex(); }
};

TEST_F(GeosphereKeysTest, SpeedKeysStepWithinTheModesAndTheButtonsFollow)
{
    const struct {
        bool paused;
        ESpeed speed;
        int key;
        bool pausedAfter;
        ESpeed speedAfter;
    } cases[] = {
        {false, sHigh, kKeyF6, false, sHigh},  // 174 at the top
        {true, sLow, kKeyF7, true, sLow},      // 175 paused
        {true, sMedium, kKeyF6, false, sLow},  // 174 unpauses at the low speed
        {false, sMedium, kKeyF6, false, sHigh}, {false, sLow, kKeyF7, true, sLow},
        {false, sHigh, kKeyF7, false, sMedium},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paused << " " << c.speed << " key " << c.key);
        SetSpeed(c.paused, c.speed);
        harness.StepFrames(1);
        Press(c.key);
        EXPECT_EQ(game->IsPaused(), c.pausedAfter);
        EXPECT_EQ(game->GetSpeed(), c.speedAfter);
        harness.StepFrames(1);
        const int item = c.pausedAfter ? 0 : int(c.speedAfter) + 1;
        EXPECT_EQ(CheckedItem(), item);
        const char* indicators[] = {"animaceP", "animace", "animace1", "animace2"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(!FindControl(window, indicators[i])->IsHidden(), i == item) << i;
    }
    // A selection the game did not take snaps back on the next frame.
    GetRadioButton(window, "RadioButtonSpeed")->SetChecked(3, false);
    harness.StepFrames(1);
    EXPECT_EQ(CheckedItem(), int(game->GetSpeed()) + 1);
}

TEST_F(GeosphereKeysTest, TheRadioButtonsPauseAndAToggleWithin300msIsTheSamePress)
{
    SetSpeed(false, sLow);
    harness.StepFrames(1);
    ASSERT_TRUE(harness.Click("CheckboxPause"));
    EXPECT_TRUE(game->IsPaused());
    Press(kKeyF8);
    EXPECT_TRUE(game->IsPaused()) << "within 300 ms of the pause";
    manager->AdvanceGuiTime(CGeosphereWnd::kPauseGuardMs);
    Press(kKeyF8);
    EXPECT_FALSE(game->IsPaused());
    ASSERT_TRUE(harness.Click("CheckboxSpeed3"));
    EXPECT_EQ(game->GetSpeed(), sHigh);
}

TEST_F(GeosphereKeysTest, TheMenuKeyOpensOrClosesAndWhileOpenOnlyItActs)
{
    Press(plat::VK_ESCAPE);
    EXPECT_EQ(TakeCommands(), Commands{22});
    window->ShowSystemMenu(true);
    SetSpeed(false, sLow);
    Press(kKeyF6);
    Press(kKeyF3);
    EXPECT_EQ(game->GetSpeed(), sLow) << "no speed key";
    EXPECT_FALSE(CStratWindowSwitch::Get().IsSwitchPending()) << "no navigation key";
    Press(plat::VK_ESCAPE);
    EXPECT_EQ(TakeCommands(), Commands{26});
    window->ShowSystemMenu(false, true);
    Press(kKeyF6);
    EXPECT_EQ(game->GetSpeed(), sMedium);
}

// With the menu open the menu key acts, and the skip key while a meeting
// plays; the speed keys never do.
TEST_F(GeosphereKeysTest, WithTheMenuOpenOnlyTheMenuKeyAndTheSkipKeyAct)
{
    const CMeetingList* table = GetMeetingList();
    ASSERT_TRUE(table && !table->list.empty());
    CMeetingManager& meetings = game->GetMeetingManager();
    const struct {
        bool meeting;
        int key;
        bool skipped;
        Commands commands;
    } cases[] = {
        {false, plat::VK_RETURN, false, {}}, {false, plat::VK_ESCAPE, false, {26}}, {false, kKeyF6, false, {}},
        {true, plat::VK_RETURN, true, {}},   {true, plat::VK_ESCAPE, false, {}},    {true, kKeyF6, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.meeting ? "meeting" : "no meeting") << " key " << c.key);
        window->ShowSystemMenu(false, true);
        if (c.meeting) meetings.StartMeeting(table->list[0].name.CStr());
        harness.StepFrames(1);
        window->ShowSystemMenu(true, true);
        SetSpeed(false, sLow);
        meetings.skipped = false;
        TakeCommands();
        Press(c.key);
        EXPECT_EQ(meetings.skipped, c.skipped);
        EXPECT_EQ(TakeCommands(), c.commands);
        EXPECT_EQ(game->GetSpeed(), sLow);
        if (c.meeting) meetings.StopMeeting();
    }
    window->ShowSystemMenu(false, true);
}

// A meeting dims the globe's controls to 0.1, pauses the game and locks
// the controls from the frame after it starts, and of the keys only the
// skip acts; its end undoes all but the pause, which only the skip key
// pressed while the game ran lifts.
TEST_F(GeosphereKeysTest, AMeetingDimsPausesAndLocksTheGlobe)
{
    const CMeetingList* table = GetMeetingList();
    ASSERT_TRUE(table && !table->list.empty());
    CMeetingManager& meetings = game->GetMeetingManager();
    CGUIWnd* main = FindControl(window, "ContainerMain");
    CGUIWnd* systemButtons = FindControl(window, "ContainerSystemButtons");
    CGUIWnd* cover = FindControl(window, "ControlMeetingCover");
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "played out");
        game->UnPause();
        meetings.StartMeeting(table->list[0].name.CStr());
        harness.StepFrames(1);
        EXPECT_TRUE(game->IsPaused());
        EXPECT_TRUE(main->IsDisabled());
        EXPECT_TRUE(systemButtons->IsDisabled());
        EXPECT_FALSE(cover->IsHidden());
        EXPECT_EQ(GetRadioButton(window, "RadioButtonSpeed")->GetCheckedIndex(), 0) << "paused shown";
        harness.StepFrames(1);
        EXPECT_FLOAT_EQ(window->GetUiAlpha(), CGeosphereWnd::kMeetingAlpha);
        Press(plat::VK_ESCAPE);
        EXPECT_EQ(TakeCommands(), Commands{}) << "no system menu during a meeting";
        meetings.skipped = false;
        if (skipped) Press(plat::VK_RETURN);  // the skip key
        EXPECT_EQ(meetings.skipped, skipped);
        meetings.StopMeeting();
        harness.StepFrames(2);
        EXPECT_FLOAT_EQ(window->GetUiAlpha(), 1.0f);
        EXPECT_FALSE(main->IsDisabled());
        EXPECT_FALSE(systemButtons->IsDisabled());
        EXPECT_TRUE(cover->IsHidden());
        EXPECT_EQ(game->IsPaused(), !skipped);
    }
}

// The globe's centre faces the viewer: the pick at the viewport's centre is
// the controller's rotation; the pick follows the rotation and misses
// beside the globe.
TEST_F(GeosphereWndTest, PickingTheViewportCentreGivesTheControllersRotation)
{
    CGeosphereController& controller = game->GetGeosphere().GetController();
    int viewport[4];
    window->GetViewportRect(viewport);
    const int centreX = viewport[0] + viewport[2] / 2, centreY = viewport[1] + viewport[3] / 2;
    const struct {
        float longitude, lattitude;
    } cases[] = {{0, 0}, {40, 20}, {-120, -45}, {170, 60}};
    for (const auto& c : cases) {
        controller.ForceRotate(c.longitude, c.lattitude);
        game->GetGeosphere().Update(window->GetGuiTime(), 0);
        const std::optional<CGeoPoint> point = window->PickGlobe(centreX, centreY);
        ASSERT_TRUE(point.has_value()) << c.longitude;
        EXPECT_NEAR(point->GetLongitude(), c.longitude, 0.5f);
        EXPECT_NEAR(point->GetLattitude(), c.lattitude, 0.5f);
    }
    EXPECT_FALSE(window->PickGlobe(viewport[0] + 1, viewport[1] + 1).has_value()) << "the corner is beside the globe";
}

// Where the ray through a window pixel meets the globe, worked out from
// the camera's distance to the centre and its field of view alone: the
// eye looks at the centre with north up and east to the right.
class CAnalyticGlobe {
public:
    CAnalyticGlobe(const CGeosphereWnd& window, const jrx::SceneCamera& camera)
    {
        window.GetViewportRect(viewport);
        jrx::SMat4_4 eyeToGlobe;
        camera.GetViewMatrix()->Inverse(eyeToGlobe);
        const jrx::SVec3 eye = eyeToGlobe.TransformPoint({0.0f, 0.0f, 0.0f});
        distance = std::sqrt(double(eye.x) * eye.x + double(eye.y) * eye.y + double(eye.z) * eye.z);
        tanHalf = std::tan(double(camera.GetVerticalFov()) * 0.5 * kRad);
    }
    // The limb's distance from the viewport centre in pixels.
    double LimbPixels() const
    {
        return std::tan(std::asin(CGeosphereScene::kRadius / distance)) / tanHalf * viewport[3] * 0.5;
    }
    int CentreX() const { return viewport[0] + viewport[2] / 2; }
    int CentreY() const { return viewport[1] + viewport[3] / 2; }
    // The globe point under window pixel (x, y up) with the globe turned to
    // (longitude, latitude); none beside the globe.
    std::optional<CGeoPoint> PointAt(int x, int y, double longitude, double lattitude) const
    {
        const double aspect = double(viewport[2]) / viewport[3];
        double d[3] = {(x - viewport[0] - viewport[2] * 0.5) * 2.0 / viewport[2] * tanHalf * aspect,
                       (y - viewport[1] - viewport[3] * 0.5) * 2.0 / viewport[3] * tanHalf, -1.0};
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (double& v : d) v /= length;
        const double r = CGeosphereScene::kRadius, b = distance * d[2];
        const double discriminant = b * b - (distance * distance - r * r);
        if (discriminant < 0) return std::nullopt;
        const double t = -b - std::sqrt(discriminant);
        const double east = t * d[0] / r, north = t * d[1] / r, out = (distance + t * d[2]) / r;
        const double lo = longitude * kRad, la = lattitude * kRad;
        const double gx =
            -east * std::sin(lo) - north * std::sin(la) * std::cos(lo) + out * std::cos(la) * std::cos(lo);
        const double gy = east * std::cos(lo) - north * std::sin(la) * std::sin(lo) + out * std::cos(la) * std::sin(lo);
        const double gz = north * std::cos(la) + out * std::sin(la);
        return CGeoPoint(float(std::atan2(gy, gx) / kRad), float(std::asin(std::clamp(gz, -1.0, 1.0)) / kRad));
    }

private:
    static constexpr double kRad = 3.14159265358979323846 / 180.0;
    int viewport[4] = {};
    double distance = 0.0, tanHalf = 1.0;
};

// Off-centre pixels, as fractions of the limb's distance from the centre,
// against the analytic globe; the last ones lie just beside the limb.
TEST_F(GeosphereWndTest, PickingOffCentreMatchesTheAnalyticGlobe)
{
    CGeosphereController& controller = game->GetGeosphere().GetController();
    const struct {
        float longitude, lattitude;  // the globe's rotation
        double right, up;            // the pixel, in limb distances
        bool hit;
    } cases[] = {
        {0, 0, 0.5, 0, true},          {0, 0, 0, -0.7, true},    {40, 20, 0.4, 0.4, true},
        {-120, -45, -0.6, 0.3, true},  {170, 60, 0.95, 0, true}, {0, 0, 0, 0.95, true},
        {-30, 10, -0.66, -0.66, true}, {0, 0, 1.06, 0, false},   {40, 20, 0.76, 0.76, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.longitude << "," << c.lattitude << " at " << c.right << "," << c.up);
        controller.ForceRotate(c.longitude, c.lattitude);
        game->GetGeosphere().Update(window->GetGuiTime(), 0);
        const jrx::SceneCamera* camera = game->GetGeosphere().GetScene().GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        const CAnalyticGlobe globe(*window, *camera);
        ASSERT_GT(globe.LimbPixels(), 20.0) << "a globe wide enough to tell the points apart";
        const int x = globe.CentreX() + int(std::lround(c.right * globe.LimbPixels()));
        const int y = globe.CentreY() + int(std::lround(c.up * globe.LimbPixels()));
        const std::optional<CGeoPoint> expected = globe.PointAt(x, y, c.longitude, c.lattitude);
        ASSERT_EQ(expected.has_value(), c.hit);
        const std::optional<CGeoPoint> picked = window->PickGlobe(x, y);
        ASSERT_EQ(picked.has_value(), c.hit);
        if (c.hit) {
            EXPECT_LT(picked->GetDistanceOnSphere(*expected), 0.01f)
                << picked->GetLongitude() << "," << picked->GetLattitude();
        }
    }
}

TEST_F(GeosphereWndTest, ARightDragStartsAtTenPixelsAndKeepsTheGrabbedPointUnderTheCursor)
{
    game->GetGeosphere().Update(window->GetGuiTime(), 0);
    DesktopWnd& desktop = harness.GetDesktop();
    // At its starting zoom the globe reaches 50 to 100 pixels from the
    // centre (640, 480): the whole drag stays within 50 of it.
    const int x = 600, y = 470;
    harness.MouseTo(x, y);
    desktop.OnRButtonDown(plat::MK_RBUTTON);
    harness.MouseTo(x + 9, y);
    EXPECT_TRUE(window->IsDragArmed());
    EXPECT_FALSE(window->IsGlobeDragging()) << "9 pixels";
    harness.MouseTo(x + 10, y);
    ASSERT_TRUE(window->IsGlobeDragging()) << "10 pixels";
    int wx = 0, wy = 0;
    GuiToWindow(x + 10, y, wx, wy);
    const std::optional<CGeoPoint> grabbed = window->PickGlobe(wx, wy);
    ASSERT_TRUE(grabbed.has_value());
    for (const int step : {10, 20, 30}) {
        harness.MouseTo(x + 10 + step, y + step / 2);
        GuiToWindow(x + 10 + step, y + step / 2, wx, wy);
        const std::optional<CGeoPoint> under = window->PickGlobe(wx, wy);
        ASSERT_TRUE(under.has_value()) << step;
        // Degrees (a pixel is about 0.7 of them on a globe this small): each
        // move corrects longitude and latitude once, which leaves the
        // grabbed point up to about 0.14 of them off the cursor.
        EXPECT_LT(under->GetDistanceOnSphere(*grabbed), 0.15f) << step;
    }
    desktop.OnRButtonUp(0);
    EXPECT_FALSE(window->IsGlobeDragging());
    EXPECT_FALSE(window->IsDragArmed());
}

// A left click beside the globe turns it to the next vehicle under way;
// with every vehicle parked it leaves the globe as it was.
TEST_F(GeosphereWndTest, AMissBesideTheGlobeTurnsToTheNextVehicleUnderWay)
{
    harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
    game->GetGeosphere().Update(window->GetGuiTime(), 0);
    const CGeosphereController& globe = game->GetGeosphere().GetController();
    DesktopWnd& desktop = harness.GetDesktop();
    // Beside the globe, which reaches 50 to 100 pixels from the centre (640, 480).
    auto clickBeside = [&] {
        harness.MouseTo(640, 330);
        desktop.OnLButtonDown(plat::MK_LBUTTON);
        desktop.OnLButtonUp(0);
    };
    const float before = globe.GetDesiredRot();
    clickBeside();
    EXPECT_EQ(globe.GetDesiredRot(), before) << "every vehicle parked";
    CVehicle& technicians = *game->GetVehicleList().Get(vtTechnician);
    technicians.GetController().SetTrack({{CGeoPoint(before + 40.0f, 10.0f)}});
    technicians.SetVisibility(true);
    clickBeside();
    EXPECT_FLOAT_EQ(globe.GetDesiredRot(), before + 40.0f);
    EXPECT_FLOAT_EQ(globe.GetDesiredXRot(), 10.0f);
}

TEST_F(GeosphereWndTest, TheWheelZoomsExceptOverTheOpenMenu)
{
    const CGeosphereController& controller = game->GetGeosphere().GetController();
    const int step = controller.GetDesiredZoomStep();
    window->ShowSystemMenu(true, true);
    EXPECT_EQ(window->OnWheelInside(120), 1);
    EXPECT_EQ(controller.GetDesiredZoomStep(), step);
    window->ShowSystemMenu(false, true);
    window->OnWheelInside(120);
    EXPECT_EQ(controller.GetDesiredZoomStep(), step + 1);
    window->OnWheelInside(-120);
    EXPECT_EQ(controller.GetDesiredZoomStep(), step);
}

TEST_F(GeosphereWndTest, TheTenFramesAfterShowLeaveTheDisplayAsItWas)
{
    GetRadioButton(window, "RadioButtonSpeed")->SetChecked(0, false);
    game->SetSpeed(sHigh);
    window->Hide();
    window->Show();
    harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
    EXPECT_EQ(GetRadioButton(window, "RadioButtonSpeed")->GetCheckedIndex(), 0);
    harness.StepFrames(1);
    EXPECT_EQ(GetRadioButton(window, "RadioButtonSpeed")->GetCheckedIndex(), 3);
    EXPECT_NE(wndtest::ShownText(FindControl(window, "LabelTime")), "");
}

// Showing the globe again brings back what other windows and the game did
// meanwhile: the flood level the game holds is the one the globe and the
// territories show. Hiding it hides the developers' menu with it.
TEST_F(GeosphereWndTest, ShowAppliesTheFloodLevelAgainAndHideHidesTheDevelopersMenu)
{
    CTerritorySetup* setup = GTerritorySetup();
    ASSERT_NE(setup, nullptr);
    CGeosphereScene& scene = game->GetGeosphere().GetScene();
    window->Hide();
    setup->flood = CTerritorySetup::kSecondTextureLevel + 0.25f;  // a level loaded, not yet shown
    ASSERT_FALSE(scene.IsTerraformed());
    window->Show();
    EXPECT_TRUE(scene.IsTerraformed());

    CGUIWnd* menu = manager->GetEditorMenuWindow();
    menu->Show();
    window->Hide();
    EXPECT_TRUE(menu->IsHidden());
    window->Show();
}

// The open menu stops the whole update: the clock display, window requests
// and the scripts' timed calls (one due to a function the scripts lack,
// which reports when it runs).
TEST_F(GeosphereWndTest, TheOpenMenuStopsTheUpdate)
{
    plat::ManualClock clock{0};
    lua_utils::set_runtime_clock(&clock);
    harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
    window->ShowSystemMenu(true);
    game->SetSpeed(sHigh);
    game->GetMsgList().GoTo(mwsOverview);
    ASSERT_EQ(EvalScript("lut.g_timed_manager():register_func('NoSuchTimedCall', 0, lut.param_vec())"), 0);
    clock.Advance(10);
    TakeReports();
    harness.StepFrames(3);
    EXPECT_EQ(GetRadioButton(window, "RadioButtonSpeed")->GetCheckedIndex(), 0) << "no clock display";
    EXPECT_TRUE(game->GetMsgList().IsGoToActive()) << "no window request served";
    EXPECT_EQ(TakeReports(), std::vector<std::string>{}) << "no timed call";
    window->ShowSystemMenu(false);
    harness.StepFrames(1);
    EXPECT_EQ(GetRadioButton(window, "RadioButtonSpeed")->GetCheckedIndex(), 3);
    EXPECT_FALSE(game->GetMsgList().IsGoToActive());
    EXPECT_NE(TakeReports(), std::vector<std::string>{}) << "the timed call ran";
    CStratWindowSwitch::Get().Reset();
    lua_utils::set_runtime_clock(nullptr);
}

TEST_F(GeosphereWndTest, OpeningAndClosingTheMenuTwiceChangesNothingMore)
{
    CGUIWnd* main = FindControl(window, "ContainerMain");
    CGUIToolControl* menu = GetToolControl(window, "ContainerSystemButtons");
    EXPECT_TRUE(menu->IsMinimized());
    for (const bool open : {true, true, false, false, true, false}) {
        window->ShowSystemMenu(open, true);
        EXPECT_EQ(window->IsSystemMenuOpen(), open);
        EXPECT_EQ(main->IsDisabled(), open);
        EXPECT_EQ(FindControl(window, "ButtonSystem")->IsDisabled(), open);
        EXPECT_EQ(FindControl(window, "ContainerMeetings")->IsDisabled(), open);
        EXPECT_EQ(menu->IsMinimized(), !open);
    }
}

TEST_F(GeosphereWndTest, TheMenuButtonsPostTheirCommandsAndQuitOnlyAfterYes)
{
    harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
    ASSERT_TRUE(harness.Click("ButtonSystem"));
    EXPECT_EQ(TakeCommands(), Commands{22});
    window->ShowSystemMenu(true, false);
    harness.StepFrames(60);  // the slide
    const struct {
        const char* button;
        int answerKey;  // 0: no box
        Commands commands;
    } cases[] = {
        {"ButtonOptions", 0, {25}},
        {"ButtonSave", 0, {46}},
        {"ButtonLoad", 0, {45}},
        {"ButtonResume", 0, {26}},
        {"ButtonQuit", plat::VK_ESCAPE, {}},
        {"ButtonQuit", plat::VK_RETURN, {1}},
        {"ButtonMainMenu", plat::VK_ESCAPE, {}},
        {"ButtonMainMenu", plat::VK_RETURN, {24}},
    };
    for (const auto& c : cases) {
        if (c.answerKey) harness.AnswerWithKey(c.answerKey);
        ASSERT_TRUE(harness.Click(c.button)) << c.button;
        EXPECT_FALSE(harness.HasPendingAnswers()) << c.button;
        EXPECT_EQ(TakeCommands(), c.commands) << c.button << " " << c.answerKey;
        EXPECT_TRUE(window->IsSystemMenuOpen());
    }
}

TEST_F(GeosphereWndTest, TheReportPanelsAndTheConsoleComeBackFromTheSavedState)
{
    CGUIToolControl* research = GetToolControl(window, "ContainerResearchWnd");
    CLogConsole* console = window->GetLogConsole();
    ASSERT_EQ(FindControl(window, CGeosphereWnd::kLogConsoleName), console);
    ASSERT_NE(research->GetParent(), window) << "a nested tool window";
    EXPECT_TRUE(research->IsMinimized());
    research->Restore(true, true);
    console->Resize(console->GetWidth(), console->GetHeight() + 4, true);
    const int saved = console->GetHeight();
    // The game's window manager keeps each window's state under its name.
    ConfigFile node;
    EXPECT_EQ(manager->SaveWindowSettings(&node), 0);
    ASSERT_NE(node.FindStruct(window->GetName().CStr()), nullptr);
    research->Minimize(true, false);
    console->Resize(console->GetWidth(), saved + 6, true);
    EXPECT_EQ(manager->LoadWindowSettings(&node), 0);
    EXPECT_FALSE(research->IsMinimized());
    EXPECT_EQ(console->GetHeight(), saved);
}

TEST_F(GeosphereWndTest, TheConsoleShowsTheStrategicGamesLog)
{
    CLogConsole* console = window->GetLogConsole();
    ASSERT_EQ(console->GetLogger(), &game->GetLogger());
    ASSERT_NE(console->GetListBox(), nullptr);
    const int before = console->GetListBox()->GetItemCount();
    ASSERT_NE(game->GetLogger().AddEvent("E_DIPLOMACY_AGAIN", 0, {std::u16string_view(u"Veskaran")}), nullptr);
    harness.StepFrames(1);
    ASSERT_EQ(console->GetListBox()->GetItemCount(), before + 1);
    // The event's colour tags are read as rich text, not shown.
    EXPECT_TRUE(console->GetListBox()->GetItem(before)->GetText().IsHypertext());
}

// A script asks for the overview: the next frame switches once and marks
// the hint about changing windows as done.
TEST_F(GeosphereWndTest, TheMessageListsWindowRequestIsServedOnce)
{
    harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
    CTutorialWindowList* hints = GetTutorialWindowList();
    ASSERT_FALSE(hints->IsProcessedById(43));
    game->GetMsgList().GoTo(mwsOverview);
    harness.StepFrames(1);
    EXPECT_FALSE(game->GetMsgList().IsGoToActive());
    EXPECT_TRUE(hints->IsProcessedById(43));
    EXPECT_TRUE(CStratWindowSwitch::Get().IsSwitchPending());
    EXPECT_EQ(CStratWindowSwitch::Get().GetTargetKind(), mwsOverview);
    CStratWindowSwitch::Get().Reset();
}

// The crystals of an open moon: the button appears with the transport at
// home, records the tutorial's moment and makes the moon's mission.
TEST_F(GeosphereWndTest, TheCrystalButtonFollowsTheOpenMoonAndMakesItsMission)
{
    harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
    CGUIButton* crystals = GetButton(window, "ButtonChitan");
    EXPECT_TRUE(crystals->IsHidden());
    CFractionHuman& human = game->GetFractions()->human;
    human.SetFirstMoonAvailable();
    ASSERT_TRUE(human.CanTravelToFirstMoon()) << "the transport is at home";
    harness.StepFrames(1);
    EXPECT_FALSE(crystals->IsHidden());
    const int shownAt = game->GetTutorialState()->moments[CStratTutorialState::kCrystalOfferMoment];
    EXPECT_EQ(shownAt, int(window->GetGuiTime()));
    harness.StepFrames(1);
    EXPECT_EQ(game->GetTutorialState()->moments[CStratTutorialState::kCrystalOfferMoment], shownAt)
        << "only its appearance counts";
    const int missions = int(game->GetMissionList().Size());
    // The squad is ready but the craft not empowered for the moons: the
    // transport refuses with its box and stays, and each refused press
    // leaves no mission behind that nothing could fly.
    for (int press = 0; press < 2; ++press) {
        harness.AnswerWithKey(plat::VK_RETURN);
        window->OnNotify("ButtonChitan", 5, crystals);
        EXPECT_FALSE(harness.HasPendingAnswers()) << "the refusal";
        EXPECT_EQ(int(game->GetMissionList().Size()), missions) << "press " << press;
    }
    EXPECT_TRUE(game->GetVehicleList().soldier.GetTasks().empty());
}

// The seeded game holds what its header promises: a fixture that quietly
// lost a part would leave the windows' cases thinner than they read.
TEST_F(GeosphereWndTest, TheSeededGameHoldsWhatItPromises)
{
    const CStratBarracks& roster = game->GetStratBarracks();
    int people = 0, soldiers = 0, scientists = 0, technicians = 0, robots = 0, aliens = 0;
    for (int id = 0; id < roster.Size(); ++id) {
        const CStratUnit* person = roster.Get(id);
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        if (!unit) continue;
        ++people;
        soldiers += person->IsSoldier();
        scientists += person->IsScientist();
        technicians += person->IsTechnician();
        robots += unit->IsRobot();
        aliens += unit->IsAlien();
    }
    EXPECT_GE(people, strat_test::SeededSizes().people);
    EXPECT_GT(soldiers, 0);
    EXPECT_GT(scientists, 0);
    EXPECT_GT(technicians, 0);
    EXPECT_GT(robots, 0);
    EXPECT_EQ(aliens, 1);
    EXPECT_GE(roster.GetDeadCount(), 1);

    CBase& base = game->GetBase();
    for (const char* kind : {"Lab", "Workshop", "Bay-s", "Training-m"}) {
        bool staffed = false;
        for (int id = 0; id < roster.Size() && !staffed; ++id) {
            const CBasePlatBuilding* building = base.FindUnitBuilding(unsigned(id));
            staffed = building && building->IsOf(kind);
        }
        EXPECT_TRUE(staffed) << kind;
    }

    const CUnitSquadMng* squads = GSquads();
    ASSERT_GE(squads->GetSize(), 2);
    for (int squad = 0; squad < 2; ++squad) EXPECT_GT(squads->GetUnitSquad(squad)->GetSize(), 0) << squad;

    std::set<int> types, stored;
    for (const SubItemTemplate& itemTemplate : data->itemTemplate.list)
        if (itemTemplate.equipifacecategoryid >= 100 && itemTemplate.equipifacecategoryid < 600)
            types.insert(itemTemplate.typeIndex);
    const Store& store = game->GetStore();
    for (int entry = 0; entry < store.Size(); ++entry)
        if (const CItem* item = store.GetItem(entry))
            if (item->GetTemplate()) stored.insert(item->GetTemplate()->typeIndex);
    for (const int type : types) EXPECT_TRUE(stored.count(type)) << "item type " << type;

    const CTerritoryList& territories = game->GetTerritoryList();
    EXPECT_GE(territories.CountOwnedBy(gsHuman), 3);
    int stations = 0;
    for (int position = tsFuel; position <= tsMilitary; ++position)
        stations += territories.CountPlayerStations(ETSlot(position));
    EXPECT_GT(stations, 0);

    int reachable = 0, unreachable = 0;
    const CMissionList& missions = game->GetMissionList();
    for (unsigned i = 0; i < missions.Size(); ++i) (IsMissionReachable(missions.At(i)) ? reachable : unreachable)++;
    EXPECT_GT(reachable, 0);
    EXPECT_GT(unreachable, 0);

    EXPECT_TRUE(game->GetFractions()->GetFraction(gsVeskaran).diplomacyContractActive) << "a pending offer";
    const auto& meetings = game->GetMeetingManager().GetInfos();
    ASSERT_FALSE(meetings.empty());
    EXPECT_TRUE(game->GetMeetingManager().WasPlayed(meetings.front().name.c_str()));
}

// The window over the late campaign of SeededGame.h: its sizes, then half a
// game day on the running clock with the cursor resting on the globe, which
// the scripts and the window take without a report.
class GeosphereLateGameTest : public GeosphereWndTest {
protected:
    GeosphereLateGameTest() { seed = strat_test::CGameSeed(strat_test::LateSizes()); }
};

TEST_F(GeosphereLateGameTest, TheWindowRunsTheLateCampaign)
{
    const strat_test::SSeedSizes late = strat_test::LateSizes();
    const CStratBarracks& roster = game->GetStratBarracks();
    int people = 0;
    for (int id = 0; id < roster.Size(); ++id) people += roster.Get(id) != nullptr;
    EXPECT_GE(people, late.people);
    EXPECT_GE(int(data->technology.list.size()), late.technologies);
    EXPECT_GE(game->GetStore().Size(), late.storeEntries);
    EXPECT_GE(int(game->GetTerritoryList().Size()), late.territories);
    EXPECT_EQ(game->GetTerritoryList().CountOwnedBy(gsHuman), late.ownedTerritories);
    EXPECT_EQ(int(game->GetMeetingManager().GetInfos().size()), late.meetings);

    harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
    TakeReports();
    game->UnPause();
    game->SetSpeed(sHigh);
    window->ResumeClock();
    harness.MouseTo(640, 480);
    const uint32_t start = game->GetTick();
    constexpr int kHalfDayCalls = 108;  // 4 ticks each: 432 ticks
    for (int call = 0; call < kHalfDayCalls; ++call) {
        window->OnClockTimer(50);
        harness.StepFrames(1);
    }
    EXPECT_GE(game->GetTick() - start, 400u);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
    window->PauseClock();
}

TEST(GeosphereWndContent, TheWindowFileHoldsEveryNamedControl)
{
    wndtest::CWindowContentCheck check;
    CStratWindowSwitch::Get().Reset();
    auto* manager = new geo_test::CGeosphereTestManager;  // the desktop's
    wndtest::CWindowHarness harness(manager);
    auto& globe = *static_cast<CGeosphereWnd*>(manager->GetWindowByKind(mwsGlobe, false));
    globe.Show();
    harness.StepFrames(12);
    check.CheckTexts(globe, *harness.GetDesktop().GetLocalizationPack());
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
    for (const char* name : {"ButtonOptions", "ButtonSave", "ButtonLoad", "ButtonMainMenu", "ButtonQuit",
                             "ButtonResume", "ButtonSystem", "ButtonChitan", "ButtonSquads"})
        EXPECT_NE(dynamic_cast<CGUIButton*>(FindControl(&globe, name)), nullptr) << name;
    for (const char* name :
         {"ContainerSystemButtons", "ContainerResearchWnd", "ContainerManufactureWnd", "ContainerOtherWnd",
          "ContainerEventWnd", "ContainerDiplomacyWnd", "ContainerSolarActivity", "ControlTerritory", "ControlMission",
          "ControlVehicle", "ControlBase", "ContainerGlobalInformation"})
        EXPECT_NE(dynamic_cast<CGUIToolControl*>(FindControl(&globe, name)), nullptr) << name;
    EXPECT_NE(dynamic_cast<CLogConsole*>(FindControl(&globe, CGeosphereWnd::kLogConsoleName)), nullptr);
    EXPECT_NE(dynamic_cast<CGUIRadioButton*>(FindControl(&globe, "RadioButtonSpeed")), nullptr);
    EXPECT_FALSE(globe.ExecuteCommand("tick 1")) << "the console takes no line yet";
    CStratWindowSwitch::Get().Reset();
}

TEST(GeosphereWndContent, AWindowFileWithoutTheLogConsoleGetsAHiddenOne)
{
    CStratWindowSwitch::Get().Reset();
    auto* manager = new geo_test::CGeosphereTestManager;  // the desktop's
    manager->file = wndtest::kStratTestFile;
    wndtest::CWindowHarness harness(manager);
    auto& globe = *static_cast<CGeosphereWnd*>(manager->GetWindowByKind(mwsGlobe, false));
    CLogConsole* console = globe.GetLogConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(FindControl(&globe, CGeosphereWnd::kLogConsoleName), console);
    EXPECT_TRUE(console->IsHidden());
    globe.Show();
    harness.StepFrames(12);
    EXPECT_FALSE(globe.IsClockRunning());
    CStratWindowSwitch::Get().Reset();
}

}  // namespace
