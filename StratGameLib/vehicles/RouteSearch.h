#pragma once
// The route search of the ground vehicles: a best-first search over the
// route graph (CGeoReCoGon) whose step costs keep vehicles out of hostile
// territories (GetEdgeCost) and whose turn penalty prefers straight runs.
//
// The marks of a search live in the graph's nodes (searchParent,
// searchReached, searchCost); they are cleared at the start of every
// search, so a node's marks describe the last search only. The open list is
// a binary heap on g + h: equal keys may come out in any order, as the
// order of equal keys is no part of the result.
#include "StratGameLib/vehicles/VehiclePath.h"

class CTerritoryList;
struct SRCGNode;

// Extra cost of a step that turns at a node by more than the tolerance.
constexpr float kRouteTurnPenalty = 5.0f;
// Largest |d1 . d2 - 1| of two unit step directions that counts as straight.
constexpr float kRouteTurnTolerance = 0.1f;

// Appends to `track` the route from `start` to `target` over the list's
// route graph: [start, the inner nodes of the path in travel order,
// target]. Nothing is appended when both points lie in the cells of one
// route node, when a cell has no node, or when no path joins them. The
// territory of the target point costs nothing to enter, whoever owns it.
void FindRoute(CTerritoryList& list, const CGeoPoint& start, const CGeoPoint& target, TPathPointList& track);
// The same on the strategic game's territory list; nothing without a game.
void FindRoute(const CGeoPoint& start, const CGeoPoint& target, TPathPointList& track);

// Marks `node` as reached from `from` at cost `g` unless it was reached
// before at a cost not greater than `g`.
void MarkRouteNode(SRCGNode& node, int from, float g);
