/*
 * Paints the battle panels' small icons as functions of a point and wraps each in a texture and a
 * flat interface model. Three tables drive it: panel icons, weapon modes and training marks. For
 * each table a pixel function picks the background, rim or symbol colour, with x and y from 0 to 1
 * and y upwards. The texture pass and the model pass walk the same tables and build the same
 * texture paths, so a new row yields both files.
 */
#include "PanelIcons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "GameTextures.h"
#include "TexturePaint.h"

namespace contentgen {

namespace {

constexpr SColour kIconClear = {0, 0, 0, 0};
constexpr SColour kIconInk = {0.92f, 0.92f, 0.86f, 1.0f};
constexpr float kStroke = 0.06f;  // half the width of a figure's limbs

using SPoint = SPaintPoint;

// A figure: a head and a chain of limbs, each limb a segment.
struct SFigure {
    // The limb list does not own its segments; they live in a temporary array. A figure is
    // therefore built inside the call that tests it, and a copy kept for later would refer to
    // segments that are gone.
    SPoint head;
    std::initializer_list<std::pair<SPoint, SPoint>> limbs;
};

// Each part is tested on its own and the first hit decides, so overlapping limbs merge into one
// silhouette. A limb is 0.12 wide in total, about four pixels of a 32-pixel texture.
bool InFigure(const SFigure& figure, float x, float y)
{
    if (std::hypot(x - figure.head.x, y - figure.head.y) < 0.09f) return true;
    for (const auto& [a, b] : figure.limbs)
        if (SegmentDistance(x, y, a, b) < kStroke) return true;
    return false;
}

// The ring is 0.08 thick and the arms reach 0.08 past its radius, but stop short of the centre.
// With a radius of 0.24 the ring covers distances 0.20 to 0.28 and the arms 0.084 to 0.32, so the
// middle stays open.
bool InCrosshair(float x, float y, SPoint centre, float radius)
{
    const float d = std::hypot(x - centre.x, y - centre.y);
    if (std::fabs(d - radius) < 0.04f) return true;
    const bool vertical = std::fabs(x - centre.x) < 0.03f && std::fabs(y - centre.y) < radius + 0.08f;
    const bool horizontal = std::fabs(y - centre.y) < 0.03f && std::fabs(x - centre.x) < radius + 0.08f;
    return (vertical || horizontal) && d > radius * 0.35f;
}

// The symbols of the unit panel's stance, movement and attack icons,
// x and y from 0 to 1, y up.
enum class EPanelSymbol { Stand, Kneel, Lie, Walk, Run, Crawl, TargetAttack, GroundAttack, DelayedAttack };

// Shapes should stay within 0.48 of the middle, since PanelIconPixel clears whatever lies farther
// out before it asks for the symbol.
bool InPanelSymbol(EPanelSymbol symbol, float x, float y)
{
    switch (symbol) {
    case EPanelSymbol::Stand:
        return InFigure({{0.5f, 0.8f},
                         {{{0.5f, 0.7f}, {0.5f, 0.42f}},
                          {{0.5f, 0.42f}, {0.42f, 0.12f}},
                          {{0.5f, 0.42f}, {0.58f, 0.12f}},
                          {{0.5f, 0.64f}, {0.38f, 0.44f}},
                          {{0.5f, 0.64f}, {0.62f, 0.44f}}}},
                        x, y);
    case EPanelSymbol::Kneel:
        return InFigure({{0.46f, 0.66f},
                         {{{0.46f, 0.56f}, {0.48f, 0.34f}},
                          {{0.48f, 0.34f}, {0.68f, 0.34f}},
                          {{0.68f, 0.34f}, {0.68f, 0.12f}},
                          {{0.48f, 0.34f}, {0.38f, 0.14f}},
                          {{0.38f, 0.14f}, {0.22f, 0.14f}},
                          {{0.47f, 0.5f}, {0.68f, 0.46f}}}},
                        x, y);
    case EPanelSymbol::Lie:
        // Flat on the ground, propped on the elbows, legs together.
        return InFigure({{0.2f, 0.4f},
                         {{{0.3f, 0.32f}, {0.62f, 0.28f}},
                          {{0.62f, 0.28f}, {0.88f, 0.26f}},
                          {{0.32f, 0.32f}, {0.36f, 0.2f}},
                          {{0.36f, 0.2f}, {0.16f, 0.2f}}}},
                        x, y);
    case EPanelSymbol::Walk:
        return InFigure({{0.5f, 0.8f},
                         {{{0.5f, 0.7f}, {0.48f, 0.42f}},
                          {{0.48f, 0.42f}, {0.36f, 0.12f}},
                          {{0.48f, 0.42f}, {0.6f, 0.14f}},
                          {{0.5f, 0.64f}, {0.4f, 0.46f}},
                          {{0.5f, 0.64f}, {0.6f, 0.48f}}}},
                        x, y);
    case EPanelSymbol::Run:
        return InFigure({{0.6f, 0.78f},
                         {{{0.56f, 0.68f}, {0.44f, 0.42f}},
                          {{0.44f, 0.42f}, {0.24f, 0.22f}},
                          {{0.44f, 0.42f}, {0.64f, 0.3f}},
                          {{0.64f, 0.3f}, {0.6f, 0.1f}},
                          {{0.54f, 0.62f}, {0.72f, 0.5f}},
                          {{0.54f, 0.62f}, {0.36f, 0.56f}}}},
                        x, y);
    case EPanelSymbol::Crawl:
        return InFigure({{0.76f, 0.42f},
                         {{{0.68f, 0.36f}, {0.36f, 0.26f}},
                          {{0.36f, 0.26f}, {0.14f, 0.2f}},
                          {{0.36f, 0.26f}, {0.22f, 0.14f}},
                          {{0.64f, 0.34f}, {0.6f, 0.16f}},
                          {{0.6f, 0.16f}, {0.8f, 0.16f}}}},
                        x, y);
    case EPanelSymbol::TargetAttack: return InCrosshair(x, y, {0.5f, 0.5f}, 0.24f);
    // The crosshair is raised to 0.56 and made smaller to leave room: its lowest arm ends at 0.28,
    // above the ground line's upper edge at 0.235.
    case EPanelSymbol::GroundAttack:
        // The crosshair over a line of ground.
        return InCrosshair(x, y, {0.5f, 0.56f}, 0.2f) || (std::fabs(y - 0.2f) < 0.035f && std::fabs(x - 0.5f) < 0.34f);
    // The long hand points straight up and the short one to the right and slightly down, so that
    // they differ in length and direction even at icon size.
    case EPanelSymbol::DelayedAttack: {
        // A clock face: its rim and two hands.
        const float d = std::hypot(x - 0.5f, y - 0.5f);
        return std::fabs(d - 0.26f) < 0.045f || SegmentDistance(x, y, {0.5f, 0.5f}, {0.5f, 0.7f}) < 0.04f ||
               SegmentDistance(x, y, {0.5f, 0.5f}, {0.64f, 0.44f}) < 0.04f;
    }
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new symbol has no case.
    return false;
}

// Symbols on a disc of their group's colour: green for the stances, blue
// for the movement types, red for the attack types. The texture's size
// and the quad's are those of the panel's other tactical icons.
struct SPanelIcon {
    // Serves as the file stem of both the texture and the model, so renaming it moves both.
    const char* name;
    EPanelSymbol symbol;
    SColour disc;
};
constexpr SColour kStanceDisc = {60 / 255.0f, 140 / 255.0f, 60 / 255.0f, 1};
constexpr SColour kMovementDisc = {60 / 255.0f, 90 / 255.0f, 160 / 255.0f, 1};
constexpr SColour kAttackDisc = {170 / 255.0f, 60 / 255.0f, 50 / 255.0f, 1};
constexpr SPanelIcon kPanelIcons[] = {
    {"cIkonaTakStand", EPanelSymbol::Stand, kStanceDisc},
    {"cIkonaTakCrouch", EPanelSymbol::Kneel, kStanceDisc},
    {"cIkonaTakLying", EPanelSymbol::Lie, kStanceDisc},
    {"cIkonaTakJednotkaWalk", EPanelSymbol::Walk, kMovementDisc},
    {"cIkonaTakRun", EPanelSymbol::Run, kMovementDisc},
    {"cIkonaTakCrawl", EPanelSymbol::Crawl, kMovementDisc},
    {"cIkonaTakNormalAttack", EPanelSymbol::TargetAttack, kAttackDisc},
    {"cIkonaTakGroundAttack", EPanelSymbol::GroundAttack, kAttackDisc},
    {"cIkonaTakDelayAttack", EPanelSymbol::DelayedAttack, kAttackDisc},
};
// The folders end in a slash because file names are appended to them directly.
constexpr char kPanelIconFolder[] = "Interface/Models/Opt/Tactical/Taktical/";
constexpr char kPanelIconTextures[] = "Interface/Textures/Tactical/";
constexpr int kPanelIconTexture = 32;
constexpr float kPanelIconUnits = 32.0f;

// The disc's radius of 0.48 leaves a thin transparent margin, and the corners of the square stay
// clear.
SColour PanelIconPixel(const SPanelIcon& icon, float x, float y)
{
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    if (d > 0.48f) return kIconClear;
    return InPanelSymbol(icon.symbol, x, y) ? kIconInk : icon.disc;
}

// A weapon mode's icon, the size of the unit panel's mode boxes (28 units
// square): a dark plate with a light rim and the mode's sign in amber.
enum class EModeSign { Aimed, Burst, Precise, Throw, Defuse, Homing };
// The name alone is the model's file stem, while the texture gets "Mode" in front because it
// shares a folder with the other icons' textures.
struct SModeIcon {
    const char* name;  // the weapon mode's name
    EModeSign sign;
};
constexpr SModeIcon kModeIcons[] = {
    {"AimedSingle", EModeSign::Aimed}, {"SnapBurst", EModeSign::Burst},   {"PreciseShot", EModeSign::Precise},
    {"Throw", EModeSign::Throw},       {"DefuseMine", EModeSign::Defuse}, {"Homing", EModeSign::Homing},
};
// The mode and training textures are 32 pixels like the panel icons', but their quads are smaller:
// 28 units here and 16 for the marks, which gives a mark two pixels to a unit.
constexpr float kModeIconUnits = 28.0f;
constexpr int kModeIconTexture = 32;
constexpr SColour kModePlate = {30 / 255.0f, 34 / 255.0f, 44 / 255.0f, 1};
constexpr SColour kModeRim = {0.55f, 0.6f, 0.7f, 1};
constexpr SColour kModeSign = {0.95f, 0.72f, 0.2f, 1};

// A bullet pointing up, centred on `x0`.
bool InBullet(float x, float y, float x0, float bottom, float top)
{
    // The body is 0.12 wide up to 0.08 below `top`, where a round cap of radius 0.06 takes over.
    // For a bottom of 0.22 and a top of 0.78 the body ends at 0.70 and the cap reaches 0.76.
    if (std::fabs(x - x0) > 0.06f || y < bottom) return false;
    return y < top - 0.08f || std::hypot(x - x0, y - (top - 0.08f)) < 0.06f;
}

bool InModeSign(EModeSign sign, float x, float y)
{
    switch (sign) {
    case EModeSign::Aimed: return InBullet(x, y, 0.5f, 0.22f, 0.78f);
    // Centres 0.2 apart and bodies 0.12 wide leave gaps of 0.08 between the three bullets.
    case EModeSign::Burst:
        return InBullet(x, y, 0.3f, 0.22f, 0.7f) || InBullet(x, y, 0.5f, 0.22f, 0.7f) ||
               InBullet(x, y, 0.7f, 0.22f, 0.7f);
    // The arms start at 0.35 x 0.22 = 0.077 from the centre, so the dot of radius 0.05 stands
    // apart from them.
    case EModeSign::Precise: return InCrosshair(x, y, {0.5f, 0.5f}, 0.22f) || std::hypot(x - 0.5f, y - 0.5f) < 0.05f;
    case EModeSign::Throw: {
        // An arc from the lower left over to a grenade at the lower right.
        const float d = std::hypot((x - 0.5f) / 1.15f, y - 0.28f);
        // The arc is dashed by columns a twelfth wide: x from 0.167 to 0.25 gives 2 and is drawn,
        // 0.25 to 0.333 gives 3 and is left out. The limits on x and y cut the arc off near the
        // grenade and at the bottom.
        const bool arc = std::fabs(d - 0.36f) < 0.035f && y > 0.3f && x < 0.76f && (int(x * 12.0f) % 2 == 0);
        return arc || std::hypot(x - 0.78f, y - 0.26f) < 0.1f;
    }
    case EModeSign::Defuse: {
        // A mine (a low dome on a base) crossed out.
        const bool dome = std::hypot((x - 0.5f) / 1.4f, y - 0.34f) < 0.22f && y > 0.34f;
        const bool base = std::fabs(x - 0.5f) < 0.32f && y > 0.26f && y < 0.34f;
        const bool cross = std::fabs((x - 0.5f) - (y - 0.5f)) < 0.045f || std::fabs((x - 0.5f) + (y - 0.5f)) < 0.045f;
        // The inequality acts as an exclusive or, so the cross shows in the plate's colour over
        // the mine and in amber outside it. At (0.5, 0.5) dome and cross both hold and the plate
        // shows; at (0.7, 0.7) only the cross holds and the sign's colour does. A plain "or" would
        // lose the cross inside the dome.
        return (dome || base) != (cross && std::hypot(x - 0.5f, y - 0.5f) < 0.36f);
    }
    case EModeSign::Homing: {
        // A rocket bending up towards a target ring.
        const bool ring = std::fabs(std::hypot(x - 0.72f, y - 0.72f) - 0.12f) < 0.035f;
        const float d = std::hypot(x - 0.2f, y - 0.8f);
        // The path is the lower right part of a circle around (0.2, 0.8). It starts below that
        // centre at y 0.3 and is cut at x 0.62, before it would run into the ring.
        const bool path = std::fabs(d - 0.5f) < 0.04f && x > 0.2f && x < 0.62f && y < 0.62f;
        return ring || path;
    }
    }
    return false;
}

SColour ModeIconPixel(const SModeIcon& icon, float x, float y)
{
    // The rim is tested first and hides any part of a sign that reaches it. Its 0.06 is about two
    // pixels.
    if (x < 0.06f || x > 0.94f || y < 0.06f || y > 0.94f) return kModeRim;
    return InModeSign(icon.sign, x, y) ? kModeSign : kModePlate;
}

// A training's mark, 16 units square: one to three chevrons of the
// trained person's colour (soldiers olive, scientists blue, technicians
// orange) on a dark plate.
struct STrainingMark {
    // As with the modes, the model takes the bare name and the texture puts a word in front, here
    // "Training".
    const char* name;  // the training's name
    int chevrons;
    SColour colour;
};
constexpr SColour kSoldierMark = {0.62f, 0.72f, 0.3f, 1};
constexpr SColour kScientistMark = {0.4f, 0.65f, 0.95f, 1};
constexpr SColour kTechnicianMark = {0.95f, 0.6f, 0.2f, 1};
constexpr STrainingMark kTrainingMarks[] = {
    {"BasicDrill", 1, kSoldierMark},     {"FieldScience", 1, kScientistMark},  {"MarksmanCourse", 2, kSoldierMark},
    {"LabMethods", 2, kScientistMark},   {"FieldRepairs", 1, kTechnicianMark}, {"OpenLecture", 1, kSoldierMark},
    {"PlatingUpgrade", 2, kSoldierMark}, {"NightWatch", 3, kSoldierMark},
};
constexpr float kTrainingMarkUnits = 16.0f;
constexpr int kTrainingMarkTexture = 32;
constexpr SColour kTrainingPlate = {22 / 255.0f, 26 / 255.0f, 34 / 255.0f, 1};

// The rim is the mark's own colour at 60 per cent, so the group stays recognisable while the
// chevrons remain the brightest part.
SColour TrainingMarkPixel(const STrainingMark& mark, float x, float y)
{
    if (x < 0.05f || x > 0.95f || y < 0.05f || y > 0.95f)
        return {mark.colour.r * 0.6f, mark.colour.g * 0.6f, mark.colour.b * 0.6f, 1};
    // Chevrons pointing up, stacked from the top down.
    for (int chevron = 0; chevron < mark.chevrons; ++chevron) {
        // Tips lie at 0.82, 0.58 and 0.34. The spacing of 0.24 against a band 0.14 high leaves
        // 0.10 of plate between chevrons.
        const float tip = 0.82f - float(chevron) * 0.24f;
        // The arms fall 0.6 for each unit sideways, 0.216 at their ends. The third chevron's ends
        // thus reach down to 0.34 - 0.216 - 0.07 = 0.054, just above the rim at 0.05, so a fourth
        // would not fit with this spacing.
        const float below = tip - 0.6f * std::fabs(x - 0.5f);
        if (std::fabs(x - 0.5f) < 0.36f && std::fabs(y - below) < 0.07f) return mark.colour;
    }
    return kTrainingPlate;
}

// Both passes take their texture paths from here, which keeps the models pointing at the files
// that were written.
std::string PanelTexture(const std::string& name) { return std::string(kPanelIconTextures) + name + ".tga"; }

}  // namespace

std::vector<SContentFile> MakePanelIconTextures()
{
    std::vector<SContentFile> files;
    for (const SPanelIcon& icon : kPanelIcons)
        files.push_back(
            {PanelTexture(icon.name), EncodeTga(kPanelIconTexture, kPanelIconTexture,
                                                [&icon](float x, float y) { return PanelIconPixel(icon, x, y); })});
    // The prefix must match the one in MakePanelIconModels: "Throw" is written as
    // "Interface/Textures/Tactical/ModeThrow.tga", and its model looks for that path.
    for (const SModeIcon& icon : kModeIcons)
        files.push_back({PanelTexture(std::string("Mode") + icon.name),
                         EncodeTga(kModeIconTexture, kModeIconTexture,
                                   [&icon](float x, float y) { return ModeIconPixel(icon, x, y); })});
    for (const STrainingMark& mark : kTrainingMarks)
        files.push_back({PanelTexture(std::string("Training") + mark.name),
                         EncodeTga(kTrainingMarkTexture, kTrainingMarkTexture,
                                   [&mark](float x, float y) { return TrainingMarkPixel(mark, x, y); })});
    return files;
}

// Collects one picture per table row, each a model path, a texture path and a size in units, and
// has them made into models in a single call. The order is that of the textures: panel icons,
// modes, trainings.
std::vector<SContentFile> MakePanelIconModels(CContentManagers& managers)
{
    std::vector<SInterfacePicture> pictures;
    for (const SPanelIcon& icon : kPanelIcons)
        pictures.push_back({std::string(kPanelIconFolder) + icon.name + ".txt", PanelTexture(icon.name),
                            kPanelIconUnits, kPanelIconUnits});
    for (const SModeIcon& icon : kModeIcons)
        pictures.push_back({std::string("Interface/Models/WeaponModes/") + icon.name + ".txt",
                            PanelTexture(std::string("Mode") + icon.name), kModeIconUnits, kModeIconUnits});
    for (const STrainingMark& mark : kTrainingMarks)
        pictures.push_back({std::string("Interface/Models/Trainings/") + mark.name + ".txt",
                            PanelTexture(std::string("Training") + mark.name), kTrainingMarkUnits, kTrainingMarkUnits});
    return MakeInterfacePictureModels(managers, pictures);
}

}  // namespace contentgen
