// Reads arbitrary bytes as a MATERIAL list into the dummy models' material
// manager and into the full material manager. The first byte picks the
// manager (bit 0: the full one) and the load stream (bits 1-2: text in place,
// text through small chunks, wide text through chunks, binary through
// chunks; bits 3-5 give the chunk size). The materials read are referenced,
// written back as text, read again into a second manager, purged and freed.
//
// Texture file names are looked up in a folder of the run that holds a few
// small images ("rock.tga", "moss.tga", "water.dds" and the error texture).
// No OpenGL context is needed: textures only make OpenGL objects when bound,
// and freeing the names of textures never made does nothing without one.
// Programs are never compiled: the program manager has no context to run
// shaders on, so materials with effects get programs without shaders.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// Plain folders rooted at the run's own folder, so that the relative names a
// list gives find the images put there.
class CRootedFileSystem : public tvk::CVirtualFileSystem {
public:
    explicit CRootedFileSystem(std::string root) : root(std::move(root)) {}
    int Open(const char* path, int mode, int useHash = 1) override
    {
        return tvk::CVirtualFileSystem::Open(Rooted(path).c_str(), mode, useHash);
    }
    int FileExists(const char* path) override { return tvk::CVirtualFileSystem::FileExists(Rooted(path).c_str()); }
    bool GetStat(const char* path, tvk::SFileStat* out) override
    {
        return tvk::CVirtualFileSystem::GetStat(Rooted(path).c_str(), out);
    }
    std::string Rooted(const char* path) const
    {
        if (!path || !*path) return std::string();
        return root + "/" + (*path == '/' ? path + 1 : path);
    }

private:
    std::string root;
};

const char* const kEffects =
    "EFFECT_LIST\n"
    "  EFFECT NAME \"general\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"diffuseTex\" TYPE SAMPLER_2D SIZE 1 DATA 0 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "  EFFECT NAME \"glow\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"glowColor\" SEMANTIC COLOR TYPE FLOAT_VEC4 SIZE 1 DATA 1 1 0 1 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "EFFECT_LIST_END\n"
    "EFFECT_COMBINATIONS\n"
    "  EFFECT_GROUP EFFECTS EFFECT \"general\" EFFECT \"glow\" EFFECTS_END\n"
    "    SHADERS VERTEX_SHADER \"m.vert\" FRAGMENT_SHADER \"m.frag\" SHADERS_END EFFECT_GROUP_END\n"
    "EFFECT_COMBINATIONS_END\n";

struct SWorld {
    std::string folder;
    std::unique_ptr<CRootedFileSystem> files;
    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    std::vector<std::string> written;
};

SWorld* gWorld = nullptr;

void Put(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const int handle = gWorld->files->Open(name.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0 || gWorld->files->Write(handle, bytes.data(), int(bytes.size())) != int(bytes.size())) std::abort();
    gWorld->files->Close(handle);
    gWorld->written.push_back(name);
}

void PutTga(const std::string& name, uint8_t level)
{
    jrx::TgaImage image;
    image.Create(4, 4, 1, 4, 4, false, GL_UNSIGNED_BYTE, level, GL_BGRA, GL_RGBA8, false, false, false);
    std::vector<uint8_t> bytes;
    image.Encode(bytes);
    Put(name, bytes);
}

void PutDds(const std::string& name)
{
    jrx::DdsImage image;
    image.Create(4, 4, 1, 4, 4, false, GL_UNSIGNED_BYTE, 255, GL_BGRA, GL_RGBA8, true, false, false);
    std::vector<uint8_t> bytes;
    image.Encode(bytes);
    Put(name, bytes);
}

void RemoveFolder()
{
    if (!gWorld) return;
    for (const std::string& name : gWorld->written) gWorld->files->Remove(name.c_str());
    tvk::CVirtualFileSystem plain;
    plain.RemoveDirectory((gWorld->folder + "/scenes/textures").c_str());
    plain.RemoveDirectory((gWorld->folder + "/scenes").c_str());
    plain.RemoveDirectory(gWorld->folder.c_str());
}

class CChunks : public jrx::CChunkReader {
public:
    CChunks(const uint8_t* data, size_t size, int piece) : data(data), size(size), piece(piece) {}
    int Read(void* buffer, int count) override
    {
        const size_t n = std::min<size_t>({size_t(count), size_t(piece), size - pos});
        std::memcpy(buffer, data + pos, n);
        pos += n;
        return int(n);
    }
    int64_t Remaining() override { return int64_t(size - pos); }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    int piece;
};

std::unique_ptr<jrx::CLoadStream> MakeStream(int kind, int piece, const std::string& text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    switch (kind) {
    case 0: return std::make_unique<jrx::CTextLoadStream>(text.c_str(), text.size());
    case 1: return std::make_unique<jrx::CTextLoadStream>(std::make_unique<CChunks>(bytes, text.size(), piece), "list");
    case 2: {
        auto stream =
            std::make_unique<jrx::CTextLoadStream>(std::make_unique<CChunks>(bytes, text.size(), piece), "wide");
        stream->SetWide(true);
        return stream;
    }
    default:
        return std::make_unique<jrx::CBinLoadStream>(std::make_unique<CChunks>(bytes, text.size(), piece), "binary");
    }
}

// Takes a reference to every other material read, writes the loaded list
// back, reads that text into `again`, and purges both.
void Exercise(jrx::CBasicMaterialManager& materials, jrx::CBasicMaterialManager& again, jrx::CLoadStream& stream)
{
    materials.ReadMaterialList(stream);
    // -1 stands for a material the manager had no room for; writers are
    // never given it.
    std::vector<int32_t> ids;
    for (const int32_t id : materials.GetLoadedList())
        if (id != -1) ids.push_back(id);
    std::vector<int32_t> referenced;
    for (size_t k = 0; k < ids.size(); k += 2)
        if (materials.AddRefMaterial(ids[k])) referenced.push_back(ids[k]);
    jrx::CMemSaveStream out(false);
    materials.WriteMaterialList(out, ids);
    const std::string text(out.GetBuffer(), out.GetSize());
    jrx::CTextLoadStream back(text.c_str(), text.size());
    again.ReadMaterialList(back);
    again.PurgeLoadedMaterials();
    materials.PurgeLoadedMaterials();
    for (const int32_t id : referenced) materials.ReleaseMaterial(id, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gWorld = new SWorld;
    char folder[] = "/tmp/material_fuzz.XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        std::abort();
    }
    gWorld->folder = folder;
    gWorld->files = std::make_unique<CRootedFileSystem>(gWorld->folder);
    tvk::SetGlobalFileSystem(gWorld->files.get());
    std::atexit(RemoveFolder);
    gWorld->files->MakeDirectory((gWorld->folder + "/scenes").c_str(), 1);
    gWorld->files->MakeDirectory((gWorld->folder + "/scenes/textures").c_str(), 1);
    PutTga("rock.tga", 40);
    PutTga("moss.tga", 90);
    PutDds("water.dds");
    PutDds("scenes/textures/error.dds");
    gWorld->textures.Init(nullptr, 4);
    jrx::CTextLoadStream effects(kEffects, std::strlen(kEffects));
    if (gWorld->programs.ReadEffectList(effects) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    const int kind = (mode >> 1) & 3;
    const int piece = 1 + ((mode >> 3) & 7) * 9;
    // The in-place text stream reads up to a zero character.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::unique_ptr<jrx::CLoadStream> stream = MakeStream(kind, piece, text);
    if (mode & 1) {
        jrx::CMaterialManager materials(&gWorld->animations, &gWorld->programs);
        jrx::CMaterialManager again(&gWorld->animations, &gWorld->programs);
        Exercise(materials, again, *stream);
    } else {
        jrx::CDummyMaterialManager materials(&gWorld->textures);
        jrx::CDummyMaterialManager again(&gWorld->textures);
        Exercise(materials, again, *stream);
    }
    return 0;
}
