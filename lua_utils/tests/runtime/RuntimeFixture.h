#pragma once
// Runs the real runtime on a manual clock and records every assertion report
// instead of showing it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lua_utils/lua_utils.h"
#include "platform/Clock.h"

namespace lua_utils::test {

class ReportRecorder {
public:
    ReportRecorder();
    ~ReportRecorder();

    // The report texts in order (message or condition, file, line, function).
    std::vector<std::string> texts;
    // What the dialog answers (2: Ignore).
    int answer = 2;

    // True when some report's text contains `part`.
    bool Contains(const std::string& part) const;
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `source` in the global state and fails the test on an error.
    void Run(const std::string& source);
    // The global `name` as a number, string or boolean (lua_utils::param).
    param Global(const std::string& name);
    void AdvanceSeconds(double seconds) { clock.Advance(static_cast<int64_t>(seconds * 1000.0 + 0.5)); }

    plat::ManualClock clock{0};
    ReportRecorder reports;
};

}  // namespace lua_utils::test
