#include "app/startup/VyxAppMain.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/GraphicsOptions.h"
#include "app/shell/GameWndManager.h"
#include "app/startup/GameFolders.h"
#include "app/startup/GameIcon.h"
#include "app/startup/InitVFS.h"
#include "app/startup/StartupRules.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/CommandLine.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/net/RemoteAddress.h"
#include "jrxkit/core/net/RemoteDataClient.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "lua_utils/memory_limit.h"
#include "lua_utils/timer.h"
#include "platform/Termination.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/SystemInfo.h"
#include "platform/window/Window.h"
#include "tvk/alloc.h"
#include "tvk/report/LogFacility.h"
#include "tvk/strings/MLString.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace app {

namespace {

constexpr int kLogChannels = 14;
// Per channel: 1, its level, 0.
constexpr int kLogChannelTable[kLogChannels][3] = {{1, 3, 0}, {1, 3, 0}, {1, 1, 0}, {1, 0, 0}, {1, 3, 0},
                                                   {1, 2, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 0, 0},
                                                   {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
constexpr int kChannelMasks[][2] = {{4, 0xC0}, {7, 0xC0}, {1, 0xC0}, {6, 0xE0}, {13, 0xB0}};
constexpr size_t kUserNameCapacity = 256;
constexpr const char* kLocalizationPack = "Localization/LocalizationPack.vfs";

void Complain(const std::string& message) { std::fprintf(stderr, "vyx: %s\n", message.c_str()); }

// What exists of the process, torn down in the reverse order of its making.
struct SProcess {
    plat::KeyboardHook* hook = nullptr;
    bool gameData = false;
    bool winsock = false;
    std::unique_ptr<BasicApp> app;
    // The manager until the main window takes it, and the window until the
    // application lists it.
    std::unique_ptr<CGameWndManager> manager;
    std::unique_ptr<MainDesktopWnd> window;

    ~SProcess()
    {
        if (winsock && !jrx::StopWinsock()) TVK_REPORT("Unable to close WSA\n");
        window.reset();
        manager.reset();
        lua_utils::set_runtime_clock(nullptr);
        app.reset();
        if (gameData) ReleaseVFS();
        if (hook) plat::RemoveKeyboardHook(hook);
    }
};

// The archives are opened by name in the data folder, where the patch
// search also looks; the working folder then becomes the writable root.
bool OpenGameData(const SGameFolders& folders, SProcess& process)
{
    if (!plat::SetWorkingFolder(folders.data)) return false;
    process.gameData = InitVFS() == 0;
    return plat::SetWorkingFolder(folders.root) && process.gameData;
}

std::string LogFileSuffix()
{
    const plat::LocalTime t = plat::GetLocalTime();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "_%i-%02i-%02i_%02i-%02i-%02i.txt", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return suffix;
}

void InitApplication(BasicApp& app, const std::string& commandLine)
{
    char* logName = MakeLogFileName("Logs/VyxApp/LOG_", LogFileSuffix().c_str());
    const std::string user = plat::GetUserName().substr(0, kUserNameCapacity);
    app.Init(logName, nullptr, kLogChannels, kLogChannelTable, 2, kVersionTitle, user.c_str());
    std::free(logName);
    for (const auto& [channel, mask] : kChannelMasks) app.GetLog()->SetChannelOption(channel, mask);
    ConfigFile& config = *app.GetConfig();
    config.SetDefaultStorageMask(1);
    for (const std::string& word : SplitFilterWords(config.GetStringDefault("assert_filter", "")))
        app.AddAssertFilter(word.c_str());
    app.GetLog()->Write(("CmdLine: " + MaskedCommandLine(commandLine.c_str()) + "\n").c_str());
    if (config.GetBoolDefault("low_priority", false)) plat::LowerProcessPriority();
    config.GetStringDefault("language", "english");
}

// The options read once the profile's options are in: the console, patch
// and hint switches for later readers, the memory limit of the game's script
// state (in MiB), and the remote data client.
void ReadLateOptions(ConfigFile& config, SProcess& process)
{
    lua_utils::memory_limit::set_limit_mib(
        config.GetIntDefault("script_memory_limit", lua_utils::memory_limit::kMemoryLimitMiB));
    const bool remoteData = config.GetBoolDefault("useremotedata", false);
    config.GetBoolDefault("nointro", false);
    config.GetBoolDefault("enable_system_console", false);
    tvk::CVirtualFileSystem* gameData = tvk::GetGlobalFileSystem();
    config.GetBoolDefault("ispatch", gameData && gameData->HasPatches());
    config.GetStringDefault("mouseover_hints", "game/misc/tooltips");
    if (!remoteData) return;
    jrx::ParseRemoteAddress(config, config.GetStringDefault("remoteaddr", kDefaultRemoteAddress));
    if (!jrx::StartWinsock(2, 2)) TVK_REPORT("Unable to init WSA\n");
    process.winsock = true;
}

void SetTitleAndIcon(MainDesktopWnd& window, const std::u16string& title)
{
    plat::SetWindowTitle(window.GetHandle(), title);
    const std::vector<uint32_t> icon = DrawGameIcon();
    plat::SetWindowIcon(window.GetHandle(), icon.data(), kIconSize, kIconSize);
}

std::u16string WideTitle()
{
    tvk::CMLString title(kVersionTitle);
    title.WidenPlain();
    const char16_t* wide = title.GetWide().CStr();
    return wide ? wide : u"";
}

// The start: everything up to the run loop. The exit code of a start that
// ends the program before the loop, or -1 to run the loop.
int Start(const SGameStart& start, const SGameFolders& folders, SProcess& process)
{
    process.app = std::make_unique<BasicApp>(nullptr, start.commandLine.c_str());
    BasicApp& app = *process.app;
    InitApplication(app, start.commandLine);
    // The scripts' waits and timers count the application's time, which the
    // fixed frame clock steps.
    lua_utils::set_runtime_clock(&app.GetClock());
    ConfigFile& config = *app.GetConfig();
    process.manager = std::make_unique<CGameWndManager>(CGameWndManager::kSoundConfig, CGameWndManager::kMusicConfig);
    CGameWndManager& manager = *process.manager;
    manager.LoadConfiguration();
    // Binding the options wrote their defaults over what "config.cfg" asked
    // for (the window's size, its gamma ...): the file's values win at the
    // start, the profile's own options later.
    app.ReapplyConfigFile();
    if (CGameOptions* options = GetGameOptions()) options->LoadFromConfig(nullptr, false);
    const bool fullScreen = ChooseFullScreen(config);
    if (!fullScreen && process.hook) {
        plat::RemoveKeyboardHook(process.hook);
        process.hook = nullptr;
    }
    ReadLateOptions(config, process);
    const SResolution size = ChooseResolution(config);

    CGUIWndManager* gui = process.manager.release();
    const std::string pack = folders.data + "/" + kLocalizationPack;
    process.window = fullScreen
                         ? std::make_unique<MainDesktopWnd>(gui, pack.c_str(), nullptr, size.width, size.height)
                         : std::make_unique<MainDesktopWnd>(gui, pack.c_str(), nullptr, 0, 0, size.width, size.height);
    if (process.window->CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, true, nullptr) != 0) {
        Complain("cannot create the main window: " + plat::GetVideoError());
        return 1;
    }
    const std::u16string title = WideTitle();
    SetTitleAndIcon(*process.window, title);
    MainDesktopWnd& window = *process.window.release();
    app.AddWindow(&window);
    app.SetCommandWindow(&window);
    app.SetActiveWindow(&window);
    // Videos play in the application's time too.
    if (window.GetTexAnimManager()) window.GetTexAnimManager()->SetVideoClock(&app.GetClock());
    window.GetProgramManager()->LoadEffectList(nullptr, nullptr);
    if (const CGameOptions* options = GetGameOptions(); options && options->system)
        ApplyGraphicsOptions(*options->system, config, window);
    else
        window.GetMaterialManager()->ApplyShaderQuality(config);
    window.Show();
    window.SetTitleText(title);
    const bool maximized = config.GetBoolDefault("system/maximized", false);
    if (!fullScreen && !size.fromOption && (maximized || window.IsLargerThanDisplay())) window.Maximize();
    const int result = manager.Start();
    if (result != 0) return result;
    if (start.beforeRun) start.beforeRun(manager);
    return -1;
}

}  // namespace

int RunGame(const SGameStart& start)
{
    // Before the window system starts, which then leaves these signals to it.
    const plat::CTerminationWatch termination;
    const SFolderInputs inputs{plat::GetWorkingFolder(), start.executableFolder, std::getenv("XDG_DATA_HOME"),
                               std::getenv("HOME")};
    SGameFolders folders;
    std::string message;
    if (FindGameFolders(inputs, folders, message) != 0) {
        Complain(message);
        return 1;
    }
    if (!plat::InitVideo()) {
        Complain("no display: " + plat::GetVideoError());
        return 1;
    }
    tvk::CBufferPool::Init();
    SProcess process;
    process.hook = plat::InstallKeyboardHook(KeyboardHookProc);
    if (!OpenGameData(folders, process)) {
        Complain("cannot open the game data \"" + std::string(kGameDataFile) + "\" in \"" + folders.data +
                 "\" or enter the folder \"" + folders.root + "\"");
        return 1;
    }
    int exitCode = 1;
    try {
        exitCode = Start(start, folders, process);
        if (exitCode == -1) exitCode = process.app->Run();
    } catch (const std::exception& exception) {
        plat::ShowMessageBox("Fatal Error", std::string("An exception occurred: ") + exception.what());
        exitCode = 1;
    }
    return exitCode;
}

}  // namespace app
