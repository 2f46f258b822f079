/*
 * Runs the application's shared GUI layer on top of the engine's window manager. Initialize calls
 * Init, which binds the configuration and then sets up the log, cursors, volumes and console, and
 * afterwards makes the dialogs; Start then switches to the normal cursor and fits the GUI to the
 * window. The options object and the configuration root are shared state: aspect, volumes, window
 * settings and personal files all depend on them, and the methods that use them check for null
 * first.
 */
#include "VyxLib/shell/VyxBasicWndManager.h"

#include "VyxLib/bindings/RootControlBinding.h"
#include "VyxLib/objects/MessageManager.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/GraphicsOptions.h"
#include "VyxLib/options/PersonalFiles.h"
#include "VyxLib/windows/KeycodeScanDlgWnd.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "VyxLib/windows/TooltipWndVYX.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIInputDlgWnd.h"
#include "jrxkit/gui/cursor/Cursor.h"
#include "jrxkit/gui/log/GUITreeLog.h"
#include "jrxkit/gui/log/LogManager.h"
#include "jrxkit/gui/overlay/GUIDiagOverlay.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/report/LogFacility.h"

namespace {

// The manager constructed last; not owned.
CVyxBasicWndManager* gManager = nullptr;

constexpr float kEffectTrackVolume = 0.3f;
// Ducking multiplies the current volume: 0.5 becomes 0.1.
constexpr float kDuckedMusicShare = 0.2f;

struct SDialogKind {
    const char* fileName;
    CGUIDialogWnd* (*create)(const char* fileName, DesktopWnd* desktop);
};

// Gives every dialog class the same plain function signature, since a constructor's address cannot
// be stored in the table.
template <class TDialog>
CGUIDialogWnd* Create(const char* fileName, DesktopWnd* desktop)
{
    return new TDialog(fileName, desktop);
}

// The row number is the dialog kind, so rows must keep their places. Kind 2 has no creator and
// keeps its row so that 3 and 4 stay where they are. Those two share a window file but differ in
// class.
const SDialogKind kDialogs[CVyxBasicWndManager::kDialogKinds] = {
    {"Interface/Configs/Editor/DefaultDlgWnd.txt", Create<CGUIDialogWnd>},
    {CGUIInputDlgWnd::kFileName, Create<CGUIInputDlgWnd>},
    {nullptr, nullptr},
    {CVyxBasicWndManager::kGameDialogFile, Create<CVYXDialogWnd>},
    {CVyxBasicWndManager::kGameDialogFile, Create<CKeycodeScanDlgWnd>},
};

}  // namespace

CVyxBasicWndManager::CVyxBasicWndManager(const char* soundConfigPath, const char* musicConfigPath,
                                         tvk::CVirtualFileSystem* gameFileSystem)
    : CGUIWndManager(soundConfigPath, musicConfigPath), keyMapping(gameFileSystem)
{
    gManager = this;
}

// The body runs before the base class destructor, so these objects go while the engine's part of
// the manager still exists.
CVyxBasicWndManager::~CVyxBasicWndManager()
{
    gameOptions.reset();
    rootBinding.reset();
    messageManager.reset();
    logTree.reset();
    // The strategic windows go with the engine's window list.
    CStratWindowSwitch::Get().Reset();
    // A manager constructed after this one has taken over the pointer, and must stay reachable
    // when this one goes.
    if (gManager == this) gManager = nullptr;
}

CVyxBasicWndManager* CVyxBasicWndManager::Get() { return gManager; }

void CVyxBasicWndManager::SetDefaultCursor() { SetCursor("DefaultStrat"); }

void CVyxBasicWndManager::SetBusyCursor() { SetCursor("Busy"); }

// Gives width over height, such as 16 and 9 giving about 1.78, or 0 for "not configured" when
// there are no options or either number is 0. The conversion to float comes before the division,
// which would otherwise drop the fraction.
float CVyxBasicWndManager::ConfiguredAspect() const
{
    const CSystemOptions* video = gameOptions ? gameOptions->system : nullptr;
    const int aspectX = video ? video->aspectRatioX : 0;
    const int aspectY = video ? video->aspectRatioY : 0;
    return aspectX != 0 && aspectY != 0 ? float(aspectX) / float(aspectY) : 0.0f;
}

// At 1280 x 960 without a configured aspect the GUI is drawn pixel for
// pixel; any other size, or a configured aspect, scales the 1280 x 960 GUI
// into the largest centred area of its shape.
void CVyxBasicWndManager::OnResize(int width, int height, int)
{
    DesktopWnd* desktop = GetDesktop();
    if (!desktop) return;
    const float aspect = ConfiguredAspect();
    // The exact comparison with 0 is sound because ConfiguredAspect returns a literal 0 when
    // nothing is configured.
    if (width == kGuiWidth && height == kGuiHeight && aspect == 0.0f) {
        desktop->SetVirtualOn(false);
        return;
    }
    desktop->SetVirtualResolution(kGuiWidth, kGuiHeight, aspect, -1, -1);
}

// Works out the scale for a given size without changing the desktop. Both results are set to 1
// first, so the early return for an empty size or an unscaled 1280 x 960 still leaves valid
// values.
void CVyxBasicWndManager::GetGuiScale(int width, int height, float& scaleX, float& scaleY) const
{
    scaleX = scaleY = 1.0f;
    const DesktopWnd* desktop = GetDesktop();
    const float aspect = ConfiguredAspect();
    if (width <= 0 || height <= 0 || (width == kGuiWidth && height == kGuiHeight && aspect == 0.0f)) return;
    // As SetVirtualResolution fits the GUI: a configured aspect counts in
    // full screen only.
    const bool aspectUsed = aspect != 0.0f && desktop && desktop->IsFullScreen();
    const DesktopWnd::SVirtualView view =
        DesktopWnd::FitVirtualView(width, height, kGuiWidth, kGuiHeight, aspectUsed ? aspect : 0.0f, -1, -1);
    scaleX = view.scaleX, scaleY = view.scaleY;
}

void CVyxBasicWndManager::IdlePass()
{
    UpdateWindows();
    CGUIWndManager::IdlePass();
}

int CVyxBasicWndManager::LoadWindowSettings(ConfigFile* node)
{
    // A null node means the "GUI/" branch of the bound configuration. With no configuration bound
    // either, the null is passed on to the base class.
    if (!node && configRoot) node = configRoot->GetStruct("GUI/", true);
    return CGUIWndManager::LoadWindowSettings(node);
}

int CVyxBasicWndManager::SaveWindowSettings(ConfigFile* node)
{
    // Uses the same branch as LoadWindowSettings, so settings saved by default are found again by
    // default.
    if (!node && configRoot) node = configRoot->GetStruct("GUI/", true);
    return CGUIWndManager::SaveWindowSettings(node);
}

void CVyxBasicWndManager::CreateToolTip() { SetToolTip(new CTooltipWndVYX(kTooltipFile, GetDesktop())); }

void CVyxBasicWndManager::RunCommand(int command, void* target, int argument)
{
    switch (command) {
    case 1: OnQuitCommand(); break;
    case 2: EnterEditorMode(); break;
    case 3: EnterGameMode(); break;
    default: CGUIWndManager::RunCommand(command, target, argument); break;
    }
}

// Creates a dialog on first request and returns the same one afterwards. The list of places has to
// be sized by CreateDialogs first; a kind beyond its end gives null, as does kind 2 while its
// place is empty.
CGUIDialogWnd* CVyxBasicWndManager::GetDialog(int kind)
{
    std::vector<CGUIDialogWnd*>& places = GetDialogPlaces();
    if (kind < 0 || kind >= kDialogKinds || size_t(kind) >= places.size()) return nullptr;
    const SDialogKind& dialogKind = kDialogs[kind];
    if (!places[size_t(kind)] && dialogKind.create) {
        CGUIDialogWnd* dialog = dialogKind.create(dialogKind.fileName, GetDesktop());
        places[size_t(kind)] = dialog;
        // Reached only when the dialog has just been made, so repeated requests do not register it
        // again.
        RegisterWindow(dialog);
    }
    return places[size_t(kind)];
}

// Without an application or its configuration this reports and returns, leaving the options as
// they were; callers must still expect gameOptions to be null.
void CVyxBasicWndManager::LoadConfiguration()
{
    BasicApp* app = BasicApp::GetApp();
    if (!app || !app->GetConfig()) {
        TVK_REPORT("BASIC_APP");
        return;
    }
    BindConfiguration(app->GetConfig()->GetStruct("", true));
}

// Can be called directly with a configuration tree, before Init, in place of the application's
// own. A null root keeps the earlier binding. The root is not owned and is used long after this
// call.
void CVyxBasicWndManager::BindConfiguration(ConfigFile* root)
{
    if (!root) {
        TVK_REPORT("vyxCfg");
        return;
    }
    configRoot = root;
    gameOptions = std::make_unique<CGameOptions>(nullptr, root);
}

// The order matters: the configuration comes before the log manager, which is given its root, and
// before the volumes, which are read from the options. The console comes after the log manager
// because it shows that log.
int CVyxBasicWndManager::Init()
{
    // The 2D projection spans the window's whole width: what is placed
    // beside the 4:3 GUI area, such as the panels docked at the window's
    // edges, is drawn there.
    if (DesktopWnd* desktop = GetDesktop()) desktop->SetClampOrtho(false, true);
    GetBackdrop().SetTexture(kBackdropTexture);
    // Options bound earlier through BindConfiguration are kept.
    if (!gameOptions) LoadConfiguration();
    rootBinding = std::make_unique<CRootControlBinding>();
    if (CGUIDiagOverlay* overlay = GetOverlay()) {
        overlay->SetTitleShown(false);
        overlay->SetCentreShown(false);
    }
    CreateSharedSingletons();
    LoadCursors(kCursorList, nullptr);
    // Stays until Start sets the default cursor, so it covers the creation of the dialogs too.
    SetBusyCursor();
    ApplyVolumes();
    CreateConsoleWindow();
    return 0;
}

void CVyxBasicWndManager::ApplyVolumes()
{
    if (!gameOptions) return;
    CNewSoundEngine* sound = GetSoundEngine();
    // A sound engine that has not started is skipped, but the music settings below are applied
    // regardless.
    if (sound && sound->IsStarted()) {
        sound->SetMasterVolume(gameOptions->masterVolume);
        sound->ApplyListener();
    }
    if (CMusicEngine* music = GetMusicEngine()) {
        music->LoadConfig(kMusicConfig);
        music->SetEffectSourceVolume(kEffectTrackVolume);
        music->SetVolume(gameOptions->musicVolume);
    }
}

void CVyxBasicWndManager::CreateConsoleWindow()
{
    DesktopWnd* desktop = GetDesktop();
    if (!desktop) return;
    auto* console = new CGUIApplicationConsoleWnd(kConsoleFile, desktop);
    SetConsoleWindow(console);
    // The cast gives null both when no child has that name and when the child is of another class;
    // the console then stays without a log.
    auto* treeLog = dynamic_cast<CGUITreeLog*>(console->FindChildRecursive("TreeLog"));
    if (treeLog && logTree) treeLog->SetLogManager(logTree.get());
}

void CVyxBasicWndManager::CreateSharedSingletons()
{
    logTree = std::make_unique<CLogManager>(configRoot);
    messageManager = std::make_unique<CMessageManager>();
}

// The result is kept because Start checks it again and does nothing after a failed Init.
int CVyxBasicWndManager::Initialize()
{
    initResult = Init();
    if (initResult != 0) return initResult;
    return CreateDialogs();
}

int CVyxBasicWndManager::CreateDialogs()
{
    std::vector<CGUIDialogWnd*>& places = GetDialogPlaces();
    // Adds empty places at the end, which GetDialog then fills.
    places.resize(places.size() + kDialogKinds, nullptr);
    const bool loadAll = configRoot ? configRoot->GetBoolDefault("loadall", true) : true;
    // With "loadall" true or absent, kinds 1, 3 and 4 are made now, and kind 0 waits for its first
    // GetDialog call. With it false, every kind waits.
    if (loadAll)
        for (int kind = 1; kind < kDialogKinds; ++kind) GetDialog(kind);
    return 0;
}

int CVyxBasicWndManager::Start()
{
    if (initResult != 0) return initResult;
    SetDefaultCursor();
    // Applies the scaling for the present size, without waiting for the first resize.
    if (DesktopWnd* desktop = GetDesktop()) OnResize(desktop->GetWidth(), desktop->GetHeight(), 0);
    return 0;
}

void CVyxBasicWndManager::HideSystemCursor()
{
    if (CCursor* cursor = GetCursors()) cursor->HideSystemCursor();
}

// Returns -1 without reading when no options are bound. A null folder is replaced by
// GetPersonalFolder().
int CVyxBasicWndManager::ReadPersonalFiles(const char* folder, const char* fileName)
{
    if (!gameOptions) return -1;
    const int read = ::ReadPersonalFiles(*gameOptions, keyMapping, personalOptionsPath,
                                         folder ? folder : GetPersonalFolder(), fileName);
    // The player's video options reach the renderer as soon as they are read.
    if (gameOptions->system && configRoot && GetDesktop())
        ApplyGraphicsOptions(*gameOptions->system, *configRoot, *GetDesktop());
    return read;
}

// Writes with the same options, key mapping and path that ReadPersonalFiles was given.
int CVyxBasicWndManager::WritePersonalFiles()
{
    if (!gameOptions) return -1;
    return ::WritePersonalFiles(*gameOptions, keyMapping, personalOptionsPath);
}

void CVyxBasicWndManager::DuckMusic()
{
    CMusicEngine* music = GetMusicEngine();
    CNewSoundEngine* sound = GetSoundEngine();
    if (!music || !sound || !sound->IsStarted()) return;
    savedMusicVolume = music->GetVolume();
    music->SetVolume(kDuckedMusicShare * savedMusicVolume);
}

void CVyxBasicWndManager::RestoreMusic()
{
    CMusicEngine* music = GetMusicEngine();
    CNewSoundEngine* sound = GetSoundEngine();
    if (!music || !sound || !sound->IsStarted()) return;
    // Sets the volume DuckMusic saved, replacing any volume set in between.
    music->SetVolume(savedMusicVolume);
}
