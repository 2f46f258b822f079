#pragma once
// COptionsWnd: the player's settings screen, opened from the main menu (mode
// 0), the strategic system menu (1) or the tactical system menu (2) and
// left for its opener with command 16, 23 or 34. Its tab sheet
// "TabSheetMain" holds the video page (OptionsVideoPage.h), the sound and
// general settings, the strategic notifications, the tactical events and
// settings (OptionsSwitchPages.h) and the key mapping (OptionsKeyList.h).
//
// Every opening fills the controls from the game options and the key-mapping
// table and takes a snapshot: the "system" option set, the engines' music,
// master and interface volumes and the sliders' three volume options. The
// volume sliders and the software-sound box act on the engines at once. OK
// copies the controls into the options, stores them into the configuration
// tree, writes the profile's "Options.cfg" and "KeyMapping.cfg" and applies
// the changes to the engine, telling the player when some need a restart;
// Cancel puts the engines and the volume options back as the snapshot has
// them. The defaults buttons change the options (and the table) at once;
// Cancel does not undo them. Main thread only.
#include <memory>
#include <utility>

#include "VyxLib/options/GameOptions.h"
#include "app/windows/OptionsKeyList.h"
#include "app/windows/OptionsSwitchPages.h"
#include "app/windows/OptionsVideoPage.h"
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIWnd.h"

class CGUICheckBox;
class CGUIListBox;
class CGUIScrollBar;
class CGUITabSheet;

class COptionsWnd : public CGUIWnd {
public:
    enum EOpener { omMainMenu = 0, omStrategicMenu = 1, omTacticalMenu = 2 };
    // The commands that leave the window for its opener.
    static constexpr int kToMainMenu = 16;
    static constexpr int kToStrategicMenu = 23;
    static constexpr int kToTacticalMenu = 34;

    // The window read from `fileName`, its controls found; hidden. The
    // window manager registers it.
    COptionsWnd(const char* fileName, DesktopWnd* desktop);
    ~COptionsWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    void PostLoadHook() override;
    // Only a hidden window opens: the base's show, then every page filled,
    // the snapshot taken and the tab chosen (the requested tab when it is 2
    // or 3, else 0; the request is then forgotten).
    void Show() override;
    // Rebuilds the video lists when a resolution or depth changed.
    void Update() override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

    // Set by the state machine before Show.
    void SetOpenerMode(int mode) { openerMode = mode; }
    int GetOpenerMode() const { return openerMode; }
    void SetRequestedTab(int tab) { requestedTab = tab; }
    int GetRequestedTab() const { return requestedTab; }

    // Replaces the snapshot (the main menu takes one on every refresh).
    void TakeSnapshot();
    // With the busy cursor: the system options applied, the speech and
    // effect volumes set, the sound device switched when sw_sound differs
    // from the device's state, the music and master volumes applied. True
    // when no restart is needed.
    bool ApplyOptions();
    // Pushes the "system" options that differ from the snapshot to the
    // running engine: texture scale, shader quality and, in full screen,
    // gamma; re-lays the windows out. False when a restart is needed
    // (antialiasing or full screen changed; in full screen also the display
    // mode) and when there is no snapshot.
    bool ApplySystemOptions();

    // The display's modes for the video page; tests give their own.
    void SetDisplayModeSource(CDisplayModeList::Source source) { videoPage.SetModeSource(std::move(source)); }
    COptionsVideoPage& GetVideoPage() { return videoPage; }
    const COptionsKeyList& GetKeyList() const { return keyList; }
    bool HasSnapshot() const { return snapshot != nullptr; }

private:
    struct SVolumeSnapshot {
        float music = 1.0f;
        float master = 1.0f;
        float iface = 1.0f;
        // The option variables the sliders write as they move.
        float masterOption = 1.0f;
        float musicOption = 0.9f;
        float ifaceOption = 1.0f;
    };

    void Fill();
    void LoadSoundPage(const CGameOptions& options);
    void StoreSoundPage(CGameOptions& options) const;
    void Close();
    // Restarts the sound device, on the software device when `software`;
    // true when no device was running to restart or the start succeeded.
    bool RestartSoundDevice(bool software);
    void ApplyMasterVolume(float volume);
    void ApplyMusicVolume(float volume);
    void ApplyInterfaceVolume(float volume);
    void SetSpeechAndEffectVolumes(const CGameOptions& options);

    int OnNothing(CGUICmdTarget* sender);
    int OnSoftwareSound(CGUICmdTarget* sender);
    int OnMasterVolume(CGUICmdTarget* sender);
    int OnMusicVolume(CGUICmdTarget* sender);
    int OnShowPercentage(CGUICmdTarget* sender);
    int OnInterfaceVolume(CGUICmdTarget* sender);
    int OnOk(CGUICmdTarget* sender);
    int OnCancel(CGUICmdTarget* sender);
    int OnSoundMiscDefault(CGUICmdTarget* sender);
    int OnStrategicDefault(CGUICmdTarget* sender);
    int OnTacticalDefault(CGUICmdTarget* sender);
    int OnKeyDefault(CGUICmdTarget* sender);
    int OnKeyButton(CGUICmdTarget* sender);
    int OnGamma(CGUICmdTarget* sender);
    int OnVideoListChanged(CGUICmdTarget* sender);
    int OnRefreshRate(CGUICmdTarget* sender);
    int OnPostprocessing(CGUICmdTarget* sender);
    int OnGraphicsDefault(CGUICmdTarget* sender);

    CGUIEventHandlerTable handlers;
    int openerMode = omMainMenu;
    int requestedTab = 0;
    std::unique_ptr<CSystemOptions> snapshot;
    SVolumeSnapshot volumes;
    // Whether the running sound device is the software one.
    bool softwareDevice = false;

    CGUITabSheet* tabSheet = nullptr;
    CGUIScrollBar* volumeSliders[5] = {};  // master, music, speech, effects, interface
    CGUICheckBox* softwareSound = nullptr;
    COptionsVideoPage videoPage;
    COptionsSwitchPages switchPages;
    COptionsKeyList keyList;
};
