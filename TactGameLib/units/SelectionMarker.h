#pragma once
// SelectionMarker: the "unit_selection" model under a unit of the player's
// squad, in the colour of its player-squad slot, whose look tells whether
// the unit is selected. States: 0 the plain look (visibility unchanged), 1 to
// 3 the looks of the two renderer flags (first for 1 and 3, second for 2 and
// 3), shown; 4 to 6 hidden; any other value hides the marker and keeps the
// state it had. Without a battle scene the state still follows. Main thread
// only.
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

class TactUnit;
namespace jrx {
class CBasicModel;
class SceneNode;
}  // namespace jrx

class SelectionMarker {
public:
    static constexpr const char* kGraphic = "unit_selection";
    static constexpr int32_t kInitialState = 7;

    explicit SelectionMarker(TactUnit& owner) : unit(owner) {}
    // Detaches the node and releases the model.
    ~SelectionMarker();
    SelectionMarker(const SelectionMarker&) = delete;
    SelectionMarker& operator=(const SelectionMarker&) = delete;

    // Loads the model in the slot's colour (the renderer's over-variant
    // material) and adds it under `parent` (the unit model's node), shown.
    void Create(jrx::SceneNode* parent, int32_t slot);
    void SetState(int32_t state);
    int32_t GetState() const { return state; }
    // Follows the unit's position onto the ground (a 50 x 50 footprint, 15
    // above it); moves under 0.1 in every coordinate are ignored, a point
    // without ground hides the marker.
    void UpdatePosition();
    void Show();
    void Hide();
    // Removes the node from the scene and forgets it.
    void Detach();
    void Release();

    jrx::SceneNode* GetNode() const { return node; }
    bool IsShown() const { return shown; }

private:
    TactUnit& unit;
    int32_t slot = -1;
    jrx::SceneNode* node = nullptr;
    jrx::CBasicModel* model = nullptr;
    int32_t state = kInitialState;
    jrx::SVec3 lastPosition{0.0f, 0.0f, 0.0f};
    bool shown = false;
};
