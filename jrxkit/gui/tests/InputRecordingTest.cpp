// The input recording: a played file posts each message at the end of its
// frame, in order; a file that is not input is refused whole; what a
// recording writes plays back as it came.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jrxkit/gui/system/InputRecording.h"
#include "platform/window/Messages.h"
#include "tvk/tests/vfs/VfsTestSupport.h"

namespace {

struct SPost {
    uint32_t frame;
    uint32_t message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
    bool operator==(const SPost&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SPost& post)
{
    return out << "{frame " << post.frame << ", " << post.message << ", " << post.wParam << ", " << post.lParam << "}";
}

class InputRecordingTest : public vfstest::TempDirTest {
protected:
    // The posts of `frames` frames drawn one after the other.
    std::vector<SPost> Play(CInputRecording& recording, uint32_t frames)
    {
        std::vector<SPost> posts;
        uint32_t frame = 0;
        recording.SetPostFunction([&](plat::Window*, uint32_t message, plat::WPARAM wParam, plat::LPARAM lParam) {
            posts.push_back({frame, message, wParam, lParam});
        });
        for (frame = 1; frame <= frames; ++frame) recording.FrameDrawn(frame, nullptr);
        return posts;
    }
};

TEST_F(InputRecordingTest, APlayedFilePostsEachMessageAtTheEndOfItsFrameInOrder)
{
    vfstest::WritePlain("input.txt",
                        "# a click, a key and its character\n"
                        "\n"
                        "2 mousemove 0 1310740\n"
                        "2 lbuttondown 1 1310740\n"
                        "  2 lbuttonup 0 1310740\n"
                        "5 keydown 116 1\n"
                        "5 char 97 1\n"
                        "5 keyup 116 -1073741823\n"
                        "7 mousewheel 4287102976 0\n");
    CInputRecording recording;
    ASSERT_EQ(recording.StartReplay("input.txt"), 0);
    EXPECT_TRUE(recording.IsReplaying());
    EXPECT_EQ(recording.GetPendingCount(), 7u);
    const std::vector<SPost> expected = {
        {2, plat::WM_MOUSEMOVE, 0, 1310740},      {2, plat::WM_LBUTTONDOWN, 1, 1310740},
        {2, plat::WM_LBUTTONUP, 0, 1310740},      {5, plat::WM_KEYDOWN, 116, 1},
        {5, plat::WM_CHAR, 97, 1},                {5, plat::WM_KEYUP, 116, -1073741823},
        {7, plat::WM_MOUSEWHEEL, 4287102976u, 0},
    };
    EXPECT_EQ(Play(recording, 9), expected);
    EXPECT_FALSE(recording.IsReplaying()) << "played out";
}

// A frame the program skipped (a frame count that jumped) posts what it
// held with the next one drawn.
TEST_F(InputRecordingTest, MessagesOfAFrameNotSeenGoWithTheNext)
{
    vfstest::WritePlain("input.txt", "3 keydown 65 1\n4 keyup 65 1\n");
    CInputRecording recording;
    ASSERT_EQ(recording.StartReplay("input.txt"), 0);
    recording.SetPostFunction([&](plat::Window*, uint32_t, plat::WPARAM, plat::LPARAM) {});
    recording.FrameDrawn(1, nullptr);
    EXPECT_EQ(recording.GetPendingCount(), 2u);
    recording.FrameDrawn(6, nullptr);
    EXPECT_EQ(recording.GetPendingCount(), 0u);
}

TEST_F(InputRecordingTest, AFileThatIsNotInputIsRefusedWhole)
{
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a message no key or mouse sends", "1 keydown 65 1\n2 quit 0 0\n"},
        {"a command number", "1 32768 0 0\n"},
        {"a word missing", "1 keydown 65\n"},
        {"a word too many", "1 keydown 65 1 1\n"},
        {"a frame that is no number", "one keydown 65 1\n"},
        {"a negative frame", "-1 keydown 65 1\n"},
        {"a frame beyond 32 bits", "4294967296 keydown 65 1\n"},
        {"a parameter that is no number", "1 keydown A 1\n"},
        {"a frame that goes back", "5 keydown 65 1\n4 keyup 65 1\n"},
    };
    for (const auto& c : cases) {
        vfstest::WritePlain("input.txt", c.text);
        CInputRecording recording;
        EXPECT_EQ(recording.StartReplay("input.txt"), -2) << c.what;
        EXPECT_FALSE(recording.IsReplaying()) << c.what;
        EXPECT_TRUE(Play(recording, 10).empty()) << c.what << ": nothing is played";
    }
}

TEST_F(InputRecordingTest, AFileThatCannotBeReadIsRefused)
{
    std::filesystem::create_directory("folder");
    vfstest::WritePlain("long.txt", std::string(CInputRecording::kMaxFileBytes + 1, '#'));
    for (const char* path : {"missing.txt", "folder", "long.txt"}) {
        CInputRecording recording;
        EXPECT_EQ(recording.StartReplay(path), -1) << path;
        EXPECT_FALSE(recording.IsReplaying()) << path;
    }
}

TEST_F(InputRecordingTest, WhatARecordingWritesPlaysBackAsItCame)
{
    const std::vector<SPost> input = {
        {0, plat::WM_MOUSEMOVE, 0, plat::MakeLParam(300, 200)},
        {3, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, plat::MakeLParam(300, 200)},
        {3, plat::WM_RBUTTONUP, 0, plat::MakeLParam(300, 200)},
        {8, plat::WM_SYSKEYDOWN, 18, plat::LPARAM(1) | plat::KEY_ALT_BIT},
        {8, plat::WM_KEYUP, 18, plat::LPARAM(1) | plat::KEY_PREVIOUS_BIT | plat::KEY_RELEASE_BIT},
    };
    {
        CInputRecording recording;
        uint32_t frame = 0;
        ASSERT_EQ(recording.StartRecording("recorded.txt", [&frame] { return frame; }), 0);
        EXPECT_TRUE(recording.IsRecording());
        for (const SPost& post : input) {
            recording.Delivered(post.frame, {nullptr, post.message, post.wParam, post.lParam});
            // What is no input stays out.
            recording.Delivered(post.frame, {nullptr, plat::WM_PAINT, 0, 0});
        }
    }
    CInputRecording replay;
    ASSERT_EQ(replay.StartReplay("recorded.txt"), 0);
    std::vector<SPost> expected = input;
    expected[0].frame = 1;  // the first frame drawn takes what came before it
    EXPECT_EQ(Play(replay, 10), expected);
}

TEST_F(InputRecordingTest, ARecordingThatCannotBeWrittenRecordsNothing)
{
    std::filesystem::create_directory("folder");
    CInputRecording recording;
    EXPECT_EQ(recording.StartRecording("folder", [] { return 0u; }), -1);
    EXPECT_FALSE(recording.IsRecording());
    recording.Delivered(1, {nullptr, plat::WM_KEYDOWN, 65, 1});
}

}  // namespace
