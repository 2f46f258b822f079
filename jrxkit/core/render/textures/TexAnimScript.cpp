/*
 * Plays a list of other animations as frames, read from a keyword file that Save can write back.
 * ReadScript obtains each frame from the animation manager and holds one reference to it until the
 * destructor releases it. When bound to real or game time, the manager updates the frames
 * themselves, and Advance moves on once the current one has stopped. An unbound script is moved by
 * SetPosition or SetFrame instead. The script's texture handle is borrowed from a frame, so it is
 * never released here.
 */
#include "jrxkit/core/render/textures/TexAnimScript.h"

#include <cmath>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/RenderReport.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// Ids are the one-based places in the name tables, so entries must keep the order of kReadNames.
// Both tables agree up to LOOP, which is 9; after it END_OF_TEX_ANIMATION is 11 when reading and
// 10 when writing.
enum EReadKeyword {
    kTexAnimTexture = 1,
    kTexAnimation,
    kBindToRealTime,
    kBindToGameTime,
    kTexAnimationData,
    kFrame,
    kTFrame,
    kEndOfTexAnimationData,
    kLoop,
    kTexAnimationCyclic,
    kEndOfTexAnimation,
};
// The writer's table has no "TEX_ANIMATION_CYCLIC", so its last id is 10.
constexpr int kWriteEndOfTexAnimation = 10;

const char* const kReadNames[] = {"TEXTURE",
                                  "TEX_ANIMATION",
                                  "BIND_TO_REAL_TIME",
                                  "BIND_TO_GAME_TIME",
                                  "TEX_ANIMATION_DATA",
                                  "FRAME",
                                  "T_FRAME",
                                  "END_OF_TEX_ANIMATION_DATA",
                                  "LOOP",
                                  "TEX_ANIMATION_CYCLIC",
                                  "END_OF_TEX_ANIMATION"};
const char* const kWriteNames[] = {"TEXTURE",
                                   "TEX_ANIMATION",
                                   "BIND_TO_REAL_TIME",
                                   "BIND_TO_GAME_TIME",
                                   "TEX_ANIMATION_DATA",
                                   "FRAME",
                                   "T_FRAME",
                                   "END_OF_TEX_ANIMATION_DATA",
                                   "LOOP",
                                   "END_OF_TEX_ANIMATION"};
SKeywordTable gRead(kReadNames);
SKeywordTable gWrite(kWriteNames);

void InstallRead(CLoadStream& s) { gRead.Install(s); }
void InstallWrite(CSaveStream& s) { gWrite.Install(s); }

}  // namespace

TexAnimScript::TexAnimScript(TexAnimManager* manager) : TexAnimBasic(manager) { kind = kScript; }

TexAnimScript::~TexAnimScript()
{
    for (TexAnimBasic*& frame : frames)
        if (manager) manager->ReleaseAnimation(&frame);
    frames.clear();
    scriptFileName.clear();
    textureHandle = -1;
}

// A frame may itself be a script, so the question is passed down until an animation answers with
// its own description.
const STexDesc& TexAnimScript::GetCurrentDesc() const
{
    if (currentFrame >= 0 && size_t(currentFrame) < frames.size()) return frames[currentFrame]->GetCurrentDesc();
    return description;
}

TexAnimBasic* TexAnimScript::GetFrame(int index) const
{
    return index >= 0 && size_t(index) < frames.size() ? frames[index] : nullptr;
}

int TexAnimScript::Init(const STexDesc& desc)
{
    description.CopyFrom(desc);
    const int result = LoadScript(desc);
    Start();
    return result;
}

int TexAnimScript::LoadScript(const STexDesc& desc)
{
    std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(nullptr, desc.fileName.c_str()));
    if (!stream) return -1;
    const int result = ReadScript(*stream);
    // Kept as the target for Save.
    scriptFileName = desc.fileName;
    return result;
}

int TexAnimScript::ReadScript(CLoadStream& s)
{
    InstallRead(s);
    if (s.ReadKeyword() != kTexAnimation || !s.ReadString()) return -1;
    // Clears the base class default of real time: a file with no binding keyword gives an unbound
    // script.
    boundToRealTime = boundToGameTime = false;
    CTextureManager* tm = TextureManager();
    const int maxAnisotropy = tm ? tm->GetMaxAnisotropy() : 1;
    for (;;) {
        int id = s.ReadKeyword();
        switch (id) {
        case kBindToRealTime: SetTimeBinding(true, false); break;
        case kBindToGameTime: SetTimeBinding(false, true); break;
        case kLoop: loop = s.ReadInt() == 1; break;
        case kTexAnimationCyclic: loop = true; break;
        // Frames take over the binding as they are read, so a binding keyword has to come before
        // the frame data to reach them.
        case kTexAnimationData:
            while ((id = s.ReadKeyword()) == kFrame || id == kTFrame) {
                // A plain FRAME has no duration and keeps the length the frame already has, 100
                // for a new image; a T_FRAME of 40 sets it to 40.
                const float duration = id == kTFrame ? s.ReadFloat() : 0.0f;
                s.ReadKeyword();  // TEXTURE
                STexDesc frameDesc(tm);
                const int read = frameDesc.Read(s, maxAnisotropy);
                // The ids tested here are valid only with this file's table installed, so it is
                // put back after the description has been read from the same stream.
                InstallRead(s);
                // A frame whose description is broken would show something
                // other than what the file asks for: the script fails.
                TexAnimBasic* frame = read == 0 && manager ? manager->GetAnimationForDesc(frameDesc, true) : nullptr;
                // Frames gathered so far stay in the list, and the destructor gives them back when
                // the factory deletes the failed script.
                if (!frame) return -1;
                frames.push_back(frame);
                frame->Stop();
                frame->SetTimeBinding(boundToRealTime, boundToGameTime);
                if (duration != 0.0f) frame->SetLength(duration);
            }
            if (id != kEndOfTexAnimationData) return -1;
            break;
        case kEndOfTexAnimation:
            if (frames.empty()) return -1;
            DistributeLength();
            currentFrame = 0;
            frames[0]->Start();
            textureHandle = frames[0]->GetTextureHandle();
            Advance();
            return 0;
        default: return -1;
        }
    }
}

int TexAnimScript::Save(bool binary)
{
    std::unique_ptr<CSaveStream> stream(CSaveStream::CreateSaveStream(nullptr, scriptFileName.c_str(), binary, false));
    if (!stream) return -1;
    WriteScript(*stream);
    return 0;
}

void TexAnimScript::WriteScript(CSaveStream& s) const
{
    InstallWrite(s);
    CTextureManager* tm = TextureManager();
    const int maxAnisotropy = tm ? tm->GetMaxAnisotropy() : 1;
    s.WriteKeywordQuotedLine(kTexAnimation, "noname");
    s.IndentIn();
    s.WriteKeywordIntLine(kLoop, loop ? 1 : 0);
    if (boundToRealTime) s.WriteKeywordLine(kBindToRealTime);
    if (boundToGameTime) s.WriteKeywordLine(kBindToGameTime);
    s.WriteKeywordLine(kTexAnimationData);
    s.IndentIn();
    for (const TexAnimBasic* frame : frames) {
        // Frames are written as T_FRAME with their present length, so one read from a plain FRAME
        // gets an explicit duration when saved.
        s.WriteKeywordFloatLine(kTFrame, frame->GetLength());
        s.IndentIn();
        s.WriteKeywordLine(kTexAnimTexture);
        frame->GetDesc().Write(s, -1, maxAnisotropy);
        InstallWrite(s);
        s.IndentOut();
    }
    s.IndentOut();
    s.WriteKeywordLine(kEndOfTexAnimationData);
    s.IndentOut();
    s.WriteKeywordLine(kWriteEndOfTexAnimation);
}

void TexAnimScript::Start()
{
    playing = true;
    if (frames.empty()) return;
    frames[0]->Start();
    // Read after Start, because starting an unloaded image gives it a new handle.
    textureHandle = frames[0]->GetTextureHandle();
}

// Goes back to frame 0, where Start begins, and stops the frames so that none keeps counting.
void TexAnimScript::Stop()
{
    playing = false;
    currentFrame = 0;
    position = 0.0f;
    for (TexAnimBasic* frame : frames) frame->Stop();
}

void TexAnimScript::Unload()
{
    if (playing) return;
    currentFrame = 0;
    position = 0.0f;
    for (TexAnimBasic* frame : frames) frame->Unload();
}

void TexAnimScript::SetLength(float value)
{
    // The length of a bound script is the sum of its frames and cannot be set from outside.
    if (boundToRealTime || boundToGameTime) return;
    Stop();
    length = value;
    DistributeLength();
}

void TexAnimScript::SetPosition(float value)
{
    if (boundToRealTime || boundToGameTime || frames.empty()) return;
    // The value is a fraction of the way from the first frame to the last: with 5 frames, 0.5
    // gives 0.5 * 4 = 2 and 1.0 gives 4.
    const double scaled = double(value) * double(frames.size() - 1);
    // Checked before the conversion to int, which is undefined for NaN and values out of range.
    // Truncation goes toward zero, so -0.5 still means frame 0 and 4.8 of 5 frames means frame 4.
    if (!std::isfinite(scaled) || scaled <= -1.0 || scaled >= double(frames.size())) return;
    ShowFrame(int(scaled));
}

void TexAnimScript::SetFrame(int index)
{
    if (!boundToRealTime && !boundToGameTime) ShowFrame(index);
}

// Changes only which frame is shown; the frames are neither started nor stopped.
void TexAnimScript::ShowFrame(int index)
{
    if (index == currentFrame || index < 0 || size_t(index) >= frames.size()) return;
    textureHandle = frames[index]->GetTextureHandle();
    currentFrame = index;
}

void TexAnimScript::Update(float milliseconds)
{
    if (!playing) return;
    position += milliseconds;
    // Unlike an image, a script keeps playing when its position wraps. The position does not
    // choose the frame; Advance does that from the frames' own clocks.
    if (!(position < length)) position = length > 0.0f ? std::fmod(position, length) : 0.0f;
    Advance();
}

// Bound scripts add up their frames, so 40 and 60 give 100. Unbound ones divide their length
// evenly, so 100 over 4 frames gives 25 each.
void TexAnimScript::DistributeLength()
{
    if (boundToRealTime || boundToGameTime) {
        length = 0.0f;
        for (const TexAnimBasic* frame : frames) length += frame->GetLength();
    } else if (!frames.empty()) {
        const float each = length / float(frames.size());
        for (TexAnimBasic* frame : frames) frame->SetLength(each);
    }
}

// Moves on by at most one frame per call, and only after the current frame has stopped itself.
// With three frames, 2 is followed by 0 when looping; otherwise the whole script stops.
void TexAnimScript::Advance()
{
    if (!boundToRealTime && !boundToGameTime) return;
    if (frames.empty()) {
        textureHandle = -1;
        return;
    }
    if (currentFrame < 0 || size_t(currentFrame) >= frames.size()) {
        JRX_RENDER_REPORT("Index of animation exceeded script length!\n");
        return;
    }
    if (frames[currentFrame]->IsPlaying()) return;
    const bool last = size_t(currentFrame) + 1 == frames.size();
    if (last && !loop) {
        Stop();
        return;
    }
    currentFrame = last ? 0 : currentFrame + 1;
    frames[currentFrame]->Start();
    textureHandle = frames[currentFrame]->GetTextureHandle();
}

CMemoryStats& TexAnimScript::ReportMemory(CMemoryStats& stats) const
{
    TexAnimBasic::ReportMemory(stats);
    stats.Add(int32_t(sizeof(*this) + frames.size() * sizeof(void*)), "TexAnimScript");
    for (const TexAnimBasic* frame : frames) frame->ReportMemory(stats);
    return stats;
}

}  // namespace jrx
