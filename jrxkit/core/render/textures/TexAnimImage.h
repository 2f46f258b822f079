#pragma once
// The texture animation of one texture: an image file, an inline image or a
// pixel buffer. Its own clock lets it serve as one timed frame of a script:
// while playing it counts its position up and stops itself at its length.
#include "jrxkit/core/render/textures/TexAnimBasic.h"

namespace jrx {

class TexAnimImage : public TexAnimBasic {
public:
    explicit TexAnimImage(TexAnimManager* manager);
    // Gives the texture back.
    ~TexAnimImage() override;

    bool IsEqual(const STexDesc& desc) const override { return description.IsEqual(desc); }
    // Copies the description and obtains the texture; -1 without one.
    int Init(const STexDesc& desc) override;
    int Save(bool) override { return 0; }
    void Play() override { playing = true; }
    void Start() override;
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    // Gives the texture back while stopped.
    void Unload() override;
    void Resume() override { Start(); }
    float GetLength() const override { return length; }
    float GetPosition() const override { return position; }
    // A position at or beyond the new length moves just below it.
    void SetLength(float value) override;
    void SetLoop(bool) override {}
    void Pause() override {}
    // Only while bound to neither real nor game time.
    void SetPosition(float value) override;
    // While playing: advances, and at the length wraps (floating remainder)
    // and stops.
    void Update(float milliseconds) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // Obtains the texture for the description; 0, or -1 without a texture.
    int CreateTexture();

private:
    bool playing = false;
    float length = 100.0f;
    float position = 0.0f;
};

}  // namespace jrx
