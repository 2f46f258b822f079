#pragma once
// CDiplomacyWnd: the strategic window of the factions the player deals
// with, strategic window 10. Over a background that follows the planet's
// terraforming it shows the Orin date, the Veskar date and the
// Orin-Veskar distance (computed when the window is entered: the strategic
// clock stands while it is shown), and one sliding panel per faction:
// "ContainerRace1" to "ContainerRace4" on the left (the rebels, the
// veskarans, the expedition, the ferals), "ContainerRaceRight1" and
// "ContainerRaceRight2" on the right (the skarnians, the servants).
//
// A left panel shows the faction's picture, relationship and pending offer;
// its buttons accept or refuse the offer, declare war or make an approach;
// every action locks the faction's offer and request buttons for a game
// day (864 ticks), except a refused approach to the ferals, who have no
// message dialogue. The right panels answer three requests with dialogue
// lines and story triggers and play the skarnian contact story as its
// state advances while the window updates.
//
// The five slidable panels are the screens of their message-list dialogues:
// a dialogue opens, widens and closes its panel, writes into it, speaks and
// shows its video there; the faction's picture returns once it stops.
// Opening one slidable panel closes the one open before in the next frame;
// "ContainerRace4" is opened by scripts only. While a meeting or a
// dialogue plays the main container is locked and dimmed. The panels'
// placement is saved with the game's GUI state. A button whose panel is
// none of the six does nothing. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "VyxLib/windows/BasicGeosphereWnd.h"

class CFraction;
class CGUIControl;
class CGUIToolControl;
class CMsgDialog;

class CDiplomacyWnd;
// The diplomacy window while it exists, else null (its console reads it).
extern CDiplomacyWnd* GDiplomacyWnd;

class CDiplomacyWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "CDiplomacyWnd";
    // Key-mapping row: skip the meeting item being played.
    static constexpr int32_t kShortcutRows[] = {165};
    // The ticks an action locks a faction's buttons: one game day.
    static constexpr int32_t kLockTicks = 864;
    static constexpr int kPanelCount = 6;
    // The ids of "ControlRaceVideo": the faction's picture, a dialogue's video.
    static constexpr int kPictureShown = 333;
    static constexpr int kVideoShown = 666;

    // The six panels, their sides and message dialogue slots (-1: none).
    struct SPanelInfo {
        const char* name;
        int side;
        int dialogSlot;
    };
    static constexpr SPanelInfo kPanels[kPanelCount] = {
        {"ContainerRace1", 3, 9},      {"ContainerRace2", 2, 8},      {"ContainerRace3", 4, 10},
        {"ContainerRace4", 5, -1},     {"ContainerRaceRight1", 8, 7}, {"ContainerRaceRight2", 9, 6},
    };

    // Loads `fileName`; the caller registers the window and hides it.
    CDiplomacyWnd(const char* fileName, DesktopWnd* desktop);
    ~CDiplomacyWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The strategic windows' show; no faction is active, the status texts
    // are emptied.
    void Show() override;
    // Action 165 skips the meeting item even while the window is locked.
    int OnKeyDown(int key, int count, int flags) override;
    void Update() override;
    // Dates, distance, background and the advisor comments.
    void DismissAdvisor() override;
    void OnAdvisorIdle(int32_t now) override;
    void OnIdleHint(int32_t now) override;
    // "TOOL_WND": a faction panel.
    int ReadCustomControl(jrx::CLoadStream& stream) override;
    // The placement of the six panels, a child node per panel.
    int LoadSettings(ConfigFile* node) override;
    int SaveSettings(ConfigFile* node) override;

    void UpdateTimes();
    void UpdateBackground();
    // The picture for a terraforming progress of 0 to 1.
    static const char* BackgroundFor(float terraformProgress);

    // ---- Faction panels (DiplomacyPanels.cpp) ----
    void UpdateRacePanels();
    void UpdateRacePanel(CGUIToolControl* panel, int side);
    void FillRacePanel(CGUIToolControl* panel, int side);
    // The hooks its dialogue raised: the wanted state (closed minimizes,
    // partially open widens), the text, a live sound, the video; the panel's
    // state goes back to the dialogue; the hooks are cleared.
    void UpdateRaceDialog(CGUIToolControl* panel);
    // Null without a game or for a panel without dialogue.
    CMsgDialog* GetRaceDialog(const CGUIWnd* panel) const;
    // The side of the panel holding `control` (the parent of its parent);
    // -1 when that is none of the six.
    int GetRaceSide(const CGUIWnd* control) const;
    // ---- The skarnians' and the servants' panels (DiplomacySpecialPanels.cpp) ----
    void UpdateSpecialRacePanel(CGUIToolControl* panel, int side);

    CGUIToolControl* GetPanel(int index) const { return panels[size_t(index)]; }
    bool IsBusy() const { return busy; }
    bool IsFriendlyShown() const { return friendlyShown; }
    float GetMainAlpha() const { return mainAlpha; }

    // The window's controls, bound after loading.
    CGUIControl* containerMain = nullptr;
    CGUIControl* labelOrinTime = nullptr;
    CGUIControl* labelVeskarTime = nullptr;
    CGUIControl* labelDistance = nullptr;
    CGUIControl* background = nullptr;

private:
    using SenderAction = void (CDiplomacyWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    // Sets each race panel up as the design's SetupRacePanel does.
    void OnLoad();
    void Ignore(CGUICmdTarget*) {}
    void OpenExclusively();

    // ---- Handlers (DiplomacyPanels.cpp) ----
    void OnAccept(CGUICmdTarget* button);
    void OnRefuse(CGUICmdTarget* button);
    void OnDeclareWar(CGUICmdTarget* button);
    void OnSuggestPeace(CGUICmdTarget* button) { MakeApproach(button, 1); }
    void OnSuggestAlliance(CGUICmdTarget* button) { MakeApproach(button, 2); }
    void OnRequestResources(CGUICmdTarget* button) { MakeApproach(button, 3); }
    void OnOfferResources(CGUICmdTarget* button) { MakeApproach(button, 4); }
    void OnRequestTerritory(CGUICmdTarget* button) { MakeApproach(button, 5); }
    void OnOfferTerritory(CGUICmdTarget* button) { MakeApproach(button, 6); }
    void OnRequestEquipment(CGUICmdTarget* button) { MakeApproach(button, 7); }
    void OnOfferEquipment(CGUICmdTarget* button) { MakeApproach(button, 8); }
    // `kind` 1 to 8 in the order of the approach table.
    // The design places this on the fraction as CFraction::MakeApproach.
    void MakeApproach(CGUICmdTarget* button, int kind);
    // The fraction of the clicked button's panel; null for none of the six.
    CFraction* FractionOf(CGUICmdTarget* button, int* side = nullptr) const;
    // The design places this on the fraction as CFraction::LockButtons.
    void LockButtons(CFraction& fraction);
    // The status list of the clicked button's panel shows `text` (empty: nothing).
    void SetStatusText(CGUICmdTarget* button, const tvk::CMLString& text);

    // ---- Story handlers (DiplomacySpecialPanels.cpp) ----
    void OnShareTechnology(CGUICmdTarget* button);
    void OnRequestSupplies(CGUICmdTarget* button);
    void OnRequestReinforcement(CGUICmdTarget* button);
    // 8 for the skarnians' panel, 9 for the servants', 0 for any other.
    int SpecialSideOf(CGUICmdTarget* button) const;

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcuts;
    bool busy = false;
    bool friendlyShown = false;
    float mainAlpha = 1.0f;
    std::array<CGUIToolControl*, kPanelCount> panels{};
};
