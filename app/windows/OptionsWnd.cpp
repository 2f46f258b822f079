/*
 * Runs the options window from opening to closing and carries its settings into the running
 * engine. Show leads to Fill, which loads the pages from the option sets and then records a
 * snapshot of the system options and the sound levels. While the window is open, the master, music
 * and interface sliders and the software sound box act on the sound engine at once. OnOk stores
 * the pages, saves them and applies the differences; OnCancel puts those volumes and the sound
 * device back. Both finish in Close, which drops the snapshot, so whatever compares with it has to
 * run before.
 */
#include "app/windows/OptionsWnd.h"

#include <cstring>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/GraphicsOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/windows/OptionsControls.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

namespace {

// Answered by GetClassName and compared in IsClass, so the two cannot drift apart.
constexpr const char* kOptionsWndClassName = "COptionsWnd";

// Sound groups of the sound engine's sources.
constexpr uint32_t kInterfaceGroup = 2;
constexpr uint32_t kSpeechGroup = 4;
constexpr uint32_t kEffectsGroup = 8;

// The tabs the system menus ask for; any other request shows the first.
constexpr int kStrategicTab = 2;
constexpr int kTacticalTab = 3;

constexpr int kRestartRequest = vdOk | vdIconAlert;

// Indexed by EVolume. The value arrays in LoadSoundPage and StoreSoundPage use the same order, so
// all four change together.
constexpr const char* kVolumeSliders[5] = {"ScrollBarMainVolume", "ScrollBarMusicVolume", "ScrollBarSpeechVolume",
                                           "ScrollBarFXVolume", "ScrollBarIFaceVolume"};
enum EVolume { vMaster, vMusic, vSpeech, vEffects, vInterface };

// Texture loads shrink by 2 to the power of scale_texs.

CVyxBasicWndManager* Shell() { return CVyxBasicWndManager::Get(); }

// Returns an engine only when it is started, so the volume and device code can treat "none" and
// "not running" alike. A non-null result also proves that `manager` is not null, which callers use
// to reach the music engine.
CNewSoundEngine* RunningSound(const CGUIWndManager* manager)
{
    CNewSoundEngine* sound = manager ? manager->GetSoundEngine() : nullptr;
    return sound && sound->IsStarted() ? sound : nullptr;
}

}  // namespace

// The window starts hidden because Show does nothing for a visible one; without the Hide the first
// Show would never fill the pages.
COptionsWnd::COptionsWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    RegisterHandlers();
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    Hide();
}

COptionsWnd::~COptionsWnd() { DeleteHandlers(); }

void COptionsWnd::GetClassName(tvk::CString& name) const { name = kOptionsWndClassName; }

bool COptionsWnd::IsClass(const char* name) const { return name && std::strcmp(name, kOptionsWndClassName) == 0; }

// Own name first, then the base class's answer; IsClass alone matches the exact class.
bool COptionsWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

// Ties handlers to a notification code and a control name. Names repeated across the key list,
// such as "ButtonA", share one handler, and the sender tells which button it was.
void COptionsWnd::RegisterHandlers()
{
    handlers.Add(this, &COptionsWnd::OnGamma, gnSelectionChanged, "ScrollBarGamma");
    handlers.Add(this, &COptionsWnd::OnNothing, gnSelectionChanged, "TabSheetMain");
    handlers.Add(this, &COptionsWnd::OnVideoListChanged, gnSelectionChanged, "ListboxVideoMode");
    handlers.Add(this, &COptionsWnd::OnVideoListChanged, gnSelectionChanged, "RadioButtonColor");
    handlers.Add(this, &COptionsWnd::OnRefreshRate, gnSelectionChanged, "ListboxRefreshRate");
    handlers.Add(this, &COptionsWnd::OnShowPercentage, gnSelectionChanged, "ScrollBarAntisotropic");
    handlers.Add(this, &COptionsWnd::OnPostprocessing, gnSelectionChanged, "RadioButtonImagePostprocessing");
    handlers.Add(this, &COptionsWnd::OnShowPercentage, gnSelectionChanged, "ScrollBarSmartGamma");
    handlers.Add(this, &COptionsWnd::OnSoftwareSound, gnCheckBoxClicked, "CheckSWSound");
    handlers.Add(this, &COptionsWnd::OnMasterVolume, gnSelectionChanged, "ScrollBarMainVolume");
    handlers.Add(this, &COptionsWnd::OnMusicVolume, gnSelectionChanged, "ScrollBarMusicVolume");
    handlers.Add(this, &COptionsWnd::OnShowPercentage, gnSelectionChanged, "ScrollBarSpeechVolume");
    handlers.Add(this, &COptionsWnd::OnShowPercentage, gnSelectionChanged, "ScrollBarFXVolume");
    handlers.Add(this, &COptionsWnd::OnInterfaceVolume, gnSelectionChanged, "ScrollBarIFaceVolume");
    handlers.Add(this, &COptionsWnd::OnKeyButton, gnButtonClicked, "ButtonA");
    handlers.Add(this, &COptionsWnd::OnKeyButton, gnButtonClicked, "ButtonB");
    handlers.Add(this, &COptionsWnd::OnOk, gnButtonClicked, "ButtonOK");
    handlers.Add(this, &COptionsWnd::OnCancel, gnButtonClicked, "ButtonCancel");
    handlers.Add(this, &COptionsWnd::OnGraphicsDefault, gnButtonClicked, "ButtonGraphicsDefault");
    handlers.Add(this, &COptionsWnd::OnSoundMiscDefault, gnButtonClicked, "ButtonSoundMiscDefault");
    handlers.Add(this, &COptionsWnd::OnStrategicDefault, gnButtonClicked, "ButtonStrategicDefault");
    handlers.Add(this, &COptionsWnd::OnTacticalDefault, gnButtonClicked, "ButtonTacticalDefault");
    handlers.Add(this, &COptionsWnd::OnKeyDefault, gnButtonClicked, "ButtonKeyDefault");
}

void COptionsWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

bool COptionsWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

// Looks up the controls the pages and handlers work with; Fill and the handlers use these pointers
// without searching again.
void COptionsWnd::PostLoadHook()
{
    tabSheet = GetTabSheet(this, "TabSheetMain");
    for (int volume = 0; volume < 5; ++volume) volumeSliders[volume] = GetScrollBar(this, kVolumeSliders[volume]);
    softwareSound = GetCheckBox(this, "CheckSWSound");
    videoPage.Bind(*this);
    switchPages.Bind(*this);
    keyList.Bind(*this);
}

void COptionsWnd::Show()
{
    // A second Show of an open window must not reach Fill, which would overwrite the player's
    // unsaved changes and take a new snapshot.
    if (!IsHidden()) return;
    CGUIWnd::Show();
    Fill();
}

// The lists are rebuilt here and not in the handler of the pick, so a list is not cleared while it
// is still reporting its own selection.
void COptionsWnd::Update() { videoPage.RebuildIfDirty(); }

// ---- Fill, OK and Cancel ----

void COptionsWnd::Fill()
{
    CGameOptions* options = GetGameOptions();
    CVyxBasicWndManager* shell = Shell();
    if (options) {
        videoPage.Load(*options->system);
        LoadSoundPage(*options);
        switchPages.LoadGeneral(*options->game);
        switchPages.LoadStrategic(*options->game->strat);
        switchPages.LoadTactical(*options->game->tact);
    }
    // The key table belongs to the shell and not to the option sets, so it is filled even when
    // there are no options.
    if (shell) keyList.Fill(shell->GetKeyMapping());
    // Taken on each opening, so OK and Cancel compare with the state at this opening and not with
    // an earlier one.
    TakeSnapshot();
    const int tab = requestedTab == kStrategicTab || requestedTab == kTacticalTab ? requestedTab : 0;
    if (tabSheet) tabSheet->SelectTab(tab, true);
    // The request holds for one opening; the next plain opening shows tab 0 again.
    requestedTab = 0;
}

void COptionsWnd::LoadSoundPage(const CGameOptions& options)
{
    const float values[5] = {options.masterVolume, options.musicVolume, options.speeachVolume, options.fxVolume,
                             options.ifaceVolume};
    for (int volume = 0; volume < 5; ++volume) SetSliderValue(volumeSliders[volume], values[volume]);
    // The software flag lives in the system set although its box is on the sound page, so it is
    // loaded here and not by the video page.
    if (softwareSound) softwareSound->SetChecked(options.system->swSound, false);
}

void COptionsWnd::StoreSoundPage(CGameOptions& options) const
{
    // Pointers, so that one loop can write five separate members; the order is that of EVolume.
    float* const values[5] = {&options.masterVolume, &options.musicVolume, &options.speeachVolume, &options.fxVolume,
                              &options.ifaceVolume};
    for (int volume = 0; volume < 5; ++volume) *values[volume] = SliderValue(volumeSliders[volume]);
    if (softwareSound) options.system->swSound = softwareSound->IsChecked();
}

void COptionsWnd::TakeSnapshot()
{
    const CGameOptions* options = GetGameOptions();
    // A copy of its own, because OnOk overwrites the live set before ApplySystemOptions compares
    // the two.
    snapshot.reset(options ? new CSystemOptions(*options->system) : nullptr);
    const CGUIWndManager* manager = GetManager();
    const CMusicEngine* music = manager ? manager->GetMusicEngine() : nullptr;
    const CNewSoundEngine* sound = RunningSound(manager);
    // The engine's own levels are kept next to the option values below, since Cancel has to
    // restore both. The value 1.0 stands in when no sound runs.
    volumes.music = music && sound ? music->GetVolume() : 1.0f;
    volumes.master = sound ? sound->GetMasterVolume() : 1.0f;
    volumes.iface = sound ? sound->GetGroupVolume(kInterfaceGroup) : 1.0f;
    if (options) {
        volumes.masterOption = options->masterVolume;
        volumes.musicOption = options->musicVolume;
        volumes.ifaceOption = options->ifaceVolume;
        // From here on this holds the kind of device last asked for, which can differ from the
        // stored option while the window is open.
        softwareDevice = options->system->swSound;
    }
}

// The order matters: the pages go into the options first, then the options are saved, then
// applied. Closing comes last because applying needs the snapshot.
int COptionsWnd::OnOk(CGUICmdTarget*)
{
    CGameOptions* options = GetGameOptions();
    CVyxBasicWndManager* shell = Shell();
    if (options) {
        videoPage.Store(*options->system);
        StoreSoundPage(*options);
        switchPages.StoreGeneral(*options->game);
        switchPages.StoreStrategic(*options->game->strat);
        switchPages.StoreTactical(*options->game->tact);
    }
    // Before WritePersonalFiles, so the changed keys are in the table by the time that runs.
    if (shell) keyList.Apply(shell->GetKeyMapping());
    if (options) options->SaveToConfig(nullptr, false);
    if (shell) shell->WritePersonalFiles();
    // A false result means that some change takes effect only after a restart, and the player is
    // told so.
    if (!ApplyOptions() && GetManager())
        GetManager()->ShowDialog(kRestartRequest, CVyxBasicWndManager::kGameMessageDialog, "MSG_CAPTION_WARNING",
                                 "MSG_OPTIONS_RESTART", this, nullptr);
    Close();
    return 1;
}

int COptionsWnd::OnCancel(CGUICmdTarget*)
{
    // Runs while the snapshot still exists; after Close it would return at once.
    ApplySystemOptions();
    if (CGameOptions* options = GetGameOptions()) {
        options->masterVolume = volumes.masterOption;
        options->musicVolume = volumes.musicOption;
        options->ifaceVolume = volumes.ifaceOption;
        // The box changes the device but not the stored option. If it was ticked and swSound is
        // still false, the two differ here and the former kind of device is started again.
        if (softwareDevice != options->system->swSound) {
            softwareDevice = options->system->swSound;
            RestartSoundDevice(softwareDevice);
        }
    }
    CGUIWndManager* manager = GetManager();
    // Looked up after the possible device restart above, so the levels go to the engine as it runs
    // now.
    if (CNewSoundEngine* sound = RunningSound(manager)) {
        sound->SetMasterVolume(volumes.master);
        sound->ApplyListener();
        sound->SetGroupVolume(kInterfaceGroup, volumes.iface);
        if (CMusicEngine* music = manager->GetMusicEngine()) music->SetVolume(volumes.music);
    }
    Close();
    return 1;
}

void COptionsWnd::Close()
{
    snapshot.reset();
    // Indexed by openerMode, so the order has to follow the om values from omMainMenu to
    // omTacticalMenu. The range test below keeps other values from reading outside the array.
    const int commands[] = {kToMainMenu, kToStrategicMenu, kToTacticalMenu};
    if (openerMode < omMainMenu || openerMode > omTacticalMenu) return;
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(commands[openerMode], this);
}

// ---- Applying to the engine ----

bool COptionsWnd::ApplyOptions()
{
    CGUIWndManager* manager = GetManager();
    if (manager) manager->SetBusyCursor();
    // The result is held back until the sound settings are applied too, so a change that needs a
    // restart does not stop the rest.
    const bool noRestart = ApplySystemOptions();
    if (const CGameOptions* options = GetGameOptions()) {
        SetSpeechAndEffectVolumes(*options);
        // After a tick of the software box and OK, the device already runs that way and
        // StoreSoundPage has set swSound to match, so no second restart happens here.
        if (softwareDevice != options->system->swSound) {
            softwareDevice = options->system->swSound;
            RestartSoundDevice(softwareDevice);
        }
        ApplyMusicVolume(options->musicVolume);
        ApplyMasterVolume(options->masterVolume);
    }
    if (manager) manager->SetDefaultCursor();
    return noRestart;
}

// Applies the live system options and returns whether they are fully in effect without a restart,
// judged against the snapshot. Without a snapshot or options nothing is applied and the result is
// false.
bool COptionsWnd::ApplySystemOptions()
{
    const CGameOptions* options = GetGameOptions();
    if (!snapshot || !options) return false;
    const CSystemOptions& now = *options->system;
    const CSystemOptions& before = *snapshot;
    DesktopWnd* desktop = GetDesktop();
    CVyxBasicWndManager* shell = Shell();
    if (desktop && shell && shell->GetConfigRoot()) {
        // The materials read the quality from the configuration tree.
        options->system->SaveToConfig(nullptr, false);
        ApplyGraphicsOptions(now, *shell->GetConfigRoot(), *desktop);
    }
    // These two count in any screen mode; the mode fields below count only in full screen. Going
    // from 800x600 to 1024x768 in a window leaves the result true, while the same change in full
    // screen makes it false.
    bool noRestart = now.antialiasing == before.antialiasing && now.fullscreen == before.fullscreen;
    if (desktop && desktop->IsFullScreen()) {
        noRestart = noRestart && now.resolutionX == before.resolutionX && now.resolutionY == before.resolutionY &&
                    now.refreshRate == before.refreshRate && now.trueColor == before.trueColor;
        if (now.gamma != before.gamma) desktop->SetGamma(now.gamma);
    }
    // Done after the graphics options are applied and with the desktop's present size, even when
    // that has not changed.
    if (CGUIWndManager* manager = GetManager(); manager && desktop)
        manager->OnResize(desktop->GetWidth(), desktop->GetHeight(), 0);
    return noRestart;
}

// Shuts the music down, swaps the device and brings the music back. Returns true when no sound
// runs, as there is nothing to swap, and false when the new device does not start.
bool COptionsWnd::RestartSoundDevice(bool software)
{
    CGUIWndManager* manager = GetManager();
    CNewSoundEngine* sound = RunningSound(manager);
    if (!sound) return true;
    CMusicEngine* music = manager->GetMusicEngine();
    // The music engine is initialised with the sound engine and plays through it, so it is shut
    // down before that stops.
    if (music) {
        music->Stop(false);
        music->Shutdown(false);
    }
    sound->StopAllSounds(true);
    sound->Stop();
    // The conditional binds more weakly than ||: software tries StartSoftware alone, otherwise
    // Start is tried first and StartHardware only if that fails.
    const bool started = software ? sound->StartSoftware() : sound->Start() || sound->StartHardware();
    // The music stays shut down after a failed start, as there is no running engine to initialise
    // it with.
    if (!started) return false;
    if (music) {
        // Shutdown ended the earlier setup, so the engine, the main style and the menu music are
        // all set again, in that order.
        music->Init(sound);
        music->SetMainStyle("Menu");
        music->PlayStyle("MainMenu", false);
    }
    return true;
}

void COptionsWnd::ApplyMasterVolume(float volume)
{
    CNewSoundEngine* sound = RunningSound(GetManager());
    // An unchanged level is skipped, so OK after a slider move that was already heard does not set
    // it again.
    if (!sound || sound->GetMasterVolume() == volume) return;
    sound->SetMasterVolume(volume);
    sound->ApplyListener();
}

void COptionsWnd::ApplyMusicVolume(float volume)
{
    CGUIWndManager* manager = GetManager();
    CMusicEngine* music = manager ? manager->GetMusicEngine() : nullptr;
    // The music level is touched only while the sound engine runs, even if a music engine exists.
    if (music && RunningSound(manager) && music->GetVolume() != volume) music->SetVolume(volume);
}

void COptionsWnd::ApplyInterfaceVolume(float volume)
{
    CNewSoundEngine* sound = RunningSound(GetManager());
    if (sound && sound->GetGroupVolume(kInterfaceGroup) != volume) sound->SetGroupVolume(kInterfaceGroup, volume);
}

// These two sliders only show their percentage while they move; their levels reach the engine
// here, on OK.
void COptionsWnd::SetSpeechAndEffectVolumes(const CGameOptions& options)
{
    if (CNewSoundEngine* sound = RunningSound(GetManager())) {
        sound->SetGroupVolume(kSpeechGroup, options.speeachVolume);
        sound->SetGroupVolume(kEffectsGroup, options.fxVolume);
    }
}

// ---- Handlers ----

int COptionsWnd::OnNothing(CGUICmdTarget*) { return 1; }

// Also called by the volume and gamma handlers, which need the same display before they do their
// own work.
int COptionsWnd::OnShowPercentage(CGUICmdTarget* sender)
{
    ShowSliderPercentage(dynamic_cast<CGUIScrollBar*>(sender));
    return 1;
}

int COptionsWnd::OnSoftwareSound(CGUICmdTarget*)
{
    // The device follows the box at once; OK keeps it, Cancel switches back.
    if (!snapshot || !softwareSound) return 1;
    softwareDevice = softwareSound->IsChecked();
    RestartSoundDevice(softwareDevice);
    return 1;
}

int COptionsWnd::OnMasterVolume(CGUICmdTarget* sender)
{
    OnShowPercentage(sender);
    if (CGameOptions* options = GetGameOptions()) {
        // Written to the option during the drag and not only on OK; for this reason TakeSnapshot
        // keeps the former value for Cancel. The music and interface handlers work the same way.
        options->masterVolume = SliderValue(volumeSliders[vMaster]);
        ApplyMasterVolume(options->masterVolume);
    }
    return 1;
}

int COptionsWnd::OnMusicVolume(CGUICmdTarget* sender)
{
    OnShowPercentage(sender);
    if (CGameOptions* options = GetGameOptions()) {
        options->musicVolume = SliderValue(volumeSliders[vMusic]);
        ApplyMusicVolume(options->musicVolume);
    }
    return 1;
}

int COptionsWnd::OnInterfaceVolume(CGUICmdTarget* sender)
{
    OnShowPercentage(sender);
    if (CGameOptions* options = GetGameOptions()) {
        options->ifaceVolume = SliderValue(volumeSliders[vInterface]);
        ApplyInterfaceVolume(options->ifaceVolume);
    }
    return 1;
}

int COptionsWnd::OnSoundMiscDefault(CGUICmdTarget*)
{
    if (CGameOptions* options = GetGameOptions()) {
        options->ResetToDefaults("sound");
        LoadSoundPage(*options);
        // From the game set only its "misc" group is reset, the one this page shows; the strategic
        // and tactical sets have their own buttons.
        options->game->ResetToDefaults("misc");
        switchPages.LoadGeneral(*options->game);
    }
    return 1;
}

int COptionsWnd::OnStrategicDefault(CGUICmdTarget*)
{
    if (CGameOptions* options = GetGameOptions()) {
        options->game->strat->ResetToDefaults(nullptr);
        // Reloaded after the reset, as the boxes hold their own state and OnOk would otherwise
        // store the old ticks over the defaults.
        switchPages.LoadStrategic(*options->game->strat);
    }
    return 1;
}

int COptionsWnd::OnTacticalDefault(CGUICmdTarget*)
{
    if (CGameOptions* options = GetGameOptions()) {
        options->game->tact->ResetToDefaults(nullptr);
        // The same reset and reload, but LoadTactical sets the combat log group and the switches
        // with notification.
        switchPages.LoadTactical(*options->game->tact);
    }
    return 1;
}

int COptionsWnd::OnKeyDefault(CGUICmdTarget*)
{
    if (CVyxBasicWndManager* shell = Shell()) {
        shell->GetKeyMapping().ResetToDefaults();
        // Filling again also clears the changed flags, so key edits made before the reset are not
        // written over the defaults on OK.
        keyList.Fill(shell->GetKeyMapping());
    }
    return 1;
}

int COptionsWnd::OnKeyButton(CGUICmdTarget* sender)
{
    // A sender that is no drawable becomes null here, which Capture ignores like any other control
    // that is not a key button.
    keyList.Capture(dynamic_cast<CGUIDrawable*>(sender), this);
    return 1;
}

int COptionsWnd::OnGamma(CGUICmdTarget* sender)
{
    OnShowPercentage(sender);
    DesktopWnd* desktop = GetDesktop();
    // Previewed in full screen only; in a window the drag changes nothing but the slider and its
    // percentage.
    if (desktop && desktop->IsFullScreen()) desktop->SetGamma(SliderValue(videoPage.GetGammaSlider()));
    return 1;
}

int COptionsWnd::OnVideoListChanged(CGUICmdTarget*)
{
    // Shared by the resolution list and the colour group, since either one changes which rows both
    // lists need.
    videoPage.MarkListsDirty();
    return 1;
}

int COptionsWnd::OnRefreshRate(CGUICmdTarget*)
{
    // No dirty mark here: the pick stays within the current size, so the lists remain valid.
    videoPage.OnRefreshRateSelected();
    return 1;
}

int COptionsWnd::OnPostprocessing(CGUICmdTarget*)
{
    videoPage.ShowSmartGammaByPostprocessing();
    return 1;
}

int COptionsWnd::OnGraphicsDefault(CGUICmdTarget*)
{
    if (CGameOptions* options = GetGameOptions()) {
        options->system->ResetToDefaults(nullptr);
        videoPage.Load(*options->system);
        // The result is dropped, so no restart request appears at this point. The snapshot is left
        // alone, and OK still compares with the state at opening and asks then if needed.
        ApplySystemOptions();
    }
    return 1;
}
