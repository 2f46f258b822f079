// The tutorial pages the program and the shipped scripts ask for, each with
// its row in the shipped table and its title and text from the
// localisation pack: a request without a row shows nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/tests/database/LocalisedShippedDatabase.h"
#include "VyxLib/tests/database/ShippedDatabase.h"
#include "VyxLib/tests/database/TestLocalisation.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

using dbtest::Shown;

class TutorialContent : public dbtest::LocalisedShippedDatabase {
protected:
    void SetUp() override
    {
        LocalisedShippedDatabase::SetUp();
        ASSERT_EQ(data->LoadAll(), 0);
    }

    // What is wrong with the page of `id` (empty: nothing): its row and
    // the texts the page draws.
    std::string PageProblem(int id) const
    {
        const CTutorialWindowList& table = data->tutorialWindow;
        const int row = table.GetRowOfId(id);
        if (row < 0) return "no row";
        const SubTutorialWindow& page = table.list[static_cast<size_t>(row)];
        for (const tvk::CMLString* text : {&page.title, &page.text}) {
            const std::string shown = Shown(*text);
            if (shown.empty()) return "an empty text";
            if (shown.find("::") != std::string::npos) return "its key as its text: " + shown;
        }
        return {};
    }
};

// A page request of a script: the page's name as the script writes it (a
// string literal, or "" where the script computes it) and where it stands.
struct SScriptRequest {
    std::string page;
    std::string where;
};

// The page requests of the Lua text `script`, named `file` in the places.
std::vector<SScriptRequest> PageRequests(const std::string& script, const std::string& file)
{
    static const std::regex call(R"re(\bprocess_tutorial(_time)?\s*\(\s*("([^"]*)"|'([^']*)')?)re");
    std::vector<SScriptRequest> requests;
    std::istringstream lines(script);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string code = line.substr(0, line.find("--"));
        for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
            const std::smatch& match = *it;
            const std::string page = match[3].matched ? match[3].str() : match[4].str();
            requests.push_back({page, file + ":" + std::to_string(number)});
        }
    }
    return requests;
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every id the program can ask for: the code names its pages by the ids of
// the table's names, and each has its row and its texts.
TEST_F(TutorialContent, EveryPageTheProgramAsksForHasItsRowAndItsTexts)
{
    for (int id = 0; id < kUnknownTutorialId; ++id) {
        const std::string problem = PageProblem(id);
        EXPECT_TRUE(problem.empty()) << "tutorial id " << id << ": " << problem;
    }
}

// Every script the game ships, mission scripts included, asks for pages by
// names of the table that have rows, each written as it stands so that
// this check reads it.
TEST_F(TutorialContent, EveryPageAShippedScriptAsksForHasItsRowAndItsTexts)
{
    int scripts = 0;
    int requests = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VYX_SCRIPT_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".lua") continue;
        ++scripts;
        const std::string file = entry.path().lexically_relative(VYX_SCRIPT_DIR).string();
        for (const SScriptRequest& request : PageRequests(ReadText(entry.path()), file)) {
            ++requests;
            ASSERT_FALSE(request.page.empty()) << request.where << ": a page asked for by a computed name";
            const int id = TutorialIdFromName(request.page.c_str());
            ASSERT_NE(id, kUnknownTutorialId) << request.where << ": \"" << request.page << "\" names no page";
            const std::string problem = PageProblem(id);
            EXPECT_TRUE(problem.empty()) << request.where << ": \"" << request.page << "\": " << problem;
        }
    }
    EXPECT_GT(scripts, 0) << "no script found in " << VYX_SCRIPT_DIR;
    EXPECT_GT(requests, 0) << "the opening battle's script asks for pages";
}

// The reading of the requests: literal names in either quote, the timed
// request, comments skipped, a computed name reported as one.
TEST(TutorialScriptRequests, ReadsEachCallOfALine)
{
    const std::vector<SScriptRequest> found = PageRequests(
        "process_tutorial(\"t_move\") process_tutorial_time('t_run', 5)\n"
        "-- process_tutorial(\"t_old\")\n"
        "x = 1 -- process_tutorial(\"t_after\")\n"
        "process_tutorial(page)\n",
        "a.lua");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].page, "t_move");
    EXPECT_EQ(found[1].page, "t_run");
    EXPECT_EQ(found[0].where, "a.lua:1");
    EXPECT_EQ(found[2].page, "");
    EXPECT_EQ(found[2].where, "a.lua:4");
}

}  // namespace
