/*
 * Writes delivered input messages to a text file and posts them again, frame by frame, from such a
 * file. Recording hangs on the window system's input observer, which passes each message to
 * Delivered. A replay is parsed completely before it starts, then FrameDrawn posts the messages
 * that have come due. The kinds table serves both directions: messages outside it are not
 * recorded, and their names are refused on reading. Both modes change state in the window system,
 * which their stop methods undo.
 */
#include "jrxkit/gui/system/InputRecording.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/window/Window.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

struct SKind {
    uint32_t message;
    const char* name;
};

// The messages a key or the mouse makes, as the window system posts them.
constexpr SKind kKinds[] = {
    {plat::WM_MOUSEMOVE, "mousemove"},     {plat::WM_LBUTTONDOWN, "lbuttondown"},
    {plat::WM_LBUTTONUP, "lbuttonup"},     {plat::WM_RBUTTONDOWN, "rbuttondown"},
    {plat::WM_RBUTTONUP, "rbuttonup"},     {plat::WM_MBUTTONDOWN, "mbuttondown"},
    {plat::WM_MBUTTONUP, "mbuttonup"},     {plat::WM_MOUSEWHEEL, "mousewheel"},
    {plat::WM_KEYDOWN, "keydown"},         {plat::WM_KEYUP, "keyup"},
    {plat::WM_SYSKEYDOWN, "syskeydown"},   {plat::WM_SYSKEYUP, "syskeyup"},
    {plat::WM_CHAR, "char"},               {plat::WM_SYSCHAR, "syschar"},
};

const SKind* KindNamed(std::string_view name)
{
    for (const SKind& kind : kKinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

// The next blank-separated word of `line` from `at`, or an empty one.
std::string_view NextWord(std::string_view line, size_t& at)
{
    // Once the line is used up, `at` becomes npos and further calls keep answering an empty word.
    // Counting "\r" as a blank lets files with Windows line ends parse.
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) return {};
    const size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
    const std::string_view word = line.substr(at, end - at);
    at = end;
    return word;
}

template <typename T>
bool ParseNumber(std::string_view word, T& value)
{
    if (word.empty()) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be the number: "12x" fails on its rest, a value too large for T fails on
    // the error code, and "-1" fails for an unsigned T.
    return error == std::errc() && end == word.data() + word.size();
}

void PostToQueue(plat::Window* window, uint32_t message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    plat::PostMessage(window, message, wParam, lParam);
}

}  // namespace

CInputRecording::CInputRecording() : postFunction(PostToQueue) {}

CInputRecording::~CInputRecording()
{
    // The observer holds this object's address and live input may be switched off, so both have to
    // be undone before the object goes.
    StopRecording();
    StopReplay();
}

const char* CInputRecording::KindName(uint32_t message)
{
    for (const SKind& kind : kKinds)
        if (kind.message == message) return kind.name;
    return nullptr;
}

int CInputRecording::StartRecording(const char* path, std::function<uint32_t()> frames)
{
    // An earlier recording is closed first, so its file is finished and its observer gone before
    // the members are reused.
    StopRecording();
    files = std::make_unique<tvk::CVirtualFileSystem>();
    recordFile = files->Open(path, tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (recordFile < 0) {
        tvk::LogPrintf("record: \"%s\" cannot be written; no input is recorded\n", path);
        files.reset();
        return -1;
    }
    recordPath = path;
    frameCount = std::move(frames);
    files->PutString("# frame, message, wParam, lParam of the input delivered\n", recordFile);
    // `frames` is called for every delivered message, so it must hold a callable, and whatever it
    // refers to must live until the recording stops.
    plat::SetInputObserver([this](const plat::Message& message) { Delivered(frameCount(), message); });
    return 0;
}

void CInputRecording::StopRecording()
{
    if (recordFile < 0) return;
    // The observer is taken away before the file is closed, so no further message arrives for a
    // closing file.
    plat::SetInputObserver(nullptr);
    if (files->CloseAnyway(recordFile) != 0)
        tvk::LogPrintf("record: \"%s\" could not be written to its end\n", recordPath.c_str());
    recordFile = -1;
    files.reset();
}

int CInputRecording::StartReplay(const char* path)
{
    StopReplay();
    tvk::CVirtualFileSystem folder;
    const int handle = folder.Open(path, tvk::fmRead);
    // A file that did not open shares the length -1 with one whose length cannot be read, so one
    // check covers both.
    const int length = handle >= 0 ? folder.GetLength(handle) : -1;
    if (length < 0 || length > kMaxFileBytes) {
        tvk::LogPrintf("replay: \"%s\" %s; no input is played\n", path,
                       length < 0 ? "cannot be read" : "is too long");
        if (handle >= 0) folder.Close(handle);
        return -1;
    }
    std::string text(size_t(length), '\0');
    const int read = length > 0 ? folder.Read(handle, text.data(), length) : 0;
    folder.Close(handle);
    if (read != length) {
        tvk::LogPrintf("replay: \"%s\" cannot be read; no input is played\n", path);
        return -1;
    }
    std::string error;
    if (!Parse(text, error)) {
        tvk::LogPrintf("replay: \"%s\" %s; no input is played\n", path, error.c_str());
        // The entries read before the bad line are dropped, so a faulty file is never played in
        // part.
        played.clear();
        return -2;
    }
    replaying = true;
    // Live input is shut out only after the file has parsed, so a failed start leaves mouse and
    // keyboard working.
    plat::SetSystemInputIgnored(true);
    return 0;
}

// Splits the text into lines and turns each into one entry. For example, "120 keydown 13 0"
// becomes a WM_KEYDOWN with wParam 13 and lParam 0, due at frame 120. Comment and blank lines are
// skipped but still counted, so the line number in an error matches a text editor's.
bool CInputRecording::Parse(const std::string& text, std::string& error)
{
    played.clear();
    nextPlayed = 0;
    uint32_t lastFrame = 0;
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line(text.data() + start, end - start);
        // Without a final newline `end` is the text size, so `start` passes it and the loop ends.
        start = end + 1;
        ++lineNumber;
        size_t at = 0;
        const std::string_view first = NextWord(line, at);
        if (first.empty() || first[0] == '#') continue;
        SPlayed entry;
        const SKind* kind = KindNamed(NextWord(line, at));
        uint64_t wParam = 0;
        int64_t lParam = 0;
        // The last test wants an empty fifth word, so extra text after lParam makes the line
        // invalid.
        const bool parsed = ParseNumber(first, entry.frame) && kind && ParseNumber(NextWord(line, at), wParam) &&
                            ParseNumber(NextWord(line, at), lParam) && NextWord(line, at).empty();
        // Equal frames are allowed, as several messages can belong to one frame. FrameDrawn stops
        // at the first entry that is not yet due, so it depends on this order.
        if (!parsed || entry.frame < lastFrame || played.size() >= kMaxMessages) {
            error = "line " + std::to_string(lineNumber) +
                    (!parsed                            ? ": not \"<frame> <input message> <wParam> <lParam>\""
                     : played.size() >= kMaxMessages ? ": too many messages"
                                                     : ": its frame is before the line above");
            return false;
        }
        lastFrame = entry.frame;
        entry.message.message = kind->message;
        entry.message.wParam = plat::WPARAM(wParam);
        entry.message.lParam = plat::LPARAM(lParam);
        played.push_back(entry);
    }
    return true;
}

void CInputRecording::StopReplay()
{
    // Without a running replay nothing is touched, so the ignore setting is lifted only when a
    // replay set it.
    if (!replaying) return;
    replaying = false;
    plat::SetSystemInputIgnored(false);
}

void CInputRecording::Delivered(uint32_t frame, const plat::Message& message)
{
    if (recordFile < 0) return;
    const char* name = KindName(message.message);
    if (!name) return;
    // The longest line has 65 characters: 10 for the frame, 11 for the name, 20 for each
    // parameter, three blanks and the newline.
    char line[96];
    std::snprintf(line, sizeof line, "%u %s %llu %lld\n", frame, name, static_cast<unsigned long long>(message.wParam),
                  static_cast<long long>(message.lParam));
    files->PutString(line, recordFile);
}

void CInputRecording::FrameDrawn(uint32_t frame, plat::Window* window)
{
    if (!replaying) return;
    // Entries of skipped frames are posted too. With entries at frames 5, 5 and 7, drawing frame 5
    // posts two, frame 6 none and frame 7 the last, which ends the replay.
    for (; nextPlayed < played.size() && played[nextPlayed].frame <= frame; ++nextPlayed) {
        const plat::Message& message = played[nextPlayed].message;
        postFunction(window, message.message, message.wParam, message.lParam);
    }
    // A file without messages ends its replay here at the first drawn frame.
    if (nextPlayed == played.size()) StopReplay();
}
