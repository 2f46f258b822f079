#pragma once
// CBasePlatBuilding: one building record of a base platform: its template,
// its mode (placed, under construction, built), its construction progress
// and the people in its slots. Records are made from a template, placed by
// their platform (CBasePlat), which links them and gives them their offset,
// and never removed: an erased building keeps its record in mode emNone.
//
// People slots hold strategic ids (StratGameLib/people/StratBarracks.h)
// or kFreeSlot. Putting a person into a slot takes it out of the building
// it was in; taking a person out of a work building sends it back to the
// living quarters. All this reaches the game (its base, people, research,
// manufacture, resources and story) only for a building on a platform of the
// game's base; one a script made, or placed on a script's platform, keeps it
// to itself. Saved record "CBasePlatBuilding": "templateStringId",
// "people", "(int&)mode", "offset", "buildingProgress". Main thread only.
#include <cstdint>
#include <vector>

#include "StratGameLib/base/BuildingId.h"
#include "StratGameLib/base/BuildingTemplates.h"
#include "tvk/strings/String.h"

class CBase;
class CBasePlat;

class CBasePlatBuilding {
public:
    // The template of the living quarters, where people live.
    static constexpr const char* kLivingTemplate = "Living";

    enum EMode : int { emNone = 0, emInConstruction = 1, emBuilt = 2 };
    static constexpr unsigned kFreeSlot = 0xffffffffu;

    // No template and no slots.
    CBasePlatBuilding() = default;
    // Of template `t`, with its "humanallow" slots free.
    explicit CBasePlatBuilding(const CBuildingTemplate& t);
    // Of the template `templateId` names; without such a template the record
    // has none and no slots.
    explicit CBasePlatBuilding(const char* templateId);

    const CBuildingTemplate* GetTemplate() const { return buildingTemplate; }
    // The template id is exactly `id` (false without a template).
    bool IsOf(const char* id) const { return buildingTemplate && templateStringId == id; }
    EMode GetMode() const { return mode; }
    // Stores `value`; a placed record then marks itself and its platform
    // changed, has research, manufacture and resources look at the base
    // again and, when built, activates the story entity of its template and
    // applies the story effects of "DirectGainAquaUpgrade" and "Communication".
    void SetMode(EMode value);
    // The model file to show; requires a template.
    const char* GetModel() const;
    // Whether some template of the building table upgrades this one (the
    // first in table order is the upgrade); `prerequisitesMet`, when given,
    // receives whether that template's prerequisites are met strictly.
    bool IsUpgradeable(bool* prerequisitesMet = nullptr) const;
    // The upgrade template's index in the building table, or -1.
    int GetUpgradeTemplateOffs() const;

    int GetHumanSlotCount() const { return buildingTemplate ? buildingTemplate->humanallow : 0; }
    // Neither checks `slot`.
    bool IsSlotFull(unsigned slot) const { return people[slot] != kFreeSlot; }
    unsigned GetSlotStratUnitId(unsigned slot) const { return people[slot]; }
    // The design calls this GetEmptySlotCount.
    int GetFreeSlotCount() const;
    // The design calls this HasPerson.
    bool HasUnit(unsigned unitId) const;
    // Nothing when `slot` is taken or out of range. Otherwise takes the
    // person out of its buildings (twice, so out of a work building and the
    // living quarters it would go back to); when a removal is refused the
    // person stays where it is, so nobody holds two slots; a robot then
    // stays in no building; anybody else moves in and has this building as
    // `home`.
    void AddStratUnitToSlot(unsigned slot, unsigned unitId);
    // AddStratUnitToSlot on the first free slot; nothing when all are taken.
    void AddStratUnitToEmptySlot(unsigned unitId);
    // Frees `slot` (out of range: -1). A person taken out of a work building
    // goes back to the living quarters when the base has exactly one built
    // "Living"; otherwise it goes back into this building and the answer is
    // -1. Else the answer is the removed id.
    int RemoveUnitFromSlot(unsigned slot);
    // RemoveUnitFromSlot on the first slot holding `unitId`; -1 when none does.
    // The design calls this RemoveStratUnit.
    int RemoveUnitById(unsigned unitId);
    // Takes every person out through the base (CBase::RemoveUnitFromBuildings).
    void ReleasePeople();
    // Whether the person with strategic id `unitId` suits this building.
    bool CanTakeUnit(int unitId) const;
    // {platX, platY, offset}; none without a platform.
    SBasePlatBuildingId GetBuildingId() const;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    uint8_t changed = 1;
    CBasePlat* plat = nullptr;
    int offset = -1;
    tvk::CString templateStringId;
    const CBuildingTemplate* buildingTemplate = nullptr;
    EMode mode = emNone;
    float buildingProgress = 0.0f;
    std::vector<unsigned> people;

private:
    // The base of its platform; null without one.
    CBase* GetBase() const;
    // Whether it stands on a platform of the game's base.
    bool IsInGame() const;
    void ApplyBuiltStory() const;
};
