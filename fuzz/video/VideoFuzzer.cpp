// Plays arbitrary bytes as the Ogg file of a video texture. The first byte
// picks the playback: bit 0 reads the file through the memory cache (and so
// restarts from the header snapshot), bit 1 loops, bit 2 draws into a larger
// texture, bit 3 clears the texture after a stop, bits 4-6 count the frame
// steps of the first playback (so it stops while playing or after the end),
// and bit 7 gives every complete Ogg page of the file its right checksum
// before it is written, so that changed bytes inside pages reach the Theora
// decoder instead of ending as damaged pages. The rest is the file. Each
// input loads a fixed description, starts, takes frames while a fake clock
// advances, stops, starts again and stops, then deletes the video, which
// joins its decoder thread.
//
// No OpenGL context is needed: textures only make OpenGL objects when bound
// or freed, and the videos draw into shared textures that stay for the whole
// run, so neither ever happens.
#include <ogg/ogg.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/video/TexAnimVideoOgg.h"
#include "jrxkit/core/video/VideoSourceManager.h"
#include "platform/Clock.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

struct SWorld {
    tvk::CVirtualFileSystem files;
    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    std::string folder;
    std::string oggPath;
};

SWorld* gWorld = nullptr;

void RemoveFolder()
{
    if (!gWorld) return;
    gWorld->files.Remove(gWorld->oggPath.c_str());
    gWorld->files.RemoveDirectory(gWorld->folder.c_str());
}

std::string Description(const std::string& ogg, uint8_t flags)
{
    const bool large = flags & 4;
    std::string text = "VIDEO_ANIMATION \"fuzz\"\n  OGG_FILE \"" + ogg + "\"\n";
    if (flags & 1) text += "  BUFFER\n";
    if (flags & 2) text += "  LOOP 1\n";
    if (flags & 8) text += "  CLEAR_AFTER_STOP\n";
    text +=
        large
            ? "  TEXTURE_OPTIONS WIDTH 64 HEIGHT 64 FORMAT RGB8 SHARED_TEXTURE \"fuzz_large\" END_OF_TEXTURE_OPTIONS\n"
            : "  TEXTURE_OPTIONS WIDTH 16 HEIGHT 16 FORMAT RGB8 SHARED_TEXTURE \"fuzz_small\" END_OF_TEXTURE_OPTIONS\n";
    text += "END_OF_VIDEO_ANIMATION\n";
    return text;
}

// Sets the checksum of every complete page found in `bytes`.
void RepairChecksums(std::vector<uint8_t>& bytes)
{
    size_t at = 0;
    while (at + 27 <= bytes.size()) {
        if (std::memcmp(&bytes[at], "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = bytes[at + 26];
        const size_t headerBytes = 27 + segments;
        if (at + headerBytes > bytes.size()) break;
        size_t bodyBytes = 0;
        for (size_t k = 0; k < segments; ++k) bodyBytes += bytes[at + 27 + k];
        if (at + headerBytes + bodyBytes > bytes.size()) break;
        ogg_page page;
        page.header = &bytes[at];
        page.header_len = long(headerBytes);
        page.body = &bytes[at + headerBytes];
        page.body_len = long(bodyBytes);
        ogg_page_checksum_set(&page);
        at += headerBytes + bodyBytes;
    }
}

// Waits for the decoder, moves the clock and takes what is due. A decoder
// that never settles shows as a timeout of the whole input.
void Step(jrx::TexAnimVideoOgg& video, plat::ManualClock& clock, int ms)
{
    video.WaitDecoderIdle(2000);
    clock.Advance(ms);
    video.Update(10.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The world lives for the whole run: deleting the texture manager would
    // free OpenGL names.
    gWorld = new SWorld;
    char folder[] = "/tmp/video_fuzz.XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        std::abort();
    }
    gWorld->folder = folder;
    gWorld->oggPath = gWorld->folder + "/clip.ogv";
    gWorld->textures.Init(nullptr, 0);
    tvk::SetGlobalFileSystem(&gWorld->files);
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    tvk::CVirtualFileSystem& files = gWorld->files;
    const int handle = files.Open(gWorld->oggPath.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0) std::abort();
    std::vector<uint8_t> ogg(data + 1, data + size);
    if (flags & 0x80) RepairChecksums(ogg);
    if (!ogg.empty() && files.Write(handle, ogg.data(), int(ogg.size())) != int(ogg.size())) std::abort();
    files.Close(handle);

    // Sources of their own: a header snapshot belongs to the bytes it was
    // taken from, and each input is another file.
    jrx::CVideoSourceManager sources;
    plat::ManualClock clock(100000);
    auto video = std::make_unique<jrx::TexAnimVideoOgg>(&gWorld->animations, &sources, &clock);
    const std::string text = Description(gWorld->oggPath, flags);
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    if (!stream || video->ReadFile(*stream) != 0) std::abort();  // the description is fixed and valid

    video->Start();
    const int steps = 1 + ((flags >> 4) & 7);
    for (int k = 0; k < steps; ++k) Step(*video, clock, k == 0 ? 0 : 40);
    video->Stop();
    video->Start();
    for (int k = 0; k < 6; ++k) Step(*video, clock, k == 0 ? 0 : 40);
    video->Stop();
    video.reset();
    return 0;
}
