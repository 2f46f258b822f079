#pragma once
// Stand-ins of the unit's equipment and media until the items and
// inventories (shared game objects: items, inventories and weapons) and the
// situation media build them; each is inert:
//   - Inventory: an inventory holds nothing yet;
//   - RebuildHeldWeaponModes: no weapon is held, so no fire modes change;
//   - LoadUnitSituationVideos, ReleaseUnitSituationVideos: no video is loaded.
class CVYXUnit;

class Inventory {};

// Rebuilds the fire modes of the weapons in the hands slots of the unit's
// active inventory after its modifiers changed.
inline void RebuildHeldWeaponModes(CVYXUnit&) {}
// Loads (or releases) the unit's situation videos; `all` loads every situation.
inline void LoadUnitSituationVideos(CVYXUnit&, bool) {}
inline void ReleaseUnitSituationVideos(CVYXUnit&) {}
