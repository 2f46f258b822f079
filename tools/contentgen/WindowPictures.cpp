#include "WindowPictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "GameTextures.h"
#include "TexturePaint.h"

namespace contentgen {

namespace {

// The silhouettes of the item kinds; each is drawn into the whole picture.
enum class EItemLook { Gun, LongGun, Magazine, Grenade, Tube, Suit, Body, Crystal, Parts };

struct SItemPicture {
    const char* name;   // the item template's name
    int columns, rows;  // of its inventory shape
    EItemLook look;
    SColour colour;
};

constexpr SColour kSteel = {0.55f, 0.58f, 0.62f, 1.0f};
constexpr SColour kBrass = {0.78f, 0.62f, 0.25f, 1.0f};
constexpr SColour kOlive = {0.4f, 0.45f, 0.25f, 1.0f};
constexpr SColour kFeral = {0.55f, 0.35f, 0.2f, 1.0f};
constexpr SColour kVeskaran = {0.3f, 0.7f, 0.75f, 1.0f};

// The shapes follow the templates: a weapon's or ammunition's shape, else
// the kind's ("A2x2" armour, "2x1" add-ons and robot parts, "4x2" corpses,
// "2x2" the rest).
constexpr SItemPicture kItemPictures[] = {
    {"Pistol", 2, 1, EItemLook::Gun, kSteel},
    {"PistolMagazine", 1, 1, EItemLook::Magazine, kBrass},
    {"Rifle", 4, 2, EItemLook::LongGun, kSteel},
    {"RifleMagazine", 1, 1, EItemLook::Magazine, kBrass},
    {"RifleDrum", 2, 1, EItemLook::Magazine, kBrass},
    {"Grenade", 1, 1, EItemLook::Grenade, kOlive},
    {"Scope", 2, 1, EItemLook::Tube, {0.3f, 0.35f, 0.5f, 1.0f}},
    {"Silencer", 2, 1, EItemLook::Tube, {0.25f, 0.25f, 0.28f, 1.0f}},
    {"CombatSuit", 2, 2, EItemLook::Suit, kOlive},
    {"LightVest", 2, 2, EItemLook::Suit, {0.35f, 0.4f, 0.5f, 1.0f}},
    {"RobotPlating", 2, 2, EItemLook::Suit, kSteel},
    {"HumanCorpse", 4, 2, EItemLook::Body, {0.5f, 0.4f, 0.35f, 1.0f}},
    {"RobotWreck", 4, 2, EItemLook::Body, kSteel},
    {"VeskaranArtifact1", 2, 2, EItemLook::Crystal, kVeskaran},
    {"VeskaranArtifact2", 2, 2, EItemLook::Crystal, {0.45f, 0.55f, 0.85f, 1.0f}},
    {"VeskaranArtifact3", 2, 2, EItemLook::Crystal, {0.6f, 0.4f, 0.85f, 1.0f}},
    {"FeralArtifact1", 2, 2, EItemLook::Crystal, kFeral},
    {"VeskaranxCrystal1", 2, 2, EItemLook::Crystal, {0.4f, 0.85f, 0.5f, 1.0f}},
    {"VeskaranxCrystal2", 2, 2, EItemLook::Crystal, {0.85f, 0.8f, 0.35f, 1.0f}},
    {"SpareParts", 2, 1, EItemLook::Parts, kSteel},
    {"FeralsRifle", 4, 2, EItemLook::LongGun, kFeral},
    {"FeralsRifleMagazine", 1, 1, EItemLook::Magazine, kFeral},
    {"RocketLauncher", 1, 1, EItemLook::Tube, kOlive},
    {"Rocket", 1, 1, EItemLook::Grenade, {0.7f, 0.3f, 0.2f, 1.0f}},
    {"Mine", 1, 1, EItemLook::Grenade, {0.3f, 0.3f, 0.25f, 1.0f}},
    {"MineScanner", 1, 1, EItemLook::Magazine, {0.3f, 0.6f, 0.3f, 1.0f}},
    {"MineClearer", 1, 1, EItemLook::Magazine, {0.7f, 0.6f, 0.2f, 1.0f}},
    {"HomingLauncher", 1, 1, EItemLook::Tube, {0.45f, 0.5f, 0.55f, 1.0f}},
    {"HomingMissile", 1, 1, EItemLook::Grenade, {0.8f, 0.55f, 0.15f, 1.0f}},
    {"MissileCharge", 1, 1, EItemLook::Grenade, {0.85f, 0.35f, 0.1f, 1.0f}},
    {"MissileShell", 2, 2, EItemLook::Suit, kSteel},
};

constexpr const char* kCharacters[] = {
    "Rookie",      "Scholar", "Robot",           "Corwin",          "Dara",           "Elm",    "Tamsin",
    "Vale",        "Rusk",    "Mireille",        "Ardent",          "ArdentVeteran",  "Barlow", "Brisa",
    "DaraRenewed", "Daisy",   "Orchid",          "Spruce",          "Halvar",         "Ilse",   "Joren",
    "Kestra",      "Lorn",    "VeskaranRescue1", "VeskaranRescue2", "VeskaranRescue3"};

constexpr int kCellUnits = 32;
constexpr int kFaceTexture = 64;
constexpr char kPictureFolder[] = "Interface/Models/";
constexpr char kTextureFolder[] = "Interface/Textures/Windows/";

constexpr SColour kClear = {0, 0, 0, 0};

SColour Scaled(const SColour& c, float light) { return {c.r * light, c.g * light, c.b * light, c.a}; }

bool Inside(float x, float y, float left, float bottom, float right, float top)
{
    return x >= left && x <= right && y >= bottom && y <= top;
}

// x and y from 0 to 1 across the whole picture, y up.
SColour ItemPixel(const SItemPicture& item, float x, float y)
{
    const SColour& c = item.colour;
    const float d = std::hypot((x - 0.5f) * float(item.columns) / float(item.rows), y - 0.5f);
    switch (item.look) {
    case EItemLook::Gun:
        if (Inside(x, y, 0.1f, 0.55f, 0.9f, 0.8f)) return c;
        if (Inside(x, y, 0.15f, 0.15f, 0.35f, 0.6f)) return Scaled(c, 0.6f);
        return kClear;
    case EItemLook::LongGun:
        if (Inside(x, y, 0.05f, 0.55f, 0.95f, 0.7f)) return c;
        if (Inside(x, y, 0.05f, 0.3f, 0.3f, 0.6f)) return Scaled(c, 0.7f);
        if (Inside(x, y, 0.45f, 0.2f, 0.55f, 0.6f)) return Scaled(c, 0.5f);
        return kClear;
    case EItemLook::Magazine:
        if (Inside(x, y, 0.25f, 0.1f, 0.75f, 0.9f)) return Inside(x, y, 0.3f, 0.75f, 0.7f, 0.85f) ? Scaled(c, 1.3f) : c;
        return kClear;
    case EItemLook::Grenade:
        if (d < 0.32f) return Scaled(c, 1.0f - d);
        if (Inside(x, y, 0.45f, 0.75f, 0.55f, 0.92f)) return kSteel;
        return kClear;
    case EItemLook::Tube:
        if (Inside(x, y, 0.1f, 0.35f, 0.9f, 0.65f)) return Scaled(c, 0.8f + 0.4f * (y - 0.35f));
        if (Inside(x, y, 0.05f, 0.25f, 0.2f, 0.75f)) return Scaled(c, 0.6f);
        return kClear;
    case EItemLook::Suit: {
        const bool body = Inside(x, y, 0.25f, 0.1f, 0.75f, 0.8f);
        const bool arms = Inside(x, y, 0.08f, 0.45f, 0.92f, 0.8f);
        const bool neck = std::hypot(x - 0.5f, y - 0.85f) < 0.12f;
        if (neck) return kClear;
        if (body || arms) return Inside(x, y, 0.47f, 0.1f, 0.53f, 0.8f) ? Scaled(c, 0.6f) : c;
        return kClear;
    }
    case EItemLook::Body:
        if (std::hypot((x - 0.15f) * 2.0f, y - 0.5f) < 0.2f) return Scaled(c, 1.2f);
        if (Inside(x, y, 0.25f, 0.3f, 0.9f, 0.7f)) return c;
        return kClear;
    case EItemLook::Crystal:
        if (std::fabs(x - 0.5f) + std::fabs(y - 0.5f) < 0.4f) return Scaled(c, 0.7f + 0.6f * std::fabs(x - 0.5f));
        return kClear;
    case EItemLook::Parts:
        if (d < 0.3f && d > 0.12f) return c;
        if (Inside(x, y, 0.65f, 0.3f, 0.95f, 0.7f)) return Scaled(c, 0.7f);
        return kClear;
    }
    return kClear;
}

// A face on a plain backdrop: skin, hair and eyes from the character's
// place in the list; robots are steel and the rescued Veskarans blue-green.
// Away faces are greyed.
SColour FacePixel(int character, bool away, float x, float y)
{
    static constexpr SColour kSkins[] = {
        {0.95f, 0.8f, 0.65f, 1}, {0.8f, 0.6f, 0.45f, 1}, {0.55f, 0.38f, 0.25f, 1}, {0.9f, 0.7f, 0.55f, 1}};
    static constexpr SColour kHair[] = {{0.2f, 0.15f, 0.1f, 1},
                                        {0.6f, 0.45f, 0.2f, 1},
                                        {0.1f, 0.1f, 0.1f, 1},
                                        {0.5f, 0.25f, 0.1f, 1},
                                        {0.7f, 0.7f, 0.7f, 1}};
    const std::string name = kCharacters[character];
    SColour skin = kSkins[character % std::size(kSkins)];
    SColour hair = kHair[character % std::size(kHair)];
    if (name == "Robot") skin = kSteel, hair = Scaled(kSteel, 0.6f);
    if (name.rfind("Veskaran", 0) == 0) skin = kVeskaran, hair = Scaled(kVeskaran, 0.5f);
    SColour colour = {0.18f, 0.22f, 0.3f, 1.0f};
    const float head = std::hypot((x - 0.5f) / 0.32f, (y - 0.55f) / 0.4f);
    if (y < 0.18f && std::fabs(x - 0.5f) < 0.42f) colour = {0.3f, 0.32f, 0.28f, 1.0f};  // shoulders
    if (head < 1.0f) colour = y > 0.8f ? hair : skin;
    for (const float eye : {0.38f, 0.62f})
        if (std::hypot(x - eye, y - 0.6f) < 0.05f) colour = {0.1f, 0.1f, 0.15f, 1.0f};
    if (head < 1.0f && std::fabs(x - 0.5f) < 0.12f && std::fabs(y - 0.35f) < 0.025f) colour = Scaled(skin, 0.6f);
    if (!away) return colour;
    const float grey = (colour.r + colour.g + colour.b) / 3.0f * 0.6f;
    return {grey, grey, grey, 1.0f};
}

// A slot frame: a rim around a hollow, over a fill. Lengths are in
// interface units from the picture's top-left corner.
struct SFramePicture {
    const char* name;  // the file's name in kPictureFolder "Frames/"
    float width, height;
    int textureWidth;
    SColour rim;
    SColour fill;                    // outside the rim and inside the hollow
    float left, top, right, bottom;  // the hollow
};

constexpr float kRim = 2.0f;
constexpr SColour kFrameRim = {0.75f, 0.8f, 0.9f, 1.0f};
constexpr SColour kAwayRim = {0.9f, 0.2f, 0.15f, 1.0f};
// A person row of the people window's lists (384 x 64, its portrait at
// 4, 2 and 50 x 60) keeps the row's own face around the portrait's rim.
constexpr SColour kPersonRowFace = {48 / 255.0f, 56 / 255.0f, 72 / 255.0f, 1.0f};
// "Ramecek 25x30" frames a building slot's face, which lies beneath it:
// the hollow is clear.
constexpr SFramePicture kFrames[] = {
    {"Frame25x30", 25, 30, 32, kFrameRim, kClear, kRim, kRim, 25 - kRim, 30 - kRim},
    {"Frame25x30Red", 25, 30, 32, kAwayRim, kClear, kRim, kRim, 25 - kRim, 30 - kRim},
    {"Frame50x60", 384, 64, 512, kFrameRim, kPersonRowFace, 4, 2, 54, 62},
    {"Frame50x60Red", 384, 64, 512, kAwayRim, kPersonRowFace, 4, 2, 54, 62},
};

SColour FramePixel(const SFramePicture& frame, float x, float y)
{
    const float u = x * frame.width, v = (1.0f - y) * frame.height;
    const bool hollow = u >= frame.left && u <= frame.right && v >= frame.top && v <= frame.bottom;
    const bool rim = !hollow && u >= frame.left - kRim && u <= frame.right + kRim && v >= frame.top - kRim &&
                     v <= frame.bottom + kRim;
    return rim ? frame.rim : frame.fill;
}

std::string Texture(const std::string& name) { return kTextureFolder + name + ".tga"; }

std::string FrameModel(const SFramePicture& frame)
{
    return std::string(kPictureFolder) + "Frames/" + frame.name + ".txt";
}

// The cell of an equipment grid: a thin light rim over a faint shade, so
// that an item reaching over neighbouring cells stays seen through them.
SColour CellPixel(float x, float y)
{
    const bool rim = x < 0.06f || x > 0.94f || y < 0.06f || y > 0.94f;
    return rim ? SColour{0.55f, 0.6f, 0.7f, 1.0f} : SColour{0.1f, 0.12f, 0.16f, 0.35f};
}

// An empty add-on slot of the equipment windows: the cell's rim around a
// dark hollow with a faint plus, the sign of something to fit. The battle's
// slots are 48 units square, the base's 64; an add-on placed in the slot
// covers it.
struct SUpgradeSlotPicture {
    const char* name;  // in "Interface/Models/Equipment/"
    float units;
};
constexpr SUpgradeSlotPicture kUpgradeSlots[] = {{"UpgradeSlotBattle", 48}, {"UpgradeSlot", 64}};

SColour UpgradeSlotPixel(float x, float y)
{
    const bool rim = x < 0.05f || x > 0.95f || y < 0.05f || y > 0.95f;
    if (rim) return {0.55f, 0.6f, 0.7f, 1.0f};
    const bool plus = (std::fabs(x - 0.5f) < 0.05f && std::fabs(y - 0.5f) < 0.22f) ||
                      (std::fabs(y - 0.5f) < 0.05f && std::fabs(x - 0.5f) < 0.22f);
    return plus ? SColour{0.32f, 0.38f, 0.48f, 1.0f} : SColour{0.12f, 0.14f, 0.19f, 1.0f};
}

// The globe's speed indicator beside its speed buttons: a round plate of
// the bottom bar's face with a lit rim, showing the pause sign (two amber
// bars) or one to three green arrows for the speeds. Each picture is the
// indicator control's size, 28 units square; what lies beyond the plate
// is clear.
constexpr float kSpeedPictureUnits = 28.0f;
constexpr int kSpeedTexture = 64;
constexpr SColour kSpeedPlate = {24 / 255.0f, 36 / 255.0f, 56 / 255.0f, 1.0f};
constexpr SColour kSpeedRim = {0.55f, 0.6f, 0.7f, 1.0f};
constexpr SColour kPauseSign = {0.95f, 0.7f, 0.15f, 1.0f};
constexpr SColour kSpeedSign = {0.35f, 0.85f, 0.35f, 1.0f};

struct SSpeedPicture {
    const char* name;  // the picture's name in "Geosphere/"
    int arrows;        // 0 the pause sign
};
constexpr SSpeedPicture kSpeedPictures[] = {{"SpeedPause", 0}, {"Speed1", 1}, {"Speed2", 2}, {"Speed3", 3}};

// An arrow pointing right with its tip at `tip`, `width` long and twice
// `halfHeight` high.
bool InArrow(float x, float y, float tip, float width, float halfHeight)
{
    return x >= tip - width && x <= tip && std::fabs(y - 0.5f) <= (tip - x) * halfHeight / width;
}

SColour SpeedPixel(const SSpeedPicture& picture, float x, float y)
{
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    if (d > 0.48f) return kClear;
    if (d > 0.42f) return kSpeedRim;
    if (picture.arrows == 0) {
        const bool bar = std::fabs(y - 0.5f) < 0.2f && (std::fabs(x - 0.4f) < 0.06f || std::fabs(x - 0.6f) < 0.06f);
        return bar ? kPauseSign : kSpeedPlate;
    }
    // The arrows stand side by side, centred on the plate; more of them
    // are narrower, so that three still fit inside the rim.
    constexpr float kHalfHeight = 0.22f, kGap = 0.02f;
    const float width = std::min(0.24f, 0.6f / float(picture.arrows));
    const float row = float(picture.arrows) * width + float(picture.arrows - 1) * kGap;
    for (int arrow = 0; arrow < picture.arrows; ++arrow) {
        const float tip = 0.5f - row / 2 + float(arrow + 1) * width + float(arrow) * kGap;
        if (InArrow(x, y, tip, width, kHalfHeight)) return kSpeedSign;
    }
    return kSpeedPlate;
}

// The sun of the globe's solar activity panel, 24 units square: a yellow
// disc with eight orange rays on clear.
constexpr float kSunUnits = 24.0f;
constexpr char kSunPicture[] = "SolarActivity";

SColour SunPixel(float x, float y)
{
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    if (d < 0.24f) return {1.0f, 0.85f, 0.25f, 1.0f};
    const float ray = std::fabs(std::sin(4.0f * std::atan2(y - 0.5f, x - 0.5f)));
    if (d > 0.3f && d < 0.48f && ray < 0.25f) return {0.95f, 0.55f, 0.1f, 1.0f};
    return kClear;
}

// The message dialog's icons, 48 units square: a plate of the icon's
// colour with its sign, an exclamation mark for an alert, a barred ring
// for a refusal and an "i" for an event.
enum class EDialogSign { Alert, Ban, Event };
struct SDialogIcon {
    const char* name;  // the picture's name in "Dialog/"
    EDialogSign sign;
    SColour plate, ink;
};
constexpr float kDialogIconUnits = 48.0f;
constexpr SDialogIcon kDialogIcons[] = {
    {"IconAlert", EDialogSign::Alert, {230 / 255.0f, 180 / 255.0f, 40 / 255.0f, 1}, {0.15f, 0.1f, 0.03f, 1}},
    {"IconBan", EDialogSign::Ban, {200 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1}, {1, 1, 1, 1}},
    {"IconEvent", EDialogSign::Event, {60 / 255.0f, 120 / 255.0f, 220 / 255.0f, 1}, {1, 1, 1, 1}},
};

// x and y from 0 to 1, y up.
SColour DialogIconPixel(const SDialogIcon& icon, float x, float y)
{
    bool ink = false;
    switch (icon.sign) {
    case EDialogSign::Alert:
        ink = std::fabs(x - 0.5f) < 0.07f && ((y > 0.38f && y < 0.82f) || (y > 0.16f && y < 0.28f));
        break;
    case EDialogSign::Ban: {
        const float d = std::hypot(x - 0.5f, y - 0.5f);
        ink = (d > 0.26f && d < 0.36f) || (d < 0.3f && std::fabs((x - 0.5f) + (y - 0.5f)) < 0.06f);
        break;
    }
    case EDialogSign::Event:
        ink = (std::fabs(x - 0.5f) < 0.07f && y > 0.18f && y < 0.6f) || std::hypot(x - 0.5f, y - 0.74f) < 0.08f;
        break;
    }
    return ink ? icon.ink : icon.plate;
}

// The tutorial page's arrows, one for each corner of the page, 16 units
// square: an amber triangle whose right angle is the corner that points at
// the thing the page explains, with a dark rim along its long side so that
// it stands out on the light and the dark ground alike.
constexpr float kTutorialArrowUnits = 16.0f;
constexpr int kTutorialArrowTexture = 32;
constexpr int kTutorialArrowCorners = 4;  // top-left, top-right, bottom-left, bottom-right
constexpr SColour kTutorialArrow = {240 / 255.0f, 200 / 255.0f, 40 / 255.0f, 1.0f};
constexpr SColour kTutorialArrowRim = {0.35f, 0.27f, 0.05f, 1.0f};

std::string TutorialArrowName(int corner) { return "TutorialArrow" + std::to_string(corner + 1); }
std::string TutorialArrowModel(int corner)
{
    return std::string(kPictureFolder) + "Tutorial/Arrow" + std::to_string(corner + 1) + ".txt";
}

// x and y from 0 to 1, y up; `corner` from 0 as in the page's corners.
SColour TutorialArrowPixel(int corner, float x, float y)
{
    const float tipX = corner % 2 == 1 ? 1.0f : 0.0f;
    const float tipY = corner < 2 ? 1.0f : 0.0f;
    const float fromTip = std::fabs(x - tipX) + std::fabs(y - tipY);
    if (fromTip > 1.0f) return kClear;
    return fromTip > 0.9f ? kTutorialArrowRim : kTutorialArrow;
}

std::string DialogIconModel(const SDialogIcon& icon)
{
    return std::string(kPictureFolder) + "Dialog/" + icon.name + ".txt";
}

std::string SpeedModel(const SSpeedPicture& picture)
{
    return std::string(kPictureFolder) + "Geosphere/" + picture.name + ".txt";
}

}  // namespace

std::string ItemPicturePath(const char* itemName) { return std::string(kPictureFolder) + "Items/" + itemName + ".txt"; }

std::string FacePicturePath(const char* characterName, const char* form)
{
    return std::string(kPictureFolder) + "Faces/" + characterName + form + ".txt";
}

std::vector<SContentFile> MakeWindowPictureTextures()
{
    std::vector<SContentFile> files;
    for (const SItemPicture& item : kItemPictures)
        files.push_back({Texture(std::string("Item") + item.name),
                         EncodeTga(item.columns * kCellUnits, item.rows * kCellUnits,
                                   [&item](float x, float y) { return ItemPixel(item, x, y); })});
    for (int character = 0; character < int(std::size(kCharacters)); ++character)
        for (const bool away : {false, true})
            files.push_back({Texture(std::string("Face") + kCharacters[character] + (away ? "Away" : "")),
                             EncodeTga(kFaceTexture, kFaceTexture, [character, away](float x, float y) {
                                 return FacePixel(character, away, x, y);
                             })});
    for (const SFramePicture& frame : kFrames)
        files.push_back({Texture(frame.name), EncodeTga(frame.textureWidth, 32, [&frame](float x, float y) {
                             return FramePixel(frame, x, y);
                         })});
    files.push_back({Texture("InventoryCell"), EncodeTga(32, 32, CellPixel)});
    files.push_back({Texture("UpgradeSlot"), EncodeTga(64, 64, UpgradeSlotPixel)});
    for (const SSpeedPicture& picture : kSpeedPictures)
        files.push_back({Texture(picture.name), EncodeTga(kSpeedTexture, kSpeedTexture, [&picture](float x, float y) {
                             return SpeedPixel(picture, x, y);
                         })});
    files.push_back({Texture(kSunPicture), EncodeTga(kSpeedTexture, kSpeedTexture, SunPixel)});
    for (const SDialogIcon& icon : kDialogIcons)
        files.push_back({Texture(icon.name), EncodeTga(kSpeedTexture, kSpeedTexture, [&icon](float x, float y) {
                             return DialogIconPixel(icon, x, y);
                         })});
    for (int corner = 0; corner < kTutorialArrowCorners; ++corner)
        files.push_back({Texture(TutorialArrowName(corner)),
                         EncodeTga(kTutorialArrowTexture, kTutorialArrowTexture,
                                   [corner](float x, float y) { return TutorialArrowPixel(corner, x, y); })});
    return files;
}

std::vector<SContentFile> MakeWindowPictureModels(CContentManagers& managers)
{
    std::vector<SInterfacePicture> pictures;
    for (const SItemPicture& item : kItemPictures)
        pictures.push_back({ItemPicturePath(item.name), Texture(std::string("Item") + item.name),
                            float(item.columns * kCellUnits), float(item.rows * kCellUnits), true});
    // The present and away faces fill a person row's portrait, the large one
    // an information panel's; other places fit them to their size.
    for (const char* character : kCharacters) {
        pictures.push_back({FacePicturePath(character, ""), Texture(std::string("Face") + character), 50, 60});
        pictures.push_back(
            {FacePicturePath(character, "Away"), Texture(std::string("Face") + character + "Away"), 50, 60});
        pictures.push_back({FacePicturePath(character, "Big"), Texture(std::string("Face") + character), 100, 120});
    }
    for (const SFramePicture& frame : kFrames)
        pictures.push_back({FrameModel(frame), Texture(frame.name), frame.width, frame.height, true});
    pictures.push_back({kInventoryCellPicture, Texture("InventoryCell"), float(kCellUnits), float(kCellUnits), true});
    for (const SUpgradeSlotPicture& slot : kUpgradeSlots)
        pictures.push_back({std::string(kPictureFolder) + "Equipment/" + slot.name + ".txt", Texture("UpgradeSlot"),
                            slot.units, slot.units});
    for (const SSpeedPicture& picture : kSpeedPictures)
        pictures.push_back({SpeedModel(picture), Texture(picture.name), kSpeedPictureUnits, kSpeedPictureUnits, true});
    pictures.push_back({std::string(kPictureFolder) + "Geosphere/" + kSunPicture + ".txt", Texture(kSunPicture),
                        kSunUnits, kSunUnits, true});
    for (const SDialogIcon& icon : kDialogIcons)
        pictures.push_back({DialogIconModel(icon), Texture(icon.name), kDialogIconUnits, kDialogIconUnits});
    for (int corner = 0; corner < kTutorialArrowCorners; ++corner)
        pictures.push_back({TutorialArrowModel(corner), Texture(TutorialArrowName(corner)), kTutorialArrowUnits,
                            kTutorialArrowUnits, true});
    return MakeInterfacePictureModels(managers, pictures);
}

}  // namespace contentgen
