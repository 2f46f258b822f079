/*
 * Finds or builds animations for descriptions, owns them in a shared and an unshared list, moves
 * their time on and sets the OpenGL state they need. Requests by file name or pixel buffer are
 * turned into a description and go through GetAnimationForDesc, which searches the shared list
 * before it calls the factory. Scripts request and release their frames through the same methods,
 * so creating or deleting one animation can change the lists. Time arrives from the timer or from
 * AdvanceGameTime, and both end in UpdateBound.
 */
#include "jrxkit/core/render/textures/TexAnimManager.h"

#include <strings.h>

#include <algorithm>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TexAnimImage.h"
#include "jrxkit/core/render/textures/TexAnimScript.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/core/video/TexAnimVideoOgg.h"
#include "jrxkit/core/video/VideoSourceManager.h"

namespace jrx {

namespace {

// Serves both as the timer interval and as the step handed to Update, so the two cannot drift
// apart.
constexpr uint32_t kRealTimePeriod = 10;

enum class EAnimKind { None, Image, Script, Video };

// Only the text from the last dot on counts: "wall.old.TGA" gives ".TGA" and is an image, while a
// name without a dot has no kind.
EAnimKind KindOfFile(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return EAnimKind::None;
    const char* ext = name.c_str() + dot;
    if (strcasecmp(ext, ".tga") == 0 || strcasecmp(ext, ".dds") == 0 || strcasecmp(ext, ".rawImage") == 0)
        return EAnimKind::Image;
    if (strcasecmp(ext, ".anim") == 0) return EAnimKind::Script;
    if (strcasecmp(ext, ".video") == 0) return EAnimKind::Video;
    return EAnimKind::None;
}

const GLenum kTexGenCoordinate[4] = {GL_S, GL_T, GL_R, GL_Q};
const GLenum kTexGenEnable[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};

GLint TexGenMode(int mode)
{
    static const GLint modes[6] = {
        0, GL_OBJECT_LINEAR, GL_EYE_LINEAR, GL_SPHERE_MAP, GL_REFLECTION_MAP_ARB, GL_NORMAL_MAP_ARB};
    return mode >= 1 && mode <= 5 ? modes[mode] : 0;
}

// An all-zero environment colour counts as not set, so ApplyTextureState leaves the unit's colour
// alone for it.
bool HasColour(const STexDesc& d)
{
    return std::any_of(d.envColour.begin(), d.envColour.end(), [](float c) { return c != 0.0f; });
}

// The RGB scale can go through the integer call because OpenGL accepts only 1, 2 and 4 for it.
void ApplyCombiner(const SCombinerSetup& c)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    const std::pair<GLenum, GLint> settings[] = {
        {GL_COMBINE_RGB_ARB, c.combineRGB},       {GL_SOURCE0_RGB_ARB, c.source0RGB},
        {GL_OPERAND0_RGB_ARB, c.operand0RGB},     {GL_SOURCE1_RGB_ARB, c.source1RGB},
        {GL_OPERAND1_RGB_ARB, c.operand1RGB},     {GL_SOURCE2_RGB_ARB, c.source2RGB},
        {GL_OPERAND2_RGB_ARB, c.operand2RGB},     {GL_RGB_SCALE_ARB, GLint(c.scaleRGB)},
        {GL_COMBINE_ALPHA_ARB, c.combineAlpha},   {GL_SOURCE0_ALPHA_ARB, c.source0Alpha},
        {GL_OPERAND0_ALPHA_ARB, c.operand0Alpha}, {GL_SOURCE1_ALPHA_ARB, c.source1Alpha},
        {GL_OPERAND1_ALPHA_ARB, c.operand1Alpha}, {GL_SOURCE2_ALPHA_ARB, c.source2Alpha},
        {GL_OPERAND2_ALPHA_ARB, c.operand2Alpha},
    };
    for (const auto& [name, value] : settings) glTexEnvi(GL_TEXTURE_ENV, name, value);
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, c.scaleAlpha);
}

}  // namespace

TexAnimManager::TexAnimManager(CTextureManager* textureManager, CTimer* guiTimers)
    : textureManager(textureManager), timers(guiTimers), videoSources(std::make_unique<CVideoSourceManager>())
{
    if (timers) realTimeTimer = timers->AddTimer(kRealTimePeriod, true, &TexAnimManager::OnRealTime, this);
}

TexAnimManager::~TexAnimManager()
{
    // The timer holds a raw pointer to this manager, so it must go before anything is torn down.
    if (timers && realTimeTimer >= 0) timers->RemoveTimer(realTimeTimer);
    // Scripts give their frames back while they are deleted; take each
    // animation out of its list first so that those releases find the rest.
    for (auto* list : {&unshared, &shared}) {
        // Deleting a script re-enters ReleaseAnimation and may shrink the shared list, so the loop
        // asks for empty() and back() afresh instead of keeping an iterator. A frame deleted
        // earlier is simply not found and its pointer is never followed.
        while (!list->empty()) {
            TexAnimBasic* animation = list->back();
            list->pop_back();
            delete animation;
        }
    }
}

void TexAnimManager::OnRealTime(int, void* self) { static_cast<TexAnimManager*>(self)->AdvanceRealTime(); }

TexAnimBasic* TexAnimManager::GetAnimationForDesc(const STexDesc& desc, bool share)
{
    if (share) {
        for (TexAnimBasic* animation : shared) {
            if (animation->IsEqual(desc)) {
                animation->AddRef();
                return animation;
            }
        }
    }
    // For a script this call comes back here once per frame, so the frames are in the shared list
    // before the script itself is added.
    TexAnimBasic* animation = CreateAnimation(desc, share);
    if (!animation) return nullptr;
    animation->SetRefOne();
    (share ? shared : unshared).push_back(animation);
    return animation;
}

TexAnimBasic* TexAnimManager::GetAnimation(const char* fileName, bool wrapU, bool wrapV, bool wrapW, bool dontScale,
                                           bool mipmaps)
{
    STexDesc desc(textureManager);
    desc.fileName = fileName ? fileName : "";
    if (wrapU) desc.wrapS = 1;
    if (wrapV) desc.wrapT = 1;
    if (wrapW) desc.wrapR = 1;
    desc.dontScale = dontScale;
    desc.mipmaps = mipmaps;
    return GetAnimationForDesc(desc, true);
}

TexAnimBasic* TexAnimManager::CreateRenderTargetAnimation(const char* name, ITexturePixelBuffer* pixelBuffer,
                                                          int bufferId, uint32_t sizedFormat)
{
    if (!pixelBuffer) return nullptr;
    STexDesc desc(textureManager);
    desc.minFilter = 1;
    desc.anisotropy = 1;
    desc.keepMode = kmImmutable;
    desc.mipmaps = false;
    desc.fileName = name ? name : "";
    desc.renderTarget = true;
    desc.pbufferWindow = pixelBuffer;
    desc.pbufferBuffer = bufferId;
    const SFormatInfo f = CTextureManager::GetFormatInfo(sizedFormat, false);
    // The image carries the size and format of the buffer. Its presence makes the factory choose
    // the image kind whatever the name is, and TexAnimImage takes the pixel buffer path when the
    // image has no pixel data.
    desc.image = std::make_unique<RawImageBase>();
    if (desc.image->Create(pixelBuffer->GetWidth(), pixelBuffer->GetHeight(), 1, f.components, f.bytesPerPixel,
                           f.packed, f.type, 0, f.format, sizedFormat, false, true, true) != 0)
        return nullptr;
    return GetAnimationForDesc(desc, true);
}

TexAnimBasic* TexAnimManager::CreateAnimation(const STexDesc& desc, bool share)
{
    TexAnimBasic* animation = nullptr;
    // An inline image takes precedence over the file name's extension.
    if (desc.image) {
        animation = new TexAnimImage(this);
    } else {
        switch (KindOfFile(desc.fileName)) {
        case EAnimKind::Image: animation = new TexAnimImage(this); break;
        case EAnimKind::Script: animation = new TexAnimScript(this); break;
        case EAnimKind::Video: animation = new TexAnimVideoOgg(this, videoSources.get(), videoClock); break;
        default: return nullptr;
        }
    }
    animation->SetShared(share);
    // A failed animation is in no list yet, so it is deleted directly; a script's destructor
    // releases the frames it had already gathered.
    if (animation->Init(desc) != 0) {
        delete animation;
        return nullptr;
    }
    return animation;
}

void TexAnimManager::ReleaseAnimation(TexAnimBasic** animation)
{
    if (!animation) return;
    TexAnimBasic* a = *animation;
    *animation = nullptr;
    if (!a) return;
    // Look the pointer up before touching the object: an animation in
    // neither list may already be gone.
    std::vector<TexAnimBasic*>* list = &shared;
    auto it = std::find(shared.begin(), shared.end(), a);
    if (it == shared.end()) {
        list = &unshared;
        it = std::find(unshared.begin(), unshared.end(), a);
        if (it == unshared.end()) return;
    }
    a->Unref();
    if (a->GetRefCount() > 0) return;
    // Erase before deleting: a script's destructor releases its frames from the shared list, which
    // would make the iterator invalid. With two references, the first release stops above at a
    // count of 1 and the second gets here.
    list->erase(it);
    delete a;
}

void TexAnimManager::UpdateBound(bool realTime, float milliseconds)
{
    // A frame may be released while the lists are walked (a script wrapping
    // round never does, but Update is virtual), so walk copies.
    for (const std::vector<TexAnimBasic*>* list : {&unshared, &shared}) {
        // The order of the walk matters to scripts. A shared script comes after its frames, so it
        // sees a frame that has just stopped and starts the next one in the same pass. An unshared
        // script is updated before its frames, which are shared, and notices the stop one pass
        // later.
        const std::vector<TexAnimBasic*> snapshot = *list;
        for (TexAnimBasic* a : snapshot)
            if (realTime ? a->IsBoundToRealTime() : a->IsBoundToGameTime()) a->Update(milliseconds);
    }
}

void TexAnimManager::AdvanceGameTime(float milliseconds) { UpdateBound(false, milliseconds); }

void TexAnimManager::AdvanceRealTime() { UpdateBound(true, float(kRealTimePeriod)); }

void TexAnimManager::ApplyTexture(const TexAnimBasic* animation)
{
    if (!animation) return;
    const STexDesc& d = animation->GetCurrentDesc();
    static const GLint modes[5] = {GL_REPLACE, GL_MODULATE, GL_DECAL, GL_BLEND, GL_ADD};
    // An environment mode outside 0 to 5 leaves the unit's current mode as it is.
    if (d.envMode >= 0 && d.envMode <= 4) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modes[d.envMode]);
    } else if (d.envMode == 5) {
        const SCombinerSetup defaults;
        ApplyCombiner(d.combiner ? *d.combiner : defaults);
    }
    ApplyTextureState(animation);
}

void TexAnimManager::ApplyTextureState(const TexAnimBasic* animation)
{
    if (!animation) return;
    const STexDesc& d = animation->GetCurrentDesc();
    if (HasColour(d)) glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, d.envColour.data());
    // The matrix mode ends at GL_MODELVIEW whatever it was before, so callers must not count on
    // another mode surviving.
    if (d.texMatrix) {
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixf(d.texMatrix->data());
        glMatrixMode(GL_MODELVIEW);
    }
    for (int i = 0; i < 4; ++i) {
        if (d.texGen[i] == 0) continue;
        glTexGeni(kTexGenCoordinate[i], GL_TEXTURE_GEN_MODE, TexGenMode(d.texGen[i]));
        glEnable(kTexGenEnable[i]);
    }
    // OpenGL transforms an eye plane by the inverse of the modelview matrix current at this call,
    // so that matrix must be in place beforehand. Object planes are stored as given.
    for (int i = 0; i < 4; ++i)
        if (d.texGen[i] == 2 && d.planes[i]) glTexGenfv(kTexGenCoordinate[i], GL_EYE_PLANE, d.planes[i]->data());
    for (int i = 0; i < 4; ++i)
        if (d.texGen[i] == 1 && d.planes[i]) glTexGenfv(kTexGenCoordinate[i], GL_OBJECT_PLANE, d.planes[i]->data());
    if (textureManager) textureManager->UploadTexture(animation->GetTextureHandle());
}

// Undoes state according to the description that is current now, so the animation must still show
// the frame it was applied with; otherwise texture generation enabled for the earlier frame could
// stay on. The environment mode is not restored.
void TexAnimManager::UnapplyTexture(const TexAnimBasic* animation)
{
    if (!animation) return;
    const STexDesc& d = animation->GetCurrentDesc();
    if (HasColour(d)) {
        const float zero[4] = {0, 0, 0, 0};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, zero);
    }
    if (d.texMatrix) {
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    for (int i = 0; i < 4; ++i)
        if (d.texGen[i] != 0) glDisable(kTexGenEnable[i]);
    if (textureManager) textureManager->UnbindTexture(animation->GetTextureHandle());
}

CMemoryStats& TexAnimManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this) + (shared.size() + unshared.size()) * sizeof(void*)), "TexAnimManager");
    for (const TexAnimBasic* a : shared) a->ReportMemory(stats);
    for (const TexAnimBasic* a : unshared) a->ReportMemory(stats);
    return stats;
}

}  // namespace jrx
