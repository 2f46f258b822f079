// The desktop window's resource managers, its purge, and the services it
// takes from the GUI: followed through the real managers and the stand-ins
// of the subsystems not built yet.
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/overlay/GUIDiagOverlay.h"
#include "jrxkit/gui/tests/RichTextFixture.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/scene/SceneStatistics.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/core/tests/localization/PackFixture.h"
#include "platform/window/Window.h"
#include "tvk/strings/MLString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace {

// Everything but the model parameter is fixed here, so the windows made through this helper differ
// only in their class and that one value. Creation's result is passed straight back, and the tests
// go on only when it is 0.
int CreateFramed(DesktopWnd& window, float modelParameter)
{
    return window.CreateWindowWithOptions(modelParameter, 0, 0, 24, 0, true, false, true, false, nullptr);
}

}  // namespace

TEST(DesktopWndGL, ManagersComeInCreationOrderAndGoInDestroyOrder)
{
    // The platform's video layer has to be up before a window can be created. A failure ends the
    // test here with the platform's own error text.
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    struct Case {
        bool mainWindow;
        float modelParameter;
    };
    // The two cases use different parameters, so a constant inside creation could not satisfy
    // both. 100.0 and 37.5 are exact in a float, which makes the plain equality check on
    // GetCreationParam sound.
    for (const Case& c : {Case{false, 100.0f}, Case{true, 37.5f}}) {
        SCOPED_TRACE(c.mainWindow ? "main window" : "desktop window");
        std::unique_ptr<DesktopWnd> window;
        if (c.mainWindow)
            window = std::make_unique<MainDesktopWnd>(nullptr, nullptr, nullptr, 0, 0, 64, 48);
        else
            window = std::make_unique<DesktopWnd>(nullptr, nullptr, nullptr, 0, 0, 64, 48);
        ASSERT_EQ(CreateFramed(*window, c.modelParameter), 0);

        jrx::ModelManager* models = window->GetModelManager();
        ASSERT_NE(models, nullptr);
        // Checked in both directions: the main window must hold a MainModelManager, and the plain
        // desktop window must not.
        EXPECT_EQ(dynamic_cast<jrx::MainModelManager*>(models) != nullptr, c.mainWindow);
        EXPECT_EQ(models->GetCreationParam(), c.modelParameter);
        // These compare pointers: the model manager has to work with the very managers the window
        // hands out, not with others of the same kind.
        EXPECT_EQ(models->GetMaterialManager(), window->GetMaterialManager());
        EXPECT_EQ(models->GetDummyMaterialManager(), window->GetDummyMaterialManager());
        EXPECT_EQ(models->GetMeshManager(), window->GetMeshManager());
        ASSERT_NE(window->GetParticleManager(), nullptr);
        EXPECT_EQ(window->GetParticleManager()->GetModelManager(), models);
        ASSERT_NE(window->GetSkeletonManager(), nullptr);
        ASSERT_NE(window->GetMeshManager(), nullptr);

        // Find gives null for a name that was not reported, so each of the four managers must have
        // put its own entry into the window's report.
        CMemoryStats stats;
        window->ReportMemory(stats);
        for (const char* name : {"ModelManager", "MeshManager", "ParticleManager", "SkeletonManager"})
            EXPECT_NE(stats.Find(name), nullptr) << name;

        // Destroy is called while the object still lives, so the getter can be asked afterwards.
        // It must answer null and not the address of a manager that is gone.
        window->Destroy();
        EXPECT_EQ(window->GetModelManager(), nullptr);
    }
}

TEST(DesktopWndGL, PurgeAsksModelsThenMeshesThenMaterials)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    DesktopWnd window(nullptr, nullptr, nullptr, 0, 0, 64, 48);
    ASSERT_EQ(CreateFramed(window, 100.0f), 0);
    int id = -1;
    {
        jrx::CMaterialDesc unused(window.GetTextureManager(), window.GetProgramManager());
        unused.unique = true;
        // Only the id outlives this block. The descriptor is destroyed before the purge and plays
        // no part in it.
        id = window.GetMaterialManager()->AddMaterial(unused);
    }
    ASSERT_GT(id, 0);
    jrx::MeshManager* meshes = window.GetMeshManager();
    // The three meshes in this test name the same file and differ in the last argument, 0, 1 and
    // 2. They are separate entries: the purge removes the first and the third and keeps the
    // second.
    jrx::MeshBase* dropped = meshes->CreateNamedMesh(0, nullptr, "units/tank.mdl", 0);
    jrx::MeshBase* held = meshes->CreateNamedMesh(0, nullptr, "units/tank.mdl", 1);
    // ReleaseMesh gets the address of a pointer, so it is given a copy. The address in dropped
    // stays usable for the ContainsMesh lookup after the purge, where it serves only as a value to
    // search for and is not dereferenced here.
    jrx::MeshBase* released = dropped;
    ASSERT_TRUE(meshes->ReleaseMesh(&released, false));

    // A model nobody holds any more keeps its mesh and the material's only
    // reference until the model purge, which must come before the others.
    jrx::ModelManager* models = window.GetModelManager();
    // The cast is unchecked, so it relies on this CreateModel call returning a DummyModel, the
    // type whose AddMesh ties a mesh to a material id.
    auto* unused = static_cast<jrx::DummyModel*>(models->CreateModel(257, true, 0));
    jrx::MeshBase* modelMesh = meshes->CreateNamedMesh(0, nullptr, "units/tank.mdl", 2);
    unused->AddMesh(modelMesh, id);
    jrx::CBasicModel* holder = unused;
    // With false the release does not remove the model: the shared count is still 1 afterwards,
    // and only the purge brings it to 0.
    ASSERT_TRUE(models->ReleaseModel(holder, false));
    ASSERT_EQ(models->GetSharedCount(), 1u);

    // One call has to clear the whole chain. If meshes or materials were purged before models, the
    // waiting model would still hold modelMesh and the reference to id, and the checks on those
    // two would fail.
    window.PurgeUnreferenced();
    EXPECT_EQ(models->GetSharedCount(), 0u);
    EXPECT_FALSE(meshes->ContainsMesh(modelMesh)) << "the purged model gave its mesh back";
    EXPECT_FALSE(meshes->ContainsMesh(dropped)) << "an unreferenced mesh goes with the purge";
    EXPECT_TRUE(meshes->ContainsMesh(held));
    EXPECT_FALSE(window.GetMaterialManager()->IsValidMaterial(id)) << "materials are purged after models";
    // The held mesh survived the purge because it was never released, so its reference is given
    // back here before the window takes its managers down.
    meshes->ReleaseMesh(&held, true);
    window.Destroy();
}

TEST(DesktopWndGL, PixelBufferManagersFollowTheOwner)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    MainDesktopWnd owner(nullptr, nullptr, nullptr, 0, 0, 64, 48);
    ASSERT_EQ(CreateFramed(owner, 42.0f), 0);

    DesktopWnd shared(nullptr, 32, 32);
    // The second argument decides about sharing. With true the pixel buffer answers with the
    // owner's model manager, the same pointer; with false, further down, it builds one of its own.
    ASSERT_EQ(shared.CreateAsPbuffer(&owner, true, 8, 8, 8, 8, 24, 0, false), 0);
    EXPECT_EQ(shared.GetModelManager(), owner.GetModelManager());
    // The sharing buffer goes first, and the owner must keep its managers: it serves as the source
    // for the next buffer and its model manager is compared again below.
    shared.Destroy();

    DesktopWnd own(nullptr, 32, 32);
    ASSERT_EQ(own.CreateAsPbuffer(&owner, false, 8, 8, 8, 8, 24, 0, false), 0);
    ASSERT_NE(own.GetModelManager(), nullptr);
    EXPECT_NE(own.GetModelManager(), owner.GetModelManager());
    // CreateAsPbuffer is given no model parameter, so 42 can only have come from the owner.
    EXPECT_EQ(own.GetModelManager()->GetCreationParam(), 42.0f) << "the owner's model parameter is handed on";
    own.Destroy();
    // OpenGL objects are deleted in whichever context is current, so the owner's context is
    // selected again after work on the pixel buffers and before its own resources go.
    owner.MakeCurrent();
    owner.Destroy();
}

namespace {

// A window whose display size and frame borders a test sets, as creation
// would have stored them.
class SizedWindow : public DesktopWnd {
public:
    using DesktopWnd::DesktopWnd;
    // Writes the inherited members directly, so the size comparison can be tested without creating
    // a window. The borders are narrowed to 16 bits, which the values 4 and 23 fit easily.
    void SetDisplayAndBorders(int displayWidth, int displayHeight, int left, int top)
    {
        desktopMode.width = displayWidth;
        desktopMode.height = displayHeight;
        borderX = int16_t(left);
        borderY = int16_t(top);
    }
};

}  // namespace

TEST(DesktopWnd, IsLargerThanDisplayComparesTheOuterSize)
{
    // The second case is the exact fit: 1272 + 8 = 1280 and 997 + 27 = 1024, which is not larger.
    // One pixel more in either direction is enough: 1273 gives 1281, and 998 gives 1025. With a
    // display size of 0 x 0 the window counts as larger.
    struct Case {
        int width, height, displayWidth, displayHeight;
        bool larger;
    };
    // Borders 4 (sides and bottom) and 23 (top): outer size is
    // (width + 8) x (height + 27).
    for (const Case c :
         {Case{1024, 768, 1280, 1024, false}, Case{1272, 997, 1280, 1024, false}, Case{1273, 900, 1280, 1024, true},
          Case{1000, 998, 1280, 1024, true}, Case{640, 480, 0, 0, true}}) {
        SizedWindow window(nullptr, nullptr, nullptr, 0, 0, c.width, c.height);
        window.SetDisplayAndBorders(c.displayWidth, c.displayHeight, 4, 23);
        EXPECT_EQ(window.GetOuterWidth(), c.width + 8);
        EXPECT_EQ(window.GetOuterHeight(), c.height + 27);
        EXPECT_EQ(window.IsLargerThanDisplay(), c.larger) << c.width << "x" << c.height;
    }
}

TEST(DesktopWnd, TitleAndDialogsGoToTheGuiManager)
{
    // The test never deletes the manager, because the window it is passed to takes it over.
    auto* gui = new CGUIWndManager;
    DesktopWnd window(gui, nullptr, nullptr, 0, 0, 320, 200);
    ASSERT_EQ(window.GetRootWindow(), gui->GetRootWindow());
    // The window was never created, so there is no platform title to change. The text waits in the
    // root window with titleChanged set, and since no Update runs here the flag stays set.
    window.SetTitleText(u"Expedition \u00e9");
    EXPECT_EQ(gui->GetRootWindow()->title, u"Expedition \u00e9");
    EXPECT_TRUE(gui->GetRootWindow()->titleChanged);

    // Without a running application the dialog's loop ends at once with no
    // button pressed; the texts and buttons show what was forwarded.
    CGUIDialogWnd* dialog = gui->GetDialog(0);
    // Answers false for a hidden child, and also for a name that is not found or is not a
    // CGUICmdTarget, because dynamic_cast of a null pointer gives null.
    const auto shown = [dialog](const char* name) {
        const auto* child = dynamic_cast<const CGUICmdTarget*>(dialog->FindChild(name));
        return child && !child->IsHidden();
    };
    std::u16string input = u"name";
    EXPECT_EQ(window.MessageBox(u"text", u"caption", 0x4000), 0);
    // It is the first argument of the box, its text, that the dialog returns from GetCaption. The
    // second argument is not looked at here.
    EXPECT_EQ(std::u16string(dialog->GetCaption().GetWide().CStr()), u"text");
    EXPECT_TRUE(shown("ButtonConfirm"));
    EXPECT_FALSE(shown("ButtonYes"));
    EXPECT_EQ(window.QuestionBox(u"sure?", u"quit", 2), 0);
    EXPECT_EQ(std::u16string(dialog->GetCaption().GetWide().CStr()), u"sure?");
    EXPECT_TRUE(shown("ButtonCancel"));
    EXPECT_FALSE(shown("ButtonYes")) << "a button given by the caller is kept alone";
    // A dialog that ends without a button returns 0 and leaves the caller's string as it was, so
    // input must still hold the text it went in with.
    EXPECT_EQ(window.InputBox(u"prompt", u"save", input), 0);
    EXPECT_EQ(input, u"name");
    EXPECT_TRUE(dialog->IsHidden());

    DesktopWnd noGui(nullptr, 32, 32);  // the pixel-buffer form has no GUI manager
    EXPECT_EQ(noGui.GetRootWindow(), nullptr);
    noGui.SetTitleText(u"ignored");
    // -1 means there was no GUI manager to ask, which keeps this case apart from 0, a dialog that
    // closed with no button pressed.
    EXPECT_EQ(noGui.MessageBox(u"a", u"b", 0), -1);
    EXPECT_EQ(noGui.InputBox(u"a", u"b", input), -1);
}

TEST(DesktopWndGL, OnAWindowItShowsTitleResizesAndMakesFonts)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    plat::WindowDesc desc;
    desc.width = 64, desc.height = 48;
    // The platform window belongs to the test. DesktopWnd only draws on it, so it still exists
    // after window.Destroy() and is destroyed separately at the end.
    plat::Window* handle = plat::CreateWindow(desc);
    ASSERT_NE(handle, nullptr) << plat::GetVideoError();

    DesktopWnd window(nullptr, nullptr, nullptr, 0, 0, 64, 48);
    ASSERT_EQ(window.CreateOnWindowWithOptions(100.0f, handle, nullptr, 0, 0, 24, 0), 0);
    EXPECT_EQ(window.GetHandle(), handle);
    EXPECT_NE(window.GetMaterialManager(), nullptr);
    EXPECT_NE(window.GetModelManager(), nullptr);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "the OpenGL set-up ran";
    EXPECT_EQ(window.GetTextRenderer(), nullptr) << "fonts come with the first show";
    EXPECT_EQ(window.GetFontManager(), nullptr);

    // The first Show makes the text renderer and the font manager together; the getters reach the
    // same font manager either way. The second Show below must find them and keep the same
    // renderer.
    window.Show();
    TextRenderer* renderer = window.GetTextRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(window.GetFontManager(), renderer->GetFontManager());
    window.Show();
    EXPECT_EQ(window.GetTextRenderer(), renderer) << "one text renderer for the window's life";

    window.SetTitleText(u"Expedition \u00e9");
    window.Update();
    // The title is set as UTF-16 and comes back from the platform as UTF-8, where U+00E9 becomes
    // the two bytes C3 A9. SetTitleText alone is not relied on: Update runs first, and it also
    // clears titleChanged.
    EXPECT_EQ(plat::GetWindowTitle(handle), "Expedition \xc3\xa9") << "the GUI shows a changed title";
    EXPECT_FALSE(window.GetRootWindow()->titleChanged);

    window.Resize(100, 80, false);
    const plat::Rect client = plat::GetClientRect(handle);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 80);

    DesktopWnd shared(nullptr, 16, 16);
    ASSERT_EQ(shared.CreateAsPbuffer(&window, true, 8, 8, 8, 8, 24, 0, false), 0);
    shared.Show();
    EXPECT_EQ(shared.GetTextRenderer(), renderer) << "a sharing pixel buffer borrows the fonts";
    // The borrowed renderer must outlive the buffer that borrowed it, since the window still owns
    // it until its own Destroy, after which the getter gives null.
    shared.Destroy();

    window.MakeCurrent();
    window.Destroy();
    EXPECT_EQ(window.GetTextRenderer(), nullptr);
    // This comes after window.Destroy(), because the OpenGL context was made on this handle and
    // needs it until it has been taken down.
    plat::DestroyWindow(handle);
}

TEST(DesktopWndGL, TheOverlayStartsQuietWithTheTitleAndShowsTheSceneStatistics)
{
    SKIP_WITHOUT_MONO();
    // Locals are destroyed in reverse order, so the fonts, declared before the application and the
    // windows, are still there while those are being torn down.
    const richtext_test::Fonts fonts;  // the overlay writes in font 0
    BasicApp app(nullptr, "");
    ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    plat::WindowDesc desc;
    desc.width = 320, desc.height = 240;
    plat::Window* handle = plat::CreateWindow(desc);
    ASSERT_NE(handle, nullptr) << plat::GetVideoError();
    {
        auto* gui = new CGUIWndManager;
        MainDesktopWnd main(gui, nullptr, nullptr, 0, 0, 320, 240);
        // The title is set before the window is created, so the overlay has to receive it during
        // start-up and not through a later change.
        main.SetTitleText(u"Expedition");
        ASSERT_EQ(main.CreateOnWindowWithOptions(100.0f, handle, nullptr, 0, 0, 24, 0), 0);
        main.Show();
        app.SetActiveWindow(&main);
        CGUIDiagOverlay* overlay = gui->GetOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_FALSE(overlay->IsTitleOn());
        EXPECT_FALSE(overlay->IsCentreOn());
        overlay->ToggleTitle();
        overlay->Render();  // clears what the start switched off
        overlay->Render();
        // rfind with position 0 matches only at the beginning, so this is a prefix test: the
        // composed title starts with the window's title and may carry more text after it.
        EXPECT_EQ(overlay->GetComposedTitle().rfind(u"Expedition", 0), 0u) << "the window's title was handed over";

        ASSERT_EQ(jrx::MainWindowTextOverlay(), overlay);
        {
            // The scene is given neither window nor overlay, yet its rows appear in this one. It
            // has to find the overlay itself, which is why the active window was set first.
            jrx::UScene scene;
            scene.SetStatisticsVisible(true);
            EXPECT_EQ(overlay->GetRowCount(), 5) << "four rows below the info line";
            scene.UpdateStatistics();
            // Row 0 is the scene's first row and not the info line, although GetRowCount includes
            // that line: 1 + 4 = 5. An empty scene reports zero faces.
            const CGUIDiagRow* first = overlay->GetRow(0);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->text, u"Faces - not_opt: 0, opt: 0");
        }
        EXPECT_EQ(overlay->GetRowCount(), 1) << "the scene takes its rows away";
        main.MakeCurrent();
        main.Destroy();
        // The window object still exists at this point, but it has been destroyed as a window, so
        // the lookup must give null and not the old overlay.
        EXPECT_EQ(jrx::MainWindowTextOverlay(), nullptr) << "no GUI manager";
    }
    plat::DestroyWindow(handle);
}

TEST(LocalizationPack, TheMainWindowsPackAnswersTheStringHelpers)
{
    // The index file names one language and its string file. The string's ID is the group and the
    // key joined by a slash, so looking up ID_START in group Menu finds "Menu/ID_START".
    packtest::WritePack("pack.vfs", {{"LanguageIndex.txt",
                                      "LOCALIZATION_PACK LANGUAGE \"English\" FILE \"menu.txt\" END_OF_LANGUAGE "
                                      "END_OF_LOCALIZATION_PACK"},
                                     {"menu.txt", packtest::StringFile({u"ID \"Menu/ID_START\" LOCALE \"Start\""})}});
    // The application supplies the configuration examined further down, and it exists before the
    // main window, which registers the pack for the string helpers.
    BasicApp app(nullptr, "");
    ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
    {
        MainDesktopWnd main(nullptr, "pack.vfs", nullptr, 0, 0, 64, 48);  // never created
        // The pack is loaded by the constructor: no create call is made, yet the language count is
        // already 1.
        ASSERT_NE(main.GetLocalizationPack(), nullptr);
        EXPECT_EQ(main.GetLocalizationPack()->GetLanguageCount(), 1u);
        CMemoryStats stats;
        EXPECT_NE(main.ReportMemory(stats).Find("LocalizationPack"), nullptr);

        EXPECT_EQ(std::u16string(jrx::LocalizeString("ID_START", "Menu").GetWide().CStr()), u"Start");
        // An unknown string comes back as the bare key, without its group, so a missing
        // translation still shows readable text.
        EXPECT_EQ(std::u16string(jrx::LocalizeString("ID_QUIT", "Menu").GetWide().CStr()), u"ID_QUIT");
        // IsBool tells whether the entry exists, not whether it is true. The quiet lookups above,
        // including the failed one, leave it absent; the first lookup with reporting on creates
        // it, even though Localize itself returns false.
        EXPECT_FALSE(app.GetConfig()->IsBool("supresslocalizationerrors")) << "read only for reported lookups";
        tvk::CMLString reported("ID_QUIT");
        EXPECT_FALSE(reported.Localize("Menu", main.GetLocalizationPack(), true));
        EXPECT_TRUE(app.GetConfig()->IsBool("supresslocalizationerrors"));
    }
    EXPECT_EQ(std::u16string(jrx::LocalizeString("ID_START", "Menu").GetWide().CStr()), u"ID_START")
        << "no pack once the main window is gone";

    // Start-up goes on without a pack file: every text is its key.
    MainDesktopWnd bare(nullptr, "missing.vfs", nullptr, 0, 0, 64, 48);
    // A missing file still leaves a pack object, only an empty one with no languages, so the
    // pointer is not null and lookups fall back to the key.
    ASSERT_NE(bare.GetLocalizationPack(), nullptr);
    EXPECT_EQ(bare.GetLocalizationPack()->GetLanguageCount(), 0u);
    EXPECT_EQ(std::u16string(jrx::LocalizeString("ID_START", "Menu").GetWide().CStr()), u"ID_START");
}

namespace {

// A quad over the whole viewport with texture coordinates 0..1.
void DrawTexturedQuad()
{
    // With both matrices at identity the vertices are already clip coordinates, so the quad fills
    // whatever viewport is set.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
        // The texture coordinate has to come before the vertex, because glVertex takes the values
        // current at that moment. Each corner maps 0 to -1 and 1 to 1, so (0, 1) lands at (-1, 1).
        glTexCoord2f(c[0], c[1]);
        glVertex2f(c[0] * 2 - 1, c[1] * 2 - 1);
    }
    glEnd();
}

void FillTarget(DesktopWnd& target, float red, float green, float blue)
{
    // The target stays current on return, so callers must select the owner again before drawing to
    // it. A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(target.MakeCurrent());
    glViewport(0, 0, 32, 32);
    glClearColor(red, green, blue, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::array<int, 3> CentrePixel()
{
    // Reads one pixel at the middle of the 64 x 48 window from whichever context is current. Alpha
    // is dropped, and the buffer starts at zero, so a read that writes nothing gives black.
    unsigned char pixel[4] = {};
    glReadPixels(32, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}

}  // namespace

TEST(DesktopWndGL, RenderTargetIsDrawnAndThenSampledInTheMainWindow)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    MainDesktopWnd owner(nullptr, nullptr, nullptr, 0, 0, 64, 48);
    ASSERT_EQ(CreateFramed(owner, 1.0f), 0);
    DesktopWnd target(nullptr, 32, 32);
    ASSERT_EQ(target.CreateAsPbuffer(&owner, true, 8, 8, 8, 8, 0, 0, false), 0);
    jrx::ITexturePixelBuffer* pixels = target.GetTexturePixelBuffer();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->GetWidth(), 32);
    EXPECT_EQ(owner.GetTexturePixelBuffer(), nullptr) << "a window is no pixel buffer";

    // Through a material: the render-target animation's texture on unit 0.
    jrx::TexAnimBasic* animation =
        owner.GetTexAnimManager()->CreateRenderTargetAnimation("target", pixels, 0, GL_RGBA8);
    ASSERT_NE(animation, nullptr);
    jrx::CMaterialManager* materials = owner.GetMaterialManager();
    jrx::CMaterialDesc desc(owner.GetTextureManager(), owner.GetProgramManager());
    // The first texture added gets index 0.
    ASSERT_EQ(desc.AddTexture(animation), 0);
    const int id = materials->AddMaterial(desc);
    ASSERT_GT(id, 0);
    // Two rounds with different colours show that the texture follows the target: a copy kept from
    // the first round would still be red in the second.
    for (const std::array<int, 3> colour : {std::array<int, 3>{255, 0, 0}, std::array<int, 3>{0, 255, 0}}) {
        FillTarget(target, float(colour[0]) / 255, float(colour[1]) / 255, 0);
        ASSERT_TRUE(owner.MakeCurrent());
        glViewport(0, 0, 64, 48);
        // The background is blue, a colour neither round uses, so a quad that was not drawn reads
        // as (0, 0, 255) and cannot pass for a result.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        int32_t unitSets[16];
        std::fill(std::begin(unitSets), std::end(unitSets), -1);
        int mask = 1;
        jrx::AttributeBindingList attributes;
        ASSERT_EQ(materials->ApplyMaterial(id, 0, mask, unitSets, attributes), 0);
        DrawTexturedQuad();
        materials->UnapplyMaterial(id, 0);
        EXPECT_EQ(CentrePixel(), colour) << "each bind shows what the target holds now";
    }

    // Straight through the texture manager.
    jrx::CTextureManager* textures = owner.GetTextureManager();
    const int handle = textures->CreatePbufferTexture("target2", pixels, GL_RGBA8, 0);
    ASSERT_GE(handle, 0);
    // Yellow appears in neither of the earlier rounds, so a leftover picture cannot satisfy this
    // check.
    FillTarget(target, 1, 1, 0);
    ASSERT_TRUE(owner.MakeCurrent());
    glViewport(0, 0, 64, 48);
    glClear(GL_COLOR_BUFFER_BIT);
    // No material sets the state here, so it is done by hand. GL_REPLACE takes the texel as it is,
    // without mixing in the current colour.
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    textures->UploadTexture(handle);
    DrawTexturedQuad();
    textures->UnbindTexture(handle);
    glDisable(GL_TEXTURE_2D);
    // The parentheses are needed because the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ(CentrePixel(), (std::array<int, 3>{255, 255, 0}));

    // The texture, the material and the animation all draw from the target's pixel buffer, so they
    // are released before the target is destroyed.
    textures->Release(handle, true);
    materials->ReleaseMaterial(id, true);
    owner.GetTexAnimManager()->ReleaseAnimation(&animation);
    target.Destroy();
    owner.MakeCurrent();
    owner.Destroy();
}

TEST(DesktopWndGL, DisplayOptionsAskForStencilAndSamples)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    BasicApp app(nullptr, "");
    ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
    ASSERT_NE(app.GetConfig(), nullptr);
    ConfigFile& config = *app.GetConfig();
    {
        MainDesktopWnd window(nullptr, nullptr, nullptr, 0, 0, 64, 48);
        ASSERT_EQ(CreateFramed(window, 1.0f), 0);
        // Nothing has set this option yet, so creating the window must have written the entry with
        // the value 1, which is also the sample count it then reports.
        EXPECT_EQ(config.GetInt("system/antialiasing"), 1) << "created with its default";
        EXPECT_FALSE(config.GetBool("stencil"));
        EXPECT_FALSE(config.IsBool("system/true_color")) << "read for full screen only";
        EXPECT_EQ(window.GetSamples(), 1);
        window.Destroy();
    }
    // The options are read while a window is being made, so they are changed after the first
    // window has gone and before the second one exists.
    config.AddOrSetBool("stencil", true);
    config.AddOrSetInt("system/antialiasing", 4);
    MainDesktopWnd window(nullptr, nullptr, nullptr, 0, 0, 64, 48);
    ASSERT_EQ(CreateFramed(window, 1.0f), 0);
    GLint stencilBits = 0, sampleBuffers = 0;
    // These queries answer for the current context, which is the one creation has just left
    // selected.
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    EXPECT_GE(stencilBits, 8) << "\"stencil\" asks for 8 stencil bits";
    // Four samples where the display has them; otherwise back to one.
    EXPECT_TRUE(window.GetSamples() == 4 || window.GetSamples() == 1) << window.GetSamples();
    // The reported count has to agree with the framebuffer: more than one sample only together
    // with a sample buffer, and after falling back to 1, none.
    EXPECT_EQ(window.GetSamples() > 1, sampleBuffers > 0);
    window.Destroy();
}
