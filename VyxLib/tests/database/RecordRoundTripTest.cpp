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
void ExpectRoundTripRecordRoundTrip(Make make)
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
    ExpectRoundTripRecordRoundTrip<CItemTemplateList>(dbtest::FullItemTemplate);
    ExpectRoundTripRecordRoundTrip<CEffectList>(dbtest::FullEffect);
    ExpectRoundTripRecordRoundTrip<CCharacterList>(dbtest::FullCharacter);
    ExpectRoundTripRecordRoundTrip<CRaceList>(dbtest::FullRace);
    ExpectRoundTripRecordRoundTrip<CSubRaceList>(dbtest::FullSubrace);
    ExpectRoundTripRecordRoundTrip<CEnemyUnitList>(dbtest::FullEnemyUnit);
    ExpectRoundTripRecordRoundTrip<CSniperTargetList>(dbtest::FullSniperTarget);
    ExpectRoundTripRecordRoundTrip<CVisibilityTypeList>(dbtest::FullVisibilityType);
    ExpectRoundTripRecordRoundTrip<CSquadList>(dbtest::FullSquad);
    ExpectRoundTripRecordRoundTrip<CAtomicSkillList>(dbtest::FullAtomicSkill);
    ExpectRoundTripRecordRoundTrip<CSkillList>(dbtest::FullSkill);
    ExpectRoundTripRecordRoundTrip<CTrainingList>(dbtest::FullTraining);
}

}  // namespace
