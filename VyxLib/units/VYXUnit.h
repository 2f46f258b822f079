#pragma once
// A person or creature of the campaign: a soldier, scientist or technician
// of the player, a robot, or an enemy unit made for a battle. It lives in
// the barracks for the whole campaign and both game layers read it. It
// stores what defines a person between battles (the database templates it
// was made from, its equipment choice, trainings, attributes and skills,
// health, experience, effects and campaign counters) in parts that each
// keep a pointer back to it.
//
// Database records are held by pointer into the current database's tables
// and saved by name (BeforeSave / AfterLoad through the shared scratch
// texts), so units are saved and loaded one at a time.
#include <array>
#include <memory>

#include "VyxLib/database/TypeListRecords.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/units/EffectManager.h"
#include "VyxLib/units/UnitAttrSkills.h"
#include "VyxLib/units/UnitCombatValues.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/UnitTrainings.h"
#include "tvk/strings/MLString.h"

struct Race;
struct SubSubrace;
struct SubCharacter;
struct SubEnemyunit;
struct SubItemTemplate;
struct SubArmour;
class CItem;
class CSoundSet;
namespace jrx {
class CBasicModel;
}

// Race kinds and the sub-race kinds the unit tests, as the database derives them from the names.
enum ERaceKind : int {
    kRaceOther = 0,
    kRaceHuman = 1,
    kRaceVorekan = 2,
    kRaceVeskaran = 3,
    kRaceFeral = 4,
    kRaceRobot = 5
};
enum ESubRaceKind : int { kSubRaceRobotMech = 11 };

class CVYXUnit {
public:
    // The story missions whose mark a unit that returned from them carries, in saved order.
    enum EMissionMark : int {
        kDefendMainBaseRebelion,
        kDefendMainBase,
        kMainBaseVeskaran,
        kMainBaseExpedition,
        kMainBaseRebelion,
        kGateActivation,
        kGateDeactivation,
        kBeastsGate,
        kChitan2,
        kChitan1,
        kFirstExcavation,
        kAquaductDefence,
        kMissionMarks
    };

    // A unit with barracks id `id`, reset; a unit for loading has id -1.
    explicit CVYXUnit(int id);
    CVYXUnit();
    ~CVYXUnit();
    CVYXUnit(const CVYXUnit&) = delete;
    CVYXUnit& operator=(const CVYXUnit&) = delete;

    // Back to a unit without templates, squad or counters; the parts stay as they are.
    void Reset();
    // Make the unit from a database record; an index outside its table
    // leaves the unit reset.
    void CreateFromCharacterTemplate(int characterIndex);
    void CreateFromEnemyUnitTemplate(int enemyUnitIndex);
    void CreateBySubRace(int subRaceIndex);
    // The generator of the sub-race's armour choice at creation: one for the
    // process, seeded from every new game's seed and saved with the game.
    static CStratRandom& GetArmourRandom();
    // The sub-race, its race and whether the unit is humanoid (race kinds 1
    // to 4 and the mech sub-race).
    void SetSubRace(int subRaceIndex);

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    int GetSerialNumber() const { return serialNumber; }
    const Race* GetRace() const { return race; }
    const SubSubrace* GetSubRace() const { return subRace; }
    const SubCharacter* GetCharacterTemplate() const { return characterTemplate; }
    const SubEnemyunit* GetEnemyUnitTemplate() const { return enemyUnitTemplate; }
    const SubItemTemplate* GetDefaultArmour() const { return defaultArmour; }
    bool IsHumanoid() const { return isHumanoid; }
    // The family of the character's unit part, null when there is none.
    const SubFamily* GetFamily() const;

    // The enemy template's name; a robot's own name; the character's name;
    // else the empty unit name. GetNick likewise.
    const tvk::CMLString& GetName() const;
    const tvk::CMLString& GetNick() const;
    // Stores the robot number and makes the robot's name and nick from the
    // character's texts used as formats with the number ("%d" shows it).
    void SetRobotNumber(int n);
    int GetRobotNumber() const { return robotNumber; }

    bool IsHuman() const;
    bool IsRobot() const;
    bool IsAlien() const;
    bool IsOrganic() const;
    bool IsSoldier() const;
    bool IsScientist() const;
    bool IsTechnician() const;

    // Equipment (UnitEquipment.cpp). Inside the active squad the unit wears
    // its member entry's armour and inventory; outside any squad an own
    // inventory; in a battle the tactical game may set a third. Every change
    // keeps the armour's, the add-ons' and the held weapons' effects in step.

    // The first present of the tactical, squad and own inventory.
    Inventory* GetActiveInventory() const;
    // The armour in the active squad, else the own one; -1 for none.
    int GetActiveArmourIndex() const { return squadArmourIndex != -1 ? squadArmourIndex : enemyArmourIndex; }
    // A new own inventory with the armour; false for a template without
    // armour data or while the unit has a squad inventory.
    bool EquipArmour(int itemTemplateIndex);
    // The armour of the squad member entry, or the own armour outside a squad.
    bool SetArmour(int itemTemplateIndex);
    void EquipDefaultArmour();
    // The sub-race's entry for the active armour, null when none.
    const SubArmour* GetArmourVariant() const;
    const SubItemTemplate* GetCorpseTemplate() const;
    bool GetArmourModelFileName(int itemTemplateIndex, tvk::CString& fileName) const;
    // Leaves the squad, then takes the squad `squadId` (-1: none) from the
    // barracks; effects follow unless `skipEffects`.
    void SetActiveSquad(int squadId, bool skipEffects, bool removeOldEffects);
    // After a load: the squad's inventory and armour again, effects recomputed.
    void RelinkActiveSquad();
    void ApplyArmourEffect();
    void RemoveArmourEffect();
    void ApplyInventoryEffects();
    void RemoveInventoryEffects();
    // The weapons first in the hand slots take (release) this unit as holder.
    void AssignHeldWeapons();
    void ReleaseHeldWeapons();
    // The handling group allows it (common, or the unit's EquipHandlingNew
    // bit) and, with `checkStoryEntity` for a character, its story entity is active.
    // The design calls this CanUseItemTemplate.
    bool CanUseItem(const SubItemTemplate* itemTemplate, bool checkStoryEntity) const;
    bool CanUseItem(const CItem* item, bool checkStoryEntity) const;
    bool IsDualWielding() const;
    // The weapon animation types of the animation subjects: carrying (the
    // hand does not change it) and shooting in `stance` (2 lying).
    int GetWeaponAnimTypeCarry(int hand) const;
    int GetWeaponAnimTypeShoot(int stance) const;

    // With a sub-race: attribute and skill values, combat values and maximum health, in that order.
    void RecomputeDerived();
    // The effect manager's signal after a recompute of the modifiers.
    void OnModifiersChanged();
    void PrintInfoToConsole() const {}

    CUnitTrainingList& GetTrainings() { return trainings; }
    CUnitAttrSkillList& GetAttrSkillList() { return attrSkillList; }
    CUnitHealth& GetHealth() { return health; }
    const CUnitHealth& GetHealth() const { return health; }
    CUnitExperienceMng& GetExperienceMng() { return experienceMng; }
    const CUnitExperienceMng& GetExperienceMng() const { return experienceMng; }
    CUnitCombatValues& GetCombatValues() { return combatValues; }
    const CUnitCombatValues& GetCombatValues() const { return combatValues; }
    CEffectManager& GetEffectMng() { return effectMng; }
    const CEffectManager& GetEffectMng() const { return effectMng; }

    // The save hooks around the record "VYXUnit": the record names go to
    // and come from the shared scratch texts.
    void BeforeSave();
    void BeforeLoad();
    void AfterLoad();
    // The own inventory (outside any squad), null when none.
    Inventory* GetEnemyInventory() const { return enemyInventory.get(); }
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    // Situation videos and sounds (UnitSituationMedia.cpp). A character
    // takes them from its own folder and sound row, any other unit from its
    // sub-race's entry for the armour it wears. Situations are addressed by
    // their position in the situation table; variants count from 1, and -1
    // draws one from the presentation's generator.

    // Loads the videos of every situation (only "Idle" and "Speech" with
    // `idleAndSpeechOnly`) as shared models; places already loaded stay.
    void LoadSituationVideos(bool idleAndSpeechOnly);
    // Gives every loaded video back to the model manager and empties the rows.
    void ReleaseSituationVideos();
    // `file` becomes "<folder>/<situation name><variant>.txt", or empty when
    // the situation has no name, no alternatives or the unit no folder for it.
    void GetSituationVideoFile(int situationIndex, tvk::CString& file, int variant) const;
    // The loaded video, null when none.
    jrx::CBasicModel* GetSituationVideo(int situationIndex, int variant) const;
    jrx::CBasicModel* GetSituationVideoById(int situationId, int variant) const;
    // The sound set of a variant, null when the unit's row has none.
    CSoundSet* GetSituationSound(int situationIndex, int variant) const;
    int GetSituationSoundCount(int situationIndex) const;
    // One row per situation, one place per video alternative (null: not loaded).
    const std::vector<std::vector<jrx::CBasicModel*>>& GetSituationVideos() const { return situationVideos; }

    std::array<bool, kMissionMarks> missionMarks = {};
    int activeUnitSquadId = -1;
    int squadArmourIndex = -1;
    Inventory* squadInventory = nullptr;
    Inventory* tacticalInventory = nullptr;
    int enemyArmourIndex = -1;
    int enemiesKilled = 0;
    int missionsCount = 0;
    bool modelDirty = false;
    bool nakedMode = false;

private:
    void ConnectParts();
    // The steps every creator ends with: race abilities, derived values, videos.
    void FinishCreation();
    void SetDefaultArmour(int itemTemplateIndex);
    // Every weapon in a hand slot of the active inventory after the modifiers changed.
    void RebuildHeldWeaponModes();
    // Every weapon of the registry that still names this unit as holder (a
    // clone carries its original's holder) lets go of it, leaving the unit's
    // effects alone: run while the unit goes.
    void ForgetWeaponsHoldingThis();
    // Runs `visit` on each hand slot's first item that is a weapon, with the slot.
    template <typename Visit>
    void ForEachHeldWeapon(Visit visit) const;

    int id = -1;
    int serialNumber = 0;
    const Race* race = nullptr;
    const SubSubrace* subRace = nullptr;
    const SubCharacter* characterTemplate = nullptr;
    const SubEnemyunit* enemyUnitTemplate = nullptr;
    const SubItemTemplate* defaultArmour = nullptr;
    bool isHumanoid = true;
    std::unique_ptr<Inventory> enemyInventory;
    CUnitTrainingList trainings;
    CUnitAttrSkillList attrSkillList;
    CUnitHealth health;
    CUnitExperienceMng experienceMng;
    CUnitCombatValues combatValues;
    CEffectManager effectMng;
    int robotNumber = 0;
    std::vector<std::vector<jrx::CBasicModel*>> situationVideos;
    tvk::CMLString robotName;
    tvk::CMLString robotNick;
};

// Whether the unit at `index` of the barracks is a soldier, scientist or
// technician; false for an empty entry.
// The design calls this IsUnitSoldier.
bool IsUnitSoldierByIndex(int index);
// The design calls this IsUnitScientist.
bool IsUnitScientistByIndex(int index);
// The design calls this IsUnitTechnician.
bool IsUnitTechnicianByIndex(int index);
