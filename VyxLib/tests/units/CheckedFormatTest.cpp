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

}  // namespace
