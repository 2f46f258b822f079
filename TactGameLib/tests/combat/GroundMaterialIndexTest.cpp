// The ground material of a field cell: its code, and the material table's
// entry for it.
#include <gtest/gtest.h>

#include <cstdint>

#include "TactGameLib/combat/GroundMaterialIndex.h"
#include "VyxLib/database/SharedData.h"

namespace {

Field CellOf(uint16_t mat)
{
    Field cell;
    cell.mat = mat;
    return cell;
}

// The stairs bit is removed before the range check, so 7 with the bit is still 7 and the bit alone
// is 0. Code 12 is the last one known.
TEST(GroundMaterialIndex, CodesOutsideTheKnownOnesAreNoMaterial)
{
    const struct {
        uint16_t mat;
        int code;
    } cases[] = {{0, 0},
                 {1, 1},
                 {12, 12},
                 {7 | Field::kStairsBit, 7},
                 {13, kNoGroundMaterialCode},
                 {0x7FFF, kNoGroundMaterialCode},
                 {Field::kStairsBit, 0}};
    for (const auto& c : cases) {
        const Field cell = CellOf(c.mat);
        EXPECT_EQ(GetNodeMaterialCode(&cell), c.code) << c.mat;
    }
    EXPECT_EQ(GetNodeMaterialCode(nullptr), kNoGroundMaterialCode);
}

TEST(GroundMaterialIndex, TheIndexIsTheTablesFirstEntryOfTheCode)
{
    const Field bio = CellOf(3);
    // This has to run before CreateSharedData, while there is no material table to search.
    EXPECT_EQ(GetFieldMaterialIndex(&bio), -1) << "no database";

    CSharedData& data = *CreateSharedData(nullptr);
    // The positions matter: kind 3 sits at 1 and 3, and the lookup must answer 1. Kind 0 sits at
    // 0, yet code 0 answers -1, while 12 is a known code without an entry.
    for (const int kind : {0, 3, 1, 3, kNoGroundMaterialCode}) data.material.list.emplace_back().kind = kind;
    const struct {
        uint16_t mat;
        int index;
    } cases[] = {
        {3, 1},   {1, 2},  {1 | Field::kStairsBit, 2}, {0, -1}, {Field::kStairsBit, -1},
        {12, -1}, {13, 4},  // an unknown code picks the table's unknown material
    };
    for (const auto& c : cases) {
        const Field cell = CellOf(c.mat);
        EXPECT_EQ(GetFieldMaterialIndex(&cell), c.index) << c.mat;
    }
    EXPECT_EQ(GetFieldMaterialIndex(nullptr), -1) << "no cell";
    // The shared data is global, so it is removed before another test can find it.
    DestroySharedData();
}

}  // namespace
