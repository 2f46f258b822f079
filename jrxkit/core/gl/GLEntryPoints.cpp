/*
 * Defines the pointers of the entry point list, null at first.
 */
#include "jrxkit/core/gl/GLEntryPoints.h"

namespace jrx {

#define JRX_DEFINE_GL_ENTRY_POINT(type, name) type name = nullptr;
JRX_GL_ENTRY_POINTS(JRX_DEFINE_GL_ENTRY_POINT)
#undef JRX_DEFINE_GL_ENTRY_POINT

}  // namespace jrx
