#pragma once
// The texture animation manager creates the texture animations that
// materials hold, shares them between requests with equal descriptions,
// counts their references, advances their time and applies them to the
// current texture unit. Main thread only.
#include <memory>
#include <vector>

#include "jrxkit/core/render/textures/TexAnimBasic.h"

class CMemoryStats;

namespace plat {
class IClock;
}

namespace jrx {

class CTimer;
class CVideoSourceManager;

class TexAnimManager {
public:
    // Real-time animations advance from a 10 ms catch-up timer added to
    // `guiTimers` (the application's GUI timers); without timers they advance
    // only through AdvanceRealTime.
    explicit TexAnimManager(CTextureManager* textureManager, CTimer* guiTimers = nullptr);
    ~TexAnimManager();
    TexAnimManager(const TexAnimManager&) = delete;
    TexAnimManager& operator=(const TexAnimManager&) = delete;

    // An animation for the description, or null. With `shared` an equal
    // shared animation gets one more reference; otherwise a new one is made
    // with one reference. The description is copied.
    TexAnimBasic* GetAnimationForDesc(const STexDesc& desc, bool shared);
    // A shared animation of a file with the texture manager's defaults and
    // repeat wrapping on each coordinate whose flag is set.
    TexAnimBasic* GetAnimation(const char* fileName, bool wrapU, bool wrapV, bool wrapW, bool dontScale, bool mipmaps);
    // An image animation whose texture shows colour buffer `bufferId` of a
    // pixel buffer.
    TexAnimBasic* CreateRenderTargetAnimation(const char* name, ITexturePixelBuffer* pixelBuffer, int bufferId,
                                              uint32_t sizedFormat);
    // The factory: image kinds for ".tga", ".dds", ".rawImage" and inline
    // images, scripts for ".anim", videos for ".video" (extensions ignoring
    // case); null for any
    // other name or when the animation fails to initialise.
    TexAnimBasic* CreateAnimation(const STexDesc& desc, bool shared);
    // Gives one reference back; at none the animation is deleted. The
    // caller's pointer is set to null in every case.
    void ReleaseAnimation(TexAnimBasic** animation);

    // Advances game-time animations (the scene calls it once a frame).
    void AdvanceGameTime(float milliseconds);
    // One firing of the real-time clock: Update(10) on every real-time
    // animation, unshared first.
    void AdvanceRealTime();

    // Texture environment and state of the current texture unit.
    void ApplyTexture(const TexAnimBasic* animation);
    void ApplyTextureState(const TexAnimBasic* animation);
    void UnapplyTexture(const TexAnimBasic* animation);

    CTextureManager* GetTextureManager() const { return textureManager; }
    // The byte sources and file cache of the videos this manager creates.
    CVideoSourceManager* GetVideoSources() const { return videoSources.get(); }
    // The millisecond clock given to videos created from now on (the steady
    // clock when null); it must outlive them.
    void SetVideoClock(const plat::IClock* clock) { videoClock = clock; }
    const std::vector<TexAnimBasic*>& GetShared() const { return shared; }
    const std::vector<TexAnimBasic*>& GetUnshared() const { return unshared; }
    // Adds "TexAnimManager" and merges every animation's report.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

private:
    static void OnRealTime(int id, void* self);
    void UpdateBound(bool realTime, float milliseconds);

    std::vector<TexAnimBasic*> shared;    // owned
    std::vector<TexAnimBasic*> unshared;  // owned
    CTextureManager* textureManager;
    CTimer* timers;
    int realTimeTimer = -1;
    std::unique_ptr<CVideoSourceManager> videoSources;  // outlives the animations
    const plat::IClock* videoClock = nullptr;
};

}  // namespace jrx
