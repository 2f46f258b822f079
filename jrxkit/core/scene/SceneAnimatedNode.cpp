/*
 * Moves a scene node by a clock: Advance steps the time and RebuildMatrix turns it into the local
 * matrix. The matrix comes from the time alone, so rounding errors do not add up over frames. Save
 * and Load wrap the base node's block in a pair of keywords of their own.
 */
#include "jrxkit/core/scene/SceneAnimatedNode.h"

#include "jrxkit/core/scene/SceneNodeKeywords.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

SSceneKeywordTable<3> gAnimatedNodeKeywords({skNode, skAnimatedNode, skEndOfAnimatedNode});

}  // namespace

SceneAnimatedNode::~SceneAnimatedNode() = default;

SceneNode* SceneAnimatedNode::Clone() const
{
    auto* copy = new SceneAnimatedNode;
    // Covers the base node's part; the motion fields have to be copied one by one below, and a new
    // field needs a line there.
    CopyInto(*copy);
    copy->period = period;
    copy->time = time;
    copy->axis = axis;
    copy->angularSpeed = angularSpeed;
    copy->velocity = velocity;
    copy->looping = looping;
    copy->rotating = rotating;
    copy->translating = translating;
    return copy;
}

void SceneAnimatedNode::SetRotation(const SVec3& newAxis, float degreesPerMs, bool on)
{
    axis = newAxis;
    angularSpeed = degreesPerMs;
    // Axis and speed are stored even when switched off, and the matrix stays as it is until the
    // next Advance.
    rotating = on ? 1 : 0;
}

void SceneAnimatedNode::SetVelocity(const SVec3& perMs, bool on)
{
    velocity = perMs;
    translating = on ? 1 : 0;
}

void SceneAnimatedNode::Advance(uint32_t milliseconds)
{
    if (milliseconds == 0) return;
    const uint32_t t = milliseconds + time;
    if (looping) {
        // With period 1000 and time 900, a step of 250 gives 150. SetPeriod turns 0 into 1, which
        // keeps this division valid.
        time = t % period;
    } else {
        // The time is not clamped to the period: in the same example a node that does not loop
        // stays at 900.
        if (t >= period) return;
        time = t;
    }
    if (rotating || translating) RebuildMatrix();
}

void SceneAnimatedNode::RebuildMatrix()
{
    const float x = float(time);
    SMat4_4 matrix;
    if (translating) {
        matrix = SMat4_4(velocity * x);
        if (rotating) matrix.RotateDeg(x * angularSpeed, axis);
    } else {
        // Advance calls this only with a motion switched on, so here the node is rotating.
        matrix.SetRotationDeg(angularSpeed * x, axis);
    }
    // The first motion gives the node a matrix of its own; from then on it
    // is rewritten in place.
    if (!localMatrix) {
        SetTransform(&matrix);
        return;
    }
    *localMatrix = matrix;
    // Writing into the matrix bypasses SetTransform, so the world matrices have to be brought up
    // to date here.
    UpdateTransform();
}

int SceneAnimatedNode::Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                            int* materialCounter, int* dummyCounter, bool binary)
{
    // A skipped node counts as success, so the caller goes on saving.
    if (flags & kNotSaved) return 0;
    gAnimatedNodeKeywords.Install(stream);
    stream.WriteKeywordLine(skAnimatedNode);
    stream.IndentIn();
    if (SceneNode::Save(stream, materialPositions, dummyPositions, materialCounter, dummyCounter, binary) != 0)
        return -1;
    // Installed again in case the base block left another keyword table on the stream; the closing
    // keyword is looked up in this one.
    gAnimatedNodeKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(skEndOfAnimatedNode);
    return 0;
}

int SceneAnimatedNode::Load(CLoadStream& stream, const std::vector<int>* materials,
                            const std::vector<int>* dummyMaterials, UScene* owner)
{
    gAnimatedNodeKeywords.Install(stream);
    if (stream.ReadKeyword() != skAnimatedNode) return -1;
    int keyword = stream.ReadKeyword();
    while (keyword == skNode) {
        // Puts the keyword back, because the base Load has to meet it again at the start of its
        // block.
        stream.UnreadToken();
        if (SceneNode::Load(stream, materials, dummyMaterials, owner) != 0) return -1;
        gAnimatedNodeKeywords.Install(stream);
        keyword = stream.ReadKeyword();
    }
    // A block with no node block inside also ends here with 0.
    return keyword == skEndOfAnimatedNode ? 0 : -1;
}

}  // namespace jrx
