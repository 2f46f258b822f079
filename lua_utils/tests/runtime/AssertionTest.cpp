// The assertion report: text, suppression by file, line and condition.
#include "lua_utils/assertion.h"
#include "lua_utils/tests/runtime/RuntimeFixture.h"

namespace lua_utils::test {
namespace {

TEST(Assertion, ReportsShowUntilAlwaysIgnoreAndKeyOnFileLineAndCondition)
{
    ReportRecorder reports;
    EXPECT_FALSE(report_assertion("a/file", 10, "f", "x > 0", "first"));
    EXPECT_FALSE(report_assertion("a/file", 10, "f", "x > 0", "second"));
    ASSERT_EQ(reports.texts.size(), 2u);
    EXPECT_EQ(reports.texts[0], "first\n\nFile a/file (line 10)\nFunction f");

    // Answer 3 mutes the key after this third report. The next call differs only in function and
    // message, which are not in the key, so the count stays at 3.
    reports.answer = 3;
    report_assertion("a/file", 10, "f", "x > 0", "third");
    reports.answer = 1;
    EXPECT_FALSE(report_assertion("a/file", 10, "another function", "x > 0", "other message"));
    EXPECT_EQ(reports.texts.size(), 3u);

    EXPECT_TRUE(report_assertion("a/file", 11, "f", "x > 0", ""));
    EXPECT_EQ(reports.texts.back(), "x > 0\n\nFile a/file (line 11)\nFunction f");
}

}  // namespace
}  // namespace lua_utils::test
