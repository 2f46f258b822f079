#pragma once
// Stand-ins for the game windows (subsystems 28 and 29) as far as the game
// window manager and the state machine create and drive them: each window
// keeps the window file it was created from (unread), counts its shows and
// hides and records what it was given: the key-mapping table. Shows, hides,
// settings and operations are also recorded in order (StandInCalls.h) as
// "<operation> <class>" or "<class> <operation> <values>". Replace this
// file with the game windows' classes (same names, constructors and
// operations); the game window manager and the state machine do not change.
#include <cstdint>
#include <string>

#include "jrxkit/gui/window/GUIWnd.h"

class CKeyMappingTable;
class TactGame;

class CStandInGameWnd : public CGUIWnd {
public:
    // Named after its class, hidden.
    CStandInGameWnd(const char* className, const char* fileName, DesktopWnd* desktop);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    void Show() override;
    void Hide() override;

    // The strategic windows keep the table they are given; the battle
    // window takes it through the same setter.
    void SetKeyMapping(CKeyMappingTable* table) { keyMapping = table; }
    CKeyMappingTable* GetKeyMapping() const { return keyMapping; }

    // The battle window's system-menu panel.
    void ShowSystemMenu(bool show, bool restore = false);
    // The window state saved with a game ("state" in its node of "GUI/").
    int SaveSettings(ConfigFile* node) override;
    int LoadSettings(ConfigFile* node) override;
    int windowState = 0;

    const std::string& GetFileName() const { return fileName; }
    int GetShowCount() const { return shows; }
    int GetHideCount() const { return hides; }

private:
    void RecordCall(const std::string& call) const;

    std::string className;
    std::string fileName;
    CKeyMappingTable* keyMapping = nullptr;
    int shows = 0;
    int hides = 0;
};

// One stand-in class per game window, told apart by its class name.
template <const char* ClassName>
class TStandInGameWnd : public CStandInGameWnd {
public:
    TStandInGameWnd(const char* fileName, DesktopWnd* desktop) : CStandInGameWnd(ClassName, fileName, desktop) {}
};

namespace standin {
inline constexpr char kTactGameWnd[] = "CTactGameWnd";
}  // namespace standin

// The battle window as far as a battle needs it to run and be seen, until
// "Battle window: per-frame tick and sync, system menu, input routing and
// the unit panel row" replaces it: it covers the screen; each frame, while
// the battle is not suspended, it runs TactGame::FrameUpdate with the
// application time and TactGame::UpdateFrameObjects, draws the battle with
// TactGame::RenderFrame in its 3D render, and calls TactGame::LeaveBattle
// once an end request has waited kEndDelayMs. Key presses and releases of
// the key-mapping rows 1 to 175 (row 23 aside, the window's own) reach the
// battle with the cursor position; every key down and up sends the value
// event 109 (1 with Shift, 2 with Alt, else 0). Console lines reach the
// battle's console through the command table the game window manager gives.
class CTactGameWnd : public TStandInGameWnd<standin::kTactGameWnd> {
public:
    static constexpr int32_t kLastAction = 175;
    static constexpr int32_t kOwnRow = 23;
    static constexpr int32_t kModifierAction = 109;
    static constexpr int32_t kEndDelayMs = 1500;
    // GetModifierState's bits.
    static constexpr int kAltBit = 1, kShiftBit = 4;

    CTactGameWnd(const char* fileName, DesktopWnd* desktop);

    void Show() override;
    void Update() override;
    void Render3D() override;
    int OnKeyDown(int key, int count, int flags) override;
    int OnKeyUp(int key) override;

private:
    // The running battle, null while none is shown.
    static TactGame* Battle();
    // The value event 109, then the key's rows pressed or released with
    // the cursor position; whether a row took the key.
    bool ReportKey(int key, bool pressed);
    void LeaveWhenEndIsDue(TactGame& battle, int32_t now);

    bool leaving = false;
};
