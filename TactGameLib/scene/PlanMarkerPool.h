#pragma once
// PlanMarkerPool: one marker model on each field a unit footprint would
// cover at the field under the mouse cursor, shown while the battle's
// cursor code asks for it (TactGame::GetPlanMarkers). The model is the
// graphic "3DTacticalCursor"; without it the pool has no nodes and shows
// nothing. Main thread only.
#include <cstdint>
#include <vector>

struct Field;
namespace jrx {
class CBasicModel;
class SceneNode;
}  // namespace jrx

class PlanMarkerPool {
public:
    static constexpr const char* kGraphic = "3DTacticalCursor";
    static constexpr float kLift = 15.0f;

    // Loads the marker model (shared); no shape, no nodes, not hidden.
    PlanMarkerPool();
    // Releases the model; the nodes go with the scene.
    ~PlanMarkerPool();
    PlanMarkerPool(const PlanMarkerPool&) = delete;
    PlanMarkerPool& operator=(const PlanMarkerPool&) = delete;

    void HideMarkers();
    // One hidden node per field the footprint `shape` covers; nothing
    // without the model or for an unknown shape.
    void SetShape(int32_t shape);
    // Not hidden, adapted to `shape`; then, with a field, node i sits on
    // covered field i (15 above its surface) and the rest are hidden. When
    // more fields are covered than there are nodes nothing is placed.
    void ShowAt(const Field* field, int32_t shape);

    const std::vector<jrx::SceneNode*>& GetNodes() const { return nodes; }
    int32_t GetShape() const { return shape; }
    bool IsHidden() const { return hidden; }

private:
    jrx::CBasicModel* model = nullptr;
    int32_t shape = -1;
    std::vector<jrx::SceneNode*> nodes;
    std::vector<Field*> covered;  // kept between calls
    bool hidden = false;
};
