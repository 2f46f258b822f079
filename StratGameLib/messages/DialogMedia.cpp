/*
 * Gives the dialog slots one replaceable access point to sound and video models. Callers go
 * through GDialogMedia, which picks the installed object or else a built-in one that forwards to
 * the program's engine and model manager. The built-in object looks these services up on each call
 * and keeps no pointer, so it can be used before they exist or after they are gone.
 */
#include "StratGameLib/messages/DialogMedia.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/desktop/MainSoundEngine.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

class CProgramMedia : public IDialogMedia {
public:
    int LoadSound(const char* file) override
    {
        CNewSoundEngine* engine = jrx::services::MainSoundEngine();
        // Without an engine the handle is 0, and IsValidSound then answers false for it.
        return engine ? engine->LoadSound(file, true) : 0;
    }
    int GetSoundLength(int sound) override
    {
        CNewSoundEngine* engine = jrx::services::MainSoundEngine();
        return engine ? engine->GetSoundLength(sound) : 0;
    }
    bool IsValidSound(int sound) override
    {
        const CNewSoundEngine* engine = jrx::services::MainSoundEngine();
        return engine && engine->IsValidSound(sound);
    }
    bool IsSoundPlaying(int sound) override
    {
        const CNewSoundEngine* engine = jrx::services::MainSoundEngine();
        return engine && engine->IsSoundPlaying(sound);
    }
    void StopSound(int sound) override
    {
        if (CNewSoundEngine* engine = jrx::services::MainSoundEngine()) engine->StopSound(sound);
    }
    void ReleaseSound(int sound) override
    {
        if (CNewSoundEngine* engine = jrx::services::MainSoundEngine()) engine->ReleaseSound(sound);
    }
    jrx::CBasicModel* LoadModel(const char* file) override
    {
        jrx::ModelManager* models = Models();
        return models ? models->LoadModel(file, true) : nullptr;
    }
    void ReleaseModel(jrx::CBasicModel* model) override
    {
        jrx::ModelManager* models = Models();
        // The null test lets a caller hand back the result of a failed load.
        if (models && model) models->ReleaseModel(model, false);
    }

private:
    static jrx::ModelManager* Models()
    {
        // Both the application and its main window must exist before the model manager can be
        // asked for.
        BasicApp* app = BasicApp::GetApp();
        return app && app->GetMainWindow() ? app->GetMainWindow()->GetModelManager() : nullptr;
    }
};

// Not owned: whoever installs an object must uninstall it before destroying it.
IDialogMedia* installed = nullptr;

}  // namespace

IDialogMedia& GDialogMedia()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static CProgramMedia program;
    return installed ? *installed : program;
}

void SetDialogMedia(IDialogMedia* media) { installed = media; }
