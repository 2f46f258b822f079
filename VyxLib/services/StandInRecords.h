#pragma once
// The stand-ins of the game database, listed here in one place; each is
// replaced by the work that builds its subsystem:
//   - the link passes of CSharedData::LoadAll
//     (VyxLib/database/SharedData.cpp), of which only the armours'
//     protection texts are built; so no string id of a unit record is
//     linked yet (SubArmour::armourTemplateIndex,
//     SubArmourMaterialSound::materialIndex and the others stay -1) and no
//     building, item template or technology has its story entity's name;
//   - Barracks.h and UnitEquipment.h (shared game objects, subsystem 16):
//     the barracks, which hold no unit, and the unit's inventory, held
//     weapons and situation videos, which do nothing;
//   - StrategicGame.h (strategic game, subsystem 19): the game sides, the
//     mission kinds and the fractions (traded territories, main bases,
//     water, station attacks), owned and installed by the strategic game;
//   - Geography.h (strategic geography, subsystem 20): the territories by
//     name with their shown names and slots, owned and installed by the
//     strategic game.
// Every table's element records and holder classes are the real ones.
