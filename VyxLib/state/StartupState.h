#pragma once
// The state of the shared library that holds before the program entry runs:
// constants, empty texts and unset ids that the shared game objects, the
// unit animation and the game scene renderer read, each with the value it
// starts with. Nothing here reads a file or depends on another global's
// start-up value. Main thread only.
#include <array>
#include <string>

#include "tvk/strings/MLString.h"

namespace jrx {
class SceneNode;
}

// The animation parameters whose indices the animation system front end
// looks up by name when it is made, in the order of their names.
enum EAnimParam : int {
    kAnimParamWeaponType,       // "WEAPON_TYPE"
    kAnimParamWeaponMode,       // "WEAPON_MODE"
    kAnimParamWeaponDirection,  // "WEAPON_DIRECTION"
    kAnimParamWeaponHeight,     // "WEAPON_HEIGHT"
    kAnimParamDamage,           // "DAMAGE"
    kAnimParamArmor,            // "ARMOR"
    kAnimParamIdleType,         // "IDLE_TYPE"
    kAnimParamLadderDirection,  // "LADDER_DIRECTION"
    kAnimParamStance,           // "STANCE"
    kAnimParamLocation,         // "LOCATION"
    kAnimParamTargetHeight,     // "TARGET_HEIGHT"
    kAnimParamType,             // "TYPE"
    kAnimParamCount
};
extern const std::array<const char*, kAnimParamCount> kAnimParamNames;
// The index of each parameter in the animation system, by EAnimParam; -1
// until the animation system front end exists.
extern std::array<int, kAnimParamCount> animParamIndex;

// The sky light direction (x, y, z) and strength (w) shared by the globe
// view, the game scene renderer and the sky box; all 0 at start.
extern std::array<float, 4> skyLightVector;
// The node the globe view asks the renderer to draw in its extra pass; null at start.
extern jrx::SceneNode* haloPassNode;
// The eye separation of the stereo frames.
extern float stereoEyeSeparation;

// The helpers robot weapon models hang on, in mount order.
extern const std::array<std::string, 4> weaponAttachPointNames;
// What an item without template and a unit without any name source are
// called: valid, empty texts.
extern const tvk::CMLString emptyItemName;
extern const tvk::CMLString emptyUnitName;

// A field cell position that stands for no cell.
extern const std::array<int, 3> invalidFieldPosition;
// The tactical field grid: the step between straight and diagonal
// neighbours, and the offset of a cell's centre from its corner.
extern const float fieldStep;
extern const float fieldHalfStep;
extern const float fieldDiagonalStep;

// The texts through which the save records name the database records they
// refer to: before saving, the record's name is copied in and written from
// here; after loading, the record is found again by the text (none when it
// is empty). Records are therefore saved and loaded one at a time.
struct SSerializerScratch {
    std::string inventory;
    std::string inventorySlot;
    std::array<std::string, 5> vyxUnit;  // by CVYXUnit's saved template slot
    std::string unitAttribute;
    std::string unitSkill;
    std::string unitTraining;
    std::string squadUnit;
};
extern SSerializerScratch serializerScratch;
