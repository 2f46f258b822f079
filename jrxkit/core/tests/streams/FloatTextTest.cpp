#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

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
    volatile char digits[512];
    for (volatile char& c : digits) c = '7';
}

TEST(FloatText, WritesTheShortestTextInPercentGStyle)
{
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
        uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        const std::string text = Text(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

}  // namespace
