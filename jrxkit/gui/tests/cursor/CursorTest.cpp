/*
 * Registers cursors with the managers CCursor and CSoftCursor, then checks slots, lookup by name,
 * selection, animation and release. The CursorManager fixture writes small cursor files to a
 * folder and steps the animation by hand, which makes the frame order exact. A separate test lets
 * the timer thread run while cursors are added and selected. The last tests cover model-based
 * cursors and the cursor list read from the game data. AddCursor returns the slot it filled or -1,
 * and the tests rely on slots being given out in order from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "jrxkit/core/app/StderrLog.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/tests/models/ModelFixture.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "jrxkit/gui/cursor/Cursor.h"
#include "jrxkit/gui/tests/cursor/CursorFixtures.h"
#include "platform/window/Cursor.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

using contentgen::EncodeAni;
using cursor_test::Frames;

// Cursor files in a folder that serves as the global file system; the
// manager runs without its timer thread, the test steps the animation.
class CursorManager : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.Write("arrow.cur", cursor_test::Cur(3, 9)));
        ASSERT_TRUE(files.Write("CAPS.CUR", cursor_test::Cur(1, 1)));
        ASSERT_TRUE(files.Write("walk.ani", EncodeAni(Frames(4), 1, {2, 2, 2, 2}, {})));
        ASSERT_TRUE(files.Write("swing.ani", EncodeAni(Frames(4), 1, {}, {0, 1, 0, 1})));
        // Four frames have the indices 0 to 3, so the 4 in the sequence names no frame and the
        // whole file must be refused.
        ASSERT_TRUE(files.Write("broken.ani", EncodeAni(Frames(4), 1, {}, {0, 1, 0, 4})));
    }

    // The frame shown before each of `ticks` animation steps.
    std::vector<int> ShownFrames(int ticks)
    {
        std::vector<int> shown;
        for (int i = 0; i < ticks; ++i) {
            // Recording comes before the step, so the first entry is the frame shown right after
            // selection. A cursor must be current, as the pointer is used unchecked.
            shown.push_back(cursors.GetCurrent()->currentFrame);
            cursors.StepAnimation();
        }
        return shown;
    }

    // Declared before the manager so that it is built first and destroyed last; the folder is
    // there for as long as the manager is.
    render_test::FolderFixture files;
    CCursor cursors{nullptr, nullptr, false};
};

TEST_F(CursorManager, StaticCursorHasItsHotspotAndOneFrame)
{
    const int slot = cursors.AddCursor("arrow.cur", "arrow");
    ASSERT_EQ(slot, 0);
    const CCursor::SCursor* cursor = cursors.GetCursorAt(slot);
    EXPECT_EQ(cursor->hotX, 3);
    EXPECT_EQ(cursor->hotY, 9);
    EXPECT_EQ(cursor->frameCount, 1);
    EXPECT_FALSE(cursor->animated);
    EXPECT_STREQ(cursor->file.CStr(), "arrow.cur");
}

TEST_F(CursorManager, EachFrameStaysForItsRatePlusOneTicks)
{
    ASSERT_EQ(cursors.AddCursor("walk.ani", "walk"), 0);
    EXPECT_EQ(cursors.SetCursor("walk"), 0);
    // Rate 2 keeps a frame for 3 ticks. Four frames take 12 ticks, so the 13th entry shows the
    // wrap back to frame 0.
    EXPECT_EQ(ShownFrames(13), (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0}));
}

TEST_F(CursorManager, SequenceAlternatesTheFramesItNames)
{
    ASSERT_EQ(cursors.AddCursor("swing.ani", "swing"), 0);
    const CCursor::SCursor* cursor = cursors.GetCursorAt(0);
    // The count is the number of sequence steps, not of different images: {0, 1, 0, 1} gives four
    // entries from two images.
    ASSERT_EQ(cursor->frameCount, 4);
    const auto pixel = [&](int frame) { return cursor_test::FirstPixel(cursor->frames[size_t(frame)]->image.rgba); };
    EXPECT_EQ(pixel(0), pixel(2));
    EXPECT_EQ(pixel(1), pixel(3));
    EXPECT_NE(pixel(0), pixel(1));
}

TEST_F(CursorManager, RefusedFilesLeaveNoCursorAndAreNamedInTheLog)
{
    CStderrLog log;
    // The facility holds a pointer to the log, so the log is declared first and outlives it.
    tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cursors.AddCursor("CAPS.CUR", "caps"), -1);  // the extension is compared exactly
    EXPECT_EQ(cursors.AddCursor("broken.ani", "broken"), -1);
    EXPECT_EQ(cursors.AddCursor("missing.cur", "missing"), -1);
    EXPECT_EQ(cursors.AddCursor("arrow", "none"), -1);
    // None of the four refused files may have left a named entry behind.
    EXPECT_EQ(cursors.FindCursor(nullptr), -1);
    const std::string logged = testing::internal::GetCapturedStderr();
    // The blank after the last name matters: it matches a message about the file \"arrow\" and not
    // one about \"arrow.cur\".
    for (const char* file : {"CAPS.CUR", "broken.ani", "missing.cur", "arrow "})
        EXPECT_NE(logged.find(std::string("Cursor file ") + file), std::string::npos) << file << " in " << logged;
}

TEST_F(CursorManager, TheTwoHundredFiftySeventhCursorIsRefused)
{
    // Neither file nor name has to be unique: each call takes a new slot, and call i must return i
    // until all kSlotCount slots are used.
    for (int i = 0; i < CCursor::kSlotCount; ++i) ASSERT_EQ(cursors.AddCursor("arrow.cur", "arrow"), i);
    EXPECT_EQ(cursors.AddCursor("arrow.cur", "one more"), -1);
    EXPECT_EQ(cursors.FindCursor("one more"), -1);
}

TEST_F(CursorManager, SelectionByNameAndIndex)
{
    // The unnamed cursor takes slot 0, so the search with an empty name below has to pass over it
    // and give 1.
    ASSERT_EQ(cursors.AddCursor("arrow.cur", ""), 0);
    ASSERT_EQ(cursors.AddCursor("walk.ani", "walk"), 1);
    ASSERT_EQ(cursors.AddCursor("swing.ani", "swing"), 2);
    EXPECT_EQ(cursors.FindCursor(""), 1);  // the first cursor with a name
    EXPECT_EQ(cursors.FindCursor("Walk"), -1);

    // The return value is the index that was current before. With none it is 0, which looks the
    // same as a previous cursor in slot 0.
    EXPECT_EQ(cursors.SetCursor("swing"), 0);  // none was current
    EXPECT_EQ(cursors.SetCursor("nobody"), -1);
    EXPECT_EQ(cursors.GetCurrent()->index, 2);
    EXPECT_EQ(cursors.SelectCursor(1), 2);
    // An index outside 0 to kSlotCount - 1 is refused and leaves the selection alone, so cursor 1
    // is still current at the end.
    EXPECT_EQ(cursors.SelectCursor(-1), -1);
    EXPECT_EQ(cursors.SelectCursor(CCursor::kSlotCount), -1);
    EXPECT_EQ(cursors.GetCurrent()->index, 1);
}

TEST_F(CursorManager, SelectingShowsAHiddenSystemCursorAgain)
{
    ASSERT_EQ(cursors.AddCursor("arrow.cur", "arrow"), 0);
    // ShowCursor(true) raises the display count and returns the new value, so subtracting 1 gives
    // the count before the call. The ShowCursor(false) that follows undoes the raise; without it
    // each measurement would shift the next one.
    const int shown = plat::ShowCursor(true) - 1;
    plat::ShowCursor(false);
    cursors.ResetCursor();
    cursors.ResetCursor();  // hides once
    EXPECT_TRUE(cursors.IsSystemCursorHidden());
    // Two resets lower the count by one only. A second decrement would leave the system cursor
    // hidden after the single show that selecting performs.
    EXPECT_EQ(plat::ShowCursor(true) - 1, shown - 1);
    plat::ShowCursor(false);
    cursors.SetCursor("arrow");
    EXPECT_FALSE(cursors.IsSystemCursorHidden());
    EXPECT_EQ(plat::ShowCursor(true) - 1, shown);
    plat::ShowCursor(false);
}

TEST_F(CursorManager, RegistersTheListedCursorsWithLoadFlagOne)
{
    cursors.GetDefinitions() = {{tvk::CString("arrow"), tvk::CString("arrow.cur")},
                                {tvk::CString("walk"), tvk::CString("walk.ani")}};
    // Any names found after this call would mean that flag 0 had registered the list too.
    cursors.RegisterListedCursors(0);
    EXPECT_EQ(cursors.FindCursor("arrow"), -1);
    cursors.RegisterListedCursors(1);
    // Slots follow the order of the definitions.
    EXPECT_EQ(cursors.FindCursor("arrow"), 0);
    EXPECT_EQ(cursors.FindCursor("walk"), 1);
}

TEST(CursorTimer, AnimatesOnItsThreadAndStopsCleanly)
{
    render_test::FolderFixture files;
    // Rate 0 means one tick per frame, so every timer step changes the frame.
    ASSERT_TRUE(files.Write("walk.ani", EncodeAni(Frames(4), 0, {}, {})));
    // Without the third argument the timer thread runs. The manager is declared after the folder
    // and is therefore destroyed before it.
    CCursor cursors(nullptr, nullptr);
    ASSERT_EQ(cursors.AddCursor("walk.ani", "walk"), 0);
    cursors.SetCursor("walk");
    // Selecting and adding again while the timer steps the animation.
    for (int i = 0; i < 50; ++i) {
        // Slot 1 exists from the first pass on, before i = 1 selects it. The loop ends with 51
        // cursors, well below the slot limit. No result is checked here: the test is that the
        // calls and the destructor get along with the running timer.
        cursors.SelectCursor(i % 2);
        cursors.AddCursor("walk.ani", "more");
    }
}

// The base class's cursors are models of the model manager, shared by file
// name and released with the cursor manager.
TEST(SoftCursor, ModelsAreLoadedByNameAndReleasedWithTheManager)
{
    modeltest::World world;
    world.Write("soft_cursor.mdl", modeltest::TankFile(false));
    {
        CSoftCursor soft(world.models.get());
        EXPECT_EQ(soft.AddCursor("soft_cursor.mdl", ""), 0);
        EXPECT_EQ(soft.AddCursor("soft_cursor.mdl", "busy"), 1);
        EXPECT_EQ(soft.AddCursor("missing.mdl", "gone"), -1);
        // Two slots use the same file but share one loaded model, and the missing file adds none.
        EXPECT_EQ(world.models->GetSharedCount(), 1u);
        EXPECT_EQ(soft.FindCursor(nullptr), 1);
        // With no current cursor this manager returns -1, where CCursor returns 0.
        EXPECT_EQ(soft.SetCursor("busy"), -1);
        // An unknown name returns the previous index 1 and clears the selection, while CCursor
        // keeps its current cursor in that case.
        EXPECT_EQ(soft.SetCursor("other"), 1);
        EXPECT_EQ(soft.GetCurrentSoftCursor(), -1);
        soft.SetCursor("busy");
        soft.ResetCursor();
        EXPECT_EQ(soft.GetCurrentSoftCursor(), -1);
    }
    // The inner scope has destroyed the manager by now, so a count above 0 would mean a model
    // reference was left behind.
    EXPECT_EQ(world.models->GetSharedCount(), 0u);
}

}  // namespace

namespace {

TEST(ShippedCursors, TheListAndItsCursorsLoadFromTheGameData)
{
    tvk::CFatVirtualFileSystem archive(VYX_GAME_DATA, tvk::afRead);
    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    // The list and both kinds of cursor file are opened through the global file system, so the
    // archive has to be installed first. The inner scope destroys the stream and the manager while
    // it is still in place.
    tvk::SetGlobalFileSystem(&archive);
    {
        CCursorList list;
        jrx::CMDSArchive stream(nullptr, "Interface/Cursors/Configs/Cursor.txt", 0);
        EXPECT_EQ(list.Serialize(jrx::kMDSLoadRoot, stream, tvk::CString(), jrx::kMDSGroup), 0);
        CCursor cursors(nullptr, nullptr, false);
        // Loading the list registers nothing by itself; the definitions are handed over and then
        // registered with flag 1, in list order.
        cursors.GetDefinitions() = list.cursors;
        cursors.RegisterListedCursors(1);
        ASSERT_EQ(cursors.FindCursor("arrow"), 0);
        ASSERT_EQ(cursors.FindCursor("busy"), 1);
        EXPECT_FALSE(cursors.GetCursorAt(0)->animated);
        EXPECT_TRUE(cursors.GetCursorAt(1)->animated);
        EXPECT_GT(cursors.GetCursorAt(1)->frameCount, 1);
    }
    tvk::SetGlobalFileSystem(previous);
}

}  // namespace
