/*
 * Finds out which OpenGL and window-system extensions the context offers and loads the functions
 * that belong to them. Init reads the strings of the current context, derives a window-system list
 * from them and stores copies of both through InitFromStrings. Nothing is flagged or loaded at
 * that point: IsSupported, asked by name, searches both lists, sets the flag of a known extension
 * and fetches its entry points into the global function pointers. Has only reads those flags, so
 * it answers true for an extension only after IsSupported has found it.
 */
#include "jrxkit/core/gl/GLExtensions.h"

#include "jrxkit/core/gl/GLEntryPoints.h"
#include "platform/window/Window.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

namespace jrx {
namespace {

// One function to load: the name to ask the driver for and the global pointer that receives the
// address. The pointers have many different function types, so the tables hold their addresses
// cast to void** and FetchEntryPoints writes them bytewise.
struct SEntryPoint {
    // Has to be the exact exported name, since it is passed on unchanged to
    // plat::GetGLProcAddress.
    const char* name;
    // Address of the global pointer itself, not of the function. The pointer is filled by the
    // fetch, so copies taken earlier keep the old value.
    void** slot;
};

// Entry points fetched per extension; the window-system extensions have
// none here, since pixel buffers and render-to-texture are framebuffer
// objects that the windows drive themselves.
const SEntryPoint kEXTcompiledvertexarray[] = {
    {"glLockArraysEXT", reinterpret_cast<void**>(&glLockArraysEXT)},
    {"glUnlockArraysEXT", reinterpret_cast<void**>(&glUnlockArraysEXT)},
};
// The calls exist per component count, component type and scalar or array form, as in
// glMultiTexCoord2fvARB for two floats from an array. Each row has to pair a name with the pointer
// of the same name: the casts remove the type, so the compiler would accept a swapped pair.
const SEntryPoint kARBmultitexture[] = {
    {"glActiveTextureARB", reinterpret_cast<void**>(&glActiveTextureARB)},
    {"glClientActiveTextureARB", reinterpret_cast<void**>(&glClientActiveTextureARB)},
    {"glMultiTexCoord1dARB", reinterpret_cast<void**>(&glMultiTexCoord1dARB)},
    {"glMultiTexCoord1dvARB", reinterpret_cast<void**>(&glMultiTexCoord1dvARB)},
    {"glMultiTexCoord1fARB", reinterpret_cast<void**>(&glMultiTexCoord1fARB)},
    {"glMultiTexCoord1fvARB", reinterpret_cast<void**>(&glMultiTexCoord1fvARB)},
    {"glMultiTexCoord1iARB", reinterpret_cast<void**>(&glMultiTexCoord1iARB)},
    {"glMultiTexCoord1ivARB", reinterpret_cast<void**>(&glMultiTexCoord1ivARB)},
    {"glMultiTexCoord1sARB", reinterpret_cast<void**>(&glMultiTexCoord1sARB)},
    {"glMultiTexCoord1svARB", reinterpret_cast<void**>(&glMultiTexCoord1svARB)},
    {"glMultiTexCoord2dARB", reinterpret_cast<void**>(&glMultiTexCoord2dARB)},
    {"glMultiTexCoord2dvARB", reinterpret_cast<void**>(&glMultiTexCoord2dvARB)},
    {"glMultiTexCoord2fARB", reinterpret_cast<void**>(&glMultiTexCoord2fARB)},
    {"glMultiTexCoord2fvARB", reinterpret_cast<void**>(&glMultiTexCoord2fvARB)},
    {"glMultiTexCoord2iARB", reinterpret_cast<void**>(&glMultiTexCoord2iARB)},
    {"glMultiTexCoord2ivARB", reinterpret_cast<void**>(&glMultiTexCoord2ivARB)},
    {"glMultiTexCoord2sARB", reinterpret_cast<void**>(&glMultiTexCoord2sARB)},
    {"glMultiTexCoord2svARB", reinterpret_cast<void**>(&glMultiTexCoord2svARB)},
    {"glMultiTexCoord3dARB", reinterpret_cast<void**>(&glMultiTexCoord3dARB)},
    {"glMultiTexCoord3dvARB", reinterpret_cast<void**>(&glMultiTexCoord3dvARB)},
    {"glMultiTexCoord3fARB", reinterpret_cast<void**>(&glMultiTexCoord3fARB)},
    {"glMultiTexCoord3fvARB", reinterpret_cast<void**>(&glMultiTexCoord3fvARB)},
    {"glMultiTexCoord3iARB", reinterpret_cast<void**>(&glMultiTexCoord3iARB)},
    {"glMultiTexCoord3ivARB", reinterpret_cast<void**>(&glMultiTexCoord3ivARB)},
    {"glMultiTexCoord3sARB", reinterpret_cast<void**>(&glMultiTexCoord3sARB)},
    {"glMultiTexCoord3svARB", reinterpret_cast<void**>(&glMultiTexCoord3svARB)},
    {"glMultiTexCoord4dARB", reinterpret_cast<void**>(&glMultiTexCoord4dARB)},
    {"glMultiTexCoord4dvARB", reinterpret_cast<void**>(&glMultiTexCoord4dvARB)},
    {"glMultiTexCoord4fARB", reinterpret_cast<void**>(&glMultiTexCoord4fARB)},
    {"glMultiTexCoord4fvARB", reinterpret_cast<void**>(&glMultiTexCoord4fvARB)},
    {"glMultiTexCoord4iARB", reinterpret_cast<void**>(&glMultiTexCoord4iARB)},
    {"glMultiTexCoord4ivARB", reinterpret_cast<void**>(&glMultiTexCoord4ivARB)},
    {"glMultiTexCoord4sARB", reinterpret_cast<void**>(&glMultiTexCoord4sARB)},
    {"glMultiTexCoord4svARB", reinterpret_cast<void**>(&glMultiTexCoord4svARB)},
};
// Also serves GL_EXT_texture_compression_s3tc, which has no table in kKnown because it adds
// formats for these calls and no functions of its own. Whoever uploads S3TC data must therefore
// have had GL_ARB_texture_compression found through IsSupported.
const SEntryPoint kARBtexturecompression[] = {
    {"glCompressedTexImage3DARB", reinterpret_cast<void**>(&glCompressedTexImage3DARB)},
    {"glCompressedTexImage2DARB", reinterpret_cast<void**>(&glCompressedTexImage2DARB)},
    {"glCompressedTexImage1DARB", reinterpret_cast<void**>(&glCompressedTexImage1DARB)},
    {"glCompressedTexSubImage3DARB", reinterpret_cast<void**>(&glCompressedTexSubImage3DARB)},
    {"glCompressedTexSubImage2DARB", reinterpret_cast<void**>(&glCompressedTexSubImage2DARB)},
    {"glCompressedTexSubImage1DARB", reinterpret_cast<void**>(&glCompressedTexSubImage1DARB)},
    {"glGetCompressedTexImageARB", reinterpret_cast<void**>(&glGetCompressedTexImageARB)},
};
// Vertex arrays kept in driver-side object buffers. Element arrays are a separate extension with a
// table of its own, so asking for one of the two leaves the pointers of the other untouched.
const SEntryPoint kATIvertexarrayobject[] = {
    {"glNewObjectBufferATI", reinterpret_cast<void**>(&glNewObjectBufferATI)},
    {"glIsObjectBufferATI", reinterpret_cast<void**>(&glIsObjectBufferATI)},
    {"glUpdateObjectBufferATI", reinterpret_cast<void**>(&glUpdateObjectBufferATI)},
    {"glGetObjectBufferfvATI", reinterpret_cast<void**>(&glGetObjectBufferfvATI)},
    {"glGetObjectBufferivATI", reinterpret_cast<void**>(&glGetObjectBufferivATI)},
    {"glFreeObjectBufferATI", reinterpret_cast<void**>(&glFreeObjectBufferATI)},
    {"glArrayObjectATI", reinterpret_cast<void**>(&glArrayObjectATI)},
    {"glGetArrayObjectfvATI", reinterpret_cast<void**>(&glGetArrayObjectfvATI)},
    {"glGetArrayObjectivATI", reinterpret_cast<void**>(&glGetArrayObjectivATI)},
};
// Draws from an element array that was set with glElementPointerATI. The pointers are loaded under
// GL_ATI_element_array only, independently of the vertex array objects above.
const SEntryPoint kATIelementarray[] = {
    {"glElementPointerATI", reinterpret_cast<void**>(&glElementPointerATI)},
    {"glDrawElementArrayATI", reinterpret_cast<void**>(&glDrawElementArrayATI)},
    {"glDrawRangeElementArrayATI", reinterpret_cast<void**>(&glDrawRangeElementArrayATI)},
};
// GL_NV_vertex_array_range2 has no entry points in kKnown, so these two pointers are loaded only
// when the first extension is asked for by its own name.
const SEntryPoint kNVvertexarrayrange[] = {
    {"glFlushVertexArrayRangeNV", reinterpret_cast<void**>(&glFlushVertexArrayRangeNV)},
    {"glVertexArrayRangeNV", reinterpret_cast<void**>(&glVertexArrayRangeNV)},
};
// Fences are an extension of their own, although they are commonly used together with the vertex
// array range; support for the range does not load them.
const SEntryPoint kNVfence[] = {
    {"glDeleteFencesNV", reinterpret_cast<void**>(&glDeleteFencesNV)},
    {"glGenFencesNV", reinterpret_cast<void**>(&glGenFencesNV)},
    {"glIsFenceNV", reinterpret_cast<void**>(&glIsFenceNV)},
    {"glTestFenceNV", reinterpret_cast<void**>(&glTestFenceNV)},
    {"glGetFenceivNV", reinterpret_cast<void**>(&glGetFenceivNV)},
    {"glFinishFenceNV", reinterpret_cast<void**>(&glFinishFenceNV)},
    {"glSetFenceNV", reinterpret_cast<void**>(&glSetFenceNV)},
};
// One weight call per component type, then the array pointer and glVertexBlendARB. The letters
// follow the OpenGL habit: b, s, i, f and d for signed and floating types, ub, us and ui for
// unsigned ones.
const SEntryPoint kARBvertexblend[] = {
    {"glWeightbvARB", reinterpret_cast<void**>(&glWeightbvARB)},
    {"glWeightsvARB", reinterpret_cast<void**>(&glWeightsvARB)},
    {"glWeightivARB", reinterpret_cast<void**>(&glWeightivARB)},
    {"glWeightfvARB", reinterpret_cast<void**>(&glWeightfvARB)},
    {"glWeightdvARB", reinterpret_cast<void**>(&glWeightdvARB)},
    {"glWeightubvARB", reinterpret_cast<void**>(&glWeightubvARB)},
    {"glWeightusvARB", reinterpret_cast<void**>(&glWeightusvARB)},
    {"glWeightuivARB", reinterpret_cast<void**>(&glWeightuivARB)},
    {"glWeightPointerARB", reinterpret_cast<void**>(&glWeightPointerARB)},
    {"glVertexBlendARB", reinterpret_cast<void**>(&glVertexBlendARB)},
};
// Besides the vertex attributes this holds the calls for program objects, such as
// glProgramStringARB and glBindProgramARB, which GL_ARB_fragment_program uses as well. That
// extension has no table of its own here, so asking for it sets its flag but loads none of them;
// code that uses fragment programs depends on GL_ARB_vertex_program having been found through
// IsSupported first.
const SEntryPoint kARBvertexprogram[] = {
    {"glVertexAttrib1dARB", reinterpret_cast<void**>(&glVertexAttrib1dARB)},
    {"glVertexAttrib1dvARB", reinterpret_cast<void**>(&glVertexAttrib1dvARB)},
    {"glVertexAttrib1fARB", reinterpret_cast<void**>(&glVertexAttrib1fARB)},
    {"glVertexAttrib1fvARB", reinterpret_cast<void**>(&glVertexAttrib1fvARB)},
    {"glVertexAttrib1sARB", reinterpret_cast<void**>(&glVertexAttrib1sARB)},
    {"glVertexAttrib1svARB", reinterpret_cast<void**>(&glVertexAttrib1svARB)},
    {"glVertexAttrib2dARB", reinterpret_cast<void**>(&glVertexAttrib2dARB)},
    {"glVertexAttrib2dvARB", reinterpret_cast<void**>(&glVertexAttrib2dvARB)},
    {"glVertexAttrib2fARB", reinterpret_cast<void**>(&glVertexAttrib2fARB)},
    {"glVertexAttrib2fvARB", reinterpret_cast<void**>(&glVertexAttrib2fvARB)},
    {"glVertexAttrib2sARB", reinterpret_cast<void**>(&glVertexAttrib2sARB)},
    {"glVertexAttrib2svARB", reinterpret_cast<void**>(&glVertexAttrib2svARB)},
    {"glVertexAttrib3dARB", reinterpret_cast<void**>(&glVertexAttrib3dARB)},
    {"glVertexAttrib3dvARB", reinterpret_cast<void**>(&glVertexAttrib3dvARB)},
    {"glVertexAttrib3fARB", reinterpret_cast<void**>(&glVertexAttrib3fARB)},
    {"glVertexAttrib3fvARB", reinterpret_cast<void**>(&glVertexAttrib3fvARB)},
    {"glVertexAttrib3sARB", reinterpret_cast<void**>(&glVertexAttrib3sARB)},
    {"glVertexAttrib3svARB", reinterpret_cast<void**>(&glVertexAttrib3svARB)},
    {"glVertexAttrib4NbvARB", reinterpret_cast<void**>(&glVertexAttrib4NbvARB)},
    {"glVertexAttrib4NivARB", reinterpret_cast<void**>(&glVertexAttrib4NivARB)},
    {"glVertexAttrib4NsvARB", reinterpret_cast<void**>(&glVertexAttrib4NsvARB)},
    {"glVertexAttrib4NubARB", reinterpret_cast<void**>(&glVertexAttrib4NubARB)},
    {"glVertexAttrib4NubvARB", reinterpret_cast<void**>(&glVertexAttrib4NubvARB)},
    {"glVertexAttrib4NuivARB", reinterpret_cast<void**>(&glVertexAttrib4NuivARB)},
    {"glVertexAttrib4NusvARB", reinterpret_cast<void**>(&glVertexAttrib4NusvARB)},
    {"glVertexAttrib4bvARB", reinterpret_cast<void**>(&glVertexAttrib4bvARB)},
    {"glVertexAttrib4dARB", reinterpret_cast<void**>(&glVertexAttrib4dARB)},
    {"glVertexAttrib4dvARB", reinterpret_cast<void**>(&glVertexAttrib4dvARB)},
    {"glVertexAttrib4fARB", reinterpret_cast<void**>(&glVertexAttrib4fARB)},
    {"glVertexAttrib4fvARB", reinterpret_cast<void**>(&glVertexAttrib4fvARB)},
    {"glVertexAttrib4ivARB", reinterpret_cast<void**>(&glVertexAttrib4ivARB)},
    {"glVertexAttrib4sARB", reinterpret_cast<void**>(&glVertexAttrib4sARB)},
    {"glVertexAttrib4svARB", reinterpret_cast<void**>(&glVertexAttrib4svARB)},
    {"glVertexAttrib4ubvARB", reinterpret_cast<void**>(&glVertexAttrib4ubvARB)},
    {"glVertexAttrib4uivARB", reinterpret_cast<void**>(&glVertexAttrib4uivARB)},
    {"glVertexAttrib4usvARB", reinterpret_cast<void**>(&glVertexAttrib4usvARB)},
    {"glVertexAttribPointerARB", reinterpret_cast<void**>(&glVertexAttribPointerARB)},
    {"glEnableVertexAttribArrayARB", reinterpret_cast<void**>(&glEnableVertexAttribArrayARB)},
    {"glDisableVertexAttribArrayARB", reinterpret_cast<void**>(&glDisableVertexAttribArrayARB)},
    {"glProgramStringARB", reinterpret_cast<void**>(&glProgramStringARB)},
    {"glBindProgramARB", reinterpret_cast<void**>(&glBindProgramARB)},
    {"glDeleteProgramsARB", reinterpret_cast<void**>(&glDeleteProgramsARB)},
    {"glGenProgramsARB", reinterpret_cast<void**>(&glGenProgramsARB)},
    {"glProgramEnvParameter4dARB", reinterpret_cast<void**>(&glProgramEnvParameter4dARB)},
    {"glProgramEnvParameter4dvARB", reinterpret_cast<void**>(&glProgramEnvParameter4dvARB)},
    {"glProgramEnvParameter4fARB", reinterpret_cast<void**>(&glProgramEnvParameter4fARB)},
    {"glProgramEnvParameter4fvARB", reinterpret_cast<void**>(&glProgramEnvParameter4fvARB)},
    {"glProgramLocalParameter4dARB", reinterpret_cast<void**>(&glProgramLocalParameter4dARB)},
    {"glProgramLocalParameter4dvARB", reinterpret_cast<void**>(&glProgramLocalParameter4dvARB)},
    {"glProgramLocalParameter4fARB", reinterpret_cast<void**>(&glProgramLocalParameter4fARB)},
    {"glProgramLocalParameter4fvARB", reinterpret_cast<void**>(&glProgramLocalParameter4fvARB)},
    {"glGetProgramEnvParameterdvARB", reinterpret_cast<void**>(&glGetProgramEnvParameterdvARB)},
    {"glGetProgramEnvParameterfvARB", reinterpret_cast<void**>(&glGetProgramEnvParameterfvARB)},
    {"glGetProgramLocalParameterdvARB", reinterpret_cast<void**>(&glGetProgramLocalParameterdvARB)},
    {"glGetProgramLocalParameterfvARB", reinterpret_cast<void**>(&glGetProgramLocalParameterfvARB)},
    {"glGetProgramivARB", reinterpret_cast<void**>(&glGetProgramivARB)},
    {"glGetProgramStringARB", reinterpret_cast<void**>(&glGetProgramStringARB)},
    {"glGetVertexAttribdvARB", reinterpret_cast<void**>(&glGetVertexAttribdvARB)},
    {"glGetVertexAttribfvARB", reinterpret_cast<void**>(&glGetVertexAttribfvARB)},
    {"glGetVertexAttribivARB", reinterpret_cast<void**>(&glGetVertexAttribivARB)},
    {"glGetVertexAttribPointervARB", reinterpret_cast<void**>(&glGetVertexAttribPointervARB)},
};
// Covers the whole life of a buffer, from glGenBuffersARB through filling and mapping to
// glDeleteBuffersARB. The pointers are fetched as one set, so finding the extension once is enough
// for all of them.
const SEntryPoint kARBvertexbufferobject[] = {
    {"glBindBufferARB", reinterpret_cast<void**>(&glBindBufferARB)},
    {"glDeleteBuffersARB", reinterpret_cast<void**>(&glDeleteBuffersARB)},
    {"glGenBuffersARB", reinterpret_cast<void**>(&glGenBuffersARB)},
    {"glIsBufferARB", reinterpret_cast<void**>(&glIsBufferARB)},
    {"glBufferDataARB", reinterpret_cast<void**>(&glBufferDataARB)},
    {"glBufferSubDataARB", reinterpret_cast<void**>(&glBufferSubDataARB)},
    {"glGetBufferSubDataARB", reinterpret_cast<void**>(&glGetBufferSubDataARB)},
    {"glMapBufferARB", reinterpret_cast<void**>(&glMapBufferARB)},
    {"glUnmapBufferARB", reinterpret_cast<void**>(&glUnmapBufferARB)},
    {"glGetBufferParameterivARB", reinterpret_cast<void**>(&glGetBufferParameterivARB)},
    {"glGetBufferPointervARB", reinterpret_cast<void**>(&glGetBufferPointervARB)},
};
// Both calls draw several primitives at once, from arrays or through indices.
const SEntryPoint kEXTmultidrawarrays[] = {
    {"glMultiDrawArraysEXT", reinterpret_cast<void**>(&glMultiDrawArraysEXT)},
    {"glMultiDrawElementsEXT", reinterpret_cast<void**>(&glMultiDrawElementsEXT)},
};
// Selects the face that later stencil calls apply to. GL_EXT_stencil_wrap only adds stencil
// operations and therefore has no entry points in kKnown.
const SEntryPoint kEXTstenciltwoside[] = {
    {"glActiveStencilFaceEXT", reinterpret_cast<void**>(&glActiveStencilFaceEXT)},
};
// A table with a single row is kept as an array like the others, so that kKnown can take its
// address and std::size in the same way.
const SEntryPoint kEXTblendcolor[] = {
    {"glBlendColorEXT", reinterpret_cast<void**>(&glBlendColorEXT)},
};
// Separate factors for colour and alpha; a different extension from the blend colour above, with
// its own flag.
const SEntryPoint kEXTblendfuncseparate[] = {
    {"glBlendFuncSeparateEXT", reinterpret_cast<void**>(&glBlendFuncSeparateEXT)},
};
// glBlendEquationEXT also selects the modes of GL_EXT_blend_subtract. That extension is listed
// without entry points, so the pointer is filled only when GL_EXT_blend_minmax is asked for.
const SEntryPoint kEXTblendminmax[] = {
    {"glBlendEquationEXT", reinterpret_cast<void**>(&glBlendEquationEXT)},
};
// The shared part of the GLSL interface: creating, compiling and linking objects, setting uniforms
// and reading logs. GL_ARB_vertex_shader adds only its attribute calls, and GL_ARB_fragment_shader
// and GL_ARB_shading_language_100 add none, so shader code needs GL_ARB_shader_objects to have
// been found through IsSupported whichever stage it uses.
const SEntryPoint kARBshaderobjects[] = {
    {"glDeleteObjectARB", reinterpret_cast<void**>(&glDeleteObjectARB)},
    {"glGetHandleARB", reinterpret_cast<void**>(&glGetHandleARB)},
    {"glDetachObjectARB", reinterpret_cast<void**>(&glDetachObjectARB)},
    {"glCreateShaderObjectARB", reinterpret_cast<void**>(&glCreateShaderObjectARB)},
    {"glShaderSourceARB", reinterpret_cast<void**>(&glShaderSourceARB)},
    {"glCompileShaderARB", reinterpret_cast<void**>(&glCompileShaderARB)},
    {"glCreateProgramObjectARB", reinterpret_cast<void**>(&glCreateProgramObjectARB)},
    {"glAttachObjectARB", reinterpret_cast<void**>(&glAttachObjectARB)},
    {"glLinkProgramARB", reinterpret_cast<void**>(&glLinkProgramARB)},
    {"glUseProgramObjectARB", reinterpret_cast<void**>(&glUseProgramObjectARB)},
    {"glValidateProgramARB", reinterpret_cast<void**>(&glValidateProgramARB)},
    {"glUniform1fARB", reinterpret_cast<void**>(&glUniform1fARB)},
    {"glUniform1iARB", reinterpret_cast<void**>(&glUniform1iARB)},
    {"glUniform2fARB", reinterpret_cast<void**>(&glUniform2fARB)},
    {"glUniform2iARB", reinterpret_cast<void**>(&glUniform2iARB)},
    {"glUniform3fARB", reinterpret_cast<void**>(&glUniform3fARB)},
    {"glUniform3iARB", reinterpret_cast<void**>(&glUniform3iARB)},
    {"glUniform4fARB", reinterpret_cast<void**>(&glUniform4fARB)},
    {"glUniform4iARB", reinterpret_cast<void**>(&glUniform4iARB)},
    {"glUniform1fvARB", reinterpret_cast<void**>(&glUniform1fvARB)},
    {"glUniform1ivARB", reinterpret_cast<void**>(&glUniform1ivARB)},
    {"glUniform2fvARB", reinterpret_cast<void**>(&glUniform2fvARB)},
    {"glUniform2ivARB", reinterpret_cast<void**>(&glUniform2ivARB)},
    {"glUniform3fvARB", reinterpret_cast<void**>(&glUniform3fvARB)},
    {"glUniform3ivARB", reinterpret_cast<void**>(&glUniform3ivARB)},
    {"glUniform4fvARB", reinterpret_cast<void**>(&glUniform4fvARB)},
    {"glUniform4ivARB", reinterpret_cast<void**>(&glUniform4ivARB)},
    {"glUniformMatrix2fvARB", reinterpret_cast<void**>(&glUniformMatrix2fvARB)},
    {"glUniformMatrix3fvARB", reinterpret_cast<void**>(&glUniformMatrix3fvARB)},
    {"glUniformMatrix4fvARB", reinterpret_cast<void**>(&glUniformMatrix4fvARB)},
    {"glGetObjectParameterfvARB", reinterpret_cast<void**>(&glGetObjectParameterfvARB)},
    {"glGetObjectParameterivARB", reinterpret_cast<void**>(&glGetObjectParameterivARB)},
    {"glGetInfoLogARB", reinterpret_cast<void**>(&glGetInfoLogARB)},
    {"glGetAttachedObjectsARB", reinterpret_cast<void**>(&glGetAttachedObjectsARB)},
    {"glGetUniformLocationARB", reinterpret_cast<void**>(&glGetUniformLocationARB)},
    {"glGetActiveUniformARB", reinterpret_cast<void**>(&glGetActiveUniformARB)},
    {"glGetUniformfvARB", reinterpret_cast<void**>(&glGetUniformfvARB)},
    {"glGetUniformivARB", reinterpret_cast<void**>(&glGetUniformivARB)},
    {"glGetShaderSourceARB", reinterpret_cast<void**>(&glGetShaderSourceARB)},
};
// Only the calls that tie attribute names to locations. The arrays behind those locations are set
// through glVertexAttribPointerARB, which is loaded with GL_ARB_vertex_program.
const SEntryPoint kARBvertexshader[] = {
    {"glBindAttribLocationARB", reinterpret_cast<void**>(&glBindAttribLocationARB)},
    {"glGetActiveAttribARB", reinterpret_cast<void**>(&glGetActiveAttribARB)},
    {"glGetAttribLocationARB", reinterpret_cast<void**>(&glGetAttribLocationARB)},
};
// Results are read with the two glGetQueryObject calls, which differ only in whether the value is
// signed (iv) or unsigned (uiv).
const SEntryPoint kARBocclusionquery[] = {
    {"glGenQueriesARB", reinterpret_cast<void**>(&glGenQueriesARB)},
    {"glDeleteQueriesARB", reinterpret_cast<void**>(&glDeleteQueriesARB)},
    {"glIsQueryARB", reinterpret_cast<void**>(&glIsQueryARB)},
    {"glBeginQueryARB", reinterpret_cast<void**>(&glBeginQueryARB)},
    {"glEndQueryARB", reinterpret_cast<void**>(&glEndQueryARB)},
    {"glGetQueryivARB", reinterpret_cast<void**>(&glGetQueryivARB)},
    {"glGetQueryObjectivARB", reinterpret_cast<void**>(&glGetQueryObjectivARB)},
    {"glGetQueryObjectuivARB", reinterpret_cast<void**>(&glGetQueryObjectuivARB)},
};
// This pointer is loaded separately from glCompressedTexImage3DARB, which belongs to the table of
// GL_ARB_texture_compression.
const SEntryPoint kEXTtexture3D[] = {
    {"glTexImage3DEXT", reinterpret_cast<void**>(&glTexImage3DEXT)},
};
// Only the coverage call is loaded here. The related window-system name, WGL_ARB_multisample, is
// not in kKnown, so it can be found by name but has neither flag nor table.
const SEntryPoint kARBmultisample[] = {
    {"glSampleCoverageARB", reinterpret_cast<void**>(&glSampleCoverageARB)},
};

// Connects a name with the functions to load for it. The position in kKnown supplies the number,
// so the struct itself stores none.
struct SKnownExtension {
    // Compared as a whole, with case, both against the tokens of the lists and against the name
    // passed to IsSupported.
    const char* name;
    // Null for an extension that loads nothing; entryPointCount is then 0 and the pointer is never
    // followed.
    const SEntryPoint* entryPoints;
    // Taken with std::size from the same table, so rows can be added to a table without touching
    // this number.
    size_t entryPointCount;
};

// In flag order: entry i is flag i + 1.
const SKnownExtension kKnown[] = {
    {"GL_EXT_compiled_vertex_array", kEXTcompiledvertexarray, std::size(kEXTcompiledvertexarray)},
    {"GL_ARB_multitexture", kARBmultitexture, std::size(kARBmultitexture)},
    {"GL_ARB_texture_env_combine", nullptr, 0},
    {"GL_EXT_bgra", nullptr, 0},
    {"GL_ARB_texture_env_dot3", nullptr, 0},
    {"GL_ARB_texture_compression", kARBtexturecompression, std::size(kARBtexturecompression)},
    {"GL_EXT_texture_compression_s3tc", nullptr, 0},
    {"GL_ATI_vertex_array_object", kATIvertexarrayobject, std::size(kATIvertexarrayobject)},
    {"GL_ATI_element_array", kATIelementarray, std::size(kATIelementarray)},
    {"GL_NV_vertex_array_range", kNVvertexarrayrange, std::size(kNVvertexarrayrange)},
    {"GL_NV_vertex_array_range2", nullptr, 0},
    {"GL_NV_fence", kNVfence, std::size(kNVfence)},
    {"GL_ARB_vertex_blend", kARBvertexblend, std::size(kARBvertexblend)},
    {"GL_ARB_vertex_program", kARBvertexprogram, std::size(kARBvertexprogram)},
    {"GL_ARB_texture_cube_map", nullptr, 0},
    {"GL_ARB_fragment_program", nullptr, 0},
    {"GL_ARB_vertex_buffer_object", kARBvertexbufferobject, std::size(kARBvertexbufferobject)},
    {"GL_EXT_multi_draw_arrays", kEXTmultidrawarrays, std::size(kEXTmultidrawarrays)},
    {"GL_EXT_stencil_wrap", nullptr, 0},
    {"GL_EXT_stencil_two_side", kEXTstenciltwoside, std::size(kEXTstenciltwoside)},
    {"WGL_ARB_pbuffer", nullptr, 0},
    {"WGL_ARB_pixel_format", nullptr, 0},
    {"WGL_ARB_render_texture", nullptr, 0},
    {"GL_EXT_blend_color", kEXTblendcolor, std::size(kEXTblendcolor)},
    {"GL_EXT_blend_func_separate", kEXTblendfuncseparate, std::size(kEXTblendfuncseparate)},
    {"GL_EXT_blend_minmax", kEXTblendminmax, std::size(kEXTblendminmax)},
    {"GL_EXT_blend_subtract", nullptr, 0},
    {"GL_EXT_texture_filter_anisotropic", nullptr, 0},
    {"GL_ARB_depth_texture", nullptr, 0},
    {"GL_ARB_shadow", nullptr, 0},
    {"WGL_NV_render_depth_texture", nullptr, 0},
    {"GL_ARB_shader_objects", kARBshaderobjects, std::size(kARBshaderobjects)},
    {"GL_ARB_vertex_shader", kARBvertexshader, std::size(kARBvertexshader)},
    {"GL_ARB_fragment_shader", nullptr, 0},
    {"GL_ARB_shading_language_100", nullptr, 0},
    {"GL_ARB_texture_non_power_of_two", nullptr, 0},
    {"GL_ARB_occlusion_query", kARBocclusionquery, std::size(kARBocclusionquery)},
    {"GL_EXT_texture3D", kEXTtexture3D, std::size(kEXTtexture3D)},
    {"GL_ARB_point_sprite", nullptr, 0},
    {"WGL_ATI_pixel_format_float", nullptr, 0},
    {"GL_ATI_texture_float", nullptr, 0},
    {"GL_ARB_multisample", kARBmultisample, std::size(kARBmultisample)},
};
// The numbers start at 1, so the last valid one equals gleCount and the table must have exactly
// that many rows. This catches a missing or extra row, but not two rows in the wrong order: those
// would make GetExtensionName and Has answer for the wrong extension.
static_assert(std::size(kKnown) == gleCount);

// Allocated with malloc because InitFromStrings and the destructor release the copies with
// std::free. Null comes back for null text and also when memory runs out; HasToken treats such a
// list as one without tokens.
char* CopyText(const char* text)
{
    if (!text) return nullptr;
    const size_t length = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(length));
    if (copy) std::memcpy(copy, text, length);
    return copy;
}

// Whole blank-separated tokens only: "GL_ARB_multitexture" is not found in
// "GL_ARB_multitexture_extra".
bool HasToken(const char* list, std::string_view name)
{
    // An empty name could never equal a token, as tokens have at least one character; a null list
    // occurs when no window-system string was given.
    if (!list || name.empty()) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        // Skips any number of blanks. For "GL_A  GL_B" the first pass compares "GL_A", and the
        // second drops two blanks and compares "GL_B".
        const size_t start = rest.find_first_not_of(' ');
        // Only blanks were left, as after a list that ends with a blank.
        if (start == std::string_view::npos) return false;
        rest.remove_prefix(start);
        // The last token has no blank after it; find then gives npos, and the minimum turns that
        // into the remaining length.
        const size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == name) return true;
        // Removes at least one character, since rest starts with a non-blank here, so the loop
        // comes to an end.
        rest.remove_prefix(end);
    }
    return false;
}

// Loads the functions of one extension into their global pointers. An extension without a table
// has the count 0, so the loop body does not run. Calling it again simply looks the addresses up
// once more and overwrites the pointers.
void FetchEntryPoints(const SKnownExtension& extension)
{
    for (size_t i = 0; i < extension.entryPointCount; ++i) {
        void* address = plat::GetGLProcAddress(extension.entryPoints[i].name);
        // Copied bytewise because the target is really a function pointer: writing it through a
        // void* lvalue would break the aliasing rules. This relies on both kinds of pointer having
        // the same size.
        std::memcpy(extension.entryPoints[i].slot, &address, sizeof address);
    }
}

}  // namespace

const char* GetExtensionName(EGLExtension extension)
{
    // Number 0 and anything above gleCount give null. Number 2 reads row 1, "GL_ARB_multitexture".
    return extension >= 1 && extension <= gleCount ? kKnown[extension - 1].name : nullptr;
}

// Composes a list of window-system extensions from what the context itself reports, in the
// blank-separated form that HasToken expects. For version 2 with "GL_EXT_framebuffer_object
// GL_ARB_multisample" the result is the two fixed names followed by WGL_ARB_multisample,
// WGL_ARB_pbuffer and WGL_ARB_render_texture. A null glExtensions counts as an empty list, so only
// the version then decides.
std::string BuildWindowSystemExtensions(const char* glExtensions, int majorVersion)
{
    // Framebuffer objects belong to OpenGL itself from version 3 on, so a context of that version
    // may leave the extension names out.
    const bool framebuffers = majorVersion >= 3 || HasToken(glExtensions, "GL_ARB_framebuffer_object") ||
                              HasToken(glExtensions, "GL_EXT_framebuffer_object");
    // Pixel formats are always chosen (through the window layer's
    // attributes); the rest follows what the context can draw into.
    std::string list = "WGL_ARB_extensions_string WGL_ARB_pixel_format";
    // Each appended piece starts with a blank; without it the name would merge with the one before
    // and neither would be found as a token.
    if (HasToken(glExtensions, "GL_ARB_multisample")) list += " WGL_ARB_multisample";
    if (framebuffers) {
        list += " WGL_ARB_pbuffer WGL_ARB_render_texture";
        // Rendering into depth or float textures is listed only inside this branch, because it
        // needs a framebuffer object to draw into.
        if (HasToken(glExtensions, "GL_ARB_depth_texture") || majorVersion >= 3) list += " WGL_NV_render_depth_texture";
        if (HasToken(glExtensions, "GL_ARB_texture_float") || HasToken(glExtensions, "GL_ATI_texture_float"))
            list += " WGL_ATI_pixel_format_float";
    }
    return list;
}

CGLExtensions::CGLExtensions() = default;

CGLExtensions::~CGLExtensions()
{
    // Both strings come from CopyText, that is from malloc, so they must not be released with
    // delete.
    std::free(glExtensions);
    std::free(wglExtensions);
}

// Needs a current OpenGL context, as glGetString answers for that one; the window argument is not
// used. The window-system list is built here and not queried from the system.
void CGLExtensions::Init(plat::Window*)
{
    // Null is possible: a core profile context does not accept GL_EXTENSIONS in glGetString. The
    // list is then taken as empty.
    const char* gl = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atoi stops at the first character that is not a digit, so "2.1.0" gives 2. Without a version
    // string the lowest major version is assumed, which claims no built-in framebuffers.
    const int major = version ? std::atoi(version) : 1;
    // The temporary string lives until the end of the whole statement, and InitFromStrings copies
    // the text, so passing c_str() is enough.
    InitFromStrings(gl ? gl : "", BuildWindowSystemExtensions(gl, major).c_str());
}

// Replaces both lists. The old copies are freed before the new ones are made, so neither argument
// may point into the strings this object already holds.
void CGLExtensions::InitFromStrings(const char* gl, const char* windowSystem)
{
    std::free(glExtensions);
    std::free(wglExtensions);
    // A null OpenGL list becomes "", while a null window-system list stays null and is recorded as
    // such in hasWglExtensionString.
    glExtensions = CopyText(gl ? gl : "");
    wglExtensions = CopyText(windowSystem);
    hasWglExtensionString = windowSystem ? 1 : 0;
}

// Answers whether the name stands in either list and, for an extension in kKnown, also makes it
// usable by setting its flag and loading its functions. Call it before Has and before using any of
// the pointers. Each successful call loads the functions again.
bool CGLExtensions::IsSupported(const char* name)
{
    if (!name) return false;
    // Both lists are searched for any name, so the caller does not have to know whether it belongs
    // to OpenGL or to the window system.
    if (!HasToken(glExtensions, name) && !HasToken(wglExtensions, name)) return false;
    for (size_t i = 0; i < std::size(kKnown); ++i) {
        // A listed name without a row in kKnown runs through the whole loop and still gives true:
        // "WGL_ARB_extensions_string" is found, yet gets no flag.
        if (std::strcmp(kKnown[i].name, name) != 0) continue;
        // Row i belongs to number i + 1, so finding "GL_ARB_multitexture" in row 1 sets flags[2].
        flags[i + 1] = 1;
        FetchEntryPoints(kKnown[i]);
        break;
    }
    return true;
}

bool CGLExtensions::Has(EGLExtension extension) const
{
    // The range is tested before flags is indexed. False can mean that the extension is absent or
    // that nobody has asked IsSupported for it yet.
    return extension >= 1 && extension <= gleCount && flags[extension] != 0;
}

}  // namespace jrx
