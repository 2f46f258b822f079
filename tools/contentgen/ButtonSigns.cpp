#include "ButtonSigns.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameTextures.h"
#include "TexturePaint.h"

namespace contentgen {

namespace {

constexpr SColour kSignClear = {0, 0, 0, 0};
constexpr SColour kSignInk = {0.88f, 0.9f, 0.94f, 1.0f};
constexpr int kSignTexture = 64;
constexpr int kEmblemTexture = 128;
constexpr float kEmblemUnits = 112.0f;
// Half a stroke's width, in the picture's width.
constexpr float kHalfStroke = 0.045f;
constexpr char kSignFolder[] = "Interface/Models/Signs/";
constexpr char kEmblemFolder[] = "Interface/Models/Factions/";
constexpr char kSignTextureFolder[] = "Interface/Textures/Signs/";

using SSignPoint = SPaintPoint;

// A sign: strokes along polylines, rings and filled discs, x and y from 0
// to 1, y up; drawn as large as its button.
struct SSignDisc {
    SSignPoint centre;
    float radius;
};
struct SSign {
    const char* name;
    float width, height;  // its button's size, GUI units
    std::vector<std::vector<SSignPoint>> lines;
    std::vector<SSignDisc> rings;
    std::vector<SSignDisc> discs;
};

const SSign kSigns[] = {
    // A camera's body with its view-finder and lens.
    {"Camera",
     28,
     28,
     {{{0.2f, 0.3f}, {0.8f, 0.3f}, {0.8f, 0.66f}, {0.2f, 0.66f}, {0.2f, 0.3f}},
      {{0.32f, 0.66f}, {0.38f, 0.76f}, {0.54f, 0.76f}, {0.6f, 0.66f}}},
     {{{0.5f, 0.48f}, 0.11f}},
     {}},
    // An eye.
    {"Vision",
     28,
     28,
     {{{0.14f, 0.5f}, {0.3f, 0.64f}, {0.5f, 0.7f}, {0.7f, 0.64f}, {0.86f, 0.5f}},
      {{0.14f, 0.5f}, {0.3f, 0.36f}, {0.5f, 0.3f}, {0.7f, 0.36f}, {0.86f, 0.5f}}},
     {},
     {{{0.5f, 0.5f}, 0.1f}}},
    // The minimap laid wide and laid tall.
    {"MapWide", 28, 20, {{{0.18f, 0.26f}, {0.82f, 0.26f}, {0.82f, 0.74f}, {0.18f, 0.74f}, {0.18f, 0.26f}}}, {}, {}},
    {"MapTall", 28, 20, {{{0.36f, 0.12f}, {0.64f, 0.12f}, {0.64f, 0.88f}, {0.36f, 0.88f}, {0.36f, 0.12f}}}, {}, {}},
    // The log's lines.
    {"Console",
     20,
     20,
     {{{0.25f, 0.3f}, {0.75f, 0.3f}}, {{0.25f, 0.5f}, {0.75f, 0.5f}}, {{0.25f, 0.7f}, {0.75f, 0.7f}}},
     {},
     {}},
    // A path with its goal, a step of it taken away, the whole plan crossed out.
    {"Plan",
     28,
     28,
     {{{0.2f, 0.24f}, {0.42f, 0.5f}, {0.62f, 0.38f}, {0.78f, 0.7f}}},
     {},
     {{{0.78f, 0.7f}, 0.08f}, {{0.2f, 0.24f}, 0.06f}}},
    {"StepAway",
     28,
     28,
     {{{0.16f, 0.26f}, {0.44f, 0.52f}}, {{0.54f, 0.46f}, {0.82f, 0.74f}}, {{0.54f, 0.74f}, {0.82f, 0.46f}}},
     {},
     {{{0.16f, 0.26f}, 0.06f}}},
    {"ClearPlan",
     28,
     28,
     {{{0.34f, 0.34f}, {0.66f, 0.66f}}, {{0.34f, 0.66f}, {0.66f, 0.34f}}},
     {{{0.5f, 0.5f}, 0.3f}},
     {}},
    // The report handles: towards the middle of the screen from its left
    // edge and from its right edge.
    {"ToRight", 24, 18, {{{0.38f, 0.22f}, {0.62f, 0.5f}, {0.38f, 0.78f}}}, {}, {}},
    {"ToLeft", 24, 18, {{{0.62f, 0.22f}, {0.38f, 0.5f}, {0.62f, 0.78f}}}, {}, {}},
};

// The ink's cover of a pixel `distance` from a stroke's middle line, with
// an edge a pixel wide.
float SignCover(float distance, float halfWidth)
{
    return std::clamp((halfWidth - distance) * kSignTexture + 0.5f, 0.0f, 1.0f);
}

SColour SignPixel(const SSign& sign, float x, float y)
{
    float cover = 0.0f;
    for (const std::vector<SSignPoint>& line : sign.lines)
        for (size_t i = 0; i + 1 < line.size(); ++i)
            cover = std::max(cover, SignCover(SegmentDistance(x, y, line[i], line[i + 1]), kHalfStroke));
    for (const SSignDisc& ring : sign.rings)
        cover = std::max(
            cover, SignCover(std::fabs(std::hypot(x - ring.centre.x, y - ring.centre.y) - ring.radius), kHalfStroke));
    for (const SSignDisc& disc : sign.discs)
        cover = std::max(cover, SignCover(std::hypot(x - disc.centre.x, y - disc.centre.y), disc.radius));
    return {kSignInk.r, kSignInk.g, kSignInk.b, cover};
}

// The factions' emblems: a shield of the faction's colour with a pale rim
// and its mark.
enum class EMark { Ring, Diamond, Cross, Chevron, Claws, Leaf, Gear, Star, Sun };
struct SEmblem {
    const char* faction;  // the faction's name in the faction table
    SColour colour;
    EMark mark;
};
constexpr SEmblem kEmblems[] = {
    {"Humans", {0.2f, 0.35f, 0.65f, 1}, EMark::Ring},
    {"Veskarans", {0.15f, 0.55f, 0.6f, 1}, EMark::Diamond},
    {"VorekanRebels", {0.7f, 0.2f, 0.18f, 1}, EMark::Cross},
    {"VorekanRevenge", {0.45f, 0.1f, 0.12f, 1}, EMark::Chevron},
    {"Feral", {0.5f, 0.32f, 0.18f, 1}, EMark::Claws},
    {"VeskarNatureForces", {0.25f, 0.5f, 0.22f, 1}, EMark::Leaf},
    {"Robots", {0.4f, 0.43f, 0.47f, 1}, EMark::Gear},
    {"Skarnians", {0.42f, 0.25f, 0.55f, 1}, EMark::Star},
    {"Zealots", {0.7f, 0.55f, 0.15f, 1}, EMark::Sun},
};

// The shield's half width at height y: straight sides above 0.45, a point
// at the bottom.
float ShieldHalfWidth(float y)
{
    if (y > 0.9f || y < 0.08f) return -1.0f;
    return y > 0.45f ? 0.38f : 0.38f * (y - 0.08f) / 0.37f;
}

bool InMark(EMark mark, float x, float y)
{
    const float dx = x - 0.5f, dy = y - 0.52f;
    const float d = std::hypot(dx, dy), angle = std::atan2(dy, dx);
    switch (mark) {
    case EMark::Ring: return std::fabs(d - 0.16f) < 0.045f;
    case EMark::Diamond: return std::fabs(dx) + std::fabs(dy) < 0.2f;
    case EMark::Cross: return (std::fabs(dx) < 0.05f || std::fabs(dy) < 0.05f) && d < 0.22f;
    case EMark::Chevron: return std::fabs(dy + 0.05f - std::fabs(dx) * 0.9f) < 0.06f && std::fabs(dx) < 0.2f;
    case EMark::Claws:
        for (const float offset : {-0.12f, 0.0f, 0.12f})
            if (std::fabs(dx - offset - dy * 0.35f) < 0.03f && std::fabs(dy) < 0.18f) return true;
        return false;
    case EMark::Leaf: return std::hypot(dx * 1.8f, dy) < 0.2f && !(std::fabs(dx) < 0.012f);
    case EMark::Gear: return d < 0.2f + 0.05f * (std::cos(8.0f * angle) > 0 ? 1.0f : 0.0f) && d > 0.08f;
    case EMark::Star: return d < 0.1f + 0.12f * std::pow(std::fabs(std::cos(2.5f * angle)), 3.0f);
    case EMark::Sun: return d < 0.1f || (d < 0.22f && std::fabs(std::sin(6.0f * angle)) < 0.3f);
    }
    return false;
}

SColour EmblemPixel(const SEmblem& emblem, float x, float y)
{
    const float halfWidth = ShieldHalfWidth(y);
    const float fromSide = halfWidth - std::fabs(x - 0.5f);
    if (fromSide < 0) return kSignClear;
    if (fromSide < 0.035f || y > 0.865f) return kSignInk;
    if (InMark(emblem.mark, x, y)) return kSignInk;
    const float light = 0.8f + 0.4f * y;
    return {emblem.colour.r * light, emblem.colour.g * light, emblem.colour.b * light, 1.0f};
}

std::string SignTexture(const std::string& name) { return std::string(kSignTextureFolder) + name + ".tga"; }

}  // namespace

std::vector<SContentFile> MakeButtonSignTextures()
{
    std::vector<SContentFile> files;
    for (const SSign& sign : kSigns)
        files.push_back({SignTexture(sign.name), EncodeTga(kSignTexture, kSignTexture, [&sign](float x, float y) {
                             return SignPixel(sign, x, y);
                         })});
    for (const SEmblem& emblem : kEmblems)
        files.push_back({SignTexture(std::string("Emblem") + emblem.faction),
                         EncodeTga(kEmblemTexture, kEmblemTexture,
                                   [&emblem](float x, float y) { return EmblemPixel(emblem, x, y); })});
    return files;
}

std::vector<SContentFile> MakeButtonSignModels(CContentManagers& managers)
{
    std::vector<SInterfacePicture> pictures;
    for (const SSign& sign : kSigns)
        pictures.push_back(
            {std::string(kSignFolder) + sign.name + ".txt", SignTexture(sign.name), sign.width, sign.height, true});
    for (const SEmblem& emblem : kEmblems)
        pictures.push_back({std::string(kEmblemFolder) + emblem.faction + ".txt",
                            SignTexture(std::string("Emblem") + emblem.faction), kEmblemUnits, kEmblemUnits, true});
    return MakeInterfacePictureModels(managers, pictures);
}

}  // namespace contentgen
