/*
 * Tallies GL calls on their way from the caller to the GL library, in one shared pair of counters.
 * Core functions are redefined here under their own names, so calls linked into the program arrive
 * here first, add to a counter and go on to the definition that dlsym finds next. Extension
 * functions are reached through pointers, so those pointers are replaced by counting functions
 * that forward to the saved originals. Until WrapGLExtensions has run, extension calls go
 * uncounted, while the core functions count from the start.
 */
#include "bench/scene/GLCallCounter.h"

#include <dlfcn.h>

#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLIncludes.h"

namespace {

SGLCallCounts gCounts;

template <class F>
F Real(const char* name)
{
    // RTLD_NEXT searches the libraries after this program; a plain lookup of the name would find
    // the wrapper itself and recurse without end. Each wrapper keeps the result in a static, so
    // the search runs on its first call.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Core entry points: each counts and calls the library's own.
#define VYX_COUNT_GL(kind, name, params, args)                \
    extern "C" void name params                               \
    {                                                         \
        static const auto real = Real<void(*) params>(#name); \
        ++gCounts.kind;                                       \
        real args;                                            \
    }
// An immediate-mode batch adds one to draws at glBegin, however many vertices follow before glEnd.
VYX_COUNT_GL(draws, glDrawElements, (GLenum m, GLsizei c, GLenum t, const void* i), (m, c, t, i))
VYX_COUNT_GL(draws, glDrawArrays, (GLenum m, GLint f, GLsizei c), (m, f, c))
VYX_COUNT_GL(draws, glBegin, (GLenum m), (m))
VYX_COUNT_GL(states, glEnable, (GLenum c), (c))
VYX_COUNT_GL(states, glDisable, (GLenum c), (c))
VYX_COUNT_GL(states, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
VYX_COUNT_GL(states, glColor4fv, (const GLfloat* v), (v))
VYX_COUNT_GL(states, glPushMatrix, (), ())
VYX_COUNT_GL(states, glPopMatrix, (), ())
VYX_COUNT_GL(states, glMultMatrixf, (const GLfloat* m), (m))
VYX_COUNT_GL(states, glBindTexture, (GLenum t, GLuint n), (t, n))
VYX_COUNT_GL(states, glBlendFunc, (GLenum s, GLenum d), (s, d))
VYX_COUNT_GL(states, glAlphaFunc, (GLenum f, GLclampf r), (f, r))
VYX_COUNT_GL(states, glCullFace, (GLenum m), (m))
VYX_COUNT_GL(states, glDepthMask, (GLboolean f), (f))
VYX_COUNT_GL(states, glPolygonMode, (GLenum f, GLenum m), (f, m))
VYX_COUNT_GL(states, glEnableClientState, (GLenum a), (a))
VYX_COUNT_GL(states, glDisableClientState, (GLenum a), (a))
VYX_COUNT_GL(states, glVertexPointer, (GLint s, GLenum t, GLsizei st, const void* p), (s, t, st, p))
VYX_COUNT_GL(states, glNormalPointer, (GLenum t, GLsizei st, const void* p), (t, st, p))
VYX_COUNT_GL(states, glColorPointer, (GLint s, GLenum t, GLsizei st, const void* p), (s, t, st, p))
VYX_COUNT_GL(states, glTexCoordPointer, (GLint s, GLenum t, GLsizei st, const void* p), (s, t, st, p))
VYX_COUNT_GL(states, glTexEnvi, (GLenum t, GLenum p, GLint v), (t, p, v))
#undef VYX_COUNT_GL

namespace {

// Extension pointers: swapped for counting trampolines around the fetched ones.
PFNGLBINDBUFFERARBPROC gBindBuffer;
PFNGLMULTITEXCOORD4FVARBPROC gMultiTexCoord;
PFNGLUSEPROGRAMOBJECTARBPROC gUseProgram;
PFNGLACTIVETEXTUREARBPROC gActiveTexture;
PFNGLCLIENTACTIVETEXTUREARBPROC gClientActiveTexture;

// The saved pointer is not null here, since Wrap installs this function in place of a fetched
// pointer.
void APIENTRY CountBindBuffer(GLenum t, GLuint b) { ++gCounts.states, gBindBuffer(t, b); }
void APIENTRY CountMultiTexCoord(GLenum u, const GLfloat* v) { ++gCounts.states, gMultiTexCoord(u, v); }
void APIENTRY CountUseProgram(GLhandleARB p) { ++gCounts.states, gUseProgram(p); }
void APIENTRY CountActiveTexture(GLenum u) { ++gCounts.states, gActiveTexture(u); }
void APIENTRY CountClientActiveTexture(GLenum u) { ++gCounts.states, gClientActiveTexture(u); }

// Only fetched pointers are wrapped: code tests the others for null.
template <class F>
void Wrap(F& pointer, F& saved, F counting)
{
    // Saving comes first, as the next line overwrites the pointer. A second pass would save the
    // counting function as its own target, and its calls would then recurse without end.
    saved = pointer;
    if (pointer) pointer = counting;
}

}  // namespace

// Handed out by reference, so a caller can reset both counts by assigning a fresh SGLCallCounts.
SGLCallCounts& GLCallCounts() { return gCounts; }

void WrapGLExtensions()
{
    Wrap(jrx::glBindBufferARB, gBindBuffer, &CountBindBuffer);
    Wrap(jrx::glMultiTexCoord4fvARB, gMultiTexCoord, &CountMultiTexCoord);
    Wrap(jrx::glUseProgramObjectARB, gUseProgram, &CountUseProgram);
    Wrap(jrx::glActiveTextureARB, gActiveTexture, &CountActiveTexture);
    Wrap(jrx::glClientActiveTextureARB, gClientActiveTexture, &CountClientActiveTexture);
}
