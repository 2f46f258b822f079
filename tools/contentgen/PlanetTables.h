#pragma once
// The planet's static tables, made at build time so that a campaign's
// start-up reads every one of them and computes none: a small route graph
// (the octahedron subdivided three times, 258 nodes, with the start-up
// generator's nearest links) and the distances, ownership grid,
// cell-to-node grid and bounding boxes the strategic game computes from the
// content's planet and that graph.

namespace contentgen {

// The route graph's subdivisions.
constexpr int kRouteGraphSubdivisions = 3;

// Writes "Game/Configs/Strategic/TerritoryReCoGon.txt", then builds a
// strategic game on the global file system, which must hold the planet's
// hand-written files and its territory and slot-type tables (the content
// folder being made), and writes the four tables it computed with their own
// writers. 0 when every table was written and reading them back takes all
// five; -1 otherwise (the message on stderr names the file).
int WritePlanetTables();

}  // namespace contentgen
