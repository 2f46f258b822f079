/*
 * Implements the base's building lookups, the placing of people in wards and the periodic tick
 * that drives wards and constructions. Searches walk the platforms in array order, and buildings
 * are addressed either by pointer or by an id of platform coordinates and offset. On its turn the
 * tick runs AutoWard, which collects the built wards and gives each to FillWard, and then advances
 * the construction queue. People come from the strategic barracks, whose index is the person id
 * used throughout.
 */
#include "StratGameLib/base/Base.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr uint32_t kConstructionPhase = 17;
constexpr uint32_t kConstructionPeriod = 20;
// Equals the period above, so each pass accounts for the 20 ticks since the one before; change the
// two together.
constexpr float kConstructionStep = 20.0f;

// Each link of the options chain may be null, and a missing one counts as switched off.
bool IsAutoWardOn()
{
    const CGameOptions* options = GetGameOptions();
    return options && options->game && options->game->strat && options->game->strat->autoWard;
}

}  // namespace

CBase::CBase()
{
    for (int i = 0; i < kPlats; ++i) {
        // Inverse of the indexing in GetPlat: platform 7 gets row 1 and column 2, and 1 x 5 + 2 is
        // 7 again.
        plats[i].platX = i / kPlatsPerSide;
        plats[i].platY = i % kPlatsPerSide;
        plats[i].base = this;
    }
}

bool CBase::IsGameBase() const
{
    CStratGame* game = GStratGame();
    return game && &game->GetBase() == this;
}

// Does not empty `out` first, unlike FindBuiltBuildings, so a caller reusing a vector must clear
// it.
void CBase::CollectBuildings(CBasePlatBuilding::EMode mode, std::vector<CBasePlatBuilding*>& out)
{
    for (CBasePlat& plat : plats)
        for (CBasePlatBuilding& building : plat.buildings)
            if (building.mode == mode) out.push_back(&building);
}

void CBase::Suspend() { scene.DestroyScene(); }

void CBase::UnSuspend() { scene.Restore(); }

void CBase::DoOneTick()
{
    if (!StratEvery(kConstructionPhase, kConstructionPeriod)) return;
    if (IsAutoWardOn()) AutoWard();
    ProgressDeployTimers(kConstructionStep);
}

CBasePlatBuilding* CBase::FindBuilding(const char* id)
{
    for (CBasePlat& plat : plats)
        if (CBasePlatBuilding* building = plat.FindBuilding(id)) return building;
    return nullptr;
}

int CBase::GetBuildingCount(const char* id, CBasePlatBuilding::EMode mode, bool includeUpgrades,
                            bool includePredecessors) const
{
    int count = 0;
    for (const CBasePlat& plat : plats) count += plat.GetBuildingCount(id, mode, includeUpgrades, includePredecessors);
    return count;
}

CBasePlatBuilding* CBase::GetBuildingById(const SBasePlatBuildingId& id)
{
    // The casts turn a negative coordinate into a very large value, so one comparison rejects both
    // ends: -1 and 5 fail, 0 to 4 pass. The offset below is checked the same way.
    if (static_cast<unsigned>(id.platX) >= kPlatsPerSide || static_cast<unsigned>(id.platY) >= kPlatsPerSide)
        return nullptr;
    CBasePlat& plat = GetPlat(static_cast<unsigned>(id.platX), static_cast<unsigned>(id.platY));
    return static_cast<unsigned>(id.buildingOffs) < plat.Size()
               ? &plat.GetBuilding(static_cast<unsigned>(id.buildingOffs))
               : nullptr;
}

const CBasePlatBuilding* CBase::GetBuildingById(const SBasePlatBuildingId& id) const
{
    // The cast is sound because the other overload only looks up and modifies nothing.
    return const_cast<CBase*>(this)->GetBuildingById(id);
}

CBasePlatBuilding* CBase::FindUnitBuilding(unsigned unitId)
{
    for (CBasePlat& plat : plats)
        for (CBasePlatBuilding& building : plat.buildings)
            if (building.HasUnit(unitId)) return &building;
    return nullptr;
}

bool CBase::RemoveUnitFromBuildings(unsigned unitId)
{
    CBasePlatBuilding* holder = FindUnitBuilding(unitId);
    if (holder) holder->RemoveUnitById(unitId);
    return holder != nullptr;
}

void CBase::ReleaseDeadPeople()
{
    const CStratBarracks* barracks = GStratBarracks();
    if (!barracks) return;
    for (int id = 0; id < barracks->Size(); ++id) {
        const CStratUnit* person = barracks->Get(id);
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        if (!unit || !unit->GetHealth().IsDead()) continue;
        // Called twice on purpose: taking a worker out of a work building returns the person to
        // the living quarters, and the second call takes them out of there. For somebody held by
        // no building, both calls do nothing.
        RemoveUnitFromBuildings(static_cast<unsigned>(id));
        RemoveUnitFromBuildings(static_cast<unsigned>(id));
    }
}

void CBase::FindBuiltBuildings(const char* id, std::vector<SBasePlatBuildingId>& out) const
{
    out.clear();
    for (const CBasePlat& plat : plats)
        for (const CBasePlatBuilding& building : plat.buildings)
            if (building.mode == CBasePlatBuilding::emBuilt && building.IsOf(id))
                out.push_back(plat.GetBuildingId(building.offset));
}

void CBase::GetBuiltBuildings(std::vector<CBasePlatBuilding*>& out)
{
    CollectBuildings(CBasePlatBuilding::emBuilt, out);
}

void CBase::GetBuildingsInConstruction(std::vector<CBasePlatBuilding*>& out)
{
    CollectBuildings(CBasePlatBuilding::emInConstruction, out);
}

int CBase::FindWardPatient() const
{
    const CStratBarracks* barracks = GStratBarracks();
    if (!barracks) return -1;
    int patient = -1;
    // Starting from 0 with a strict comparison means undamaged people are not chosen and the
    // lowest id wins a tie. Damages of 3, 7 and 7 for ids 0, 1 and 2 give patient 1.
    int worst = 0;
    for (int id = 0; id < barracks->Size(); ++id) {
        const CStratUnit* person = barracks->Get(id);
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        if (!unit || !person->IsAtBase() || unit->IsRobot() || unit->GetHealth().IsDead()) continue;
        // A home id that names no building gives null, and the person is passed over.
        const CBasePlatBuilding* home = GetBuildingById(person->home);
        if (!home || !home->IsOf("Living")) continue;
        const int damage = unit->GetHealth().GetDamage(CUnitHealth::kPermanent);
        if (damage > worst) {
            worst = damage;
            patient = id;
        }
    }
    return patient;
}

void CBase::FillWard(const SBasePlatBuildingId& wardId)
{
    CBasePlatBuilding* ward = GetBuildingById(wardId);
    // A vanished or full ward ends here, before the search through the barracks and before any
    // message is sent.
    if (!ward || ward->GetFreeSlotCount() == 0) return;
    const int patient = FindWardPatient();
    if (patient < 0) return;
    // One call admits at most one patient, so a ward with three free slots needs at least three
    // passes of the tick to fill.
    ward->AddStratUnitToEmptySlot(static_cast<unsigned>(patient));
    SendMsgPeopleToWard(patient);
}

void CBase::AutoWard()
{
    std::vector<SBasePlatBuildingId> wards;
    FindBuiltBuildings("Ward", wards);
    // The patient search is repeated for each ward, so a later ward's choice is made after the
    // earlier admissions.
    for (const SBasePlatBuildingId& ward : wards) FillWard(ward);
}

int STimer::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The quoted names identify the fields in the saved record, so renaming a member should leave
    // its string as it is.
    return jrx::MDSRecordOf(this, flags, archive, "STimer", fieldName, objFlags, jrx::MDSField("platX", platX),
                            jrx::MDSField("platY", platY), jrx::MDSField("buildingOffs", buildingOffs),
                            jrx::MDSField("ticksRemaining", ticksRemaining), jrx::MDSField("ticksTotal", ticksTotal));
}

int CBase::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The platforms are saved under a name that differs from the member's; the scene pointers and
    // back links are not written here.
    return jrx::MDSRecordOf(this, flags, archive, "CBase", fieldName, objFlags,
                            jrx::MDSField("deployTimers", deployTimers, true), jrx::MDSField("saveablePlat", plats));
}
