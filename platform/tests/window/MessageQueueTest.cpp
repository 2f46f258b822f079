/*
 * Checks the message queue without any window: posting, peeking and taking with a filter, the
 * nested loop, and how taken key messages change the key state from which TranslateMessage makes
 * characters.
 */
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

#include <gtest/gtest.h>

#include <thread>

using namespace plat;

namespace {

// The queue and the key states outlive a single test, so both are cleared before each one and the
// queue again afterwards.
class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearMessageQueue();
        ClearKeyStates();
    }
    void TearDown() override { ClearMessageQueue(); }
};

// Posts with no window, so the message needs no live window to be accepted.
void PostThread(uint32_t message, WPARAM w = 0, LPARAM l = 0) { PostMessage(nullptr, message, w, l); }

}  // namespace

TEST_F(MessageQueueTest, PeekKeepsOrTakesTheFirstMatchInOrder)
{
    PostThread(WM_APP + 5, 1);
    PostThread(WM_APP + 6, 2);
    PostThread(WM_QUIT, 7);

    Message m;
    ASSERT_TRUE(PeekMessage(m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_APP + 5u);
    // The filter reaches past the first message and takes the second; the first stays queued and
    // is what GetMessage returns next.
    ASSERT_TRUE(PeekMessage(m, nullptr, WM_APP + 6, WM_APP + 6, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_EQ(GetMessage(m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_APP + 5u);
    EXPECT_EQ(GetMessage(m, nullptr, 0, 0), 0) << "WM_QUIT answers 0";
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_FALSE(PeekMessage(m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, PostsToUnknownWindowsAreRefused)
{
    // The address belongs to no created window and serves only as an unknown handle.
    EXPECT_FALSE(PostMessage(reinterpret_cast<Window*>(0x10), WM_APP, 0, 0));
    Message m;
    EXPECT_FALSE(PeekMessage(m, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueueTest, NestedLoopLeavesTheEndMessageQueued)
{
    PostThread(WM_APP + 1);
    PostThread(0x8002, 3);
    int steps = 0;
    // The condition never turns false, so only the end message can stop this loop. The single step
    // takes WM_APP + 1, then 0x8002 is next and the loop returns false, leaving it for the outer
    // loop to take.
    const bool endedByCaller = RunNestedLoop([] { return true; },
                                             [&] {
                                                 Message m;
                                                 PeekMessage(m, nullptr, 0, 0, PM_REMOVE);
                                                 ++steps;
                                             },
                                             0x8002);
    EXPECT_FALSE(endedByCaller);
    EXPECT_EQ(steps, 1);
    Message m;
    ASSERT_TRUE(PeekMessage(m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, 0x8002u);
    EXPECT_EQ(m.wParam, 3u);

    int count = 0;
    // With no end message queued the condition ends the loop after two steps, and the answer is
    // true.
    EXPECT_TRUE(RunNestedLoop([&] { return count < 2; }, [&] { ++count; }, 0x8002));
}

TEST_F(MessageQueueTest, KeyStateFollowsTakenMessagesAndControlKeysGetCharacters)
{
    // Left Control down (scan code of the left key), then C.
    PostThread(WM_KEYDOWN, VK_CONTROL, 1 | (224 << 16));
    // Both keys are queued before either is taken, so the state can only change through the takes
    // below.
    PostThread(WM_KEYDOWN, 'C', 1);
    Message m;
    ASSERT_TRUE(PeekMessage(m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "peeking does not change the state";
    ASSERT_TRUE(PeekMessage(m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_LCONTROL), 0);
    EXPECT_GE(GetKeyState(VK_RCONTROL), 0);

    ASSERT_TRUE(PeekMessage(m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(TranslateMessage(m));
    // TranslateMessage posts the character as a WM_CHAR of its own, which has to be taken
    // separately.
    ASSERT_TRUE(PeekMessage(m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3u) << "Ctrl+C is character 3";

    struct Case {
        WPARAM key;
        char16_t character;
    };
    // This message never passes through the queue, but Control is still down from the take above,
    // hence 10 and not 13.
    ASSERT_TRUE(TranslateMessage(Message{nullptr, WM_KEYDOWN, VK_RETURN, 1}));
    ASSERT_TRUE(PeekMessage(m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(m.wParam, 10u) << "Ctrl+Enter is a line feed";

    // Releases Control, so the cases below are plain keys.
    SetKeyDown(VK_LCONTROL, false);
    // A character of 0 means that no WM_CHAR is made, as for F1 and for C without Control.
    for (const Case c : {Case{VK_RETURN, u'\r'}, Case{VK_BACK, 8}, Case{VK_TAB, u'\t'}, Case{VK_ESCAPE, 27},
                         Case{'C', 0}, Case{VK_F1, 0}}) {
        const bool made = TranslateMessage(Message{nullptr, WM_KEYDOWN, c.key, 1});
        EXPECT_EQ(made, c.character != 0) << c.key;
        if (made) {
            // Taken at once, so that the next case cannot find this character.
            ASSERT_TRUE(PeekMessage(m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE));
            EXPECT_EQ(m.wParam, WPARAM(c.character));
        }
    }
}
