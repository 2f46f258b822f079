// The selection records: ids, the last move order and the saved groups,
// with the defaults of elements whose fields the file lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TactGameLib/tests/records/RecordText.h"
#include "TactGameLib/units/SelectionRecord.h"

namespace {

using recordtest::Load;
using recordtest::Replaced;
using recordtest::Save;
using recordtest::WithoutLine;

// Holds the three parts of a selection by itself, so the records can be tested with no battle.
// SerializeSelection gets them in a braced bundle, and on load the results land in these very
// members.
struct SSelection {
    std::vector<int32_t> unitsIds;
    SMoveToInfo lastMoveToInfo;
    std::vector<SavedSelection> savedSelections = std::vector<SavedSelection>(3);

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        return SerializeSelection(flags, archive, name, objFlags, {unitsIds, lastMoveToInfo, savedSelections});
    }
};

TEST(SelectionRecords, ASelectionBeforeAnyOrderComesBackAsItWas)
{
    SSelection saved;
    const std::string text = Save(saved);
    EXPECT_NE(text.find("unitsIds ARRAY 0"), std::string::npos) << text;

    SSelection loaded;
    // The target starts with values unlike the file's, so the checks below fail for a reader that
    // skips an empty list or a default value and leaves the old one standing.
    loaded.unitsIds = {4, 5};
    loaded.lastMoveToInfo.targetField = {1, 2, 0};
    loaded.lastMoveToInfo.doorId = 3;
    loaded.lastMoveToInfo.unitInfos.resize(2);
    loaded.lastMoveToInfo.formationInfo.mainUnitId = 4;
    ASSERT_EQ(Load(loaded, text), 0);
    EXPECT_TRUE(loaded.unitsIds.empty());
    EXPECT_EQ(loaded.lastMoveToInfo.targetField, SFieldId{});
    EXPECT_EQ(loaded.lastMoveToInfo.doorId, -1);
    EXPECT_EQ(loaded.lastMoveToInfo.formationInfo.mainUnitId, -1);
    EXPECT_TRUE(loaded.lastMoveToInfo.unitInfos.empty());
    EXPECT_EQ(Save(loaded), text);
}

TEST(SelectionRecords, AnOrderAndTheGroupsComeBackAsTheFileHoldsThem)
{
    SSelection saved;
    saved.unitsIds = {1, 3, 6};
    SMoveToInfo& order = saved.lastMoveToInfo;
    order.targetField = {5, 6, 1};
    order.targetIsDoor = true;
    order.doorId = 2;
    order.dirVec = {0.6f, 0.8f, 0.0f};
    order.formationInfo = {true, 90, true, 3};
    // These ids run 3, 1, 6. A load that reordered them would show in the second save's text.
    order.unitInfos = {{3, 0}, {1, 5}, {6, 4}};
    saved.savedSelections[1] = {true, 6, {3, 6}};
    const std::string text = Save(saved);

    SSelection loaded;
    // Before the load group 0 is valid and there are four groups; the file has three, with only
    // group 1 valid. Both the old contents and the extra group must go.
    loaded.savedSelections[0] = {true, 1, {1}};
    loaded.savedSelections.resize(4);
    ASSERT_EQ(Load(loaded, text), 0);
    EXPECT_EQ(Save(loaded), text);
    ASSERT_EQ(loaded.savedSelections.size(), 3u);
    EXPECT_FALSE(loaded.savedSelections[0].isValid) << "only group 1 is valid";
    EXPECT_TRUE(loaded.savedSelections[1].isValid);
    EXPECT_EQ(loaded.savedSelections[1].unitsIds, (std::vector<int32_t>{3, 6}));
    EXPECT_FALSE(loaded.savedSelections[2].isValid);
    EXPECT_EQ(loaded.lastMoveToInfo.formationInfo.formationAngle, 90);
    EXPECT_EQ(loaded.lastMoveToInfo.dirVec.y, 0.8f);
}

TEST(SelectionRecords, UnitInfosWithoutAFieldTakeTheDefaults)
{
    SSelection saved;
    saved.lastMoveToInfo.unitInfos = {{7, 0}, {8, 5}};
    const std::string text = Save(saved);
    SSelection loaded;
    // The last argument counts occurrences from zero. The first element loses its planResult and
    // the second its unitId, so {7, 0} is read as {7, 4} and {8, 5} as {-1, 5}: a default fills
    // only the gap, and the neighbouring field keeps its value.
    ASSERT_EQ(Load(loaded, WithoutLine(WithoutLine(text, "planResult", 0), "unitId", 1)), 0);
    ASSERT_EQ(loaded.lastMoveToInfo.unitInfos.size(), 2u);
    EXPECT_EQ(loaded.lastMoveToInfo.unitInfos[0].unitId, 7);
    EXPECT_EQ(loaded.lastMoveToInfo.unitInfos[0].planResult, 4);
    EXPECT_EQ(loaded.lastMoveToInfo.unitInfos[1].unitId, -1);
    EXPECT_EQ(loaded.lastMoveToInfo.unitInfos[1].planResult, 5);
}

TEST(SelectionRecords, IdsOutOfOrderAreSortedAndDuplicatesDropped)
{
    SSelection saved;
    saved.unitsIds = {9, 2, 9, 4};
    saved.savedSelections[2] = {true, 2, {5, 1, 5}};
    SSelection loaded;
    ASSERT_EQ(Load(loaded, Save(saved)), 0);
    EXPECT_EQ(loaded.unitsIds, (std::vector<int32_t>{2, 4, 9}));
    EXPECT_EQ(loaded.savedSelections[2].unitsIds, (std::vector<int32_t>{1, 5}));
}

TEST(SelectionRecords, AFailingOrderEndsTheRecordAndKeepsWhatWasRead)
{
    SSelection saved;
    saved.unitsIds = {1, 2};
    // Changing the type word from INT to FLT makes the order's doorId unreadable. The replacement
    // relies on the order being untouched, since it looks for the default -1.
    const std::string damaged = Replaced(Save(saved), "doorId INT -1", "doorId FLT -1");
    SSelection loaded;
    EXPECT_LT(Load(loaded, damaged), 0);
    // The ids come earlier in the record than the order, so they are already in place when the
    // load gives up; they are not rolled back.
    EXPECT_EQ(loaded.unitsIds, (std::vector<int32_t>{1, 2}));
}

}  // namespace
