#pragma once
// A game window manager as the program makes it, on a 1024 x 768 desktop
// window without a display, over the packed game data. Open and Close make
// and release it; TearDown closes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/tests/shell/GameDataTest.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace shelltest {

class CGameWndManagerTest : public CGameDataTest {
protected:
    void SetUp() override
    {
        CGameDataTest::SetUp();
        application = std::make_unique<BasicApp>(nullptr, "");
        application->Init("", nullptr, 0, nullptr, 0, "test", "tester");
        Open();
    }
    void TearDown() override
    {
        Close();
        application.reset();
        CGameDataTest::TearDown();
    }

    // Constructed, its configuration loaded, then shown on the desktop.
    void Open()
    {
        manager = NewManager();
        manager->LoadConfiguration();
        desktop = std::make_unique<DesktopWnd>(manager, nullptr, nullptr, 0, 0, 1024, 768);
        manager->Init(desktop.get(), application->GetConfig());
        manager->InitDialogs();
    }
    // The manager Open makes; a fixture may make a derived one.
    virtual CGameWndManager* NewManager()
    {
        return new CGameWndManager(CGameWndManager::kSoundConfig, CGameWndManager::kMusicConfig, nullptr,
                                   [] { return 1000; });
    }
    void Close()
    {
        desktop.reset();
        manager = nullptr;
    }
    ConfigFile& Config() { return *application->GetConfig(); }

    std::unique_ptr<BasicApp> application;
    CGameWndManager* manager = nullptr;  // owned by the desktop
    std::unique_ptr<DesktopWnd> desktop;
};

}  // namespace shelltest
