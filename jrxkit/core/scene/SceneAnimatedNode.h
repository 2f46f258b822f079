#pragma once
// jrx::SceneAnimatedNode (kind 128): a node that moves itself. The scene's
// update advances it by the elapsed milliseconds; it then rebuilds its local
// matrix from its time alone, as a translation by time x velocity and/or a
// rotation by time x angular speed about its axis, replacing whatever
// transform it had.
//
// The ANIMATED_NODE block holds only the NODE block: the motion is set in
// code and not saved, so a node read from a file does not move.
#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {

class SceneAnimatedNode : public SceneNode {
public:
    // A second, so that a looping node without a period set still advances.
    static constexpr uint32_t kDefaultPeriodMs = 1000;

    // Period 1000 ms, time 0, looping; neither rotating nor translating.
    SceneAnimatedNode() { SetKind(kAnimated); }
    ~SceneAnimatedNode() override;

    // The node copy with the same period, time, motion and switches.
    SceneNode* Clone() const override;
    // 0, or the NODE block's -1. A node with FLAGS 0x40 writes nothing.
    int Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
             int* materialCounter, int* dummyCounter, bool binary) override;
    // 0 at "END_OF_ANIMATED_NODE"; -1 for a wrong first keyword, any other
    // keyword, a failed NODE block or input that ends first.
    int Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
             UScene* owner) override;

    // Moves the time on by `milliseconds`: looping, it wraps at the period;
    // otherwise a time that would reach the period stops the node where it
    // is. With a motion switched on the local matrix is rebuilt and the
    // world matrices follow. 0 changes nothing.
    void Advance(uint32_t milliseconds);

    uint32_t GetPeriod() const { return period; }
    // 0 counts as 1 ms, so that looping never divides by zero.
    void SetPeriod(uint32_t milliseconds) { period = milliseconds ? milliseconds : 1; }
    uint32_t GetTime() const { return time; }
    // Wrapped into the period when looping.
    void SetTime(uint32_t milliseconds) { time = looping ? milliseconds % period : milliseconds; }
    bool IsLooping() const { return looping != 0; }
    void SetLooping(bool on) { looping = on ? 1 : 0; }
    bool IsRotating() const { return rotating != 0; }
    bool IsTranslating() const { return translating != 0; }
    // Turns about `axis` by `degreesPerMs`; `on` false stops the turning.
    void SetRotation(const SVec3& axis, float degreesPerMs, bool on = true);
    // Moves by `perMs` each millisecond; `on` false stops the moving.
    void SetVelocity(const SVec3& perMs, bool on = true);
    const SVec3& GetAxis() const { return axis; }
    float GetAngularSpeed() const { return angularSpeed; }
    const SVec3& GetVelocity() const { return velocity; }

private:
    void RebuildMatrix();

    uint32_t period = kDefaultPeriodMs;
    uint32_t time = 0;
    SVec3 axis{0, 0, 1};
    float angularSpeed = 0;
    SVec3 velocity{0, 0, 0};
    uint8_t looping = 1;
    uint8_t rotating = 0;
    uint8_t translating = 0;
};

}  // namespace jrx
