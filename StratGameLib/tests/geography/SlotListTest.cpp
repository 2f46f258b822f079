// The slot list of a territory's save record: written after the record's
// fields, read back into the slots the territory has.
#include <string>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/SlotList.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace strat_test {
namespace {

// Helpers to write a territory as text, swap its slot list for a hand-made one and read it back.
// Load returns the error code instead of checking it, since some tests expect a failure.
class SlotListTest : public PlanetTest {
protected:
    static std::string Save(CTerritory& territory, int domain = kSlotListDomain)
    {
        std::string text;
        EXPECT_EQ(db::SaveRecordText(territory, text, domain), 0);
        return text;
    }
    static int Load(CTerritory& territory, const std::string& text, int domain = kSlotListDomain)
    {
        return db::LoadRecordText(territory, text, domain);
    }
    // The record of `territory` with its slot list replaced by `list`.
    static std::string WithList(CTerritory& territory, const std::string& list)
    {
        std::string text = Save(territory);
        // The cut runs from the list's first word up to the record's end word, so `list` must
        // bring its own SLOTS_BEGIN and SLOTS_END.
        const size_t begin = text.find("SLOTS_BEGIN");
        const size_t end = text.find("END_OF_CTerritory");
        return text.replace(begin, end - begin, list + "\n");
    }
    // The record the slot at `position` writes.
    std::string SlotRecord(const char* id, int position)
    {
        // Writes the record alone, without the kind word, such as FUEL, that goes before it in a
        // list; callers add that.
        return db::ArchiveText([&](jrx::CMDSArchive& archive) {
            SerializeSlotRecord(*Slot(id, position), jrx::kMDSSaveRoot, archive, kSlotListDomain);
        });
    }
    static std::string Nulls(int count)
    {
        std::string text;
        // The leading space parts each word from the text before it, so the result can be appended
        // directly.
        for (int i = 0; i < count; ++i) text += " NULL";
        return text;
    }
};

TEST_F(SlotListTest, ASavedTerritoryLoadsIntoItsOwnSlots)
{
    CTerritory& landing = Territory("Landing");
    CTSBuildable* fuel = Station("Landing", tsFuel);
    // The values set from here on differ from the ones they are reset to before loading, so a
    // match afterwards can only come from the text.
    fuel->state = tsbsUpgraded;
    fuel->workingVehicle = 2;
    fuel->position = {-3.25f, 4.5f};
    CTSExcavations* dig = Slot("Landing", tsExcavations)->AsExcavations();
    dig->dayBuilt = 12;
    dig->wasRetrieveMission = true;
    Slot("Landing", tsMain)->selection = 2;
    Slot("Landing", tsAttack1)->visibility = tvVisible;
    const std::string text = Save(landing);
    EXPECT_NE(text.find("gateClosed BOOL FALSE\r\n  SLOTS_BEGIN"), std::string::npos) << text;
    // Main base and attack slots are written as plain CTerritorySlot records after their kind
    // words, while fuel is written under its own class.
    EXPECT_NE(text.find("MAINBASE CTerritorySlot RECORD"), std::string::npos);
    EXPECT_NE(text.find("ATTACK CTerritorySlot RECORD"), std::string::npos);
    EXPECT_NE(text.find("FUEL CTSFuel RECORD"), std::string::npos);
    EXPECT_NE(text.find("SLOTS_END\r\nEND_OF_CTerritory"), std::string::npos);

    const CTerritorySlot* const before = fuel;
    fuel->state = tsbsNone;
    fuel->workingVehicle = 0;
    fuel->position = {};
    dig->dayBuilt = -1;
    dig->wasRetrieveMission = false;
    Slot("Landing", tsMain)->selection = 0;
    Slot("Landing", tsAttack1)->visibility = tvInvisible;
    // Cleared so that the check after loading shows that the load itself ties each slot to its
    // territory.
    for (auto& slot : landing.slots)
        if (slot) slot->territory = nullptr;
    ASSERT_EQ(Load(landing, text), 0);
    EXPECT_EQ(Slot("Landing", tsFuel), before) << "the same object";
    EXPECT_EQ(fuel->state, tsbsUpgraded);
    EXPECT_EQ(fuel->workingVehicle, 2);
    EXPECT_EQ(fuel->position, CGeoPoint(-3.25f, 4.5f));
    EXPECT_EQ(dig->dayBuilt, 12);
    EXPECT_TRUE(dig->wasRetrieveMission);
    EXPECT_EQ(Slot("Landing", tsMain)->selection, 2) << "the main base's record";
    EXPECT_EQ(Slot("Landing", tsAttack1)->visibility, tvVisible);
    for (auto& slot : landing.slots) {
        if (slot) {
            EXPECT_EQ(slot->territory, &landing);
        }
    }
    // Saving again must give the same text, which also covers written fields not checked one by
    // one.
    EXPECT_EQ(Save(landing), text);

    // Other domains carry no list.
    EXPECT_EQ(Save(landing, jrx::kMDSGroup | 4).find("SLOTS_BEGIN"), std::string::npos);
}

TEST_F(SlotListTest, EmptyPositionsAreNull)
{
    CTerritory empty;
    // Sixteen positions without a slot: each is still written, as NULL, because an entry's place
    // in the list is its position.
    empty.slots.resize(16);
    const std::string text = Save(empty);
    EXPECT_NE(text.find("SLOTS_BEGIN\r\n" + std::string("  NULL\r\n") + "  NULL\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("RECORD", text.find("SLOTS_BEGIN")), std::string::npos);
    size_t nulls = 0;
    for (size_t at = text.find("NULL"); at != std::string::npos; at = text.find("NULL", at + 1)) ++nulls;
    EXPECT_EQ(nulls, 16u);
}

TEST_F(SlotListTest, TheGeoSondeKeepsItsObjectAndTakesTheSavedValues)
{
    CTerritory& dunmoor = Territory("Dunmoor");
    CTSGeoSonde* sonde = Slot("Dunmoor", tsMain)->AsGeoSonde();
    ASSERT_NE(sonde, nullptr);
    // Fields in another order, one missing (selection), one unknown.
    const std::string record =
        "CTSGeoSonde RECORD\n (CTerritorySlot&)(*this) CTerritorySlot RECORD\n"
        "  editor BOOL TRUE\n  position GeoPoint RECORD\n   longitude FLT 6\n"
        "   lattitude FLT 7\n  END_OF_GeoPoint\n  placed BOOL FALSE\n  extra INT 5\n"
        "  (int&)visibility INT 0\n END_OF_CTerritorySlot\n (int&)state INT 2\nEND_OF_CTSGeoSonde";
    // The record lacks this field, so the 1 must survive. One GEOSONDE entry and 15 NULLs then
    // fill the sixteen positions.
    sonde->selection = 1;
    ASSERT_EQ(Load(dunmoor, WithList(dunmoor, "SLOTS_BEGIN GEOSONDE " + record + Nulls(15) + " SLOTS_END")), 0);
    EXPECT_EQ(Slot("Dunmoor", tsMain), sonde);
    EXPECT_EQ(sonde->state, CTSGeoSonde::sBuilt);
    EXPECT_EQ(sonde->visibility, tvVisible);
    EXPECT_FALSE(sonde->placed);
    EXPECT_TRUE(sonde->editor);
    EXPECT_EQ(sonde->position, CGeoPoint(6.0f, 7.0f));
    EXPECT_EQ(sonde->selection, 1) << "missing: kept";
}

TEST_F(SlotListTest, ValuesOutOfRangeLeaveTheSlotsOwn)
{
    CTerritory& landing = Territory("Landing");
    CTSBuildable* fuel = Station("Landing", tsFuel);
    fuel->state = tsbsBuilt;
    std::string fuelRecord = SlotRecord("Landing", tsFuel);
    // Each count is the length of the text searched for. Were a field written differently, find
    // would give npos and replace would throw, so the test cannot go on with an unchanged record.
    // Type 4 is not the slot's own kind, visibility 3 and state 5 are refused, and workingVehicle
    // 1 is accepted.
    fuelRecord.replace(fuelRecord.find("(int&)type INT 3"), 16, "(int&)type INT 4");
    fuelRecord.replace(fuelRecord.find("(int&)visibility INT 1"), 22, "(int&)visibility INT 3");
    fuelRecord.replace(fuelRecord.find("(int&)state INT 2"), 17, "(int&)state INT 5");
    fuelRecord.replace(fuelRecord.find("(int&)workingVehicle INT 0"), 26, "(int&)workingVehicle INT 1");
    // The list may end before the last position: three entries are enough to reach the fuel slot
    // at position 2.
    ASSERT_EQ(Load(landing, WithList(landing, "SLOTS_BEGIN NULL NULL FUEL " + fuelRecord + " SLOTS_END")), 0);
    EXPECT_EQ(fuel->type, tstFuel);
    EXPECT_EQ(fuel->visibility, tvInvisible);
    EXPECT_EQ(fuel->state, tsbsBuilt);
    EXPECT_EQ(fuel->workingVehicle, 1) << "the rest of the record is read";
}

TEST_F(SlotListTest, EntriesKeepTheirPositions)
{
    CTerritory& dunmoor = Territory("Dunmoor");
    CTSBuildable* fuel = Station("Dunmoor", tsFuel);
    ASSERT_EQ(Slot("Dunmoor", tsMetal), nullptr);
    // Dunmoor has no metal slot to write a record from, so its fuel record is renamed at both
    // ends.
    std::string metalRecord = SlotRecord("Dunmoor", tsFuel);
    metalRecord.replace(metalRecord.find("CTSFuel"), 7, "CTSMetal");
    metalRecord.replace(metalRecord.find("END_OF_CTSFuel"), 14, "END_OF_CTSMetal");
    // The slot is upgrading only while its record is written. Reset afterwards, its state shows
    // whether the FUEL entry reached it.
    fuel->state = tsbsUpgrading;
    const std::string fuelRecord = SlotRecord("Dunmoor", tsFuel);
    fuel->state = tsbsNone;
    // RADIOACTIVE takes position 1; FUEL lands at 2; METAL at the empty 3
    // is skipped whole; an unknown word takes position 4.
    ASSERT_EQ(Load(dunmoor, WithList(dunmoor, "SLOTS_BEGIN NULL RADIOACTIVE FUEL " + fuelRecord + " METAL " +
                                                  metalRecord + " BOGUS" + Nulls(11) + " SLOTS_END")),
              0);
    EXPECT_EQ(fuel->state, tsbsUpgrading);
    EXPECT_EQ(Slot("Dunmoor", tsMetal), nullptr);
    EXPECT_EQ(dunmoor.Size(), 16u);

    // A kind at a slot of another kind (position 1 holds the excavation) is
    // skipped too; the next entry counts.
    fuel->state = tsbsNone;
    // The first FUEL stands at position 1 and must leave the excavation alone; its record is read
    // past, so the second FUEL lands at 2.
    ASSERT_EQ(
        Load(dunmoor, WithList(dunmoor, "SLOTS_BEGIN NULL FUEL " + fuelRecord + " FUEL " + fuelRecord + " SLOTS_END")),
        0);
    EXPECT_EQ(Slot("Dunmoor", tsExcavations)->AsExcavations()->state, tsbsNone);
    EXPECT_EQ(fuel->state, tsbsUpgrading);
}

TEST_F(SlotListTest, ANewTerritoryGrowsToSixteenPositionsAtMost)
{
    CTerritory& landing = Territory("Landing");
    std::string list = "SLOTS_BEGIN";
    // Four entries more than the sixteen positions allowed; the surplus makes no slots and the
    // load still returns 0.
    for (int i = 0; i < 20; ++i) list += " MAINBASE " + SlotRecord("Landing", tsMain);
    list += " SLOTS_END";
    CTerritory fresh;
    fresh.stringId = "Landing";
    // With no slots to fill, the load has to create them from the kind words and set their
    // territory.
    fresh.slots.clear();
    const std::string text = WithList(landing, list);
    ASSERT_EQ(Load(fresh, text), 0);
    ASSERT_EQ(fresh.Size(), 16u);
    for (const auto& slot : fresh.slots) {
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->type, tstMainBase);
        EXPECT_EQ(slot->territory, &fresh);
    }
    EXPECT_EQ(fresh.territoryTemplate, landing.territoryTemplate) << "the template is found again";
    EXPECT_NE(fresh.territoryTemplate, nullptr);

    // NULL entries take up positions too and meet the same limit.
    CTerritory nulls;
    nulls.slots.clear();
    ASSERT_EQ(Load(nulls, WithList(landing, "SLOTS_BEGIN" + Nulls(20) + " SLOTS_END")), 0);
    EXPECT_EQ(nulls.Size(), 16u);
}

TEST_F(SlotListTest, AListCutShortFailsAndAMissingListKeepsTheSlots)
{
    CTerritory& landing = Territory("Landing");
    const std::string text = Save(landing);
    // Cuts just before the end word, before the first FUEL, and right after SLOTS_BEGIN, which is
    // 11 characters long. A list that has begun but lacks its SLOTS_END is an error, unlike a list
    // that is absent altogether.
    for (const size_t cut : {text.find("SLOTS_END"), text.find("FUEL"), text.find("SLOTS_BEGIN") + 11})
        EXPECT_NE(Load(landing, text.substr(0, cut)), 0) << cut;

    CTSBuildable* fuel = Station("Landing", tsFuel);
    fuel->state = tsbsBuilt;
    std::string noList = text;
    noList.erase(noList.find("SLOTS_BEGIN"), noList.find("END_OF_CTerritory") - noList.find("SLOTS_BEGIN"));
    const int owner = landing.owner;
    // Changed after the text was saved, so the load has to put the old owner back.
    landing.owner = gsFerals;
    EXPECT_EQ(Load(landing, noList), 0);
    EXPECT_EQ(fuel->state, tsbsBuilt);
    EXPECT_EQ(landing.owner, owner) << "the fields are read all the same";
}

TEST_F(SlotListTest, TheSaveRecordOfTheListFillsTheSameSlots)
{
    CTerritoryList& list = game->GetTerritoryList();
    CTSBuildable* fuel = Station("Dunmoor", tsFuel);
    fuel->state = tsbsBuilt;
    std::string text;
    // Saves the territories through the list's own record. The fuel state is reset in between and
    // must return in the same slot object.
    ASSERT_EQ(db::SaveRecordText(list, text, kSlotListDomain), 0);
    fuel->state = tsbsNone;
    ASSERT_EQ(db::LoadRecordText(list, text, kSlotListDomain), 0);
    EXPECT_EQ(Station("Dunmoor", tsFuel), fuel);
    EXPECT_EQ(fuel->state, tsbsBuilt);
}

}  // namespace
}  // namespace strat_test
