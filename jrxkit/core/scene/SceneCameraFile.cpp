// The CAMERA block of camera files and the CAMERA_CURRENT block of saved
// playback state.
#include <cmath>

#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/models/Animation.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/StreamVectors.h"

namespace jrx {

namespace {

// Turns a camera into keyword text and back. Load clears the old flight and view matrix, reads
// keyword after keyword, and hands a flight to ReadAnimationBlock; positions and rotations gather
// in an SPlacement, which becomes the view matrix or a key. Save writes the same keywords, getting
// the placement from the view matrix through GetEyeAndRotation. LoadCurrent and SaveCurrent do the
// same for playback state with a second table. Since the tables share one stream interface, a
// method installs its own table before it touches keywords.
enum ECameraKeyword {
    kCameraExportVersion = 1,
    kCameraSourceFile,
    kCamera,
    kPlayTime,
    kPos,
    kRotAxis,
    kRotAngle,
    kFov,
    kZoomFactor,
    kPerspective,
    kCameraAnimation,
    kAnimStart,
    kAnimEnd,
    kAnimCount,
    kSettings,
    kEndOfCameraAnimation,
    kEndOfCamera,
    kSettingsEnd,
};
// The order of the strings has to match ECameraKeyword, which counts from 1: "POS" is the fifth
// string and kPos is 5. A new keyword needs a string here, an enumerator at the same place and a
// larger table size.
SKeywordTable<18> gCameraKeywords({"EXPORT_VERSION", "SOURCE_FILE", "CAMERA", "PLAY_TIME", "POS", "ROTAXIS", "ROTANGLE",
                                   "FOV", "ZOOM_FACTOR", "PERSPECTIVE", "CAMERA_ANIMATION", "CAMERA_ANIM_START",
                                   "CAMERA_ANIM_END", "CAMERA_ANIM_COUNT", "CAMERA_SETTINGS", "END_OF_CAMERA_ANIMATION",
                                   "END_OF_CAMERA", "CAMERA_SETTINGS_END"});

// Counts from 1 in the order of the strings in gCurrentKeywords; kForward is 3 and "FORWARD" is
// the third string.
enum ECurrentKeyword {
    kCameraCurrent = 1,
    kEndOfCurrent,
    kForward,
    kCurrentTick,
    kCurrentFrame,
    kChangeKoef,
    kPlaying
};
SKeywordTable<7> gCurrentKeywords({"CAMERA_CURRENT", "END_OF_CAMERA_CURRENT", "FORWARD", "CURRENT_TICK",
                                   "CURRENT_FRAME", "CHANGE_KOEF", "PLAYING"});

// Files hold radians and the program degrees, so an angle of 1.5708 read from a file becomes about
// 90.
constexpr float kCameraFileRadToDeg = 57.295776f;
// Has to equal the initial value of changeKoef in the class, because SaveCurrent compares the two
// exactly to decide whether the value is written.
constexpr float kDefaultChangeKoef = 0.01f;

// A placement read from a camera block or a key: position, axis and angle in
// degrees, and whether any of them appeared.
struct SPlacement {
    SVec3 pos{0.0f, 0.0f, 0.0f};
    // An angle that comes without an axis turns about z.
    SVec3 axis{0.0f, 0.0f, 1.0f};
    float degrees = 0.0f;
    // Lets Load tell a block that gives no placement from one that gives the origin with no
    // rotation.
    bool seen = false;

    // R(angle, axis) * T(-pos).
    SMat4_4 ToMatrix() const
    {
        // The axis is scaled to length 1 in a copy, so the values read stay as they were for a
        // following key. A zero axis has no direction to scale and is replaced by z.
        SVec3 unit = axis;
        if (unit.Length() > 0.0f)
            unit.SetLength(1.0f);
        else
            unit = {0.0f, 0.0f, 1.0f};
        SMat4_4 m;
        m.SetRotationDeg(degrees, unit);
        // Translating after the rotation is set makes the move act on a point first. With pos (10,
        // 0, 0) the world point (10, 0, 0) lands at the origin, which is where the eye sits in
        // view space.
        m.Translate(-pos.x, -pos.y, -pos.z);
        return m;
    }
};

// Reads the values of a placement keyword; false when the input ended.
bool ReadPlacementValue(CLoadStream& stream, int keyword, SPlacement& placement)
{
    placement.seen = true;
    if (keyword == kPos) return ReadVec3(stream, placement.pos);
    if (keyword == kRotAxis) return ReadVec3(stream, placement.axis);
    // What is left here is taken as the angle without a test, so callers pass only keywords that
    // IsPlacementKeyword accepts.
    bool failed = false;
    placement.degrees = stream.ReadFloat(&failed) * kCameraFileRadToDeg;
    return !failed;
}

bool IsPlacementKeyword(int keyword) { return keyword == kPos || keyword == kRotAxis || keyword == kRotAngle; }

// Takes the rotation as axis in elements 0 to 2 and degrees in element 3; 90 degrees goes out as
// about 1.5708. The order of the three lines is free for the readers, which accept them in any
// sequence.
void WritePlacement(CSaveStream& stream, const SVec3& eye, const float rotation[4])
{
    stream.WriteKeywordFloat3Line(kPos, eye.x, eye.y, eye.z);
    stream.WriteKeywordFloatLine(kRotAngle, rotation[3] * kRadiansPerDegree);
    stream.WriteKeywordFloat3Line(kRotAxis, rotation[0], rotation[1], rotation[2]);
}

}  // namespace

// --- CAMERA ---------------------------------------------------------------------

int SceneCamera::ReadAnimationBlock(CLoadStream& stream)
{
    animation = std::make_unique<Animation>();
    // Lives outside the loop so that values carry over: when the first key gives POS 1 2 3 and the
    // second only ROTANGLE, the second key is also placed at 1 2 3.
    SPlacement key;
    for (;;) {
        const int keyword = stream.ReadKeyword();
        bool failed = false;
        switch (keyword) {
        case kPlayTime: playTime = stream.ReadInt(&failed); break;
        // Read only to move past the numbers; the start and end in the file do not reach the
        // camera.
        case kAnimStart:
        case kAnimEnd: stream.ReadInt(&failed); break;
        // Stored as the file states it, independently of how many keys follow. WriteAnimationBlock
        // takes the smaller of the two.
        case kAnimCount: keyCount = stream.ReadInt(&failed); break;
        case kSettings:
            // The key's index is read and dropped; keys are numbered by their order in the file.
            stream.ReadInt(&failed);
            // A foreign keyword or the end of input inside a key returns before AddKey, so the
            // unfinished key is not added while the earlier ones stay.
            for (int inner = stream.ReadKeyword(); inner != kSettingsEnd; inner = stream.ReadKeyword())
                if (!IsPlacementKeyword(inner) || !ReadPlacementValue(stream, inner, key)) return -1;
            animation->AddKey(key.ToMatrix());
            break;
        case kEndOfCameraAnimation: return 0;
        default: return -1;
        }
        if (failed) return -1;
    }
}

int SceneCamera::Load(CLoadStream& stream)
{
    // While the lock is set, Execute runs no handler other than SetLocked, so input commands
    // cannot move a half-read camera.
    SetLocked(true);
    animation.reset();
    viewMatrix.reset();
    // Only the flight and playback values start afresh. Play time, field of view, zoom factor and
    // projection keep their former values when the block does not mention them.
    animStart = keyCount = currentTick = 0;
    currentFrame = 0.0f;
    forward = true;
    gCameraKeywords.Install(stream);
    // Stays -1 unless the end keyword is reached, so the failing paths need not set it.
    int result = -1;
    const char* text = stream.ReadKeyword() == kCamera ? stream.ReadString() : nullptr;
    if (text) {
        name = text;
        SPlacement placement;
        for (bool reading = true; reading;) {
            const int keyword = stream.ReadKeyword();
            bool failed = false;
            switch (keyword) {
            case kCameraExportVersion: exportVersion = stream.ReadFloat(&failed); break;
            case kCameraSourceFile: failed = stream.ReadString() == nullptr; break;
            case kPlayTime: playTime = stream.ReadInt(&failed); break;
            case kPos:
            case kRotAxis:
            case kRotAngle: failed = !ReadPlacementValue(stream, keyword, placement); break;
            // The file holds the horizontal angle while the camera stores fovY, so the conversion
            // uses the aspect in force at this moment.
            case kFov: SetHorizontalFov(stream.ReadFloat(&failed) * kCameraFileRadToDeg); break;
            case kZoomFactor: zoomFactor = stream.ReadFloat(&failed); break;
            case kPerspective: SetPerspective(stream.ReadBool()); break;
            case kCameraAnimation: failed = ReadAnimationBlock(stream) != 0; break;
            case kEndOfCamera:
                // Save repeats the camera's name after the end keyword; it is read to move past it
                // and its value is not used.
                stream.ReadString();
                if (placement.seen) {
                    const SMat4_4 view = placement.ToMatrix();
                    // Goes through the virtual SetMatrix, so a derived camera with its own
                    // override receives the view too. Without a placement the matrix stays null
                    // from the reset above.
                    SetMatrix(&view);
                }
                changed = true;
                result = 0;
                reading = false;
                break;
            default: failed = true; break;
            }
            if (failed) reading = false;
        }
    }
    // Errors leave the loop instead of returning, so a failed load also comes through here and
    // does not leave the camera locked.
    SetLocked(false);
    return result;
}

void SceneCamera::WriteAnimationBlock(CSaveStream& stream) const
{
    // Writes no more keys than exist: a keyCount of 5 over 3 stored keys gives a count of 3 and an
    // end of 2. With no keys the block is left out, and a later Load leaves the camera without an
    // animation.
    const int keys = animation ? (keyCount < animation->GetKeyCount() ? keyCount : animation->GetKeyCount()) : 0;
    if (keys <= 0) return;
    stream.WriteKeywordLine(kCameraAnimation);
    stream.WriteKeywordIntLine(kAnimStart, animStart);
    stream.WriteKeywordIntLine(kAnimEnd, keys - 1);
    stream.WriteKeywordIntLine(kAnimCount, keys);
    for (int i = 0; i < keys; ++i) {
        SVec3 eye{0.0f, 0.0f, 0.0f};
        float rotation[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        animation->GetKeyPose(i, eye, rotation);
        stream.WriteKeywordIntLine(kSettings, i);
        WritePlacement(stream, eye, rotation);
        stream.WriteKeywordLine(kSettingsEnd);
    }
    stream.WriteKeywordLine(kEndOfCameraAnimation);
}

int SceneCamera::Save(CSaveStream& stream)
{
    gCameraKeywords.Install(stream);
    stream.WriteHeader("CAMERA");
    // Comes before the other keywords because Load rejects a block whose first keyword is not
    // CAMERA.
    stream.WriteKeywordStringLine(kCamera, name);
    stream.WriteKeywordFloatLine(kCameraExportVersion, exportVersion);
    stream.WriteKeywordQuotedLine(kCameraSourceFile, "saved from jrxkit");
    stream.WriteKeywordIntLine(kPlayTime, playTime);
    // GetEyeAndRotation needs a view matrix. Without one no placement lines are written, and
    // reading the file back leaves the matrix null again.
    if (viewMatrix) {
        SVec3 eye;
        float rotation[4];
        GetEyeAndRotation(&eye, rotation);
        WritePlacement(stream, eye, rotation);
    }
    // The reader takes "FOV" as the horizontal angle.
    stream.WriteKeywordFloatLine(kFov, GetHorizontalFov() * kRadiansPerDegree);
    stream.WriteKeywordFloatLine(kZoomFactor, zoomFactor);
    stream.WriteKeywordBoolLine(kPerspective, perspective);
    WriteAnimationBlock(stream);
    stream.WriteKeywordStringLine(kEndOfCamera, name);
    return 0;
}

// --- CAMERA_CURRENT -------------------------------------------------------------

int SceneCamera::LoadCurrent(CLoadStream& stream)
{
    gCurrentKeywords.Install(stream);
    if (stream.ReadKeyword() != kCameraCurrent) return -1;
    // Nothing is reset beforehand, so a value that the block leaves out keeps what the camera
    // holds. On an error the values read so far also stay.
    for (;;) {
        bool failed = false;
        switch (stream.ReadKeyword()) {
        case kForward: forward = stream.ReadBool(); break;
        case kCurrentTick: currentTick = stream.ReadInt(&failed); break;
        case kCurrentFrame: currentFrame = stream.ReadFloat(&failed); break;
        case kChangeKoef: changeKoef = stream.ReadFloat(&failed); break;
        case kPlaying: playing = stream.ReadBool(); break;
        case kEndOfCurrent: return 0;
        default: return -1;
        }
        if (failed) return -1;
    }
}

int SceneCamera::SaveCurrent(CSaveStream& stream)
{
    // Tests the same five values that are written below, so a block is never empty. A camera that
    // differs only by tick 40 gives the opening line, CURRENT_TICK 40 and the closing line.
    if (changeKoef == kDefaultChangeKoef && !playing && forward && currentTick == 0 && currentFrame == 0.0f) return 0;
    gCurrentKeywords.Install(stream);
    stream.WriteKeywordLine(kCameraCurrent);
    if (!forward) stream.WriteKeywordBoolLine(kForward, false);
    if (currentTick != 0) stream.WriteKeywordIntLine(kCurrentTick, currentTick);
    if (currentFrame != 0.0f) stream.WriteKeywordFloatLine(kCurrentFrame, currentFrame);
    if (changeKoef != kDefaultChangeKoef) stream.WriteKeywordFloatLine(kChangeKoef, changeKoef);
    if (playing) stream.WriteKeywordBoolLine(kPlaying, true);
    stream.WriteKeywordLine(kEndOfCurrent);
    return 0;
}

}  // namespace jrx
