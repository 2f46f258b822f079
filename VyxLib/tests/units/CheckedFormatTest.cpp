#include "VyxLib/database/CheckedFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string Format(const char16_t* format, const std::vector<db::SFormatValue>& values)
{
    const tvk::CWString result = db::FormatChecked(tvk::CWString(format), values, "test key");
    return result.GetText() ? result.GetText() : u"";
}

TEST(CheckedFormat, MatchingFormatsAreFilled)
{
    const struct {
        const char16_t* format;
        std::u16string expected;
    } cases[] = {
        {u"Unit %d", u"Unit 7"}, {u"%i%%", u"7%"}, {u"[%-4d]", u"[7   ]"}, {u"[%04d]", u"[0007]"}, {u"[%+d]", u"[+7]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, {7}), c.expected);
    EXPECT_EQ(Format(u"%s: %.2f %g %e", {u"x", 1.5, 0.25, 1000.0}), u"x: 1.50 0.25 1.000000e+03");
    EXPECT_EQ(Format(u"[%5.2s]", {u"abc"}), u"[   ab]");
    EXPECT_EQ(Format(u"no conversion", {}), u"no conversion");
}

TEST(CheckedFormat, AnythingElseIsShownAsWritten)
{
    const struct {
        const char16_t* format;
        std::vector<db::SFormatValue> values;
    } cases[] = {
        {u"%s%n", {7}},                       // %n and a kind mismatch
        {u"%d %d", {7}},                      // too few values
        {u"%d", {7, 8}},                      // too many
        {u"%s", {7}},                         // wrong kind
        {u"%d", {u"x"}},      {u"%*d", {7}},  // width from the values
        {u"%q", {u"x"}},                      // the base formatter's own conversions
        {u"%S", {u"x"}},      {u"%m", {7}},     {u"%M", {}},
        {u"a\\b %d", {7, 8}}, {u"%999d", {7}},                 // a field wider than allowed
        {u"%#d", {7}},        {u"%+s", {u"x"}}, {u"50%", {}},  // a lone "%" at the end
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.values), c.format);
}

// A count's words follow the number the last whole-number conversion
// before them wrote, whatever stands between.
TEST(CheckedFormat, ACountsWordsReadInItsNumber)
{
    const struct {
        const char16_t* format;
        std::vector<db::SFormatValue> values;
        std::u16string expected;
    } cases[] = {
        {u"%d %[territory|territories].", {1}, u"1 territory."},
        {u"%d %[territory|territories].", {0}, u"0 territories."},
        {u"%d %[territory|territories].", {2}, u"2 territories."},
        {u"%d %[territory|territories].", {-1}, u"-1 territory."},
        {u"%d %[piece|pieces] of %d %[kind|kinds]", {1, 3}, u"1 piece of 3 kinds"},
        {u"%d %[piece|pieces] of %d %[kind|kinds]", {5, 1}, u"5 pieces of 1 kind"},
        {u"%d %[person is|people are] %s", {1, u"away"}, u"1 person is away"},
        {u"%d of %s %[is|are] left", {2, u"x"}, u"2 of x are left"},
        {u"%d %[|s]%%", {1}, u"1 %"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.values), c.expected) << std::u16string(c.format).size();
}

// A choice with no count before it, without its second form or its end,
// or with a conversion inside is no choice: the text stands as written.
TEST(CheckedFormat, AChoiceThatFollowsNoCountIsShownAsWritten)
{
    const struct {
        const char16_t* format;
        std::vector<db::SFormatValue> values;
    } cases[] = {
        {u"%[day|days] %d", {1}}, {u"%s %[day|days]", {u"x"}}, {u"%g %[day|days]", {1.0}},
        {u"%d %[day]", {1}},      {u"%d %[day|days", {1}},     {u"%d %[a|b|c]", {1}},
        {u"%d %[%d|b]", {1}},     {u"%d %[a[|b]", {1}},        {u"%d %[a|b]", {1, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.values), c.format);
}

}  // namespace
