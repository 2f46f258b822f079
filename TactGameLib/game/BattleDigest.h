#pragma once
// The digest of a live battle, read from the running objects rather than
// from their save records, so that a value a save forgets both to write
// and to read still tells the loaded battle from the saved one: the clock
// and the generators, every unit (place, stance, health, flags, plan,
// tasks, predicted data, inventory, what it sees and the views the others
// cached of it), the squads and their
// AI, the sides, the doors and their schedules, the ground's items, the
// projectiles, the registered attacks, the automatic weapons and the item
// registry.
class StateDigest;
class TactGame;

void DigestBattle(const TactGame& game, StateDigest& digest);
