#pragma once
// The window program's canvas demo: a GUI window at the bottom of the GUI,
// over its whole area, that draws with the 2D canvas a background gradient
// and two coloured panels in a frame, and with the text renderer a heading
// line in the font table's "Title" font (font 0 when the table has none).
// The demo is laid out for a GUI of 1024 x 768 units: the heading and the
// panels fill its upper part, so that the rich text panel can lie on the
// right panel and the control gallery below the panels (kFreeTop).
#include <memory>

#include "jrxkit/gui/window/GUIWnd.h"

namespace jrx {
class Canvas;
}

class CCanvasDemoWnd : public CGUIWnd {
public:
    static constexpr int kGuiWidth = 1024, kGuiHeight = 768;
    // The right panel, where the rich text panel goes: left, top, width,
    // height in GUI units.
    static constexpr int kRightPanel[4] = {532, 64, 380, 232};
    // The first row below the panels' frame that the demo leaves free.
    static constexpr int kFreeTop = 316;
    // The heading's colour, red, green and blue from 0 to 1.
    static constexpr float kHeadingColor[3] = {1.0f, 0.9f, 0.6f};

    // Builds both canvases on `desktop`'s vertex arrays.
    explicit CCanvasDemoWnd(DesktopWnd* desktop);
    ~CCanvasDemoWnd() override;

    void Render() override;
    // Where the heading is drawn: left, top, width, height in GUI units
    // (all 0 when the desktop has no text renderer).
    void GetHeadingRect(int rect[4]) const;

private:
    // The heading's font; needs the desktop's text renderer.
    int HeadingFont() const;
    void DrawHeading() const;

    // A canvas draws its gradients after its flat colours, so the
    // background gradient has a canvas of its own that is drawn first.
    std::unique_ptr<jrx::Canvas> background;
    std::unique_ptr<jrx::Canvas> panels;
};
