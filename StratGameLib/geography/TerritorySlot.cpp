/*
 * Creates the slots of a territory and keeps each one's mark on the globe in step with its data.
 * CreateTerritorySlot picks the concrete class from the position, sets the back pointer and runs
 * Init. Later changes of placement, visibility or build state go through Init, SetVisibility and
 * SetState, which all call the virtual UpdateGlobeModel. Its base version, RefreshMark, works out
 * afresh from the fields whether a node exists, which model it has and whether it shows. Template
 * and station lookups use the territory pointer and the global tables, and answer null, 0 or -1
 * when one is missing.
 */
#include "StratGameLib/geography/TerritorySlot.h"

#include <cmath>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/geography/TerritoryTemplate.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/globe/LoadedGlobe.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/StationList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TerritorySlotTemplateList.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

constexpr float kMaxSlotCoordinate = 180.0f;

// The row of the mine of `resource` of the slot's territory: large where
// the template's major source lies at `position`.
int MineTemplateIndex(const CTerritorySlotTemplateList& table, const SubTerritory& record, int position,
                      int (CTerritorySlotTemplateList::*find)(bool) const)
{
    // The position counts only while majorSourceValid is set. With a valid major source at tsFuel,
    // the fuel slot asks for the large row and the metal slot for the other one.
    const bool large = record.majorSourceValid && record.majorSourcePosition == position;
    return (table.*find)(large);
}

std::unique_ptr<CTerritorySlot> NewSlotOfPosition(const CTerritory* territory, int position)
{
    switch (position) {
    case tsMain: {
        const CTerritorySetup* setup = GTerritorySetup();
        // Compares ids rather than the begin territory's index, so the choice does not depend on
        // ResolveBeginTerritory having run. A null territory or setup gives a geo-sonde.
        const bool begin = territory && setup && territory->stringId == setup->GetPlayerBeginTerritory();
        if (begin) return std::make_unique<CTSMainBase>();
        return std::make_unique<CTSGeoSonde>();
    }
    case tsExcavations: return std::make_unique<CTSExcavations>();
    case tsFuel: return std::make_unique<CTSFuel>();
    case tsMetal: return std::make_unique<CTSMetal>();
    case tsRare: return std::make_unique<CTSRare>();
    case tsChemical: return std::make_unique<CTSChemical>();
    case tsCrystal: return std::make_unique<CTSCrystal>();
    case tsTerraform: return std::make_unique<CTSTerraform>();
    case tsMilitary: return std::make_unique<CTSMilitary>();
    case tsAttack1:
    case tsAttack2: return std::make_unique<CTSAttack>();
    case tsSpecial1:
    case tsSpecial2:
    case tsSpecial3:
    case tsSpecial4: return std::make_unique<CTSSpecial>();
    default: return nullptr;
    }
}

}  // namespace

CTerritorySlot::CTerritorySlot(ETerritorySlotType type) : type(type) {}

const SubStation* CTerritorySlot::GetStationTemplate() const
{
    return FindStationTemplate(CStationList::kMinorLevel, GetType());
}

void CTerritorySlot::UpdateGlobeModel() { RefreshMark(nullptr); }

void CTerritorySlot::RefreshMark(void (*beforeShow)(jrx::SceneNode* node))
{
    // Without a scene the node pointer stays as it is; only RemoveGlobeModel clears it in that
    // case.
    CGeosphereScene* scene = LoadedGlobeScene();
    if (!scene) return;
    // Editor display stands in for IsActive but not for placement: an unplaced slot loses its node
    // even there.
    if (!placed || !(IsActive() || editor)) {
        scene->DeleteNode(node);
        // Cleared so that the next refresh creates a new node instead of updating the deleted one.
        node = nullptr;
        return;
    }
    jrx::SMat4_4 matrix;
    scene->GetMarkMatrix(position, 1.0f, 0.0f, matrix);
    bool isMark = false;
    const std::string model = GetModelName(&isMark);
    if (!node) {
        node = scene->AddMarkModel(scene->GetSlotNode(), model.c_str(), false, &matrix, !isMark);
    } else {
        // The existing node is kept and updated in place, so pointers to it, such as a clone's,
        // stay valid.
        scene->SetNodeTransform(node, &matrix);
        scene->ReplaceModel(node, nullptr, model.c_str(), true, "");
        if (!isMark) node->SetFlags(CGeosphereScene::kExtraFlags, true, true);
    }
    if (!node) return;
    if (beforeShow) beforeShow(node);
    // Only tvInvisible hides the mark; a tvUnexplored slot is shown just like a visible one.
    if (visibility == tvInvisible && !editor)
        scene->HideNode(node);
    else
        scene->ShowNodeTree(node);
}

void CTerritorySlot::Init(const SubTerritorySlotName& record, const SubTerritorySlot* location)
{
    slotType = record;
    if (location) {
        placed = IsValidSlotPosition(location->longitude, location->lattitude);
        position.Set(location->longitude, location->lattitude);
    } else {
        // The old position is kept, but with placed off the refresh below removes the mark.
        placed = false;
    }
    UpdateGlobeModel();
}

void CTerritorySlot::RemoveGlobeModel()
{
    if (CGeosphereScene* scene = LoadedGlobeScene()) scene->DeleteNode(node);
    // Cleared even when no scene is loaded: the scene owns the node, so the pointer must not
    // outlive it.
    node = nullptr;
}

void CTerritorySlot::SetVisibility(ETerritoryVisibility value)
{
    visibility = value;
    UpdateGlobeModel();
}

// The cast has no runtime check. It holds only as long as every class constructed with a type from
// tstExcavations to tstMilitary derives from CTSBuildable.
CTSBuildable* CTerritorySlot::AsBuildable() { return IsBuildable() ? static_cast<CTSBuildable*>(this) : nullptr; }

const CTSBuildable* CTerritorySlot::AsBuildable() const
{
    return IsBuildable() ? static_cast<const CTSBuildable*>(this) : nullptr;
}

int CTerritorySlot::GetSourceRank() const
{
    const SubTerritory* record = TemplateOf(territory);
    if (!record) return 0;
    // The record stores source positions while `type` is a slot kind, hence the conversion. The
    // major source is tested first, so a type that is both major and minor ranks 2.
    if (record->majorSourceValid && SourceToSlotType(record->majorSourcePosition) == type) return 2;
    if (record->minorSourceValid && SourceToSlotType(record->minorSourcePosition) == type) return 1;
    return 0;
}

int CTerritorySlot::GetSlotTemplateIndex() const
{
    const SubTerritory* record = TemplateOf(territory);
    const CTerritorySlotTemplateList* table = GetTerritorySlotList();
    if (!record || !table) return -1;
    switch (type) {
    case tstGeoSonde: return table->GetGeosondeIndex();
    case tstExcavations: return table->GetExcavationIndex();
    case tstFuel: return MineTemplateIndex(*table, *record, tsFuel, &CTerritorySlotTemplateList::GetFuelIndex);
    case tstMetal: return MineTemplateIndex(*table, *record, tsMetal, &CTerritorySlotTemplateList::GetMetalIndex);
    case tstRare: return MineTemplateIndex(*table, *record, tsRare, &CTerritorySlotTemplateList::GetNobleIndex);
    case tstChemical:
        return MineTemplateIndex(*table, *record, tsChemical, &CTerritorySlotTemplateList::GetChemicalsIndex);
    case tstCrystal:
        return MineTemplateIndex(*table, *record, tsCrystal, &CTerritorySlotTemplateList::GetCrystalsIndex);
    case tstTerraform: return table->GetTerraformIndex();
    case tstMilitary: return table->GetMilitaryIndex();
    default: return -1;
    }
}

const SubTerritoryslot* CTerritorySlot::GetSlotTemplate() const
{
    const CTerritorySlotTemplateList* table = GetTerritorySlotList();
    // GetSlotTemplateIndex may give -1 here, so this relies on GetItem answering null for it.
    return table ? table->GetItem(GetSlotTemplateIndex()) : nullptr;
}

int CTerritorySlot::GetSlotTemplateTypeIndex() const
{
    const SubTerritoryslot* record = GetSlotTemplate();
    return record ? record->typeIndex : -1;
}

// Names the station being worked towards: a slot in tsbsUpgrading already gets the major-level
// station, although the work is not finished.
const SubStation* CTSBuildable::GetStationTemplate() const
{
    switch (state) {
    case tsbsBuilding:
    case tsbsBuilt: return FindStationTemplate(CStationList::kMinorLevel, GetType());
    case tsbsUpgrading:
    case tsbsUpgraded: return FindStationTemplate(CStationList::kMajorLevel, GetType());
    default: return FindStationTemplate(0, GetType());
    }
}

void CTSBuildable::SetState(ETerritorySlotBuildableState value)
{
    // Stored before anything else, because IsActive, GetStationTemplate and the calls below read
    // the new state.
    state = value;
    if (territory) territory->changed = true;
    OnStateChanged();
    UpdateGlobeModel();
    // There is no check for an unchanged value, so setting tsbsBuilt twice calls Activate twice.
    // For tsbsUpgraded the station looked up is the major-level one.
    if (value != tsbsBuilt && value != tsbsUpgraded) return;
    const SubStation* station = GetStationTemplate();
    CEntityManager* entities = GEntityManager();
    if (station && entities) entities->Activate(station->name.CStr());
}

std::unique_ptr<CTerritorySlot> CreateTerritorySlot(CTerritory* territory, int position)
{
    std::unique_ptr<CTerritorySlot> slot = NewSlotOfPosition(territory, position);
    if (!slot) return nullptr;
    // Set before Init, whose virtual UpdateGlobeModel call may run code of the concrete kind that
    // needs the territory.
    slot->territory = territory;
    const CTerritorySlotTypeList* types = GetTerritorySlotTypeList();
    const SubTerritorySlotName* record = types ? types->GetItem(position) : nullptr;
    // A missing row gives a default record. With no location the slot starts unplaced, so no mark
    // appears until Init runs again with one.
    slot->Init(record ? *record : SubTerritorySlotName(), nullptr);
    return slot;
}

const SubStation* FindStationTemplate(int level, ETerritorySlotType type)
{
    const CStationList* stations = GetStationList();
    // FindStation takes the type first and the level second, the reverse of this function's order.
    return stations ? stations->FindStation(type, level) : nullptr;
}

bool IsValidSlotPosition(float longitude, float lattitude)
{
    // A coordinate that is not a number fails the comparison too, so such a slot ends up unplaced.
    return std::fabs(longitude) <= kMaxSlotCoordinate && std::fabs(lattitude) <= kMaxSlotCoordinate;
}
