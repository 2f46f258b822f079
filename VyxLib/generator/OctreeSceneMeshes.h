#pragma once
// A scene node's octree made ready to be saved with its scene: the tree's
// records name their triangles by the scene's octree mesh records, which
// the scene's optimized-meshes side file carries, because a reader has no
// other way to find the meshes a record stood for. A tree saved with its
// records still naming the drawn leaves' meshes does not read back.
namespace jrx {
class SceneNode;
class UScene;
}  // namespace jrx

// Gives `scene` one octree mesh record per (mesh, node) pair of the octree
// of `node` (a copy of the leaf's mesh in the tree's space, with the leaf's
// material) and binds the tree's records to them, keeping no render
// batches: the scene goes on drawing the leaves. 0; -1 when the node has
// no octree, or a mesh has more than one primitive group or more vertices
// than the records' 16-bit triples can name (the tree is left unbound).
int BindOctreeToSceneMeshes(jrx::UScene& scene, jrx::SceneNode& node);
