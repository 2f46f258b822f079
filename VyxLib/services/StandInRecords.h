#pragma once
// The stand-ins of the game database, listed here in one place; each is
// replaced by the work that builds its subsystem:
//   - UnitSituationVideos.h (shared game objects, subsystem 16): the unit's
//     situation videos, which do nothing;
//   - ModelAttachment.h (unit animation, subsystem 17): the inventory slots'
//     model attachments, which carry nothing (items have no model or
//     animation subject yet);
//   - StrategicGame.h (strategic game, subsystem 19): the game sides, the
//     mission kinds and the fractions (traded territories, main bases,
//     water, station attacks), owned and installed by the strategic game.
// Every table's element records and holder classes are the real ones.
