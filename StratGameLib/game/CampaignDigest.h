#pragma once
// The digest of a live campaign, read from the running objects rather than
// from their save records, so that a value a save forgets both to write
// and to read still tells the loaded campaign from the saved one: the
// clock and its generator, the script values, the resources, the
// territories and their borders, research and manufacture, the base and
// its buildings, the people, the store, the vehicles, the missions, the
// sides and their diplomacy, the hostility, the story, the messages
// waiting, the barracks' units and the item registry.
class CStratGame;
class StateDigest;

void DigestCampaign(CStratGame& game, StateDigest& digest);
