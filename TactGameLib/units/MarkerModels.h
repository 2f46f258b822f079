#pragma once
// What the battle's display objects (plan markers, selection marker, blob
// shadows, throw arc, model pools) share: the main window's model manager,
// models of the named graphics of the graphics table, matrices made
// relative to a parent node, and the turn of a marker towards a direction.
// Everything answers null or does nothing without a main window, a table or
// a model. Main thread only.
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"

class TactScene;
namespace jrx {
class CBasicModel;
class ModelManager;
class SceneNode;
}  // namespace jrx

namespace markers {

// The running battle's scene; null without a battle or scene.
TactScene* BattleScene();
// A display follows a point only once it moved by 0.1 or more in some
// coordinate: smaller moves leave its node alone.
bool MovedEnough(const jrx::SVec3& a, const jrx::SVec3& b);
// The main window's model manager; null without one.
jrx::ModelManager* Models();
// The model of the file; null for an empty name or a file that cannot be
// loaded. `shared` reuses an already loaded shared model.
jrx::CBasicModel* LoadModelFile(const char* file, bool shared);
// The model of the graphic `name` of the graphics table (an unknown name
// is an empty file name, which loads nothing).
jrx::CBasicModel* LoadGraphicModel(const char* name, bool shared);
// Releases one reference and forgets the model; nothing for null.
void ReleaseModel(jrx::CBasicModel*& model);
// Every mesh of the model draws `material` from now (nothing for -1).
void SetModelMaterial(jrx::CBasicModel* model, int material);
// Every mesh leaf of the subtree draws `material` from now (nothing for a
// null node).
void SetSubtreeMaterial(jrx::SceneNode* node, int material);

// `world` made relative to the parent's world matrix (unchanged for a
// parent without one).
jrx::SMat4_4 RelativeTo(const jrx::SceneNode* parent, const jrx::SMat4_4& world);
// m turned about its z axis so that its x axis follows the heading of d in
// the ground plane, then about its y axis so that x climbs with d's slope
// (a zero vector turns by 0).
void TurnAlong(jrx::SMat4_4& m, const jrx::SVec3& d);

}  // namespace markers
