#pragma once
// The picture the frame shows where no window draws: the bars a display of
// another shape than the GUI's leaves beside or above and below its area
// (and the windows' 3D views do not cover). A texture tiled from the
// window's top-left corner at one texel a pixel. Main thread, with the
// desktop's GL context current.
#include <string>

class DesktopWnd;

class CGUIBackdrop {
public:
    ~CGUIBackdrop();

    // The texture file (a format of the texture manager); empty: none, the
    // clear colour shows. Loaded at the next fill.
    void SetTexture(const std::string& file);
    const std::string& GetTexture() const { return file; }

    // Covers what of the client area lies outside `drawn` {x, y from the
    // bottom, width, height} in window pixels (the box around what the
    // shown windows draw), before the windows. Nothing when `drawn` covers
    // the client area.
    void FillAround(DesktopWnd& desktop, const int drawn[4]);
    // Covers what of the client area lies outside the 2D pass's viewport
    // (the bars on an axis the projection keeps to the GUI's area, where no
    // window draws), after the windows, over what a 3D view's clear left
    // there.
    void FillBars(DesktopWnd& desktop);

private:
    // Binds the texture (loading it first); false without one.
    bool Bind(DesktopWnd& desktop);
    // Rectangles {x, y from the bottom, width, height} in window pixels.
    void Fill(DesktopWnd& desktop, const int (*rects)[4], int count);
    void Release();

    std::string file;
    DesktopWnd* loadedFor = nullptr;
    int texture = -1;
    int textureWidth = 0, textureHeight = 0;
    bool failed = false;
};
