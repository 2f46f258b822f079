/*
 * Hands out the managers by filling the gaps in the installed set from the main window, so an
 * installed pointer wins over the window's.
 */
#include "jrxkit/core/particles/ParticleServices.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace jrx {

namespace {

SParticleServices installedParticleServices;

template <class T>
void Fill(T*& member, T* fallback)
{
    if (!member) member = fallback;
}

}  // namespace

SParticleServices GetParticleServices()
{
    // Only this copy is filled. The installed set keeps its nulls, so the next call asks the
    // window of that moment again.
    SParticleServices services = installedParticleServices;
    BasicApp* app = BasicApp::GetApp();
    const DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    if (!window) return services;
    Fill(services.textures, window->GetTextureManager());
    Fill(services.texAnims, window->GetTexAnimManager());
    Fill(services.materials, window->GetMaterialManager());
    Fill(services.vertexArrays, window->GetVertexArrayManager());
    Fill(services.particles, window->GetParticleManager());
    return services;
}

void SetParticleServices(const SParticleServices& services) { installedParticleServices = services; }

}  // namespace jrx
