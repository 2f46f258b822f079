#pragma once
// The simple shapes of the demo scene, built in code: a tiled ground plane,
// a box, and the stalk, a skinned column that sways on a chain of bones.
// Positions are centimetres, Z up; every vertex has texture set 0 and a
// normal.
#include <memory>
#include <string>

#include "jrxkit/core/math/Matrix4.h"

namespace jrx {
class Animation;
class MeshBase;
}  // namespace jrx

namespace contentgen {

// A square of 2 * halfSize on the plane z = 0, facing up, cut into
// `cells` x `cells` quads; the texture repeats `tiles` times along a side.
std::unique_ptr<jrx::MeshBase> MakeGroundMesh(const char* name, float halfSize, int cells, float tiles);

// A width x height quad from the origin on the plane z = 0 showing the
// whole texture, for interface models whose y axis runs down the screen.
std::unique_ptr<jrx::MeshBase> MakePictureMesh(const char* name, float width, float height);

// A box of 2 * halfSize a side standing on z = 0, each face with the whole
// texture.
std::unique_ptr<jrx::MeshBase> MakeBoxMesh(const char* name, float halfSize);

// A sky seen from inside: a sphere of `radius` around the origin whose
// texture runs once from the nadir (v = 0) to the zenith (v = 1) and
// `repeats` times around.
std::unique_ptr<jrx::MeshBase> MakeSkyDomeMesh(const char* name, float radius, float repeats);

// The stalk's rig: bones "Root", "Mid" and "Tip", each kStalkBoneSpacing
// above its parent; every bone but the root bends about the x axis by the
// same angle, which swings to and fro over kStalkKeys keys.
constexpr int kStalkBones = 3;
constexpr float kStalkBoneSpacing = 100.0f;
constexpr float kStalkHeight = 300.0f;
constexpr float kStalkRadius = 30.0f;
constexpr int kStalkKeys = 33;
constexpr float kStalkSwayDegrees = 25.0f;
const char* StalkBoneName(int bone);
// The model-space matrix of `bone` at key `key` (key 0 is the bind pose).
jrx::SMat4_4 StalkBoneMatrix(int bone, int key);

// The skinned MESH block of the stalk (what follows "ANIMATED_MESH"): a
// column of kStalkRadius around the z axis, its vertices weighted to the
// two nearest bones. The engine builds skinned meshes only by reading them.
std::string StalkMeshText(const char* name);

}  // namespace contentgen
