#pragma once
// PlanDisplay: the marker models a unit of the player's squad shows on the
// battle map along its plan: where it waits, the path it walks, where the
// walk ends, where it turns and which way it faces at the end. The markers
// take the colour of the unit's player-squad slot (0..6) and are raised by
// 20 - slot units, so that the markers of units sharing a field stay apart.
//
// Markers are kept from the highest plan step index down; RemoveUpTo and
// RemoveFrom rely on that order. A step whose field or target field names no
// cell, or whose footprint has no offset, gets no marker. Without a battle
// scene nothing is drawn, but Layout still answers. Main thread only.
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"

class UnitPlan;
namespace jrx {
class CBasicModel;
class SceneNode;
}  // namespace jrx
struct Field;

class PlanDisplay {
public:
    // The marker templates, in table order.
    enum ETemplate : int32_t { kWait = 0, kWalk, kEnd, kPathDir, kFacing, kTemplateCount };
    static constexpr const char* kTemplateGraphics[kTemplateCount] = {"plan_wait", "plan_walk", "plan_end", "path_dir",
                                                                      "plan_facing"};

    // One marker of a plan: its template, the plan step it belongs to, its
    // world matrix and the cell under whose scene node it is made.
    struct SPlace {
        int32_t kind = kWait;
        int32_t step = -1;
        jrx::SMat4_4 world{1.0f};
        const Field* cell = nullptr;
    };

    // Loads the five templates (a graphic that cannot be loaded stays null).
    PlanDisplay();
    // Releases the templates; the markers' nodes go with the scene.
    ~PlanDisplay();
    PlanDisplay(const PlanDisplay&) = delete;
    PlanDisplay& operator=(const PlanDisplay&) = delete;

    // The templates take the slot's colour (the renderer's plain material of
    // that slot) when it differs from the one they show.
    void SetColour(int32_t slot);
    // Replaces the markers of steps `from` .. last by those of `plan`.
    void Rebuild(const UnitPlan& plan, int32_t from, int32_t slot);
    // Deletes the markers of the steps up to `index`, or above it.
    void RemoveUpTo(int32_t index);
    void RemoveFrom(int32_t index);
    // Deletes every marker and asks the scene to redraw.
    void Clear();
    // The first marker shows the facing `dir` the footprint `shape` would
    // have on `field` (the end of the plan); nothing without a marker, a
    // cell or an offset of the shape. The preview stays until the first
    // marker is deleted (Rebuild of the last step puts it back).
    void ShowFacingPreview(int32_t shape, int32_t dir, const Field* field, int32_t slot);
    bool IsFacingPreviewShown() const { return facingPreview; }

    // The markers steps `from` .. last of `plan` get, highest step first
    // and in the order they are made.
    static std::vector<SPlace> Layout(const UnitPlan& plan, int32_t from, int32_t slot);
    // How high above the ground a slot's markers lie.
    static float Raise(int32_t slot) { return 20.0f - static_cast<float>(slot); }

    struct SMarker {
        jrx::SceneNode* node = nullptr;
        int32_t step = -1;
    };
    const std::vector<SMarker>& GetMarkers() const { return markers; }
    jrx::CBasicModel* GetTemplate(int32_t kind) const { return templates[kind]; }
    int32_t GetColour() const { return colour; }

private:
    // Deletes the markers [first, last) of the list from the scene.
    void DeleteNodes(size_t first, size_t last);

    jrx::CBasicModel* templates[kTemplateCount] = {};
    std::vector<SMarker> markers;
    int32_t colour = -1;
    bool facingPreview = false;
};
