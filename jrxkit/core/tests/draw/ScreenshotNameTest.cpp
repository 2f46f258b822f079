// The names screenshots are written under, taken by several writers at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "jrxkit/core/desktop/ScreenshotName.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own, so that the names under the stem are free at its
// start.
class ScreenshotName : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "shots.XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so the string holds the real folder name
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The time is fixed, which makes the claims of a test compete for the same name. The extension
    // is left to the caller.
    std::string Stem() const { return (folder / "sshot_2026-12-31_15-20-00").string(); }

    fs::path folder;
};

// Windows of several programs saving in the same second each get a file of
// their own: no two writers end up with the same name.
TEST_F(ScreenshotName, WritersInTheSameSecondEachGetANameOfTheirOwn)
{
    constexpr int kWriters = 8, kShotsEach = 12;
    // Sized before the threads start. Each writer appends to its own inner vector only, so no lock
    // is needed.
    std::vector<std::vector<std::string>> names(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int s = 0; s < kShotsEach; ++s) names[w].push_back(jrx::ClaimScreenshotName(Stem(), "tga"));
        });
    for (std::thread& writer : writers) writer.join();

    // The set drops duplicates: 8 writers with 12 shots each must leave 96 entries. That the files
    // exist shows that claiming a name also creates its file.
    std::set<std::string> distinct;
    for (const auto& ofOne : names)
        for (const std::string& name : ofOne) {
            EXPECT_FALSE(name.empty());
            EXPECT_TRUE(fs::exists(name)) << name;
            distinct.insert(name);
        }
    EXPECT_EQ(distinct.size(), size_t(kWriters * kShotsEach));
    EXPECT_TRUE(distinct.count(Stem() + ".tga"));
    EXPECT_TRUE(distinct.count(Stem() + "_2.tga"));
}

TEST_F(ScreenshotName, NoNameWhereNoneIsLeftOrTheFolderIsMissing)
{
    EXPECT_EQ(jrx::ClaimScreenshotName((folder / "missing" / "sshot").string(), "jpg"), "");
    // The claims fill the stem for this extension, the first without a suffix and the next with
    // _2. The 1,000th gets an empty string.
    for (int n = 1; n <= 999; ++n) ASSERT_FALSE(jrx::ClaimScreenshotName(Stem(), "jpg").empty()) << n;
    EXPECT_EQ(jrx::ClaimScreenshotName(Stem(), "jpg"), "") << "a thousandth shot in one second";
    EXPECT_EQ(jrx::ClaimScreenshotName(Stem(), "tga"), Stem() + ".tga") << "the other format's names are free";
}

}  // namespace
