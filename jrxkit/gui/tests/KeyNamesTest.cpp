#include "jrxkit/gui/keys/KeyNames.h"

#include <gtest/gtest.h>

#include <string>

#include "jrxkit/gui/base/GUICmdTarget.h"

TEST(KeyNames, TableNamesAndGaps)
{
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {0, ""},
        {1, "Left Mouse Button"},
        {3, ""},
        {13, "Enter"},
        {48, "0"},
        {57, "9"},
        {65, "A"},
        {90, "Z"},
        {96, "Num 0"},
        {105, "Num 9"},
        {107, "Num +"},
        {108, ""},
        {112, "F1"},
        {123, "F12"},
        {124, ""},
        {146, "="},
        {160, "Left Shift"},
        {187, "="},
        {220, "\\"},
        {222, "'"},
        {223, ""},
        {-1, ""},
        {100000, ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(GetKeyName(c.code), c.name) << c.code;
    EXPECT_EQ(FindKeyName("="), 146);
    EXPECT_EQ(FindKeyName(""), -1);
    EXPECT_EQ(FindKeyName(nullptr), -1);
}

TEST(KeyNames, ParseKeyString)
{
    const std::string longName(5000, 'A');
    struct Case {
        const char* text;
        bool ok;
        int key;
        int modifiers;
    };
    const Case cases[] = {
        {"Shift+Ctrl+M", true, 77, 6},
        {"M+Ctrl", false, 77, 0},    // a modifier after the key
        {"Ctrl+A+B", false, 65, 2},  // two keys
        {"ctrl+a", false, -1, 0},    // names are case-sensitive
        {"Num +", true, 107, 0},
        {"Ctrl+Num +", true, 107, 2},
        {"Shift++", false, -1, 4},  // "Shift" and a lone "+"
        {"'", true, 222, 0},
        {"Ctrl", true, -1, 2},
        {"=", true, 146, 0},
        {"Alt+Shift+Left Windows+F5", true, 116, 13},
        {"Left Shift", true, 160, 0},  // a key, not a modifier
        {"Right Windows+Tab", true, 9, 8},
        {"", true, -1, 0},
        {"+", false, -1, 0},      // a lone "+" belongs to no name
        {"Ctrl+", false, -1, 0},  // a trailing "+" stays in the name
        {"+A", false, -1, 0},     // an empty name
        {"Ctrl++A", false, -1, 2},
        {"Shift+Bogus", false, -1, 4},
        {"Shift+Ctrl+Shift", true, -1, 6},
        {longName.c_str(), false, -1, 0},
        {"Ctrl+ A", false, -1, 2},  // blanks belong to the name
    };
    for (const Case& c : cases) {
        int key = 99, modifiers = 99;
        EXPECT_EQ(ParseKeyString(c.text, key, modifiers), c.ok) << c.text;
        EXPECT_EQ(key, c.key) << c.text;
        EXPECT_EQ(modifiers, c.modifiers) << c.text;
    }
    int key = 5, modifiers = 5;
    EXPECT_TRUE(ParseKeyString(nullptr, key, modifiers));
    EXPECT_EQ(key, -1);
    EXPECT_EQ(modifiers, 0);
    // The command targets parse through the same table.
    EXPECT_TRUE(CGUICmdTarget::ParseKeyString("Shift+Ctrl+M", key, modifiers));
    EXPECT_EQ(key, 77);
}

TEST(KeyNames, ParsingStopsAtTheTerminator)
{
    // The text ends inside a buffer that goes on; nothing past the end counts.
    const char buffer[] = {'C', 't', 'r', 'l', '+', '\0', 'A', 'l', 't'};
    int key = 0, modifiers = 0;
    EXPECT_FALSE(ParseKeyString(buffer, key, modifiers));
    const char shortcut[] = {'F', '1', '\0', '2'};
    EXPECT_TRUE(ParseKeyString(shortcut, key, modifiers));
    EXPECT_EQ(key, 112);
}

TEST(KeyNames, FormatKeyStringPutsTheModifiersFirstInAFixedOrder)
{
    struct Case {
        int code;
        int modifiers;
        const char* text;
    };
    const Case cases[] = {
        {116, 7, "Ctrl+Alt+Shift+F5"},
        {3, 2, "Ctrl+"},  // a code without a name
        {65, 0, "A"},
        {37, 4 | 1, "Alt+Shift+Left Arrow"},
        {107, 8, "Num +"},  // the Windows bit has no name of its own
        {222, 2, "Ctrl+'"},
    };
    for (const Case& c : cases) {
        std::string text;
        FormatKeyString(c.code, c.modifiers, text);
        EXPECT_EQ(text, c.text) << c.code << " " << c.modifiers;
        // What the formatter writes the parser reads back.
        int key = -1, modifiers = -1;
        if (GetKeyName(c.code)[0] && !(c.modifiers & kKeyModWindows)) {
            EXPECT_TRUE(ParseKeyString(text.c_str(), key, modifiers)) << text;
            EXPECT_EQ(key, c.code);
            EXPECT_EQ(modifiers, c.modifiers);
        }
    }
    std::string appended = "Key: ";
    FormatKeyString(13, 0, appended);
    EXPECT_EQ(appended, "Key: Enter");
}
