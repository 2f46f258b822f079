// The SCENE file:
//
//   SCENE "noname scene"
//   VERSION 1
//   REND_MODES n (REND_MODE VALUE f COLOR r g b a END_OF_REND_MODE)×n END_OF_REND_MODES
//   BOUNDBOX X Y Z x y z                  maximum corner first
//   MATERIALS_RELFILENAME "<base>.mat"
//   ROOT_NODE NODE … END_OF_NODE
//   [CURRENT_CAMERA i] [CAMERAS n … END_OF_CAMERAS]
//   [OPTIMIZED_MESHES_RELFILE "<base>.optm"] [SKYBOX "…"]
//   [SHADER_LIGHTS_PARAMS "<base>.shl"]
//   END_OF_SCENE
//
// Scene files come from maps, mods and saves: side-file names must stay in
// the scene's folder, counts are bounded and every keyword out of place
// fails the read with what was read so far left in the scene.
#include <cstring>
#include <memory>
#include <string>

#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/LightData.h"
#include "jrxkit/core/scene/SceneFileKeywords.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/ScenePaths.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

SKeywordTable<27> gSceneFileKeywords({"VERSION",
                                      "CURRENT_CAMERA",
                                      "CAMERAS",
                                      "CAMERA_DESC",
                                      "FPF_CAMERA_DESC",
                                      "FILENAME",
                                      "MATERIALS_FILENAME",
                                      "MATERIALS_RELFILENAME",
                                      "BODY",
                                      "NODE_ID",
                                      "CAMERA_CURRENT",
                                      "FPF_CAMERA_CURRENT",
                                      "END_OF_CAMERA_DESC",
                                      "END_OF_CAMERAS",
                                      "ROOT_NODE",
                                      "END_OF_SCENE",
                                      "REND_MODES",
                                      "REND_MODE",
                                      "VALUE",
                                      "COLOR",
                                      "END_OF_REND_MODE",
                                      "END_OF_REND_MODES",
                                      "BOUNDBOX",
                                      "OPTIMIZED_MESHES_RELFILE",
                                      "SKYBOX",
                                      "SHADER_LIGHTS_PARAMS",
                                      "SCENE_CURRENT"});

namespace {

SKeywordTable<1> gSceneHeader({"SCENE"});
SKeywordTable<2> gSceneCurrentKeywords({"SCENE_CURRENT", "END_OF_SCENE_CURRENT"});

constexpr const char* kTitle = "noname scene";

// An override names a file when it is given and exists.
bool UsableOverride(const char* path)
{
    tvk::CVirtualFileSystem* fs = SceneFileSystem();
    return path && *path && fs && fs->FileExists(path);
}

bool SideFileExists(const std::string& path)
{
    tvk::CVirtualFileSystem* fs = SceneFileSystem();
    return fs && fs->FileExists(path.c_str());
}

// The side file `name` beside `stream`'s file; null when the name leaves
// the folder or the file cannot be opened.
std::unique_ptr<CLoadStream> OpenSideFile(const CLoadStream& stream, const char* name)
{
    if (!IsSafeRelativeName(name)) return nullptr;
    const std::string path = JoinPath(FolderOf(stream.GetFileName()), name);
    return std::unique_ptr<CLoadStream>(CLoadStream::CreateLoadStream(SceneFileSystem(), path.c_str()));
}

}  // namespace

// --- reading ----------------------------------------------------------------------------

int UScene::Load(const char* file, const char* materialOverride, const char* lightOverride)
{
    fileName = file ? file : "";
    std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(SceneFileSystem(), fileName.CStr()));
    if (!stream) return -1;
    gSceneHeader.Install(*stream);
    if (stream->ReadKeyword() != 1) return -1;
    return ReadBody(*stream, materialOverride, lightOverride);
}

int UScene::ReadBody(CLoadStream& stream, const char* materialOverride, const char* lightOverride)
{
    gSceneFileKeywords.Install(stream);
    stream.ReadString();  // the title
    SSceneReadState state;
    state.materialOverride = materialOverride;
    state.lightOverride = lightOverride;
    for (;;) {
        gSceneFileKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == sfEndOfScene) return FinishLoad(stream, state);
        if (ReadBodyItem(stream, keyword, state) != 0) {
            // The nodes hold their own references; the tables' go back.
            ReleaseListedMaterials(state.materials, state.dummyMaterials);
            return -1;
        }
    }
}

int UScene::ReadBodyItem(CLoadStream& stream, int keyword, SSceneReadState& state)
{
    bool failed = false;
    switch (keyword) {
    case sfVersion: stream.ReadInt(&failed); break;
    case sfCurrentCamera:
        state.currentCamera = stream.ReadInt(&failed);
        state.currentCameraRead = true;
        break;
    case sfCameras: return ReadCameras(stream);
    case sfMaterialsFileName: failed = !stream.ReadString(); break;
    case sfMaterialsRelFileName: return ReadMaterialSideFile(stream, state);
    case sfRootNode: return ReadRootNode(stream, state);
    case sfRendModes: return ReadRenderModes(stream);
    case sfBoundBox: {
        float v[6];
        if (stream.ReadFloats(v, 6) != 6) return -1;
        boundBox.Set({v[3], v[4], v[5]}, {v[0], v[1], v[2]});
        return 0;
    }
    case sfOptimizedMeshesRelFile: return ReadOptimizedSideFile(stream, state.materials);
    case sfSkyBox: {
        const char* file = stream.ReadString();
        LoadSkyBox(file ? file : "");
        ShowSkyBox(true);
        return 0;
    }
    case sfShaderLightsParams: ReadLightSideFile(stream, state.lightOverride); return 0;
    default: return -1;
    }
    return failed ? -1 : 0;
}

// A plain NODE is read into the scene root. A saved subtree may start with
// any node kind (a model node, a light ...): that node becomes the root's
// child.
int UScene::ReadRootNode(CLoadStream& stream, SSceneReadState& state)
{
    const std::vector<int>* materials = state.materials.empty() ? nullptr : &state.materials;
    const std::vector<int>* dummyMaterials = state.dummyMaterials.empty() ? nullptr : &state.dummyMaterials;
    std::unique_ptr<SceneNode> made(CreateNodeByKeyword(stream));
    if (!made) return -1;
    const int result = made->GetKind() == SceneNode::kPlain
                           ? root->Load(stream, materials, dummyMaterials, this)
                           : root->LoadChild(made.release(), stream, materials, dummyMaterials, *this);
    if (result != 0) return -1;
    root->RecomputeStates();
    return 0;
}

int UScene::ReadMaterialSideFile(CLoadStream& stream, SSceneReadState& state)
{
    const char* name = stream.ReadString();
    if (!name) return -1;
    std::unique_ptr<CLoadStream> side;
    std::string path;
    if (UsableOverride(state.materialOverride)) {
        path = state.materialOverride;
        side.reset(CLoadStream::CreateLoadStream(SceneFileSystem(), path.c_str()));
    } else {
        path = JoinPath(FolderOf(stream.GetFileName()), name);
        side = OpenSideFile(stream, name);
    }
    // A scene comes with a map, which a mod may bring: a missing list fails
    // the scene's read, it does not end the program.
    if (!side) {
        tvk::LogPrintf("\"%s\": the scene's material list \"%s\" cannot be opened\n",
                       stream.GetFileName() ? stream.GetFileName() : "", path.c_str());
        return -1;
    }
    // A damaged list leaves the materials read before it; the nodes that
    // name later positions fail on their own.
    ReadMaterialList(*side, state.materials, state.dummyMaterials);
    return 0;
}

int UScene::ReadOptimizedSideFile(CLoadStream& stream, const std::vector<int>& materials)
{
    const char* name = stream.ReadString();
    if (!name) return -1;
    const std::unique_ptr<CLoadStream> side = OpenSideFile(stream, name);
    return side && ReadOptimizedMeshes(*side, materials) == 0 ? 0 : -1;
}

void UScene::ReadLightSideFile(CLoadStream& stream, const char* lightOverride)
{
    const char* name = stream.ReadString();
    std::unique_ptr<CLoadStream> side;
    if (UsableOverride(lightOverride))
        side.reset(CLoadStream::CreateLoadStream(SceneFileSystem(), lightOverride));
    else if (name)
        side = OpenSideFile(stream, name);
    if (side) ReadLightData(*side, lightData);
}

void UScene::ReleaseListedMaterials(std::vector<int>& materials, std::vector<int>& dummyMaterials)
{
    const SSceneServices services = GetSceneServices();
    if (services.materials)
        for (const int id : materials) services.materials->ReleaseMaterial(id, false);
    if (services.dummyMaterials)
        for (const int id : dummyMaterials) services.dummyMaterials->ReleaseMaterial(id, false);
    materials.clear();
    dummyMaterials.clear();
}

int UScene::ReadSceneCurrent(CLoadStream& stream)
{
    gSceneCurrentKeywords.Install(stream);
    if (stream.ReadKeyword() == 1) return 0;
    return stream.ReadKeyword() == 2 ? 0 : -1;
}

int UScene::WriteSceneCurrent(CSaveStream& stream)
{
    gSceneCurrentKeywords.Install(stream);
    return 0;
}

// --- writing ----------------------------------------------------------------------------

// The SCENE file and every side file go to one set of temporaries, renamed
// into place together once all are written.
int UScene::Save(const char* file, bool binary, SceneNode* subtree)
{
    fileName = file ? file : "";
    SaveFileSet files(SceneFileSystem());
    SaveFilesScope scope(*this, files);
    if (files.Write(fileName.CStr(), binary, [&](CSaveStream& stream) {
            stream.WriteHeader("");
            gSceneHeader.Install(stream);
            stream.WriteKeyword(1);
            return WriteBody(stream, binary, subtree);
        }) != 0)
        return -1;
    return files.Commit();
}

int UScene::WriteBody(CSaveStream& stream, bool binary, SceneNode* subtree)
{
    if (!saveFiles) {
        // Written into a stream of the caller's: the side files still go
        // in place together.
        SaveFileSet files(SceneFileSystem());
        SaveFilesScope scope(*this, files);
        return WriteBody(stream, binary, subtree) == 0 ? files.Commit() : -1;
    }
    if (!subtree) subtree = root;
    const std::string sceneFile = fileName.CStr();
    const std::string folder = FolderOf(sceneFile);
    const std::string base = BaseNameOf(sceneFile);
    if (!lightingProfiles.empty()) {
        const std::string profiles = JoinPath(folder, base + ".lps");
        if (saveFiles->Write(profiles, false, [&](CSaveStream& side) {
                WriteLightingProfiles(side, lightingProfiles);
                return 0;
            }) != 0)
            return -1;
    }
    gSceneFileKeywords.Install(stream);
    stream.WriteQuoted(kTitle);
    stream.EndLine();
    stream.WriteKeywordIntLine(sfVersion, 1);
    WriteRenderModes(stream);
    stream.WriteKeyword(sfBoundBox);
    stream.WriteFloat3(boundBox.max.x, boundBox.max.y, boundBox.max.z);
    stream.WriteFloat3(boundBox.min.x, boundBox.min.y, boundBox.min.z);
    stream.EndLine();
    return WriteTreeAndSideFiles(stream, binary, subtree, folder, base);
}

int UScene::WriteTreeAndSideFiles(CSaveStream& stream, bool binary, SceneNode* subtree, const std::string& folder,
                                  const std::string& base)
{
    SceneNode::NumberForSave(subtree);
    std::vector<int> materials, dummyMaterials;
    const std::string materialName = base + ".mat";
    if (saveFiles->Write(JoinPath(folder, materialName), false, [&](CSaveStream& side) {
            return WriteMaterialList(side, materials, dummyMaterials, subtree);
        }) != 0)
        return -1;
    stream.WriteKeywordQuotedLine(sfMaterialsRelFileName, materialName.c_str());
    stream.WriteKeywordLine(sfRootNode);
    int materialCounter = 0, dummyCounter = 0;
    if (subtree->Save(stream, &materials, &dummyMaterials, &materialCounter, &dummyCounter, binary) != 0) return -1;
    gSceneFileKeywords.Install(stream);
    if (currentCamera >= 0) stream.WriteKeywordIntLine(sfCurrentCamera, currentCamera);
    WriteCameras(stream, subtree);
    if (HasMaterialGroups() || !octreeMeshes.empty()) {
        const std::string optimizedName = base + ".optm";
        if (saveFiles->Write(JoinPath(folder, optimizedName), binary, [&](CSaveStream& side) {
                // Readers tell a binary stream by its header.
                side.WriteHeader("");
                return WriteOptimizedMeshes(side, materials, materialCounter, subtree);
            }) != 0)
            return -1;
        stream.WriteKeywordQuotedLine(sfOptimizedMeshesRelFile, optimizedName.c_str());
    }
    if (skyBoxRoot->GetChildCount() > 0)
        stream.WriteKeywordQuotedLine(sfSkyBox, skyBoxRoot->GetChild(0)->GetFileName().CStr());
    const std::string lightName = base + ".shl";
    if (SideFileExists(JoinPath(folder, lightName)))
        stream.WriteKeywordQuotedLine(sfShaderLightsParams, lightName.c_str());
    stream.WriteKeywordLine(sfEndOfScene);
    return 0;
}

}  // namespace jrx
