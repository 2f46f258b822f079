/*
 * Keeps a table of texture records, each with an image, sampling settings and a reserved OpenGL
 * name, and hands out table indices as handles. A load or create request first looks for a
 * shareable record through the name index; otherwise it builds an image, reserves a name and files
 * the record with needsCreate set. UploadTexture does the OpenGL work at bind time: SetupTexture
 * builds the object, SendPending re-sends changed pixels, and keepMode decides when the pixels are
 * freed. AddRecord and Destroy keep the table and the name index in step. Init resets the table
 * and the name flags, so it belongs before the first request.
 */
#include "jrxkit/core/render/textures/TextureManager.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/RenderReport.h"
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "tvk/report/LogFacility.h"

namespace jrx {

namespace {

// The table starts at 1,024 entries and grows by 512 at a time, reaching the limit of 4,096 after
// six steps.
constexpr int kInitialCapacity = 1024;
constexpr int kCapacityStep = 512;

bool IsMipmapFilter(int filter) { return filter >= 2 && filter <= 5; }

GLint MinFilterOf(int filter)
{
    static const GLint filters[6] = {GL_NEAREST,
                                     GL_LINEAR,
                                     GL_NEAREST_MIPMAP_NEAREST,
                                     GL_LINEAR_MIPMAP_NEAREST,
                                     GL_NEAREST_MIPMAP_LINEAR,
                                     GL_LINEAR_MIPMAP_LINEAR};
    // The default minFilter of 5 gives GL_LINEAR_MIPMAP_LINEAR; a number outside 0..5 falls back
    // to GL_LINEAR, which needs no mipmaps.
    return filter >= 0 && filter <= 5 ? filters[filter] : GL_LINEAR;
}

GLint WrapOf(int wrap) { return wrap == 0 ? GL_CLAMP_TO_EDGE : wrap == 1 ? GL_REPEAT : GL_CLAMP; }

// None stands both for a name without an extension and for one with an unknown extension;
// CreateTextureExplicit has to tell the two apart itself.
enum class EImageKind { None, Dds, Tga, Raw };

// The image class of a name by the text from its last ".", ignoring case.
EImageKind KindOfName(const std::string& name)
{
    // The search covers the whole path, so a dot in a directory counts too: "maps.v2/wood" yields
    // ".v2/wood" and therefore None.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return EImageKind::None;
    const char* ext = name.c_str() + dot;
    if (strcasecmp(ext, ".dds") == 0) return EImageKind::Dds;
    if (strcasecmp(ext, ".tga") == 0) return EImageKind::Tga;
    if (strcasecmp(ext, ".rawImage") == 0) return EImageKind::Raw;
    return EImageKind::None;
}

// Returns null for None, so a caller must either test the result, as LoadTexture does, or replace
// None beforehand, as CreateTextureExplicit does.
std::unique_ptr<RawImageBase> MakeImage(EImageKind kind)
{
    switch (kind) {
    case EImageKind::Dds: return std::make_unique<DdsImage>();
    case EImageKind::Tga: return std::make_unique<TgaImage>();
    case EImageKind::Raw: return std::make_unique<RawImageBase>();
    default: return nullptr;
    }
}

// OpenGL treats a texture with only level 0 as incomplete under a mipmap filter, so without
// mipmaps the filters 2 to 5 all become 1 (GL_LINEAR). Records store the corrected params, so a
// request must be corrected the same way before FindShared compares them: a request with minFilter
// 5 and no mipmaps is looked up with 1.
STexParams FixedFilter(const STexParams& params, bool mipmaps)
{
    STexParams fixed = params;
    if (!mipmaps && IsMipmapFilter(fixed.minFilter)) fixed.minFilter = 1;
    return fixed;
}

void FixFilterWithoutMipmaps(CTextureManager::STexture& t) { t.params = FixedFilter(t.params, t.mipmaps); }

// Has to run after any Downscale, so that the record shows the size that is really uploaded.
void CopySizes(CTextureManager::STexture& t)
{
    t.bitsPerPixel = t.image->bitsPerPixel;
    t.width = t.image->width;
    t.height = t.image->height;
}

// The key of the name index, written into `out`: shared names compare
// without regard to ASCII case.
const std::string& LowerName(std::string_view name, std::string& out)
{
    // The cast to unsigned char turns the range test into one comparison: 'T' gives 84 - 65 = 19,
    // below 26, and becomes 't' (116), while '.' gives 46 - 65 = -19, which wraps to 237 and stays
    // as it is. The returned reference is `out` itself and holds only until that buffer is written
    // again.
    out.assign(name);
    // Without a branch the loop vectorises.
    for (char& c : out) c = char(c + (static_cast<unsigned char>(c - 'A') < 26 ? 32 : 0));
    return out;
}

}  // namespace

CTextureManager::CTextureManager(bool completeUpdate, bool forceMutable, int scaleFactor)
    : scaleFactor(scaleFactor), forceMutable(forceMutable), completeUpdate(completeUpdate)
{}

// Textures that still have references are destroyed as well, their names gathered into one delete
// call. The window's context must therefore still be current here.
CTextureManager::~CTextureManager()
{
    ReleaseUnused();
    std::vector<GLuint> names;
    for (size_t i = 0; i < textures.size(); ++i) {
        if (!textures[i]) continue;
        if (textures[i]->nameSlot >= 0) names.push_back(GLuint(textures[i]->nameSlot + 1));
        textures[i].reset();
    }
    if (!names.empty()) glDeleteTextures(GLsizei(names.size()), names.data());
}

void CTextureManager::Init(const CGLExtensions* caps, int maxAniso)
{
    initialised = true;
    textures.clear();
    nameIndex.clear();
    capacity = kInitialCapacity;
    textures.reserve(capacity);
    nameUsed.assign(kNameCount, 0);
    nextName = 0;
    // With 0 or less, the maximum and the default anisotropy both keep their earlier values.
    if (maxAniso > 0) {
        maxAnisotropy = maxAniso;
        defaultParams.anisotropy = maxAniso;
    }
    capabilities = caps;
}

// Each record holds its own copy of its params, so textures that already exist are not affected.
void CTextureManager::SetDefaultFilters(int minFilter, int magFilter)
{
    defaultParams.minFilter = minFilter;
    defaultParams.magFilter = magFilter;
}

// Gives null for a handle out of range and for a freed slot, which is how the public methods
// accept -1. A freed slot is filled again by a later texture, so a handle kept after its texture
// was destroyed may come to name another one.
CTextureManager::STexture* CTextureManager::Slot(int handle) const
{
    if (handle < 0 || size_t(handle) >= textures.size()) return nullptr;
    return textures[handle].get();
}

const CTextureManager::STexture* CTextureManager::GetTexture(int handle) const { return Slot(handle); }

unsigned CTextureManager::GetGLName(int handle) const
{
    const STexture* t = Slot(handle);
    // A name that is only reserved counts as none: the result is 0 until the first bind has
    // created the object, and again after InvalidateTextures.
    return t && t->nameSlot >= 0 && !t->needsCreate ? unsigned(t->nameSlot + 1) : 0u;
}

int CTextureManager::GetTextureCount() const
{
    // Textures cached at 0 references are counted too.
    return int(std::count_if(textures.begin(), textures.end(), [](const auto& t) { return t != nullptr; }));
}

// Next fit over the manager's own name flags, so that no OpenGL call is
// needed to find a name.
int CTextureManager::FindFreeName()
{
    if (nameUsed.empty()) nameUsed.assign(kNameCount, 0);
    int slot = -1;
    // The search resumes behind the last name given out and then wraps to the start. After slot
    // 4095 was taken, nextName is 4096, this loop does nothing and the second one scans from 0.
    for (int i = std::max(nextName, 0); i < nameCount && slot < 0; ++i)
        if (!nameUsed[i]) slot = i;
    for (int i = 0; i < std::min(nextName, nameCount) && slot < 0; ++i)
        if (!nameUsed[i]) slot = i;
    if (slot < 0) {
        // Leaves the next call to scan all flags from 0, so a name freed in the meantime is found.
        nextName = nameCount;
        return -1;
    }
    // Slot n stands for OpenGL name n + 1, because name 0 is the default texture. The name does
    // not come from glGenTextures, so OpenGL knows nothing of the reservation until the name is
    // first bound.
    nameUsed[slot] = 1;
    nextName = slot + 1;
    return slot;
}

void CTextureManager::FreeName(int slot)
{
    if (slot < 0 || slot >= nameCount) return;
    const GLuint name = GLuint(slot + 1);
    // OpenGL ignores names without a texture object, so this also serves a texture that was never
    // bound.
    glDeleteTextures(1, &name);
    // nextName stays where it is, so a freed slot behind it is not given out again until the
    // search wraps.
    nameUsed[slot] = 0;
}

int CTextureManager::FindShared(std::string_view name, const STexParams& params, bool mipmaps, int keepMode) const
{
    // The lower-case key is built in the shared scratch string, so this method writes to the
    // manager although it is const.
    const auto [begin, end] = nameIndex.equal_range(LowerName(name, lookupKey));
    // The multimap promises no useful order among equal keys, so the lowest handle is picked by
    // comparison rather than by taking the first match.
    int found = -1;
    for (auto it = begin; it != end; ++it) {
        // The pointer is not tested: the index may hold only handles of live records, which is why
        // Destroy must remove the entry.
        const STexture* t = textures[size_t(it->second)].get();
        if (t->params == params && t->mipmaps == mipmaps && t->keepMode == keepMode &&
            (found < 0 || it->second < found))
            found = it->second;
    }
    return found;
}

// Counts one more reference of the shared texture `handle` and returns it.
int CTextureManager::Share(int handle)
{
    // A texture cached at 0 references comes back into use here with a count of 1, without loading
    // its image again.
    ++textures[size_t(handle)]->refCount;
    return handle;
}

void CTextureManager::IndexName(int handle, bool add)
{
    // The key is copied out of the scratch string, so it stays valid whatever is looked up later.
    const std::string key = LowerName(textures[size_t(handle)]->fileName, lookupKey);
    if (add) {
        nameIndex.emplace(key, handle);
        return;
    }
    const auto [begin, end] = nameIndex.equal_range(key);
    // Several textures can have the same name with different settings, so only the entry with this
    // handle is erased, not the whole key.
    for (auto it = begin; it != end; ++it) {
        if (it->second == handle) {
            nameIndex.erase(it);
            return;
        }
    }
}

int CTextureManager::AddRecord(std::unique_ptr<STexture> record)
{
    if (capacity == 0) Init(capabilities, 0);
    // The lowest hole is used first; the end of the table is offered only when there is no hole
    // and the capacity allows it. With -1 the table is full at its present capacity.
    auto freeSlot = [this] {
        for (size_t i = 0; i < textures.size(); ++i)
            if (!textures[i]) return int(i);
        return int(textures.size()) < capacity ? int(textures.size()) : -1;
    };
    int slot = freeSlot();
    // Growing comes before evicting: textures cached at 0 references survive until the table has
    // reached kMaxTextures, and only then does ReleaseUnused make room.
    if (slot < 0 && capacity < kMaxTextures) {
        capacity = std::min(capacity + kCapacityStep, kMaxTextures);
        slot = freeSlot();
    }
    if (slot < 0) {
        ReleaseUnused();
        int a, b, c, d;
        GetStatistics(a, b, c, d);
        slot = freeSlot();
    }
    if (slot < 0) {
        JRX_RENDER_REPORT("too many textures!");
        return -1;
    }
    // The slot equals the size only when the table had no hole, so the vector grows by exactly
    // this one entry.
    if (size_t(slot) == textures.size()) textures.push_back(nullptr);
    textures[slot] = std::move(record);
    // Indexing reads fileName from the table, so the record has to be in its slot first.
    IndexName(slot, true);
    return slot;
}

int CTextureManager::LoadTexture(const char* fileName, int keepMode, bool mipmaps, int formatHint,
                                 const STexParams& params, bool flip, bool cubeMap, bool dontScale)
{
    if (!fileName) return -1;
    // Only name, params, mipmaps and keepMode take part in the match; on a hit formatHint, flip,
    // cubeMap and dontScale are not looked at, and the texture keeps those of the request that
    // loaded it.
    const int shared = FindShared(fileName, FixedFilter(params, mipmaps), mipmaps, keepMode);
    if (shared >= 0) return Share(shared);
    auto t = std::make_unique<STexture>();
    t->fileName = fileName;
    t->origin = toFile;
    t->keepMode = keepMode;
    t->mipmaps = mipmaps;
    t->params = params;
    t->cubeMap = cubeMap;
    FixFilterWithoutMipmaps(*t);
    t->image = MakeImage(KindOfName(t->fileName));
    // Loading comes before a name is reserved, so a failed load leaves nothing behind and a later
    // request tries the file again.
    if (!t->image || t->image->Load(fileName, mipmaps, formatHint, flip) != 0) {
        tvk::LogPrintf("Texture file %s is missing, damaged or of no image kind and was not loaded\n", fileName);
        return -1;
    }
    t->dontScale = dontScale;
    if (!dontScale) t->image->Downscale(scaleFactor);
    t->volume = t->image->volume;
    t->needsCreate = true;
    // This may be -1 when all names are taken; SetupTexture asks again at the first bind, by which
    // time AddRecord or a release may have freed some.
    t->nameSlot = FindFreeName();
    t->uploadPending = false;
    t->refCount = 1;
    CopySizes(*t);
    if (t->image->compressed) t->keepMode = kmImmutable;
    return AddRecord(std::move(t));
}

int CTextureManager::LoadTextureDefault(const char* fileName)
{
    return LoadTexture(fileName, defaultKeepMode, defaultMipmaps, 0, defaultParams, false, false, false);
}

int CTextureManager::CreateTexture(const char* name, int width, int height, uint8_t fill, uint32_t sizedFormat,
                                   int keepMode, bool bgr, const STexParams& params, bool mipmaps)
{
    // The layout is derived from the sized format alone; bgr swaps the channel order just for the
    // formats where GetFormatInfo uses it.
    const SFormatInfo f = GetFormatInfo(sizedFormat, bgr);
    return CreateTextureExplicit(name, width, height, fill, sizedFormat, f.format, f.components, f.bytesPerPixel,
                                 f.packed, f.type, keepMode, params, mipmaps);
}

int CTextureManager::CreateTextureExplicit(const char* name, int width, int height, uint8_t fill,
                                           uint32_t internalFormat, uint32_t format, int components, int bytesPerPixel,
                                           bool packed, uint32_t type, int keepMode, const STexParams& params,
                                           bool mipmaps)
{
    // Nameless textures get a name of their own and are never shared.
    if (name && *name) {
        const int shared = FindShared(name, FixedFilter(params, mipmaps), mipmaps, keepMode);
        if (shared >= 0) return Share(shared);
    }
    auto t = std::make_unique<STexture>();
    if (name && *name) {
        t->fileName = name;
        t->origin = toNamedMemory;
    } else {
        char unique[32];
        // The record's own address makes the name unique while it lives: moving the unique_ptr
        // into the table does not move the record.
        std::snprintf(unique, sizeof unique, "*%llx",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(t.get())));
        t->fileName = unique;
        t->origin = toNamelessMemory;
    }
    t->keepMode = keepMode;
    t->mipmaps = mipmaps;
    t->params = params;
    t->dontScale = true;
    t->bitsPerPixel = 8 * bytesPerPixel;
    t->width = width;
    t->height = height;
    FixFilterWithoutMipmaps(*t);
    const EImageKind kind = t->origin == toNamelessMemory ? EImageKind::Raw : KindOfName(t->fileName);
    // A name without any dot, such as "shadow", goes on as a raw image, while "shadow.bmp" has an
    // extension that fits no image class and is refused.
    if (kind == EImageKind::None && t->fileName.find('.') != std::string::npos) {
        JRX_RENDER_REPORT("unsupported format");
        return -1;
    }
    t->image = MakeImage(kind == EImageKind::None ? EImageKind::Raw : kind);
    t->image->name = t->fileName;
    // For kmImmutable the last argument is true and the image gets no pixels, so SetupTexture
    // later takes its branch without data.
    if (t->image->Create(width, height, 1, components, bytesPerPixel, packed, type, fill, format, internalFormat,
                         mipmaps, false, keepMode == kmImmutable) != 0)
        return -1;
    t->needsCreate = true;
    t->nameSlot = FindFreeName();
    t->uploadPending = false;
    t->refCount = 1;
    CopySizes(*t);
    return AddRecord(std::move(t));
}

int CTextureManager::CreatePbufferTexture(const char* name, ITexturePixelBuffer* pbuffer, uint32_t sizedFormat,
                                          int buffer)
{
    if (!pbuffer) return -1;
    const int handle =
        CreateTexture(name, pbuffer->GetWidth(), pbuffer->GetHeight(), 0, sizedFormat, 1, false, defaultParams, false);
    if (STexture* t = Slot(handle)) {
        t->pbufferBound = true;
        // The pixel buffer is not owned and is called at every bind and unbind, so it must outlive
        // the texture or at least its last use.
        t->pbuffer = pbuffer;
        t->pbufferBuffer = buffer;
    }
    return handle;
}

SFormatInfo CTextureManager::GetFormatInfo(uint32_t sizedFormat, bool bgr)
{
    // The order matters for the 8-bit RGB and RGBA formats and the packed 16-bit ones. GL_RGB5_A1
    // with bgr, for example, gives GL_BGRA with GL_UNSIGNED_SHORT_1_5_5_5_REV: four components in
    // 2 bytes, hence packed.
    const uint32_t rgb = bgr ? GL_BGR : GL_RGB, rgba = bgr ? GL_BGRA : GL_RGBA;
    const uint32_t ub = GL_UNSIGNED_BYTE, fl = GL_FLOAT;
    switch (sizedFormat) {
    case GL_ALPHA8: return {GL_ALPHA, ub, 1, 1, false};
    case GL_LUMINANCE8: return {GL_LUMINANCE, ub, 1, 1, false};
    case GL_LUMINANCE4_ALPHA4: return {GL_LUMINANCE_ALPHA, ub, 2, 1, true};
    case GL_LUMINANCE8_ALPHA8: return {GL_LUMINANCE_ALPHA, ub, 2, 2, false};
    case GL_INTENSITY8: return {GL_INTENSITY, ub, 1, 1, false};
    case GL_RGB8: return {rgb, ub, 3, 3, false};
    case GL_RGBA4: return {rgba, uint32_t(bgr ? GL_UNSIGNED_SHORT_4_4_4_4_REV : GL_UNSIGNED_SHORT_4_4_4_4), 4, 2, true};
    case GL_RGB5_A1:
        return {rgba, uint32_t(bgr ? GL_UNSIGNED_SHORT_1_5_5_5_REV : GL_UNSIGNED_SHORT_5_5_5_1), 4, 2, true};
    case GL_RGBA8: return {rgba, ub, 4, 4, false};
    case GL_DEPTH_COMPONENT16: return {GL_DEPTH_COMPONENT, ub, 1, 2, false};
    case GL_DEPTH_COMPONENT24: return {GL_DEPTH_COMPONENT, ub, 1, 3, false};
    case GL_DEPTH_COMPONENT32: return {GL_DEPTH_COMPONENT, ub, 1, 4, false};
    // The size here is per 4x4 block, not per pixel: a 64x64 DXT1 level has 16 x 16 = 256 blocks
    // of 8 bytes, 2,048 bytes in all.
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT: return {GL_RGB, ub, 3, 8, false};
    case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT: return {GL_RGBA, ub, 4, 8, false};
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT: return {GL_RGBA, ub, 4, 16, false};
    case GL_RGBA32F_ARB: return {GL_RGBA, fl, 4, 16, false};
    case GL_RGB32F_ARB: return {GL_RGB, fl, 3, 12, false};
    case GL_ALPHA32F_ARB: return {GL_ALPHA, fl, 1, 4, false};
    case GL_INTENSITY32F_ARB: return {GL_INTENSITY, fl, 1, 4, false};
    case GL_LUMINANCE32F_ARB: return {GL_LUMINANCE, fl, 1, 4, false};
    case GL_LUMINANCE_ALPHA32F_ARB: return {GL_LUMINANCE_ALPHA, fl, 2, 8, false};
    case GL_RGBA16F_ARB: return {GL_RGBA, fl, 4, 8, true};
    case GL_RGB16F_ARB: return {GL_RGB, fl, 3, 6, true};
    case GL_ALPHA16F_ARB: return {GL_ALPHA, fl, 1, 2, true};
    case GL_INTENSITY16F_ARB:
    case GL_LUMINANCE16F_ARB: return {GL_INTENSITY, fl, 1, 2, true};
    default: return {};
    }
}

// Each bind of a texture goes through this choice, since OpenGL fixes an object's target at its
// first bind. A volume image becomes a plain 2D texture when capabilities is null or lacks 3D
// support.
unsigned CTextureManager::Target(const STexture& t) const
{
    if (t.cubeMap) return GL_TEXTURE_CUBE_MAP;
    if (t.volume && capabilities && capabilities->Has(gleEXT_texture3D)) return GL_TEXTURE_3D;
    return GL_TEXTURE_2D;
}

int CTextureManager::SetupTexture(STexture& t)
{
    FixFilterWithoutMipmaps(t);
    // Catches a record that got no name when it was made because all 4,096 were taken then.
    if (t.nameSlot < 0) t.nameSlot = FindFreeName();
    if (t.nameSlot < 0) return JRX_RENDER_REPORT("no avail texid found!\n");
    const GLenum target = Target(t);
    glBindTexture(target, GLuint(t.nameSlot + 1));
    glTexParameteri(target, GL_TEXTURE_WRAP_S, WrapOf(t.params.wrapS));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, WrapOf(t.params.wrapT));
    if (target == GL_TEXTURE_3D) glTexParameteri(target, GL_TEXTURE_WRAP_R, WrapOf(t.params.wrapR));
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, MinFilterOf(t.params.minFilter));
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, t.params.magFilter == 0 ? GL_NEAREST : GL_LINEAR);
    // maxAnisotropy only switches the call on and does not limit the value: with a maximum of 8, a
    // texture asking for 4 gets 4 and one asking for 0 gets 1. When neither exceeds 1, the
    // extension's parameter is not touched.
    if (maxAnisotropy > 1 || t.params.anisotropy > 1)
        glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::max(1, t.params.anisotropy));
    const RawImageBase& img = *t.image;
    if (img.data) {
        UploadAll(t);
    } else {
        // A null pointer makes OpenGL allocate the level with undefined contents, to be filled on
        // the card.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(img.internalFormat), img.width, img.height, 0, img.format, img.type,
                     nullptr);
    }
    // Sets depth textures up for shadow lookups: a sample compares the r coordinate with the
    // stored depth and returns the result in all four channels. With 0.5 stored, r = 0.4 gives 1
    // and r = 0.6 gives 0.
    if (img.format == GL_DEPTH_COMPONENT) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, GL_COMPARE_R_TO_TEXTURE_ARB);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_ARB, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE_ARB, GL_INTENSITY);
    }
    return 0;
}

// Sends every stored level unchanged.
void CTextureManager::UploadAll(const STexture& t)
{
    const RawImageBase& img = *t.image;
    const int last = t.mipmaps ? img.maxLevel : 0;
    const GLint internal = GLint(img.internalFormat);
    if (t.cubeMap) {
        for (int level = 0; level <= last; ++level) {
            for (int face = 0; face < 6; ++face) {
                const uint8_t* d = img.GetFaceData(face, level);
                if (!d) continue;
                // The six face targets are consecutive constants, starting at positive X.
                const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
                // Sides halve per level but stop at 1: a 16x4 face is 2x1 at level 3.
                const int w = std::max(1, img.width >> level), h = std::max(1, img.height >> level);
                if (img.compressed)
                    glCompressedTexImage2D(target, level, img.internalFormat, w, h, 0,
                                           GLsizei(RawImageBase::CompressedLevelBytes(w, h, img.blockBytes)), d);
                else
                    glTexImage2D(target, level, internal, w, h, 0, img.format, img.type, d);
            }
        }
        return;
    }
    if (Target(t) == GL_TEXTURE_3D) {
        if (img.compressed) return;
        for (int level = 0; level <= last; ++level) {
            const uint8_t* d = img.GetFaceData(0, level);
            const int w = std::max(1, img.width >> level), h = std::max(1, img.height >> level);
            if (d) glTexImage3D(GL_TEXTURE_3D, level, internal, w, h, img.depth, 0, img.format, img.type, d);
        }
        return;
    }
    for (int level = 0; level <= last; ++level) {
        const uint8_t* d = img.GetLevelData(level);
        const int w = img.GetLevelWidth(level), h = img.GetLevelHeight(level);
        // Levels without data or size are skipped, not treated as an error.
        if (!d || w < 1 || h < 1) continue;
        if (img.compressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, level, img.internalFormat, w, h, 0,
                                   GLsizei(RawImageBase::CompressedLevelBytes(w, h, img.blockBytes)), d);
        else
            glTexImage2D(GL_TEXTURE_2D, level, internal, w, h, 0, img.format, img.type, d);
    }
}

// A pending 2D image is sent level 0 first; each further level is rebuilt
// from the one above it, so callers only ever write level 0.
void CTextureManager::SendPending(STexture& t)
{
    RawImageBase& img = *t.image;
    const GLenum target = Target(t);
    // Binding comes before the test for data, because UploadTexture relies on this call for the
    // bind whenever an upload is pending.
    glBindTexture(target, GLuint(t.nameSlot + 1));
    if (!img.data) return;
    // Levels of these images are not rebuilt here but sent as stored, so a change to level 0 alone
    // does not reach their smaller levels.
    if (t.cubeMap || target == GL_TEXTURE_3D || img.compressed) {
        UploadAll(t);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(img.internalFormat), img.width, img.height, 0, img.format, img.type,
                 img.GetLevelData(0));
    if (!t.mipmaps || !img.mipmapped) return;
    const int pixelBytes = img.bitsPerPixel / 8;
    // The unit is the number of bytes averaged as one value. GL_RGBA8 has 4 bytes and 4
    // components, so 1; GL_RGB32F_ARB has 12 bytes and 3 components, so 4. A packed pixel such as
    // GL_RGBA4 stays whole at 2 bytes, because its channels share bytes.
    const int unit = img.packed ? pixelBytes : pixelBytes / std::max(img.components, 1);
    // Levels must go upwards, since each one reads the result of the one before. The averages are
    // written into the image itself, replacing what its smaller levels held.
    for (int level = 1; level <= img.maxLevel; ++level) {
        const SImageLevel& src = img.levels[level - 1];
        const SImageLevel& dst = img.levels[level];
        AverageMipLevel(img.data.get() + src.offset, src.width, src.height, src.pitch, img.data.get() + dst.offset,
                        dst.pitch, img.components, unit, img.packed, img.type);
        glTexImage2D(GL_TEXTURE_2D, level, GLint(img.internalFormat), dst.width, dst.height, 0, img.format, img.type,
                     img.data.get() + dst.offset);
    }
}

int CTextureManager::UploadTexture(int handle)
{
    STexture* t = Slot(handle);
    if (!t) return 0;
    // Creation and pending data are separate steps, and one bind can do both. When SetupTexture
    // reports a failure, needsCreate stays set and the next bind tries again.
    if (t->needsCreate) {
        if (SetupTexture(*t) != 0) return 0;
        if (t->keepMode == kmImmutable && !forceMutable) t->image->FreeData();
        t->needsCreate = false;
    }
    if (t->uploadPending) {
        SendPending(*t);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        // Only a pending upload ends this mode, not the creation above, so a caller can still fill
        // the image after a first bind and call MarkChanged. With forceMutable the pixels stay,
        // but the mode becomes kmImmutable all the same, so MarkChanged ignores the texture from
        // then on.
        if (t->keepMode == kmUntilUpload) {
            t->keepMode = kmImmutable;
            if (!forceMutable) t->image->FreeData();
        }
        t->uploadPending = false;
    } else {
        // A name is certain here, because needsCreate is cleared only after SetupTexture has found
        // one.
        glBindTexture(Target(*t), GLuint(t->nameSlot + 1));
    }
    // Comes after the texture is bound; UnbindTexture undoes it in reverse, releasing the buffer
    // before binding 0.
    if (t->pbufferBound && t->pbuffer) t->pbuffer->BindTexImage(t->pbufferBuffer);
    return 0;
}

void CTextureManager::UnbindTexture(int handle)
{
    STexture* t = Slot(handle);
    if (!t) return;
    if (t->pbufferBound && t->pbuffer) t->pbuffer->ReleaseTexImage(t->pbufferBuffer);
    glBindTexture(Target(*t), 0);
}

bool CTextureManager::AddRef(int handle)
{
    STexture* t = Slot(handle);
    if (!t) return false;
    ++t->refCount;
    return true;
}

int CTextureManager::Release(int handle, bool freeNow)
{
    STexture* t = Slot(handle);
    if (!t || t->refCount <= 0) return -1;
    // freeNow counts only for the call that reaches 0. A texture cached at 0 stays until it is
    // requested again or ReleaseUnused runs; another Release returns -1 and does not destroy it.
    if (--t->refCount == 0 && freeNow) Destroy(handle);
    return 0;
}

// Does not look at refCount; the callers make sure that it is 0.
void CTextureManager::Destroy(int handle)
{
    STexture* t = Slot(handle);
    if (!t) return;
    if (t->nameSlot >= 0) FreeName(t->nameSlot);
    // The index entry is found through the record's fileName, so it must go before the record
    // does. The emptied slot stays in the table, which keeps all other handles valid.
    IndexName(handle, false);
    textures[handle].reset();
}

void CTextureManager::ReleaseUnused()
{
    for (size_t i = 0; i < textures.size(); ++i)
        if (textures[i] && textures[i]->refCount == 0) Destroy(int(i));
}

RawImageBase* CTextureManager::GetImage(int handle) const
{
    const STexture* t = Slot(handle);
    return t ? t->image.get() : nullptr;
}

const char* CTextureManager::GetFileName(int handle) const
{
    const STexture* t = Slot(handle);
    return t ? t->fileName.c_str() : nullptr;
}

void CTextureManager::MarkChanged(int handle)
{
    STexture* t = Slot(handle);
    if (t && t->keepMode != kmImmutable) t->uploadPending = true;
}

int CTextureManager::ReloadImage(STexture& t)
{
    RawImageBase& img = *t.image;
    // The record does not store the formatHint of the first load, so one is derived from the
    // image's present format, before the image is emptied and loaded again.
    const int hint = img.format == GL_LUMINANCE ? 4 : 0;
    const bool flip = img.GetFlip();
    // The old pixels are gone even if the load then fails, so after -1 the image cannot be relied
    // on to hold data.
    img.FreeData();
    if (img.Load(t.fileName.c_str(), t.mipmaps, hint, flip) != 0) return -1;
    // Uses the present scaleFactor, not that of the first load, so a changed setting takes effect
    // through ReloadAll.
    if (!t.dontScale) img.Downscale(scaleFactor);
    t.width = img.width;
    t.height = img.height;
    return 0;
}

void CTextureManager::ReloadAll()
{
    for (auto& t : textures) {
        if (!t || t->origin != toFile) continue;
        // After a failed load nothing is scheduled, and an existing OpenGL object keeps showing
        // the old image.
        if (ReloadImage(*t) != 0) continue;
        // Lets the new pixels go out once and then be freed. Left at kmImmutable, they would stay
        // in memory after the upload, or, for a texture still to be created, be freed before
        // SendPending could use them.
        if (t->keepMode == kmImmutable) t->keepMode = kmUntilUpload;
        t->uploadPending = true;
    }
}

void CTextureManager::InvalidateTextures()
{
    for (auto& t : textures) {
        // Immutable textures from memory are left alone, as there is no file to fetch their pixels
        // from again.
        if (!t || t->needsCreate || (t->origin != toFile && t->keepMode == kmImmutable)) continue;
        // The pixels of an immutable texture were normally freed after its upload, so they are
        // read back now for SetupTexture to use at the next bind. Other modes still hold theirs.
        if (t->origin == toFile && t->keepMode == kmImmutable) ReloadImage(*t);
        if (t->nameSlot >= 0) {
            // The name stays reserved, so the rebuilt texture keeps it.
            const GLuint name = GLuint(t->nameSlot + 1);
            glDeleteTextures(1, &name);
        }
        t->needsCreate = true;
    }
}

void CTextureManager::GetStatistics(int& residentCount, int& createdCount, int& residentBytes, int& createdBytes) const
{
    residentCount = createdCount = residentBytes = createdBytes = 0;
    for (const auto& t : textures) {
        if (!t || t->needsCreate || t->nameSlot < 0) continue;
        ++createdCount;
        createdBytes += t->image->dataSize;
        const GLuint name = GLuint(t->nameSlot + 1);
        GLboolean resident = GL_FALSE;
        // When glAreTexturesResident returns true it leaves `resident` unwritten, so the return
        // value has to be tested as well.
        if (glAreTexturesResident(1, &name, &resident) || resident) {
            ++residentCount;
            residentBytes += t->image->dataSize;
        }
    }
}

CMemoryStats& CTextureManager::ReportMemory(CMemoryStats& stats) const
{
    // The table is counted by capacity, with a full record for each entry, so the figure jumps
    // when the table grows and not with each texture. Names add their length plus the terminating
    // null.
    int32_t bytes = int32_t(sizeof(*this) + size_t(capacity) * sizeof(STexture));
    for (const auto& t : textures)
        if (t) bytes += int32_t(t->fileName.size() + 1);
    stats.Add(bytes, "TextureManager");
    for (const auto& t : textures)
        if (t && t->image) t->image->ReportMemory(stats);
    return stats;
}

}  // namespace jrx
