/*
 * Draws a throw path from two models that are loaded once and reused for each path. Show discards
 * the previous node and builds a new one holding the segments and the marker, and Hide takes it
 * down.
 */
#include "TactGameLib/units/ThrowArcPreview.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/MarkerModels.h"

namespace {

constexpr float kImpactLift = 25.0f;
constexpr float kPerFlyLength = 0.013333334f;  // the fly model is 75 long

}  // namespace

CThrowArcPreview::CThrowArcPreview(TactUnit& owner)
    : unit(owner),
      flyModel(markers::LoadGraphicModel(kFlyGraphic, true)),
      impactModel(markers::LoadGraphicModel(kImpactGraphic, true))
{}

CThrowArcPreview::~CThrowArcPreview()
{
    // The node's entries were made from the models, so it goes before they are released.
    Hide();
    markers::ReleaseModel(flyModel);
    markers::ReleaseModel(impactModel);
}

jrx::SMat4_4 CThrowArcPreview::SegmentTransform(const jrx::SVec3& a, const jrx::SVec3& b)
{
    jrx::SMat4_4 m(1.0f);
    m.SetTranslation(a);
    const jrx::SVec3 d = b - a;
    markers::TurnAlong(m, d);
    // Only x is stretched, which keeps the thickness: points 150 apart give a factor of 2, and
    // equal points give 0.
    m.Scale({d.Length() * kPerFlyLength, 1.0f, 1.0f});
    return m;
}

void CThrowArcPreview::Show(std::span<const jrx::SVec3> points)
{
    Hide();
    TactScene* scene = markers::BattleScene();
    if (!scene) return;
    node = scene->AddEmptyNode(nullptr);
    if (!node) return;
    // A single point makes no segment but still gets the marker.
    for (size_t i = 1; i < points.size(); ++i) {
        const jrx::SMat4_4 segment = SegmentTransform(points[i - 1], points[i]);
        if (flyModel) scene->AddModel(flyModel, node, &segment, 0, false, false, true);
    }
    if (!points.empty() && impactModel) {
        jrx::SMat4_4 impact(1.0f);
        impact.SetTranslation(points.back() + jrx::SVec3{0.0f, 0.0f, kImpactLift});
        scene->AddModel(impactModel, node, &impact, 0, false, false, true);
    }
    scene->ShowNode(node);
}

void CThrowArcPreview::Hide()
{
    if (!node) return;
    if (TactScene* scene = markers::BattleScene()) {
        scene->HideNode(node);
        scene->DeleteNode(node);
    }
    // The pointer is dropped even without a scene, so a second Hide does nothing.
    node = nullptr;
}
