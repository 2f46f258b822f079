#pragma once
// The keyword tables of the SCENE file and its side files, shared by the
// reader and the writer. They are installed with the plain table call, so
// binary streams store the keyword texts; the nested NODE, MESH and
// MATERIAL readers install their own tables and the SCENE readers install
// theirs again after each.
#include <vector>

#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/KeywordTable.h"

namespace jrx {

enum ESceneFileKeyword {
    sfVersion = 1,
    sfCurrentCamera,
    sfCameras,
    sfCameraDesc,
    sfFpfCameraDesc,
    sfFileName,
    sfMaterialsFileName,
    sfMaterialsRelFileName,
    sfBody,
    sfNodeId,
    sfCameraCurrent,
    sfFpfCameraCurrent,
    sfEndOfCameraDesc,
    sfEndOfCameras,
    sfRootNode,
    sfEndOfScene,
    sfRendModes,
    sfRendMode,
    sfValue,
    sfColor,
    sfEndOfRendMode,
    sfEndOfRendModes,
    sfBoundBox,
    sfOptimizedMeshesRelFile,
    sfSkyBox,
    sfShaderLightsParams,
    sfSceneCurrent,
};
extern SKeywordTable<27> gSceneFileKeywords;

enum EMaterialListKeyword { mlMaterialList = 1, mlDummyMaterials, mlEndOfAllMaterials };
extern SKeywordTable<3> gMaterialListKeywords;

enum EOptimizedKeyword {
    omArray = 1,
    omEndOfArray,
    omMesh,
    omEndOfMesh,
    omMatIdRef,
    omMeshBody,
    omOctMesh,
};
extern SKeywordTable<7> gOptimizedKeywords;

// What a SCENE read carries from keyword to keyword.
struct UScene::SSceneReadState {
    // Ids of the material list side file by list position, one reference
    // each until the read ends.
    std::vector<int> materials;
    std::vector<int> dummyMaterials;
    const char* materialOverride = nullptr;
    const char* lightOverride = nullptr;
    // "CURRENT_CAMERA" comes before the cameras: checked at the end.
    bool currentCameraRead = false;
    int currentCamera = -1;
};

}  // namespace jrx
