#pragma once
// The scripts' equipment of a squad member from the base store's templates:
// a new item of the template goes into the member's main hand, off hand or
// largest bag. The store is only consulted (it must hold the template); its
// stock stays as it is. Every failed step ends the call without effect, and
// an item that could not be placed is destroyed.
class CUnitSquad;

// The member is the first of `squad` whose barracks unit has the character
// template `characterId`; the item is of the template `itemId`.
void EquipToHand(CUnitSquad* squad, const char* characterId, const char* itemId);
void EquipToOffHand(CUnitSquad* squad, const char* characterId, const char* itemId);
void EquipToBackPack(CUnitSquad* squad, const char* characterId, const char* itemId);
// The member's armour becomes the template `itemId`, which gives it a new,
// empty inventory of that armour's slots.
void EquipArmour(CUnitSquad* squad, const char* characterId, const char* itemId);
