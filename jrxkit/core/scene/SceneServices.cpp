/*
 * Holds one installed record of managers and completes a copy of it on each request. The main
 * window's managers are never written back to the record, so a later call asks the window again.
 */
#include "jrxkit/core/scene/SceneServices.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace jrx {

namespace {

SSceneServices installedSceneServices;

}  // namespace

SSceneServices GetSceneServices()
{
    SSceneServices services = installedSceneServices;
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    // Without a window the installed members are returned as they are, null ones included. The
    // window does not supply fileSystem, which stays as installed.
    if (!window) return services;
    if (!services.materials) services.materials = window->GetMaterialManager();
    if (!services.dummyMaterials) services.dummyMaterials = window->GetDummyMaterialManager();
    if (!services.meshes) services.meshes = window->GetMeshManager();
    if (!services.models) services.models = window->GetModelManager();
    if (!services.programs) services.programs = window->GetProgramManager();
    return services;
}

void SetSceneServices(const SSceneServices& services) { installedSceneServices = services; }

}  // namespace jrx
