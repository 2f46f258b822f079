// The clipboard text through the in-memory clipboard.
#include <gtest/gtest.h>

#include "jrxkit/gui/system/Clipboard.h"

namespace {

class ClipboardTest : public testing::Test {
protected:
    ClipboardTest() { previous = SetClipboard(&fake); }
    ~ClipboardTest() override { SetClipboard(previous); }

    CMemoryClipboard fake;
    IClipboard* previous = nullptr;
};

TEST_F(ClipboardTest, TextRoundTrips)
{
    EXPECT_TRUE(SetClipboardText(tvk::CString("abc")));
    EXPECT_EQ(fake.text, u"abc");
    EXPECT_TRUE(GetClipboardText() == tvk::CWString(u"abc"));
    for (const char16_t* text : {u"abc", u"Съешь же ещё этих мягких булок", u"", u"line\r\nnext"}) {
        EXPECT_TRUE(SetClipboardText(tvk::CWString(text)));
        EXPECT_EQ(fake.text, text);
        EXPECT_TRUE(GetClipboardText() == tvk::CWString(text));
    }
    // 8-bit text is widened byte by byte.
    EXPECT_TRUE(SetClipboardText(tvk::CString("caf\xE9")));
    EXPECT_EQ(fake.text, u"caf\u00E9");
    // A text read back ends at its first zero unit.
    fake.text = std::u16string(u"ab\0cd", 5);
    EXPECT_TRUE(GetClipboardText() == tvk::CWString(u"ab"));
}

TEST_F(ClipboardTest, AClipboardThatCannotBeOpened)
{
    fake.text = u"kept";
    fake.available = false;
    EXPECT_FALSE(SetClipboardText(tvk::CString("new")));
    EXPECT_EQ(fake.text, u"kept");
    EXPECT_EQ(GetClipboardText().GetLength(), 0u);
}

}  // namespace
