/*
 * Keeps the slow-mode speeds and steps back through stored views. StepBack moves a cursor through
 * the history and hands the record to PlayTo, which does nothing here and is left to derived
 * cameras. OnCommand clears the cursor for commands other than 36, so stepping starts again at the
 * newest record.
 */
#include "TactGameLib/camera/TactCameraBase.h"

namespace {

constexpr float kNormalMove = 1800.0f, kNormalTurn = 140.0f, kNormalZoom = 110.0f;
constexpr float kSlowMove = 180.0f, kSlowTurn = 20.0f, kSlowZoom = 10.0f;
constexpr float kSlowMoveScale = 0.1f, kSlowTurnScale = 7.0f;

}  // namespace

TactCameraBase::TactCameraBase() = default;

TactCameraBase::~TactCameraBase() = default;

void TactCameraBase::Reset() { ResetCameraBase(); }

void TactCameraBase::ResetCameraBase()
{
    ControllableCamera::Reset();
    historyCursor = -1;
}

void TactCameraBase::SetSlowMode(bool on)
{
    const bool wasOn = slowMode != 0;
    slowMode = on ? 1 : 0;
    // Setting the same mode twice must not scale the velocities twice.
    if (on == wasOn) return;
    moveSpeed = on ? kSlowMove : kNormalMove;
    turnSpeed = on ? kSlowTurn : kNormalTurn;
    zoomSpeed = on ? kSlowZoom : kNormalZoom;
    if (on) {
        linearVelocity *= kSlowMoveScale;
        angularVelocity *= 1.0f / kSlowTurnScale;
    } else {
        linearVelocity *= 1.0f / kSlowMoveScale;
        angularVelocity *= kSlowTurnScale;
    }
}

uint8_t TactCameraBase::OnCommand(int code)
{
    // Command 36 keeps the cursor; clearing it would make each step return the last record.
    if (code == cmdCommand36) return 0;
    historyCursor = -1;
    if (playing) {
        angularVelocity = linearVelocity = {0.0f, 0.0f, 0.0f};
        playing = false;
    }
    return 0;
}

uint8_t TactCameraBase::Command36()
{
    StepBack();
    return 0;
}

void TactCameraBase::StepBack()
{
    if (history.empty()) return;
    // With three records the cursor goes -1, 2, 1, 0, then 2 again. An index past a shortened
    // history also restarts at the last record.
    if (historyCursor > 0 && historyCursor < static_cast<int>(history.size()))
        --historyCursor;
    else
        historyCursor = static_cast<int>(history.size()) - 1;
    // PlayTo may change the history: it gets a copy.
    const SViewRecord record = history[static_cast<size_t>(historyCursor)];
    PlayTo(record);
}

void TactCameraBase::SetProbeScene(const CollisionQuery*) {}

void TactCameraBase::SetLimits(const jrx::SAABox3&) { Reset(); }

void TactCameraBase::LookAt(const jrx::SVec3&, bool) {}

void TactCameraBase::LookAtWithRotation(const jrx::SVec3&, const jrx::SVec3&) {}

void TactCameraBase::PlayTo(const SViewRecord&) {}
