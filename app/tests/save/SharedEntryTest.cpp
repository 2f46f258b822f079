// The records of the save entry "shared": each record's tags and fields in
// order, the reading conventions, and what the after-load steps make of
// damaged or old entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/TableAccessors.h"
#include "app/save/SharedEntry.h"
#include "app/tests/save/SharedWorld.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

using savetest::Outline;
using unittest::LoadRecord;
using unittest::SaveRecord;
using Lines = std::vector<std::string>;

// Tests here work on text. A record is written with SaveRecord and compared through Outline, or
// text is built with Record or altered by hand and read with LoadRecord. Whole entries go through
// SaveEntry and LoadEntry, and Renew puts a fresh game between writing and reading so that nothing
// is left over from the first.
class SharedRecords : public savetest::SharedWorldTest {
protected:
    // A soldier of the world's first character, added to the barracks.
    CVYXUnit& AddSoldier()
    {
        auto* unit = new CVYXUnit(0);
        unit->CreateFromCharacterTemplate(savetest::kSoldier);
        Game().barracks->AddUnit(unit);
        return *unit;
    }
    // A new item of `itemTemplate` placed at (column, row) of the slot `slot`; the creation's use is given up.
    CItem* Place(Inventory& inventory, int itemTemplate, int column, int row, const char* slot)
    {
        CItem* item = Game().itemManager.CreateItem(&Data().itemTemplate.list[static_cast<size_t>(itemTemplate)]);
        int displaced = -1;
        EXPECT_TRUE(inventory.PlaceItemByName(item->id, column, row, slot, displaced));
        // The slot has its own use by now, so giving up the creation's use leaves the item with
        // exactly one.
        Game().itemManager.ReleaseItem(item->id);
        return item;
    }
    // Text of a record with the given lines between its header and end line.
    static std::string Record(const std::string& tag, const Lines& fields)
    {
        // A field string may itself hold several lines joined by line ends, as the queue cases do;
        // a line end is added after each string, so a string must not end in one.
        std::string text = tag + " RECORD\r\n";
        for (const std::string& field : fields) text += field + "\r\n";
        return text + "END_OF_" + tag + "\r\n";
    }
    // Loads the entry text into the game as the save manager does.
    int LoadEntry(const std::string& text)
    {
        vfstest::CMemoryFileSystem archive;
        archive.files[kSharedEntryName].assign(text.begin(), text.end());
        // The result code is handed back unchecked, so the caller must assert on it.
        return LoadSharedEntry(Game(), &archive);
    }
    std::string SaveEntry()
    {
        jrx::CMemSaveStream stream(false);
        EXPECT_EQ(SaveSharedEntry(Game(), &stream), 0);
        return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    }
};

// One expected record: its tag, the text written for it, and its fields in the order they must
// appear.
struct SConformance {
    const char* record;
    std::string text;
    Lines fields;
};

// Compares the tag line at depth 0 and then the field lines below it. Outlines leave values out,
// so "processQueue ARRAY" has no count, but a pointer line keeps its 0 or 1 because that decides
// whether a named record follows.
void ExpectConformance(const std::vector<SConformance>& table)
{
    for (const SConformance& c : table) {
        SCOPED_TRACE(c.record);
        // An empty text ends the whole table here, and the rows after it are not compared.
        ASSERT_FALSE(c.text.empty());
        EXPECT_EQ(Outline(c.text, 0), Lines{std::string(c.record) + " RECORD"});
        EXPECT_EQ(Outline(c.text), c.fields);
    }
}

TEST_F(SharedRecords, TutorialRecordsFollowTheirTable)
{
    // The point is written as a bare name and three numbers with no type word, which is why its
    // expected line reads "centerPoint x y z".
    TutorialInfo info(2, true, 10, 20, true, 5, {1.0f, 2.0f, 3.0f}, 700);
    ExpectConformance({
        {"TutorialManager", SaveRecord(Game().tutorialManager), {"processQueue ARRAY"}},
        {"TutorialInfo",
         SaveRecord(info),
         {"templateId INT", "usePositioning BOOL", "posX INT", "posY INT", "useCentering BOOL", "centerTactUnitId INT",
          "timeToWait INT", "centerPoint x y z"}},
    });
}

TEST_F(SharedRecords, UnitRecordsFollowTheirTables)
{
    CVYXUnit& unit = AddSoldier();
    // A new soldier need not have an effect, and front() on an empty list is undefined, so one is
    // added before the copy below is taken.
    unit.GetEffectMng().AddEffectByIndex(0, 3);
    // Guards the front() call on the skills, which needs at least one skill.
    ASSERT_FALSE(unit.GetAttrSkillList().GetSkills().empty());
    CEffect effect = unit.GetEffectMng().GetEffects().front();
    CUnitAttribute attribute = unit.GetAttrSkillList().GetAttributes().front();
    CUnitSkill skill = unit.GetAttrSkillList().GetSkills().front();
    ExpectConformance({
        {"VYXUnit",
         SaveRecord(unit),
         {"id INT",
          "subRaceStringId STR",
          "characterTemplateStringId STR",
          "enemyUnitTemplateStringId STR",
          "defaultArmourStringId STR",
          "isHumanoid BOOL",
          "activeUnitSquadId INT",
          "enemyArmourStringId STR",
          "PTR 0",
          "trainings CUnitTrainingList RECORD",
          "attrSkillList CUnitAttrSkillList RECORD",
          "health CUnitHealth RECORD",
          "experienceMng CUnitExperienceMng RECORD",
          "effectMng CEffectManager RECORD",
          "robotNumber INT",
          "enemiesKilled INT",
          "missionsCount INT",
          "mission_defend_main_base_rebelion BOOL",
          "mission_defend_main_base BOOL",
          "mission_main_base_veskaran BOOL",
          "mission_main_base_expedition BOOL",
          "mission_main_base_rebelion BOOL",
          "mission_gate_activation BOOL",
          "mission_gate_deactivation BOOL",
          "mission_beasts_gate BOOL",
          "mission_chitan2 BOOL",
          "mission_chitan1 BOOL",
          "mission_first_excavation BOOL",
          "mission_aquaduct_defence BOOL"}},
        {"CUnitTrainingList", SaveRecord(unit.GetTrainings()), {"utl ARRAY"}},
        {"CUnitTraining",
         SaveRecord(*unit.GetTrainings().GetTraining(0)),
         {"trainingStringId STR", "progress FLT", "pointsSpent BOOL"}},
        {"CUnitAttrSkillList", SaveRecord(unit.GetAttrSkillList()), {"unitAttributeList ARRAY", "unitSkillList ARRAY"}},
        {"CUnitAttribute",
         SaveRecord(attribute),
         {"attributeStringId STR", "level INT", "distLevel INT", "bonus INT"}},
        {"CUnitSkill", SaveRecord(skill), {"skillStringId STR", "value FLT"}},
        {"CUnitHealth",
         SaveRecord(unit.GetHealth()),
         {"healthVec ARRAY", "state INT", "cachedHitPerm FLT", "cachedHitTemp FLT", "cachedHitStun FLT"}},
        {"CUnitExperienceMng", SaveRecord(unit.GetExperienceMng()), {"unitExperienceList ARRAY"}},
        {"CUnitExperience",
         SaveRecord(*unit.GetExperienceMng().GetExperience(0)),
         {"experience INT", "type INT", "currentLevel INT", "pointToDistributeCount INT",
          "pointToDistributeCountTotal INT", "trainingPoints INT", "experienceFraction FLT"}},
        {"CEffectManager", SaveRecord(unit.GetEffectMng()), {"effects ARRAY"}},
        {"CEffect",
         SaveRecord(effect),
         {"templateStringId STR", "usage INT", "isCastedEffect BOOL", "casterTactUnitIds ARRAY", "sourceTactUnitId INT",
          "startTick INT", "endTick INT"}},
    });
    // Equipping armour gives the unit an enemy inventory, which turns its null pointer line into a
    // pointer with a record.
    unit.EquipArmour(itemtest::kCombatArmour);
    const Lines withInventory = Outline(SaveRecord(unit));
    // Eight fields, id to enemyArmourStringId, come before the pointer, so it stands at index 8.
    // Without an inventory it is the single line "PTR 0"; with one it is "PTR 1" followed by the
    // named record at index 9.
    EXPECT_EQ(Lines(withInventory.begin() + 8, withInventory.begin() + 10),
              (Lines{"PTR 1", "enemyInventory Inventory RECORD"}));
}

TEST_F(SharedRecords, ItemAndInventoryRecordsFollowTheirTables)
{
    Inventory inventory;
    inventory.SetArmourByIndex(itemtest::kCombatArmour);
    CItem* rifle = Place(inventory, itemtest::kRifle, 0, 0, "DoubleHand");
    Place(inventory, itemtest::kPistolClip, 1, 0, "Belt");
    CItem* clip = Game().itemManager.CreateItem(&Data().itemTemplate.list[itemtest::kRifleClip]);
    int returned = -1;
    // The rifle takes the clip here, so the clip's creation use can be released on the next line
    // without destroying it.
    ASSERT_TRUE(CItem::ReloadWeapon(rifle, clip, returned));
    Game().itemManager.ReleaseItem(clip->id);
    // The depth 3 check further down reads the fields of the mode entries, so an empty mode table
    // would leave it nothing to look at.
    ASSERT_FALSE(rifle->weapon.modeTable.empty());
    InventorySlot& belt = *inventory.GetSlot(inventory.FindSlotByName("Belt"));
    ExpectConformance({
        {"CItemManager", SaveRecord(Game().itemManager), {"items PARRAY", "freeOffset INT", "lastTagId INT"}},
        {"CItem",
         SaveRecord(*rifle),
         {"id INT", "tagId INT", "itemTemplateStringId STR", "usage INT", "putAfterLoad BOOL", "marked BOOL",
          "weapon CItemWeapon RECORD", "ammo CItemAmmo RECORD", "addon CItemAddon RECORD"}},
        {"CItemWeapon",
         SaveRecord(rifle->weapon),
         {"ammoItemId INT", "currentMode INT", "isSelfAmmo BOOL", "visorAddonId INT", "muzzleAddonId INT",
          "additionalAddonId INT", "unitHoldingWeaponId INT", "shouldCastEffectsOnUnit BOOL", "availableModes ARRAY",
          "modeTable ARRAY", "composedId INT", "composedName CMLSTR"}},
        {"CItemAmmo", SaveRecord(rifle->ammo), {"roundCount INT"}},
        {"CItemAddon", SaveRecord(rifle->addon), {"dummy BOOL"}},
        {"Inventory",
         SaveRecord(inventory),
         {"name STR", "armourItemTemplateStringId STR", "headSlotAddonId INT", "handSlotAddonId INT",
          "additionalSlotAddonId INT", "ListOfInventorySlots PARRAY"}},
        {"InventorySlot", SaveRecord(belt), {"normalSlotStringId STR", "count INT", "grid ARRAY", "items ARRAY"}},
    });
    // The nested elements: fire-mode entries under the weapon's own tag,
    // grid rows of squares, placed items.
    const std::string weapon = SaveRecord(rifle->weapon);
    // The expected lines are sized from the live weapon and not written out, so they follow the
    // item table. With two available modes and three table entries this gives two "INT" lines and
    // then three "CItemWeapon RECORD" lines.
    Lines elements(rifle->weapon.availableModes.size(), "INT");
    elements.insert(elements.end(), rifle->weapon.modeTable.size(), "CItemWeapon RECORD");
    EXPECT_EQ(Outline(weapon, 2), elements);
    const Lines modeFields = Outline(weapon, 3);
    // Makes sure that begin() + 3 stays inside the list. The rest of the mode fields are not
    // compared here.
    ASSERT_GE(modeFields.size(), 3u);
    EXPECT_EQ(Lines(modeFields.begin(), modeFields.begin() + 3),
              (Lines{"isAvailable BOOL", "isAddonAvailable BOOL", "isTrainingAvailable BOOL"}));
    const std::string slot = SaveRecord(belt);
    // The belt has one row and one placed clip, hence one element of each array at this depth.
    EXPECT_EQ(Outline(slot, 2), (Lines{"row RECORD", "InventoryItem RECORD"}));
    // Depth 3 runs through both elements in turn: the first line belongs to the row, the other
    // three to the placed item.
    EXPECT_EQ(Outline(slot, 3), (Lines{"ListOfSquares ARRAY", "posX INT", "posY INT", "itemId INT"}));
    // Two squares mean that the belt is two columns wide; each writes the id of the item lying on
    // it, one level deeper.
    EXPECT_EQ(Outline(slot, 4), (Lines{"square RECORD", "square RECORD"}));
    EXPECT_EQ(Outline(slot, 5), (Lines{"itemId INT", "itemId INT"}));
}

TEST_F(SharedRecords, SharedStateRecordsFollowTheirTables)
{
    CVYXUnit& unit = AddSoldier();
    CUnitSquad* squad = Game().barracks->CreateNewSquad(tvk::CMLString());
    // The member is needed so that the squad has an SSquadUnit to write. Joining also gives it an
    // inventory, which shows as "PTR 1" in its record.
    ASSERT_TRUE(squad->AddUnit(unit.GetId(), 0));
    // Members of the root held by pointer are written as a pointer line and then the record with
    // "&" before its name, while itemManager and tutorialManager are held directly and have no
    // pointer line.
    ExpectConformance({
        {"CVYXGame",
         SaveEntry(),
         {"PTR 1", "&barracks CBarracks RECORD", "itemManager CItemManager RECORD", "PTR 1",
          "&entityManager CEntityManager RECORD", "PTR 1", "&vyx CVyx RECORD", "tutorialManager TutorialManager RECORD"}},
        {"CBarracks", SaveRecord(*Game().barracks), {"units PARRAY", "squads CUnitSquadMng RECORD"}},
        {"CUnitSquadMng",
         SaveRecord(static_cast<CUnitSquadMng&>(*Game().barracks)),
         {"activeSquadIndex INT", "unitSquadList PARRAY"}},
        {"CUnitSquad", SaveRecord(*squad), {"name CMLSTR", "squadUnitList PARRAY", "vyx CVyx RECORD", "PTR 0"}},
        {"SSquadUnit",
         SaveRecord(*squad->GetSquadUnit(0)),
         {"unitId INT", "armourItemTemplateStringId STR", "slot INT", "PTR 1", "inventory Inventory RECORD", "PTR 0",
          "inBaseOrVYX BOOL"}},
        {"CVyx", SaveRecord(*Game().vyx), {"inventory Inventory RECORD"}},
        {"CEntityManager",
         SaveRecord(*Game().entityManager),
         {"data ARRAY",
          "timed ARRAY",
          "zealotsShareSoOrinVictoryMoved BOOL",
          "zealotsShareSoSkarnianMaterialMoved BOOL",
          "regionDeadTerritoryId INT",
          "regionDeadTerritoryName CMLSTR",
          "regionFameTerritoryId INT",
          "regionFameTerritoryName CMLSTR",
          "technologyEMPrinipesUnitId INT",
          "technologyEMPrinipesId INT",
          "technologyEMPrinipesName CMLSTR",
          "humanEMPRifleId INT",
          "humanEMPRifleName CMLSTR",
          "humanEMPGrenadeId INT",
          "humanEMPGrenadeName CMLSTR",
          "technologyVorekanEnergySourcesUnitId INT",
          "humanAdvancedBateryId INT",
          "humanAdvancedBateryName CMLSTR",
          "alienPowerUpgradeId INT",
          "alienPowerUpgradeName CMLSTR",
          "directGainAquaUpgradeId INT",
          "directGainAquaUpgradeName CMLSTR"}},
    });
    // The tag of this record is "SEvent", unlike its type name; saves depend on the tag, so
    // renaming the type must not change it.
    SEntityState state;
    ExpectConformance({{"SEvent", SaveRecord(state), {"activated BOOL", "minutesToActivate INT"}}});
}

TEST_F(SharedRecords, FieldsAreReadInAnyOrderWithExtrasSkipped)
{
    // Expected values also show the defaults: a record that omits type ends with 3, and one that
    // omits currentLevel ends with 0.
    const struct {
        const char* what;
        Lines fields;
        const char* end;
        int result;
        int experience, type, level;
    } cases[] = {
        {"in order", {"experience INT 5", "type INT 1", "currentLevel INT 2"}, "END_OF_CUnitExperience", 0, 5, 1, 2},
        {"another order", {"type INT 1", "currentLevel INT 2", "experience INT 5"}, "END_OF_CUnitExperience", 0, 5, 1, 2},
        {"an extra INT", {"experience INT 5", "extra INT 9", "type INT 1"}, "END_OF_CUnitExperience", 0, 5, 1, 0},
        {"without type", {"experience INT 5", "currentLevel INT 2"}, "END_OF_CUnitExperience", 0, 5, 3, 2},
        {"a wrong end line", {"experience INT 5"}, "END_OF_Other", -2, 5, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "CUnitExperience RECORD\r\n";
        for (const std::string& field : c.fields) text += field + "\r\n";
        CUnitExperience experience;
        // The end line is kept apart from the fields because one case closes the record with
        // another tag, which must give -2.
        EXPECT_EQ(LoadRecord(experience, text + c.end + "\r\n"), c.result);
        // Checked for the failing case too: fields read before the bad end line stay in the
        // object, so experience is 5 although the load returned -2.
        EXPECT_EQ(experience.GetExperience(), c.experience);
        EXPECT_EQ(experience.GetType(), c.type);
        EXPECT_EQ(experience.GetCurrentLevel(), c.level);
    }
}

// Shows which faults a container forgives. A misspelt array end line still gives 0, unlike the
// wrong end line of a record. A foreign element tag gives -6 and a member that is no array gives
// -4.
TEST_F(SharedRecords, ContainersFollowTheReadingConventions)
{
    // Ends without a line end, because the cases join it to the next line themselves.
    const std::string request = "TutorialInfo RECORD\r\ntemplateId INT 1\r\nEND_OF_TutorialInfo";
    const struct {
        const char* what;
        std::string queue;
        int result;
        size_t size;
    } cases[] = {
        {"two requests", "processQueue ARRAY 2\r\n" + request + "\r\n" + request + "\r\nEND_OF_processQueue", 0, 2},
        {"a misspelt end line", "processQueue ARRAY 1\r\n" + request + "\r\nEND_OF_processQeue", 0, 1},
        {"a wrong element tag",
         "processQueue ARRAY 3\r\n" + request + "\r\nOther RECORD\r\nEND_OF_Other\r\n" + request +
             "\r\nEND_OF_processQueue",
         -6, 1},
        {"no ARRAY", "processQueue RECORD 1", -4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialManager manager;
        // With three elements announced and the second one foreign, reading stops there: the first
        // request stays in the queue and the third is not reached, so the size is 1.
        EXPECT_EQ(LoadRecord(manager, Record("TutorialManager", {c.queue})), c.result);
        EXPECT_EQ(manager.GetQueue().size(), c.size);
    }

    // A PARRAY element that is not a pointer line fails the container; "PTR 0" is a null element.
    CItemManager registry;
    EXPECT_EQ(LoadRecord(registry, Record("CItemManager", {"items PARRAY 2", "PTR 0", "XYZ 1", "END_OF_items"})), -6);
    // The null element was added before the bad line was met, so one entry remains although the
    // load failed.
    EXPECT_EQ(registry.Size(), 1);
    EXPECT_EQ(registry.GetItem(0), nullptr);

    // Without the group's bit in the member mask nothing is read.
    TutorialManager untouched;
    vfstest::CMemoryFileSystem files;
    const std::string text = Record("TutorialManager", {"processQueue ARRAY 1", request, "END_OF_processQueue"});
    files.files["record.txt"].assign(text.begin(), text.end());
    // Leaving the group out is not an error, so the result is 0 although the text holds a request
    // that would otherwise be queued.
    EXPECT_EQ(jrx::_MDSLoad_FromFile(untouched, &files, "record.txt", 4), 0);
    EXPECT_TRUE(untouched.GetQueue().empty());
}

TEST_F(SharedRecords, TutorialQueuesWriteAndReadBack)
{
    // An empty queue is still written as a count of 0 with its end line, so the member is present
    // in the text whatever it holds.
    EXPECT_NE(SaveRecord(Game().tutorialManager).find("processQueue ARRAY 0\r\n"), std::string::npos);
    EXPECT_NE(SaveRecord(Game().tutorialManager).find("END_OF_processQueue\r\n"), std::string::npos);
    // A request without centerPoint takes the origin; one naming no window is dropped.
    ASSERT_EQ(LoadRecord(Game().tutorialManager,
                         Record("TutorialManager", {"processQueue ARRAY 3",
                                                    "TutorialInfo RECORD", "templateId INT 2", "posX INT 4",
                                                    "centerPoint 1 2 3", "END_OF_TutorialInfo",
                                                    "TutorialInfo RECORD", "templateId INT 9", "END_OF_TutorialInfo",
                                                    "TutorialInfo RECORD", "usePositioning BOOL TRUE",
                                                    "END_OF_TutorialInfo", "END_OF_processQueue"})),
              0);
    // Of the three requests, template 2 stays; row 9 and the request with no templateId are
    // dropped, and neither makes the load fail.
    ASSERT_EQ(Game().tutorialManager.GetQueue().size(), 1u);
    const TutorialInfo& kept = Game().tutorialManager.GetQueue().front();
    EXPECT_EQ(kept.templateId, 2);
    EXPECT_EQ(kept.posX, 4);
    EXPECT_EQ(kept.centerPoint.z, 3.0f);
    TutorialInfo info;
    // Read on its own, outside a queue, a request shows the values that missing fields take: the
    // origin for the point and -1 for the unit to centre on.
    ASSERT_EQ(LoadRecord(info, Record("TutorialInfo", {"templateId INT 1"})), 0);
    EXPECT_EQ(info.centerPoint.x, 0.0f);
    EXPECT_EQ(info.centerTactUnitId, -1);
}

// The two kinds of container indent differently, and the entry must keep both forms to be the same
// byte for byte.
TEST_F(SharedRecords, ListsWriteTheirElementsAtTheirOwnDepthVectorsDeeper)
{
    std::string request = "TutorialInfo RECORD\r\ntemplateId INT 1\r\nEND_OF_TutorialInfo";
    ASSERT_EQ(LoadRecord(Game().tutorialManager,
                         Record("TutorialManager", {"processQueue ARRAY 1", request, "END_OF_processQueue"})),
              0);
    const std::string list = SaveRecord(Game().tutorialManager);
    EXPECT_EQ(savetest::IndentOf(list, "TutorialInfo RECORD"), savetest::IndentOf(list, "processQueue"));
    CUnitExperienceMng experience;
    const std::string vector = SaveRecord(experience);
    const std::string arrayIndent = savetest::IndentOf(vector, "unitExperienceList");
    const std::string elementIndent = savetest::IndentOf(vector, "CUnitExperience RECORD");
    // A longer indent alone could be made of other characters, so the next check also asks that
    // the element's indent begins with the array's.
    EXPECT_GT(elementIndent.size(), arrayIndent.size());
    EXPECT_EQ(elementIndent.compare(0, arrayIndent.size(), arrayIndent), 0);
}

// One saved soldier serves as the base text; the cases below change a field or two of it and load
// the result into a new unit.
TEST_F(SharedRecords, UnitsLoadTheirReferencesAsThePartSays)
{
    CVYXUnit& saved = AddSoldier();
    const std::string text = SaveRecord(saved);
    // Returns a changed copy and leaves the base text alone. It replaces the first match, so the
    // pattern must be specific enough to hit the wanted field.
    const auto with = [&text](const std::string& from, const std::string& to) {
        std::string changed = text;
        const size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // replace() throws when given npos as its position, so a pattern that is not found is
        // reported above and the text is returned unchanged.
        if (at != std::string::npos) changed.replace(at, from.size(), to);
        return changed;
    };
    const Race* human = &Data().race.list[unittest::kHuman];

    // An unknown sub-race clears it and keeps the race and isHumanoid read into.
    CVYXUnit unknown;
    // Sets the race to human beforehand, so that the test can see it outlive a sub-race that the
    // table does not know.
    unknown.SetSubRace(unittest::kWoman);
    // The position of "Man" is looked up in the unchanged text but used in the changed one. This
    // works because subRaceStringId is written before isHumanoid, so the extra letter of FALSE
    // moves nothing in front of it. The count of 5 covers the name with its two quotes.
    ASSERT_EQ(LoadRecord(unknown, with("isHumanoid BOOL TRUE", "isHumanoid BOOL FALSE")
                                      .replace(text.find("\"Man\""), 5, "\"Nobody\"")),
              0);
    EXPECT_EQ(unknown.GetSubRace(), nullptr);
    EXPECT_EQ(unknown.GetRace(), human);
    EXPECT_FALSE(unknown.IsHumanoid());

    // A human sub-race makes the unit humanoid whatever was stored; without one the stored flag stays.
    CVYXUnit humanoid;
    // The stored flag was changed to FALSE, so a true result can come from the sub-race alone.
    ASSERT_EQ(LoadRecord(humanoid, with("isHumanoid BOOL TRUE", "isHumanoid BOOL FALSE")), 0);
    EXPECT_TRUE(humanoid.IsHumanoid());
    CVYXUnit plain;
    ASSERT_EQ(LoadRecord(plain, with("isHumanoid BOOL TRUE", "isHumanoid BOOL FALSE")
                                    .replace(text.find("\"Man\""), 5, "\"\"")),
              0);
    EXPECT_FALSE(plain.IsHumanoid());

    // Armour names the table lacks: no default armour, enemy armour -1.
    CVYXUnit armourless;
    // A name that the item table lacks does not fail the load; the reference is cleared and the
    // result stays 0.
    ASSERT_EQ(LoadRecord(armourless, with("\"CombatArmour\"", "\"Gone\"")), 0);
    EXPECT_EQ(armourless.GetDefaultArmour(), nullptr);
    CVYXUnit enemyArmour;
    ASSERT_EQ(LoadRecord(enemyArmour, with("enemyArmourStringId STR \"\"", "enemyArmourStringId STR \"Gone\"")), 0);
    EXPECT_EQ(enemyArmour.enemyArmourIndex, -1);

    // No enemy inventory is "PTR 0" without a name; reading it deletes the unit's inventory.
    EXPECT_NE(text.find("PTR 0\r\n"), std::string::npos);
    EXPECT_EQ(text.find("enemyInventory"), std::string::npos);
    CVYXUnit equipped(0);
    equipped.CreateFromCharacterTemplate(savetest::kSoldier);
    equipped.EquipArmour(itemtest::kCombatArmour);
    ASSERT_NE(equipped.GetEnemyInventory(), nullptr);
    // Written before the next load, which takes the inventory away; the text is needed for the
    // last case.
    const std::string withInventory = SaveRecord(equipped);
    ASSERT_EQ(LoadRecord(equipped, text), 0);
    EXPECT_EQ(equipped.GetEnemyInventory(), nullptr);
    CVYXUnit reloaded;
    // This unit starts without an inventory, so the reader has to make one when it meets "PTR 1".
    ASSERT_EQ(LoadRecord(reloaded, withInventory), 0);
    ASSERT_NE(reloaded.GetEnemyInventory(), nullptr);
    EXPECT_EQ(reloaded.GetEnemyInventory()->GetArmourIndex(), itemtest::kCombatArmour);
}

TEST_F(SharedRecords, SkillLevelsAndHealthAfterLoading)
{
    const struct {
        const char* value;
        int level;
    } skills[] = {{"10.5", 11}, {"10.4", 10}, {"12.6", 11}, {"-0.4", 0}};
    // The level is worked out after loading from the stored value and the skill named in the
    // record, which must be found in the table.
    for (const auto& c : skills) {
        CUnitSkill skill;
        ASSERT_EQ(LoadRecord(skill, Record("CUnitSkill", {"skillStringId STR \"Strength\"",
                                                          std::string("value FLT ") + c.value})),
                  0);
        EXPECT_EQ(skill.GetLevel(), c.level) << c.value;
        EXPECT_NE(skill.GetRecord(), nullptr);
    }

    // The stored vector may be shorter or longer than the one in memory. Its first value is the
    // maximum, the fourth the stun damage and the fifth the current health. From two values the
    // maximum becomes 500 and the current health keeps its default of 1000; the sixth value, 9, is
    // ignored.
    const struct {
        const char* what;
        Lines fields;
        int maximum, stun, current, state;
    } health[] = {
        {"two values", {"healthVec ARRAY 2", "INT 500", "INT 7", "END_OF_healthVec"}, 500, 0, 1000, 0},
        {"six values",
         {"healthVec ARRAY 6", "INT 400", "INT 0", "INT 0", "INT 30", "INT 370", "INT 9", "END_OF_healthVec"},
         400, 30, 370, 0},
        {"a state outside 0 to 3", {"state INT 7"}, 1000, 0, 1000, 0},
        {"a stored state kept", {"state INT 1"}, 1000, 0, 1000, 1},
    };
    for (const auto& c : health) {
        SCOPED_TRACE(c.what);
        CUnitHealth loaded;
        ASSERT_EQ(LoadRecord(loaded, Record("CUnitHealth", c.fields)), 0);
        EXPECT_EQ(loaded.GetMaximum(), c.maximum);
        EXPECT_EQ(loaded.GetDamage(CUnitHealth::kStun), c.stun);
        EXPECT_EQ(loaded.GetCurrent(), c.current);
        // A state outside the range falls back to 0, so 7 becomes 0, while 1 is in range and
        // stays.
        EXPECT_EQ(loaded.GetState(), c.state);
    }
}

TEST_F(SharedRecords, TheRegistryKeepsItsHolesAndGivesUpMarkedUses)
{
    CItemManager& registry = Game().itemManager;
    const SubItemTemplate* clip = &Data().itemTemplate.list[itemtest::kPistolClip];
    // Gives items 0 to 4, each with the single use of its creation.
    for (int i = 0; i < 5; ++i) registry.CreateItem(clip);
    // The last use goes, so item 1 is destroyed and its place stays empty; the ids after it do not
    // move up.
    registry.ReleaseItem(1);
    registry.GetItem(2)->putAfterLoad = true;  // usage 1: destroyed
    registry.GetItem(3)->putAfterLoad = true;  // usage 2: stays with 1
    // Brings item 3 to two uses, so that giving one up on loading leaves it alive, unlike item 2.
    registry.AcquireItem(3);
    std::string text = SaveRecord(registry);
    // Five elements are written, the hole as a lone "PTR 0". Item 2 is still among them, because a
    // marked use is given up on loading and not on saving.
    EXPECT_EQ(Outline(text, 2), (Lines{"PTR 1", "CItem RECORD", "PTR 0", "PTR 1", "CItem RECORD", "PTR 1",
                                       "CItem RECORD", "PTR 1", "CItem RECORD"}));
    // Item 4 saved with an id outside the registry: its mark is left alone.
    registry.GetItem(4)->putAfterLoad = true;
    // Saved again because the first text was written before item 4 was marked.
    text = SaveRecord(registry);
    // The id line stands just before the tagId line in an item's record, so searching backwards
    // from item 4's tagId finds its own id line and no later one.
    const size_t at = text.rfind("id INT 4\r\n", text.rfind("tagId INT 4\r\n") - 1);
    ASSERT_NE(at, std::string::npos);
    // Replaces the eight characters of "id INT 4" and leaves the line end in place.
    text.replace(at, 8, "id INT 40");

    Renew();
    CItemManager& loaded = Game().itemManager;
    ASSERT_EQ(LoadRecord(loaded, text), 0);
    ASSERT_EQ(loaded.Size(), 5);
    EXPECT_EQ(loaded.GetItem(1), nullptr);
    EXPECT_EQ(loaded.GetItem(2), nullptr);
    // Places 1 and 2 are both empty after loading, and the free offset names the lower one.
    EXPECT_EQ(loaded.GetFreeOffset(), 1);
    ASSERT_NE(loaded.GetItem(3), nullptr);
    EXPECT_EQ(loaded.GetItem(3)->usage, 1);
    ASSERT_NE(loaded.GetItem(4), nullptr);
    // The mark looks for its item under the stored id 40, finds none, and so takes no use away.
    EXPECT_EQ(loaded.GetItem(4)->usage, 1);
    // The id is set again from the item's place in the registry, whatever the text said.
    EXPECT_EQ(loaded.GetItem(4)->id, 4);
    // The template is found again by name in the present tables, so the pointer must lead into the
    // current Data().
    EXPECT_EQ(loaded.GetItem(0)->GetTemplate(), &Data().itemTemplate.list[itemtest::kPistolClip]);
}

TEST_F(SharedRecords, GridsReadBackCellByCell)
{
    // Writes a bag with two items and reads it into a second inventory that shares the same
    // registry.
    Inventory inventory;
    inventory.SetArmourByIndex(itemtest::kCombatArmour);
    Place(inventory, itemtest::kPistol, 1, 0, "Bag");
    Place(inventory, itemtest::kRifleClip, 3, 1, "Bag");
    // After Place each item has one use, held by the first inventory. The loaded copy holds the
    // same ids, so a second use is needed for the counts to match the holders.
    for (const CItem* item : {Game().itemManager.GetItem(0), Game().itemManager.GetItem(1)})
        Game().itemManager.AcquireItem(item->id);  // the uses of the loaded copy
    const InventorySlot& bag = *inventory.GetSlot(inventory.FindSlotByName("Bag"));
    Inventory loaded;
    ASSERT_EQ(LoadRecord(loaded, SaveRecord(inventory)), 0);
    // Runs after the load, when the ids in the grid can be looked up in the registry.
    loaded.CheckLoadedItems();
    const InventorySlot& loadedBag = *loaded.GetSlot(loaded.FindSlotByName("Bag"));
    EXPECT_EQ(loadedBag.GetKind(), InventorySlot::kBag);
    EXPECT_EQ(loadedBag.grid, bag.grid);
    // The pistol was placed at column 1 but also covers column 2, so its id 0 must be read back
    // there as well, not just in the cell it was placed at.
    EXPECT_EQ(loadedBag.GetCell(2, 0), 0);
    EXPECT_EQ(loadedBag.GetCell(3, 1), 1);
    // Empty cells hold -1, since 0 is the id of a real item.
    EXPECT_EQ(loadedBag.GetCell(0, 0), -1);
}

TEST_F(SharedRecords, SquadMembersAndTheirArmour)
{
    CVYXUnit& first = AddSoldier();
    CVYXUnit& second = AddSoldier();
    CUnitSquad* squad = Game().barracks->CreateNewSquad(tvk::CMLString());
    ASSERT_TRUE(squad->AddUnit(first.GetId(), 0));
    ASSERT_TRUE(squad->AddUnit(second.GetId(), 1));
    // Leaves the second member without armour while the first keeps his, so the two blocks can be
    // told apart.
    squad->GetSquadUnit(1)->SetArmourId(-1);
    std::string text = SaveRecord(*Game().barracks);
    EXPECT_NE(text.find("armourItemTemplateStringId STR \"\""), std::string::npos);

    // Without armour -1; a removed template -1; a block without the field after one with armour -1.
    const struct {
        const char* what;
        bool removeField;
        bool renameTemplate;
        int firstArmour;
    } cases[] = {
        {"as saved", false, false, itemtest::kCombatArmour},
        {"template removed", false, true, -1},
        {"field missing in the second block", true, false, itemtest::kCombatArmour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string changed = text;
        if (c.removeField) {
            // Starts at the second member's unitId, so the search finds his armour field and not
            // the first member's.
            const size_t at = changed.find("armourItemTemplateStringId", changed.find("unitId INT 1"));
            // Erases up to and including the newline, so that no empty line is left for the
            // reader.
            changed.erase(at, changed.find('\n', at) + 1 - at);
        }
        Renew();
        // Done after Renew, which brings the tables back to their original names; the next case
        // relies on that to find the armour again.
        if (c.renameTemplate) Data().itemTemplate.list[itemtest::kCombatArmour].name.Assign("Retired");
        ASSERT_EQ(LoadRecord(*Game().barracks, changed), 0);
        const CUnitSquad* loaded = Game().barracks->GetUnitSquad(0);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetSquadUnit(0)->GetArmourId(), c.firstArmour);
        // Holds for the missing field too: the second member must get -1 and not the armour read
        // for the first.
        EXPECT_EQ(loaded->GetSquadUnit(1)->GetArmourId(), -1);
    }

    // The search for an entry out of place passes over the pointer fields without taking its first token.
    CUnitSquadUnit member;
    // The last field comes first here, so the reader has to look past the members before it to
    // find its match, and the load must still give 0.
    EXPECT_EQ(LoadRecord(member, Record("SSquadUnit", {"inBaseOrVYX BOOL FALSE", "unitId INT 1"})), 0);
    EXPECT_FALSE(member.IsInBase());
}

// Runs whole entries through three states of the game in turn. The second part goes on with the
// game that the first one loaded, so unit 0 is already in the barracks.
TEST_F(SharedRecords, TheRootReadsWhatItWroteAndMendsWhatNamesNothing)
{
    // Barracks without squads.
    AddSoldier();
    std::string text = SaveEntry();
    EXPECT_NE(text.find("unitSquadList PARRAY 0\r\n"), std::string::npos);
    EXPECT_NE(text.find("activeSquadIndex INT -1\r\n"), std::string::npos);
    Renew();
    ASSERT_EQ(LoadEntry(text), 0);
    EXPECT_EQ(Game().barracks->GetSize(), 0);
    EXPECT_EQ(Game().barracks->Size(), 1);
    // The global access must lead to the barracks of the present game after the load, not to one
    // that Renew has thrown away.
    EXPECT_EQ(GBarracks(), Game().barracks.get());

    // A member naming no unit and an active squad naming no squad become -1.
    CUnitSquad* squad = Game().barracks->CreateNewSquad(tvk::CMLString());
    ASSERT_TRUE(squad->AddUnit(0, 0));
    text = SaveEntry();
    // The barracks holds a single unit, so id 5 names none. The count of 12 is the length of the
    // text replaced.
    text.replace(text.find("unitId INT 0"), 12, "unitId INT 5");
    // A new squad is not made active, so the text still says -1 here. There is one squad, which
    // puts index 3 out of range.
    text.replace(text.find("activeSquadIndex INT -1"), 23, "activeSquadIndex INT 3");
    Renew();
    ASSERT_EQ(LoadEntry(text), 0);
    ASSERT_EQ(Game().barracks->GetSize(), 1);
    EXPECT_EQ(Game().barracks->GetUnitSquad(0)->GetSquadUnit(0)->GetUnitId(), -1);
    EXPECT_EQ(Game().barracks->GetActiveSquadIndex(), -1);

    // No entity manager: "PTR 0", and reading it deletes the fresh context's manager.
    Game().entityManager.reset();
    text = SaveEntry();
    // Index 3 is the entity manager's pointer, after the two lines of the barracks and the one of
    // the item manager.
    EXPECT_EQ(Outline(text)[3], "PTR 0");
    Renew();
    // Proves that the fresh game does have a manager, so the null after loading can only come from
    // the entry.
    ASSERT_NE(Game().entityManager, nullptr);
    ASSERT_EQ(LoadEntry(text), 0);
    EXPECT_EQ(Game().entityManager, nullptr);
    EXPECT_EQ(GEntityManager(), nullptr);
}

TEST_F(SharedRecords, EntitiesOfAnOlderTableStartInactive)
{
    // A save of two entities, the second pending, while this table has five.
    const std::string text =
        Record("CEntityManager", {"data ARRAY 2", "SEvent RECORD", "activated BOOL FALSE", "minutesToActivate INT 0",
                                  "END_OF_SEvent", "SEvent RECORD", "activated BOOL FALSE",
                                  "minutesToActivate INT 30", "END_OF_SEvent", "END_OF_data", "timed ARRAY 1",
                                  "INT 1", "END_OF_timed"});
    CEntityManager& manager = *Game().entityManager;
    // Without this active entity beforehand, the check after the load that it is inactive would
    // prove nothing.
    ASSERT_TRUE(manager.IsActive("Base")) << "the constructor activates it";
    ASSERT_EQ(LoadRecord(manager, text), 0);
    // The table is brought up to its full size after loading: the two saved rows come first, and
    // rows 2 to 4 are added as inactive.
    EXPECT_EQ(manager.GetEntityCount(), savetest::kEntityCount);
    EXPECT_FALSE(manager.IsActive("Base")) << "the constructor's table does not survive";
    // Row 1 keeps the 30 minutes stored for it, which shows that filling up the table does not
    // overwrite the saved rows.
    EXPECT_EQ(manager.GetDelay(1), 30);
    // Row 4 is the last of those added and must be neither active nor waiting.
    EXPECT_FALSE(manager.IsActiveOrPending(4));
}

}  // namespace
