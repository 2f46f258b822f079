#pragma once
// CBaseManagementWnd: the strategic window of the player's base, strategic
// window 2. It draws the base scene (CBaseScene) with a camera the player
// orbits by dragging with the right or middle button and zooms with the
// wheel, and passes left clicks into the scene, which selects buildings and
// places new ones through the base mode (CBaseMode). Over the scene lie a
// panel of people frames above every finished building (cloned from the
// hidden template "ContainerBuildingSlots", filled by dragging faces), five
// sliding one-sentence reports on the left edge, the new-building lists
// with the info panel of the chosen type (CNewBuildingPanel) and the info
// panel of the selected building (CBuildingInfoPanel).
//
// The base mode is the one source of truth for what is selected: handlers
// change it and the per-frame update makes the panels agree with it. The
// window keeps no game data: slot panels name their building by platform
// index and building offset and are rebuilt from the base whenever the
// base no longer matches them.
//
// The game window manager creates it hidden from its window file and hands
// it the key mapping. A control the window file lacks is a hidden
// placeholder of its class. Main thread only, with the main window's
// context current for drawing.
#include <cstdint>
#include <vector>

#include "StratGameLib/Gui/BuildingInfoPanel.h"
#include "StratGameLib/Gui/NewBuildingPanel.h"
#include "StratGameLib/Gui/NoticeLabel.h"
#include "VyxLib/windows/BasicGeosphereWnd.h"

class CBaseMode;
class CBasePlatBuilding;
class CBaseScene;
class CGUIControl;
class CGUIToolControl;
class ConfigFile;

class CBaseManagementWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "CBaseManagementWnd";
    static constexpr float kDefaultFov = 55.0f;
    static constexpr float kMinFov = 30.0f;
    static constexpr float kMaxFov = 60.0f;
    static constexpr float kPitchLimit = 20.0f;
    // Cursor states: default, "BuildBuilding", "BuildBuildingNotPossible".
    enum ECursorState : int { csDefault = 0, csBuild = 1, csBuildNotPossible = 2 };
    // The five report panels, in the order of their reports.
    enum EReport : int { rpGlobe = 0, rpResearch, rpManufacture, rpPeople, rpConstruction, rpCount };

    // Loads `fileName`; the caller registers the window and hides it.
    CBaseManagementWnd(const char* fileName, DesktopWnd* desktop);
    ~CBaseManagementWnd() override;

    // The open base management window, or null.
    static CBaseManagementWnd* GetInstance() { return instance; }

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // "TOOL_WND" blocks become tool controls of the control being read (or
    // of the window); 0 for any other keyword, -1 when the block does not read.
    int ReadCustomControl(jrx::CLoadStream& stream) override;
    // The strategic windows' show: "ButtonSquads" follows whether the
    // squads can be visited.
    void Show() override;
    // The report panels' "minimized" state in the window's node. Both answer 0.
    int LoadSettings(ConfigFile* node) override;
    int SaveSettings(ConfigFile* node) override;
    // Reports, slot panels, the base view and the advisor comments afresh.
    void DismissAdvisor() override;
    // Nothing while the tutorial window is up; else the base update, the
    // scene's hover step, both info panels and the cursor.
    void Update() override;
    void UpdateGraphicsTree() override;
    // The base spans the main window's width at the window's own rows
    // (fullwidth::ViewportRect).
    void GetWindowRect(int rect[4]) const override;
    void Render3D() override;

    // ---- Camera and picking (BaseCamera.cpp) ----
    void OnLeftRelease(int x, int y) override;
    void OnMiddlePress(int x, int y) override;
    void OnMiddleRelease(int x, int y) override;
    void OnRightPress(int x, int y) override;
    void OnRightRelease(int x, int y) override;
    void OnMouseMove(int dx, int dy) override;
    int OnWheelInside(int delta) override;
    // The drag's angles from the cursor, then the scene camera's view
    // matrix from the default one and the four angles, and its fov.
    void UpdateCamera();
    // x 0, the main window's width, this window's extent from the bottom.
    void GetViewportRect(int rect[4]) const;
    // A click registered with the scene at GUI point (x, y).
    void PickAt(int x, int y);
    float GetPitch() const { return pitch + pitchDelta; }
    float GetYaw() const { return yaw + yawDelta; }
    float GetFov() const { return fov; }
    bool IsRotating() const { return rotating; }
    bool IsViewDirty() const { return viewDirty; }
    bool IsSlotClickSwallowed() const { return swallowSlotClick != 0; }
    int GetCursorState() const { return cursorState; }
    // Clicks handed to the scene so far.
    int GetPickCount() const { return picks; }

    // ---- Slot panels (BaseSlotPanels.cpp) ----
    // Fills a hidden or new panel for `building`; null without a template.
    CGUIControl* BuildSlotPanel(const CBasePlatBuilding& building);
    void RebuildSlotPanels();
    bool SlotPanelsOutOfDate() const;
    // Needs the scene camera applied (UpdateGraphicsTree does that).
    void PlaceSlotPanels();
    const std::vector<CGUIControl*>& GetSlotPanels() const { return slotPanels; }
    // The building a slot panel stands over; null when it is gone.
    static CBasePlatBuilding* PanelBuilding(const CGUIWnd* panel);
    bool IsSomeWorkerAway() const { return someWorkerAway; }
    bool IsSomeWorkerWounded() const { return someWorkerWounded; }

    // ---- Drops (BaseDrops.cpp) ----
    void HandleDrop(CGUICmdTarget* target);
    int OnDrop(CGUICmdTarget* control) override;
    int FaceUnit(CGUIWnd* face, bool remove);
    bool CanPlace(int unitId, const CGUIWnd* frame, const CGUIWnd* panel);
    static bool CanPlaceInBuilding(int unitId, const CBasePlatBuilding& building, int slot);
    void Place(int unitId, const CGUIWnd* frame, const CGUIWnd* panel);
    void MoveFace(CGUIWnd* face, const CGUIWnd* frame, const CGUIWnd* panel);
    static CGUIWnd* FirstFreeFrame(const CGUIWnd* panel);

    // ---- Reports (BaseReports.cpp) ----
    // Each sets its label; with `restore` a report that says something
    // slides its panel into view.
    void UpdateGlobeReport(bool restore);
    void UpdateResearchReport(bool restore);
    void UpdateManufactureReport(bool restore);
    void UpdatePeopleReport(bool restore);
    void UpdateConstructionReport(bool restore);
    // A building was placed: the construction report follows, and the
    // notice confirms it for a few seconds.
    void OnBuildingPlaced();
    const CNoticeLabel& GetNotice() const { return notice; }
    CGUIToolControl* GetReportPanel(int report) const { return reports[report]; }

    // ---- Advisor and hints (BaseAdvisor.cpp) ----
    void OnAdvisorIdle(int32_t now) override;
    void OnIdleHint(int32_t now) override;
    bool IsNewBuildingAdvised() const { return newBuildingAdvised; }

    CNewBuildingPanel& GetNewBuildingPanel() { return newBuilding; }
    CBuildingInfoPanel& GetBuildingInfoPanel() { return buildingInfo; }
    CGUIControl* GetSlotPanelTemplate() const { return slotPanelTemplate; }

private:
    using SenderAction = void (CBaseManagementWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void RegisterAdvisorComments();
    void ConfigureSlidingPanel(CGUIToolControl* panel, int side, CGUIWnd* handle);
    void UpdateCursor();
    void Ignore(CGUICmdTarget*) {}
    void OnGlobeDetails(CGUICmdTarget*) { GoGlobe(); }
    void OnResearchDetails(CGUICmdTarget*) { GoResearch(); }
    void OnManufactureDetails(CGUICmdTarget*) { GoManufacture(); }
    void OnPeopleDetails(CGUICmdTarget*) { GoPeople(); }
    void OnDiplomacyDetails(CGUICmdTarget*) { GoDiplomacy(); }
    void OnUpgrade(CGUICmdTarget*) { buildingInfo.Upgrade(); }
    void OnDestroy(CGUICmdTarget*) { buildingInfo.Destroy(); }
    void OnBuildingClose(CGUICmdTarget*);
    void OnExteriorSelected(CGUICmdTarget*) { newBuilding.OnListSelection(false); }
    void OnInteriorSelected(CGUICmdTarget*) { newBuilding.OnListSelection(true); }
    void OnNewBuildingClose(CGUICmdTarget*);
    void OnNew(CGUICmdTarget*);
    void OnDropped(CGUICmdTarget* target) { HandleDrop(target); }
    void OnSlotClicked(CGUICmdTarget*);
    void OnOtherClicked(CGUICmdTarget*) { swallowSlotClick = true; }
    void OnPersonDoubleClicked(CGUICmdTarget* sender);
    void OnPersonPressed(CGUICmdTarget* sender);
    // The base mode of the game's base; null without a game.
    static CBaseMode* Mode();
    void SetReport(int report, const tvk::CMLString& text, bool restore);
    // Whether point (x, y) of the GUI lies on a visible control of the window.
    bool IsPointOverControl(int x, int y);
    void EndCameraDrag();

    static CBaseManagementWnd* instance;

    CGUIEventHandlerTable handlers;
    CNewBuildingPanel newBuilding{*this};
    CBuildingInfoPanel buildingInfo{*this};
    CGUIControl* containerMain = nullptr;
    CGUIToolControl* reports[rpCount] = {};
    CGUIControl* containerSlots = nullptr;
    CNoticeLabel notice;
    CGUIControl* slotPanelTemplate = nullptr;
    std::vector<CGUIControl*> slotPanels;
    int32_t cursorState = csDefault;
    bool swallowSlotClick = false;
    bool someWorkerAway = false;
    bool someWorkerWounded = false;
    bool newBuildingAdvised = false;
    float pitchDelta = 0.0f;
    float yawDelta = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    float fov = kDefaultFov;
    bool rotating = false;
    bool viewDirty = true;
    CBaseScene* baseScene = nullptr;
    float dragStartX = 0.0f;
    float dragStartY = 0.0f;
    int picks = 0;
};
