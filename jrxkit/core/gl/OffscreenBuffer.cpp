/*
 * Draws into framebuffer objects instead of the window and hands the result to textures by copying
 * pixels. One table of GL entry points, filled on demand, serves all buffers, and its completeness
 * decides whether offscreen rendering is available. Create builds the attachments and leaves
 * framebuffer 0 bound, so a caller must use Bind before drawing and BindWindow to return to the
 * window. To sample the result, bind another target first, then call BindTexImage. Creation, use
 * and destruction need a current GL context that owns the objects.
 */
#include "jrxkit/core/gl/OffscreenBuffer.h"

#include "jrxkit/core/gl/GLIncludes.h"
#include "platform/window/Window.h"
#include "tvk/report/LogFacility.h"

namespace jrx {
namespace {

// The framebuffer entry points: the core names first, then the EXT ones of
// older drivers (same signatures).
struct SFramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;

    // One missing entry point makes the whole table unusable, so the other methods need a single
    // test rather than one per call.
    bool Complete() const
    {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && checkFramebufferStatus && genRenderbuffers &&
               deleteRenderbuffers && bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer;
    }
};

// T is deduced from the slot, which gives the untyped address the right signature. The fallback is
// decided per name, and a slot stays null when both lookups fail.
template <typename T>
void Fetch(T& slot, const char* name, const char* extName)
{
    void* address = plat::GetGLProcAddress(name);
    if (!address) address = plat::GetGLProcAddress(extName);
    slot = reinterpret_cast<T>(address);
}

const SFramebufferCalls& Calls()
{
    // Shared by all buffers. Once complete the table is never fetched again; until then each call
    // retries, so a failed early lookup is not final.
    static SFramebufferCalls calls;
    if (!calls.Complete()) {
        Fetch(calls.genFramebuffers, "glGenFramebuffers", "glGenFramebuffersEXT");
        Fetch(calls.deleteFramebuffers, "glDeleteFramebuffers", "glDeleteFramebuffersEXT");
        Fetch(calls.bindFramebuffer, "glBindFramebuffer", "glBindFramebufferEXT");
        Fetch(calls.checkFramebufferStatus, "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT");
        Fetch(calls.genRenderbuffers, "glGenRenderbuffers", "glGenRenderbuffersEXT");
        Fetch(calls.deleteRenderbuffers, "glDeleteRenderbuffers", "glDeleteRenderbuffersEXT");
        Fetch(calls.bindRenderbuffer, "glBindRenderbuffer", "glBindRenderbufferEXT");
        Fetch(calls.renderbufferStorage, "glRenderbufferStorage", "glRenderbufferStorageEXT");
        Fetch(calls.framebufferRenderbuffer, "glFramebufferRenderbuffer", "glFramebufferRenderbufferEXT");
    }
    return calls;
}

// Only the presence of alpha and the float flag count, not the exact bit sizes: 5/6/5/0 gives
// GL_RGB8, 8/8/8/8 gives GL_RGBA8.
GLint ColorFormat(const SOffscreenFormat& f)
{
    if (f.floatPixels) return f.alpha > 0 ? GL_RGBA32F_ARB : GL_RGB32F_ARB;
    return f.alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

// A stencil asks for the packed 24/8 buffer; depth alone gets the depth
// size asked for, 16 or 24 bits.
GLenum DepthStencilFormat(const SOffscreenFormat& f)
{
    // Stencil is tested first, so depth 16 with stencil 8 still becomes 24/8. Without stencil, a
    // depth of 32 gets 24 bits.
    if (f.stencil > 0) return GL_DEPTH24_STENCIL8;
    return f.depth <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
}

// Counts buffers whose Create succeeded and that are not yet destroyed.
int gLiveBuffers = 0;

}  // namespace

int COffscreenBuffer::GetLiveCount() { return gLiveBuffers; }

COffscreenBuffer::~COffscreenBuffer() { Destroy(); }

bool COffscreenBuffer::IsAvailable() { return Calls().Complete(); }

// Returns 0 on success and -1 on failure. Bad sizes or missing entry points are refused before
// Destroy, so an existing buffer survives them; a later failure leaves the object empty.
int COffscreenBuffer::Create(int w, int h, const SOffscreenFormat& format)
{
    const SFramebufferCalls& gl = Calls();
    if (!gl.Complete() || w <= 0 || h <= 0) return -1;
    Destroy();
    width = w;
    height = h;
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (format.red + format.green + format.blue + format.alpha > 0) {
        gl.genRenderbuffers(1, &colorBuffer);
        gl.bindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        gl.renderbufferStorage(GL_RENDERBUFFER, GLenum(ColorFormat(format)), w, h);
        gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    } else {
        // With no colour attachment, drawing and reading colour must be switched off, or older GL
        // versions report the framebuffer as incomplete. The setting belongs to this framebuffer,
        // not to the window.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (format.depth > 0 || format.stencil > 0) {
        // Depth and stencil share one packed buffer, the form drivers support.
        gl.genRenderbuffers(1, &depthStencilBuffer);
        gl.bindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
        gl.renderbufferStorage(GL_RENDERBUFFER, DepthStencilFormat(format), w, h);
        gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
        const GLenum attachment = format.stencil > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthStencilBuffer);
    }
    const GLenum status = gl.checkFramebufferStatus(GL_FRAMEBUFFER);
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The buffer is not counted yet, so this frees the GL objects without lowering the live
        // count.
        Destroy();
        return -1;
    }
    ++gLiveBuffers;
    counted = true;
    return 0;
}

// Can be called repeatedly: the zeroed names and the cleared counted flag make a second call do
// nothing.
void COffscreenBuffer::Destroy()
{
    const SFramebufferCalls& gl = Calls();
    if (counted) --gLiveBuffers;
    counted = false;
    if (framebuffer && gl.Complete()) gl.deleteFramebuffers(1, &framebuffer);
    if (depthStencilBuffer && gl.Complete()) gl.deleteRenderbuffers(1, &depthStencilBuffer);
    if (colorBuffer && gl.Complete()) gl.deleteRenderbuffers(1, &colorBuffer);
    framebuffer = colorBuffer = depthStencilBuffer = 0;
    width = height = 0;
}

void COffscreenBuffer::Bind() const
{
    // A nonzero name implies that Create found the table complete, so the pointer needs no test
    // here.
    if (framebuffer) Calls().bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// Copies the colour buffer into level 0 of the texture bound to GL_TEXTURE_2D, which must already
// have storage of at least width by height. Later drawing does not reach the texture until the
// next call.
bool COffscreenBuffer::BindTexImage(int /*buffer*/)
{
    const SFramebufferCalls& gl = Calls();
    if (!framebuffer || !colorBuffer || !gl.Complete()) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // A frame that samples the buffer it is drawing into reads what it is
    // overwriting: every frame must draw such a pass into another target.
    if (GLuint(previous) == framebuffer) {
        TVK_REPORT("Render target %dx%d sampled while it is drawn into", width, height);
        return false;
    }
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    // The caller's target is put back, so a copy can be made in the middle of another pass.
    gl.bindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return true;
}

// Nothing to release, since the texture holds its own copy of the pixels.
bool COffscreenBuffer::ReleaseTexImage(int /*buffer*/) { return true; }

void COffscreenBuffer::BindWindow()
{
    const SFramebufferCalls& gl = Calls();
    if (gl.Complete()) gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace jrx
