/*
 * Builds campaign units from database records, answers what kind of unit they are, and saves and
 * restores them. The three creators share a path: reset, resolve sub-race and race, fill in
 * attributes, armour, levels or trainings as the source provides, then let FinishCreation add the
 * race's abilities and compute derived values. The parts reach each other through the pointer to
 * the unit that the constructor gives them. Record pointers are saved as names in scratch texts
 * shared by all units, so the hook before the record, the record itself and AfterLoad must finish
 * for one unit before the next begins.
 */
#include "VyxLib/units/VYXUnit.h"

#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/state/StartupState.h"
#include "VyxLib/state/SharedRecord.h"

namespace {

// Every constructed unit takes the next number.
int gNextSerialNumber = 0;

// The slots of the unit's record names in the scratch texts.
enum EScratchSlot : int { kSubRaceSlot, kCharacterSlot, kEnemyUnitSlot, kDefaultArmourSlot, kEnemyArmourSlot };

template <typename Table>
int IndexOfName(const Table* table, const std::string& name)
{
    // An empty name is never looked up and gives -1, the same result as a missing table.
    return table && !name.empty() ? table->FindIndex(name.c_str()) : -1;
}

template <typename Record>
const char* NameOf(const Record* record)
{
    // A null reference becomes an empty name, which AfterLoad reads as "leave this one alone".
    return record ? record->name.CStr() : "";
}

tvk::CMLString RobotText(const tvk::CMLString& format, int number, const char* key)
{
    // Works on a copy because the format belongs to the character record, which other units may
    // use too. A text such as "Unit %d" with number 7 becomes "Unit 7".
    tvk::CMLString text(format);
    text.SetWide(db::FormatChecked(format.GetWide(), {number}, key));
    return text;
}

bool CareerAbove0(const CVYXUnit& unit, int type)
{
    // Level 0 means the unit does not follow that career. The careers are tested independently, so
    // one unit can be both soldier and scientist.
    const CUnitExperience* experience = unit.GetExperienceMng().GetExperience(type);
    return experience && experience->GetCurrentLevel() > 0;
}

bool UnitAtIndexIs(int index, int type)
{
    const CBarracks* barracks = GBarracks();
    const CVYXUnit* unit = barracks ? barracks->Get(index) : nullptr;
    return unit && CareerAbove0(*unit, type);
}

}  // namespace

// The serial number is separate from the barracks id and is not in the saved record, so a loaded
// unit has the number its construction gave it.
CVYXUnit::CVYXUnit(int unitId) : id(unitId), serialNumber(gNextSerialNumber++)
{
    Reset();
    ConnectParts();
}

CVYXUnit::CVYXUnit() : CVYXUnit(-1) {}

CVYXUnit::~CVYXUnit()
{
    // Weapons refer to their holder by pointer, so they must let go before the unit is gone. The
    // own inventory is then destroyed by hand while the parts still exist; by member order it
    // would go after them.
    ForgetWeaponsHoldingThis();
    enemyInventory.reset();
    ReleaseSituationVideos();
}

void CVYXUnit::ConnectParts()
{
    // The parts keep this address for the unit's whole life, which holds because the unit cannot
    // be copied.
    trainings.SetOwner(this);
    attrSkillList.SetOwner(this);
    health.SetOwner(this);
    experienceMng.SetOwner(this);
    combatValues.SetOwner(this);
    effectMng.SetOwner(this);
}

void CVYXUnit::Reset()
{
    race = nullptr;
    subRace = nullptr;
    characterTemplate = nullptr;
    enemyUnitTemplate = nullptr;
    defaultArmour = nullptr;
    // The squad and tactical inventories are only pointed at, so they are just let go, while
    // resetting the own inventory destroys it.
    squadInventory = nullptr;
    tacticalInventory = nullptr;
    enemyInventory.reset();
    activeUnitSquadId = -1;
    squadArmourIndex = -1;
    enemyArmourIndex = -1;
    enemiesKilled = 0;
    missionsCount = 0;
    robotNumber = 0;
    missionMarks.fill(false);
    modelDirty = false;
    nakedMode = false;
    isHumanoid = true;
}

void CVYXUnit::SetSubRace(int subRaceIndex)
{
    const CSubRaceList* subRaces = GetSubRaceList();
    subRace = subRaces ? subRaces->GetItem(subRaceIndex) : nullptr;
    // An unknown sub-race returns before race and isHumanoid are touched. The creators call Reset
    // first, so for them the race is then null.
    if (!subRace) return;
    const CRaceList* races = GetRaceList();
    race = races ? races->GetItem(subRace->raceIndex) : nullptr;
    if (!race) return;
    // A robot race (kind 5) is humanoid only with the mech sub-race (kind 11).
    isHumanoid = (race->raceKind >= kRaceHuman && race->raceKind <= kRaceFeral) || subRace->kind == kSubRaceRobotMech;
}

void CVYXUnit::SetDefaultArmour(int itemTemplateIndex)
{
    const CItemTemplateList* templates = GetItemTemplateList();
    defaultArmour = templates ? templates->GetItem(itemTemplateIndex) : nullptr;
}

void CVYXUnit::CreateFromCharacterTemplate(int characterIndex)
{
    Reset();
    const CCharacterList* characters = GetCharacterList();
    const SubCharacter* character = characters ? characters->GetItem(characterIndex) : nullptr;
    if (!character) return;
    characterTemplate = character;
    SetSubRace(character->subraceIndex);
    attrSkillList.Rebuild();
    if (const Characterunit* unitPart = character->GetCharacterUnit()) {
        SetDefaultArmour(unitPart->defaultArmourIndex);
        attrSkillList.ApplyCharacterAttributes();
    }
    // The order must match the career numbers: soldier, scientist, technician.
    const int startLevels[] = {character->startsoldierlevelIndex, character->startscientistlevelIndex,
                               character->starttechnicianlevelIndex};
    for (int type = 0; type < CUnitExperience::kTypes; ++type) {
        // A start level of 0 or less means the character does not begin in this career.
        if (startLevels[type] <= 0) continue;
        CUnitExperience* experience = experienceMng.GetExperience(type);
        experience->SetLevel(startLevels[type]);
        // Zeroed after SetLevel, so whatever the level change leaves to distribute is wiped and
        // the character starts with its template's attributes.
        experience->SetPointsToDistribute(0);
        experience->SetPointsToDistributeTotal(0);
    }
    // Runs after the levels because the trainings are paid from the careers' points. A career
    // short of points pays what it has, and the training is completed all the same.
    for (int training :
         {character->defaulttraining1Index, character->defaulttraining2Index, character->defaulttraining3Index}) {
        if (training == -1) continue;
        trainings.SpendTrainingPoints(training);
        trainings.CompleteTraining(training);
    }
    FinishCreation();
}

void CVYXUnit::CreateFromEnemyUnitTemplate(int enemyUnitIndex)
{
    Reset();
    const CEnemyUnitList* enemies = GetEnemyUnitList();
    const SubEnemyunit* enemy = enemies ? enemies->GetItem(enemyUnitIndex) : nullptr;
    if (!enemy) return;
    enemyUnitTemplate = enemy;
    SetSubRace(enemy->subraceIndex);
    attrSkillList.Rebuild();
    SetDefaultArmour(enemy->defaultArmourIndex);
    if (enemy->experiencelevelIndex > 0)
        experienceMng.GetExperience(CUnitExperience::kSoldier)->SetLevel(enemy->experiencelevelIndex);
    // Enemies get their trainings without paying, and an index outside the list is ignored.
    for (int training : enemy->ListOfTraining) trainings.CompleteTraining(training);
    attrSkillList.DistributeEnemyPoints();
    FinishCreation();
}

CStratRandom& CVYXUnit::GetArmourRandom()
{
    // Created on the first call and shared by all units, so each draw shifts the choices of the
    // units made after it.
    static CStratRandom random;
    return random;
}

void CVYXUnit::CreateBySubRace(int subRaceIndex)
{
    Reset();
    SetSubRace(subRaceIndex);
    if (!subRace) return;
    attrSkillList.Rebuild();
    attrSkillList.ApplySubRaceDefaults();
    // The test also keeps the modulo from dividing by zero. A sub-race without armour draws
    // nothing and leaves the generator where it was.
    if (!subRace->ListOfArmour.empty()) {
        // With 5 armours a draw of 17 picks entry 17 % 5 = 2, the third in the list.
        const size_t choice = GetArmourRandom().Next() % subRace->ListOfArmour.size();
        SetDefaultArmour(subRace->ListOfArmour[choice].armourTemplateIndex);
    }
    attrSkillList.DistributePoints();
    FinishCreation();
}

void CVYXUnit::FinishCreation()
{
    // The inborn abilities come first because effects feed the modifiers, and the derived values
    // below have to be worked out with them in place.
    if (race) effectMng.AddEffectByIndex(race->inbornAbilitiesIndex, -1);
    if (subRace) {
        attrSkillList.RecomputeSkills();
        combatValues.Recompute();
        health.RecomputeMaximum();
    }
    LoadSituationVideos(true);
}

const SubFamily* CVYXUnit::GetFamily() const
{
    const Characterunit* unitPart = characterTemplate ? characterTemplate->GetCharacterUnit() : nullptr;
    const CFamilyList* families = GetFamilyList();
    return unitPart && families ? families->GetItem(unitPart->familyIndex) : nullptr;
}

const tvk::CMLString& CVYXUnit::GetName() const
{
    // The enemy template is asked first, so an enemy of a robot race shows the template's name and
    // not robotName. The reference returned points into the record or this unit and is good only
    // as long as that lives.
    if (enemyUnitTemplate) return enemyUnitTemplate->localizedName;
    if (IsRobot()) return robotName;
    if (characterTemplate) return characterTemplate->GetName();
    return emptyUnitName;
}

const tvk::CMLString& CVYXUnit::GetNick() const
{
    if (enemyUnitTemplate) return enemyUnitTemplate->localizedName;
    if (IsRobot()) return robotNick;
    if (characterTemplate) return characterTemplate->GetNickText();
    return emptyUnitName;
}

void CVYXUnit::SetRobotNumber(int n)
{
    // The number is kept even without a character template; the name and nick then stay as they
    // were.
    robotNumber = n;
    if (!characterTemplate) return;
    robotName = RobotText(characterTemplate->GetName(), n, characterTemplate->GetName().CStr());
    robotNick = RobotText(characterTemplate->GetNickText(), n, characterTemplate->GetNickText().CStr());
}

bool CVYXUnit::IsHuman() const { return race && race->raceKind == kRaceHuman; }
bool CVYXUnit::IsRobot() const { return race && race->raceKind == kRaceRobot; }
// Defined by exclusion, so a unit without a race also counts as alien.
bool CVYXUnit::IsAlien() const { return !IsHuman() && !IsRobot(); }
bool CVYXUnit::IsOrganic() const { return race && race->isorganic; }
bool CVYXUnit::IsSoldier() const { return CareerAbove0(*this, CUnitExperience::kSoldier); }
bool CVYXUnit::IsScientist() const { return CareerAbove0(*this, CUnitExperience::kScientist); }
bool CVYXUnit::IsTechnician() const { return CareerAbove0(*this, CUnitExperience::kTechnician); }

bool IsUnitSoldierByIndex(int index) { return UnitAtIndexIs(index, CUnitExperience::kSoldier); }
bool IsUnitScientistByIndex(int index) { return UnitAtIndexIs(index, CUnitExperience::kScientist); }
bool IsUnitTechnicianByIndex(int index) { return UnitAtIndexIs(index, CUnitExperience::kTechnician); }

void CVYXUnit::RecomputeDerived()
{
    // A unit without a sub-race keeps its current values. The order of the steps is the same as in
    // FinishCreation and should stay so in both.
    if (!subRace) return;
    attrSkillList.RecomputeSkills();
    combatValues.Recompute();
    health.RecomputeMaximum();
}

void CVYXUnit::OnModifiersChanged()
{
    RecomputeDerived();
    RebuildHeldWeaponModes();
}

void CVYXUnit::BeforeSave()
{
    std::array<std::string, 5>& names = serializerScratch.vyxUnit;
    const CItemTemplateList* templates = GetItemTemplateList();
    names[kSubRaceSlot] = NameOf(subRace);
    names[kCharacterSlot] = NameOf(characterTemplate);
    names[kEnemyUnitSlot] = NameOf(enemyUnitTemplate);
    names[kDefaultArmourSlot] = NameOf(defaultArmour);
    // The own armour is held as a table position, which may shift between databases. Saved by
    // name, an armour at position 12 is found again even if the table now has it at 15.
    names[kEnemyArmourSlot] = NameOf(templates ? templates->GetItem(enemyArmourIndex) : nullptr);
}

void CVYXUnit::BeforeLoad()
{
    // Without this, a name missing from the archive would leave the previous unit's text in its
    // slot, and AfterLoad would take it for this unit.
    for (std::string& text : serializerScratch.vyxUnit) text.clear();
}

// An empty name leaves its reference as it is; a name the table lacks clears it.
void CVYXUnit::AfterLoad()
{
    const std::array<std::string, 5>& names = serializerScratch.vyxUnit;
    if (!names[kSubRaceSlot].empty()) {
        const int index = IndexOfName(GetSubRaceList(), names[kSubRaceSlot]);
        // SetSubRace also looks up the race again and, when it finds one, replaces the loaded
        // isHumanoid with the value derived from the tables.
        if (index >= 0)
            SetSubRace(index);
        else
            subRace = nullptr;
    }
    if (!names[kCharacterSlot].empty()) {
        const CCharacterList* characters = GetCharacterList();
        characterTemplate = characters ? characters->GetItem(IndexOfName(characters, names[kCharacterSlot])) : nullptr;
    }
    if (!names[kEnemyUnitSlot].empty()) {
        const CEnemyUnitList* enemies = GetEnemyUnitList();
        enemyUnitTemplate = enemies ? enemies->GetItem(IndexOfName(enemies, names[kEnemyUnitSlot])) : nullptr;
    }
    const CItemTemplateList* templates = GetItemTemplateList();
    if (!names[kDefaultArmourSlot].empty()) SetDefaultArmour(IndexOfName(templates, names[kDefaultArmourSlot]));
    if (!names[kEnemyArmourSlot].empty()) enemyArmourIndex = IndexOfName(templates, names[kEnemyArmourSlot]);
    // The root record sets them again from the active squad's entry.
    squadInventory = nullptr;
    // The squad id itself is kept as loaded; only the links that depend on the squad are cleared.
    squadArmourIndex = -1;
    LoadSituationVideos(true);
    // Only the number is saved, so name and nick are made again here, after the character template
    // that supplies their formats has been resolved. A number of 0 means there is nothing to
    // rebuild.
    if (robotNumber != 0) SetRobotNumber(robotNumber);
}

int CVYXUnit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // The fields refer to these shared slots, not to the pointers themselves. The nested trainings
    // use a scratch text of their own, so saving them in the middle of this record does not
    // disturb the names.
    std::array<std::string, 5>& names = serializerScratch.vyxUnit;
    bool* marks = missionMarks.data();
    // Combat values have no field here, and neither do the squad and tactical inventories, so a
    // loaded unit has to get them from elsewhere. Each mission mark is stored under its own field
    // name, and the enum only picks its place in the array.
    return vyx::SharedRecord(
        *this, flags, archive, "VYXUnit", name, groupMask, jrx::MDSField("id", id),
        jrx::MDSField("subRaceStringId", names[kSubRaceSlot]),
        jrx::MDSField("characterTemplateStringId", names[kCharacterSlot]),
        jrx::MDSField("enemyUnitTemplateStringId", names[kEnemyUnitSlot]),
        jrx::MDSField("defaultArmourStringId", names[kDefaultArmourSlot]), jrx::MDSField("isHumanoid", isHumanoid),
        jrx::MDSField("activeUnitSquadId", activeUnitSquadId),
        jrx::MDSField("enemyArmourStringId", names[kEnemyArmourSlot]),
        jrx::MDSField("enemyInventory", enemyInventory), jrx::MDSField("trainings", trainings),
        jrx::MDSField("attrSkillList", attrSkillList), jrx::MDSField("health", health),
        jrx::MDSField("experienceMng", experienceMng), jrx::MDSField("effectMng", effectMng),
        jrx::MDSField("robotNumber", robotNumber), jrx::MDSField("enemiesKilled", enemiesKilled),
        jrx::MDSField("missionsCount", missionsCount),
        jrx::MDSField("mission_defend_main_base_rebelion", marks[kDefendMainBaseRebelion]),
        jrx::MDSField("mission_defend_main_base", marks[kDefendMainBase]),
        jrx::MDSField("mission_main_base_veskaran", marks[kMainBaseVeskaran]),
        jrx::MDSField("mission_main_base_expedition", marks[kMainBaseExpedition]),
        jrx::MDSField("mission_main_base_rebelion", marks[kMainBaseRebelion]),
        jrx::MDSField("mission_gate_activation", marks[kGateActivation]),
        jrx::MDSField("mission_gate_deactivation", marks[kGateDeactivation]),
        jrx::MDSField("mission_beasts_gate", marks[kBeastsGate]), jrx::MDSField("mission_chitan2", marks[kChitan2]),
        jrx::MDSField("mission_chitan1", marks[kChitan1]),
        jrx::MDSField("mission_first_excavation", marks[kFirstExcavation]),
        jrx::MDSField("mission_aquaduct_defence", marks[kAquaductDefence]));
}
