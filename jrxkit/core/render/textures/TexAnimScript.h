#pragma once
// A scripted texture animation: a ".anim" file lists frames, each a texture
// description with a duration, shown one after the other and driven by real
// time, by game time or by an explicit position. Scripts are never shared.
#include <string>
#include <vector>

#include "jrxkit/core/render/textures/TexAnimBasic.h"

namespace jrx {

class CLoadStream;
class CSaveStream;

class TexAnimScript : public TexAnimBasic {
public:
    explicit TexAnimScript(TexAnimManager* manager);
    // Gives every frame back to the manager.
    ~TexAnimScript() override;

    const STexDesc& GetCurrentDesc() const override;
    bool IsEqual(const STexDesc&) const override { return false; }
    // Copies the description, reads the script and starts it. A script that
    // cannot be read, or that holds no frame, fails with -1.
    int Init(const STexDesc& desc) override;
    // Writes the script back to its file (binary or text); 0 or -1.
    int Save(bool binary) override;
    void Play() override { playing = true; }
    void Start() override;
    void Stop() override;
    bool IsPlaying() const override { return playing; }
    void Unload() override;
    void Resume() override { Start(); }
    float GetLength() const override { return length; }
    float GetPosition() const override { return position; }
    // Ignored while bound to real or game time; otherwise stops and spreads
    // the new length over the frames.
    void SetLength(float value) override;
    void SetLoop(bool value) override { loop = value; }
    void Pause() override { playing = false; }
    // While bound to neither time: `value` is a fraction 0..1 of the frames.
    void SetPosition(float value) override;
    void Update(float milliseconds) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // Picks a frame directly (while bound to neither time).
    void SetFrame(int index);
    int GetCurrentFrame() const { return currentFrame; }
    int GetFrameCount() const { return int(frames.size()); }
    TexAnimBasic* GetFrame(int index) const;
    bool GetLoop() const { return loop; }

    int LoadScript(const STexDesc& desc);
    int ReadScript(CLoadStream& stream);
    void WriteScript(CSaveStream& stream) const;

private:
    void DistributeLength();
    void Advance();
    void ShowFrame(int index);

    bool playing = false;
    float length = 40.0f;
    float position = 0.0f;
    int32_t currentFrame = 0;
    bool loop = false;
    std::vector<TexAnimBasic*> frames;  // one manager reference each
    std::string scriptFileName;
};

}  // namespace jrx
