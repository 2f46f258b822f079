#pragma once
// Stand-in for the globe scene (replaced by the issue "Globe view: globe
// scene, geosphere and controller, strategic cameras, ribbons"): the parts
// of it that slot marks and borders use. Nodes are plain records the scene
// owns; none exists unless a test installs a scene whose scene is loaded,
// so without it no mark or border node is attached.
#include <list>
#include <string>

#include "jrxkit/core/math/Matrix4.h"

class CGeoPoint;

// A node of the globe scene: its parent's name, model file, local
// transform, hidden state, render-mode flag bits and GUI highlight.
struct SGlobeNode {
    std::string parent;
    std::string model;
    jrx::SMat4_4 matrix;
    bool hidden = false;
    unsigned renderFlags = 0;
    bool hovered = false;
    bool selected = false;
};

class CGeosphereScene {
public:
    // The render-mode bits a position model's mark carries.
    static constexpr unsigned kExtraFlags = 0x4000u | 2u;
    static constexpr float kRadius = 100.0f;
    // The empty parent nodes the marks hang under.
    static constexpr const char* kMarkParent = "markNode";
    static constexpr const char* kSlotParent = "slotNode";

    bool IsSceneLoaded() const { return sceneLoaded; }
    // Turned by lon + 90 degrees about z, by 90 - lat about x, then moved out
    // to the globe's radius times `heightFactor` and turned by `heading`.
    void GetMarkMatrix(const CGeoPoint& position, float heightFactor, float heading, jrx::SMat4_4& out) const;
    // A mark under the slot parent showing `model`; `extraFlags` sets the
    // render-mode bits kExtraFlags.
    SGlobeNode* AddMarkModel(const std::string& model, bool hidden, const jrx::SMat4_4& matrix, bool extraFlags)
    {
        return AddMarkModel(kSlotParent, model, hidden, matrix, extraFlags);
    }
    // The same under the parent named `parent` (kMarkParent or kSlotParent).
    SGlobeNode* AddMarkModel(const char* parent, const std::string& model, bool hidden, const jrx::SMat4_4& matrix,
                             bool extraFlags);
    // The parent of the border point markers.
    const char* GetMarkNode() const { return kMarkParent; }
    // A copy of the node under the same parent; null for null.
    SGlobeNode* CloneNode(const SGlobeNode* node);
    // A border's node under the mark parent.
    SGlobeNode* AddBorderNode();
    // Destroys the node; null is allowed.
    void DeleteNode(SGlobeNode* node);
    // The surface texture set (0 or 1) and the flood level of the globe's look.
    void ShowFlood(int set, float level)
    {
        textureSet = set;
        flood = level;
    }
    // The number of nodes the scene holds.
    int CountNodes() const { return static_cast<int>(nodes.size()); }

    bool sceneLoaded = false;
    int textureSet = 0;
    float flood = 0.0f;
    // The direction towards the sun in the globe's frame.
    jrx::SVec3 sunDirection{0.0f, 1.0f, 0.0f};

private:
    std::list<SGlobeNode> nodes;
};

// The globe scene of the strategic game, or null; tests install one.
CGeosphereScene* GGeosphereScene();
// The globe scene while a strategic game exists and the scene is loaded, else null.
CGeosphereScene* GLoadedGeosphereScene();
void SetGeosphereScene(CGeosphereScene* scene);
