#pragma once
// The numbers strategic messages and the dialog slots share with the
// scripts and the strategic windows.

// The kinds of message (CMsg::GetType).
enum EMsgType : int {
    mstVehicle = 0,
    mstWater = 1,
    mstBuilding = 2,
    mstResource = 3,
    mstDevice = 4,
    mstTerritory = 5,
    mstPeople = 6,
    mstDiplomacy = 7,
    mstManufacture = 8,
    mstResearch = 9,
    mstMission = 10
};

// Territory message subtypes.
enum EMsgTerritoryType : int {
    mttExplored = 0,
    mttFlooded = 1,
    mttFraction = 2,
    mttLost = 3,
    mttOccupied = 4,
    mttOpen = 5,
    mttLast = 6
};

// People subtypes (CMsgPeople); the level subtypes carry the new level, and
// mptRemoved names the person's id among the dead.
enum EMsgPeopleType : int {
    mptWard = 0,
    mptJoined = 1,
    mptRemoved = 2,
    mptHealed = 3,
    mptTrainingFinished = 4,
    mptLevelMilitary = 5,
    mptLevelScience = 6,
    mptLevelTechnical = 7
};

// Where a dialog's go-to button leads: a management window, or for
// gbEvent a point on the globe that goes with it.
enum EGoToButton : int {
    gbNone = 0,
    gbDiplomacy = 1,
    gbPeople = 2,
    gbOverview = 3,
    gbBase = 4,
    gbEvent = 5,
    gbResearch = 6,
    gbManufacture = 7
};

// Dialog slot numbers; mdtLast is the number of slots.
enum EMsgDialogType : int {
    mdtWindowSpecific = 0,
    mdtPeople = 1,
    mdtResearch = 2,
    mdtMilitary = 4,
    mdtDiplomacy = 5,
    mdtLast = 11
};

// The layout a dialog's panel is asked to take.
enum EMsgDialogState : int { mdsOpen = 0, mdsPartiallyOpen = 1, mdsClosed = 2 };
