#pragma once
// The stand-ins of the game database, listed here in one place; each is
// replaced by the work that builds its subsystem:
//   - StrategicGame.h (strategic game, subsystem 19): the game sides, the
//     mission kinds and the fractions (traded territories, main bases,
//     water, station attacks), owned and installed by the strategic game.
// Every table's element records and holder classes are the real ones.
