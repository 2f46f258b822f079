/*
 * Joins an OpenGL window to the GUI manager. Creation reads the application configuration, sets
 * the basic GL state and queries the hardware limits; showing the window then builds the text
 * renderer from those limits and binds the GUI once. After that, window messages are turned into
 * GUI events, and Update runs queued commands and draws a frame. A virtual resolution lets the GUI
 * keep its own coordinate size, and the conversion, projection and viewport methods share the
 * scale and offsets it computes. Destroy takes GUI and text renderer down before the window.
 */
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/desktop/ScreenshotName.h"

#include "jrxkit/core/app/AppConfig.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/gui/cursor/Cursor.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "tvk/vfs/OsFile.h"

#include <FreeImage.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Asked for in this order; the set-up of every other part reads the flags.
const char* const kExtensionList[] = {"WGL_ARB_pbuffer",
                                      "WGL_ARB_pixel_format",
                                      "WGL_ARB_render_texture",
                                      "GL_EXT_compiled_vertex_array",
                                      "GL_ARB_multitexture",
                                      "GL_ARB_texture_env_combine",
                                      "GL_EXT_bgra",
                                      "GL_ARB_texture_env_dot3",
                                      "GL_ARB_texture_compression",
                                      "GL_EXT_texture_compression_s3tc",
                                      "GL_ATI_vertex_array_object",
                                      "GL_ATI_element_array",
                                      "GL_NV_vertex_array_range",
                                      "GL_NV_vertex_array_range2",
                                      "GL_NV_fence",
                                      "GL_ARB_vertex_program",
                                      "GL_ARB_texture_cube_map",
                                      "GL_ARB_fragment_program",
                                      "GL_ARB_vertex_buffer_object",
                                      "GL_EXT_multi_draw_arrays",
                                      "GL_EXT_stencil_wrap",
                                      "GL_EXT_stencil_two_side",
                                      "GL_EXT_blend_color",
                                      "GL_EXT_blend_func_separate",
                                      "GL_EXT_blend_minmax",
                                      "GL_EXT_blend_subtract",
                                      "GL_EXT_texture_filter_anisotropic",
                                      "GL_ARB_depth_texture",
                                      "GL_ARB_shadow",
                                      "WGL_NV_render_depth_texture",
                                      "GL_ARB_texture_non_power_of_two",
                                      "GL_ARB_shader_objects",
                                      "GL_ARB_vertex_shader",
                                      "GL_ARB_fragment_shader",
                                      "GL_ARB_shading_language_100",
                                      "GL_ARB_occlusion_query",
                                      "GL_EXT_texture3D",
                                      "GL_ARB_point_sprite",
                                      "WGL_ATI_pixel_format_float",
                                      "GL_ATI_texture_float",
                                      "GL_ARB_multisample"};

// The configuration is fetched anew on each call, and with none present the default is returned,
// so the helper also works before one exists.
bool ConfigBool(const char* key, bool def)
{
    ConfigFile* config = AppConfig();
    return config ? config->GetBoolDefault(key, def) : def;
}

int ConfigInt(const char* key, int def)
{
    ConfigFile* config = AppConfig();
    return config ? config->GetIntDefault(key, def) : def;
}

float ConfigFloat(const char* key, float def)
{
    ConfigFile* config = AppConfig();
    return config ? config->GetFloatDefault(key, def) : def;
}

int RoundHalfAway(float value) { return static_cast<int>(std::lround(value)); }

// True when `name` ends in "jpg" in any letter case.
bool EndsInJpg(const std::string& name)
{
    if (name.size() < 3) return false;
    std::string tail = name.substr(name.size() - 3);
    for (char& c : tail) c = char(c | 0x20);
    return tail == "jpg";
}

}  // namespace

// The window takes ownership of `manager` and makes one of its own when given null.
DesktopWnd::DesktopWnd(CGUIWndManager* manager, const char* pack, void* instance, int width, int height)
    : BasicOglWnd(instance, width, height), gui(manager ? manager : new CGUIWndManager("", ""))
{
    InitGuiFields();
    OpenLocalizationPack(pack);
}

DesktopWnd::DesktopWnd(CGUIWndManager* manager, const char* pack, void* instance, int x, int y, int width, int height)
    : BasicOglWnd(instance, x, y, width, height), gui(manager ? manager : new CGUIWndManager("", ""))
{
    InitGuiFields();
    OpenLocalizationPack(pack);
}

// Leaves `gui` empty and opens no pack; the event, query and drawing methods test for that, so
// such a window can run without a GUI.
DesktopWnd::DesktopWnd(void* instance, int width, int height) : BasicOglWnd(instance, width, height)
{
    InitGuiFields();
}

DesktopWnd::~DesktopWnd()
{
    // The GUI manager and the text renderer go with their owning pointers
    // when Destroy has not already released them.
}

void DesktopWnd::OpenLocalizationPack(const char* packFile)
{
    if (packFile) localization = std::make_unique<LocalizationPack>(packFile);
}

MainDesktopWnd::MainDesktopWnd(CGUIWndManager* gui, const char* packFile, void* instance, int width, int height)
    : DesktopWnd(gui, packFile, instance, width, height)
{
    // Runs after the base constructor, which has already opened the pack when a file name was
    // given.
    RegisterLocalization();
}

MainDesktopWnd::MainDesktopWnd(CGUIWndManager* gui, const char* packFile, void* instance, int x, int y, int width,
                               int height)
    : DesktopWnd(gui, packFile, instance, x, y, width, height)
{
    RegisterLocalization();
}

// This body runs before the base class releases the pack, so the registered pointer is cleared
// while the pack still exists.
MainDesktopWnd::~MainDesktopWnd() { jrx::SetLocalizationPack(nullptr); }

void MainDesktopWnd::RegisterLocalization()
{
    LocalizationPack::InstallLookup();
    jrx::SetLocalizationPack(GetLocalizationPack());
}

void DesktopWnd::InitGuiFields()
{
    viewWidth = guiWidth = width;
    viewHeight = guiHeight = height;
}

// Besides returning the options it stores the sample count and the desktop mode in the window,
// where SetUpOpenGL and IsLargerThanDisplay read them later.
DesktopWnd::SDisplayOptions DesktopWnd::ReadDisplayOptions(int colorBits, int alphaBits, int stencilBits)
{
    SDisplayOptions options;
    options.safeRefresh = ConfigBool("use_safe_refresh", false);
    options.completeTextureUpdate = ConfigBool("complete_texture_update", false);
    options.forceTexturesMutable = ConfigBool("force_texs_mutable", false);
    // The setting is an exponent: 0 gives 1 and 2 gives 4. The mask keeps the shift count between
    // 0 and 31, since a negative or larger count is undefined.
    options.textureScale = 1 << (ConfigInt("system/scale_texs", 0) & 31);
    samples = ConfigInt("system/antialiasing", 1);
    options.stencilBits = ConfigBool("stencil", false) ? 8 : stencilBits;
    plat::EnumDisplayModes(-1, desktopMode);
    options.colorBits = colorBits;
    options.alphaBits = alphaBits;
    // Full screen can choose its colour depth, so the setting decides: 32 bits with 8 for alpha,
    // or 16 with none. A window follows the desktop instead; at any other depth, such as 24, the
    // caller's values stay.
    if (fullScreen) {
        const bool trueColor = ConfigBool("system/true_color", true);
        options.colorBits = trueColor ? 32 : 16;
        options.alphaBits = trueColor ? 8 : 0;
    } else if (desktopMode.bitsPerPixel == 16) {
        options.colorBits = 16, options.alphaBits = 0;
    } else if (desktopMode.bitsPerPixel == 32) {
        options.colorBits = 32, options.alphaBits = 8;
    }
    return options;
}

void DesktopWnd::FinishCreation()
{
    const bool errorize = ConfigBool("errorize_mats", true);
    if (managers->materials) managers->materials->SetMarkMissingCombinations(errorize);
    const float gammaValue = ConfigFloat("system/gamma", 0.5f);
    // 0.5 is both the default and the neutral value, and it is exact in binary, so it can be
    // compared directly.
    if (fullScreen && gammaValue != 0.5f) SetGamma(gammaValue);
    SetUpOpenGL();
}

int DesktopWnd::CreateWindowWithOptions(float modelParameter, int colorBits, int alphaBits, int depthBits,
                                        int stencilBits, bool noClassCursor, bool borderless, bool caption,
                                        bool resizable, const char* menuName)
{
    const SDisplayOptions o = ReadDisplayOptions(colorBits, alphaBits, stencilBits);
    if (CreateWindowGL(modelParameter, o.completeTextureUpdate, o.forceTexturesMutable, o.textureScale, o.safeRefresh,
                       o.colorBits, o.alphaBits, depthBits, o.stencilBits, noClassCursor, borderless, caption,
                       resizable, menuName) != 0)
        return -1;
    FinishCreation();
    return 0;
}

int DesktopWnd::CreateOnWindowWithOptions(float modelParameter, plat::Window* window, plat::Window* drawable,
                                          int colorBits, int alphaBits, int depthBits, int stencilBits)
{
    const SDisplayOptions o = ReadDisplayOptions(colorBits, alphaBits, stencilBits);
    if (CreateOnWindow(modelParameter, o.completeTextureUpdate, o.forceTexturesMutable, o.textureScale, window,
                       drawable, o.colorBits, o.alphaBits, depthBits, o.stencilBits) != 0)
        return -1;
    FinishCreation();
    return 0;
}

int DesktopWnd::CreateAsPbuffer(BasicOglWnd* owner, bool shareManagers, int red, int green, int blue, int alpha,
                                int depth, int stencil, bool floatPixels)
{
    const int result = CreatePbuffer(owner, shareManagers, red, green, blue, alpha, depth, stencil, floatPixels);
    // The owner is noted only when managers are shared. Both show methods then skip the window
    // itself, and SetUpGUI borrows the owner's text renderer.
    if (shareManagers) pbufferOwner = owner;
    fullScreen = 0;
    if (result == 0) SetUpOpenGL();
    return result;
}

void DesktopWnd::SetUpOpenGL()
{
    jrx::CGLExtensions* ext = GetExtensions();
    if (!ext) return;
    // IsSupported stands first in the condition so that it is called for every name; swapping the
    // operands would leave all but one unasked. The std::string makes the comparison one of
    // characters rather than of addresses.
    for (const char* name : kExtensionList)
        if (ext->IsSupported(name) && name == std::string("GL_ARB_point_sprite"))
            glTexEnvi(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, 1);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &maxTextureUnits);
    if (ext->Has(jrx::gleEXT_texture_filter_anisotropic))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    if (samples > 1 && ext->Has(jrx::gleARB_multisample)) glEnable(GL_MULTISAMPLE_ARB);
    // One byte for each light, zeroed by make_unique; a limit below zero gives an empty array
    // instead of a huge size.
    lightSlots = std::make_unique<uint8_t[]>(size_t(maxLights > 0 ? maxLights : 0));

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const float white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
    glEnable(GL_NORMALIZE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    // The alpha and blend functions are only prepared here. Neither the alpha test nor blending is
    // enabled, so code that wants them must switch them on.
    glAlphaFunc(GL_GREATER, 0.5f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const float anisotropic = ConfigFloat("system/anisotropic_filter", 0.0f);
    // Shared managers are set up by the window that owns them; only this window's own set is
    // configured below.
    if (HasSharedManagers()) return;
    // The setting is a fraction of the hardware limit: with a limit of 16, 0.5 gives 8, and 0.3
    // gives 4 because the cast drops the remainder.
    if (ownedManagers.textures) ownedManagers.textures->Init(ext, static_cast<int>(anisotropic * maxAnisotropy));
    if (ownedManagers.vertexArrays) ownedManagers.vertexArrays->SetMode(*ext, ConfigBool("system/old_va_mode", false));
    if (ownedManagers.materials) ownedManagers.materials->SetExtensions(ext);
    if (ownedManagers.programs) {
        const bool useShaders = ConfigBool("system/use_shaders", true);
        // Without "system/use_shaders" the two switches are not read, so
        // they are not created in the configuration either.
        const bool vertexShaders = useShaders && ConfigBool("vert_shaders", true);
        const bool fragmentShaders = useShaders && ConfigBool("fragm_shaders", true);
        ownedManagers.programs->SetCapabilities(ext, vertexShaders, fragmentShaders);
    }
}

void DesktopWnd::CreateManagers(bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                                float modelParameter)
{
    CreateManagerSet(completeTextureUpdate, forceTexturesMutable, textureScale, modelParameter, false);
}

void DesktopWnd::CreateManagerSet(bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                                  float modelParameter, bool mainWindowModels)
{
    BasicApp* app = BasicApp::GetApp();
    SResourceManagers& set = ownedManagers;
    // The order follows the pointers handed on: animations and material lists need the textures,
    // materials need animations and programs, models need materials, lists and meshes, and
    // particles need the models. Without an application the timer arguments are null.
    set.textures = std::make_unique<jrx::CTextureManager>(completeTextureUpdate, forceTexturesMutable, textureScale);
    set.texAnims = std::make_unique<jrx::TexAnimManager>(set.textures.get(), app ? &app->GetGuiTimers() : nullptr);
    set.programs = std::make_unique<jrx::CProgramManager>(app ? &app->GetGuiTimers() : nullptr);
    set.materials = std::make_unique<jrx::CMaterialManager>(set.texAnims.get(), set.programs.get());
    set.materialLists = std::make_unique<jrx::CDummyMaterialManager>(set.textures.get());
    set.vertexArrays = std::make_unique<jrx::CVertexArrayManager>();
    set.meshes = std::make_unique<jrx::MeshManager>();
    if (mainWindowModels)
        set.models = std::make_unique<jrx::MainModelManager>(set.materials.get(), set.materialLists.get(),
                                                             set.meshes.get(), modelParameter);
    else
        set.models = std::make_unique<jrx::ModelManager>(set.materials.get(), set.materialLists.get(), set.meshes.get(),
                                                         modelParameter);
    set.particles = std::make_unique<jrx::ParticleManager>(set.models.get());
    set.skeletons = std::make_unique<jrx::SkeletonManager>();
}

void MainDesktopWnd::CreateManagers(bool completeTextureUpdate, bool forceTexturesMutable, int textureScale,
                                    float modelParameter)
{
    CreateManagerSet(completeTextureUpdate, forceTexturesMutable, textureScale, modelParameter, true);
}

int DesktopWnd::ShowWithAccelerators(const char* tableName)
{
    if (!pbufferOwner) BasicOglWnd::ShowWithAccelerators(tableName);
    SetUpGUI();
    return 0;
}

int DesktopWnd::Show()
{
    if (!pbufferOwner) BasicOglWnd::Show();
    SetUpGUI();
    return 0;
}

FontManager* DesktopWnd::GetFontManager() const { return textRenderer ? textRenderer->GetFontManager() : nullptr; }

// May run at every showing: ownedTextRenderer and guiBound make sure that the renderer and the GUI
// binding are each made once.
void DesktopWnd::SetUpGUI()
{
    if (pbufferOwner) {
        // The renderer is borrowed as it stands now, so the owner must have been shown before and
        // must keep it while this window draws. An owner of another class gives null.
        const auto* owner = dynamic_cast<const DesktopWnd*>(pbufferOwner);
        textRenderer = owner ? owner->textRenderer : nullptr;
    } else if (!ownedTextRenderer) {
        SFontDevice device;
        device.materials = GetMaterialManager();
        device.textures = GetTextureManager();
        device.programs = GetProgramManager();
        device.vertexArrays = GetVertexArrayManager();
        device.maxTextureSize = maxTextureSize;
        // Glyphs rendered at the size the GUI is drawn at keep their thin
        // strokes in a GUI scaled down.
        if (gui) gui->GetGuiScale(width, height, device.glyphScaleX, device.glyphScaleY);
        ownedTextRenderer = std::make_unique<TextRenderer>(device);
        ownedTextRenderer->Init();
        textRenderer = ownedTextRenderer.get();
    }
    if (gui && !guiBound) {
        // Follows the text renderer, because Init receives this window and can ask it for the font
        // manager.
        gui->Init(this, AppConfig());
        guiBound = true;
        gui->InitDialogs();
    }
    if (!pbufferOwner && (fullScreen || ConfigBool("clipMouse", false))) {
        // Records that clipping is wanted, so that OnActivate can lift and restore it and Destroy
        // can end it.
        mouseClipped = 1;
        ClipMouse(true);
    }
}

void DesktopWnd::Update()
{
    // Commands run before the passes, so their effects show in the same frame. The loop lasts
    // until the queue reports empty and so takes in commands that are added while others run.
    if (!gui) return;
    while (gui->HasCommands()) SendEvent(geRunCommand, 0, 0, 0, 1, 0);
    gui->IdlePass();
    gui->UpdatePass();
    gui->RenderFrame();
    gui->ExtraPass();
}

void DesktopWnd::Redraw()
{
    if (gui) gui->RenderFrame();
}

void DesktopWnd::Destroy()
{
    // The gamma ramp acts on the display and would outlast the window, so a setting other than the
    // neutral one is answered with an identity ramp here.
    if (!GetPbuffer() && ConfigFloat("system/gamma", 0.5f) != 0.5f) {
        const float identity[3] = {1.0f, 1.0f, 1.0f};
        SetGammaRamp(identity);
    }
    // The GUI goes first, as it can reach the text renderer through this window. From here on
    // `gui` is null and SendEvent drops late events.
    gui.reset();
    guiBound = false;
    // The plain pointer is cleared before the object it may point to is freed; a borrowed renderer
    // is only forgotten.
    textRenderer = nullptr;
    ownedTextRenderer.reset();
    if (mouseClipped) {
        ClipMouse(false);
        mouseClipped = 0;
    }
    lightSlots.reset();
    BasicOglWnd::Destroy();
}

void DesktopWnd::SendEvent(int event, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e)
{
    // Events reach the GUI through this call, and without a GUI they are dropped. Arguments are
    // cut to int, so they must carry numbers and not pointers.
    if (gui) gui->OnEvent(event, int(a), int(b), int(c), int(d), int(e));
}

void DesktopWnd::SendButton(int event, uint32_t keys) { SendEvent(event, mouseX, mouseY, intptr_t(keys), 0, 1); }

void DesktopWnd::OnMouseMove(int dx, int dy, uint32_t buttons)
{
    BasicOglWnd::OnMouseMove(dx, dy, buttons);
    // The button state comes from the window's own flags, read after the base handler has run, and
    // not from `buttons`.
    SendEvent(geMouseMove, dx, dy, intptr_t(leftButton | rightButton | middleButton), 0, 1);
}

void DesktopWnd::OnLButtonDown(uint32_t keys)
{
    BasicOglWnd::OnLButtonDown(keys);
    SendButton(geLeftDown, keys);
}

void DesktopWnd::OnLButtonUp(uint32_t keys)
{
    BasicOglWnd::OnLButtonUp(keys);
    SendButton(geLeftUp, keys);
}

void DesktopWnd::OnRButtonDown(uint32_t keys)
{
    BasicOglWnd::OnRButtonDown(keys);
    SendButton(geRightDown, keys);
}

void DesktopWnd::OnRButtonUp(uint32_t keys)
{
    BasicOglWnd::OnRButtonUp(keys);
    SendButton(geRightUp, keys);
}

void DesktopWnd::OnMButtonDown(uint32_t keys)
{
    BasicOglWnd::OnMButtonDown(keys);
    SendButton(geMiddleDown, keys);
}

void DesktopWnd::OnMButtonUp(uint32_t keys)
{
    BasicOglWnd::OnMButtonUp(keys);
    SendButton(geMiddleUp, keys);
}

void DesktopWnd::OnMouseWheel(int steps, uint32_t keys)
{
    BasicOglWnd::OnMouseWheel(steps, keys);
    // The cast keeps the low 16 bits with their sign, so a count that arrives as 65416 (0xFF88) is
    // passed on as -120.
    SendEvent(geWheel, int16_t(steps), 0, 0, 0, 1);
}

void DesktopWnd::SendSideKeys(int event, int virtualKey, intptr_t repeat, intptr_t flags)
{
    // Shift, Control and Alt stand for a left and a right key each.
    static const int sides[3][2] = {
        {plat::VK_LSHIFT, plat::VK_RSHIFT}, {plat::VK_LCONTROL, plat::VK_RCONTROL}, {plat::VK_LMENU, plat::VK_RMENU}};
    // The table index relies on the codes for Shift, Control and Alt being consecutive: Shift
    // gives 0, Control 1 and Alt 2. Other keys have no sided form and end here.
    if (virtualKey < plat::VK_SHIFT || virtualKey > plat::VK_MENU) return;
    for (int side : sides[virtualKey - plat::VK_SHIFT]) {
        // On key down the high bit of the key state tells which side is pressed. On key up that
        // state no longer shows the released key, so the GUI's own record of held keys is asked.
        const bool down = event == geKeyDown ? (plat::GetKeyState(side) & 0x8000) != 0 : gui && gui->IsKeyDown(side);
        if (down) SendEvent(event, side, repeat, flags, 0, 1);
    }
}

void DesktopWnd::OnKeyDown(plat::WPARAM wParam, plat::LPARAM lParam, uint32_t flags)
{
    BasicOglWnd::OnKeyDown(wParam, lParam, flags);
    const intptr_t repeat = intptr_t(lParam & 0xFFFF);
    SendEvent(geKeyDown, intptr_t(wParam), repeat, intptr_t(flags & 0xFF), 0, 1);
    SendSideKeys(geKeyDown, int(wParam & 0xFFFF), repeat, intptr_t(flags & 0xFF));
}

void DesktopWnd::OnKeyUp(plat::WPARAM wParam)
{
    BasicOglWnd::OnKeyUp(wParam);
    SendEvent(geKeyUp, intptr_t(wParam), 0, 0, 0, 1);
    SendSideKeys(geKeyUp, int(wParam & 0xFFFF), 0, 0);
}

void DesktopWnd::OnChar(plat::WPARAM wParam, plat::LPARAM lParam)
{
    BasicOglWnd::OnChar(wParam, lParam);
    SendEvent(geChar, intptr_t(wParam & 0xFFFF), intptr_t(lParam & 0xFFFF), 0, 0, 1);
}

void DesktopWnd::OnAppMessage() { SendEvent(geInputMarker, 0, 0, 0, 1, 1); }

void DesktopWnd::OnCursorFrame()
{
    if (CCursor* cursors = gui ? gui->GetCursors() : nullptr) cursors->ShowCurrentFrame();
}

void DesktopWnd::OnSize(int newWidth, int newHeight, int type)
{
    BasicOglWnd::OnSize(newWidth, newHeight, type);
    SendEvent(geSize, newWidth, newHeight, type, 0, 1);
}

void DesktopWnd::OnFocus()
{
    // The GUI is told before the flags are cleared. Clearing them matters because releases that
    // happen while another window has the focus do not arrive here, and a key or button would
    // otherwise seem held on return.
    if (gui && guiBound) SendEvent(geFocusLost, 0, 0, 0, 0, 1);
    altDown = ctrlDown = shiftDown = 0;
    leftButton = rightButton = middleButton = 0;
}

void DesktopWnd::OnActivate(bool active)
{
    if (mouseClipped) ClipMouse(active);
    SendEvent(geShowChanged, uint8_t(active), 0, 0, 0, 1);
}

void DesktopWnd::RequestQuit() { SendEvent(geQuit, 0, 0, 0, 1, 1); }

void DesktopWnd::PostCommand(int command, void* target)
{
    // The command is only queued here; the loop in Update runs it.
    if (gui) gui->GetCommandQueue().PushCommand(command, target, 0);
}

CNewSoundEngine* DesktopWnd::GetSoundEngine() const { return gui ? gui->GetSoundEngine() : nullptr; }

void DesktopWnd::GetGuiCursor(int& x, int& y) const
{
    x = gui ? gui->GetCursorX() : 0;
    y = gui ? gui->GetCursorY() : 0;
}

void DesktopWnd::SetTitleText(const std::u16string& text)
{
    if (!gui) return;
    CGUIRootWindow* root = gui->GetRootWindow();
    root->title = text;
    root->titleChanged = true;
}

CGUIRootWindow* DesktopWnd::GetRootWindow() const { return gui ? gui->GetRootWindow() : nullptr; }

// The three box methods answer -1 when there is no GUI, so no box was shown.
int DesktopWnd::MessageBox(const std::u16string& text, const std::u16string& caption, int style)
{
    return gui ? gui->MessageBoxText(text, caption, style, gdConfirm) : -1;
}

int DesktopWnd::QuestionBox(const std::u16string& text, const std::u16string& caption, int style)
{
    return gui ? gui->MessageBoxText(text, caption, style, gdYes | gdNo) : -1;
}

int DesktopWnd::InputBox(const std::u16string& prompt, const std::u16string& caption, std::u16string& input)
{
    return gui ? gui->InputBox(prompt, caption, input) : -1;
}

void DesktopWnd::Resize(int newWidth, int newHeight, bool force)
{
    if (force && newWidth == width && newHeight == height) return;
    // The display layer sizes the client area and keeps the frame's
    // position, which gives the outer size GetOuterWidth x GetOuterHeight.
    plat::SetWindowSize(hwnd, newWidth, newHeight);
}

bool DesktopWnd::IsLargerThanDisplay() const
{
    // Compares the size including the frame with the mode that ReadDisplayOptions stored at
    // creation; a later mode change is not looked up here.
    return GetOuterWidth() > desktopMode.width || GetOuterHeight() > desktopMode.height;
}

void DesktopWnd::Maximize() { plat::ShowWindow(hwnd, plat::SW_SHOWMAXIMIZED); }

// Fits the GUI's shape into the window. `r` compares the display's aspect with the GUI's: above 1
// the view is narrowed and leaves bars at the sides, below 1 it is lowered. In a 1920 by 1080
// window an 800 by 600 GUI gives r = 1.333 and h = 1440, more than 1080, so the width shrinks to
// 1440; centred, offsetX is 240 and both scales are 1.8.
DesktopWnd::SVirtualView DesktopWnd::FitVirtualView(int width, int height, int guiWidth, int guiHeight,
                                                    float displayAspect, int offsetX, int offsetY)
{
    SVirtualView view;
    view.offsetX = offsetX > 0 ? offsetX : 0;
    view.offsetY = offsetY > 0 ? offsetY : 0;
    // Zero means square pixels, so the window's own ratio counts. A given aspect allows for
    // stretched pixels: 1280 by 1024 on a 4:3 display with an 800 by 600 GUI gives r = 1, and the
    // view fills the window with scales 1.6 and about 1.707.
    if (displayAspect == 0.0f) displayAspect = float(width) / float(height);
    const float r = displayAspect / (float(guiWidth) / float(guiHeight));
    view.viewWidth = width - view.offsetX;
    view.viewHeight = height - view.offsetY;
    const int h = int(float(view.viewHeight) * r + 0.5f);
    if (h < view.viewHeight)
        view.viewHeight = h;
    else if (h > view.viewHeight)
        view.viewWidth = int(float(view.viewWidth) / r + 0.5f);
    // A negative offset asks for centring in what the fit left over, so this has to follow the
    // fit. Zero or more is a fixed distance from the left or top, already taken off the available
    // size.
    if (offsetX < 0) view.offsetX = (width - view.viewWidth) / 2;
    if (offsetY < 0) view.offsetY = (height - view.viewHeight) / 2;
    view.scaleX = float(view.viewWidth) / float(guiWidth);
    view.scaleY = float(view.viewHeight) / float(guiHeight);
    return view;
}

void DesktopWnd::SetVirtualResolution(int newGuiWidth, int newGuiHeight, float newAspect, int newOffsetX,
                                      int newOffsetY)
{
    if (newGuiWidth <= 0 || newGuiHeight <= 0 || width == 0 || height == 0)
        return;  // no meaningful scale; the previous mapping stays
    guiWidth = newGuiWidth;
    guiHeight = newGuiHeight;
    virtualOn = 1;
    // A given aspect counts only in full screen; otherwise 0 is passed on and the client size
    // decides.
    const bool aspectGiven = newAspect != 0.0f && fullScreen;
    aspect = aspectGiven ? newAspect : float(guiWidth) / float(guiHeight);
    const SVirtualView view =
        FitVirtualView(width, height, guiWidth, guiHeight, aspectGiven ? newAspect : 0.0f, newOffsetX, newOffsetY);
    viewWidth = view.viewWidth, viewHeight = view.viewHeight;
    offsetX = view.offsetX, offsetY = view.offsetY;
    scaleX = view.scaleX, scaleY = view.scaleY;
}

int DesktopWnd::GuiToWindowX(float x) const
{
    return virtualOn ? RoundHalfAway(x * scaleX + float(offsetX)) : RoundHalfAway(x);
}

int DesktopWnd::GuiToWindowY(float y) const
{
    return virtualOn ? RoundHalfAway(y * scaleY + float(offsetY)) : RoundHalfAway(y);
}

int DesktopWnd::WindowToGuiX(float x) const
{
    // Each direction rounds to whole units, so a round trip need not return the same number: with
    // scale 0.5 and no offset, GUI 1 becomes window 1 (from 0.5), which comes back as 2.
    return virtualOn ? RoundHalfAway((x - float(offsetX)) / scaleX) : RoundHalfAway(x);
}

int DesktopWnd::WindowToGuiY(float y) const
{
    return virtualOn ? RoundHalfAway((y - float(offsetY)) / scaleY) : RoundHalfAway(y);
}

void DesktopWnd::GuiRectToWindow(const int in[4], int out[4], bool flipY) const
{
    // The four numbers are x, y, width and height; sizes are scaled without the offset. With scale
    // 1.8 and offsets 240 and 0, (100, 50, 200, 100) becomes (420, 90, 360, 180). In a window 1080
    // high, `flipY` turns y into 1080 - 180 - 90 = 810, counted from the bottom as OpenGL does.
    out[0] = GuiToWindowX(float(in[0]));
    out[1] = GuiToWindowY(float(in[1]));
    out[2] = RoundHalfAway(float(in[2]) * GetScaleX());
    out[3] = RoundHalfAway(float(in[3]) * GetScaleY());
    if (flipY) out[1] = height - out[3] - out[1];
}

double DesktopWnd::GetOrthoLeft() const
{
    // Unclamped, the viewport is the whole window, so the projection must reach beyond the GUI for
    // 0 to guiWidth to land on the view. With view width 1440, offset 240 and GUI width 800 in a
    // window 1920 wide, left is -133.3 and right is 933.3.
    return clampOrthoX || !virtualOn ? 0.0 : -double(guiWidth) * double(offsetX) / double(viewWidth);
}

double DesktopWnd::GetOrthoRight() const
{
    if (clampOrthoX || !virtualOn) return GetGuiWidth();
    return double(width - viewWidth - offsetX) * double(guiWidth) / double(viewWidth) + double(guiWidth);
}

double DesktopWnd::GetOrthoTop() const
{
    return clampOrthoY || !virtualOn ? 0.0 : -double(guiHeight) * double(offsetY) / double(viewHeight);
}

double DesktopWnd::GetOrthoBottom() const
{
    if (clampOrthoY || !virtualOn) return GetGuiHeight();
    return double(height - viewHeight - offsetY) * double(guiHeight) / double(viewHeight) + double(guiHeight);
}

void DesktopWnd::GetGuiViewport(int out[4]) const
{
    // Goes with the GetOrtho methods: a clamped axis pairs the view with the range from 0 to the
    // GUI size, an unclamped one pairs the whole window with the wider range, so both must see the
    // same flags. A view 720 high at offset 100 in a window 1024 high starts 1024 - 100 - 720 =
    // 204 from the bottom.
    const bool boxX = virtualOn && clampOrthoX, boxY = virtualOn && clampOrthoY;
    out[0] = boxX ? offsetX : 0;
    out[2] = boxX ? viewWidth : width;
    // The view's top lies offsetY pixels below the client's top.
    out[1] = boxY ? height - offsetY - viewHeight : 0;
    out[3] = boxY ? viewHeight : height;
}

int DesktopWnd::SaveScreenshot(int format, std::string* path)
{
    const char* extension = format == 1 ? "tga" : "jpg";
    tvk::os::MakeDirectory("screenshots");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stem[96];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The stem is the same for
    // pictures taken within one second, so the final name is taken from ClaimScreenshotName.
    std::snprintf(stem, sizeof(stem), "screenshots/sshot_%i-%02i-%02i_%02i-%02i-%02i", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const std::string name = jrx::ClaimScreenshotName(stem, extension);
    if (name.empty()) return -1;

    std::vector<uint8_t> pixels(size_t(width) * height * 3);
    // Rows must be packed tightly to fit the buffer of width * height * 3 bytes. With the default
    // alignment of 4, a row 1366 pixels wide would take 4100 bytes instead of 4098, and the read
    // would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_BGR_EXT, GL_UNSIGNED_BYTE, pixels.data());
    int result = -1;
    if (EndsInJpg(name)) {
        // OpenGL delivers the bottom row first, and FALSE tells FreeImage that the buffer is not
        // top-down. The pitch of width * 3 matches the tight packing set above.
        FIBITMAP* bitmap =
            FreeImage_ConvertFromRawBits(pixels.data(), width, height, width * 3, 24, 0xFF, 0xFF00, 0xFF0000, FALSE);
        if (bitmap) {
            result = FreeImage_Save(FIF_JPEG, bitmap, name.c_str(), JPEG_QUALITYGOOD) ? 0 : -1;
            FreeImage_Unload(bitmap);
        }
    } else {
        jrx::CTgaWriter writer(width, height, 24, 0, 0, 0);
        std::copy(pixels.begin(), pixels.begin() + std::ptrdiff_t(writer.GetPixelBytes()), writer.GetPixels());
        result = writer.WriteFile(name.c_str());
    }
    if (result != 0) {
        // The claimed name held no picture: it is no screenshot.
        tvk::os::RemoveFile(name.c_str());
        return -1;
    }
    if (path) *path = name;
    return 0;
}

void DesktopWnd::PurgeUnreferenced()
{
    // Models first, then meshes: a dropped model gives its meshes back, and
    // both give back materials, which in turn give back their textures.
    if (managers->models) managers->models->PurgeUnused();
    if (managers->meshes) managers->meshes->PurgeUnreferenced();
    if (managers->materials) managers->materials->RemoveUnusedMaterials();
    if (managers->textures) managers->textures->ReleaseUnused();
}

CMemoryStats& DesktopWnd::ReportMemory(CMemoryStats& stats) const
{
    // The base part is subtracted because BasicOglWnd::ReportMemory is called for it below. sizeof
    // goes by the static type, so members added by a derived class are not in this figure.
    int32_t bytes = int32_t(sizeof(*this) - sizeof(BasicOglWnd)) + int32_t(std::strlen(classNameText)) + 1;
    if (lightSlots) bytes += maxLights;
    stats.Add(bytes, "DesktopWnd");
    BasicOglWnd::ReportMemory(stats);
    if (localization) {
        // The pack and the GUI each fill a fresh record of their own, which is then merged into
        // the caller's.
        CMemoryStats packStats;
        stats.Merge(localization->ReportMemory(packStats));
    }
    if (gui) {
        CMemoryStats guiStats;
        stats.Merge(gui->ReportMemory(guiStats));
    }
    return stats;
}
