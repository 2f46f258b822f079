#pragma once
// Territory slots: the places of a territory where the geo-sonde, the main
// base, excavations, mines and stations stand, and the marks of attacks and
// the ferals' gate. CTerritorySlot is the base of the twelve slot kinds
// (SlotKinds.h); the buildable kinds (types 2 to 9) derive through
// CTSBuildable and its five-state build cycle. A slot's kind is its `type`
// and never changes; the casts As... give the slot itself when the type
// matches, else null.
//
// A territory owns its slots and sets their back pointer; a slot never owns
// its mark node (the globe scene does), and a clone shares it. Without a
// strategic game or a loaded globe scene UpdateGlobeModel changes nothing.
#include <memory>
#include <string>

#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/geography/TerritoryTypes.h"
#include "VyxLib/database/TypeListRecords.h"

class CTerritory;
class CTSBuildable;
class CTSGeoSonde;
class CTSMainBase;
class CTSExcavations;
class CTSFuel;
class CTSMetal;
class CTSRare;
class CTSChemical;
class CTSCrystal;
class CTSTerraform;
class CTSMilitary;
class CTSAttack;
class CTSSpecial;
namespace jrx {
class SceneNode;
}
struct SStationMarks;
struct SubStation;
struct SubTerritoryslot;
struct SubTerritorySlot;

class CTerritorySlot {
public:
    explicit CTerritorySlot(ETerritorySlotType type);
    virtual ~CTerritorySlot() = default;

    // The station of the slot's type at level 2; null when the table lacks it.
    virtual const SubStation* GetStationTemplate() const;
    // A copy of the concrete kind sharing `territory` and `node`; null here.
    virtual CTerritorySlot* Clone() const { return nullptr; }
    // Whether the slot shows a mark.
    virtual bool IsActive() const { return false; }
    // The model file of the slot's mark, and in isMark (when given) whether
    // it is a mark model (true) or the position's own model (false). Here:
    // the position model chosen by `selection` (empty for other values).
    virtual std::string GetModelName(bool* isMark) const;
    // Localisation keys of the slot's name and commands; empty here.
    virtual std::string GetNameTextId() const { return {}; }
    virtual std::string GetBuildTextId() const { return {}; }
    virtual std::string GetBuildToolTipTextId() const { return {}; }
    virtual std::string GetUpgradeTextId() const { return {}; }
    virtual std::string GetUpgradeToolTipTextId() const { return {}; }
    // Creates, moves, re-models, shows or hides the mark node, or deletes it
    // when the slot is unplaced or inactive (and not in editor display).
    virtual void UpdateGlobeModel();
    virtual std::string GetExtraTextId() const { return {}; }

    // Copies `record`; with a location the slot is placed when both of its
    // coordinates are within 180 degrees and takes its position (also when
    // not placed); without one it is unplaced. Then UpdateGlobeModel.
    void Init(const SubTerritorySlotName& record, const SubTerritorySlot* location);
    // Forgets the mark node, deleting it when a loaded globe scene exists.
    void RemoveGlobeModel();

    const tvk::CString& GetStringId() const { return slotType.text_id; }
    const CGeoPoint& GetPosition() const { return position; }
    // Stores the visibility, then UpdateGlobeModel.
    void SetVisibility(ETerritoryVisibility value);
    ETerritoryVisibility GetVisibility() const { return static_cast<ETerritoryVisibility>(visibility); }
    ETerritorySlotType GetType() const { return static_cast<ETerritorySlotType>(type); }
    bool IsBuildable() const { return type >= tstExcavations && type <= tstMilitary; }
    CTSBuildable* AsBuildable();
    const CTSBuildable* AsBuildable() const;
    // 2 when the territory's major source converts to this type, 1 for its
    // minor source, else 0 (also without a territory or template).
    int GetSourceRank() const;
    // The row of the territory-slot template of this type (-1 without a
    // territory, template, name for the type or row).
    int GetSlotTemplateIndex() const;
    // The design calls this GetSlotRecord.
    const SubTerritoryslot* GetSlotTemplate() const;
    // The template's typeIndex, -1 without one.
    int GetSlotTemplateTypeIndex() const;

    // The slot as its kind's class when `type` is that kind's type, else
    // null (defined in SlotKinds.h).
    template <typename Kind>
    Kind* As();
    template <typename Kind>
    const Kind* As() const;
    CTSAttack* AsAttack();
    CTSChemical* AsChemical();
    CTSCrystal* AsCrystal();
    CTSExcavations* AsExcavations();
    CTSFuel* AsFuel();
    CTSGeoSonde* AsGeoSonde();
    CTSMainBase* AsMainBase();
    CTSMetal* AsMetal();
    CTSMilitary* AsMilitary();
    CTSRare* AsRare();
    CTSSpecial* AsSpecial();
    CTSTerraform* AsTerraform();
    const CTSAttack* AsAttack() const;
    const CTSChemical* AsChemical() const;
    const CTSCrystal* AsCrystal() const;
    const CTSExcavations* AsExcavations() const;
    const CTSFuel* AsFuel() const;
    const CTSGeoSonde* AsGeoSonde() const;
    const CTSMainBase* AsMainBase() const;
    const CTSMetal* AsMetal() const;
    const CTSMilitary* AsMilitary() const;
    const CTSRare* AsRare() const;
    const CTSSpecial* AsSpecial() const;
    const CTSTerraform* AsTerraform() const;

    CTerritory* territory = nullptr;  // not owned
    SubTerritorySlotName slotType;
    int visibility = tvInvisible;
    bool placed = false;
    CGeoPoint position;
    jrx::SceneNode* node = nullptr;  // owned by the globe scene
    int type;
    bool editor = false;
    int selection = 0;

protected:
    // The steps of UpdateGlobeModel; `beforeShow`, when given, runs on the
    // created or updated node before it is shown or hidden.
    void RefreshMark(void (*beforeShow)(jrx::SceneNode* node));
};

class CTSBuildable : public CTerritorySlot {
public:
    using CTerritorySlot::CTerritorySlot;

    // Level 2 while building or built, 4 while upgrading or upgraded, none
    // (level 0) in tsbsNone.
    const SubStation* GetStationTemplate() const override;
    bool IsActive() const override { return state != tsbsNone; }
    // The position model in editor display, else the kind's mark by state:
    // deploy while building or upgrading, upgraded, or basic.
    std::string GetModelName(bool* isMark) const override;
    // Stores any state, marks the territory changed, runs OnStateChanged and
    // UpdateGlobeModel; entering tsbsBuilt or tsbsUpgraded activates the
    // story entity named after the station.
    virtual void SetState(ETerritorySlotBuildableState value);
    virtual void OnStateChanged() {}

    ETerritorySlotBuildableState GetState() const { return static_cast<ETerritorySlotBuildableState>(state); }
    // The design calls this GetVehicleKind.
    int GetWorkingVehicle() const { return workingVehicle; }
    void SetWorkingVehicle(int value) { workingVehicle = value; }

    int state = tsbsNone;
    int workingVehicle = 0;  // EVehicleType of the task that put the slot to work

protected:
    // The kind's three mark files (SlotMarks.h).
    virtual const SStationMarks& GetMarks() const = 0;
};

// The slot of the kind the position holds (the main base at tsMain of the
// player's begin territory, a geo-sonde at tsMain elsewhere), belonging to
// `territory` and initialised from the slot-type row of the position,
// unplaced. Null for position 9 and positions outside 0 to 15.
std::unique_ptr<CTerritorySlot> CreateTerritorySlot(CTerritory* territory, int position);
// The station the station table names for the pair, or null.
const SubStation* FindStationTemplate(int level, ETerritorySlotType type);
// Both coordinates are at most 180 degrees in absolute value.
bool IsValidSlotPosition(float longitude, float lattitude);
