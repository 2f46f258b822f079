#pragma once
// The tables the strategic game creates missions from: the objective types
// with the weighted draw of one, the place purposes of territory slots with
// the draw of one and the cached indices of the named ones, and the battle
// maps with the search for those that fit an objective and a purpose.
// Lookups by name compare exactly and return the first match in table
// order; the draws take one step of the database generator
// (GetDatabaseRandom) each, as each says. The objective-type and
// place-purpose tables keep plain arguments and results: scripts call them.
#include <array>
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/database/StrategicRecords.h"

class CObjectiveTypeList : public db::CDatabaseTable<SubObjectivetype, "Objectivetype", CObjectiveTypeList> {
public:
    // Numbers the records, then caches the index of "reach".
    void OnLoaded(int objectFlags);

    // Draws once (also from an empty table) a real r in [0, 1) and returns
    // the first record at which the running sum of the weights for
    // `metatype` (EObjectiveMetatype) exceeds r; -1 when none does, and
    // without a database generator.
    int GetRandObjectiveIndex(int metatype) const;
    const SubObjectivetype* GetRandObjective(int metatype) const { return GetItem(GetRandObjectiveIndex(metatype)); }

    int GetKillAllIndex() const { return FindIndex("kill_all"); }
    int GetKillOneIndex() const { return FindIndex("kill_one"); }
    int GetKillGroupIndex() const { return FindIndex("kill_group"); }
    int GetCaptureIndex() const { return FindIndex("capture"); }
    int GetSaveCapturedIndex() const { return FindIndex("save_captured"); }
    int GetSaveCapturedAlienIndex() const { return FindIndex("save_captured_alien"); }
    int GetDestroyIndex() const { return FindIndex("destroy"); }
    int GetRetreiveIndex() const { return FindIndex("retreive"); }
    int GetTutorialIndex() const { return FindIndex("tutorial"); }
    int GetReachIndex() const { return FindIndex("reach"); }

    // The index of "reach" as of the last load, -1 for none; the missions read it.
    int reachIndex = -1;
};

// The place purposes and the cached indices of the named ones.
class CPlacePurposeTypeList
    : public db::CDatabaseTable<SubPlacepurposestype, "Placepurposestype", CPlacePurposeTypeList> {
public:
    // The named purposes, in the order of kNames.
    enum ENamed {
        kHumanMainBase,
        kHumanAquaduct,
        kHumanMine,
        kHumanTerraformBase,
        kHumanMilitaryBase,
        kHumanExcavations,
        kHumanBaseUnderConstruction,
        kHumanCaravan,
        kVeskaranMainBase,
        kVeskaransChitan,
        kVeskaranBase,
        kFeralMain,
        kFeralMainDestroyed,
        kFeralMainUnderground,
        kFeralMilitary,
        kFeralScientific,
        kVorekanAvengeBase,
        kVorekanRebelBase,
        kCaveChitan,
        kGate,
        kGateExcav,
        kGateFinal,
        kEmptyVeskarCountryside,
        kUncoveredExcavations,
        kNamed
    };
    static const char* const kNames[kNamed];

    CPlacePurposeTypeList() { named.fill(-1); }
    // Caches the index of each named purpose (-1 for none).
    void OnLoaded(int objectFlags);

    // Draws a defensive purpose for a slot of the faction of `side`
    // (EGameSide; purposes of every faction when no faction has the side):
    // one whose slot type is in `slotTypes` when it wants a full slot, one
    // whose slot type is not there otherwise. A purpose whose factionIndex
    // names no faction is passed over. Draws once, only when some purpose
    // fits; -1 when none does. `unused` is not read.
    int GetRandomTypeIndex(int side, const std::vector<int>& slotTypes, const std::vector<int>& unused) const;
    const SubPlacepurposestype* GetRandomType(int side, const std::vector<int>& slotTypes,
                                              const std::vector<int>& unused) const
    {
        return GetItem(GetRandomTypeIndex(side, slotTypes, unused));
    }
    int Find(const char* name) const { return FindIndex(name); }
    // The base purpose of `side`: the Veskarans', the two Vorekan sides', and
    // for the ferals the military or the scientific one, half and half (one
    // draw); -1 without a draw for any other side.
    int GetFactionBaseIndex(int side) const;

    int GetEmptyVeskarCountrysideIndex() const { return named[kEmptyVeskarCountryside]; }
    int GetHumanMainBaseIndex() const { return named[kHumanMainBase]; }
    int GetHumanAquaductIndex() const { return named[kHumanAquaduct]; }
    int GetGateIndex() const { return named[kGate]; }
    int GetVeskaranMainBaseIndex() const { return named[kVeskaranMainBase]; }
    int GetCaveChitanIndex() const { return named[kCaveChitan]; }
    int GetVeskaransChitanIndex() const { return named[kVeskaransChitan]; }
    int GetFeralsMainIndex() const { return named[kFeralMain]; }
    int GetFeralsMainDestroyedIndex() const { return named[kFeralMainDestroyed]; }
    int GetFeralsMainUndergroundIndex() const { return named[kFeralMainUnderground]; }

    // The cached index of each named purpose, by ENamed.
    std::array<int, kNamed> named;
};

class CMapList : public db::CDatabaseTable<SubMap, "Map"> {
public:
    int GetGateExcavIndex() const { return FindIndex("gate_excav"); }
    int GetGateFinalIndex() const { return FindIndex("gate_final"); }
    int GetChitan01Index() const { return FindIndex("chitan_01"); }
    int GetChitan02Index() const { return FindIndex("chitan_02"); }
    int GetBeastsFinalIndex() const { return FindIndex("beasts-final"); }

    // Appends to the two parallel lists the maps that support objective
    // type `objectiveType`, in table order: a map whose scene serves
    // `purpose` once with sanction 0, any other once per substitute of
    // `purpose` (in list order) that its scene serves, with that
    // substitute's sanction. `indices` is emptied first; `sanctions` only
    // appended to.
    void CollectMapsForObjective(std::vector<int>& indices, std::vector<float>& sanctions, int objectiveType,
                                 int purpose) const;
};
