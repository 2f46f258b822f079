#pragma once
// The stations of "Game/Configs/Strategic/Entity/Station.txt", found by the
// kind of the slot they stand on and its build level: 2 a minor build, 4 a
// major one ("MineFuelMinor", "MineFuelMajor"); geo-sondes and excavations
// have one station whatever the level, the main base none.
#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/StrategicRecords.h"

class CStationList : public db::CDatabaseTable<SubStation, "Station", db::SNumberedByIndex<SubStation>> {
public:
    static constexpr int kMinorLevel = 2;
    static constexpr int kMajorLevel = 4;

    // The row of the station for an ETerritorySlotType and a build level;
    // -1 when the pair names no station or the table lacks it.
    int FindStationIndex(int slotKind, int buildLevel) const;
    // That row's record, null for -1.
    const SubStation* FindStation(int slotKind, int buildLevel) const
    {
        return GetItem(FindStationIndex(slotKind, buildLevel));
    }
    // FindStation of the kind of the slot at ETerritorySlot `position`.
    const SubStation* FindStationForPosition(int position, int buildLevel) const;
};
