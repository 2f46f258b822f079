#pragma once
// jrx::SceneUnitNode (kind 276): the model node of a unit. It groups the
// vertices of its model leaves into damage zones, one per helper whose name
// begins with "S_" (each vertex goes to the zone of the nearest such helper,
// the lower index on a tie), and picks and marks its meshes for damage
// through the vertex attribute "udmgCoef" (jrx::unitMarkChannel). Zones are
// not saved: a loaded unit node has none until BuildDamageZones runs; a
// copy takes the zones with their references and boxes.
// Main thread only.
#include <memory>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/scene/SceneModelNode.h"

namespace jrx {

struct SPickEntry;

// The vertices of one damage zone, by leaf child and vertex index (both
// full integers, so meshes of any size are referenced right), and their
// bound box in mesh space (empty when new).
struct SDamageZone {
    struct SVertexRef {
        int child;
        int vertex;
    };
    std::vector<SVertexRef> vertices;
    SAABox3 box = SAABox3::Empty();
};

class SceneUnitNode : public SceneModelNode {
public:
    // Looks the "udmgCoef" parameter (semantic 8, type 1, two values) up
    // while jrx::unitMarkChannel is still -1.
    SceneUnitNode();
    ~SceneUnitNode() override;

    SceneNode* Clone() const override;
    // The model node's SetModel, then BuildDamageZones.
    void SetModel(CBasicModel* model, bool setupFlag, bool shareFlag) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // Rebuilds the zones from the helpers and the leaves' mesh positions:
    // one entry per helper (null for a helper without the "S_" prefix), none
    // at all when no helper has it.
    void BuildDamageZones();
    int GetZoneCount() const { return int(zones.size()); }
    // The zone of helper `index`, null for none or outside the vector.
    const SDamageZone* GetZone(int index) const;

    // The ray from p through q against the leaves' meshes; true with the
    // hit point and normal in world space (PickUnitMesh).
    bool PickMesh(const SVec3& p, const SVec3& q, SVec3& normal, SVec3& hit) const;
    // PickMesh, then marks the vertices within `radius` of the hit in the
    // "udmgCoef" channel with `value` (PickAndMarkUnitMesh). True on a hit.
    bool PickAndMarkMesh(const SVec3& p, const SVec3& q, float radius, int value, SVec3& hit, SVec3& normal);
    // Gives every leaf mesh the "udmgCoef" attribute.
    void AddMarkChannel();

    // Debug drawing (GL context needed): the vertices of the zone of helper
    // `helperName` as red points, and every zone's box in yellow.
    void DrawZonePoints(const char* helperName) const;
    void DrawZoneBoxes() const;

private:
    std::vector<SPickEntry> PickEntries() const;
    static void LookUpMarkChannel();

    std::vector<std::unique_ptr<SDamageZone>> zones;
};

}  // namespace jrx
