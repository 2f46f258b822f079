// Every record of the item, effect and unit tables, with every field set and
// every optional part present, written and read back: the second writing
// equals the first. Destroying the tables releases every part once (checked
// by the sanitizer build).
#include <gtest/gtest.h>

#include <string>

#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/FullRecords.h"

namespace {

template <typename Table, typename Make>
void ExpectRoundTrip(Make make)
{
    Table table;
    for (int i = 0; i < 3; ++i) table.list.push_back(make(i));
    const std::string written = dbtest::SaveText(table);
    Table reloaded;
    ASSERT_EQ(dbtest::LoadText(reloaded, written), 0) << written;
    ASSERT_EQ(reloaded.list.size(), 3u);
    EXPECT_EQ(dbtest::SaveText(reloaded), written);
}

TEST(RecordRoundTrip, EveryRecordWithEveryPartReadsBackAsWritten)
{
    ExpectRoundTrip<CItemTemplateList>(dbtest::FullItemTemplate);
    ExpectRoundTrip<CEffectList>(dbtest::FullEffect);
    ExpectRoundTrip<CCharacterList>(dbtest::FullCharacter);
    ExpectRoundTrip<CRaceList>(dbtest::FullRace);
    ExpectRoundTrip<CSubRaceList>(dbtest::FullSubrace);
    ExpectRoundTrip<CEnemyUnitList>(dbtest::FullEnemyUnit);
    ExpectRoundTrip<CSniperTargetList>(dbtest::FullSniperTarget);
    ExpectRoundTrip<CVisibilityTypeList>(dbtest::FullVisibilityType);
    ExpectRoundTrip<CSquadList>(dbtest::FullSquad);
    ExpectRoundTrip<CAtomicSkillList>(dbtest::FullAtomicSkill);
    ExpectRoundTrip<CSkillList>(dbtest::FullSkill);
    ExpectRoundTrip<CTrainingList>(dbtest::FullTraining);
}

}  // namespace
