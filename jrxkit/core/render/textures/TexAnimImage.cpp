/*
 * Holds one texture obtained from the texture manager and runs a clock that stops itself at the
 * end of its length. Init copies the description and CreateTexture turns it into a handle, with -1
 * meaning that no texture is held. Unload and the destructor give the handle back, and Start
 * obtains a new one if needed. A script watches the playing flag to know when this frame is over.
 */
#include "jrxkit/core/render/textures/TexAnimImage.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"

namespace jrx {

TexAnimImage::TexAnimImage(TexAnimManager* manager) : TexAnimBasic(manager) { kind = kImage; }

TexAnimImage::~TexAnimImage()
{
    if (textureHandle != -1 && TextureManager()) TextureManager()->Release(textureHandle, false);
}

int TexAnimImage::Init(const STexDesc& desc)
{
    description.CopyFrom(desc);
    return CreateTexture();
}

void TexAnimImage::Start()
{
    // After Unload the handle is -1, so starting again has to obtain the texture first. Playing
    // begins even if that fails.
    if (textureHandle == -1) CreateTexture();
    playing = true;
}

void TexAnimImage::Unload()
{
    if (playing || textureHandle == -1) return;
    if (TextureManager()) TextureManager()->Release(textureHandle, false);
    textureHandle = -1;
}

void TexAnimImage::SetLength(float value)
{
    length = value;
    // The next float below the length: subtracting the smallest normal float
    // would leave any ordinary length unchanged.
    if (!(position < length)) position = std::nextafter(length, -FLT_MAX);
}

void TexAnimImage::SetPosition(float value)
{
    // A bound animation takes its time from Update alone, so an outside position is ignored.
    if (!boundToRealTime && !boundToGameTime) position = value;
}

void TexAnimImage::Update(float milliseconds)
{
    if (!playing) return;
    position += milliseconds;
    // The negated test also catches a NaN position. With length 100, position 95 and a step of 10,
    // 105 wraps to 5 and playing ends; Start does not reset the position, so the next run begins
    // at 5.
    if (!(position < length)) {
        position = length > 0.0f ? std::fmod(position, length) : 0.0f;
        playing = false;
    }
}

CMemoryStats& TexAnimImage::ReportMemory(CMemoryStats& stats) const
{
    TexAnimBasic::ReportMemory(stats);
    stats.Add(int32_t(description.fileName.size() + sizeof(playing) + sizeof(length) + sizeof(position)),
              "TexAnimImage");
    return stats;
}

int TexAnimImage::CreateTexture()
{
    CTextureManager* tm = TextureManager();
    if (!tm) return -1;
    STexDesc& d = description;
    int handle = -1;
    if (const RawImageBase* img = d.image.get()) {
        const bool bgr = img->format == GL_BGRA || img->format == GL_BGR;
        const char* name = d.fileName.c_str();
        if (img->data) {
            // The texture must keep the copied pixels until they are sent once.
            const int keepMode = d.keepMode == kmImmutable ? kmUntilUpload : d.keepMode;
            handle =
                tm->CreateTexture(name, img->width, img->height, 0, img->internalFormat, keepMode, bgr, d, d.mipmaps);
            RawImageBase* target = tm->GetImage(handle);
            if (target && target->data) {
                // The texture manager sized the target buffer itself, so the smaller of the two
                // sizes bounds the copy.
                std::memcpy(target->data.get(), img->data.get(), size_t(std::min(target->dataSize, img->dataSize)));
                tm->MarkChanged(handle);
            }
        } else if (d.renderTarget) {
            handle = tm->CreatePbufferTexture(name, d.pbufferWindow, img->internalFormat, d.pbufferBuffer);
        } else {
            handle = tm->CreateTexture(name, img->width, img->height, 0, img->internalFormat, d.keepMode, false, d,
                                       d.mipmaps);
        }
        d.DropImage();
    } else {
        handle = tm->LoadTexture(d.fileName.c_str(), d.keepMode, d.mipmaps, d.textureFormat, d, false, d.cubeMap,
                                 d.dontScale);
    }
    textureHandle = handle;
    // A result of -1 travels through Init to the factory, which then deletes the animation.
    return handle == -1 ? -1 : 0;
}

}  // namespace jrx
