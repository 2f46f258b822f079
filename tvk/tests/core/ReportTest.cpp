/*
 * Checks what a report does with and without a log facility. Constructing the facility makes it
 * the process's single instance and destroying it takes it away again; without one a report
 * returns -1 and the failing library call gives back a failure value. With one, the same failure
 * calls the callback and ends the process with code 66, so those cases run as death tests that
 * match the error output of a child process.
 */
#include "tvk/report/LogFacility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "tvk/alloc.h"
#include "tvk/array_ptr.h"
#include "tvk/happystring.h"
#include "tvk/object/Object.h"

namespace {

// Prints what the facility hands over, so the death tests can match it.
int PrintReport(unsigned kind, const char* text, tvk::CLog*)
{
    // The markers at both ends let a pattern pin down exactly where the text starts and stops,
    // line ends included.
    std::fprintf(stderr, "<kind %u>%s<end>", kind, text);
    return 0;
}

struct DeathTest : ::testing::Test {
    void SetUp() override
    {
        // This style runs the test again in a fresh process instead of going on in a fork, so
        // SetUp takes effect in the child as well.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        setenv("VYX_NO_MESSAGE_BOXES", "1", 1);
    }
};

TEST(Report, WithoutFacilityReturnsAndKeepsNoLocation)
{
    // The rest depends on this: with a facility present the next report would end the test
    // program.
    ASSERT_EQ(tvk::LogFacility::GetInstance(), nullptr);
    EXPECT_EQ(TVK_REPORT("ErrorOpenFile: %s\n", "a.txt"), -1);
    EXPECT_STREQ(tvk::GetLastReportText(), "");

    {
        tvk::LogFacility facility(nullptr, PrintReport, "v1", "alice");
        tvk::SetAssertLocation("x", 12);
        EXPECT_STREQ(facility.GetFile(), "x");
        EXPECT_EQ(facility.GetLine(), 12);
        facility.AddFilter("bob");
        // One filter came with the constructor and one from AddFilter, so the added one has index
        // 1.
        ASSERT_EQ(facility.GetFilterCount(), 2);
        EXPECT_STREQ(facility.GetFilter(1), "bob");
        EXPECT_STREQ(facility.GetVersionTitle(), "v1");
    }
    // Destroyed: reports return again.
    EXPECT_EQ(tvk::LogFacility::GetInstance(), nullptr);
    tvk::SetAssertLocation("y", 3);
    EXPECT_EQ(tvk::AssertReport("Error"), -1);
}

TEST(Report, FailuresWithoutFacilityGiveFailureValues)
{
    tvk::CArrayPtr<int> array(2);
    // Slot 5 is out of range and slot 0 merely empty; callers get null for both.
    EXPECT_EQ(array.At(5), nullptr);
    EXPECT_EQ(array.At(0), nullptr);
    EXPECT_FALSE(array.IsUsed(2));
    EXPECT_EQ(array.Detach(9), nullptr);
    int a = 1, b = 2, c = 3;
    array.Add(&a);
    array.Add(&b);
    // Add does not grow a full table: the result carries kInvalidIndex and the count stays at 2.
    EXPECT_EQ(array.Add(&c).index, tvk::kInvalidIndex);
    EXPECT_EQ(array.GetUsedCount(), 2u);

    tvk::CHappyString text("abc");
    // The cast selects the comparison with a C string; null matches no text here and the call
    // simply gives false.
    EXPECT_FALSE(text == static_cast<const char*>(nullptr));

    tvk::allocator<int> allocator;
    allocator.construct(static_cast<int*>(nullptr), 5);  // skipped, no crash
}

TEST_F(DeathTest, FatalReportLayoutAndExitCode)
{
    // The callback runs first and gets the text with one more line end than the message has; the
    // line marked [assert_fatal] follows.
    EXPECT_EXIT(
        {
            tvk::LogFacility facility(nullptr, PrintReport, "v1.0", nullptr);
            tvk::SetAssertLocation("x", 12);
            tvk::AssertReport("ErrorOpenFile: %s\n", "a.txt");
        },
        ::testing::ExitedWithCode(66),
        "<kind 2>ver: v1\\.0 file:x line:12 ErrorOpenFile: a\\.txt\n\n<end>"
        "\\[assert_fatal\\] ver: v1\\.0 file:x line:12 ErrorOpenFile: a\\.txt\n");
}

int PrintLength(unsigned, const char* text, tvk::CLog*)
{
    // Prints the length in place of the text, so the pattern can compare two plain numbers.
    std::fprintf(stderr, "<callback %zu>", std::strlen(text));
    return 0;
}

TEST_F(DeathTest, LongReportIsCutInTheBoxOnly)
{
    // "ver: v file:f line:1 " is 21 characters; with the 2000 of the message and the added line
    // end the callback sees 2022. The stored box text stops at 1023.
    EXPECT_EXIT(
        {
            // Registered before the report, so it runs after the box.
            std::atexit([] { std::fprintf(stderr, "<box %zu>", std::strlen(tvk::GetLastReportText())); });
            tvk::LogFacility facility(nullptr, PrintLength, "v", nullptr);
            const std::string message(2000, 'm');
            tvk::SetAssertLocation("f", 1);
            tvk::AssertReport("%s", message.c_str());
        },
        ::testing::ExitedWithCode(66), "<callback 2022>.*<box 1023>");
}

TEST_F(DeathTest, SecondFacilityAndLibraryChecksAreFatal)
{
    // The second constructor never returns: it reports through the first facility.
    EXPECT_EXIT(
        {
            tvk::LogFacility first(nullptr, PrintReport, "v", nullptr);
            tvk::LogFacility second(nullptr, PrintReport, "v", nullptr);
        },
        ::testing::ExitedWithCode(66), "multiple instances of tvk::LogFacility not allowed!");
    // Four slots are 0 to 3, so index 4 is the first one out of range. The reported file is the
    // header that makes the check, not the caller's.
    EXPECT_EXIT(
        {
            tvk::LogFacility facility(nullptr, PrintReport, "v", nullptr);
            tvk::CArrayPtr<int> array(4);
            array.At(4);
        },
        ::testing::ExitedWithCode(66), "array_ptr\\.h line:[0-9]+ ErrorArrayPtr\n");
    EXPECT_EXIT(
        {
            tvk::LogFacility facility(nullptr, PrintReport, "v", nullptr);
            tvk::allocator<int>().construct(static_cast<int*>(nullptr), 1);
        },
        ::testing::ExitedWithCode(66), "ErrorMemoryAlloc\n");
    // Raw storage lets the destructor be called by hand. Each call lowers the live count by one,
    // the loop brings it to 0, and the call after the loop is the one that must be reported.
    EXPECT_EXIT(
        {
            tvk::LogFacility facility(nullptr, PrintReport, "v", nullptr);
            // One destruction more than there were constructions.
            alignas(tvk::CObject) unsigned char storage[sizeof(tvk::CObject)];
            tvk::CObject* object = new (storage) tvk::CObject;
            for (uint32_t live = tvk::CObject::GetLiveCount(); live > 0; --live) object->~CObject();
            object->~CObject();
        },
        ::testing::ExitedWithCode(66), "object/Object\\.cpp line:[0-9]+ ErrorDestruction\n");
}

}  // namespace
