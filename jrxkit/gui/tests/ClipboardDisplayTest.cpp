// The display's clipboard (needs an X display: label gl).
#include <gtest/gtest.h>

#include "jrxkit/gui/system/Clipboard.h"
#include "platform/window/Window.h"

// Starts video, without which the test stops, then writes wide strings and an 8-bit one to the
// clipboard and expects each back as equal wide text, Cyrillic included.
TEST(ClipboardDisplay, LatinAndCyrillicTextRoundTrip)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    SetClipboard(nullptr);
    for (const char16_t* text : {u"abc", u"Привет, мир: ёж"}) {
        ASSERT_TRUE(SetClipboardText(tvk::CWString(text)));
        EXPECT_TRUE(GetClipboardText() == tvk::CWString(text));
    }
    ASSERT_TRUE(SetClipboardText(tvk::CString("abc")));
    EXPECT_TRUE(GetClipboardText() == tvk::CWString(u"abc"));
}
