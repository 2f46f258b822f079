// Opens the engine's main window and runs the application's message loop
// until the window is closed: the smallest program that exercises the
// application object, the window procedure, the OpenGL window and the 2D
// canvas together. It starts as the game will: the game data archives are
// mounted as the global file system before the application reads its
// configuration and command line. It shows the content scene of the game
// data with a camera the player steers (SceneViewWnd.h) until the game
// exists. F2 switches to the 2D demo and back: a line of text in a font of
// the font table over the canvas, a rich text panel and a gallery of the GUI
// controls that works with the mouse; F3 flies the scene's camera flight.
// The animated busy cursor of the cursor list shows over both.
#include "app/startup/InitVFS.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/log/LogManager.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "platform/SystemInfo.h"
#include "platform/window/Window.h"
#include "tools/window/ControlGallery.h"
#include "tools/window/DeveloperConsole.h"
#include "tools/window/RichTextPanel.h"
#include "tools/window/SceneViewWnd.h"
#include "tools/contentgen/DemoScene.h"
#include "platform/window/VirtualKeys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kCursorList[] = "Interface/Cursors/Configs/Cursor.txt";

const char kHelp[] =
    "usage: vyx_window [--config-file FILE] [--option PATH=VALUE] [--options PATH=VALUE ...]\n"
    "Opens the engine's main window and runs until it is closed. The working folder holds\n"
    "GameData.vfs (with its mod*.vfs patches) and Localization/LocalizationPack.vfs; the\n"
    "settings come from config.cfg there, then from the command line:\n"
    "  --config-file FILE   reads FILE (from the game data, or else from the folders)\n"
    "  --option PATH=VALUE  sets one setting, e.g. --option system/resolution_x=1280\n"
    "  --options            every following argument is a PATH=VALUE\n"
    "  --help               prints this text\n"
    "Settings of the window: system/resolution_x, system/resolution_y, resolution (1024,\n"
    "1152 or 1600 for 4:3 sizes), system/maximized, system/antialiasing, system/gamma,\n"
    "system/true_color, fpslimit; enable_system_console=true lets the key left of 1 open\n"
    "the developer console (\"?\" lists its commands).\n";

// A canvas draws its gradients after its flat colours, so the background
// gradient lives in a canvas of its own that is drawn first.
void FillBackground(jrx::Canvas& canvas)
{
    canvas.AddGradientQuad({0, 0, 0}, {0.1f, 0.1f, 0.3f}, {0, 768, 0}, {0.0f, 0.0f, 0.1f}, {1024, 768, 0},
                           {0.0f, 0.0f, 0.1f}, {1024, 0, 0}, {0.1f, 0.1f, 0.3f});
}

void FillPanels(jrx::Canvas& canvas)
{
    canvas.SetColor({0.8f, 0.3f, 0.1f});
    canvas.AddQuad({112, 184, 0}, {112, 584, 0}, {492, 584, 0}, {492, 184, 0});
    canvas.SetColor({0.2f, 0.6f, 0.3f});
    canvas.AddQuad({532, 184, 0}, {532, 584, 0}, {912, 584, 0}, {912, 184, 0});
    canvas.AddFrame(100, 924, 172, 596, 0, {1.0f, 1.0f, 1.0f}, {0.4f, 0.4f, 0.4f});
}

// The GUI window that shows the canvas: it covers the whole GUI area and
// draws the two layers when the window manager draws the GUI.
class CanvasGUIWnd : public CGUIWnd {
public:
    CanvasGUIWnd(DesktopWnd* desktop, const std::unique_ptr<jrx::Canvas>& backgroundLayer,
                 const std::unique_ptr<jrx::Canvas>& panelLayer)
        : CGUIWnd(desktop), background(backgroundLayer), panels(panelLayer)
    {
        SetName("Canvas");
        SetAlwaysAtBottom(true);
        SetRect(0, 0, desktop->GetGuiWidth(), desktop->GetGuiHeight());
    }

    void Render() override
    {
        if (!background || !panels) return;
        const DesktopWnd* desktop = GetDesktop();
        glViewport(0, 0, desktop->GetWidth(), desktop->GetHeight());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(desktop->GetOrthoLeft(), desktop->GetOrthoRight(), desktop->GetOrthoBottom(), desktop->GetOrthoTop(),
                -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        background->Draw();
        panels->Draw();
        DrawGreeting(*desktop);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
    }

private:
    // One line in the table's "Title" font (font 0, the default, when the
    // table has none), centred over the panels.
    static void DrawGreeting(const DesktopWnd& desktop)
    {
        TextRenderer* text = desktop.GetTextRenderer();
        if (!text) return;
        static const char kLine[] = "The engine window: fonts, text and an animated cursor";
        TextRenderer::SDrawParams p;
        p.font = std::max(text->FindFont("Title"), 0);
        p.x = (1024 - text->GetTextWidth(p.font, kLine)) / 2;
        p.y = 120;
        p.red = 1.0f, p.green = 0.9f, p.blue = 0.6f;
        text->DrawText(p, kLine);
    }

    const std::unique_ptr<jrx::Canvas>& background;
    const std::unique_ptr<jrx::Canvas>& panels;
};

// The main window with the scene view and the 2D demo windows over it; the
// canvas's blocks go before the window's vertex-array manager does.
class CanvasWindow : public MainDesktopWnd {
public:
    using MainDesktopWnd::MainDesktopWnd;
    void Destroy() override
    {
        for (auto* layer : {&background, &panels}) {
            if (*layer) {
                (*layer)->Clear();
                layer->reset();
            }
        }
        MainDesktopWnd::Destroy();
    }
    void StartDrawing()
    {
        background = std::make_unique<jrx::Canvas>(GetVertexArrayManager());
        FillBackground(*background);
        background->Upload();
        panels = std::make_unique<jrx::Canvas>(GetVertexArrayManager());
        FillPanels(*panels);
        panels->Upload();
        CGUIWndManager* gui = GetGUI();
        if (!gui) return;
        // The shader effects the scene's materials and lighting use.
        if (GetProgramManager()->LoadEffectList(nullptr, nullptr) != 0)
            std::fprintf(stderr, "vyx_window: the shader effect list does not read; the scene is drawn unlit\n");
        sceneView = new CSceneViewWnd(this);
        gui->RegisterWindow(sceneView);
        demo2D.push_back(new CanvasGUIWnd(this, background, panels));
        if (CGUIWnd* text = CreateRichTextPanel(this, 532, 184, 380)) demo2D.push_back(text);
        if (CGUIWnd* gallery = CreateControlGallery(this)) demo2D.push_back(gallery);
        for (CGUIWnd* window : demo2D) gui->RegisterWindow(window);
        // Without a scene there is only the 2D demo to show.
        sceneLoaded = sceneView->LoadScene(contentgen::kDemoScene);
        Show2D(!sceneLoaded);
    }
    void OnKeyDown(plat::WPARAM key, plat::LPARAM data, uint32_t flags) override
    {
        if (key == plat::VK_F1 + 1 && sceneLoaded) Show2D(!showing2D);
        if (key == plat::VK_F1 + 2 && sceneView && !showing2D) sceneView->ToggleFlight();
        MainDesktopWnd::OnKeyDown(key, data, flags);
    }

private:
    // The 2D demo and the scene take turns: the canvas covers the window.
    void Show2D(bool on)
    {
        showing2D = on;
        for (CGUIWnd* window : demo2D) on ? window->Show() : window->Hide();
        if (sceneView) on ? sceneView->Hide() : sceneView->Show();
    }

    std::unique_ptr<jrx::Canvas> background;
    std::unique_ptr<jrx::Canvas> panels;
    CSceneViewWnd* sceneView = nullptr;  // owned by the GUI
    std::vector<CGUIWnd*> demo2D;        // owned by the GUI
    bool sceneLoaded = false;
    bool showing2D = false;
};

// The framed window's client size: "system/resolution_x" by
// "system/resolution_y", unless the option "resolution" names one of the
// 4:3 sizes (1024, 1152, 1600; any other value 1280x960).
struct SResolution {
    int width = 1024, height = 768;
    bool fromOption = false;
};

SResolution ChooseResolution(ConfigFile& config)
{
    SResolution r;
    r.width = config.GetIntDefault("system/resolution_x", 1024);
    r.height = config.GetIntDefault("system/resolution_y", 768);
    if (config.IsInt("resolution")) {
        r.fromOption = true;
        switch (config.GetInt("resolution")) {
        case 1024: r.width = 1024, r.height = 768; break;
        case 1152: r.width = 1152, r.height = 864; break;
        case 1600: r.width = 1600, r.height = 1200; break;
        default: r.width = 1280, r.height = 960; break;
        }
    }
    // A window wider or taller than any display is a broken configuration.
    if (r.width <= 0 || r.height <= 0 || r.width > 16384 || r.height > 16384) r.width = 1024, r.height = 768;
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    // The application takes the arguments without the program name.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    if (!plat::InitVideo()) {
        std::fprintf(stderr, "vyx_window: no display: %s\n", plat::GetVideoError().c_str());
        return 1;
    }
    if (app::InitVFS() != 0) {
        std::fprintf(stderr, "vyx_window: cannot open the game data \"GameData.vfs\" in the working folder\n");
        return 1;
    }
    // Declared before the application, so released after it: the windows and
    // the configuration read through the global file system to their end.
    struct SGameData {
        ~SGameData() { app::ReleaseVFS(); }
    };
    SGameData gameData;
    BasicApp app(nullptr, commandLine.c_str());
    const std::string user = plat::GetUserName();
    app.Init("Logs/VyxApp/LOG_", nullptr, 14, nullptr, 2, "VYX", user.c_str());

    ConfigFile& config = *app.GetConfig();
    // Shown in the developer console's log tree; declared after the
    // application, so it goes before the windows that show it.
    CLogManager logs(&config);
    const SResolution resolution = ChooseResolution(config);
    // A missing localisation pack leaves every text its key.
    auto* window = new CanvasWindow(nullptr, "Localization/LocalizationPack.vfs", nullptr, 64, 64, resolution.width,
                                    resolution.height);
    if (window->CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, true, nullptr) != 0) {
        delete window;
        return 1;
    }
    const std::u16string title = jrx::LocalizeString("VYX", "MainWindow").GetWide().CStr();
    window->SetTitleText(title);
    app.AddWindow(window);
    app.SetCommandWindow(window);
    app.SetActiveWindow(window);
    window->Show();
    const bool maximized = config.GetBoolDefault("system/maximized", false);
    if (!window->IsFullScreen() && !resolution.fromOption && (maximized || window->IsLargerThanDisplay()))
        window->Maximize();

    window->StartDrawing();
    if (CGUIWndManager* gui = window->GetGUI()) {
        gui->LoadCursors(kCursorList, nullptr);
        gui->SetCursor("busy");
        CreateDeveloperConsole(*gui);
    }
    return app.Run();
}
