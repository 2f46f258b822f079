/*
 * Takes one placed weapon from Place through its activation delay to going off or being defused.
 * Update drives the normal course: it waits out the delay, activates, then lets a mine watch
 * hostile units and the squad look for it. Hit, Defuse and SetDetectedByPlayer cut in from
 * outside. The flags activated, triggered and defused carry the state between these calls; once
 * triggered or defused is set, Update and Hit do nothing more and the object waits for its manager
 * to destroy it.
 */
#include "TactGameLib/combat/AutonomWeapon.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/combat/AutonomWeaponMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/WorldUnits.h"
#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/MarkerModels.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/texts/RichTextStyle.h"

namespace {

constexpr float kDefaultTriggerDistance = 500.0f;
constexpr float kFlatSize = 50.0f;
constexpr float kModelLift = 5.0f;
constexpr float kSignLift = 100.0f;
constexpr int32_t kEnemy = 2;
constexpr size_t kEmVisionKind = 6;
constexpr const char* kAlliedSign = "Sign mine alies";
constexpr const char* kEnemySign = "Sign mine enemy";

TactGame* WeaponGame() { return TactGame::GetTactGame(); }

int32_t WeaponNow() { return WeaponGame() ? WeaponGame()->gameTick : 0; }

TactUnit* WeaponUnit(int32_t id)
{
    UnitMng* units = WeaponGame() ? TactGame::GetUnitMng() : nullptr;
    return units ? units->GetUnit(id) : nullptr;
}

int32_t Relation(int32_t first, int32_t second)
{
    const CTactGameSideMng* sides = WeaponGame() ? TactGame::GetTactGameSideMng() : nullptr;
    return sides ? sides->GetRelationById(first, second) : static_cast<int32_t>(kRelationUnknown);
}

TactScene* WeaponScene() { return WeaponGame() ? TactGame::GetTactScene() : nullptr; }

}  // namespace

// An itemId of -1 means that no use of an item is held. Place keeps it at -1 until AcquireItem has
// run, so a weapon whose placing failed releases nothing.
CAutonomWeaponInfo::~CAutonomWeaponInfo()
{
    DeleteModel();
    if (CItemManager* items = GetItemManager(); items && itemId != -1) items->ReleaseItem(itemId);
}

// Gives null unless the item is a weapon whose current mode has an autonom record, so a caller
// that got a mode may read mode->autonom unchecked.
const SubWAM* CAutonomWeaponInfo::Mode() const
{
    const CItemManager* items = GetItemManager();
    const CItem* item = items ? items->GetItem(itemId) : nullptr;
    const SubWAM* mode = item && item->IsWeapon() ? item->weapon.GetCurrentMode() : nullptr;
    return mode && mode->autonom ? mode : nullptr;
}

bool CAutonomWeaponInfo::Place(int32_t owner, int32_t item, const SFieldId& field)
{
    ownerUnitId = owner;
    fieldId = field;
    placedTick = WeaponNow();
    TactUnit* unit = WeaponUnit(owner);
    if (!unit) return false;
    ownerUnitSideId = unit->GetSide() ? unit->GetSide()->id : -1;
    // The item is kept only once its use is taken: the destructor gives it back.
    itemId = item;
    // Mode reads the member, so the id is lent to it for this call and taken back before the next
    // early return can reach the destructor. CreateModel below needs the same.
    const SubWAM* mode = Mode();
    itemId = -1;
    const FieldMng* grid = WeaponGame() ? TactGame::GetFieldMng() : nullptr;
    if (!mode || !grid || !grid->GetField(field)) return false;
    isMine = mode->autonom->ismine;
    triggerDistance = mode->radius ? mode->radius->radius * kMetres : kDefaultTriggerDistance;
    timeToActivate = mode->autonom->timetoactivate;
    position = grid->GetFieldPositionById(field);
    // Has to come before CreateModel, which ends in ShowModel and shows or hides the new model by
    // this flag. It needs ownerUnitSideId, set above.
    detectedByPlayer = IsKnownToPlayerSide();
    itemId = item;
    const bool modelMade = CreateModel();
    itemId = -1;
    if (!modelMade) return false;
    activated = triggered = defused = false;
    itemId = GetItemManager()->AcquireItem(item)->id;
    BuildVisibilityInfo(*mode);
    ++unit->GetStats()->minesPlaced;
    return true;
}

bool CAutonomWeaponInfo::IsKnownToPlayerSide() const { return Relation(kSidePlayer, ownerUnitSideId) != kEnemy; }

bool CAutonomWeaponInfo::IsHostile(const TactUnit& unit) const
{
    const CTactGameSide* side = unit.GetSide();
    return !side || Relation(side->id, ownerUnitSideId) == kEnemy;
}

// A battle without a scene (tools, headless tests) keeps its weapons
// without models; with a scene a model that cannot be made fails the
// placing.
bool CAutonomWeaponInfo::CreateModel()
{
    DeleteModel();
    TactScene* scene = WeaponScene();
    if (!scene || !scene->GetScene()) return true;
    const Field* cell = TactGame::GetFieldMng()->GetField(fieldId);
    const CItemManager* items = GetItemManager();
    const CItem* item = items ? items->GetItem(itemId) : nullptr;
    if (!cell || !cell->node || !item) return false;
    jrx::SMat4_4 world(1.0f);
    if (!TactGame::GetGroundMatrix(position, kFlatSize, kFlatSize, 0.0f, world)) world = jrx::SMat4_4(1.0f);
    // The heading is random and not saved, so a model made again after loading may point
    // elsewhere.
    world.RotateDeg(static_cast<float>(NRand(TactGame::GetRandom(), 360)), {0.0f, 0.0f, 1.0f});
    world.SetTranslation(position + jrx::SVec3{0.0f, 0.0f, kModelLift});
    model = item->CreateModel(scene, cell->node, nullptr, -1, 0);
    if (!model) return false;
    const jrx::SMat4_4 local = markers::RelativeTo(cell->node, world);
    scene->SetNodeTransform(model, &local);
    const CPGraphicList* graphics = GetPGraphicList();
    const std::string file = graphics ? graphics->GetFile(IsKnownToPlayerSide() ? kAlliedSign : kEnemySign) : "";
    jrx::SMat4_4 sign(1.0f);
    // The sign starts from an unrotated matrix and is made relative to the model only after the
    // model has its transform. That cancels the slope and the random heading, so it stands
    // upright, 5 + 100 = 105 above position.
    sign.SetTranslation(position + jrx::SVec3{0.0f, 0.0f, kModelLift + kSignLift});
    const jrx::SMat4_4 signLocal = markers::RelativeTo(model, sign);
    scene->AddModelFromFiles(model, nullptr, file.c_str(), nullptr, nullptr, "Mark", &signLocal, 0, false);
    ShowModel();
    return true;
}

void CAutonomWeaponInfo::DeleteModel()
{
    if (!model) return;
    if (TactScene* scene = WeaponScene()) scene->DeleteNode(model);
    model = nullptr;
}

void CAutonomWeaponInfo::ShowModel()
{
    TactScene* scene = WeaponScene();
    if (!model || !scene) return;
    if (detectedByPlayer)
        scene->ShowNode(model);
    else
        scene->HideNode(model);
}

// Sizes the list by the number of types but fills it by kind: a type with index 2 and kind 5 in a
// table of 7 goes to entry 5 as {2, coef, false}. A kind outside the list is left out, and when
// two types share a kind the later one stays.
void CAutonomWeaponInfo::BuildVisibilityInfo(const SubWAM& mode)
{
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    const int32_t count = types ? static_cast<int32_t>(types->list.size()) : 0;
    visibilityInfoList.assign(static_cast<size_t>(count), SVisibilityInfo{});
    for (int32_t i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(types->GetItem(i)->visibilityKind);
        if (k >= visibilityInfoList.size()) continue;
        const int entry = mode.autonom->FindVisibilityType(i);
        const float coef = entry >= 0 ? mode.autonom->ListOfVisibilityType[static_cast<size_t>(entry)].shiningcoef : 0;
        visibilityInfoList[k] = {i, coef, false};
    }
}

// True when the weapon went off at activation.
bool CAutonomWeaponInfo::Activate()
{
    activated = true;
    if (!isMine) Trigger();
    return triggered;
}

void CAutonomWeaponInfo::Update()
{
    if (defused || triggered) return;
    if (!activated) {
        const float rate = WeaponGame() ? WeaponGame()->baseTickRate : 0.0f;
        const int32_t now = WeaponNow();
        const bool never = now == kTickNever || placedTick == kTickNever;
        const int64_t elapsed = never ? kTickNever : std::max<int64_t>(0, int64_t{now} - placedTick);
        // Ticks become tenths of a second and must exceed the delay: with timeToActivate 30 and 20
        // ticks a second, 60 ticks give 60 * 10 / 20 = 30 and still wait, 61 give 30.5 and
        // activate. Without a positive rate the weapon stays inactive.
        if (!(rate > 0.0f) || !(static_cast<float>(timeToActivate) < static_cast<float>(elapsed) * 10.0f / rate))
            return;
        if (Activate()) return;
    }
    // Tested after the activation, so a device whose owner is gone still goes off when its delay
    // ends.
    if (!WeaponUnit(ownerUnitId)) return;
    WatchEnemies();
    if (triggered) return;
    if (WeaponNow() % CAutonomWeaponMng::kPhases == id % CAutonomWeaponMng::kPhases) DetectByPlayer();
    ShowModel();
}

// A spared unit may walk away without setting the mine off. This takes the right race, a unit
// outside the player's squad and a mine that shines in the kind of kEmVisionKind; a list too short
// for that kind spares nobody.
bool CAutonomWeaponInfo::IsSpared(const TactUnit& enemy) const
{
    const CVYXUnit* record = enemy.GetVYXUnit();
    const bool veskaran = record && record->GetRace() && record->GetRace()->raceKind == kRaceVeskaran;
    return !enemy.IsInPlayerSquad() && veskaran && visibilityInfoList.size() > kEmVisionKind &&
           visibilityInfoList[kEmVisionKind].shiningCoef > 0.0f;
}

// A unit is at first only noted, however near it is; the mine goes off when its distance grows
// between two looks. With triggerDistance 500, a unit at 520 is ignored, at 480 noted, at 450
// stored, and at 460 sets the mine off. A unit that stands still does not.
void CAutonomWeaponInfo::WatchEnemies()
{
    for (const std::unique_ptr<TactUnit>& enemy : TactGame::GetUnitMng()->GetUnits()) {
        if (!enemy->placed || !enemy->IsAlive() || !IsHostile(*enemy)) continue;
        const jrx::SVec3 offset = enemy->GetFieldPosition() - position;
        const float d = std::sqrt(SquaredLength(offset)) - enemy->GetParams()->GetTargetSize(-1, -1) * kMetres;
        auto near = std::find_if(nearEnemies.begin(), nearEnemies.end(),
                                 [&](const SNearEnemy& entry) { return entry.unitId == enemy->id; });
        if (near == nearEnemies.end()) {
            if (d <= triggerDistance) nearEnemies.push_back({enemy->id, d});
            continue;
        }
        if (d > near->distance && !IsSpared(*enemy)) return Trigger();
        near->distance = d;
    }
}

void CAutonomWeaponInfo::Trigger()
{
    // Set before the attack runs: a blast that comes back through CAutonomWeaponMng::Blast then
    // passes over this weapon instead of setting it off again.
    triggered = true;
    DeleteModel();
    SAttackSource source;
    source.attackerId = ownerUnitId;
    source.itemId = itemId;
    source.hand = TactUnit::kWeaponHand;
    source.tick = WeaponNow();
    source.standStance = source.moveStance = 0;
    source.sourceKind = SAttackSource::kPoint;
    source.point = position;
    CAttackResolution attack;
    PrepareAttackAtPoint(attack, source, BlastPoint(), true);
    ExecuteAttack(attack, true, true);
}

SImpactPoint CAutonomWeaponInfo::BlastPoint() const
{
    // The attack takes surface flags, not the cell's material code.
    const FieldMng* grid = WeaponGame() ? TactGame::GetFieldMng() : nullptr;
    const Field* cell = grid ? grid->GetField(fieldId) : nullptr;
    return {position + jrx::SVec3{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, cell ? GroundMaterialBit(cell->mat) : 0};
}

void CAutonomWeaponInfo::Hit(float amount)
{
    // Any positive amount is enough; its size has no further effect.
    if (!(amount > 0.0f) || defused || triggered) return;
    // An inactive device goes off inside Activate, and returning here keeps it from attacking
    // twice. A mine is only armed there and goes on to Trigger.
    if (!activated && Activate()) return;
    Trigger();
}

void CAutonomWeaponInfo::Defuse()
{
    // The item and the slot stay taken until Step reaches this slot and removes the weapon.
    defused = true;
    DeleteModel();
}

void CAutonomWeaponInfo::SetDetectedByPlayer(bool flag)
{
    detectedByPlayer = flag;
    ShowModel();
}

float CAutonomWeaponInfo::GetShiningCoef(int32_t typeIndex) const
{
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    // An index the table does not know ends here; in the search below, -1 would match entries that
    // no type has filled and give their default of 1.
    if (!types || !types->GetItem(typeIndex)) return 0.0f;
    for (const SVisibilityInfo& entry : visibilityInfoList)
        if (entry.visibilityTypeId == typeIndex) return entry.shiningCoef;
    return 0.0f;
}

bool CAutonomWeaponInfo::CreateSceneObject()
{
    const FieldMng* grid = WeaponGame() ? TactGame::GetFieldMng() : nullptr;
    const Field* cell = grid ? grid->GetField(fieldId) : nullptr;
    const CItemManager* items = GetItemManager();
    if (!cell || !cell->node || !items || !items->GetItem(itemId)) {
        DeleteModel();
        return false;
    }
    return CreateModel();
}

int SNearEnemy::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SNearEnemy", fieldName, objFlags, jrx::MDSField("unitId", unitId),
                            jrx::MDSField("distance", distance));
}

int SVisibilityInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SVisibilityInfo", fieldName, objFlags,
                            jrx::MDSField("visibilityTypeId", visibilityTypeId),
                            jrx::MDSField("shiningCoef", shiningCoef),
                            jrx::MDSField("detectedByPlayer", detectedByPlayer));
}

int CAutonomWeaponInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    // placedTick and nearEnemies are saved so that loading neither restarts the delay nor forgets
    // who came close. The model is left out; OnAfterLoad makes it again.
    return jrx::MDSRecordOf(
        this, flags, archive, "CAutonomWeaponInfo", fieldName, objFlags, MDSField("id", id), MDSField("itemId", itemId),
        MDSField("ownerUnitId", ownerUnitId), MDSField("ownerUnitSideId", ownerUnitSideId),
        MDSField("detectedByPlayer", detectedByPlayer), MDSField("activated", activated),
        MDSField("triggered", triggered), MDSField("defused", defused), MDSField("placedTick", placedTick),
        jrx::MDSRecordField("fieldId", fieldId), jrx::MDSVec3Field("position", &position.x), MDSField("isMine", isMine),
        MDSField("triggerDistance", triggerDistance), MDSField("timeToActivate", timeToActivate),
        MDSField("nearEnemies", nearEnemies, true), MDSField("visibilityInfoList", visibilityInfoList, true));
}
