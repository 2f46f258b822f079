#include "UnitBodies.h"

namespace contentgen {

namespace {

constexpr char kPelvis[] = "Bip01";
constexpr char kLowerSpine[] = "Bip01 Spine1";
constexpr char kUpperSpine[] = "Bip01 Spine2";
constexpr char kHead[] = "Bip01 Head";

// The bones of one leg or one arm, from the body down.
struct SLimbBones {
    const char* upper;
    const char* lower;
    const char* end;
};
constexpr SLimbBones kLeftLeg{"Bip01 L Thigh", "Bip01 L Calf", "Bip01 L Toe0"};
constexpr SLimbBones kRightLeg{"Bip01 R Thigh", "Bip01 R Calf", "Bip01 R Toe0"};
constexpr SLimbBones kLeftArm{"Bip01 L UpperArm", "Bip01 L Forearm", "Bip01 L Hand"};
constexpr SLimbBones kRightArm{"Bip01 R UpperArm", "Bip01 R Forearm", "Bip01 R Finger0"};

// One leg, its foot at x = `side`: the boot on the toe bone, the shin and
// the knee on the calf bone, the thigh on the thigh bone, so that the leg
// bends at the knee.
void Leg(CBodyShapes& body, const SLimbBones& bones, float side, float breadth, bool armoured)
{
    const float s = side < 0 ? -1.0f : 1.0f;
    body.Block(bones.end, {side - 6.5f, -5.0f, 0.0f}, {side + 6.5f, 17.0f, 11.0f}, kBoots);
    body.Limb(bones.lower, {side, 3.0f, 10.0f}, {side, 2.0f, 48.0f}, {6.0f * breadth, 6.5f}, {7.0f * breadth, 7.5f},
              kCloth);
    // The knee, round so that a bent leg shows no gap.
    body.Blob(bones.lower, {side, 2.0f, 48.0f}, {7.3f * breadth, 7.8f, 7.5f}, kCloth);
    body.Limb(bones.upper, {side, 2.0f, 48.0f}, {side - s * 0.5f, 1.0f, 88.0f}, {7.5f * breadth, 8.0f},
              {9.0f * breadth, 10.0f}, kCloth);
    if (armoured) {
        body.Blob(bones.lower, {side, 9.0f, 49.0f}, {5.5f, 3.5f, 6.0f}, kArmourTrim);
        body.Limb(bones.lower, {side, 4.0f, 14.0f}, {side, 4.0f, 40.0f}, {6.8f * breadth, 7.0f}, {7.6f * breadth, 7.8f},
                  kArmour);
    }
}

// One arm from the shoulder at x = `side` down to the elbow and forward to
// the hand at the hand helpers: the upper arm and the shoulder plate on the
// upper arm bone, the forearm and the elbow on the forearm bone, the hand on
// the hand bone.
void Arm(CBodyShapes& body, const SLimbBones& bones, float side, float breadth, bool armoured)
{
    const float s = side < 0 ? -1.0f : 1.0f;
    const float shoulder[3] = {side, 0.0f, 143.0f};
    const float elbow[3] = {side + s * 2.0f, 3.0f, 121.0f};
    const float wrist[3] = {side + s * 5.0f, 14.0f, 122.0f};
    body.Limb(bones.upper, shoulder, elbow, {5.5f * breadth, 5.5f}, {4.8f * breadth, 4.8f}, kCloth);
    body.Blob(bones.lower, elbow, {4.8f * breadth, 4.8f, 4.8f}, kCloth);
    body.Limb(bones.lower, elbow, wrist, {4.6f * breadth, 4.6f}, {3.8f * breadth, 3.8f},
              armoured ? kArmourTrim : kCloth);
    body.Blob(bones.end, {wrist[0], 16.5f, 121.5f}, {3.5f, 4.0f, 3.8f}, armoured ? kBoots : kSkin);
    if (armoured) body.Blob(bones.upper, {side + s * 1.0f, 0.0f, 144.0f}, {8.0f, 8.5f, 5.5f}, kArmour);
}

}  // namespace

std::vector<SColour> Swatches(const SColour& armour, const SColour& trim, const SColour& cloth, const SColour& skin,
                              const SColour& hair)
{
    std::vector<SColour> swatches(kBodySwatches);
    swatches[kArmour] = armour;
    swatches[kArmourTrim] = trim;
    swatches[kCloth] = cloth;
    swatches[kBoots] = {0.16f, 0.13f, 0.11f, 1.0f};
    swatches[kSkin] = skin;
    swatches[kHair] = hair;
    swatches[kVisor] = {0.15f, 0.35f, 0.45f, 1.0f};
    swatches[kGear] = {0.22f, 0.23f, 0.25f, 1.0f};
    swatches[kWebbing] = {0.30f, 0.27f, 0.18f, 1.0f};
    swatches[kEyes] = {0.08f, 0.07f, 0.07f, 1.0f};
    return swatches;
}

CBodyShapes HumanoidBody(const SHumanoidLook& look)
{
    CBodyShapes body;
    const float b = look.breadth;
    const bool armoured = look.outfit == EOutfit::Armour;
    Leg(body, kLeftLeg, -11.0f * b, b, armoured);
    Leg(body, kRightLeg, 11.0f * b, b, armoured);
    // Hips and belt.
    body.Limb(kPelvis, {0.0f, 2.0f, 82.0f}, {0.0f, 2.0f, 100.0f}, {17.0f * b, 10.0f}, {16.0f * b, 10.0f}, kCloth);
    body.Limb(kPelvis, {0.0f, 2.0f, 95.0f}, {0.0f, 2.0f, 101.0f}, {17.5f * b, 10.8f}, {17.5f * b, 10.8f}, kWebbing);
    // The torso, widening to the shoulders.
    const int torso = look.outfit == EOutfit::Clothes ? kCloth : kArmour;
    body.Limb(kLowerSpine, {0.0f, 2.0f, 100.0f}, {0.0f, 2.0f, 122.0f}, {15.5f * b, 10.0f}, {17.5f * b, 11.0f}, torso);
    body.Limb(kUpperSpine, {0.0f, 2.0f, 122.0f}, {0.0f, 1.0f, 146.0f}, {17.5f * b, 11.5f}, {16.0f * b, 10.0f}, torso);
    if (look.outfit != EOutfit::Clothes) {
        // The chest plate or the vest's pouches, and the collar.
        body.Block(kUpperSpine, {-12.0f * b, 11.0f, 118.0f}, {12.0f * b, 14.5f, 140.0f}, kArmourTrim);
        body.Block(kLowerSpine, {-13.0f * b, 10.5f, 103.0f}, {-3.0f * b, 14.5f, 113.0f}, kWebbing);
        body.Block(kLowerSpine, {3.0f * b, 10.5f, 103.0f}, {13.0f * b, 14.5f, 113.0f}, kWebbing);
        body.Limb(kUpperSpine, {0.0f, 1.0f, 144.0f}, {0.0f, 1.0f, 150.0f}, {9.0f, 7.5f}, {8.0f, 7.0f}, kArmourTrim);
    }
    if (armoured) body.Block(kUpperSpine, {-12.0f * b, -20.0f, 112.0f}, {12.0f * b, -10.0f, 144.0f}, kGear);
    Arm(body, kLeftArm, -20.5f * b, b, armoured);
    Arm(body, kRightArm, 20.5f * b, b, armoured);
    // The neck, and the body's own head.
    body.Limb(kHead, {0.0f, 1.0f, 146.0f}, {0.0f, 1.5f, 156.0f}, {5.0f, 5.0f}, {5.0f, 5.0f}, kSkin);
    if (!look.ownHead) return body;
    if (armoured) {
        // A closed helmet with its visor.
        body.Blob(kHead, {0.0f, 2.0f, 165.0f}, {10.0f, 11.0f, 12.0f}, kArmour);
        body.Block(kHead, {-7.5f, 10.0f, 161.0f}, {7.5f, 13.0f, 168.0f}, kVisor);
        return body;
    }
    body.Blob(kHead, {0.0f, 2.0f, 164.0f}, {7.6f, 9.0f, 10.5f}, kSkin);
    body.Blob(kHead, {0.0f, 0.5f, 168.5f}, {8.2f, 8.8f, 7.0f}, kHair);
    body.Block(kHead, {-5.0f, 10.0f, 164.5f}, {-2.0f, 11.0f, 166.5f}, kEyes);
    body.Block(kHead, {2.0f, 10.0f, 164.5f}, {5.0f, 11.0f, 166.5f}, kEyes);
    return body;
}

CBodyShapes HumanoidHead(int face)
{
    CBodyShapes head;
    const bool broad = face % 2 == 1;
    const float jaw = broad ? 9.0f : 7.5f;
    head.Blob(kHead, {0.0f, 2.0f, 164.0f}, {broad ? 9.0f : 8.0f, 9.5f, 11.0f}, kSkin);
    head.Blob(kHead, {0.0f, 4.0f, 157.5f}, {jaw, 6.5f, 4.5f}, kSkin);
    // The hair: short and close for one face, a fuller crop for the other.
    if (broad)
        head.Blob(kHead, {0.0f, 0.0f, 170.0f}, {9.3f, 9.5f, 6.0f}, kHair);
    else
        head.Blob(kHead, {0.0f, -1.0f, 168.0f}, {9.0f, 10.0f, 9.0f}, kHair);
    head.Block(kHead, {-5.5f, 10.6f, 164.5f}, {-2.0f, 11.6f, 166.5f}, kEyes);
    head.Block(kHead, {2.0f, 10.6f, 164.5f}, {5.5f, 11.6f, 166.5f}, kEyes);
    // Brow, nose and ears.
    head.Block(kHead, {-6.5f, 10.0f, 167.0f}, {6.5f, 11.8f, 168.5f}, kHair);
    head.Limb(kHead, {0.0f, 11.0f, 165.0f}, {0.0f, 13.0f, 160.5f}, {1.2f, 1.0f}, {2.0f, 1.5f}, kSkin);
    head.Blob(kHead, {-8.6f, 2.0f, 163.0f}, {1.5f, 2.5f, 3.0f}, kSkin);
    head.Blob(kHead, {8.6f, 2.0f, 163.0f}, {1.5f, 2.5f, 3.0f}, kSkin);
    return head;
}

CBodyShapes WalkerBody()
{
    CBodyShapes body;
    body.Blob("Bip01", {0.0f, 0.0f, 64.0f}, {30.0f, 34.0f, 16.0f}, kArmour);
    body.Limb("Bip01", {0.0f, 0.0f, 52.0f}, {0.0f, 0.0f, 58.0f}, {26.0f, 30.0f}, {30.0f, 33.0f}, kArmourTrim);
    body.Blob("Bip01 Head", {0.0f, 14.0f, 86.0f}, {10.0f, 12.0f, 9.0f}, kGear);
    body.Block("Bip01 Head", {-6.0f, 24.0f, 84.0f}, {6.0f, 27.0f, 90.0f}, kVisor);
    // The legs, splayed from the hull to their feet.
    const char* const legs[] = {"Leg FL", "Leg FR", "Leg BL", "Leg BR"};
    const float feet[4][2] = {{30, 30}, {-30, 30}, {30, -30}, {-30, -30}};
    for (int i = 0; i < 4; ++i) {
        const float x = feet[i][0], y = feet[i][1];
        body.Blob(legs[i], {x * 0.6f, y * 0.6f, 58.0f}, {7.0f, 7.0f, 7.0f}, kGear);
        body.Limb(legs[i], {x * 0.6f, y * 0.6f, 58.0f}, {x * 1.05f, y * 1.05f, 30.0f}, {5.0f, 5.0f}, {4.0f, 4.0f},
                  kArmourTrim);
        body.Limb(legs[i], {x * 1.05f, y * 1.05f, 30.0f}, {x * 1.15f, y * 1.15f, 3.0f}, {4.0f, 4.0f}, {3.0f, 3.0f},
                  kGear);
        body.Blob(legs[i], {x * 1.15f, y * 1.15f, 3.0f}, {6.0f, 6.0f, 3.0f}, kBoots);
    }
    // The gun pods at the weapon mounts.
    body.Block("Bip01", {28.0f, -4.0f, 64.0f}, {36.0f, 18.0f, 74.0f}, kGear);
    body.Block("Bip01", {-36.0f, -4.0f, 64.0f}, {-28.0f, 18.0f, 74.0f}, kGear);
    return body;
}

CBodyShapes HomingMissileBody()
{
    CBodyShapes body;
    // The battle stands a non-humanoid's root bone on the ground (with its
    // hover height, none for a missile), where it lies at rest too.
    constexpr float kFlight = kHomingMissileFlightHeight;
    // The hull from the tail to the warhead, its band, and the nose cone.
    body.Limb("Bip01", {0.0f, -34.0f, kFlight}, {0.0f, 22.0f, kFlight}, {7.0f, 7.0f}, {7.0f, 7.0f}, kArmour);
    body.Limb("Bip01", {0.0f, 14.0f, kFlight}, {0.0f, 22.0f, kFlight}, {7.4f, 7.4f}, {7.4f, 7.4f}, kArmourTrim);
    body.Limb("Bip01", {0.0f, 22.0f, kFlight}, {0.0f, 42.0f, kFlight}, {7.0f, 7.0f}, {0.8f, 0.8f}, kArmourTrim);
    // The seeker's window at the tip.
    body.Blob("Bip01", {0.0f, 41.0f, kFlight}, {1.6f, 1.6f, 1.6f}, kVisor);
    // Four tail fins in a cross, and the small canards behind the band.
    body.Block("Bip01", {-19.0f, -34.0f, kFlight - 1.0f}, {19.0f, -22.0f, kFlight + 1.0f}, kArmourTrim);
    body.Block("Bip01", {-1.0f, -34.0f, kFlight - 19.0f}, {1.0f, -22.0f, kFlight + 19.0f}, kArmourTrim);
    body.Block("Bip01", {-11.0f, 6.0f, kFlight - 0.8f}, {11.0f, 11.0f, kFlight + 0.8f}, kGear);
    body.Block("Bip01", {-0.8f, 6.0f, kFlight - 11.0f}, {0.8f, 11.0f, kFlight + 11.0f}, kGear);
    // The nozzle and the motor's flame behind it.
    body.Limb("Bip01", {0.0f, -38.0f, kFlight}, {0.0f, -34.0f, kFlight}, {5.0f, 5.0f}, {6.0f, 6.0f}, kGear);
    body.Blob("Bip01", {0.0f, -46.0f, kFlight}, {4.5f, 9.0f, 4.5f}, kSkin);
    return body;
}

}  // namespace contentgen
