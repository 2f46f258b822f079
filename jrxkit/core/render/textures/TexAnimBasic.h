#pragma once
// The base of every texture animation: the object a material's texture unit
// holds. It keeps its own copy of the description it was made from and names
// the texture to draw now; the texture animation manager creates, shares,
// counts and advances animations through the operations below.
#include <cstdint>

#include "jrxkit/core/render/textures/TexDesc.h"

class CMemoryStats;

namespace jrx {

class TexAnimManager;

class TexAnimBasic {
public:
    enum EKind { kImage = 1, kVideo = 2, kScript = 3 };

    explicit TexAnimBasic(TexAnimManager* manager);
    virtual ~TexAnimBasic();
    TexAnimBasic(const TexAnimBasic&) = delete;
    TexAnimBasic& operator=(const TexAnimBasic&) = delete;

    // The animation's own description.
    virtual const STexDesc& GetDesc() const { return description; }
    // The description to draw with now (a script's current frame).
    virtual const STexDesc& GetCurrentDesc() const { return description; }
    // Whether a request with `desc` may share this animation.
    virtual bool IsEqual(const STexDesc& desc) const = 0;
    // Copies the description and prepares; 0 on success.
    virtual int Init(const STexDesc& desc) = 0;
    // Writes the animation's file back where the kind has one; 0 or -1.
    virtual int Save(bool binary) = 0;
    virtual void Play() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Unload() = 0;
    virtual void Resume() = 0;
    // Lengths and positions in the kind's time unit (milliseconds for images
    // and scripts).
    virtual float GetLength() const = 0;
    virtual float GetPosition() const = 0;
    virtual void SetLength(float length) = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void Pause() = 0;
    virtual void SetPosition(float position) = 0;
    virtual void Update(float milliseconds) = 0;
    // Adds "TexAnimBasic".
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // Copies the own description into `target` with every owned part
    // duplicated. A null target is the fatal report "descOut".
    void CopyDesc(STexDesc* target) const;

    void AddRef() { ++refCount; }
    void Unref() { --refCount; }
    void SetRefOne() { refCount = 1; }
    int GetRefCount() const { return refCount; }
    bool IsShared() const { return shared; }
    void SetShared(bool value) { shared = value; }

    int GetKind() const { return kind; }
    int GetTextureHandle() const { return textureHandle; }
    TexAnimManager* GetManager() const { return manager; }
    bool IsBoundToRealTime() const { return boundToRealTime; }
    bool IsBoundToGameTime() const { return boundToGameTime; }
    void SetTimeBinding(bool realTime, bool gameTime)
    {
        boundToRealTime = realTime;
        boundToGameTime = gameTime;
    }

protected:
    // The texture manager of the animation manager, or null.
    CTextureManager* TextureManager() const;

    int32_t textureHandle = -1;
    int32_t kind = 0;
    TexAnimManager* manager;
    bool shared = false;
    int32_t refCount = 0;
    STexDesc description;
    bool boundToRealTime = true;
    bool boundToGameTime = false;
};

}  // namespace jrx
