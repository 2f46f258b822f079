// The tactical scene's picking and segment queries. Each query walks the
// engine scene's collision-node list and hands every node the best hit so
// far: a node answers only with a hit nearer to the start, so the last
// answer in list order is the nearest hit of all nodes. A ground listed
// after a wall must not answer a line that the wall stops first.
#include "TactGameLib/scene/TactScene.h"

#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"

struct TactScene::SSegmentAnswer {
    jrx::SceneNode* node = nullptr;
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};
    int surface = 0;
};

TactScene::SSegmentAnswer TactScene::NearestSegmentAnswer(const jrx::SVec3& start, const jrx::SVec3& end, int mode,
                                                          const std::vector<int>* filter) const
{
    SSegmentAnswer answer;
    if (!scene) return answer;
    // The best hit is shared by all nodes; -1 says there is none yet.
    jrx::SVec3 point, normal;
    int bestMaterial = -1;
    for (jrx::SceneNode* object : scene->GetCollisionNodes()) {
        // The mode word goes in fresh to every node and comes back as the
        // surface of its hit.
        int word = mode;
        jrx::SceneNode* hit = filter
                                  ? object->SegmentTestFiltered(start, end, point, normal, bestMaterial, filter, word)
                                  : object->SegmentTest(start, end, point, normal, bestMaterial, word);
        if (hit) answer = {hit, point, word};
    }
    return answer;
}

jrx::SceneNode* TactScene::SegmentQuery(const jrx::SVec3& start, const jrx::SVec3& end, int mode,
                                        const std::vector<int>* filter, jrx::SVec3& hitPoint, int& nodeId) const
{
    nodeId = -1;
    const SSegmentAnswer answer = NearestSegmentAnswer(start, end, mode, filter);
    if (!answer.node) return nullptr;
    hitPoint = answer.point;
    nodeId = answer.node->GetStreamId();
    return answer.node;
}

bool TactScene::SegmentHit(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& hitPoint, int& nodeId) const
{
    return SegmentQuery(start, end, kVisibleOnly, nullptr, hitPoint, nodeId) != nullptr;
}

bool TactScene::TestSegment(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& hitPoint, int& nodeId) const
{
    return SegmentQuery(start, end, kHiddenToo, nullptr, hitPoint, nodeId) != nullptr;
}

jrx::SceneNode* TactScene::RayCast(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& hitPoint, int& nodeId,
                                   std::span<const int32_t> filter, int mode) const
{
    const std::vector<int> classes(filter.begin(), filter.end());
    return SegmentQuery(start, end, mode, &classes, hitPoint, nodeId);
}

jrx::SceneNode* TactScene::SegmentHitWithOptions(const jrx::SVec3& start, const jrx::SVec3& end,
                                                 const std::vector<int>* ignored, int mode, int& nodeId) const
{
    jrx::SVec3 hitPoint;
    return SegmentQuery(start, end, mode, ignored, hitPoint, nodeId);
}

bool TactScene::AnySegmentHit(const jrx::SVec3& start, const jrx::SVec3& end, int32_t mask, int mode) const
{
    if (!scene) return false;
    for (jrx::SceneNode* object : scene->GetCollisionNodes())
        if (object->SegmentHitsMaterial(start, end, 0.0f, mask, mode == kHiddenToo)) return true;
    return false;
}

bool TactScene::PathHit(std::span<const jrx::SVec3> points, jrx::SVec3& hitPoint) const
{
    for (size_t i = 1; i < points.size(); ++i) {
        int nodeId = -1;
        if (TestSegment(points[i - 1], points[i], hitPoint, nodeId)) return true;
    }
    return false;
}

bool TactScene::PickPoint(float x, float y, jrx::SVec3& start, jrx::SVec3& end) const
{
    const jrx::SceneCamera* camera = GetCurrentCamera();
    if (!camera || camera->GetZNear() <= 0.0) return false;
    jrx::SVec3 direction;
    scene->PickRay(x, y, start, direction);
    if (direction.LengthSq() == 0.0f) return false;
    // The pick ray reaches the near plane at the screen centre; scaled by
    // far / near it reaches the far plane there.
    end = start + float(camera->GetZFar() / camera->GetZNear()) * direction;
    return true;
}

// --- the field grid's view -------------------------------------------------------------------

namespace {

bool ToCollisionHit(jrx::SceneNode* node, const jrx::SVec3& point, int surface, SCollisionHit& hit)
{
    if (!node) return false;
    hit.point = point;
    hit.nodeId = node->GetStreamId();
    hit.surface = surface;
    return true;
}

}  // namespace

bool TactScene::SegmentTest(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, int mode) const
{
    const SSegmentAnswer answer = NearestSegmentAnswer(from, to, mode, nullptr);
    return ToCollisionHit(answer.node, answer.point, answer.surface, hit);
}

bool TactScene::RayCast(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit,
                        std::span<const int32_t> classes, int mode) const
{
    const std::vector<int> filter(classes.begin(), classes.end());
    const SSegmentAnswer answer = NearestSegmentAnswer(from, to, mode, &filter);
    return ToCollisionHit(answer.node, answer.point, answer.surface, hit);
}

bool TactScene::AnyHit(const jrx::SVec3& from, const jrx::SVec3& to, int32_t mask, int mode) const
{
    return AnySegmentHit(from, to, mask, mode);
}

int TactScene::ClassifyPoint(const jrx::SVec3& point) const { return scene ? scene->FindCollisionCell(point) : 0; }

bool TactScene::PickRay(float screenX, float screenY, jrx::SVec3& start, jrx::SVec3& end) const
{
    return PickPoint(screenX, screenY, start, end);
}
