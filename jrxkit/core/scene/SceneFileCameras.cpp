// The camera list and the render modes of the SCENE file:
//
//   CAMERAS n
//     CAMERA_DESC j | FPF_CAMERA_DESC j
//       FILENAME "…" | BODY CAMERA … END_OF_CAMERA    the file beside the scene
//       [NODE_ID id]
//       [CAMERA_CURRENT … | FPF_CAMERA_CURRENT …]
//     END_OF_CAMERA_DESC
//   END_OF_CAMERAS
//
//   REND_MODES n
//     REND_MODE VALUE f COLOR r g b a END_OF_REND_MODE      at most n
//   END_OF_REND_MODES
#include <cstring>
#include <memory>
#include <string>

#include "jrxkit/core/scene/FpfCamera.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneFileKeywords.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/ScenePaths.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// Render modes are few; a larger count from a file would only allocate.
constexpr int kMaxRenderModes = 1024;

// `file` named relative to `folder`; empty when it lies outside it (a camera
// whose file the scene cannot name keeps its flight in its BODY).
std::string RelativeName(const std::string& file, const std::string& folder)
{
    std::string name = file;
    if (!folder.empty()) {
        const bool below = file.size() > folder.size() + 1 && file.compare(0, folder.size(), folder) == 0 &&
                           (file[folder.size()] == '/' || file[folder.size()] == '\\');
        if (!below) return {};
        name = file.substr(folder.size() + 1);
    }
    return IsSafeRelativeName(name.c_str()) ? name : std::string();
}

}  // namespace

int UScene::ReadCameras(CLoadStream& stream)
{
    bool failed = false;
    stream.ReadInt(&failed);  // the count carries no meaning
    if (failed) return -1;
    for (;;) {
        gSceneFileKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == sfEndOfCameras) return 0;
        if (keyword != sfCameraDesc && keyword != sfFpfCameraDesc) return -1;
        if (ReadCameraBlock(stream, keyword == sfFpfCameraDesc) != 0) return -1;
    }
}

int UScene::ReadCameraBlock(CLoadStream& stream, bool firstPerson)
{
    bool failed = false;
    stream.ReadInt(&failed);  // the index carries no meaning
    if (failed) return -1;
    std::unique_ptr<SceneCamera> camera(firstPerson ? new FpfCamera : new SceneCamera);
    SceneNode* node = nullptr;
    for (;;) {
        gSceneFileKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        switch (keyword) {
        case sfFileName: {
            // Like the side files, the camera file lies in the scene's folder.
            const char* file = stream.ReadString();
            if (!file || !IsSafeRelativeName(file)) return -1;
            camera->LoadAnimation(JoinPath(FolderOf(stream.GetFileName()), file).c_str());
            break;
        }
        case sfBody:
            if (camera->Load(stream) != 0) return -1;
            break;
        case sfNodeId: {
            const int id = stream.ReadInt(&failed);
            if (failed) return -1;
            node = id != 0 ? root->FindByStreamId(id) : nullptr;
            break;
        }
        case sfCameraCurrent:
        case sfFpfCameraCurrent:
            stream.UnreadToken();
            if (camera->LoadCurrent(stream) != 0) return -1;
            break;
        case sfEndOfCameraDesc: AddCamera(camera.release(), node); return 0;
        default: return -1;
        }
    }
}

int UScene::ReadRenderModes(CLoadStream& stream)
{
    bool failed = false;
    const int count = stream.ReadInt(&failed);
    if (failed || count < 0 || count > kMaxRenderModes) return -1;
    SetRenderModeCount(count);
    // A block without "VALUE" or "COLOR" repeats the previous block's.
    SRenderMode block;
    int filled = 0;
    for (;;) {
        gSceneFileKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == sfEndOfRendModes) return 0;
        if (keyword != sfRendMode) return -1;
        for (int item = stream.ReadKeyword(); item != sfEndOfRendMode; item = stream.ReadKeyword()) {
            if (item == sfValue)
                block.flags = stream.ReadInt(&failed);
            else if (item == sfColor)
                failed = stream.ReadFloats(block.colour, 4) != 4;
            else
                return -1;
            if (failed) return -1;
        }
        if (filled >= count) return -1;
        SetRenderMode(filled++, block.flags, block.colour);
    }
}

void UScene::WriteRenderModes(CSaveStream& stream) const
{
    stream.WriteKeywordIntLine(sfRendModes, renderModeCount);
    stream.IndentIn();
    for (int i = 0; i < renderModeCount; ++i) {
        const SRenderMode& mode = renderModes[size_t(i)];
        stream.WriteKeywordLine(sfRendMode);
        stream.IndentIn();
        stream.WriteKeywordIntLine(sfValue, mode.flags);
        stream.WriteKeywordFloat4Line(sfColor, mode.colour[0], mode.colour[1], mode.colour[2], mode.colour[3]);
        stream.IndentOut();
        stream.WriteKeywordLine(sfEndOfRendMode);
    }
    stream.IndentOut();
    stream.WriteKeywordLine(sfEndOfRendModes);
}

void UScene::WriteCameras(CSaveStream& stream, const SceneNode* subtree)
{
    const std::string folder = FolderOf(fileName.CStr());
    if (cameras.empty()) return;
    stream.WriteKeywordIntLine(sfCameras, int(cameras.size()));
    stream.IndentIn();
    for (size_t j = 0; j < cameras.size(); ++j) {
        SceneCamera& camera = *cameras[j].camera;
        const bool firstPerson = camera.GetKind() == FrustumSupplier::kFpfCamera;
        stream.WriteKeywordIntLine(firstPerson ? sfFpfCameraDesc : sfCameraDesc, int(j));
        stream.IndentIn();
        const std::string cameraFile = RelativeName(camera.GetAnimationFileName().CStr(), folder);
        if (!cameraFile.empty()) {
            stream.WriteKeywordQuotedLine(sfFileName, cameraFile.c_str());
        } else {
            stream.WriteKeywordLine(sfBody);
            camera.Save(stream);
            gSceneFileKeywords.Install(stream);
        }
        // A node outside the saved tree has no number in the file.
        if (InSubtree(cameras[j].node, subtree)) stream.WriteKeywordIntLine(sfNodeId, cameras[j].node->GetStreamId());
        camera.SaveCurrent(stream);
        gSceneFileKeywords.Install(stream);
        stream.IndentOut();
        stream.WriteKeywordLine(sfEndOfCameraDesc);
    }
    stream.IndentOut();
    stream.WriteKeywordLine(sfEndOfCameras);
}

}  // namespace jrx
