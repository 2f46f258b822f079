/*
 * Checks FormatFloat, which turns a float into the shortest decimal text that reads back as the
 * same value. Fixed examples pin the style, random bit patterns test the round trip, and
 * PrintfText serves as a slow reference built on printf for comparing whole texts. The generators
 * have fixed seeds, so each run starts from the same random sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "jrxkit/core/streams/FloatText.h"

namespace {

std::string Text(float value)
{
    char out[32];
    jrx::FormatFloat(value, out, sizeof out);
    return out;
}

// Leaves digits in the stack below the caller, where the locals of its next
// call lie.
[[gnu::noinline]] void LeaveDigitsOnTheStack()
{
    // volatile keeps the compiler from dropping writes that nobody reads, and noinline gives the
    // array a stack frame of its own.
    volatile char digits[512];
    for (volatile char& c : digits) c = '7';
}

TEST(FloatText, WritesTheShortestTextInPercentGStyle)
{
    // 16777217 is 2^24 + 1, which a float cannot hold; the literal itself becomes 16777216.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},       {0.5f, "0.5"},   {1234567.0f, "1234567"}, {12345678.0f, "12345678"}, {0.0f, "0"},
        {-2.25f, "-2.25"},   {100.0f, "100"}, {1040.0f, "1040"},       {1e10f, "1e+10"},          {1e-5f, "1e-05"},
        {0.0001f, "0.0001"}, {-0.0f, "-0"},   {3.14159f, "3.14159"},   {16777217.0f, "16777216"},
    };
    for (const auto& c : cases) {
        // Whatever the stack held before.
        LeaveDigitsOnTheStack();
        EXPECT_EQ(Text(c.value), c.text) << c.value;
    }
}

TEST(FloatText, EveryValueReadsBackUnchanged)
{
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach tiny, huge and negative values alike, which a uniform range of values
        // would hardly do.
        uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // NaN never compares equal to itself, so it could not pass the check below; infinities are
        // left out with it.
        if (!std::isfinite(value)) continue;
        const std::string text = Text(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

// The text as saves have always held it: "%.*g" through printf at the
// precision the shortest round-trip digits give, the plain form kept
// where it reaches the units digit.
std::string PrintfText(float value)
{
    // Nine significant digits are enough for any float to read back unchanged. NaN and the
    // infinities keep this count, since their text has no exponent to look for.
    int digits = 9;
    if (std::isfinite(value)) {
        char shortest[32];
        std::snprintf(shortest, sizeof shortest, "%.8e", static_cast<double>(value));
        // Precision p gives p + 1 significant digits, and the first text that reads back equal is
        // the shortest.
        for (int p = 0; p <= 8; ++p) {
            std::snprintf(shortest, sizeof shortest, "%.*e", p, static_cast<double>(value));
            if (std::strtof(shortest, nullptr) == value) {
                digits = p + 1;
                break;
            }
        }
        const int exponent = std::atoi(std::strchr(shortest, 'e') + 1);
        // Without this, %g would switch to the exponent form as soon as the exponent reaches the
        // digit count. For 1040 the shortest text is 1.04e+03, with 3 digits and exponent 3;
        // raising digits to 4 gives 1040 instead. 1e7 has exponent 7 and stays 1e+07.
        if (exponent >= -4 && exponent < 7 && digits < exponent + 1) digits = exponent + 1;
    }
    char out[32];
    std::snprintf(out, sizeof out, "%.*g", digits, static_cast<double>(value));
    return out;
}

TEST(FloatText, WritesWhatPrintfWroteForEveryKindOfValue)
{
    std::mt19937 random(11);
    // The list holds values on both sides of the changes of form, such as 9999999 and 1e7 or
    // 0.0001 and 0.00001, and the limits of the type.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 1e7f,
                                 9999999.0f,
                                 0.0001f,
                                 0.00001f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    for (int i = 0; i < 50000; ++i) {
        uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        // Values of a battle's size: positions, angles, factors.
        values.push_back(std::uniform_real_distribution<float>(-5000.0f, 5000.0f)(random));
    }
    // Texts are compared, not values, so NaN and the sign of zero can be checked as well.
    for (const float value : values) EXPECT_EQ(Text(value), PrintfText(value)) << value;
}

TEST(FloatText, ACapacityTooSmallGivesAnEmptyText)
{
    // The old content shows that a failed call really writes an empty text.
    char out[4] = "xyz";
    EXPECT_EQ(jrx::FormatFloat(123456.0f, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    // Three characters and the terminating zero fill the four bytes exactly.
    EXPECT_EQ(jrx::FormatFloat(1.5f, out, sizeof out), 3);
    EXPECT_STREQ(out, "1.5");
    // With no capacity there is no room even for the terminating zero.
    EXPECT_EQ(jrx::FormatFloat(1.5f, out, 0), 0);
}

}  // namespace
