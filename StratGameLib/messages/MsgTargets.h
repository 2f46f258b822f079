#pragma once
// Checked lookups of the objects a strategic message names. Each answers
// null when the index names nothing (out of range included), so a message
// whose object is gone does nothing.
class CResource;
class CStratUnit;
class CTerritory;
class CTerritorySlot;
struct SubFaction;
struct SubTraining;
struct SubVehicle;

namespace msg_targets {

// The record of the vehicle of `kind` when the vehicle is available.
const SubVehicle* AvailableVehicle(int kind);
// The resource of kind 1 to 7.
const CResource* Resource(int kind);
const CTerritory* Territory(int index);
const CTerritorySlot* Slot(const CTerritory& territory, int position);
// The faction record of `side` when its fraction's relationship status is not "None".
const SubFaction* RelatedFaction(int side);
// The person with strategic id `id`, or with that id among the dead.
const CStratUnit* Person(int id, bool dead);
// The record of the person's current training.
const SubTraining* CurrentTraining(const CStratUnit& person);

}  // namespace msg_targets
