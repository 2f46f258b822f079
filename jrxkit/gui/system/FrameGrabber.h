#pragma once
// CFrameGrabber: records the presented frames of a desktop window into
// memory, at most 25 a second, and writes them out as numbered images when
// the recording ends. The window manager steps it with every presented
// frame; nothing in the system starts a recording: ToggleRecording is the entry
// for a developer key or console command. The step reads the finished frame
// from the back buffer, so the manager runs it just before the swap.
//
// Frames are held as 24-bit TGA images (TGA mode) or as in-memory JPEGs. A
// recording stops by itself after 2,500 frames or once its held frames
// reach kMaxHeldBytes (1 GiB); the next step writes the images to
// "<folder><n>/%06d.tga" (or ".jpg"), where the folder is a setting
// (default "grabs/", below the working directory) and n counts the
// recordings of this grabber from 0. Files are written below that folder
// only: no link is followed on the way down or at the file.
//
// Main thread only, with the desktop window's GL context current.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DesktopWnd;

namespace jrx {
class CTimer;
class CTgaWriter;
}  // namespace jrx

class CFrameGrabber {
public:
    static constexpr int kMaxFrames = 2500;
    static constexpr int64_t kMinFrameGapMs = 40;
    static constexpr int64_t kMaxHeldBytes = int64_t(1) << 30;

    // `desktop` gives the frame size; `clock` (the application's timer
    // list) measures the time between steps. Both are borrowed; without
    // either a recording captures nothing.
    CFrameGrabber(DesktopWnd* desktop, jrx::CTimer* clock);
    // Ends a running measurement and frees the frames (nothing is written).
    ~CFrameGrabber();
    CFrameGrabber(const CFrameGrabber&) = delete;
    CFrameGrabber& operator=(const CFrameGrabber&) = delete;

    // Not recording: starts a recording. Recording: requests the stop (the
    // next step writes the images); when a stop is already requested,
    // writes them at once.
    void ToggleRecording(bool tgaMode);
    // The frame step (see the header comment).
    void Step();

    // The folder the recordings go below; a trailing "/" is optional.
    void SetFolder(const std::string& folder);
    const std::string& GetFolder() const { return folder; }
    // The held-bytes limit of a recording (kMaxHeldBytes unless changed).
    void SetMaxHeldBytes(int64_t bytes) { maxHeldBytes = bytes; }

    bool IsRecording() const { return recording != 0; }
    bool IsStopRequested() const { return stopRequested != 0; }
    int GetFrameCount() const { return frameCount; }
    int GetRecordingCounter() const { return recordingCounter; }
    int64_t GetHeldBytes() const { return heldBytes; }

private:
    struct SFrame;

    void StartRecording(bool tgaMode);
    void CaptureFrame();
    void WriteOut();
    void EndRecording();

    std::vector<SFrame> frames;
    uint8_t recording = 0;
    uint8_t stopRequested = 0;
    uint8_t tgaMode = 0;
    int32_t recordingCounter = 0;
    int32_t measurement = -1;
    DesktopWnd* owner;
    int32_t frameCount = 0;
    int64_t sinceLastCapture = 0;
    int64_t totalTime = 0;

    jrx::CTimer* clock;
    std::string folder = "grabs/";
    int64_t heldBytes = 0;
    int64_t maxHeldBytes = kMaxHeldBytes;
};
