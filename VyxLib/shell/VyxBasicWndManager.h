#pragma once
// CVyxBasicWndManager: the window manager of the shared game layer, the
// engine's GUI window manager with what every application of the shared
// layer needs: the game options bound to the configuration tree, the
// personal option and key-mapping files, the key-mapping table, the root of
// the input bindings, an editor/game mode switch, the standard cursors,
// volumes, music configuration and console window at start-up, the game's
// tooltip and dialogs, the GUI laid out in a virtual 1280 x 960, and window
// and tool-window placement kept in the configuration tree.
//
// One exists per process (Get). Start-up: LoadConfiguration (or
// BindConfiguration), Initialize when the main window is shown (the
// engine's InitDialogs), Start before the run loop. The personal files are
// not written at destruction: the game's manager writes them before.
// Main thread only.
#include <memory>
#include <vector>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/strings/String.h"

class CGUIDrawable;
class CLogManager;
class CMessageManager;
class CRootControlBinding;
class ConfigFile;

class CVyxBasicWndManager : public CGUIWndManager {
public:
    // The virtual GUI resolution.
    static constexpr int kGuiWidth = 1280;
    static constexpr int kGuiHeight = 960;
    // Dialog kinds: 0 message, 1 input, 2 none, 3 the game's message
    // dialog, 4 key capture.
    static constexpr int kDialogKinds = 5;
    static constexpr int kNoDialog = 2;
    static constexpr int kGameMessageDialog = 3;
    static constexpr const char* kCursorList = "Interface/Cursors/Configs/Cursor.txt";
    // What the bars beside the GUI's 4:3 area show on a display of another shape.
    static constexpr const char* kBackdropTexture = "Interface/Textures/Backdrop.tga";
    static constexpr const char* kMusicConfig = "Sound/Music/Configs/configVyx.txt";
    static constexpr const char* kConsoleFile = "Interface/Configs/System/ApplicationConsoleWnd.txt";
    // The game's message dialog (kinds 3 and 4) and tooltip.
    static constexpr const char* kGameDialogFile = "Interface/Configs/Common/VYXDialogWnd_opt.txt";
    static constexpr const char* kTooltipFile = "Interface/Configs/Common/TooltipWndVYX.txt";

    // The two paths go to the engine manager (which does not read them).
    // The key-mapping table reads its table file from `gameFileSystem` (the
    // global file system when null). Becomes the process's manager.
    CVyxBasicWndManager(const char* soundConfigPath, const char* musicConfigPath,
                        tvk::CVirtualFileSystem* gameFileSystem = nullptr);
    // Deletes the game options, the binding root, the message manager and
    // the log tree, forgets the strategic windows' switching state, stops
    // being the process's manager, then the engine manager goes.
    ~CVyxBasicWndManager() override;

    // The process's manager, or null while none exists.
    static CVyxBasicWndManager* Get();

    // ---- Engine operations replaced ----
    // The cursors "DefaultStrat" and "Busy".
    void SetDefaultCursor() override;
    void SetBusyCursor() override;
    // Lays the GUI out in 1280 x 960 (see the source); the flags are unused.
    void OnResize(int width, int height, int flags) override;
    void GetGuiScale(int width, int height, float& scaleX, float& scaleY) const override;
    // The first pass of every frame: each visible window's own per-frame
    // update (UpdateWindows: the game windows run their animation, input
    // trees and flow from it), then the engine's idle hooks.
    void IdlePass() override;
    // Initialize, when the main window is shown.
    void InitDialogs() override { Initialize(); }
    // A null node means the node "GUI/" of the application's tree (made when
    // missing); then the engine's pass over the windows.
    int LoadWindowSettings(ConfigFile* node) override;
    int SaveWindowSettings(ConfigFile* node) override;
    // The game's tooltip window.
    void CreateToolTip() override;
    // 0: the engine's console line; 1 OnQuitCommand; 2 EnterEditorMode; 3
    // EnterGameMode; others nothing.
    void RunCommand(int command, void* target, int argument) override;
    // The dialog of `kind` (see kDialogKinds), created and registered on
    // first use. Null for kind 2, for a kind outside 0 to 4 and before
    // CreateDialogs.
    CGUIDialogWnd* GetDialog(int kind) override;

    // ---- Start-up ----
    // The engine's attachment to the desktop window.
    using CGUIWndManager::Init;
    // BindConfiguration on the application's configuration tree; a missing
    // application is the fatal report "BASIC_APP".
    virtual void LoadConfiguration();
    // Builds the game options bound to `root` (borrowed; it must outlive
    // this manager).
    void BindConfiguration(ConfigFile* root);
    // Clears the main window's clampOrthoX (the 2D projection spans the
    // window's width) and gives the frame the game's backdrop; the binding root, the shared singletons, cursors,
    // volumes, music configuration and console window. Answers 0.
    virtual int Init();
    // initResult = Init; when 0, CreateDialogs. Answers the last result.
    virtual int Initialize();
    // Five empty dialog places; with "loadall" (created TRUE when missing)
    // the kinds 1 to 4 at once. Answers 0.
    virtual int CreateDialogs();
    // initResult when not 0; else the default cursor and OnResize with the
    // main window's client size. Answers 0 then.
    virtual int Start();
    // The log tree and the message manager, each the process's single one.
    void CreateSharedSingletons();

    // ---- Game hooks, answered by the game's manager ----
    virtual void OnLoadingProgress(int, int, const char*) {}
    virtual CGUIWnd* GetTutorialWindow() { return nullptr; }
    virtual CGUIWnd* GetGeosphereWindow() { return nullptr; }
    virtual CGUIWnd* GetTacticalWindow() { return nullptr; }
    virtual CGUIWnd* GetTacticalEquipmentWindow() { return nullptr; }
    // The design calls this GetStrategicWindow.
    virtual CGUIWnd* GetWindowByKind(int, bool) { return nullptr; }
    // The developers' menu of the game (made at the start), or null.
    virtual CGUIWnd* GetEditorMenuWindow() { return nullptr; }
    virtual void OnQuitCommand() {}
    // The battle is shown: sent once at the end of every start and every
    // load of a battle, after its set-up.
    virtual void OnBattleShown() {}

    // ---- Modes and cursor ----
    void HideSystemCursor();
    bool IsGameMode() const { return !editorMode; }
    bool IsEditorMode() const { return editorMode; }
    void EnterEditorMode() { editorMode = true; }
    void EnterGameMode() { editorMode = false; }
    // The third state the developers' menu shows; false in this program.
    bool IsThirdState() const { return false; }

    // ---- Personal files (PersonalFiles.h) ----
    // The folder of the personal files when ReadPersonalFiles gets none:
    // none here (the game's manager answers the current profile's folder).
    virtual const char* GetPersonalFolder() { return nullptr; }
    // Both answer -1 before the configuration is bound.
    virtual int ReadPersonalFiles(const char* folder, const char* fileName);
    virtual int WritePersonalFiles();

    // ---- Desktop size and window placement (node "editor/") ----
    // Without the node "editor/" nothing. At a client width of 1280 the
    // client size becomes "desktopWidth" x "desktopHeight" where they exist
    // (960 high without "desktopHeight"); then OnResize.
    virtual void LoadDesktopSize();
    // "editor/desktopWidth" and "desktopHeight" = the client size (ommEdPers).
    virtual void SaveDesktopSize();
    virtual void LoadAllWindowPlacements() { LoadWindowPlacement(nullptr); }
    virtual void SaveAllWindowPlacements() { SaveWindowPlacement(nullptr); }
    // Only a window with a node "editor/Wnd/<name>/" takes part; null means
    // every registered window but the tooltip. Values the node lacks come
    // from "editor/Wnd/_DefaultWnd/"; without that node "saveWndPos",
    // "saveWndSize" and "moveable" are false.
    virtual void LoadWindowPlacement(CGUIWnd* window);
    virtual void SaveWindowPlacement(CGUIWnd* window);
    // A control's placement in its window's state node (see the source).
    // -1 for a null node, else 0.
    int LoadToolControlPlacement(CGUIDrawable* control, ConfigFile* node, bool withPosition, bool withSize,
                                 bool withVisibility);
    int SaveToolControlPlacement(CGUIDrawable* control, ConfigFile* node, bool withPosition, bool withSize,
                                 bool withVisibility);

    // ---- Music ----
    // With a music engine and started sound: remembers the music volume and
    // lowers it to a fifth / brings the remembered volume back.
    void DuckMusic();
    void RestoreMusic();

    int GetInitResult() const { return initResult; }
    ConfigFile* GetConfigRoot() const { return configRoot; }
    CGameOptions* GetOptions() const { return gameOptions.get(); }
    CKeyMappingTable& GetKeyMapping() { return keyMapping; }
    const tvk::CString& GetPersonalOptionsPath() const { return personalOptionsPath; }
    CRootControlBinding* GetRootBinding() const { return rootBinding.get(); }

protected:
    // The "editor/Wnd/" node, made when missing; null without configuration.
    ConfigFile* PlacementRoot();

private:
    // The display aspect the video options set (0: none).
    float ConfiguredAspect() const;
    // Every registered window but the tooltip, in list order.
    std::vector<CGUIWnd*> PlacedWindows() const;
    void LoadOnePlacement(CGUIWnd* window);
    void SaveOnePlacement(CGUIWnd* window);
    void ApplyVolumes();
    void CreateConsoleWindow();

    int initResult = 0;
    ConfigFile* configRoot = nullptr;
    std::unique_ptr<CGameOptions> gameOptions;
    CKeyMappingTable keyMapping;
    std::unique_ptr<CRootControlBinding> rootBinding;
    tvk::CString personalOptionsPath;
    bool editorMode = false;
    float savedMusicVolume = 1.0f;
    std::unique_ptr<CMessageManager> messageManager;
    std::unique_ptr<CLogManager> logTree;
};
