#pragma once
// The bodies of the units, laid out on the bones of the humanoid and robot
// skeleton types (UnitAnimations.h): a soldier stands 180 high facing +y,
// his legs on the thigh, calf and toe bones, his torso on the spine, his
// arms on the upper arm, forearm and hand bones reaching forward to hold a
// weapon at the hand helpers, so that legs bend at the knees and arms at
// the elbows; a walker is a hull on four legs with a sensor head; a homing
// missile a finned hull. The looks differ by build (how
// broad), by what the body wears and by the swatch colours; the heads
// differ by face, skin and hair.
#include <vector>

#include "BodyShapes.h"

namespace contentgen {

// What a humanoid body wears: armour over cloth with shoulder plates and a
// pack, a vest over cloth, or plain clothes; and whether it shows a head
// of its own (a helmet with its visor for the armoured) or takes a
// character's head.
enum class EOutfit { Armour, Vest, Clothes };
struct SHumanoidLook {
    EOutfit outfit;
    bool ownHead;
    float breadth;  // 1 for the usual build, less for a slighter one
};
CBodyShapes HumanoidBody(const SHumanoidLook& look);

// A character's head on the head bone: the skull in skin, the hair, the
// eyes, and a face of its own (`face` picks the jaw and the hair).
CBodyShapes HumanoidHead(int face);

CBodyShapes WalkerBody();

// A homing missile in flight on the robot skeleton's root bone, which
// carries it whole: a pale hull pointing along +y with a red nose cone,
// band and tail fins, canards, a nozzle and the flame behind it (painted
// by the skin swatch), its axis kHomingMissileFlightHeight over the ground.
inline constexpr float kHomingMissileFlightHeight = 45.0f;
CBodyShapes HomingMissileBody();

// The colours of the standard looks.
std::vector<SColour> Swatches(const SColour& armour, const SColour& trim, const SColour& cloth, const SColour& skin,
                              const SColour& hair);

}  // namespace contentgen
