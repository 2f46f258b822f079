// The keyboard hook as the event translation asks it: only while installed,
// only the installed procedure's answer 1 swallows, and the procedure learns
// the message, the key and the Alt flag.
#include <gtest/gtest.h>

#include "platform/window/KeyboardHook.h"

namespace {

plat::KeyboardHookEvent gSeen;
plat::WPARAM gMessage = 0;

plat::LRESULT SwallowTab(int code, plat::WPARAM message, const plat::KeyboardHookEvent& event)
{
    gSeen = event;
    gMessage = message;
    if (code == plat::kKeyHookAction && event.virtualKey == 9) return 1;
    return plat::CallNextKeyboardHook(code, message, event);
}

}  // namespace

TEST(KeyboardHookTest, OnlyAnInstalledHookSwallowsAndItSeesTheEvent)
{
    EXPECT_FALSE(plat::KeyboardHookSwallows(plat::WM_KEYDOWN, 9, false));
    EXPECT_EQ(plat::InstallKeyboardHook(nullptr), nullptr);
    plat::KeyboardHook* hook = plat::InstallKeyboardHook(SwallowTab);
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(plat::IsKeyboardHookInstalled());
    EXPECT_TRUE(plat::KeyboardHookSwallows(plat::WM_SYSKEYDOWN, 9, true));
    EXPECT_EQ(gMessage, plat::WM_SYSKEYDOWN);
    EXPECT_EQ(gSeen.flags, plat::kKeyHookAltFlag);
    EXPECT_FALSE(plat::KeyboardHookSwallows(plat::WM_KEYDOWN, 'A', false));
    EXPECT_EQ(gSeen.virtualKey, uint32_t('A'));
    EXPECT_EQ(gSeen.flags, 0u);
    EXPECT_FALSE(plat::RemoveKeyboardHook(nullptr));
    EXPECT_TRUE(plat::RemoveKeyboardHook(hook));
    EXPECT_FALSE(plat::RemoveKeyboardHook(hook));
    EXPECT_FALSE(plat::KeyboardHookSwallows(plat::WM_KEYDOWN, 9, false));
}
