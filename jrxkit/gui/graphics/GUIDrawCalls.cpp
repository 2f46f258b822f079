// The replaceable draw call of collected meshes.
#include "jrxkit/gui/graphics/GUIDrawCalls.h"

#include "jrxkit/core/render/GLHeaders.h"

namespace {

// Null selects GUIDrawElementsGL; the pointer is shared by all callers.
GUIDrawElementsFn drawElements = nullptr;

}  // namespace

void GUIDrawElementsGL(int count, int indexSize, const void* indices)
{
    // `count` is the number of indices, three to a triangle. An `indexSize` other than 2 is drawn
    // as 4-byte indices.
    glDrawElements(GL_TRIANGLES, count, indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, indices);
}

void GUIDrawElements(int count, int indexSize, const void* indices)
{
    if (drawElements)
        drawElements(count, indexSize, indices);
    else
        GUIDrawElementsGL(count, indexSize, indices);
}

void SetGUIDrawElements(GUIDrawElementsFn fn) { drawElements = fn; }
