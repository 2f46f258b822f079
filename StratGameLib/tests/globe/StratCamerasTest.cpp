// The strategic camera list: which entry is the default, and the reports of
// a table that is missing, damaged or names no default camera.
#include <gtest/gtest.h>

#include <string>

#include "StratGameLib/globe/StratCameras.h"
#include "jrxkit/core/app/StderrLog.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

// Name and path go between the quotes unescaped, so neither may hold a quote.
std::string Entry(const char* name, const char* path, int dynamic)
{
    return std::string("SubCamera RECORD name STR \"") + name + "\" path STR \"" + path + "\" dynamic INT " +
           std::to_string(dynamic) + " END_OF_SubCamera\n";
}

// The array length is written as given, not counted from `entries`, so a caller must pass the
// number of Entry blocks it joined.
std::string Table(const std::string& entries, int count)
{
    return "Camera RECORD ListOfCamera ARRAY " + std::to_string(count) + "\n" + entries +
           "END_OF_ListOfCamera\nEND_OF_Camera\n";
}

class StratCamerasTest : public ::testing::Test {
protected:
    StratCamerasTest() { tvk::SetGlobalFileSystem(&files); }
    // Runs before the members are destroyed, so the global pointer never refers to a dead `files`.
    ~StratCamerasTest() override { tvk::SetGlobalFileSystem(previous); }

    // Loads `text` as the table; what the load logged.
    std::string Load(CStratCameraList& list, const std::string& text)
    {
        // Replaces the text of an earlier load, so one test can load several tables in turn.
        files.files[CStratCameraList::kFile].assign(text.begin(), text.end());
        testing::internal::CaptureStderr();
        // The code goes to a member because the return value is taken by the logged text.
        result = list.Load(CStratCameraList::kFile);
        return testing::internal::GetCapturedStderr();
    }

    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    vfstest::CMemoryFileSystem files;
    CStderrLog log;
    // Declared after `log`, whose address it holds, so it is also destroyed first.
    tvk::LogFacility facility{&log, nullptr, "test", nullptr};
    int result = 0;
};

TEST_F(StratCamerasTest, TheLastExactEventDefaultIsTheDefault)
{
    // With false the list waits for an explicit Load; the default constructor used in the next
    // test loads by itself.
    CStratCameraList list(false);
    const std::string logged = Load(list, Table(Entry("EventDefault", "a.TXT", 1) + Entry("eventdefault", "b.TXT", 0) +
                                                    Entry("EventDefault", "c.TXT", 2) + Entry("Overview", "d.TXT", 0),
                                                4));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(logged, "");
    ASSERT_EQ(list.cameras.size(), 4u);
    // The first exact match keeps its flag although a later entry has the same name. GetDefault
    // still picks the third, c.TXT with dynamic 2.
    EXPECT_TRUE(list.cameras[0].isDefault);
    EXPECT_FALSE(list.cameras[1].isDefault) << "letter case counts";
    ASSERT_NE(list.GetDefault(), nullptr);
    EXPECT_STREQ(list.GetDefault()->path.CStr(), "c.TXT");
    EXPECT_EQ(list.GetDefault()->dynamic, 2);
    EXPECT_EQ(list.cameras[3].sceneCameraIndex, -1);
}

TEST_F(StratCamerasTest, ProblemsAreReportedWithTheFileName)
{
    const std::string good = Table(Entry("EventDefault", "a.TXT", 0), 1);
    // `kept` is the number of cameras left after the load. A table without a default is readable,
    // so its one camera stays although the result is negative; a damaged table leaves none.
    const struct {
        const char* name;
        std::string text;
        const char* report;
        size_t kept;
    } cases[] = {
        {"no default", Table(Entry("Overview", "a.TXT", 0), 1), "names no camera \"EventDefault\"", 1},
        {"damaged", good.substr(0, good.size() / 2), "is damaged", 0},
        {"not a table", "SubCamera RECORD END_OF_SubCamera\n", "is damaged", 0},
    };
    for (const auto& c : cases) {
        CStratCameraList list(false);
        const std::string logged = Load(list, c.text);
        EXPECT_LT(result, 0) << c.name;
        EXPECT_NE(logged.find(std::string("\"") + CStratCameraList::kFile + "\" " + c.report), std::string::npos)
            << c.name << ": " << logged;
        EXPECT_EQ(list.cameras.size(), c.kept) << c.name;
        EXPECT_EQ(list.GetDefault(), nullptr) << c.name;
    }
    // The cases above left their last text under the table's name, so it has to go before the
    // missing file can be tried.
    files.files.clear();
    // Capturing starts before the list is made, since its constructor does the load and the
    // reporting.
    testing::internal::CaptureStderr();
    CStratCameraList missing;
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find(std::string("\"") + CStratCameraList::kFile + "\" is missing"), std::string::npos) << logged;
    EXPECT_TRUE(missing.cameras.empty());
}

}  // namespace
