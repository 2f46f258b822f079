/*
 * Keeps one program-wide pair of managers and fills in, per query, whichever member is null from
 * the main window.
 */
#include "jrxkit/core/models/MeshServices.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace jrx {

namespace {

SMeshServices installedMeshServices;

}  // namespace

SMeshServices GetMeshServices()
{
    // The window's managers go into this copy only, so a later call asks the current window again.
    SMeshServices services = installedMeshServices;
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    if (!services.vertexArrays && window) services.vertexArrays = window->GetVertexArrayManager();
    if (!services.programs && window) services.programs = window->GetProgramManager();
    return services;
}

void SetMeshServices(CVertexArrayManager* vertexArrays, CProgramManager* programs)
{
    installedMeshServices.vertexArrays = vertexArrays;
    installedMeshServices.programs = programs;
}

}  // namespace jrx
