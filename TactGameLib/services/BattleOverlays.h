#pragma once
// Stand-ins for the battle window's minimap panel and target information
// panel, until "Battle window overlays, minimap panel and radial target
// information panel" builds them: plain controls read from the window
// file's "MINIMAP" and "RADIAL_INFO" blocks that keep what the battle
// window and the input controller ask of them (the loaded minimap, its
// level, orientation and size) and draw nothing of their own. Main thread
// only.
#include <cstdint>
#include <string>

#include "jrxkit/gui/window/GUIControl.h"

class CMiniMapPanel : public CGUIControl {
public:
    explicit CMiniMapPanel(CGUIWnd* parent);
    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    CGUIControl* Clone() const override { return new CMiniMapPanel(*this); }

    // The minimap picture `name` with `levelCount` building levels; shows
    // level 0.
    void Load(const std::string& name, int32_t levelCount);
    const std::string& GetLoadedName() const { return loadedName; }
    int32_t GetLevelCount() const { return levelCount; }
    int32_t GetLevel() const { return level; }
    void SetLevel(int32_t shown) { level = shown; }
    // 0 horizontal, 1 vertical.
    void SetOrientation(int32_t value) { orientation = value; }
    int32_t GetOrientation() const { return orientation; }
    void Redraw() { ++redraws; }
    int32_t GetRedrawCount() const { return redraws; }
    // The controller's size switch.
    void ToggleSize() { large = !large; }
    bool IsLarge() const { return large; }

private:
    std::string loadedName;
    int32_t levelCount = 0;
    int32_t level = 0;
    int32_t orientation = 0;
    int32_t redraws = 0;
    bool large = false;
};

class CRadialInfo : public CGUIControl {
public:
    explicit CRadialInfo(CGUIWnd* parent);
    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    CGUIControl* Clone() const override { return new CRadialInfo(*this); }
};
