/*
 * Captures frames from the GL back buffer into memory and turns them into numbered image files
 * once the recording ends. Step drives it all: it measures the time since the last step, captures
 * when enough has passed, and on a requested stop calls WriteOut instead. Holding the frames until
 * then keeps file writing out of the capture steps. EndRecording is the common way out, used after
 * writing and by the destructor, and returns the grabber to its idle state.
 */
#include "jrxkit/gui/system/FrameGrabber.h"

#include <FreeImage.h>

#include <cstdio>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/timers/Timer.h"
#include "tvk/vfs/OsFile.h"

namespace {

struct SMemoryClose {
    void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};
using MemoryPtr = std::unique_ptr<FIMEMORY, SMemoryClose>;

struct SBitmapUnload {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, SBitmapUnload>;

int64_t MemoryBytes(FIMEMORY* memory)
{
    BYTE* data = nullptr;
    DWORD size = 0;
    return FreeImage_AcquireMemory(memory, &data, &size) ? int64_t(size) : 0;
}

// The finished frame, bottom row first, as 24-bit blue-green-red rows
// padded to `alignment` bytes. It is read from the back buffer before the
// swap: after a swap the back buffer's content is undefined, and the front
// buffer of a covered or hidden window holds nothing reliable.
void ReadFrame(int width, int height, int alignment, void* pixels)
{
    // The caller's read buffer is saved here and put back after the read, so other code that reads
    // pixels finds its own choice.
    GLint readBuffer = GL_BACK;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    // The alignment must match the target's rows: a 5 pixel wide frame takes 15 bytes a row with
    // alignment 1, but 16 with alignment 4.
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels);
    glReadBuffer(GLenum(readBuffer));
}

// Writes `bytes` to `path` below `root`; false when it cannot.
bool WriteBelow(const std::string& root, const std::string& path, const uint8_t* bytes, size_t size)
{
    const int fd =
        tvk::os::OpenFileBelow(root.c_str(), path.c_str(), tvk::os::kWrite | tvk::os::kCreate | tvk::os::kTruncate);
    if (fd < 0) return false;
    const bool written = tvk::os::WriteFile(fd, bytes, int64_t(size)) == int64_t(size);
    // The file is closed even after a short write, and a failing close counts as a failed write
    // too.
    return tvk::os::CloseFile(fd) == 0 && written;
}

// The JPEG held in memory, decoded and encoded again with default settings.
bool WriteJpeg(FIMEMORY* held, const std::string& root, const std::string& path)
{
    // Saving left the stream position at the end, and loading reads from the current position, so
    // it has to be rewound first.
    FreeImage_SeekMemory(held, 0, SEEK_SET);
    const BitmapPtr bitmap(FreeImage_LoadFromMemory(FIF_JPEG, held, 0));
    const MemoryPtr file(FreeImage_OpenMemory(nullptr, 0));
    if (!bitmap || !file || !FreeImage_SaveToMemory(FIF_JPEG, bitmap.get(), file.get(), 0)) return false;
    BYTE* data = nullptr;
    DWORD size = 0;
    // The acquired pointer refers to memory owned by the stream, so the bytes are written while
    // `file` is still alive.
    return FreeImage_AcquireMemory(file.get(), &data, &size) && WriteBelow(root, path, data, size);
}

// The folder setting without trailing slashes ("." for an empty one).
std::string FolderRoot(const std::string& folder)
{
    // "grabs/" becomes "grabs". The loop stops at one character, so "/" stays the root folder
    // instead of turning into an empty string.
    size_t end = folder.size();
    while (end > 1 && folder[end - 1] == '/') --end;
    return end == 0 ? std::string(".") : folder.substr(0, end);
}

}  // namespace

// One captured frame, holding a JPEG stream or a TGA writer depending on the mode, or neither when
// the capture failed. The type must be complete before the constructor and destructor below, which
// need it for the frame vector.
struct CFrameGrabber::SFrame {
    int64_t time = 0;  // ms since the recording started
    MemoryPtr jpeg;
    std::unique_ptr<jrx::CTgaWriter> tga;
};

CFrameGrabber::CFrameGrabber(DesktopWnd* desktop, jrx::CTimer* timerList) : owner(desktop), clock(timerList) {}

CFrameGrabber::~CFrameGrabber() { EndRecording(); }

void CFrameGrabber::SetFolder(const std::string& value) { folder = value; }

void CFrameGrabber::ToggleRecording(bool tga)
{
    if (!recording) {
        StartRecording(tga);
        return;
    }
    // A second toggle before the next step writes at once, which also ends a recording when no
    // more frames are presented.
    if (stopRequested)
        WriteOut();
    else
        stopRequested = 1;
}

void CFrameGrabber::StartRecording(bool tga)
{
    frameCount = 0;
    tgaMode = tga ? 1 : 0;
    frames.clear();
    // Reserving the full count up front means the vector never has to move its frames while
    // recording.
    frames.reserve(kMaxFrames);
    heldBytes = 0;
    sinceLastCapture = totalTime = 0;
    measurement = clock ? clock->StartMeasurement(false) : -1;
    recording = 1;
}

void CFrameGrabber::Step()
{
    if (stopRequested) {
        WriteOut();
        return;
    }
    if (!recording) return;
    // The limits are checked before a capture, so the held bytes can pass their limit by the last
    // frame taken.
    if (frameCount >= kMaxFrames || heldBytes >= maxHeldBytes) {
        stopRequested = 1;
        return;
    }
    int64_t elapsed = 0;
    if (!clock || clock->LapMeasurement(measurement, elapsed) != 0) return;
    totalTime += elapsed;
    sinceLastCapture += elapsed;
    // At most 25 frames a second.
    if (sinceLastCapture < kMinFrameGapMs) return;
    CaptureFrame();
    // The remainder is kept so the average rate holds. With steps of 16 ms the sum reaches 48 and
    // a frame is taken, leaving 8; two steps later it is 40 and the next is taken. A step of 130
    // ms gives one frame, not three, and leaves 10.
    sinceLastCapture %= kMinFrameGapMs;
    ++frameCount;
}

void CFrameGrabber::CaptureFrame()
{
    SFrame frame;
    frame.time = totalTime;
    const int width = owner ? owner->GetWidth() : 0, height = owner ? owner->GetHeight() : 0;
    if (width > 0 && height > 0 && tgaMode) {
        frame.tga = std::make_unique<jrx::CTgaWriter>(width, height, 24, 0, 0, 0);
        ReadFrame(width, height, 1, frame.tga->GetPixels());
        heldBytes += int64_t(frame.tga->GetPixelBytes());
    } else if (width > 0 && height > 0) {
        const BitmapPtr bitmap(FreeImage_Allocate(width, height, 24));
        frame.jpeg.reset(FreeImage_OpenMemory(nullptr, 0));
        // FreeImage's rows are bottom-up blue-green-red too, 4-byte aligned.
        if (bitmap && frame.jpeg) {
            ReadFrame(width, height, 4, FreeImage_GetBits(bitmap.get()));
            if (FreeImage_SaveToMemory(FIF_JPEG, bitmap.get(), frame.jpeg.get(), JPEG_QUALITYGOOD))
                heldBytes += MemoryBytes(frame.jpeg.get());
            else
                frame.jpeg.reset();
        }
    }
    // A failed capture is stored as an empty frame, so later frames keep their index and the files
    // show a gap in their numbers.
    frames.push_back(std::move(frame));
}

void CFrameGrabber::WriteOut()
{
    const std::string root = FolderRoot(folder);
    // The number is used up even when the folder cannot be made, so each recording of this grabber
    // gets its own.
    const int recordingFolder = recordingCounter++;
    if (root[0] == '/')
        tvk::os::MakeDirectory(root.c_str());
    else
        tvk::os::MakeDirectoriesBelow("", root.c_str());
    // The results of the calls above are not looked at; this one decides whether images are
    // written. The frames are dropped by EndRecording either way.
    if (tvk::os::MakeDirectoriesBelow(root.c_str(), std::to_string(recordingFolder).c_str()) == 0) {
        for (size_t j = 0; j < frames.size(); ++j) {
            char path[48];
            // Frame 12 of recording 3 in JPEG mode becomes "3/000012.jpg".
            std::snprintf(path, sizeof(path), "%d/%06d.%s", recordingFolder, int(j), tgaMode ? "tga" : "jpg");
            if (frames[j].tga) {
                std::vector<uint8_t> bytes;
                frames[j].tga->Encode(bytes);
                WriteBelow(root, path, bytes.data(), bytes.size());
            } else if (frames[j].jpeg) {
                WriteJpeg(frames[j].jpeg.get(), root, path);
            }
        }
    }
    EndRecording();
}

void CFrameGrabber::EndRecording()
{
    frames.clear();
    heldBytes = 0;
    if (clock && measurement >= 0) clock->RemoveMeasurement(measurement);
    measurement = -1;
    recording = stopRequested = 0;
}
