// Switching reports off lasts for the rest of the run, so it has a process
// of its own.
#include "lua_utils/assertion.h"
#include "lua_utils/tests/runtime/RuntimeFixture.h"

namespace lua_utils::test {
namespace {

TEST(Assertion, DisabledReportsShowNothingAndRememberNothing)
{
    ReportRecorder reports;
    disable_assertions();
    EXPECT_FALSE(report_assertion("f", 1, "g", "c", "m"));
    EXPECT_TRUE(reports.texts.empty());
}

}  // namespace
}  // namespace lua_utils::test
