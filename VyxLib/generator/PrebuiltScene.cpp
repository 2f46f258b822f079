// The prebuilt map's scene. The binary scene file is the quicker copy of
// the map; the scene file is the one its authors edit, so it is read
// whenever the binary copy is missing or damaged.
#include "VyxLib/generator/PrebuiltScene.h"

#include "VyxLib/generator/GeneratorResources.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "tvk/report/LogFacility.h"

namespace {

// One read of `file`; a failed read takes out the root's children it
// appended, so that a second try does not show the map twice.
int ReadSceneFile(jrx::UScene& scene, const std::string& file, const std::string& lightFile)
{
    if (!GeneratorResources::FileExists(file.c_str())) {
        tvk::LogPrintf("LoadPrebuiltScene: scene file \"%s\" does not exist\n", file.c_str());
        return -1;
    }
    jrx::SceneNode* root = scene.GetRoot();
    const int before = root->GetChildCount();
    if (scene.Load(file.c_str(), nullptr, lightFile.c_str()) == 0) return 0;
    tvk::LogPrintf("LoadPrebuiltScene: scene file \"%s\" could not be read\n", file.c_str());
    while (root->GetChildCount() > before) {
        jrx::SceneNode* added = root->GetChild(root->GetChildCount() - 1);
        delete root->RemoveChild(added, true);
    }
    return -1;
}

}  // namespace

int LoadPrebuiltScene(jrx::UScene& scene, const std::string& binaryFile, const std::string& sceneFile,
                      const std::string& lightFile, bool useBinary)
{
    if (useBinary && GeneratorResources::FileExists(binaryFile.c_str()) &&
        ReadSceneFile(scene, binaryFile, lightFile) == 0)
        return 0;
    return ReadSceneFile(scene, sceneFile, lightFile);
}
