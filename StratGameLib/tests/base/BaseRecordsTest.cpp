// The records of the base: erased buildings keeping their indexes, links
// and offsets rebuilt by position, the lists emptied before a load, the
// fixed counts of platforms and cells, and the checks that make a damaged
// base name only real buildings, templates and people.
#include <functional>
#include <string>
#include <vector>

#include "StratGameLib/tests/EconomyFixture.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace strat_test {
namespace {

// Saves the base of a running game to text, damages or keeps that text, and loads it into the same
// base. Each load therefore meets a base that already holds something, and has to replace it.
class BaseRecordsTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        AddBuilding("Hut", 1, false, 0, 1.0f);
        AddBuilding("Lab", 2, false, 2, 2.0f);
        // Linking here means that every test starts with a game, and that no test can add further
        // templates.
        Link();
    }

    std::string Save()
    {
        std::string text;
        EXPECT_EQ(db::SaveRecordText(Base(), text, jrx::kMDSGroup), 0);
        return text;
    }
    // Loads `text` into the game's base and runs the root's checks.
    int Load(const std::string& text)
    {
        const int result = db::LoadRecordText(Base(), text, jrx::kMDSGroup);
        // The checks run only after a successful read; a text that is refused comes back as its
        // error code.
        if (result == 0) Base().AfterLoad();
        return result;
    }
};

// `text` with its first `from` at or after `after` replaced by `to`.
std::string ReplacedBaseRecords(std::string text, const std::string& from, const std::string& to,
                                const std::string& after = "")
{
    // An `after` that is not found must not turn into a search from the start, so it leads
    // straight to the failed expectation and the text comes back unchanged.
    const size_t start = after.empty() ? 0 : text.find(after);
    const size_t at = start == std::string::npos ? start : text.find(from, start);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(BaseRecordsTest, ErasedBuildingsKeepTheirIndexesForTimersAndCells)
{
    const SBasePlatBuildingId erased = Place("Hut", 1, 2, 0, 0);
    const SBasePlatBuildingId lab = Place("Lab", 1, 2, 2, 2, false);
    // Offset 0 is now an erased record and the laboratory keeps offset 1, which its timer refers
    // to.
    ASSERT_EQ(Plat(1, 2).Erase(static_cast<unsigned>(erased.buildingOffs)), 0);
    const std::string text = Save();

    // Whatever stood before the load does not survive it.
    const int person = AddPerson(1);
    // This adds a building and a second timer, and the next line an occupant, none of which is in
    // the saved text. A load that appended to the lists instead of emptying them would leave them
    // behind.
    Place("Hut", 0, 0, 3, 3, false);
    Put(lab, person);
    ASSERT_EQ(Load(text), 0);

    EXPECT_EQ(Plat(0, 0).Size(), 0u);
    ASSERT_EQ(Plat(1, 2).Size(), 2u);
    EXPECT_EQ(Plat(1, 2).GetBuilding(0).GetMode(), CBasePlatBuilding::emNone);
    EXPECT_EQ(Plat(1, 2).GetBuilding(1).GetMode(), CBasePlatBuilding::emInConstruction);
    EXPECT_FALSE(At(lab).HasUnit(static_cast<unsigned>(person)));
    ASSERT_EQ(Base().GetDeployTimers().size(), 1u);
    // Had the erased record been dropped from the save, the laboratory would have moved to offset
    // 0 and this timer would name nothing.
    EXPECT_EQ(Base().GetDeployTimers()[0].buildingOffs, 1);
    EXPECT_EQ(Plat(1, 2).Get(0, 0), nullptr) << "the erased building's cell is free";
    // The laboratory is two cells wide and starts at (2, 2), so its far corner must lead to the
    // same record.
    EXPECT_EQ(Plat(1, 2).Get(3, 3), &Plat(1, 2).GetBuilding(1));
    EXPECT_EQ(Save(), text);
}

TEST_F(BaseRecordsTest, OffsetsLinksAndPlacesFollowThePositionWhateverTheFileSays)
{
    Place("Hut", 2, 3, 0, 0);
    Place("Hut", 2, 3, 1, 1);
    std::string text = Save();
    // Platform 13 of the array is (2, 3); its second building claims offset 7
    // and the platform claims the place of platform 10.
    text = ReplacedBaseRecords(text, "offset INT 1", "offset INT 7", "templateStringId");
    // The first "platX INT 2" belongs to platform (2, 0), so the next "platY INT 3" is that of (2,
    // 3). A search from the start would have hit (0, 3).
    text = ReplacedBaseRecords(text, "platY INT 3", "platY INT 0", "platX INT 2");
    ASSERT_EQ(Load(text), 0);

    // Platforms lie in the array with five to each platX, so index 13 is 13 / 5 = 2 and 13 % 5 =
    // 3.
    for (int k = 0; k < CBase::kPlats; ++k) {
        const CBasePlat& plat = Base().GetPlat(static_cast<unsigned>(k / 5), static_cast<unsigned>(k % 5));
        EXPECT_EQ(plat.platX, k / 5);
        EXPECT_EQ(plat.platY, k % 5);
        EXPECT_EQ(plat.Size(), k == 13 ? 2u : 0u) << k;
    }
    for (unsigned i = 0; i < 2; ++i) {
        const CBasePlatBuilding& building = Plat(2, 3).GetBuilding(i);
        EXPECT_EQ(building.offset, static_cast<int>(i));
        EXPECT_EQ(building.plat, &Plat(2, 3));
        EXPECT_EQ(building.GetTemplate(), data->building.Find("Hut"));
    }
}

TEST_F(BaseRecordsTest, FixedArraysTakeExactly25PlatformsAnd16Cells)
{
    // Only the written count changes, one too few for the platforms and one too many for the
    // cells. Both are refused with -9 by the reader itself, before any of the checks in AfterLoad.
    const std::string text = Save();
    EXPECT_EQ(db::LoadRecordText(Base(), ReplacedBaseRecords(text, "saveablePlat 25 ARRAY", "saveablePlat 24 ARRAY"),
                                 jrx::kMDSGroup),
              -9);
    std::string plat;
    ASSERT_EQ(db::SaveRecordText(Plat(0, 0), plat, jrx::kMDSGroup), 0);
    EXPECT_EQ(
        db::LoadRecordText(Plat(0, 0), ReplacedBaseRecords(plat, "saveableSlots 16 ARRAY", "saveableSlots 17 ARRAY"),
                           jrx::kMDSGroup),
        -9);
}

// `text` with the value of the first entry `entry` (name and tag) after
// `after` set to `value`.
std::string WithValueBaseRecords(std::string text, const std::string& entry, const std::string& value,
                                 const std::string& after = "")
{
    const size_t at = text.find(entry + " ", after.empty() ? 0 : text.find(after));
    EXPECT_NE(at, std::string::npos) << entry;
    if (at == std::string::npos) return text;
    // The rest of the line is replaced, so the old and the new value may differ in length.
    text.replace(at, text.find('\n', at) - at, entry + " " + value);
    return text;
}

// `text` whose first container `name` holds one element less (its first).
std::string WithoutFirstElement(std::string text, const std::string& name)
{
    const size_t at = text.find(name + " ARRAY ");
    EXPECT_NE(at, std::string::npos) << name;
    if (at == std::string::npos) return text;
    // The 7 is the length of " ARRAY ": for "people ARRAY 2" the count starts 6 + 7 = 13
    // characters after the name begins.
    const size_t countAt = at + name.size() + 7;
    const size_t lineEnd = text.find('\n', at);
    const int count = std::stoi(text.substr(countAt, lineEnd - countAt));
    // An element is taken to be one line, so this suits lists of plain values and not lists of
    // records.
    const size_t elementEnd = text.find('\n', lineEnd + 1);
    text.erase(lineEnd + 1, elementEnd - lineEnd);
    // The erased line lies behind the count, so both positions still hold. The count has to drop
    // with it to keep the text readable.
    text.replace(countAt, lineEnd - countAt, std::to_string(count - 1));
    return text;
}

// Each damage of a saved base and what the checks make of it.
TEST_F(BaseRecordsTest, DamagedValuesAreCorrectedBeforeTheGameUsesThem)
{
    const int person = AddPerson(1);
    const SBasePlatBuildingId lab = Place("Lab", 0, 0, 0, 0);
    // The unfinished hut supplies the one timer and takes offset 1, so the platform has the
    // offsets 0 and 1 and a 9 names no building.
    Place("Hut", 0, 0, 3, 3, false);
    Put(lab, person);
    ASSERT_TRUE(At(lab).HasUnit(static_cast<unsigned>(person)));
    const std::string text = Save();
    // The edits hit the first match, which for the building values is the laboratory at offset 0.
    // Progress is held between 0 and 1, so 3.5 becomes 1 and -2 becomes 0. A person who does not
    // exist is turned into a free slot, and a list that is too short is brought back to the
    // template's two slots.
    const struct {
        const char* name;
        std::string text;
        std::function<void(CBasePlatBuilding& lab)> check;
    } cases[] = {
        {"unknown template", ReplacedBaseRecords(text, "\"Lab\"", "\"Nowhere\""),
         [this](CBasePlatBuilding& b) {
             // A building whose template is unknown ends up like an erased one: no mode, no people
             // and no cell, but its record stays, so the hut keeps its offset and its timer.
             EXPECT_EQ(b.GetMode(), CBasePlatBuilding::emNone);
             EXPECT_TRUE(b.people.empty());
             EXPECT_EQ(Plat(0, 0).Get(0, 0), nullptr);
             EXPECT_EQ(Base().GetDeployTimers().size(), 1u) << "the hut's stays";
         }},
        {"mode 7", WithValueBaseRecords(text, "(int&)mode INT", "7"),
         [](CBasePlatBuilding& b) { EXPECT_EQ(b.GetMode(), CBasePlatBuilding::emNone); }},
        {"progress 3.5", WithValueBaseRecords(text, "buildingProgress FLT", "3.5"),
         [](CBasePlatBuilding& b) { EXPECT_EQ(b.buildingProgress, 1.0f); }},
        {"progress -2", WithValueBaseRecords(text, "buildingProgress FLT", "-2"),
         [](CBasePlatBuilding& b) { EXPECT_EQ(b.buildingProgress, 0.0f); }},
        {"unknown person", ReplacedBaseRecords(text, "INT " + std::to_string(person), "INT 999", "people ARRAY"),
         [](CBasePlatBuilding& b) { EXPECT_EQ(b.people, std::vector<unsigned>(2, CBasePlatBuilding::kFreeSlot)); }},
        {"one slot too few", WithoutFirstElement(text, "people"),
         [](CBasePlatBuilding& b) { EXPECT_EQ(b.people, std::vector<unsigned>(2, CBasePlatBuilding::kFreeSlot)); }},
        {"timer of no building", WithValueBaseRecords(text, "buildingOffs INT", "9"),
         [this](CBasePlatBuilding&) { EXPECT_TRUE(Base().GetDeployTimers().empty()); }},
        {"cell of no building", WithValueBaseRecords(text, "offset INT", "9", "saveableSlots"),
         [this](CBasePlatBuilding&) {
             EXPECT_FALSE(Plat(0, 0).slots[0].filled);
             EXPECT_EQ(Plat(0, 0).slots[0].offset, -1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged texts still read without error; the values are put right afterwards by
        // AfterLoad. The game is not restarted between cases, so each load also has to replace
        // what the one before it left.
        ASSERT_EQ(Load(c.text), 0);
        c.check(At(lab));
    }
    ASSERT_EQ(Load(text), 0);
    EXPECT_TRUE(At(lab).HasUnit(static_cast<unsigned>(person))) << "the sound save keeps its person";
    // After eight damaged loads the same text comes out again, so none of them left a trace in the
    // base.
    EXPECT_EQ(Save(), text);
}

}  // namespace
}  // namespace strat_test
