#pragma once
// The draw call of collected meshes: every mesh of a pass is drawn by one
// call of GUIDrawElements (triangles, `count` indices of `indexSize` bytes
// from client memory). glDrawElements unless replaced: tests count and
// forward the calls through their own function.
using GUIDrawElementsFn = void (*)(int count, int indexSize, const void* indices);

void GUIDrawElements(int count, int indexSize, const void* indices);
// Null goes back to glDrawElements.
void SetGUIDrawElements(GUIDrawElementsFn fn);
// The plain GL call.
void GUIDrawElementsGL(int count, int indexSize, const void* indices);
