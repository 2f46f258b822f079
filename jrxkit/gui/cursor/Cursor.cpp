/*
 * Loads cursor files into a table of slots, makes one cursor current and keeps its current frame
 * set as the system cursor. StepAnimation, on the timer's thread when there is one, advances the
 * frame and posts a message; ShowCurrentFrame then sets the cursor on the main thread, which ends
 * the posting until the frame changes. The two threads share current, the frame counters,
 * framePosted and shownIcon under LockCursors. DrawCursorOnWindow paints the same frame with
 * OpenGL instead. A cursor has to be added before SetCursor can find it.
 */
#include "jrxkit/gui/cursor/Cursor.h"

#include <cstring>

#include "jrxkit/core/app/BasicWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/timers/IndependentTimer.h"
#include "platform/window/Cursor.h"
#include "platform/window/Window.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"
#include "tvk/report/LogFacility.h"

namespace {

// The whole file through the global file system; false when it cannot be
// opened or read to its end.
bool ReadWholeFile(const char* name, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    const int handle = files && name ? files->Open(name, tvk::fmRead) : -1;
    if (handle < 0) return false;
    const int size = files->GetLength(handle);
    bool whole = size >= 0;
    if (size > 0) {
        bytes.resize(size_t(size));
        int done = 0;
        // Read may return fewer bytes than asked, so it is repeated until the size is reached; a
        // result of 0 or less before that makes the whole read fail. An empty file passes with no
        // bytes.
        while (done < size) {
            const int read = files->Read(handle, bytes.data() + done, size - done);
            if (read <= 0) break;
            done += read;
        }
        whole = done == size;
    }
    files->Close(handle);
    return whole;
}

// 0 static, 1 animated, -1 any other extension (compared exactly).
int CursorKind(const char* file)
{
    char extension[16] = {};
    tvk::SplitPath(file, nullptr, nullptr, extension, 0, 0, int(sizeof extension));
    if (!std::strcmp(extension, "cur")) return 0;
    if (!std::strcmp(extension, "ani")) return 1;
    return -1;
}

}  // namespace

CCursor::SCursor::~SCursor()
{
    for (const std::unique_ptr<SIcon>& icon : frames) {
        plat::DestroyColorCursor(icon->handle);
        // Textures go with the context that made them; none is current when
        // the window has gone already.
        if (icon->texture && plat::HasCurrentGLContext()) glDeleteTextures(1, &icon->texture);
    }
}

CCursor::CCursor(DesktopWnd* desktop, BasicApp* app, bool independentTimer)
    : desktop(desktop), app(app), cursors(kSlotCount)
{
    if (!independentTimer) return;
    timer = std::make_unique<IndependentTimer>();
    // The timer stays disabled until the first SelectCursor. A tick that comes earlier posts
    // nothing, because CurrentIcon and shownIcon are both null.
    timerId = timer->AddTimer(kStepMs, false, &CCursor::OnTimer, this);
    timer->Lock();
    timer->DisableTimer(timerId);
    timer->Unlock();
}

CCursor::~CCursor()
{
    if (timer) {
        timer->RemoveTimer(timerId);
        timer.reset();  // joins the thread: no step runs from here on
    }
    current = nullptr;
    shownIcon = nullptr;
    cursors.clear();
}

void CCursor::LockCursors() const
{
    // Without a timer there is no second thread to lock out. StepAnimation locks inside the
    // timer's own callback, so the lock must let the same thread take it again.
    if (timer) timer->Lock();
}

void CCursor::UnlockCursors() const
{
    if (timer) timer->Unlock();
}

void CCursor::OnTimer(int, void* self) { static_cast<CCursor*>(self)->StepAnimation(); }

bool CCursor::LoadFrames(const char* file, bool animated, SCursor& cursor)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) return false;
    gui::SCursorFileData data;
    data.defaultRate = defaultFrameRate;
    const int result = animated ? gui::ReadAniFile(bytes.data(), bytes.size(), data)
                                : gui::ReadCurFile(bytes.data(), bytes.size(), defaultFrameRate, data);
    if (result != 0 || data.frames.empty()) return false;
    // The rate an animated file leaves here becomes the default for files loaded after it, static
    // ones included.
    if (animated) defaultFrameRate = data.defaultRate;
    for (gui::SCursorFrame& frame : data.frames) {
        auto icon = std::make_unique<SIcon>();
        icon->image = std::move(frame.image);
        icon->rate = frame.rate;
        icon->handle = plat::CreateColorCursor(icon->image.rgba.data(), icon->image.width, icon->image.height,
                                               frame.hotX, frame.hotY);
        // Frames already pushed are freed with their handles by the SCursor destructor when
        // AddCursor drops the cursor.
        if (!icon->handle) return false;
        cursor.frames.push_back(std::move(icon));
    }
    cursor.frameCount = int(cursor.frames.size());
    cursor.hotX = data.frames[0].hotX;
    cursor.hotY = data.frames[0].hotY;
    return true;
}

int CCursor::AddCursor(const char* file, const char* name)
{
    const int kind = file ? CursorKind(file) : -1;
    auto cursor = std::make_unique<SCursor>();
    cursor->name = name ? name : "";
    cursor->file = file ? file : "";
    cursor->animated = kind == 1;
    if (kind < 0 || !LoadFrames(file, cursor->animated, *cursor)) {
        tvk::LogPrintf("Cursor file %s is missing, damaged or of no cursor kind and was not loaded\n",
                       file ? file : "");
        return -1;
    }
    // The file is loaded by now, so the timer's thread waits only for the slot search. With no
    // free slot the new cursor is freed on return.
    LockCursors();
    int slot = -1;
    for (int i = 0; i < kSlotCount && slot < 0; ++i)
        if (!cursors[size_t(i)]) slot = i;
    if (slot >= 0) {
        cursor->index = slot;
        cursors[size_t(slot)] = std::move(cursor);
    }
    UnlockCursors();
    return slot;
}

int CCursor::FindCursor(const char* name) const
{
    // A null or empty name takes the first cursor that has a name: with slot 0 unnamed and slot 1
    // named "wait" the result is 1. Among equal names the lowest slot wins.
    const bool any = !name || !*name;
    for (int i = 0; i < kSlotCount; ++i) {
        const SCursor* cursor = cursors[size_t(i)].get();
        if (cursor && (any ? cursor->name.CStr()[0] != '\0' : cursor->name == name)) return i;
    }
    return -1;
}

int CCursor::SetCursor(const char* name)
{
    const int index = FindCursor(name);
    return index < 0 ? -1 : SelectCursor(index);
}

int CCursor::SelectCursor(int index)
{
    if (index < 0 || index >= kSlotCount) return -1;
    if (systemHidden) {
        plat::ShowCursor(true);
        systemHidden = false;
    }
    LockCursors();
    // The timer pauses while current changes and the counters return to 0, so the new animation
    // gives its first frame the full time. An empty slot is accepted and leaves no current cursor.
    if (timer) timer->DisableTimer(timerId);
    const int previous = current ? current->index : 0;
    current = cursors[size_t(index)].get();
    if (current) {
        current->currentFrame = 0;
        for (const std::unique_ptr<SIcon>& icon : current->frames) icon->counter = 0;
    }
    if (timer) timer->EnableTimer(timerId);
    UnlockCursors();
    ShowCurrentFrame();
    return previous;
}

void CCursor::HideSystemCursor()
{
    if (systemHidden) return;
    plat::ShowCursor(false);
    systemHidden = true;
}

void CCursor::RegisterListedCursors(int loadFlag)
{
    if (loadFlag != 1) return;
    for (const SSubCursor& definition : definitions) AddCursor(definition.file.CStr(), definition.name.CStr());
}

void CCursor::StepAnimation()
{
    LockCursors();
    if (current && current->animated && !current->frames.empty()) {
        SIcon& icon = *current->frames[size_t(current->currentFrame)];
        // The counter runs from 0 to rate inclusive: with rate 2 it goes to 1, then to 2, and the
        // third tick moves on, so the frame stays 3 ticks, about 51 ms. Rate 0 changes the frame
        // on every tick.
        if (icon.counter == icon.rate) {
            icon.counter = 0;
            current->currentFrame = (current->currentFrame + 1) % current->frameCount;
        } else {
            ++icon.counter;
        }
    }
    plat::Window* window = desktop ? desktop->GetHandle() : nullptr;
    // Nothing is posted once the frame is shown, so a static cursor causes no further messages.
    // When posting fails, framePosted stays false and the next tick tries again.
    if (window && !framePosted && CurrentIcon() != shownIcon)
        framePosted = plat::PostMessage(window, BasicWnd::kCursorFrameMessage, 0, 0);
    UnlockCursors();
}

CCursor::SIcon* CCursor::CurrentIcon() const
{
    if (!current || current->frames.empty()) return nullptr;
    const size_t frame = current->animated ? size_t(current->currentFrame) : 0;
    return current->frames[frame].get();
}

bool CCursor::PointerInMainWindow() const
{
    plat::Window* window = desktop ? desktop->GetHandle() : nullptr;
    if (!window || plat::GetActiveWindow() != window) return false;
    int x = 0, y = 0;
    plat::GetCursorScreenPos(x, y);
    const plat::Rect rect = plat::GetWindowRect(window);
    // The edges count as outside: for a window from 100 to 500, x must lie in 101 to 499.
    return x > rect.left && x < rect.right && y > rect.top && y < rect.bottom;
}

bool CCursor::ShowCurrentFrame()
{
    LockCursors();
    // Cleared even when no cursor is set below. While the pointer is outside, a frame not yet
    // shown still differs from shownIcon, so later ticks post again and it appears soon after the
    // pointer comes in.
    framePosted = false;
    SIcon* icon = CurrentIcon();
    const bool shown = icon && PointerInMainWindow();
    if (shown) {
        plat::SetColorCursor(icon->handle);
        shownIcon = icon;
    }
    UnlockCursors();
    return shown;
}

const CCursor::SCursor* CCursor::GetCursorAt(int index) const
{
    return index >= 0 && index < kSlotCount ? cursors[size_t(index)].get() : nullptr;
}

void CCursor::DrawCursorOnWindow()
{
    LockCursors();
    SIcon* icon = PointerInMainWindow() ? CurrentIcon() : nullptr;
    const int hotX = current ? current->hotX : 0, hotY = current ? current->hotY : 0;
    // The icon stays valid after unlocking because cursors in slots are freed only by the
    // destructor; drawing unlocked keeps the steps from waiting for OpenGL.
    UnlockCursors();
    if (!icon || icon->image.rgba.empty()) return;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    if (!icon->texture) {
        glGenTextures(1, &icon->texture);
        glBindTexture(GL_TEXTURE_2D, icon->texture);
        // The texture has no mipmaps; with OpenGL's default minifying filter it would be
        // incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, icon->image.width, icon->image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     icon->image.rgba.data());
    }
    int x = 0, y = 0;
    desktop->GetGuiCursor(x, y);
    // Puts the hot spot on the pointer: with the pointer at 200, 150, hot spot 4, 2 and a 32 by 32
    // image, the quad runs from 196 to 228 across and from 148 to 180 down.
    const float left = float(x - hotX), top = float(y - hotY);
    const float right = left + float(icon->image.width), bottom = top + float(icon->image.height);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, icon->texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(left, top);
    glTexCoord2f(0, 1), glVertex2f(left, bottom);
    glTexCoord2f(1, 1), glVertex2f(right, bottom);
    glTexCoord2f(1, 0), glVertex2f(right, top);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}
