#pragma once
// The models of units and of the items they hold, made with the engine's
// own writers: the bodies of the armours, skinned to the humanoid and robot
// skeleton types of UnitAnimations.h (boxes that each follow one bone), with
// the helpers where parts are found and items hang; the characters' heads;
// the weapons with the helpers of their add-ons and the add-ons; the debug
// body; the battle's question mark and selection arrow; and the markers,
// arcs, cursor, after-shot effect and blob shadow of the battle's units.
#include <string>
#include <vector>

#include "SceneModels.h"
#include "SurfacePaint.h"

namespace contentgen {

class CContentManagers;

// One small texture of its colour per model; written before the models,
// whose materials read them back by name.
std::vector<SContentFile> MakeUnitTextures();
std::vector<SContentFile> MakeUnitModels(CContentManagers& managers);

// Models of plain boxes in one colour with fixed helpers, for other
// generators: the colour's small texture (written first, below
// PlainModelTexturePath(name)) and the MODEL file.
struct SPlainBox {
    float low[3];
    float high[3];
};
struct SPlainHelper {
    std::string name;
    float at[3];
};
std::string PlainModelTexture(const char* name, const float (&colour)[3]);
// The texture of the look `surface` in `colour`, for the same path; empty
// when it does not read back.
std::string PaintedModelTexture(ESurface surface, const float (&colour)[3], uint32_t seed);
std::string PlainModelTexturePath(const char* name);
// `textureSpan` as the length one repeat of the texture covers on a face;
// 0 shows the whole texture on each face.
std::string PlainModelFile(CContentManagers& managers, const char* name, const float (&colour)[3],
                           const std::vector<SPlainBox>& boxes, const std::vector<SPlainHelper>& helpers,
                           float textureSpan = 0.0f);

// The same with its boxes in several meshes of one material, each mesh
// named as given: the scene draws each as a leaf of its own, which the
// battle may hide by itself.
struct SPlainMesh {
    std::string name;
    std::vector<SPlainBox> boxes;
};
std::string PlainModelFileOfMeshes(CContentManagers& managers, const char* name, const float (&colour)[3],
                                   const std::vector<SPlainMesh>& meshes, float textureSpan = 0.0f);

// A model of plain parts in up to 16 colours, drawn as one mesh: each box
// shows its part's colour from one texture of swatches, written first below
// PlainModelTexturePath(name). Both give "" for more parts.
struct SPlainPart {
    float colour[3];
    std::vector<SPlainBox> boxes;
};
std::string PlainPartsTexture(const std::vector<SPlainPart>& parts);
std::string PlainPartsModelFile(CContentManagers& managers, const char* name, const std::vector<SPlainPart>& parts);

inline constexpr char kCombatSuitModel[] = "units/models/humans/combat_suit.txt";
inline constexpr char kLightVestModel[] = "units/models/humans/light_vest.txt";
inline constexpr char kNakedModel[] = "units/models/humans/female_n.txt";
inline constexpr char kRobotModel[] = "units/models/robots/walker.txt";
inline constexpr char kHomingMissileModel[] = "units/models/robots/homing_missile.txt";
inline constexpr char kRookieHeadModel[] = "units/models/heads/rookie.txt";
inline constexpr char kScholarHeadModel[] = "units/models/heads/scholar.txt";
inline constexpr char kPistolModel[] = "items/models/pistol.txt";
inline constexpr char kRifleModel[] = "items/models/rifle.txt";
inline constexpr char kScopeModel[] = "items/models/scope.txt";
inline constexpr char kSilencerModel[] = "items/models/silencer.txt";
inline constexpr char kQuestionMarkModel[] = "interface/models/question_mark.txt";
inline constexpr char kMarkArrowModel[] = "interface/models/mark_arrow.txt";
// The battle's plan markers, selection marker, throw arc, footprint cursor,
// after-shot effect and blob shadow.
inline constexpr char kPlanWaitModel[] = "interface/models/plan_wait.txt";
inline constexpr char kPlanWalkModel[] = "interface/models/plan_walk.txt";
inline constexpr char kPlanEndModel[] = "interface/models/plan_end.txt";
inline constexpr char kPathDirModel[] = "interface/models/path_dir.txt";
inline constexpr char kPlanFacingModel[] = "interface/models/plan_facing.txt";
inline constexpr char kUnitSelectionModel[] = "interface/models/unit_selection.txt";
inline constexpr char kGrenadeFlyModel[] = "interface/models/grenade_fly.txt";
inline constexpr char kGrenadeImpactModel[] = "interface/models/grenade_impact.txt";
inline constexpr char kTacticalCursorModel[] = "interface/models/tactical_cursor.txt";
inline constexpr char kAfterShotModel[] = "Game/Models/effects/^work/fx_aftershoot_v01.txt";
inline constexpr char kShadowModel[] = "units/models/shadow1x1.txt";

}  // namespace contentgen
