/*
 * Keeps one table of off-screen targets and their textures for all scenes, with a count of the
 * scenes using it. The first AddScene fills the table from fixed shapes, and the RemoveScene that
 * brings the count back to zero empties it, so the two calls must come in pairs. In between,
 * lookups by index hand out the shared pointers, which callers must not keep past the last scene.
 */
#include "VyxLib/scene/SceneRenderTargets.h"

#include "jrxkit/core/app/BasicOglWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

struct STargetShape {
    const char* name;
    int widthShift;  // of the base width W; -1: the fixed width below
    int width;
    int height;
    int depth;
    int stencil;
};

// Rows stand in ETarget order, because the enum value is the index into this table and into the
// targets and textures made from it.
constexpr STargetShape kShapes[CSceneRenderTargets::kCount] = {
    {"RT_A", 0, 0, 1024, 24, 8},     {"RT_B", 1, 0, 512, 16, 0},  {"RT_C", 1, 0, 512, 0, 0},
    {"RT_D", 1, 0, 512, 0, 0},       {"RT_G0X", -1, 1, 1, 0, 0},  {"RT_G0A", -1, 1, 1, 0, 0},
    {"RT_G0B", -1, 1, 1, 0, 0},      {"RT_G1", -1, 4, 4, 0, 0},   {"RT_G2", -1, 16, 16, 0, 0},
    {"RT_GLocal", -1, 64, 64, 0, 0}, {"RT_G3", -1, 64, 64, 0, 0},
};

// Textures show the front-left colour buffer as 8-bit RGBA.
constexpr int kFrontLeftBuffer = 0x2083;
constexpr unsigned kRgba8 = 0x8058;

struct STargetTable {
    BasicOglWnd* owner = nullptr;
    DesktopWnd* targets[CSceneRenderTargets::kCount] = {};
    jrx::TexAnimBasic* textures[CSceneRenderTargets::kCount] = {};
    int sceneCount = 0;
};

STargetTable gTargetTable;

void CreateTargets(BasicOglWnd* window, int screenWidth)
{
    // Set before the loops because ClearTarget returns to this owner after each clear.
    gTargetTable.owner = window;
    const int base = CSceneRenderTargets::BaseWidth(screenWidth);
    for (int i = 0; i < CSceneRenderTargets::kCount; ++i) {
        const STargetShape& shape = kShapes[i];
        // For a screen 1920 wide the base is 2048, so RT_A gets 2048 >> 0 = 2048 and RT_B 2048 >>
        // 1 = 1024; RT_G1 has shift -1 and takes its fixed 4.
        const int width = shape.widthShift < 0 ? shape.width : base >> shape.widthShift;
        gTargetTable.targets[i] =
            window->CreateRenderTarget(width, shape.height, 8, 8, 8, 8, shape.depth, shape.stencil, 0);
    }
    jrx::TexAnimManager* animations = window->GetTexAnimManager();
    for (int i = 0; i < CSceneRenderTargets::kCount; ++i) {
        DesktopWnd* target = gTargetTable.targets[i];
        if (!target) continue;
        if (animations)
            gTargetTable.textures[i] = animations->CreateRenderTargetAnimation(
                kShapes[i].name, target->GetTexturePixelBuffer(), kFrontLeftBuffer, kRgba8);
        CSceneRenderTargets::ClearTarget(i);
    }
}

// Textures go first, while the targets whose pixel buffers they were made from still exist.
void DestroyTargets()
{
    BasicOglWnd* window = gTargetTable.owner;
    jrx::TexAnimManager* animations = window->GetTexAnimManager();
    for (jrx::TexAnimBasic*& texture : gTargetTable.textures)
        if (texture && animations) animations->ReleaseAnimation(&texture);
    for (DesktopWnd*& target : gTargetTable.targets) {
        window->DestroyRenderTarget(target);
        target = nullptr;
    }
    // The scene drawing remembers the window it made current last, which
    // may be one of the targets just freed.
    jrx::UScene::ClearWindow(window, nullptr, false);
    gTargetTable.owner = nullptr;
}

}  // namespace

void CSceneRenderTargets::AddScene(BasicOglWnd* window, int screenWidth)
{
    // The count rises even without a window, so the matching RemoveScene still balances; with no
    // owner set, that call then destroys nothing.
    if (gTargetTable.sceneCount++ == 0 && window) CreateTargets(window, screenWidth);
}

void CSceneRenderTargets::RemoveScene()
{
    // A surplus call is ignored, so the count never drops below zero and the next AddScene still
    // counts as the first.
    if (gTargetTable.sceneCount <= 0) return;
    if (--gTargetTable.sceneCount == 0 && gTargetTable.owner) DestroyTargets();
}

void CSceneRenderTargets::ClearTarget(int target)
{
    DesktopWnd* window = GetTarget(target);
    if (!window) return;
    // Making a target current sets its viewport; the main window's comes
    // back with it.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    jrx::SClearDesc zero;
    zero.flags = jrx::SClearDesc::kColour | jrx::SClearDesc::kDepth | jrx::SClearDesc::kStencil;
    // OpenGL clears obey the colour write mask, so a channel left masked by earlier drawing would
    // keep its old contents.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    jrx::UScene::ClearWindow(window, &zero, false);
    jrx::UScene::ClearWindow(gTargetTable.owner, nullptr, false);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

int CSceneRenderTargets::GetSceneCount() { return gTargetTable.sceneCount; }

DesktopWnd* CSceneRenderTargets::GetTarget(int target)
{
    return target >= 0 && target < kCount ? gTargetTable.targets[target] : nullptr;
}

jrx::TexAnimBasic* CSceneRenderTargets::GetTexture(int target)
{
    return target >= 0 && target < kCount ? gTargetTable.textures[target] : nullptr;
}

const char* CSceneRenderTargets::GetName(int target)
{
    return target >= 0 && target < kCount ? kShapes[target].name : nullptr;
}
