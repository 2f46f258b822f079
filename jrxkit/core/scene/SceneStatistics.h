#pragma once
// The text overlay the scene statistics are shown in: lines of wide text
// added, changed, shown, hidden and removed by id. The main window's is the
// diagnostics overlay of its GUI manager; a scene may be given another
// (UScene::SetTextOverlay). Main thread only.
namespace jrx {

class ITextOverlay {
public:
    virtual ~ITextOverlay() = default;
    // A new shown line with `text`; its id, or -1 when none could be made.
    virtual int AddLine(const char16_t* text) = 0;
    virtual void SetLineText(int id, const char16_t* text) = 0;
    virtual void ShowLine(int id, bool show) = 0;
    virtual void RemoveLine(int id) = 0;
};

// The main window's text overlay (core/desktop/MainTextOverlay.cpp); null
// without an application, a main window or its GUI manager.
ITextOverlay* MainWindowTextOverlay();

}  // namespace jrx
