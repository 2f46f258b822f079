/*
 * Builds the people's window texts, and after a battle records the facts that the biographies
 * later tell. RecordMissionResults stores kills, mission counts and mission flags on the units;
 * GetBiography reads the count and flags back and compares the person with the rest of the roster.
 * The role line and info text show current state only. The text functions clear their output first
 * and leave it empty when the person lacks what they need.
 */
#include "StratGameLib/people/PeopleTexts.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/PersonHome.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/fractions/Fractions.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/MiscellaneousTextList.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/texts/CommonTextLines.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

using texts::CTextBuilder;
using texts::ETextMark;

// This table and the next are indexed by experience kind, 0 soldier, 1 scientist, 2 technician, so
// the order must not change.
const char* const kRoleKeys[] = {"PEOPLE_SOLDIER", "PEOPLE_SCIENTIST", "PEOPLE_TECHNICIAN"};
const char* const kBestKeys[] = {"Bio_best_soldier", "Bio_best_scientist", "Bio_best_technician"};
// Indexed by mission mark: MissionMark yields the index and AppendMissionFlags reads the key with
// it. A new mark needs its key at the same position, as a missing one would leave a null pointer
// here.
const char* const kMarkKeys[CVYXUnit::kMissionMarks] = {"Bio_mission_defend_main_base_rebelion",
                                                        "Bio_mission_defend_main_base",
                                                        "Bio_mission_main_base_veskaran",
                                                        "Bio_mission_main_base_expedition",
                                                        "Bio_mission_main_base_rebelion",
                                                        "Bio_mission_gate_activation",
                                                        "Bio_mission_gate_deactivation",
                                                        "Bio_mission_beasts_gate",
                                                        "Bio_mission_chitan2",
                                                        "Bio_mission_chitan1",
                                                        "Bio_mission_first_excavation",
                                                        "Bio_mission_aquaduct_defence"};
// Mission lines after which only the first two flags still show.
constexpr int kMissionLines = 3;

bool IsAnyOf(const CBasePlatBuilding& building, std::initializer_list<const char*> ids)
{
    return std::any_of(ids.begin(), ids.end(), [&](const char* id) { return building.IsOf(id); });
}

// The status key of a person at its building, null for no status line.
const char* StatusKey(const CStratUnit& person, const CVYXUnit& unit, const CBasePlatBuilding& home)
{
    // The first matching test wins, so their order is the priority: a dead person housed in the
    // lab is out, not ready.
    if (unit.GetHealth().IsDead()) return "STATUS_OUT";
    std::vector<CBasePlatBuilding*> building;
    // The list is filled only for someone housed in this bay, so it is non-empty just when that
    // person's bay applies and something is being built.
    if (home.IsOf("Bay-c")) GBase()->GetBuildingsInConstruction(building);
    if (!building.empty()) return "STATUS_TERRAIN";
    if (person.location == slSoldierCraft) return "STATUS_MISSION";
    if (person.location == slScientistVehicle || person.location == slTechnicianVehicle) return "STATUS_TERRAIN";
    const CResearchManager* research = GResearchManager();
    const CManufactureManager* manufacture = GManufactureManager();
    // Being assigned to research or manufacture, or staying in a training building, counts as
    // working. This must precede the next test, or an assigned scientist in the lab would show as
    // ready.
    if ((research && research->IsScientistAssigned(person.GetId())) ||
        (manufacture && manufacture->IsTechnicianAssigned(person.GetId())) ||
        IsAnyOf(home, {"Training-m", "Training-s", "Training-t"}))
        return "STATUS_WORKING";
    if (IsAnyOf(home, {"Bay-t", "Bay-s", "Bay-c", "Lab", "Workshop"})) return "STATUS_READY";
    // The ward alone means injured, whereas in the living quarters the wounds decide between
    // injured and idle. Other buildings give null, and GetInfoText then leaves out the status and
    // the building's name.
    if (home.IsOf("Ward") || (home.IsOf("Living") && unit.GetHealth().IsBadlyWounded())) return "STATUS_INJURED";
    return home.IsOf("Living") ? "STATUS_IDLE" : nullptr;
}

// A person out of the game or wounded is a warning in the people's texts.
bool IsWarningStatus(const char* key)
{
    // Compares the characters and not the pointers, because equal literals need not share an
    // address.
    return std::strcmp(key, "STATUS_OUT") == 0 || std::strcmp(key, "STATUS_INJURED") == 0;
}

// A person without a record of this kind has level 0, which GetInfoText treats as not having the
// role.
int Level(const CStratUnit& person, int kind)
{
    const CUnitExperience* record = person.GetExperience(kind);
    return record ? record->GetCurrentLevel() : 0;
}

void AppendRoleLine(CTextBuilder& builder, const CStratUnit& person, int kind)
{
    CVYXUnit& unit = *person.GetUnit();
    // Kept here: the format values point into it.
    const tvk::CMLString progress = person.GetExperience(kind)->GetExperienceText();
    // Every role passes level, progress and the number of completed trainings; the soldier adds
    // maximum health and permanent damage, so its text receives five values and the others three.
    std::vector<db::SFormatValue> values = {Level(person, kind), progress.GetWide(),
                                            unit.GetTrainings().CountCompleted(kind)};
    if (kind == CUnitExperience::kSoldier) {
        values.emplace_back(unit.GetHealth().GetMaximum());
        values.emplace_back(unit.GetHealth().GetDamage(CUnitHealth::kPermanent));
    }
    builder.Break().Formatted(kRoleKeys[kind], values).Break();
}

// "<BR>" and the miscellaneous text `name`, formatted with `values` when given.
void AppendBio(CTextBuilder& builder, const char* name, const std::vector<db::SFormatValue>& values = {})
{
    const CMiscellaneousTextList* list = GetMiscellaneousTextList();
    const SubMiscellaneousText* record = list ? list->Find(name) : nullptr;
    // Leaves before the break is written, so a missing text does not produce an empty line.
    if (!record) return;
    builder.Break();
    // A text without values is added as it stands and does not pass through the format check.
    if (values.empty())
        builder.Text(record->text);
    else
        builder.Wide(db::FormatChecked(record->text.GetWide(), values, name));
}

// Whether nobody else of the roster has more of `value`, or (with `strict`) as much.
template <typename Value>
bool IsBest(const CStratUnit& person, Value value, bool strict)
{
    const CStratBarracks* barracks = GStratBarracks();
    const auto mine = value(person);
    // With points 120, 120 and 90, the first two are both best when not strict and neither is when
    // strict. Someone with nobody to compare with is best in both cases. The barracks must exist;
    // GetBiography checks that before calling.
    return std::none_of(barracks->units.begin(), barracks->units.end(), [&](const auto& other) {
        return other && other.get() != &person && other->GetUnit() &&
               (strict ? value(*other) >= mine : value(*other) > mine);
    });
}

// Unlike IsBest, this counts roster entries that have no unit, so such an entry is enough to make
// a person not alone.
bool IsAlone(const CStratUnit& person)
{
    const CStratBarracks* barracks = GStratBarracks();
    return std::none_of(barracks->units.begin(), barracks->units.end(),
                        [&](const auto& other) { return other && other.get() != &person; });
}

// The completed training of `kind` the biography names: the one with the
// most points (the first of equals), or the first in table order for a
// person alone in the roster; null for none.
const SubTraining* LevelTraining(const CStratUnit& person, int kind)
{
    CUnitTrainingList& trainings = person.GetUnit()->GetTrainings();
    const bool alone = IsAlone(person);
    const SubTraining* chosen = nullptr;
    for (int i = 0; i < trainings.GetCount(); ++i) {
        const CUnitTraining* entry = trainings.GetTraining(i);
        const SubTraining* record = entry->GetRecord();
        // A kind other than 1 is judged by the technician's permission, so the function is meant
        // for scientist and technician only.
        const bool allowed = record && (kind == 1 ? record->isallowedforscientist : record->isallowedfortechnician);
        if (!allowed || !entry->IsCompleted()) continue;
        if (alone) return record;
        if (!chosen || record->pointsneeded > chosen->pointsneeded) chosen = record;
    }
    return chosen;
}

// Takes a person so that it can serve as the measure handed to IsBest.
float Stealth(const CStratUnit& person)
{
    return person.GetUnit()->GetAttrSkillList().GetAtomicSkillValue(
        CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kStealthCommon));
}

void AppendMissionFlags(CTextBuilder& builder, const CVYXUnit& unit)
{
    int lines = 0;
    for (int mark = 0; mark < CVYXUnit::kMissionMarks; ++mark) {
        if (!unit.missionMarks[static_cast<size_t>(mark)]) continue;
        // Marks are visited in ascending order, so the earliest three win: with 2, 3, 4 and 5 set,
        // the line for 5 is dropped.
        if (mark > CVYXUnit::kDefendMainBase && lines >= kMissionLines) continue;
        AppendBio(builder, kMarkKeys[mark]);
        // Counts each flag handled, even if its text was not found.
        ++lines;
    }
}

// The flag a mission gives its people, -1 for none.
int MissionMark(const CMission& mission)
{
    if (mission.type == mtStory) {
        // Indexed by storyType in the order first gate, first moon, second moon, main gate; 1
        // therefore gives kChitan1. Conquest (4) and none (5) lie outside the range and give no
        // flag.
        const int marks[] = {CVYXUnit::kGateActivation, CVYXUnit::kChitan1, CVYXUnit::kChitan2, CVYXUnit::kBeastsGate};
        return mission.storyType >= 0 && mission.storyType < 4 ? marks[mission.storyType] : -1;
    }
    const SubPlacepurposestype* purpose = mission.GetPlacePurposeType();
    // The two main base purposes are tested before the mission type, so they decide for every type
    // except mtStory, which has already returned.
    if (purpose && purpose->name == "HumanMainBase") return CVYXUnit::kDefendMainBase;
    if (purpose && purpose->name == "VeskaranMainBase") return CVYXUnit::kMainBaseVeskaran;
    const CFractions* fractions = GFractions();
    // Gate missions earn the flag only once the ferals' gate theory is researched; before that
    // they leave no trace in the biography.
    if (mission.type == mtGateDefense || mission.type == mtGateDestroy)
        return fractions && fractions->ferals.gateTheoryResearched ? CVYXUnit::kGateDeactivation : -1;
    CTerritoryList* territories = GTerritoryList();
    if (mission.type != mtAttack || !territories || !fractions || !mission.IsTerritoryOffsValid()) return -1;
    const int offs = mission.GetTerritoryOffs();
    // The owner is read at the moment of the call, so an attack on a main base is recognised only
    // while the territory still belongs to the fraction attacked.
    const int owner = territories->GetByOffset(offs)->GetOwner();
    const CFraction* fraction = FractionOf(owner);
    // An attack counts only if the territory is its owner's main base; taking another territory of
    // the same fraction gives -1.
    if (!fraction || fraction->GetMainBaseTerritoryOffs() != offs) return -1;
    return owner == gsRetRebel        ? CVYXUnit::kMainBaseRebelion
           : owner == gsRetExpedition ? CVYXUnit::kMainBaseExpedition
                                      : -1;
}

}  // namespace

void GetRoleLine(const CStratUnit& person, int kind, tvk::CMLString& text)
{
    text = tvk::CMLString();
    // The range test keeps the kind within the three role keys.
    if (!person.GetUnit() || kind < 0 || kind > 2) return;
    CTextBuilder builder;
    AppendRoleLine(builder, person, kind);
    builder.Finish(text);
}

void GetInfoText(const CStratUnit& person, tvk::CMLString& text)
{
    text = tvk::CMLString();
    const CVYXUnit* unit = person.GetUnit();
    const CBasePlatBuilding* home = HomeOf(person);
    if (!unit || !home) return;
    CTextBuilder builder;
    builder.Open(ETextMark::kHeading)
        .Formatted("PEOPLE_NAME", {unit->GetName().GetWide()})
        .Close(ETextMark::kHeading)
        .Break();
    builder.Formatted("PEOPLE_NICK", {unit->GetNick().GetWide()}).Break();
    if (const char* status = StatusKey(person, *unit, *home)) {
        const ETextMark mark = IsWarningStatus(status) ? ETextMark::kWarning : ETextMark::kName;
        builder.Break().Open(mark).Line(status).Close(mark).Break();
        // The building's name follows the status only for living people who are not robots.
        if (!unit->GetHealth().IsDead() && !unit->IsRobot() && home->GetTemplate())
            builder.Text(home->GetTemplate()->GetName()).Break();
    }
    int first = -1;
    for (int kind = 0; kind < 3; ++kind)
        if (Level(person, kind) > 0 && (first < 0 || Level(person, kind) > Level(person, first))) first = kind;
    if (first >= 0) AppendRoleLine(builder, person, first);
    for (int kind = 0; kind < 3; ++kind)
        if (kind != first && Level(person, kind) > 0) AppendRoleLine(builder, person, kind);
    builder.Finish(text);
}

void GetBiography(const CStratUnit& person, tvk::CMLString& text)
{
    text = tvk::CMLString();
    const CVYXUnit* unit = person.GetUnit();
    const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
    // IsBest and IsAlone use the barracks without checking, so this test must stay ahead of them.
    if (!character || !GStratBarracks()) return;
    // The builder starts from the character's own biography, and everything below is added after
    // it.
    CTextBuilder builder(character->GetBiographyText());
    // Sets the order of the lines only; the key is still picked by kind.
    const int order[] = {CUnitExperience::kScientist, CUnitExperience::kTechnician, CUnitExperience::kSoldier};
    for (int kind : order) {
        const auto points = [kind](const CStratUnit& p) { return p.GetExperience(kind)->GetExperience(); };
        if (IsBest(person, points, false)) AppendBio(builder, kBestKeys[kind]);
    }
    if (unit->missionsCount > 0) AppendBio(builder, "Bio_missions", {unit->missionsCount});
    if (const SubTraining* training = LevelTraining(person, CUnitExperience::kScientist))
        AppendBio(builder, "Bio_sci_level", {training->nameText.GetWide()});
    if (const SubTraining* training = LevelTraining(person, CUnitExperience::kTechnician))
        AppendBio(builder, "Bio_tech_level", {training->nameText.GetWide()});
    // Strict, so people who share the top stealth value both go without the line.
    if (IsBest(person, Stealth, true)) AppendBio(builder, "Bio_stealth_champion");
    AppendMissionFlags(builder, *unit);
    const bool dead = unit->GetHealth().IsDead();
    // A dead person gets the closing death line instead of the injury line, though the retirement
    // line can still precede it.
    if (!dead && unit->GetHealth().IsBadlyWounded()) AppendBio(builder, "Bio_injured");
    if (person.retired)
        AppendBio(builder, character->name == GetStoryRole(srC).records[0] ? "Bio_retired" : "Bio_gone");
    if (dead) AppendBio(builder, "Bio_dead");
    builder.Finish(text);
}

void RecordMissionResults(const CMissionDebriefingInfo& debriefing)
{
    const CStratBarracks* barracks = GStratBarracks();
    CMissionList* missions = GMissionList();
    const CMissionListItem* active = missions ? missions->GetActiveItem() : nullptr;
    // Worked out once for the whole mission. Without an active mission it is -1, and kills and
    // mission counts are still recorded.
    const int mark = active ? MissionMark(*active) : -1;
    if (!barracks) return;
    for (const std::unique_ptr<CStratUnit>& person : barracks->units) {
        CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        if (!unit) continue;
        for (const SUnitDebriefingInfo& record : debriefing.unitsInfo) {
            if (record.unitId != unit->GetId()) continue;
            unit->enemiesKilled += static_cast<int>(record.killedUnits.size());
            // Each record with the unit's id adds its kills and one mission, so the count relies
            // on a unit being listed once per debriefing.
            ++unit->missionsCount;
            // Flags are only ever set here, so earning the same one again changes nothing.
            if (mark >= 0) unit->missionMarks[static_cast<size_t>(mark)] = true;
        }
    }
}
