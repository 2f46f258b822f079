#pragma once
// CInputRecording: the input the main window takes, recorded frame by frame
// into a file ("record") or played back from one ("replay"). On the fixed
// frame clock every frame is the same stretch of game time, so the same
// input at the same frames plays the same game: a recording made by a player
// (or written by a test) drives a second start of the program exactly as the
// first was driven.
//
// The file is text, one message a line, in the order the window system
// delivered them:
//   <frame> <kind> <wParam> <lParam>
// with decimal numbers; the frame is the number of frames drawn before the
// message came (the application's frame count), so the messages of one
// line's frame are taken after that frame and before the next. What the
// program makes of them itself (the characters of Enter or Escape, say) is
// not recorded: it makes them again from the played keys. The kinds are
// the input messages alone (kinds below): a replay never posts a command,
// a quit or anything else a window system does not send for a key or the
// mouse. Blank lines and lines starting with "#" are comments. Frames never
// go back.
//
// While replaying, the live mouse and keyboard of the window system are
// ignored, so a pointer resting over the window or a stray key cannot mix
// into the played input; once the file is played out, they count again.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Messages.h"

namespace tvk {
class CVirtualFileSystem;
}

class CInputRecording {
public:
    // Limits on a replay file: bytes and messages.
    static constexpr int kMaxFileBytes = 16 << 20;
    static constexpr size_t kMaxMessages = 1000000;

    // Where played messages go: the main window's queue unless replaced
    // (tests follow the posts without a window).
    using PostFunction = std::function<void(plat::Window* window, uint32_t message, plat::WPARAM, plat::LPARAM)>;

    CInputRecording();
    // Closes a recording file; stops ignoring live input.
    ~CInputRecording();
    CInputRecording(const CInputRecording&) = delete;
    CInputRecording& operator=(const CInputRecording&) = delete;

    // Starts writing the input the window system delivers to `path`
    // (created or cut to nothing), each message under the frame count
    // `frames` answers as it comes. 0, or -1 when the file cannot be opened
    // (reported with its name; nothing is recorded).
    int StartRecording(const char* path, std::function<uint32_t()> frames);
    // Reads the whole of `path` and starts playing it. 0; -1 when it cannot
    // be read or is too long, -2 for a line that is not a message or a frame
    // that goes back (reported with the file's name and the line; nothing is
    // played).
    int StartReplay(const char* path);

    // The window system delivered `message` after `frame` frames: recorded
    // when it is input and a recording runs.
    void Delivered(uint32_t frame, const plat::Message& message);
    // Frame `frame` is drawn: the replayed messages of that frame (and any
    // left from before) go to `window`'s queue, to be taken before the next.
    void FrameDrawn(uint32_t frame, plat::Window* window);

    bool IsRecording() const { return recordFile >= 0; }
    bool IsReplaying() const { return replaying; }
    // Messages of the replay not yet posted.
    size_t GetPendingCount() const { return played.size() - nextPlayed; }

    void SetPostFunction(PostFunction post) { postFunction = std::move(post); }

    // The kind's name in the file, or null for a message that is not input.
    static const char* KindName(uint32_t message);

private:
    struct SPlayed {
        uint32_t frame = 0;
        plat::Message message;
    };

    // The lines of `text`; false with `error` naming the bad line.
    bool Parse(const std::string& text, std::string& error);
    void StopReplay();
    void StopRecording();

    std::vector<SPlayed> played;
    size_t nextPlayed = 0;
    bool replaying = false;
    // The plain-folder file system the recording is written through, and
    // the file's handle in it (-1 while none is written).
    std::unique_ptr<tvk::CVirtualFileSystem> files;
    int recordFile = -1;
    std::string recordPath;
    std::function<uint32_t()> frameCount;
    PostFunction postFunction;
};
