#pragma once
// The lie of the first battle's land (see BattleMap.h): the relief of the
// play area and the cover that stands on it, in map units (the map is
// 1,500 a side, cells of 50, z up).
//
// The ground rolls in low dunes of up to kReliefHeight above and below
// z = 0; it lies level along the map's edges (where the land around it
// begins), under the house and under every piece of cover, each of which
// stands on a level pad with its margin, so that walls and crates stand on
// the ground they are drawn on. The cover gives the squad places to hide
// on its way from the entry at the north-west to the ferals at the
// north-east and around the scout's patrol, with a way around each piece.
#include <span>
#include <vector>

#include "SurfacePaint.h"
#include "UnitModels.h"

namespace contentgen {

inline constexpr float kReliefHeight = 45.0f;

// The ground's height at (x, y); 0 outside the play area.
float ExcavationGroundHeight(float x, float y);

// A kind of cover: the component, its visible boxes (from the component's
// corner), the boxes of its collision, its look and its size.
struct SCoverKind {
    const char* component;
    const char* material;  // the model's material; its last word is the ground word
    float colour[3];
    ESurface surface;
    float span;  // one repeat of the look along the faces
    int size[3];
    std::vector<SPlainBox> boxes;
    std::vector<SPlainBox> collision;
};
const std::vector<SCoverKind>& CoverKinds();

// A piece of cover placed in the map: its slot's name, its kind's
// component and its corner on the ground.
struct SCoverPlace {
    const char* slot;
    const char* component;
    int x, y;
};
std::span<const SCoverPlace> CoverPlaces();

// The kind of a place; null for an unknown component.
const SCoverKind* CoverKindOf(const SCoverPlace& place);

}  // namespace contentgen
