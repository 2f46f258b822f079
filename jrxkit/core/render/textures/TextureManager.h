#pragma once
// The texture manager owns every OpenGL texture object of one OpenGL window.
// Callers hold texture handles (indices into the manager's table, -1 for
// none) and never see OpenGL names. Textures asked for with equal settings
// are shared and reference-counted; nothing touches OpenGL until a texture is
// first bound with UploadTexture. Main thread only, with the window's context
// current for the calls that bind, upload or delete.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "jrxkit/core/gl/TexturePixelBuffer.h"
#include "jrxkit/core/render/textures/TextureKeepMode.h"

class CMemoryStats;

namespace jrx {

class CGLExtensions;
class RawImageBase;

// Filters, wrap modes and anisotropy of a texture.
struct STexParams {
    int32_t minFilter = 5;  // 0 NEAREST, 1 LINEAR, 2..5 the four mipmap filters
    int32_t magFilter = 1;  // 0 NEAREST, other LINEAR
    int32_t wrapS = 0;      // 0 CLAMP_TO_EDGE, 1 REPEAT, other CLAMP
    int32_t wrapT = 0;
    int32_t wrapR = 0;
    int32_t anisotropy = 1;

    bool operator==(const STexParams&) const = default;
};

// A pixel layout of a sized OpenGL internal format (GetFormatInfo).
struct SFormatInfo {
    uint32_t format = 0;
    uint32_t type = 0;
    int components = 0;
    int bytesPerPixel = 0;  // for the compressed formats: bytes of one 4x4 block
    bool packed = false;
};

class CTextureManager {
public:
    static constexpr int kNameCount = 4096;
    static constexpr int kMaxTextures = 4096;

    // Where a texture's image comes from, so whether it can be reloaded.
    enum ETextureOrigin : int32_t {
        toFile = 0,
        toNamedMemory = 1,
        toNamelessMemory = 2,
    };

    struct STexture {
        std::string fileName;  // file, given name, or "*<address>" when nameless
        int32_t origin = toFile;
        std::unique_ptr<RawImageBase> image;
        int32_t nameSlot = -1;  // OpenGL name - 1; -1 while none is held
        bool uploadPending = false;
        int32_t keepMode = kmImmutable;  // ETextureKeepMode
        int32_t refCount = 1;
        int32_t bitsPerPixel = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool mipmaps = false;
        STexParams params;
        bool cubeMap = false;
        bool dontScale = false;
        bool needsCreate = false;
        bool volume = false;
        bool pbufferBound = false;
        ITexturePixelBuffer* pbuffer = nullptr;  // not owned
        int32_t pbufferBuffer = 0;
    };

    // scaleFactor: a power of two by which loaded images are shrunk (1 =
    // unchanged). forceMutable keeps image data after upload.
    CTextureManager(bool completeUpdate, bool forceMutable, int scaleFactor);
    virtual ~CTextureManager();
    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    // Creates the table (capacity 1,024) and clears the name flags. A
    // maxAnisotropy above 0 also becomes the default anisotropy.
    // `capabilities` (may be null) is read for 3D texture support.
    void Init(const CGLExtensions* capabilities, int maxAnisotropy);

    void SetDefaultFilters(int minFilter, int magFilter);
    void SetDefaultMipmaps(bool mipmaps) { defaultMipmaps = mipmaps; }
    bool GetDefaultMipmaps() const { return defaultMipmaps; }
    int GetDefaultKeepMode() const { return defaultKeepMode; }
    const STexParams& GetDefaultParams() const { return defaultParams; }
    int GetMaxAnisotropy() const { return maxAnisotropy; }
    bool GetCompleteUpdate() const { return completeUpdate; }
    bool GetForceMutable() const { return forceMutable; }
    // The shrink factor of later loads (the console and options set it).
    int scaleFactor;

    // A texture from a ".dds", ".tga" or ".rawImage" file (extension compared
    // ignoring case), shared with an earlier request of the same name
    // (ignoring case), params, mipmaps flag and keep mode. -1 for another
    // extension or an image that fails to load. Compressed images are always
    // immutable.
    int LoadTexture(const char* fileName, int keepMode, bool mipmaps, int formatHint, const STexParams& params,
                    bool flip, bool cubeMap, bool dontScale);
    int LoadTextureDefault(const char* fileName);
    // A texture with an image in memory of a sized internal format; `name`
    // may be null or empty (such textures are never shared). An immutable
    // (kmImmutable) texture gets no memory: it is empty on the card.
    int CreateTexture(const char* name, int width, int height, uint8_t fill, uint32_t sizedFormat, int keepMode,
                      bool bgr, const STexParams& params, bool mipmaps);
    // The same with the pixel layout given in full. A name with an extension
    // other than the three image extensions is a fatal report "unsupported
    // format" (-1 when reports return); sizes outside 1..16,384 give -1.
    int CreateTextureExplicit(const char* name, int width, int height, uint8_t fill, uint32_t internalFormat,
                              uint32_t format, int components, int bytesPerPixel, bool packed, uint32_t type,
                              int keepMode, const STexParams& params, bool mipmaps);
    // A texture that shows colour buffer `buffer` of a pixel buffer.
    int CreatePbufferTexture(const char* name, ITexturePixelBuffer* pbuffer, uint32_t sizedFormat, int buffer);
    // The layout of a sized internal format; all zero for an unknown one.
    static SFormatInfo GetFormatInfo(uint32_t sizedFormat, bool bgr);

    // Binds the texture on the current unit, creating the OpenGL object or
    // sending pending data first. -1 and free slots do nothing. Returns 0.
    int UploadTexture(int handle);
    void UnbindTexture(int handle);
    // False for a free slot.
    bool AddRef(int handle);
    // -1 for a free slot or a texture already at 0 references; else 0. At 0
    // references the texture is destroyed at once with freeNow, otherwise it
    // stays cached for a later request.
    int Release(int handle, bool freeNow);
    void ReleaseUnused();
    RawImageBase* GetImage(int handle) const;
    const char* GetFileName(int handle) const;
    // Schedules the image's data to be sent again at the next bind; immutable
    // textures are left alone.
    void MarkChanged(int handle);
    void ReloadAll();
    // Deletes the OpenGL objects of every texture that can be rebuilt; each
    // keeps its OpenGL name and is created again at its next bind.
    void InvalidateTextures();
    void GetStatistics(int& residentCount, int& createdCount, int& residentBytes, int& createdBytes) const;
    // Adds "TextureManager" and merges the report of every image.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // Read access for tests and tools: the record of a handle, or null.
    const STexture* GetTexture(int handle) const;
    // The OpenGL name of a texture, 0 when it holds none (tests only).
    unsigned GetGLName(int handle) const;
    int GetTableCapacity() const { return capacity; }
    int GetTextureCount() const;

private:
    STexture* Slot(int handle) const;
    int FindFreeName();
    void FreeName(int slot);
    // The lowest handle of a texture with this name (ASCII case ignored),
    // params, mipmaps flag and keep mode, as a walk of the table from the
    // start would find it; -1 when none.
    int FindShared(std::string_view name, const STexParams& params, bool mipmaps, int keepMode) const;
    int Share(int handle);
    int AddRecord(std::unique_ptr<STexture> record);
    void IndexName(int handle, bool add);
    void Destroy(int handle);
    unsigned Target(const STexture& t) const;
    int SetupTexture(STexture& t);
    void UploadAll(const STexture& t);
    void SendPending(STexture& t);
    int ReloadImage(STexture& t);

    std::vector<std::unique_ptr<STexture>> textures;
    // Lower-case file name -> handles of that name, kept in step with the
    // table, so shared requests need not walk it.
    std::unordered_multimap<std::string, int32_t> nameIndex;
    mutable std::string lookupKey;  // scratch for the lower-case key
    int capacity = 0;
    std::vector<int32_t> nameUsed;
    int nameCount = kNameCount;
    int nextName = 0;
    STexParams defaultParams;
    bool initialised = false;
    bool defaultMipmaps = true;
    int defaultKeepMode = kmImmutable;
    bool forceMutable;
    bool completeUpdate;
    int maxAnisotropy = 1;
    const CGLExtensions* capabilities = nullptr;
};

}  // namespace jrx
