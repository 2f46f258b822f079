#pragma once
// Stand-ins for the game windows not built yet as far as the game
// window manager and the state machine create and drive them: each window
// keeps the window file it was created from (unread), counts its shows and
// hides and records what it was given: the key-mapping table. Shows, hides,
// settings and operations are also recorded in order (StandInCalls.h) as
// "<operation> <class>" or "<class> <operation> <values>". Replace this
// file with the game windows' classes (same names, constructors and
// operations); the game window manager and the state machine do not change.
#include <cstdint>
#include <string>

#include "TactGameLib/Gui/TactGameWnd.h"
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

