#pragma once
// The generators of the shared game layer that decide rules, added to a
// state digest by their states: the database's (the missions' objectives
// and places), the units' attribute and armour draws, and the draws that
// move the bodies the units look from (the humanoids' breathing and their
// strides). The presentation's generator is no part of it: what is shown
// or heard decides nothing, and it is not saved.
class StateDigest;

void DigestSharedGenerators(StateDigest& digest);
