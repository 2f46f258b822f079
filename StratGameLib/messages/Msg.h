#pragma once
// Strategic messages: small event objects through which the strategic model
// tells the player what happened. A sender appends one to the message
// list's queue (CMsgList, MsgList.h); after the tick the list runs its
// Process, which writes the strategic event log and asks for the advisor
// speech of the event under the player's message options
// (AdvisorSpeech.h). Messages hold indices and ids only, resolved when they
// are processed: a referenced object that is gone by then (or an index
// that never named one) makes Process return without any effect. Messages
// are never saved. Main thread only.
#include "StratGameLib/base/BuildingId.h"
#include "StratGameLib/messages/MsgTypes.h"
#include "VyxLib/state/GameSides.h"

class CMsg {
public:
    explicit CMsg(EMsgType kind) : type(kind) {}
    virtual ~CMsg() = default;
    CMsg(const CMsg&) = delete;
    CMsg& operator=(const CMsg&) = delete;

    virtual void Process() = 0;
    EMsgType GetType() const { return type; }

protected:
    EMsgType type;
};

// A vehicle (EVehicleType 0 soldiers, 1 technicians, 2 scientists) is back at the base.
class CMsgVehicle : public CMsg {
public:
    explicit CMsgVehicle(int kind = 0) : CMsg(mstVehicle), vehicleType(kind) {}
    void Process() override;

    int vehicleType;
};

// The water supply: subtype 0 it stopped (value: reserve days), 1 it runs
// again, 2 the countdown (value: days left; 0 means the base ran dry).
// The default message (scripts make them) has subtype -1 and does nothing.
class CMsgWater : public CMsg {
public:
    CMsgWater() : CMsgWater(-1, -1) {}
    CMsgWater(int kind, int amount) : CMsg(mstWater), subtype(kind), value(amount) {}
    void Process() override;

    int subtype;
    int value;
};

// A building of the base is finished; the default names none.
class CMsgBuilding : public CMsg {
public:
    CMsgBuilding() : CMsg(mstBuilding) {}
    explicit CMsgBuilding(const SBasePlatBuildingId& building) : CMsg(mstBuilding), id(building) {}
    void Process() override;

    SBasePlatBuildingId id;
};

// A resource (kind 1 to 7) rose (subtype 0) or fell (1); the default does nothing.
class CMsgResource : public CMsg {
public:
    CMsgResource() : CMsgResource(-1, -1) {}
    CMsgResource(int kind, int resourceKind) : CMsg(mstResource), subtype(kind), resourceType(resourceKind) {}
    void Process() override;

    int subtype;
    int resourceType;
};

// A station finished (subtype 0) or upgraded (1) in a territory's slot; the default does nothing.
class CMsgDevice : public CMsg {
public:
    CMsgDevice() : CMsgDevice(-1, -1, -1) {}
    CMsgDevice(int kind, int territoryIndex, int slotIndex)
        : CMsg(mstDevice), subtype(kind), territory(territoryIndex), slot(slotIndex)
    {}
    void Process() override;

    int subtype;
    int territory;
    int slot;
};

// Something happened to a territory (EMsgTerritoryType); `side` is the
// acting side of mttFraction, `secondTerritory` the explored one of mttExplored.
class CMsgTerritory : public CMsg {
public:
    CMsgTerritory() : CMsgTerritory(-1, mttLast, gsLast, -1) {}
    CMsgTerritory(int territoryIndex, int kind, int actingSide, int second)
        : CMsg(mstTerritory), territory(territoryIndex), subtype(kind), side(actingSide), secondTerritory(second)
    {}
    void Process() override;

    int territory;
    int subtype;
    int side;
    int secondTerritory;
};

// A person: 0 moved into the ward, 1 joined, 2 left (`unit` is then its id
// among the dead), 3 healed, 4 trained, 5 to 7 a military, science or
// technical level `value` reached. `unit` is the person's strategic id.
class CMsgPeople : public CMsg {
public:
    CMsgPeople(int kind, int person, int level) : CMsg(mstPeople), subtype(kind), unit(person), value(level) {}
    void Process() override;

    int subtype;
    int unit;
    int value;
};

// Diplomacy: 0 the side approaches the player, 1 a request is possible.
class CMsgDiplomacy : public CMsg {
public:
    CMsgDiplomacy(int kind, int actingSide) : CMsg(mstDiplomacy), subtype(kind), side(actingSide) {}
    void Process() override;

    int subtype;
    int side;
};

// Manufacture of an item template: 1 an order completed, 0 the item became available.
class CMsgManufacture : public CMsg {
public:
    CMsgManufacture(int kind, int item) : CMsg(mstManufacture), subtype(kind), itemOffs(item) {}
    void Process() override;

    int subtype;
    int itemOffs;
};

// Research entry: 1 completed, 0 the technology became available.
class CMsgResearch : public CMsg {
public:
    CMsgResearch(int kind, int entry) : CMsg(mstResearch), subtype(kind), researchIndex(entry) {}
    void Process() override;

    int subtype;
    int researchIndex;
};

// A mission of the mission list: 0 attack possible, 1 defence, 2 special
// mission new, 3 a story mission's countdown ended.
class CMsgMission : public CMsg {
public:
    CMsgMission(int kind, int mission) : CMsg(mstMission), subtype(kind), missionIndex(mission) {}
    void Process() override;

    int subtype;
    int missionIndex;
};
