/*
 * Reaches the model and particle managers through the application's main window, looking them up
 * again on each call instead of keeping pointers. Loads test the file before asking a manager for
 * it, and releases clear the caller's pointer.
 */
#include "VyxLib/generator/GeneratorResources.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

DesktopWnd* MainWindow()
{
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetMainWindow() : nullptr;
}

jrx::ModelManager* MainWindowModels()
{
    DesktopWnd* window = MainWindow();
    return window ? window->GetModelManager() : nullptr;
}

jrx::ParticleManager* Particles()
{
    DesktopWnd* window = MainWindow();
    return window ? window->GetParticleManager() : nullptr;
}

}  // namespace

namespace GeneratorResources {

bool FileExists(const char* fileName)
{
    tvk::CVirtualFileSystem* fileSystem = tvk::GetGlobalFileSystem();
    // A null or empty name is rejected before the file system is asked, and only a result of
    // exactly 1 counts as found.
    return fileSystem && fileName && *fileName && fileSystem->FileExists(fileName) == 1;
}

jrx::CBasicModel* LoadModel(const char* fileName)
{
    jrx::ModelManager* models = MainWindowModels();
    return models && FileExists(fileName) ? models->LoadModel(fileName, true) : nullptr;
}

jrx::CBasicModel* LoadAnyModel(const char* fileName)
{
    jrx::ModelManager* models = MainWindowModels();
    return models && FileExists(fileName) ? models->Load(fileName, true, 0) : nullptr;
}

jrx::CBasicParticle* LoadParticle(const char* fileName)
{
    jrx::ParticleManager* particles = Particles();
    return particles && FileExists(fileName) ? particles->GetParticle(fileName, false, false) : nullptr;
}

void ReleaseModel(jrx::CBasicModel*& model)
{
    // The manager is looked up only for a non-null model, so releasing twice through the same
    // variable does nothing the second time.
    if (jrx::ModelManager* models = model ? MainWindowModels() : nullptr) models->ReleaseModel(model, true);
    model = nullptr;
}

void ReleaseParticle(jrx::CBasicParticle*& particle)
{
    if (jrx::ParticleManager* particles = particle ? Particles() : nullptr) particles->Release(particle);
    // Cleared even when no manager was there to take the reference.
    particle = nullptr;
}

}  // namespace GeneratorResources
