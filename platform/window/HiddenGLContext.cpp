/*
 * Pairs a popup window with a GL context made on it; if the context fails the window is destroyed
 * too, so both pointers end up null.
 */
#include "platform/window/HiddenGLContext.h"

namespace plat {

HiddenGLContext::HiddenGLContext(int width, int height, const PixelFormat& format)
{
    WindowDesc desc;
    desc.title = "hidden";
    desc.width = width;
    desc.height = height;
    desc.frame = FrameStyle::Popup;
    desc.format = format;
    window = CreateWindow(desc);
    if (!window) return;
    context = CreateGLContext(window, nullptr);
    if (!context) {
        DestroyWindow(window);
        window = nullptr;
    }
}

HiddenGLContext::~HiddenGLContext()
{
    // The context goes before the window it was made on.
    DeleteGLContext(context);
    DestroyWindow(window);
}

}  // namespace plat
