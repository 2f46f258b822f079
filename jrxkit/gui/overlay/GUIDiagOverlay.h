#pragma once
// The diagnostics overlay: developer information drawn over the finished
// frame. An info line across the top of the screen carries the program's
// title line at the left, an optional centred text and the frames-per-second
// figure at the right; below it, keyed message rows that any part of the
// system adds and updates. Texts are rasterised with font 0 into 8-bit alpha
// textures only when they change, so an unchanged frame draws a few quads.
// The window manager owns the single overlay, draws it after the windows
// and toggles its parts from the keyboard. Main thread only; Render needs
// the desktop's context current.
#include <cstdint>
#include <map>
#include <string>

#include "jrxkit/core/scene/SceneStatistics.h"

class DesktopWnd;
class FontManager;

namespace jrx {
class CTextureManager;
}

struct CGUIDiagRow {
    int32_t slot = 0;
    int32_t x = 0, y = 0;
    int32_t width = 0;
    int32_t textureWidth = 0;
    std::u16string text;
    int32_t alignment = 0;  // 0 left, 1 centred, 2 right
    bool visible = true;
    bool dirty = true;
    int32_t texture = -1;
};

class CGUIDiagOverlay : public jrx::ITextOverlay {
public:
    static constexpr int kInfoWidth = 1024;
    static constexpr int kInfoHeight = 64;
    static constexpr int kInfoMargin = 10;

    // Reads font 0's line height from the desktop's font manager and creates
    // the info texture "diag msgs" (1024 x 64, 8-bit alpha, zero). Without a
    // desktop, fonts or textures the overlay keeps its switches and draws
    // nothing.
    explicit CGUIDiagOverlay(DesktopWnd* desktop);
    // Releases the info texture and every row's texture.
    ~CGUIDiagOverlay() override;
    CGUIDiagOverlay(const CGUIDiagOverlay&) = delete;
    CGUIDiagOverlay& operator=(const CGUIDiagOverlay&) = delete;

    // A row in the next free slot (slot 0 is the info line's); `width` -1
    // takes the text's width in font 0. The new key, or -1 when the desktop
    // is too short for another row (or there are no fonts or textures).
    int AddRow(const std::u16string& text, int alignment, int width);
    // False when no row has the key.
    bool SetRowVisible(int key, bool visible);
    bool SetRowText(int key, const std::u16string& text);
    // Erases the row and its texture; removing the row in the highest slot
    // frees the slots above the highest still used.
    bool RemoveRow(int key);

    // The text overlay's lines are left-aligned rows as wide as their first
    // text (the scene statistics write theirs here).
    int AddLine(const char16_t* text) override { return AddRow(text, 0, -1); }
    void SetLineText(int id, const char16_t* text) override { SetRowText(id, text); }
    void ShowLine(int id, bool show) override { SetRowVisible(id, show); }
    void RemoveLine(int id) override { RemoveRow(id); }

    void SetTitleText(const std::u16string& text);
    void SetTitleShown(bool on);
    void SetCentreText(const std::u16string& text);
    void SetCentreShown(bool on);
    void ToggleFps();
    void ToggleTitle();
    void ToggleCentre();
    void ToggleRows() { showRows = !showRows; }
    // The number of frames of the last second.
    void SetFps(float value) { fpsValue = value; }

    // Rasterises what changed, then draws the visible rows and the info line.
    void Render();

    // For tests and tools.
    bool IsFpsOn() const { return fpsOn; }
    bool IsTitleOn() const { return titleOn; }
    bool IsCentreOn() const { return centreOn; }
    bool AreRowsShown() const { return showRows; }
    float GetFps() const { return fpsValue; }
    int GetRowCount() const { return rowCount; }
    int GetLineHeight() const { return lineHeight; }
    int GetInfoTexture() const { return infoTexture; }
    const CGUIDiagRow* GetRow(int key) const;
    // The title line as last rasterised (title, patch note, build marker).
    const std::u16string& GetComposedTitle() const { return composedTitle; }
    // The six-character build marker.
    static const char* GetBuildMarker();

private:
    struct SArea {
        int x = 0, width = 0;
    };
    void ReleaseRowTexture(CGUIDiagRow& row);
    uint8_t* InfoPixels(int& pitch) const;
    void ClearArea(const SArea& area);
    int RasteriseInfo(const std::u16string& text, int alignment);
    void UpdateRow(CGUIDiagRow& row);
    void DrawRow(const CGUIDiagRow& row);
    bool UpdateTitle();
    bool UpdateCentre();
    bool UpdateFps();
    void DrawInfoLine();
    std::u16string ComposeTitle() const;

    std::map<int32_t, CGUIDiagRow> rows;
    int32_t lastKey = -1;
    int32_t rowCount = 1;
    int32_t lineHeight = 0;
    int32_t rowTextureHeight = 2;
    int32_t widestRow = 0;
    bool showRows = false;
    DesktopWnd* desktop;
    FontManager* fonts = nullptr;
    jrx::CTextureManager* textures = nullptr;
    int infoTexture = -1;
    std::u16string titleText, centreText, composedTitle;
    bool titleDirty = false, centreDirty = false;
    float fpsValue = 0.0f, fpsDrawn = 0.0f;
    bool fpsOn = false, titleOn = false, centreOn = false;
    bool titleClear = false, centreClear = false, fpsClear = false;
    SArea titleArea, centreArea, fpsArea;
};
