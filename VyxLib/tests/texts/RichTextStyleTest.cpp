// The style set of the run-time information texts and the ground-material
// bit of a device's attack.
#include "VyxLib/texts/RichTextStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lists the marks in a fixed order, each opening mark followed by its closing one. The expected
// list in the test is matched by position, so the two must be changed together.
std::vector<std::string> Pieces(const CRichTextStyle& style)
{
    std::vector<std::string> pieces;
    for (const tvk::CHappyString* piece :
         {&style.orangeBoldOpen, &style.orangeBoldClose, &style.greenOpen, &style.greenClose,
          &style.lightBlueItalicOpen, &style.lightBlueItalicClose, &style.yellowOpen, &style.yellowClose,
          &style.listSeparator, &style.mintOpen, &style.mintClose, &style.lessThan, &style.greaterThan})
        pieces.emplace_back(piece->CStr());
    return pieces;
}

TEST(RichTextStyle, ABuilderWithoutStyleWritesWithTheDefaults)
{
    const CRichTextBuilder builder;
    EXPECT_EQ(Pieces(builder.style),
              (std::vector<std::string>{"<COLOR #FF9933><B>", "</B></COLOR>", "<COLOR #00FF33>", "</COLOR>",
                                        "<COLOR #66CCFF><I>", "</I></COLOR>", "<COLOR #FFFF00>", "</COLOR>", ", ",
                                        "<COLOR #66FFBA>", "</COLOR>", "\\<", "\\>"}));
    // The values are a plain array, so the four are copied into a vector to be compared and
    // printed as a whole.
    EXPECT_EQ(std::vector<int>(builder.style.values, builder.style.values + 4), (std::vector<int>{0, 120, 30, 60}));
    EXPECT_STREQ(builder.text.CStr(), "");
    // A null style pointer must give the same defaults as no argument.
    EXPECT_EQ(CRichTextBuilder(nullptr).style.values[1], 120);

    CRichTextStyle own;
    own.listSeparator = "; ";
    own.values[2] = 7;
    const CRichTextBuilder styled(&own);
    EXPECT_STREQ(styled.style.listSeparator.CStr(), "; ");
    EXPECT_EQ(styled.style.values[2], 7);
    // Changing the source after the builder was made tells a copy from a reference.
    own.listSeparator = " / ";
    EXPECT_STREQ(styled.style.listSeparator.CStr(), "; ") << "the builder keeps its own copy";
}

TEST(RichTextStyle, GroundMaterialBit)
{
    // Code 1 gives 2^5 and code 12 gives 2^16, both 2^(code + 4), while 0 and 13 lie outside the
    // range and give 0. The top bit of the code is ignored: 0x800C answers like 12, 0x8000 like 0,
    // and 0xFFFF is still out of range without it.
    const struct {
        uint16_t code;
        int32_t bit;
    } cases[] = {{0, 0}, {1, 32}, {12, 65536}, {13, 0}, {0x8000, 0}, {0x800C, 65536}, {0xFFFF, 0}};
    for (const auto& c : cases) EXPECT_EQ(GroundMaterialBit(c.code), c.bit) << c.code;
}

}  // namespace
