/*
 * Turns sub-race names into kind numbers and moves sub-race records between an archive and memory.
 * The fields are read first and the kind is derived from the name afterwards, so the name must be
 * filled before OnLoaded runs. The armour searches give positions in the record's own list, and
 * the search by item relies on indexes that the link passes set later.
 */
#include "VyxLib/database/Subrace.h"

#include <cstring>
#include <iterator>

namespace {

// The sub-race name table: a name's kind is its position.
const char* const kSubraceNames[] = {
    "Man",           "Woman",        "VorekanRebel",    "VorekanOriginal", "FeralSoldier",     "FeralMystic",
    "FeralMistress", "RobotWalking", "RobotLevitating", "RobotWheeled",    "RobotGreatSpider", "RobotMech",
    "VeskaranSub",   "WormSub",      "SpiderSub",       "RollerSub",       "BossSub",          "ElementsSub",
    "PlantPetSub",   "FireballSub",
};
// A name added without raising kSubraceKindOther stops the build here; otherwise its kind would
// equal the number that means no match.
static_assert(std::size(kSubraceNames) == kSubraceKindOther);

}  // namespace

int SubraceKindOf(const char* name)
{
    // A null name fails the test on every pass and so ends as kSubraceKindOther.
    for (int kind = 0; kind < kSubraceKindOther; ++kind)
        if (name && std::strcmp(name, kSubraceNames[kind]) == 0) return kind;
    return kSubraceKindOther;
}

int SubSubrace::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    using jrx::MDSField;
    // ownIndex, raceIndex and kind are left out because they are computed after reading. A new
    // file field must be listed here, or it keeps its default.
    return db::DBRecord(
        this, flags, archive, "SubSubrace", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
        MDSField("size", size), MDSField("basehp", basehp), MDSField("basespeed", basespeed),
        MDSField("basefallresistence", basefallresistence), MDSField("stunrecovery", stunrecovery),
        MDSField("raceid", raceid), MDSField("g_animationsid", g_animationsid), MDSField("temprecovery", temprecovery),
        MDSField("basecapacity", basecapacity), MDSField("isresurrectable", isresurrectable),
        MDSField("baseexp", baseexp), MDSField("canmanipulate", canmanipulate),
        MDSField("snipertargetIndex", snipertargetIndex), db::MDSNestedField("SubCamera", camera),
        MDSField("ListOfDefaultAttribute", ListOfDefaultAttribute, true), MDSField("ListOfArmour", ListOfArmour, true));
}

void SubSubrace::OnLoaded(int objectFlags)
{
    if (objectFlags == db::kDBObjectFlags) kind = SubraceKindOf(name.GetText());
}

int SubSubrace::FindArmourIndex(const char* armourStringId) const
{
    return db::FindFirstIndex<&SubArmour::armourStringId>(ListOfArmour, armourStringId);
}

int SubSubrace::FindArmourIndexByItem(int itemIndex) const
{
    return db::FindFirstIndex<&SubArmour::armourTemplateIndex>(ListOfArmour, itemIndex);
}
