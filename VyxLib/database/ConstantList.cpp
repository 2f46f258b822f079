/*
 * Loads the named constants, publishes their values through globals and switches them between
 * difficulty columns. Loading builds the name index first, since both the copy to the globals and
 * the colour decoding look constants up through it. Selecting a difficulty overwrites values in
 * place and copies them out again, but leaves the index and the decoded colours as loaded.
 */
#include "VyxLib/database/ConstantList.h"

#include <string>

#include "VyxLib/database/GameConstants.h"

using jrx::MDSField;

int Difficultyconstants::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Difficultyconstants", fieldName, objectFlags, MDSField("easy", easy),
                        MDSField("medium", medium), MDSField("hard", hard), MDSField("veryhard", veryhard),
                        MDSField("istactical", istactical));
}

const float* Difficultyconstants::Column(int difficulty) const
{
    switch (difficulty) {
    case 0: return &easy;
    case 1: return &medium;
    case 2: return &hard;
    case 3: return &veryhard;
    default: return nullptr;
    }
}

int Constant::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Constant", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("value", value), MDSField("Difficultyconstants", difficulty));
}

void CConstantList::OnLoaded(int)
{
    db::IndexByName(list, nameIndex);
    CopyToGlobals();
    // Emptied first so that a repeated load gives eight pairs again, not sixteen.
    colours.clear();
    for (int pair = 0; pair < kColourPairs; ++pair)
        colours.push_back({ColourOf("ColorDark", pair), ColourOf("ColorBright", pair)});
    db::SetBarColours();
}

void CConstantList::CopyToGlobals() const
{
    for (const db::SNamedConstant& named : db::kNamedConstantGlobals)
        if (const Constant* constant = Find(named.name)) *named.global = constant->value;
}

void CConstantList::SelectColumn(bool tactical, int difficulty)
{
    for (Constant& constant : list) {
        // Constants without columns or of the other kind keep their value; the columns stay
        // unwritten, so a later call can select another one.
        if (!constant.difficulty || constant.difficulty->istactical != tactical) continue;
        if (const float* column = constant.difficulty->Column(difficulty)) constant.value = *column;
    }
    CopyToGlobals();
}

jrx::SVec3 CConstantList::ColourOf(const char* prefix, int pair) const
{
    // Pair 3 with the prefix "ColorDark" looks up "ColorDark3".
    const Constant* constant = Find(prefix + std::to_string(pair));
    return constant ? db::DecodeColour(constant->value) : kMissingColour;
}
