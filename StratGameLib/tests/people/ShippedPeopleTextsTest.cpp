// The people's and the technologies' names as the shipped localisation pack
// gives them: a person is called by a name, never by the record name of the
// table (a joined word such as "FirstSecond", a number at the end) nor by
// a stand-in ("Weapon (Name)"); what a scientist names on inventing the
// electromagnetic principles (the technology, its rifle and grenade) names
// those things, since the research log and the Completed list show it as
// the technology researched. The names a territory takes on after a
// soldier are names as the others are, with no article before them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "jrxkit/core/localization/LocalizationPack.h"

namespace shipped_people {

std::string Narrow(const tvk::CWString& wide)
{
    std::string text;
    for (const char16_t* unit = wide.GetText(); unit && *unit; ++unit) text += char(*unit);
    return text;
}

std::string Text(const LocalizationPack& pack, const char* section, const std::string& id)
{
    tvk::CWString text;
    return pack.Lookup(section, id.c_str(), text, false) ? Narrow(text) : std::string();
}

// What is wrong with `text` as a name a player reads, "" when nothing.
std::string NameFault(const std::string& text)
{
    if (text.empty()) return "empty";
    for (size_t i = 1; i < text.size(); ++i)
        if (std::islower(static_cast<unsigned char>(text[i - 1])) && std::isupper(static_cast<unsigned char>(text[i])))
            return "a record name of joined words";
    if (std::isdigit(static_cast<unsigned char>(text.back()))) return "a record name with its number";
    const size_t open = text.find(" (");
    if (open != std::string::npos && text.back() == ')' && text.find(' ', open + 2) == std::string::npos)
        return "a stand-in naming its owner in brackets";
    return {};
}

std::string Key(int id, const char* word)
{
    char key[32];
    std::snprintf(key, sizeof key, "%03d::%s", id, word);
    return key;
}

TEST(ShippedPeopleTexts, PeopleAndTechnologiesAreCalledByNames)
{
    const LocalizationPack pack(VYX_LOCALIZATION_PACK);
    ASSERT_GT(pack.GetLanguageCount(), 0u) << VYX_LOCALIZATION_PACK;
    int people = 0;
    for (int id = 1; id < 1000; ++id) {
        const std::string name = Text(pack, "Character", Key(id, "name"));
        if (name.empty()) continue;
        ++people;
        for (const char* word : {"name", "nick", "title", "technology", "weapon", "grenade", "battery", "powerplant",
                                 "building", "project", "regiondead", "regionfame", "shift"}) {
            const std::string text = Text(pack, "Character", Key(id, word));
            EXPECT_EQ(NameFault(text), "") << "Character/" << Key(id, word) << " \"" << text << "\"";
        }
        // A territory takes these names when a soldier falls or wins fame
        // there; the expedition log's lines begin with a territory's name.
        for (const char* word : {"regiondead", "regionfame"}) {
            const std::string text = Text(pack, "Character", Key(id, word));
            EXPECT_TRUE(!text.empty() && std::isupper(static_cast<unsigned char>(text[0])))
                << "Character/" << Key(id, word) << " \"" << text << "\" as a territory's name";
        }
        const struct {
            const char* word;
            const char* names;
        } inventions[] = {{"technology", "EM principles"}, {"weapon", "EM rifle"}, {"grenade", "EM grenade"}};
        for (const auto& invention : inventions) {
            const std::string text = Text(pack, "Character", Key(id, invention.word));
            EXPECT_NE(text.find(invention.names), std::string::npos)
                << "Character/" << Key(id, invention.word) << " \"" << text << "\" for " << invention.names;
        }
    }
    EXPECT_GT(people, 20) << "the shipped characters";
    for (int id = 1; id < 1000; ++id) {
        const std::string name = Text(pack, "Entity", Key(id, "name"));
        if (name.empty()) continue;
        EXPECT_EQ(NameFault(name), "") << "Entity/" << Key(id, "name") << " \"" << name << "\"";
    }
}

}  // namespace shipped_people
