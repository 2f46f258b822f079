#include "ExcavationLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace contentgen {

namespace {

constexpr float kExcavationSide = 1500.0f;

// ---- The cover ----

// A wall of bags `length` along x, `rows` high, each row set off by half
// a bag from the one below it, as sandbags are stacked.
std::vector<SPlainBox> Sandbags(float length, int rows)
{
    constexpr float kBag = 34.0f, kBagHeight = 20.0f, kGap = 2.0f;
    std::vector<SPlainBox> bags;
    for (int row = 0; row < rows; ++row) {
        const float z0 = kBagHeight * float(row), z1 = z0 + kBagHeight - 1.0f;
        // Upper rows sit a little further back, as a stack narrows.
        const float inset = 4.0f * float(row);
        for (float x = (row % 2) ? -kBag / 2 : 0.0f; x < length; x += kBag) {
            const float x0 = std::max(x, 0.0f) + kGap / 2, x1 = std::min(x + kBag, length) - kGap / 2;
            if (x1 - x0 > kGap) bags.push_back({{x0, 5 + inset, z0}, {x1, 45 - inset, z1}});
        }
    }
    return bags;
}

// A concrete barrier `length` long along x (or along y when `alongY`):
// a broad foot and a narrower wall with a cap.
std::vector<SPlainBox> Barrier(float length, bool alongY)
{
    std::vector<SPlainBox> parts = {{{0, 2, 0}, {length, 48, 25}}, {{0, 12, 25}, {length, 38, 95}}};
    for (float x = 0; x + 50 <= length; x += 50) parts.push_back({{x + 1, 10, 95}, {x + 49, 40, 102}});
    if (!alongY) return parts;
    for (SPlainBox& part : parts) {
        std::swap(part.low[0], part.low[1]);
        std::swap(part.high[0], part.high[1]);
    }
    return parts;
}

// Three crates, two on the ground and one on top, and a lid on each.
std::vector<SPlainBox> CrateStack()
{
    return {{{4, 4, 0}, {50, 50, 46}},
            {{52, 8, 0}, {96, 52, 44}},
            {{30, 40, 0}, {76, 96, 46}},
            {{20, 14, 46}, {66, 60, 90}},
            {{2, 2, 44}, {52, 52, 48}}};
}

// A rock heap: a big block leaning on smaller ones.
std::vector<SPlainBox> BoulderHeap()
{
    return {{{10, 10, 0}, {95, 90, 70}},
            {{25, 20, 70}, {85, 80, 105}},
            {{90, 25, 0}, {140, 85, 50}},
            {{100, 35, 50}, {130, 75, 70}},
            {{40, 0, 0}, {70, 12, 25}}};
}

// A freight container lying along x, ribbed on its long sides, its doors
// at the east end.
std::vector<SPlainBox> FreightContainer()
{
    std::vector<SPlainBox> parts = {{{4, 8, 0}, {246, 92, 125}}, {{0, 4, 125}, {250, 96, 130}}};
    for (float x = 20; x < 240; x += 30) {
        parts.push_back({{x, 4, 5}, {x + 8, 8, 120}});
        parts.push_back({{x, 92, 5}, {x + 8, 96, 120}});
    }
    parts.push_back({{246, 12, 5}, {250, 48, 120}});
    parts.push_back({{246, 52, 5}, {250, 88, 120}});
    return parts;
}

// The drilling rig over the dig: four legs, their braces, a deck and the
// crown, with the motor's housing between the legs.
std::vector<SPlainBox> DrillRig()
{
    std::vector<SPlainBox> parts;
    for (float x : {5.0f, 85.0f})
        for (float y : {5.0f, 85.0f}) parts.push_back({{x, y, 0}, {x + 10, y + 10, 360}});
    for (float z : {120.0f, 240.0f}) {
        parts.push_back({{5, 7, z}, {95, 13, z + 8}});
        parts.push_back({{5, 87, z}, {95, 93, z + 8}});
        parts.push_back({{7, 5, z}, {13, 95, z + 8}});
        parts.push_back({{87, 5, z}, {93, 95, z + 8}});
    }
    parts.push_back({{0, 0, 250}, {100, 100, 256}});
    parts.push_back({{30, 30, 360}, {70, 70, 400}});
    parts.push_back({{25, 25, 0}, {75, 75, 60}});
    parts.push_back({{45, 45, 60}, {55, 55, 360}});
    return parts;
}

// The legs and the motor's housing stop shots and units; the braces, the
// deck and the crown overhead are left open.
std::vector<SPlainBox> RigCollision()
{
    std::vector<SPlainBox> parts;
    for (float x : {5.0f, 85.0f})
        for (float y : {5.0f, 85.0f}) parts.push_back({{x, y, 0}, {x + 10, y + 10, 360}});
    parts.push_back({{25, 25, 0}, {75, 75, 60}});
    return parts;
}

SPlainBox WholeBlock(float x, float y, float z) { return {{0, 0, 0}, {x, y, z}}; }

std::vector<SCoverKind> MakeCoverKinds()
{
    return {
        {"excavation_sandbags",
         "excavation_sandbags_sand",
         {0.62f, 0.54f, 0.36f},
         ESurface::Planks,
         40.0f,
         {100, 50, 80},
         Sandbags(100, 4),
         {WholeBlock(100, 50, 80)}},
        {"excavation_barrier",
         "excavation_barrier_concrete",
         {0.66f, 0.65f, 0.62f},
         ESurface::Concrete,
         100.0f,
         {150, 50, 100},
         Barrier(150, false),
         {WholeBlock(150, 50, 102)}},
        {"excavation_barrier_ns",
         "excavation_barrier_ns_concrete",
         {0.66f, 0.65f, 0.62f},
         ESurface::Concrete,
         100.0f,
         {50, 150, 100},
         Barrier(150, true),
         {WholeBlock(50, 150, 102)}},
        {"excavation_crates",
         "excavation_crates_plastic",
         {0.58f, 0.42f, 0.22f},
         ESurface::Planks,
         48.0f,
         {100, 100, 90},
         CrateStack(),
         {WholeBlock(100, 100, 90)}},
        {"excavation_boulders",
         "excavation_boulders_rock",
         {0.50f, 0.46f, 0.42f},
         ESurface::Rock,
         90.0f,
         {150, 100, 105},
         BoulderHeap(),
         {{{10, 0, 0}, {140, 90, 105}}}},
        {"excavation_container",
         "excavation_container_metal",
         {0.28f, 0.42f, 0.52f},
         ESurface::Metal,
         120.0f,
         {250, 100, 130},
         FreightContainer(),
         {WholeBlock(250, 100, 130)}},
        {"excavation_rig",
         "excavation_rig_metal",
         {0.72f, 0.55f, 0.16f},
         ESurface::Metal,
         100.0f,
         {100, 100, 400},
         DrillRig(),
         RigCollision()},
    };
}

// Clear of the areas (entry 100-350 x 1,100-1,350, ferals 1,100-1,350 x
// 1,100-1,350, patrol 1,000-1,300 x 400-600), the house with its door and
// the crate and barrier slots, and a cell apart from one another so that a
// squad walks around each; the entry's rows stay open for a few moves east
// of it, where a squad takes its first steps, and so does the ground a
// few cells north-east of it, which the battle's captions at the view's
// right edge cover from the opening camera. The way south along the
// house's west wall, between it and the container and the rig, stays open
// to the house's door: a stack there closed it a field short of a way
// round, where a squad sent at the door from its start gave up.
constexpr SCoverPlace kCoverPlaces[] = {
    {"sandbags_entry", "excavation_sandbags", 450, 1400},
    {"barrier_lane", "excavation_barrier", 550, 1000},
    {"crates_lane", "excavation_crates", 750, 1050},
    {"boulders_lane", "excavation_boulders", 850, 1200},
    {"barrier_ferals", "excavation_barrier_ns", 1050, 950},
    {"container_west", "excavation_container", 150, 850},
    {"rig", "excavation_rig", 250, 550},
    {"crates_rig", "excavation_crates", 400, 350},
    {"sandbags_patrol", "excavation_sandbags", 1150, 650},
    {"boulders_moss", "excavation_boulders", 1250, 850},
    {"crates_south", "excavation_crates", 850, 400},
};

// ---- The relief ----

struct SLevelPad {
    float x0, y0, x1, y1, margin;
};

// Where the ground lies level besides under the cover: the house with its
// door swung open, the crate's and the barrier's slots.
constexpr SLevelPad kBuiltPads[] = {{500, 600, 900, 900, 75}, {300, 300, 350, 350, 25}, {1000, 300, 1100, 400, 25}};
constexpr float kCoverMargin = 25.0f;
// Over this distance beyond a pad's margin, or inside the map's edge, the
// dunes rise to their full height.
constexpr float kPadFade = 100.0f;
constexpr float kLevelEdge = 100.0f;

float SmoothRise(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 0 on the pad and its margin, rising to 1 a fade beyond.
float PadShare(const SLevelPad& pad, float x, float y)
{
    const float dx = std::max({pad.x0 - x, 0.0f, x - pad.x1}), dy = std::max({pad.y0 - y, 0.0f, y - pad.y1});
    return SmoothRise((std::sqrt(dx * dx + dy * dy) - pad.margin) / kPadFade);
}

}  // namespace

const std::vector<SCoverKind>& CoverKinds()
{
    static const std::vector<SCoverKind> kinds = MakeCoverKinds();
    return kinds;
}

std::span<const SCoverPlace> CoverPlaces() { return kCoverPlaces; }

const SCoverKind* CoverKindOf(const SCoverPlace& place)
{
    for (const SCoverKind& kind : CoverKinds())
        if (std::strcmp(kind.component, place.component) == 0) return &kind;
    return nullptr;
}

float ExcavationGroundHeight(float x, float y)
{
    const float inside = std::min(std::min(x, kExcavationSide - x), std::min(y, kExcavationSide - y));
    if (inside <= 0.0f) return 0.0f;
    float share = SmoothRise((inside - kLevelEdge) / kPadFade);
    for (const SLevelPad& pad : kBuiltPads) share *= PadShare(pad, x, y);
    for (const SCoverPlace& place : kCoverPlaces) {
        const SCoverKind* kind = CoverKindOf(place);
        if (!kind) continue;
        const SLevelPad pad = {float(place.x), float(place.y), float(place.x + kind->size[0]),
                               float(place.y + kind->size[1]), kCoverMargin};
        share *= PadShare(pad, x, y);
    }
    if (share <= 0.0f) return 0.0f;
    // Broad dunes with smaller swells over them; the noise repeats over
    // the map, so both are smooth across it.
    const float u = x / kExcavationSide, v = y / kExcavationSide;
    const float dunes = 0.7f * TileNoise(u, v, 3, 53) + 0.3f * TileNoise(u, v, 7, 59);
    return kReliefHeight * share * (dunes - 0.5f) * 2.0f;
}

}  // namespace contentgen
