// The buildings' work sounds, loaded and released only while the main
// window's sound engine is started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

using dbtest::LoadText;

std::string Building(const std::string& fields)
{
    return "SubBuilding RECORD\nid INT 4\n" + fields + "END_OF_SubBuilding\n";
}

// A started engine on the null back-end, the main window's, with one
// loadable sound "Sounds/drill.wav".
class WorkSounds : public testing::Test {
protected:
    WorkSounds()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        sounds.files["Sounds/drill.wav"] = {'R', 'I', 'F', 'F'};
        auto started = std::make_unique<CNewSoundEngine>(&sounds);
        EXPECT_TRUE(started->Start(nullptr, false));
        engine = started.get();
        auto* gui = new CGUIWndManager("", "");
        gui->SetSoundEngine(std::move(started));
        main = std::make_unique<MainDesktopWnd>(gui, nullptr, nullptr, 0, 0, 64, 48);
        app.SetActiveWindow(main.get());
    }

    vfstest::CMemoryFileSystem sounds;
    CNewSoundEngine* engine = nullptr;
    BasicApp app{nullptr, ""};
    std::unique_ptr<MainDesktopWnd> main;
};

// The engine releases a sound instance that goes: it is no longer valid.
TEST_F(WorkSounds, LoadWhileTheEngineIsStartedAndGoWithTheTable)
{
    int drill = 0;
    {
        CBuildingList table;
        ASSERT_EQ(LoadText(table, "Building RECORD\nListOfBuilding ARRAY 3\n" +
                                      Building("s_workid STR \"Sounds/drill.wav\"\n") +
                                      Building("s_workid STR \"Sounds/missing.wav\"\n") + Building("") +
                                      "END_OF_ListOfBuilding\nEND_OF_Building\n"),
                  0);
        ASSERT_EQ(table.list.size(), 3u);
        drill = table.list[0].workSoundId;
        EXPECT_NE(drill, 0);
        EXPECT_TRUE(engine->IsValidSound(drill));
        EXPECT_EQ(table.list[1].workSoundId, 0) << "a file that cannot be loaded";
        EXPECT_EQ(table.list[2].workSoundId, 0) << "no work sound";
    }
    EXPECT_FALSE(engine->IsValidSound(drill));
}

}  // namespace
