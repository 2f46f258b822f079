// Variant choice: drawing the choices of the tree to build as a variant
// string and applying a string back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/tests/generator/GeneratorTestSupport.h"

namespace {

// "twelve" has 12 variants, "pair" 2 variants and two slots, "plain" one
// variant. The tree "map" is a pair whose first slot holds the tree "leaf"
// (a pair with a plain in both slots) or a twelve, and whose second slot
// holds only a plain.
std::string Variants(int count)
{
    std::string text = "MODELS ";
    for (int i = 0; i < count; ++i) text += "MDL_VARIANT MODEL \"m" + std::to_string(i) + "\" END_OF_MDL_VARIANT ";
    return text + "END_OF_MODELS ";
}

// Two slots, s and t, so a node of this component carries two SUBCOMPONENT blocks in its tree.
const std::string kSlots =
    "SUBCOMPONENTS SUBCOMPONENT s 0 0 0 1 1 1 0 1 SUBCOMPONENT t 0 0 0 1 1 1 0 1 "
    "END_OF_SUBCOMPONENTS ";

std::string Option(const std::string& kind, const std::string& name)
{
    return kind + " " + name + " 0 0 0 0 0 LOGICAL_TYPE None ";
}

// Built from kSlots during static initialisation, so it has to stay below it: constants of one
// source file are initialised in order. The number after SUBCOMPONENT in a node is its count of
// options. Each tree lists its root node last.
const std::string kMap =
    "CONFIG_VERSION 16 COMPONENTS_CONFIG COMPONENTS COMPONENT NAME twelve " + Variants(12) +
    "END_OF_COMPONENT COMPONENT NAME pair " + Variants(2) + kSlots +
    "END_OF_COMPONENT COMPONENT NAME plain END_OF_COMPONENT END_OF_COMPONENTS TREES "
    "TREE leaf 0 0 0 LOGICAL_TYPE None NODE NAME plain END_OF_NODE NODE NAME plain END_OF_NODE NODE NAME pair "
    "SUBCOMPONENTS SUBCOMPONENT 1 " +
    Option("COMP", "plain") + "SUBCOMPONENT 1 " + Option("COMP", "plain") +
    "END_OF_SUBCOMPONENTS END_OF_NODE END_OF_TREE "
    "TREE map 0 0 0 LOGICAL_TYPE None NODE NAME twelve END_OF_NODE NODE NAME plain END_OF_NODE NODE NAME pair "
    "SUBCOMPONENTS SUBCOMPONENT 2 " +
    Option("TREE", "leaf") + Option("COMP", "twelve") + "SUBCOMPONENT 1 " + Option("COMP", "plain") +
    "END_OF_SUBCOMPONENTS END_OF_NODE END_OF_TREE END_OF_TREES END_OF_COMPONENTS_CONFIG "
    "CAMERA_LIMITS END_OF_CAMERA_LIMITS";

class VariantChoiceTest : public generatortest::FileFixture {
protected:
    void SetUp() override
    {
        FileFixture::SetUp();
        // The seed comes before the load and the draws, so that each test starts from the same
        // state.
        generator.SetMapSeed(12345);
        ASSERT_EQ(generator.LoadComponentsConfig(Write("map.txt", kMap), 0), 0);
        ASSERT_EQ(generator.GetTrees().size(), 2u);
    }

    // Trees keep the order of the file: leaf is 0 and map is 1.
    GeneratorNode& Root() { return *generator.GetTrees()[1].root; }

    // The stored choices in the order of the walks, as characters.
    static std::string Stored(const GeneratorNode* node)
    {
        if (!node) return "";
        std::string text;
        // A choice takes a character only where there are at least two candidates. The character
        // is '0' plus the index, so index 10 gives ':' and 11 gives ';'.
        if (node->component->variants.size() >= 2) text += static_cast<char>('0' + node->chosenVariant);
        for (size_t slot = 0; slot < node->slots.size(); ++slot) {
            if (node->slots[slot].size() >= 2) text += static_cast<char>('0' + node->chosenOptions[slot]);
            // Descends into the chosen option alone, right after the character of its slot. For
            // 101 that is root variant 1, option 0 (the leaf tree), then the leaf's variant 1.
            text += Stored(node->ChosenOption(slot));
        }
        return text;
    }

    Generator generator;
};

TEST_F(VariantChoiceTest, ATreeWithoutChoicesGivesAnEmptyString)
{
    GeneratorNode& leafPlain = *generator.GetTrees()[0].root->slots[0][0];
    EXPECT_EQ(generator.ChooseNode(&leafPlain), "");
    EXPECT_EQ(generator.ChooseNode(nullptr), "");
}

TEST_F(VariantChoiceTest, TwelveVariantsUseTheCharactersAfterNine)
{
    // Reached as the second option of the first slot; ChooseNode can start at any node, whether or
    // not its parent has chosen it.
    GeneratorNode& twelve = *Root().slots[0][1];
    std::set<char> seen;
    // With even draws the chance that 400 of them miss one of twelve variants is far below one in
    // a billion, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 400; ++i) {
        const std::string drawn = generator.ChooseNode(&twelve);
        ASSERT_EQ(drawn.size(), 1u);
        seen.insert(drawn[0]);
    }
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_EQ(*seen.begin(), '0');
    EXPECT_TRUE(seen.count(':') && seen.count(';'));
}

TEST_F(VariantChoiceTest, ApplyingADrawnStringRestoresEveryChoice)
{
    for (int round = 0; round < 30; ++round) {
        const std::string drawn = generator.ChooseVariants();
        // The root's variant and the first slot's option account for two characters; either option
        // then adds one of its own.
        ASSERT_GE(drawn.size(), 2u);
        EXPECT_EQ(generator.ApplyVariantString(drawn), 0);
        EXPECT_EQ(Stored(&Root()), drawn) << "round " << round;
    }
}

TEST_F(VariantChoiceTest, ShortStarredAndFaultyStrings)
{
    // "1" + "0" (first option: the leaf tree) + the leaf's variant "1".
    ASSERT_EQ(generator.ApplyVariantString("101"), 0);
    ASSERT_EQ(Stored(&Root()), "101");
    // Each case starts from 101. A missing variant character keeps the old choice and succeeds,
    // but a missing option fails. Choices made before a failure stay, as 0: shows with its new
    // root variant. A star at the root skips the whole node: the ';' after it would be variant 11
    // of a leaf that has two.
    const struct {
        const char* what;
        const char* variants;
        const char* stored;
        bool result;
    } cases[] = {
        {"a short string keeps the rest", "10", "101", true},
        {"the string ends before a slot's choice", "0", "001", false},
        {"a star changes nothing", "*0;", "101", true},
        {"an out-of-range variant", "2", "101", false},
        {"an out-of-range option stops after the variant", "0:", "001", false},
        {"the other option", "11;", "11;", true},
        {"a character below zero", "1/", "101", false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(generator.ApplyVariantString("101"), 0);
        // Reading starts at this index, so it goes back to the first character for each case.
        size_t position = 0;
        const std::string variants = c.variants;
        EXPECT_EQ(generator.ApplyNode(&Root(), position, variants.size(), variants), c.result) << c.what;
        EXPECT_EQ(Stored(&Root()), c.stored) << c.what;
    }
}

TEST_F(VariantChoiceTest, TheSameMapSeedGivesTheSameString)
{
    std::string strings[2];
    for (std::string& drawn : strings) {
        Generator again;
        again.SetMapSeed(777);
        ASSERT_EQ(again.LoadComponentsConfig("generatortest/map.txt", 0), 0);
        // Five draws are joined, so that the sequence of draws is compared and not just the first
        // one.
        for (int i = 0; i < 5; ++i) drawn += again.ChooseVariants();
    }
    EXPECT_EQ(strings[0], strings[1]);
}

}  // namespace
