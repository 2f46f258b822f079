/*
 * Chooses the model that stands for a territory slot on the globe. Each kind's GetModelName
 * returns a file name and reports through `isMark` whether it is a mark or the slot type's own
 * model. Buildable kinds map their state to one of three files, while the geo-sonde and the
 * excavations also look at the territory's owner, template and gate. Side flags, bases and the
 * gate are resolved by name through the graphics table, the other marks are fixed paths.
 */
#include "StratGameLib/geography/SlotMarks.h"

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/Territory.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"

namespace {

constexpr int kFeralsGateOpen = 1;

// The file of a named graphic; empty for a name the table lacks.
std::string Graphic(const char* name)
{
    const CPGraphicList* graphics = GetPGraphicList();
    return graphics ? graphics->GetFile(name) : std::string();
}

// The flag of a side, or its base graphic when `atMainBase`.
std::string SideMark(int side, bool atMainBase)
{
    // A side without a row gets the enemy flag even when `atMainBase` is set. That constant is
    // already a file path, so it does not pass through Graphic.
    for (const NSlotMarks::SSideMarks& marks : NSlotMarks::kSideMarks)
        if (marks.side == side) return Graphic(atMainBase ? marks.base : marks.flag);
    return NSlotMarks::kEnemyFlag;
}

// The side's fraction has the main-base concept, still owns its main base
// and has it in `territory`.
bool IsMainBaseOf(int side, const CTerritory& territory)
{
    const CFraction* fraction = FractionOf(side);
    return fraction && fraction->IsMainBaseConcept() && fraction->IsMainBaseOwner() &&
           fraction->GetMainBaseTerritoryOffs() == territory.offs;
}

bool GateOpenAt(const CTerritory* territory)
{
    const SubTerritory* record = territory ? territory->territoryTemplate : nullptr;
    return record && record->gate && FeralsGateOpen() && !territory->gateClosed;
}

}  // namespace

const char* StationMarkFile(const SStationMarks& marks, int state)
{
    switch (state) {
    case tsbsBuilding:
    case tsbsUpgrading: return marks.deploy;
    case tsbsUpgraded: return marks.upgraded;
    default: return marks.basic;
    }
}

bool FeralsGateOpen()
{
    const CFractions* fractions = GFractions();
    return fractions && fractions->ferals.GetState() == kFeralsGateOpen;
}

std::string CTerritorySlot::GetModelName(bool* isMark) const
{
    if (isMark) *isMark = false;
    // Any selection other than 0, 1 or 2 gives an empty name.
    switch (selection) {
    case 0: return slotType.model.CStr();
    case 1: return slotType.model_selected_1.CStr();
    case 2: return slotType.model_selected_2.CStr();
    default: return {};
    }
}

std::string CTSBuildable::GetModelName(bool* isMark) const
{
    // In the editor the slot shows its type's model and the base class sets `isMark` to false, so
    // the flag must not be set to true before this test.
    if (editor) return CTerritorySlot::GetModelName(isMark);
    if (isMark) *isMark = true;
    return StationMarkFile(GetMarks(), state);
}

std::string CTSGeoSonde::GetModelName(bool* isMark) const
{
    if (editor) return CTerritorySlot::GetModelName(isMark);
    if (isMark) *isMark = true;
    // Deploying and built sondes show their own mark whoever owns the territory; the owner matters
    // just for the states left after these two.
    if (state == sDeploying) return NSlotMarks::kGeoSondeDeploy;
    if (state == sBuilt) return NSlotMarks::kGeoSondeBuilt;
    // A slot without a territory is shown as one of nobody's.
    const int owner = territory ? territory->owner : gsNobody;
    if (state != sNone) return SideMark(owner, false);
    if (owner == gsNobody) return Graphic(NSlotMarks::kNeutralFlag);
    // The dereference relies on the lines above: a missing territory made the owner gsNobody,
    // which has already returned the neutral flag.
    return SideMark(owner, IsMainBaseOf(owner, *territory));
}

std::string CTSMainBase::GetModelName(bool* isMark) const
{
    if (isMark) *isMark = true;
    return NSlotMarks::kHumanBase;
}

std::string CTSExcavations::GetModelName(bool* isMark) const
{
    if (editor) return CTerritorySlot::GetModelName(isMark);
    if (isMark) *isMark = true;
    // Tested before the station state, so an open gate hides whatever stands on the excavations.
    if (GateOpenAt(territory)) return Graphic(NSlotMarks::kGate);
    const bool withTemplate = territory && territory->territoryTemplate;
    // Without a territory or template the slot's state is ignored and tsbsBuilt selects the basic
    // file.
    return StationMarkFile(GetMarks(), withTemplate ? state : tsbsBuilt);
}

std::string CTSSpecial::GetModelName(bool* isMark) const
{
    if (isMark) *isMark = true;
    return Graphic(NSlotMarks::kGate);
}
