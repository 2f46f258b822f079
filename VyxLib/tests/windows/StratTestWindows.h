#pragma once
// Strategic windows for the tests until the real ones exist: each is a
// CBasicGeosphereWnd read from the test strategic window file under the
// class name it is given (the globe answers "CGeosphereWnd"), recording
// what its hooks heard. The manager answers the eleven kinds with such
// windows, created on first request, and counts the cursors it was asked
// for.
#include <string>
#include <vector>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/BasicGeosphereWnd.h"

namespace wndtest {

inline constexpr const char* kStratTestFile = "Interface/Configs/Strategic/StratTestWnd.txt";

class CTestStratWnd : public CBasicGeosphereWnd {
public:
    // Loaded, registered with the GUI manager, hidden.
    CTestStratWnd(DesktopWnd* desktop, const char* className, const char* fileName = kStratTestFile);

    void GetClassName(tvk::CString& name) const override { name = className.c_str(); }
    bool IsClass(const char* name) const override { return name && className == name; }
    void OnIdleHint(int32_t now) override { hints.push_back(now); }

    std::string className;
    std::vector<int32_t> hints;
};

class CStratTestManager : public CVyxBasicWndManager {
public:
    static constexpr int kKinds = 11;

    CStratTestManager() : CVyxBasicWndManager("", "") {}
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;
    void SetBusyCursor() override { cursors.push_back("Busy"); }
    void SetDefaultCursor() override { cursors.push_back("DefaultStrat"); }

    CTestStratWnd* windows[kKinds] = {};
    std::vector<std::string> cursors;
};

}  // namespace wndtest
