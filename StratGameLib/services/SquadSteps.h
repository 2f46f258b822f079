#pragma once
// Stand-in for the squad manager's steps around a battle (shared game
// objects: items, barracks and squads), noted like the member stand-ins.
// Replace with the shared barracks' own operations.
#include "VyxLib/services/StandInCalls.h"

inline void SuspendSquads() { NoteStandInCall("squads.Suspend"); }
inline void ResumeSquads() { NoteStandInCall("squads.Resume"); }
inline void ResumeSquadsSecondStep() { NoteStandInCall("squads.ResumeSecondStep"); }
inline void RefreshActiveSquadInventory() { NoteStandInCall("squads.RefreshActiveSquadInventory"); }
