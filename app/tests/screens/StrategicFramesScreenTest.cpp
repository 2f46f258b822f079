// Frames of the strategic windows as a player sees them, with the program
// started at the sizes players' displays have: the squads window's rows.
// Frames are kept as
// "strategic_frames_<size>_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

using gametest::CGameScreen;
using gametest::SPixel;
using gametest::SScreenshot;

struct SFramesDisplay {
    const char* name;
    int width, height;
};
void PrintTo(const SFramesDisplay& display, std::ostream* out) { *out << display.name; }

class StrategicFramesScreenTest : public gametest::CGameRunTest, public testing::WithParamInterface<SFramesDisplay> {
protected:
    void SetUp() override
    {
        gametest::CGameRunTest::SetUp();
        tutorials = false;
        arguments = ArgumentsAtSize(GetParam().width, GetParam().height);
    }
    std::string Frame(const std::string& what) const
    {
        return std::string("strategic_frames_") + GetParam().name + "_" + what;
    }
    int Play()
    {
        screen.Quit();
        return Run(run, [this](CGameWndManager& game) {
            manager = &game;
            screen.Start(game);
        });
    }
    CGUIWnd* Globe() const { return manager->GetGeosphereWnd(); }
    CGUIWnd* Window(int kind) const { return manager->GetWindowByKind(kind, true); }
    // The window of `kind` opened by the globe's `button`.
    void OpenFromTheGlobe(const char* button, int kind)
    {
        screen.Click([this, button] { return FindControl(Globe(), button); });
        screen.WaitFor([this, kind] { return Window(kind) && !Window(kind)->IsHidden(); });
        gametest::Frames(screen, 20);
    }

    CGameScreen screen;
    CGameWndManager* manager = nullptr;
};

constexpr int kSquadsKind = 8;
// The face of a person row's frame picture, which the squads window's slots
// take for their filled members.
constexpr SPixel kPersonRowFace = {48, 56, 72};

// The squad row's member slots that hold nobody: their unit pictures are
// hidden.
std::vector<const CGUIWnd*> EmptyMemberSlots(const CGUIWnd& row)
{
    std::vector<const CGUIWnd*> empty;
    const CGUIWnd* slots = FindControl(&row, "ContainerSquadUnits");
    for (int i = 0; slots && i < slots->GetChildCount(); ++i) {
        const auto* slot = dynamic_cast<const CGUIWnd*>(slots->GetChild(i));
        const CGUIWnd* unitSlot = slot ? FindControl(slot, "SlotUnit") : nullptr;
        if (!unitSlot || slot->IsHidden()) continue;
        bool shown = false;
        for (int k = 0; k < unitSlot->GetChildCount(); ++k) {
            const auto* picture = dynamic_cast<const CGUIWnd*>(unitSlot->GetChild(k));
            shown = shown || (picture && !picture->IsHidden());
        }
        if (!shown) empty.push_back(unitSlot);
    }
    return empty;
}

// The first squad's row draws its empty member slots in their own faces:
// the frame picture of a filled member's slot stays inside that slot.
TEST_P(StrategicFramesScreenTest, TheSquadRowsEmptySlotsShowNoBandOfTheFilledOnes)
{
    gametest::ScriptTheWayToTheGlobe(screen, manager);
    gametest::Frames(screen, 60);
    OpenFromTheGlobe("ButtonSquads", kSquadsKind);
    screen.Shoot(Frame("squads"));
    screen.Check(Frame("squads"), [this](const SScreenshot& shot) {
        const CGUIListBox* squads = GetListBox(Window(kSquadsKind), "ListboxSquads");
        ASSERT_TRUE(squads && squads->GetItemCount() > 0) << "the first squad's row";
        const std::vector<const CGUIWnd*> empty = EmptyMemberSlots(*squads->GetItem(0));
        ASSERT_FALSE(empty.empty()) << "the first squad has room for more members";
        for (const CGUIWnd* slot : empty)
            EXPECT_EQ(screen.CountNear(shot, *slot, kPersonRowFace), 0)
                << "an empty slot at " << slot->GetAbsoluteX() << ", " << slot->GetAbsoluteY();
    });
    EXPECT_EQ(Play(), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, StrategicFramesScreenTest,
                         testing::Values(SFramesDisplay{"1920x1080", 1920, 1080}, SFramesDisplay{"1280x800", 1280, 800},
                                         SFramesDisplay{"1024x768", 1024, 768},
                                         SFramesDisplay{"1280x1024", 1280, 1024}),
                         [](const testing::TestParamInfo<SFramesDisplay>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
