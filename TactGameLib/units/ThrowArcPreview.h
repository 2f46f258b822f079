#pragma once
// CThrowArcPreview: the flight path of a thrown or lobbed weapon while the
// player aims it, as a chain of stretched "grenade_fly" segments ending in a
// "grenade_impact" marker, all under one node of the battle scene. A new
// path replaces the old one. Main thread only.
#include <span>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"

class TactUnit;
namespace jrx {
class CBasicModel;
class SceneNode;
}  // namespace jrx

class CThrowArcPreview {
public:
    static constexpr const char* kFlyGraphic = "grenade_fly";
    static constexpr const char* kImpactGraphic = "grenade_impact";

    // Loads both models (one that cannot be loaded stays null).
    explicit CThrowArcPreview(TactUnit& owner);
    // Hides the preview and releases the models.
    ~CThrowArcPreview();
    CThrowArcPreview(const CThrowArcPreview&) = delete;
    CThrowArcPreview& operator=(const CThrowArcPreview&) = delete;

    // A segment per pair of consecutive points and the impact marker 25
    // above the last point; an empty path shows an empty node.
    void Show(std::span<const jrx::SVec3> points);
    // Deletes the preview's node.
    void Hide();

    // The fly model (75 long along x) placed and stretched from a to b.
    static jrx::SMat4_4 SegmentTransform(const jrx::SVec3& a, const jrx::SVec3& b);
    jrx::SceneNode* GetNode() const { return node; }

private:
    [[maybe_unused]] TactUnit& unit;
    jrx::CBasicModel* flyModel = nullptr;
    jrx::CBasicModel* impactModel = nullptr;
    jrx::SceneNode* node = nullptr;
};
