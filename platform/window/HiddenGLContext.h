#pragma once
// A hidden window with a current OpenGL context, for code that needs a
// context without showing anything (tests, tools, off-screen work).
#include "platform/window/Window.h"

namespace plat {

class HiddenGLContext {
public:
    // Creates a hidden `width` x `height` window with `format` and makes its
    // context current. Check IsValid(); GetVideoError() tells why not.
    explicit HiddenGLContext(int width = 64, int height = 64, const PixelFormat& format = PixelFormat());
    ~HiddenGLContext();
    HiddenGLContext(const HiddenGLContext&) = delete;
    HiddenGLContext& operator=(const HiddenGLContext&) = delete;

    bool IsValid() const { return context != nullptr; }
    Window* GetWindow() const { return window; }
    GLContext* GetContext() const { return context; }
    bool MakeCurrent() const { return plat::MakeCurrent(window, context); }

private:
    Window* window = nullptr;
    GLContext* context = nullptr;
};

}  // namespace plat
