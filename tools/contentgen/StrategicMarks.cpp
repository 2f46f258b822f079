/*
 * Draws small plate-and-glyph icons from formulas and describes the interface models that show
 * them. For a pixel, MarkPixel decides between clear, rim and plate, and asks InGlyph whether the
 * glyph's ink covers the plate. The table kMarks drives both public functions, and MarkTexture
 * gives them the same texture path, so a picture and the model naming it stay in step. The
 * textures have to be written before the models are made, since the models' materials load them.
 * The portrait of an empty place is handled apart from the table.
 */
#include "StrategicMarks.h"

#include <cmath>
#include <string>

#include "GameTextures.h"
#include "TexturePaint.h"

namespace contentgen {

namespace {

constexpr SColour kMarkInk = {0.95f, 0.95f, 0.9f, 1.0f};
// Alpha 0 outside the plate; the marks' models are blended so that these pixels show what lies
// beneath.
constexpr SColour kMarkClear = {0, 0, 0, 0};
constexpr int kMarkTexture = 32;
constexpr char kMarkTextures[] = "Interface/Textures/Marks/";
constexpr char kMarkModels[] = "Interface/Models/";

// The distance of (x, y) from the segment (ax, ay)-(bx, by).
float DistanceToSegment(float x, float y, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float length = dx * dx + dy * dy;
    // The position of the nearest point along the segment, 0 at a and 1 at b. A segment of no
    // length takes 0 and so measures the distance to a, without dividing by zero.
    float t = length > 0 ? ((x - ax) * dx + (y - ay) * dy) / length : 0.0f;
    // Clamping to the ends gives strokes round caps when the distance is compared with a
    // half-width.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// The glyphs, x and y from 0 to 1, y up.
enum class EGlyph {
    Flask,
    Cross,
    Globe,
    Person,
    AlienHead,
    Claws,
    Crystal,
    Lens,
    Speech,
    Gear,
    Hammer,
    Chevron,
    Arrow,
    Wrench,
    Plus,
    Minus
};

// Tests whether a point is inked, by combining simple shapes: a distance below a radius makes a
// disc, a distance close to a radius makes a ring, and dividing a coordinate by a factor stretches
// the shape by that factor.
bool InGlyph(EGlyph glyph, float x, float y)
{
    const float cx = x - 0.5f, cy = y - 0.5f, d = std::hypot(cx, cy);
    switch (glyph) {
    case EGlyph::Flask: {
        const bool neck = std::fabs(cx) < 0.08f && y > 0.5f && y < 0.82f;
        const bool bulb = std::hypot(cx, y - 0.36f) < 0.22f;
        return neck || bulb || (std::fabs(cx) < 0.13f && std::fabs(y - 0.82f) < 0.04f);
    }
    case EGlyph::Cross:
        return (std::fabs(cx) < 0.1f && std::fabs(cy) < 0.32f) || (std::fabs(cy) < 0.1f && std::fabs(cx) < 0.32f);
    case EGlyph::Globe:
        // Outline and equator, then a meridian: dividing cx by 0.45 squeezes a ring of radius 0.3
        // to a half-width of 0.135.
        return std::fabs(d - 0.3f) < 0.05f || (d < 0.3f && std::fabs(cy) < 0.035f) ||
               (d < 0.3f && std::fabs(std::hypot(cx / 0.45f, cy) - 0.3f) < 0.04f);
    case EGlyph::Person:
        return std::hypot(cx, y - 0.66f) < 0.14f || (std::hypot(cx / 1.6f, y - 0.18f) < 0.2f && y < 0.42f);
    case EGlyph::AlienHead: {
        const bool head = std::hypot(cx / 0.8f, (y - 0.52f) / 1.1f) < 0.3f;
        // Taking |cx| mirrors one eye to both sides, and the term with 0.3 slants it down towards
        // the outside. Eyes are cut out of the head, so the plate shows through them.
        const bool eye = std::hypot((std::fabs(cx) - 0.12f) / 1.6f, y - 0.56f + std::fabs(cx) * 0.3f) < 0.055f;
        return head && !eye;
    }
    case EGlyph::Claws:
        for (const float offset : {-0.2f, 0.0f, 0.2f})
            if (DistanceToSegment(x, y, 0.32f + offset, 0.82f, 0.5f + offset, 0.18f) < 0.05f) return true;
        return false;
    case EGlyph::Crystal:
        // Distances weighted and summed rather than squared give a diamond, 0.26 to each side and
        // 0.38 up and down.
        return std::fabs(cx) / 0.26f + std::fabs(cy) / 0.38f < 1.0f;
    case EGlyph::Lens:
        return std::fabs(std::hypot(x - 0.42f, y - 0.58f) - 0.2f) < 0.05f ||
               DistanceToSegment(x, y, 0.56f, 0.44f, 0.8f, 0.2f) < 0.06f;
    case EGlyph::Speech: {
        const bool bubble = std::hypot(cx / 1.3f, y - 0.58f) < 0.26f;
        const bool tail = DistanceToSegment(x, y, 0.38f, 0.4f, 0.26f, 0.16f) < 0.06f;
        // The remainder repeats every 0.16, which puts dot centres at x = 0.36, 0.52 and 0.68
        // within the limit on cx. Adding 0.04 only shifts the pattern.
        const bool dots = std::fabs(y - 0.58f) < 0.05f && std::fabs(std::fmod(x + 0.04f, 0.16f) - 0.08f) < 0.035f &&
                          std::fabs(cx) < 0.2f;
        return (bubble || tail) && !dots;
    }
    case EGlyph::Gear: {
        const float angle = std::atan2(cy, cx);
        // The cosine peaks eight times in a turn, giving eight teeth: the rim is 0.34 at angle 0
        // and 0.26 at 22.5 degrees.
        const float rim = 0.26f + (std::cos(8.0f * angle) > 0.3f ? 0.08f : 0.0f);
        return d < rim && d > 0.1f;
    }
    case EGlyph::Hammer:
        return DistanceToSegment(x, y, 0.3f, 0.2f, 0.6f, 0.6f) < 0.05f ||
               DistanceToSegment(x, y, 0.44f, 0.78f, 0.78f, 0.44f) < 0.09f;
    case EGlyph::Chevron:
        // The stroke's centre line falls from 0.62 in the middle to 0.395 at the ends, so the
        // chevron points up.
        return std::fabs(cx) < 0.3f && std::fabs(y - (0.62f - 0.75f * std::fabs(cx))) < 0.09f;
    case EGlyph::Arrow:
        // The shaft runs up to 0.6, past the head's base at 0.5, so that no gap opens between
        // them. The head narrows to nothing at 0.84.
        return (std::fabs(cx) < 0.08f && y > 0.18f && y < 0.6f) ||
               (y >= 0.5f && y < 0.84f && std::fabs(cx) < (0.84f - y) * 0.9f);
    case EGlyph::Wrench: {
        const bool handle = DistanceToSegment(x, y, 0.24f, 0.24f, 0.58f, 0.58f) < 0.06f;
        const float head = std::hypot(x - 0.66f, y - 0.66f);
        // A ring from 0.1 to 0.18 with a slot cut along the diagonal, which opens the jaw to the
        // upper right, away from the handle.
        const bool jaw = head < 0.18f && !(head < 0.1f || (x > 0.62f && y > 0.62f && std::fabs(x - y) < 0.08f));
        return handle || jaw;
    }
    case EGlyph::Plus:
        return (std::fabs(cx) < 0.07f && std::fabs(cy) < 0.3f) || (std::fabs(cy) < 0.07f && std::fabs(cx) < 0.3f);
    case EGlyph::Minus:
        return std::fabs(cy) < 0.07f && std::fabs(cx) < 0.3f;
    }
    return false;
}

// A mark: its glyph in light ink on a rounded plate of its colour with a
// darker rim. The quad is `units` square; places of other sizes fit it.
struct SMark {
    // The part after the last slash also names the texture. All textures share one folder, so that
    // part must be unique across kMarks and differ from "EmptyPlace", or one picture would take
    // another's path.
    const char* model;  // under kMarkModels, without ".txt"
    EGlyph glyph;
    SColour plate;
    float units;
};

constexpr SColour Rgb(int r, int g, int b) { return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1}; }

// Entries may share a glyph and plate, as OriginNone and BusyResearch do, and still get a texture
// each. The size in units affects only the quad; every texture is kMarkTexture pixels square.
constexpr SMark kMarks[] = {
    // The research origins.
    {"Research/OriginNone", EGlyph::Flask, Rgb(80, 120, 200), 32},
    {"Research/OriginMedicine", EGlyph::Cross, Rgb(190, 60, 60), 32},
    {"Research/OriginPlanetology", EGlyph::Globe, Rgb(50, 140, 110), 32},
    {"Research/OriginHuman", EGlyph::Person, Rgb(90, 110, 150), 32},
    {"Research/OriginVorekan", EGlyph::AlienHead, Rgb(120, 80, 160), 32},
    {"Research/OriginFeral", EGlyph::Claws, Rgb(150, 95, 50), 32},
    {"Research/OriginVeskaran", EGlyph::Crystal, Rgb(60, 150, 160), 32},
    {"Research/OriginAutopsy", EGlyph::Lens, Rgb(130, 70, 90), 32},
    {"Research/OriginInterrogation", EGlyph::Speech, Rgb(170, 130, 50), 32},
    // Busy in a building, by its kind.
    {"People/BusyResearch", EGlyph::Flask, Rgb(80, 120, 200), 16},
    {"People/BusyManufacture", EGlyph::Hammer, Rgb(200, 120, 40), 16},
    {"People/BusyHealing", EGlyph::Cross, Rgb(190, 60, 60), 16},
    {"People/BusyTraining", EGlyph::Chevron, Rgb(90, 140, 60), 16},
    {"People/BusyWork", EGlyph::Gear, Rgb(200, 160, 40), 16},
    // The person rows' marks.
    {"People/Heal", EGlyph::Cross, Rgb(200, 40, 40), 16},
    {"People/Training", EGlyph::Chevron, Rgb(40, 160, 70), 16},
    {"People/Upgrade", EGlyph::Arrow, Rgb(60, 110, 190), 16},
    {"People/Repair", EGlyph::Wrench, Rgb(190, 130, 40), 16},
    // The library tree's nodes.
    {"Library/TreeExpanded", EGlyph::Minus, Rgb(110, 120, 140), 16},
    {"Library/TreeCollapsed", EGlyph::Plus, Rgb(110, 120, 140), 16},
};

SColour MarkPixel(const SMark& mark, float x, float y)
{
    // A square with rounded corners.
    const float ex = std::fabs(x - 0.5f) - 0.34f, ey = std::fabs(y - 0.5f) - 0.34f;
    // The distance from an inner square reaching 0.34 from the centre; counting only positive
    // parts rounds the corners. At (0.5, 0.96) it is 0.12, in the rim; at (0.95, 0.95) it is about
    // 0.156, which is clear.
    const float outside = std::hypot(ex > 0 ? ex : 0, ey > 0 ? ey : 0);
    if (outside > 0.13f) return kMarkClear;
    if (outside > 0.08f) return {mark.plate.r * 0.55f, mark.plate.g * 0.55f, mark.plate.b * 0.55f, 1};
    // Ink is tested only inside the rim, so a glyph that reaches too far is cut off there.
    return InGlyph(mark.glyph, x, y) ? kMarkInk : mark.plate;
}

// The portrait of an empty place in a building's row of people, 25 x 30
// units: the dim outline of a head and shoulders on the slot's dark face.
constexpr char kEmptyPlaceModel[] = "Faces/EmptyPlace";
constexpr float kEmptyPlaceWidth = 25, kEmptyPlaceHeight = 30;

SColour EmptyPlacePixel(float x, float y)
{
    // Both values are 1 on their ellipse's edge. The texture is square but shown on 25 x 30 units,
    // so the head's radii of 0.22 and 0.2 become 5.5 and 6 units, nearly round.
    const float head = std::hypot((x - 0.5f) / 0.22f, (y - 0.62f) / 0.2f);
    const float shoulders = std::hypot((x - 0.5f) / 0.4f, (y - 0.06f) / 0.3f);
    const bool outline = std::fabs(head - 1.0f) < 0.16f || (std::fabs(shoulders - 1.0f) < 0.12f && y > 0.06f);
    return outline ? Rgb(70, 80, 100) : Rgb(20, 24, 32);
}

std::string MarkName(const SMark& mark)
{
    const std::string model = mark.model;
    // Without a slash rfind returns npos, and adding 1 wraps to 0, which keeps the whole name.
    return model.substr(model.rfind('/') + 1);
}

std::string MarkTexture(const SMark& mark) { return std::string(kMarkTextures) + MarkName(mark) + ".tga"; }

}  // namespace

std::vector<SContentFile> MakeStrategicMarkTextures()
{
    std::vector<SContentFile> files;
    for (const SMark& mark : kMarks)
        files.push_back({MarkTexture(mark), EncodeTga(kMarkTexture, kMarkTexture,
                                                      [&mark](float x, float y) { return MarkPixel(mark, x, y); })});
    // This path is spelled out again in MakeStrategicMarkModels; the two must stay equal.
    files.push_back({std::string(kMarkTextures) + "EmptyPlace.tga", EncodeTga(kMarkTexture, kMarkTexture, EmptyPlacePixel)});
    return files;
}

std::vector<SContentFile> MakeStrategicMarkModels(CContentManagers& managers)
{
    std::vector<SInterfacePicture> pictures;
    for (const SMark& mark : kMarks)
        pictures.push_back(
            {std::string(kMarkModels) + mark.model + ".txt", MarkTexture(mark), mark.units, mark.units, true});
    // Left unblended by the default of SInterfacePicture, since EmptyPlacePixel returns opaque
    // colours throughout.
    pictures.push_back({std::string(kMarkModels) + kEmptyPlaceModel + ".txt",
                        std::string(kMarkTextures) + "EmptyPlace.tga", kEmptyPlaceWidth, kEmptyPlaceHeight});
    return MakeInterfacePictureModels(managers, pictures);
}

}  // namespace contentgen
