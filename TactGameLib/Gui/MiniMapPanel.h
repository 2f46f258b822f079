#pragma once
// CMiniMapPanel: the battle's minimap (window-file keyword "MINIMAP" inside
// the battle window). It shows the picture of the building level on view,
// as drawn (the plain view) or turned by 90 degrees (the turned view), with
// marks for the units the player sees, the items on the ground and the
// areas the mission has shown, the ground outline of what the camera sees
// and the camera icon; a click on the map moves the camera there, a click on
// a unit mark selects the unit.
//
// Pictures: "<folder>/<name>#<level>.tga", else "<folder>/<name>.tga", one
// per building level; a level without a picture shows the nearest lower
// level's. A map without a level-0 picture, a level-0 picture of width or
// height 0, camera bounds with equal corners in x or y, or a grid whose
// corner fields share a coordinate show no picture, marks or outline and
// take no map clicks (each would divide by zero).
//
// World to view: fx = (x - B.x) / (A.x - B.x), fy = (y - B.y) / (A.y - B.y)
// with the camera bounds A (maximum) and B (minimum); the plain view's pixel
// is (fx w, h (1 - fy)), the turned view's (fy w, fx h). The panel owns the
// pictures; the views show copies of their own. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "VyxLib/database/TutorialIds.h"
#include "jrxkit/core/math/Vector.h"
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace jrx {
class CBasicModel;
}

class CMiniMapPanel : public CGUIControl {
public:
    static constexpr const char* kViewName = "MinimapView";
    static constexpr const char* kUnitMarkName = "ControlUnit";
    static constexpr const char* kItemMarkName = "ControlItem";
    static constexpr int kMaxTurnedHeight = 480;
    static constexpr int kStartSize = 100;
    static constexpr float kFarRay = 1000.0f;
    static constexpr int kEdgeWidth = 5;
    static constexpr int kClickTutorial = tiTMinimap;
    static constexpr float kLookAtRaise = 200.0f;

    // One level's picture as drawn and turned (null: none); the panel takes
    // both over (one hold each, released through their manager).
    struct SLevelPictures {
        jrx::CBasicModel* plain = nullptr;
        jrx::CBasicModel* turned = nullptr;
    };
    struct SSize {
        int width = kStartSize, height = kStartSize;
    };

    explicit CMiniMapPanel(CGUIWnd* parent);
    // Copies the settings; the copy loads its own pictures and makes its own views.
    CMiniMapPanel(const CMiniMapPanel& other);
    ~CMiniMapPanel() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    // True for "CMiniMapPanel" and "CGUIControl", else the engine's chain.
    bool IsKindOf(const char* name) const override;
    CGUIControl* Clone() const override;
    // The control's post-load, then InitViews.
    void PostLoad() override;
    // Every frame (the update pass): marks, then the camera outline, while
    // a current view exists.
    void UpdateHook() override;
    // The engine's drawing, then the camera outline's four edges.
    void Render() override;
    bool ResizeBy(int dx, int dy, int dw, int dh, bool start) override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;

    // The two views, the camera icon and the outline texture.
    void InitViews();
    // The pictures of `name` for `levelCount` levels (at least 1); nothing
    // when `name` is the one loaded. True.
    bool Load(const std::string& name, int32_t levelCount);
    // The same with pictures already made (tools and tests), one per level,
    // taken over by the panel.
    void Load(const std::string& name, const std::vector<SLevelPictures>& pictures);
    const std::string& GetLoadedName() const { return mapName; }
    // Clamped to the levels; the nearest lower level with a picture shows.
    void SetLevel(int32_t level);
    int32_t GetLevel() const { return level; }
    // 0 horizontal, 1 vertical: the view and the parent's height.
    void SetOrientation(int32_t orientation);
    // The orientation that shows the current view.
    int32_t GetOrientation() const;
    void SetIgnoreClick(bool on) { ignoreClick = on; }
    bool IsIgnoringClicks() const { return ignoreClick; }

    // Pixels of the current view for a world point; false when it is off
    // the map or the map cannot place points.
    bool WorldToView(float x, float y, int& px, int& py) const;
    // The same pixel, wherever it lies; (0, 0) when the bounds have equal corners.
    jrx::SVec2 ViewPixel(float x, float y) const;
    // The battle's world point under a view pixel (x, y, height of the hit
    // field, raised by kLookAtRaise); false when the map takes no clicks.
    bool ViewToWorld(int px, int py, jrx::SVec3& point);
    // A left release at absolute (x, y) over the current view.
    void OnMapClick(int x, int y);
    // A left release on a unit mark.
    void OnUnitMarkClick(const CGUIWnd* mark);
    void UpdateMarks();
    void UpdateCameraOutline();

    CGUIControl* GetPlainView() const { return plainView; }
    CGUIControl* GetTurnedView() const { return turnedView; }
    CGUIControl* GetCurrentView() const { return currentView; }
    CGUIControl* GetCameraIcon() const { return cameraIcon; }
    bool IsTurned() const { return turned; }
    bool IsPortrait() const { return portrait; }
    bool TakesClicks() const;
    const std::vector<CGUIControl*>& GetMarks() const { return marks; }
    bool IsOutlineValid() const { return outlineValid; }
    // Camera, far +, far -, near +, near - in view pixels.
    const jrx::SVec2* GetOutline() const { return outline; }
    float GetReferenceHeight() const { return referenceHeight; }
    // The mark of `unitId` among the marks in use, null when none.
    CGUIControl* FindUnitMark(int32_t unitId) const;

private:
    void InitHandlers();
    void ReleasePictures();
    void ReadBattleGeometry();
    // The height the parent needs for the panel's width on `turnedView`.
    int FittedHeight(bool turnedView) const;
    void FitViews();
    void ShowPicturesOf(int32_t shownLevel);
    // The next free mark (made when all are in use), named `name`, shown
    // and centred on the view pixel (px, py).
    CGUIControl* NextMark(const char* name, int px, int py);
    void DrawOutline() const;

    CGUIEventHandlerTable handlers;
    std::string mapName;
    std::vector<jrx::CBasicModel*> plainPictures;
    std::vector<jrx::CBasicModel*> turnedPictures;
    CGUIControl* plainView = nullptr;
    CGUIControl* turnedView = nullptr;
    CGUIControl* currentView = nullptr;
    SSize plainSize, turnedSize;
    bool portrait = false;
    bool turned = false;
    bool ignoreClick = false;
    int32_t level = -1;
    jrx::SVec2 worldCorners[2] = {};
    jrx::SVec3 boundsA{0.0f, 0.0f, 0.0f}, boundsB{0.0f, 0.0f, 0.0f};
    float referenceHeight = 0.0f;
    float lastClickHeight = 0.0f;
    bool outlineValid = false;
    jrx::SVec2 outline[5] = {};
    CGUIControl* cameraIcon = nullptr;
    jrx::CBasicModel* outlineTexture = nullptr;
    std::vector<CGUIControl*> marks;
    std::vector<int32_t> markUnitIds;  // beside `marks`: the unit a mark shows, -1 none
    size_t marksUsed = 0;
};
