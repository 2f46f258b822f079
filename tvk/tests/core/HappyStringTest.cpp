/*
 * Checks a string whose copies share one buffer until one of them changes. The share count is the
 * number of further owners, so 0 means a sole owner, and a special value marks a buffer that may
 * no longer be shared. Comparing GetText addresses tells whether two strings share or a copy was
 * made. The remaining tests cover growth, edits from the string's own buffer, and formatting.
 */
#include "tvk/happystring.h"

#include <gtest/gtest.h>

namespace {

using tvk::CHappyString;

TEST(HappyString, CapacityGrowsInBlocksOf32)
{
    CHappyString text("0123456789");
    // Buffers come in multiples of 32 with the terminator included: 10 characters need 11, giving
    // 32 - 1 = 31; 35 need 36, giving 64 - 1 = 63.
    EXPECT_EQ(text.GetCapacity(), 31u);
    text.Append("abcdefghijklmnopqrstuvwxy", 25);
    EXPECT_EQ(text.GetLength(), 35u);
    EXPECT_EQ(text.GetCapacity(), 63u);

    // An assignment replaces a buffer above 31 by one sized to the new text.
    text.Assign("short");
    EXPECT_EQ(text.GetCapacity(), 31u);
    text.Assign("");
    // Empty text is held as no buffer at all.
    EXPECT_EQ(text.GetText(), nullptr);
}

TEST(HappyString, SharingAndCopyOnWrite)
{
    CHappyString first("shared text");
    CHappyString second;
    second = first;
    EXPECT_EQ(second.GetText(), first.GetText());
    EXPECT_EQ(first.GetShareCount(), 1);

    second.AppendCStr("!");
    EXPECT_NE(second.GetText(), first.GetText());
    // The append moved `second` to a buffer of its own, and `first` is a sole owner again.
    EXPECT_EQ(first.GetShareCount(), 0);
    EXPECT_STREQ(first.GetText(), "shared text");
    EXPECT_STREQ(second.GetText(), "shared text!");

    {
        CHappyString third(first);
        EXPECT_EQ(first.GetShareCount(), 1);
        third.Erase(0, 7);  // private copy before changing
        EXPECT_STREQ(third.GetText(), "text");
    }
    // The Erase already gave up the share; the end of the scope must not lower the count a second
    // time.
    EXPECT_EQ(first.GetShareCount(), 0);
    EXPECT_STREQ(first.GetText(), "shared text");
}

TEST(HappyString, WritableAccessFreezes)
{
    CHappyString first("abc");
    CHappyString shared(first);
    first[0] = 'x';  // shared: copied first, then frozen
    // The non-const operator[] gives out a reference that can be written through later, so a
    // buffer once exposed this way must not gain other owners.
    EXPECT_EQ(first.GetShareCount(), CHappyString::kFrozen);
    EXPECT_STREQ(shared.GetText(), "abc");
    EXPECT_STREQ(first.GetText(), "xbc");

    CHappyString copy(first);
    EXPECT_NE(copy.GetText(), first.GetText());
    // A copy of a frozen string has its own buffer and can be shared normally.
    EXPECT_EQ(copy.GetShareCount(), 0);
    EXPECT_EQ(first.GetShareCount(), CHappyString::kFrozen);
}

TEST(HappyString, ShareLimitCopies)
{
    CHappyString source("limit");
    std::vector<CHappyString> owners(CHappyString::kShareLimit, source);
    // With `source` itself, kShareLimit + 1 strings hold the buffer here; one more gets a copy of
    // the text.
    EXPECT_EQ(source.GetShareCount(), CHappyString::kShareLimit);
    CHappyString extra(source);
    EXPECT_NE(extra.GetText(), source.GetText());
    owners.clear();
    EXPECT_EQ(source.GetShareCount(), 0);
}

TEST(HappyString, SubstringsAndErase)
{
    CHappyString text("abcdefgh");
    text.AssignSubstring(text, 2, 3);
    EXPECT_STREQ(text.GetText(), "cde");

    CHappyString letters("abcdefgh");
    const char* buffer = letters.GetText();
    letters.Erase(0, 5);
    EXPECT_STREQ(letters.GetText(), "fgh");
    // A sole owner erases in place: the rest moves to the front of the same buffer.
    EXPECT_EQ(letters.GetText(), buffer);

    // Assigning or appending from its own buffer copies before releasing it.
    CHappyString big("0123456789012345678901234567890123456789");
    // 40 characters need a buffer above 31, so this Assign replaces it while the source still
    // points into the old one.
    big.Assign(big.GetText() + 30, 5);
    EXPECT_STREQ(big.GetText(), "01234");
    big.Append(big, 1, 2);
    EXPECT_STREQ(big.GetText(), "0123412");
    big.Append(3, '.');
    EXPECT_STREQ(big.GetText(), "0123412...");
}

TEST(HappyString, FormatQuoteAndCompare)
{
    CHappyString out;
    EXPECT_EQ(out.Format("%s/%s.tga", "a", "b"), 0);
    EXPECT_TRUE(out == "a/b.tga");
    EXPECT_EQ(out.Format("%d", -12), 0);
    EXPECT_TRUE(out == "-12");
    const CHappyString name("n\"");
    // %S and %Q take the address of a string object; %Q adds the quotes and escapes those inside.
    EXPECT_EQ(out.Format("<%S %Q>", &name, &name), 0);
    EXPECT_TRUE(out == "<n\" \"n\\\"\">");

    CHappyString empty;
    empty.QuoteEscape();
    // A string without text stays empty and does not become a pair of quotes.
    EXPECT_TRUE(empty.IsEmpty());
    CHappyString path("a\\b");
    path.QuoteEscape();
    EXPECT_TRUE(path == "\"a\\\\b\"");
    path.Assign("");
    path.AppendBase64("M", 1);
    EXPECT_TRUE(path == "TQ==");
}

}  // namespace
