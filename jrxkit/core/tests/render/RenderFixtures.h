#pragma once
// Small files for the rendering tests, written below the test's working
// directory through a plain-folder file system that serves as the global
// file system while the fixture lives.
#include <string>
#include <vector>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace render_test {

class FolderFixture {
public:
    FolderFixture() : previous(tvk::GetGlobalFileSystem()) { tvk::SetGlobalFileSystem(&folder); }
    ~FolderFixture()
    {
        for (const std::string& name : written) folder.Remove(name.c_str());
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) folder.RemoveDirectory(it->c_str());
        tvk::SetGlobalFileSystem(previous);
    }
    void MakeDirectory(const std::string& name)
    {
        folder.MakeDirectory(name.c_str(), 1);
        folders.push_back(name);
    }
    FolderFixture(const FolderFixture&) = delete;
    FolderFixture& operator=(const FolderFixture&) = delete;

    bool Write(const std::string& name, const void* bytes, size_t size)
    {
        const int handle = folder.Open(name.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
        if (handle < 0) return false;
        const bool ok = folder.Write(handle, bytes, int(size)) == int(size);
        folder.Close(handle);
        written.push_back(name);
        return ok;
    }
    // Removes a file that the code under test wrote when the fixture ends.
    void Track(const std::string& name) { written.push_back(name); }
    bool Write(const std::string& name, const std::string& text) { return Write(name, text.data(), text.size()); }
    // A 4 x 4 32-bit TGA filled with one colour (blue, green, red, alpha).
    bool WriteTga(const std::string& name, uint8_t b, uint8_t g, uint8_t r, uint8_t a = 255)
    {
        jrx::TgaImage img;
        img.Create(4, 4, 1, 4, 4, false, GL_UNSIGNED_BYTE, 0, GL_BGRA, GL_RGBA8, false, false, false);
        for (int i = 0; i < img.dataSize; i += 4) {
            img.data[i] = b;
            img.data[i + 1] = g;
            img.data[i + 2] = r;
            img.data[i + 3] = a;
        }
        std::vector<uint8_t> bytes;
        img.Encode(bytes);
        return Write(name, bytes.data(), bytes.size());
    }

    // The effect list of the packed game data at `archivePath` loaded into
    // `programs`, and the general effect group's shaders copied here: they
    // compile at the first draw, from the file system that serves then.
    // 0, or -1 when the list does not load or a shader is not copied.
    int CopyShippedGeneralEffects(const char* archivePath, jrx::CProgramManager& programs)
    {
        static const char* const kShaders[] = {"shaders/general.vert", "shaders/general.frag", "shaders/lights.glsl"};
        tvk::CFatVirtualFileSystem archive(archivePath, tvk::afRead);
        tvk::CVirtualFileSystem* serving = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
        const int loaded = programs.LoadEffectList(nullptr, nullptr);
        tvk::SetGlobalFileSystem(serving);
        if (loaded != 0) return -1;
        MakeDirectory("shaders");
        for (const char* name : kShaders) {
            const int handle = archive.Open(name, tvk::fmRead, 1);
            if (handle < 0) return -1;
            std::string bytes(size_t(archive.GetLength(handle)), '\0');
            const int read = archive.Read(handle, bytes.data(), int(bytes.size()));
            archive.Close(handle);
            if (read != int(bytes.size()) || !Write(name, bytes)) return -1;
        }
        return 0;
    }

private:
    tvk::CVirtualFileSystem folder;
    tvk::CVirtualFileSystem* previous;
    std::vector<std::string> written;
    std::vector<std::string> folders;
};

}  // namespace render_test
