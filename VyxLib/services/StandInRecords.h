#pragma once
// The stand-ins of the game database, listed here in one place; each is
// replaced by the work that builds its subsystem:
//   - the link passes of CSharedData::LoadAll
//     (VyxLib/database/SharedData.cpp), of which only the armours'
//     protection texts are built; so no string id of a unit record is
//     linked yet (SubArmour::armourTemplateIndex,
//     SubArmourMaterialSound::materialIndex and the others stay -1) and no
//     building, item template or technology has its story entity's name;
//   - UnitSituationVideos.h (shared game objects, subsystem 16): the unit's
//     situation videos, which do nothing;
//   - ModelAttachment.h (unit animation, subsystem 17): the inventory slots'
//     model attachments, which carry nothing (items have no model or
//     animation subject yet);
//   - StrategicGame.h (strategic game, subsystem 19): the game sides, the
//     mission kinds and the fractions' traded territories;
//   - Geography.h (strategic geography, subsystem 20): the territories by
//     name with their shown names.
// Every table's element records and holder classes are the real ones.
