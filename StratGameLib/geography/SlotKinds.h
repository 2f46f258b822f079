#pragma once
// The twelve slot kinds. Each has a constructor without arguments that
// gives its type, and a Clone that copies every member (the territory back
// pointer and the mark node included). Kinds with a text suffix answer the
// five text getters with "ID_TERRITORY_", "ID_BUILD_", "ID_TOOL_BUILD_",
// "ID_UPGRADE_" and "ID_TOOL_UPGRADE_" followed by it.
#include "StratGameLib/geography/SlotMarks.h"
#include "StratGameLib/geography/TerritorySlot.h"
#include "StratGameLib/economy/Resources.h"

template <typename Derived, typename Base, ETerritorySlotType Type>
class CSlotKind : public Base {
public:
    static constexpr ETerritorySlotType kType = Type;

    CSlotKind() : Base(Type) {}
    CTerritorySlot* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    std::string GetNameTextId() const override { return Text("ID_TERRITORY_"); }
    std::string GetBuildTextId() const override { return Text("ID_BUILD_"); }
    std::string GetBuildToolTipTextId() const override { return Text("ID_TOOL_BUILD_"); }
    std::string GetUpgradeTextId() const override { return Text("ID_UPGRADE_"); }
    std::string GetUpgradeToolTipTextId() const override { return Text("ID_TOOL_UPGRADE_"); }

private:
    static std::string Text(const char* prefix)
    {
        if constexpr (requires { Derived::kTextSuffix; })
            return std::string(prefix) + Derived::kTextSuffix;
        else
            return {};
    }
};

// A buildable kind; `dummy` is a reserved flag that is only copied and saved.
template <typename Derived, ETerritorySlotType Type>
class CStationKind : public CSlotKind<Derived, CTSBuildable, Type> {
public:
    bool dummy = false;

protected:
    const SStationMarks& GetMarks() const override { return Derived::kMarks; }
};

class CTSGeoSonde : public CSlotKind<CTSGeoSonde, CTerritorySlot, tstGeoSonde> {
public:
    enum EState { sNone = 0, sDeploying = 1, sBuilt = 2, sLast = 3 };
    static constexpr const char* kTextSuffix = "GEOSOND";

    bool IsActive() const override { return true; }
    // The position model in editor display; else while deploying or built
    // the geo-sonde's marks; without one the flag of the territory's owner
    // (neutral for nobody, or without a territory), or the owner's base
    // where its main base stands.
    std::string GetModelName(bool* isMark) const override;
    EState GetState() const { return static_cast<EState>(state); }
    // Stores the state and marks the territory changed. Entering sBuilt
    // activates the story entity of the station "Geosonde"; without that
    // station the mark is left as it is. Then UpdateGlobeModel.
    void SetState(EState value);

    int state = sNone;
};

class CTSMainBase : public CSlotKind<CTSMainBase, CTerritorySlot, tstMainBase> {
public:
    bool IsActive() const override { return true; }
    // Always the player's base mark.
    std::string GetModelName(bool* isMark) const override;
    // The mark also shows whether the globe selection hovers or selects the main base.
    void UpdateGlobeModel() override;
};

class CTSExcavations : public CStationKind<CTSExcavations, tstExcavations> {
public:
    static constexpr const char* kTextSuffix = "EXCAVATION";
    static constexpr const SStationMarks& kMarks = NSlotMarks::kExcavation;

    // Active whatever its state while its territory's gate is open to the
    // ferals (template gate and ferals' state 1); else while built.
    bool IsActive() const override;
    // The gate's mark while the gate is open to the ferals; else the station marks.
    std::string GetModelName(bool* isMark) const override;
    // Entering tsbsBuilt records the Veskar day and, once two player
    // territories have a standing excavation, fires "TwoExcavations".
    void SetState(ETerritorySlotBuildableState value) override;
    // The daily step: asks for the retrieve mission more than five Veskar
    // days after it was built; never in "Dunmoor".
    void CheckRetrieveMission(int veskarDay);
    void ResetRetrieveMission(int day);

    bool retrieveMissionRequest = false;
    bool wasRetrieveMission = false;
    int dayBuilt = -1;
};

// A mine: every SetState also updates its resource of the resource list.
template <typename Derived, ETerritorySlotType Type, auto Resource>
class CTSMine : public CStationKind<Derived, Type> {
public:
    void SetState(ETerritorySlotBuildableState value) override;
};

class CTSFuel : public CTSMine<CTSFuel, tstFuel, &CResourceList::fuel> {
public:
    static constexpr const char* kTextSuffix = "FUEL";
    static constexpr const SStationMarks& kMarks = NSlotMarks::kFuel;
};

class CTSMetal : public CTSMine<CTSMetal, tstMetal, &CResourceList::metal> {
public:
    static constexpr const char* kTextSuffix = "METAL";
    static constexpr const SStationMarks& kMarks = NSlotMarks::kMetal;
};

class CTSRare : public CTSMine<CTSRare, tstRare, &CResourceList::rare> {
public:
    static constexpr const char* kTextSuffix = "NOBLE";
    static constexpr const SStationMarks& kMarks = NSlotMarks::kRare;
};

class CTSChemical : public CTSMine<CTSChemical, tstChemical, &CResourceList::chemical> {
public:
    static constexpr const char* kTextSuffix = "CHEMICAL";
    static constexpr const SStationMarks& kMarks = NSlotMarks::kChemical;
};

class CTSCrystal : public CTSMine<CTSCrystal, tstCrystal, &CResourceList::crystal> {
public:
    static constexpr const char* kTextSuffix = "CRYSTAL";
    static constexpr const SStationMarks& kMarks = NSlotMarks::kCrystal;
};

class CTSTerraform : public CStationKind<CTSTerraform, tstTerraform> {
public:
    static constexpr const char* kTextSuffix = "TERRAFORM";
    static constexpr const SStationMarks& kMarks = NSlotMarks::kTerraform;

    // The human fraction's terraforming power is recounted over every
    // territory, whoever owns it.
    void OnStateChanged() override;
};

class CTSMilitary : public CStationKind<CTSMilitary, tstMilitary> {
public:
    static constexpr const char* kTextSuffix = "MILITARY";
    static constexpr const SStationMarks& kMarks = NSlotMarks::kMilitary;
};

class CTSAttack : public CSlotKind<CTSAttack, CTerritorySlot, tstAttack> {};

class CTSSpecial : public CSlotKind<CTSSpecial, CTerritorySlot, tstSpecial> {
public:
    // The ferals' gate: the territory has a gate template, no excavation
    // slot and belongs to the ferals.
    bool IsActive() const override;
    // Always the gate's mark.
    std::string GetModelName(bool* isMark) const override;
};

template <typename Kind>
Kind* CTerritorySlot::As()
{
    return type == Kind::kType ? static_cast<Kind*>(this) : nullptr;
}

template <typename Kind>
const Kind* CTerritorySlot::As() const
{
    return type == Kind::kType ? static_cast<const Kind*>(this) : nullptr;
}
