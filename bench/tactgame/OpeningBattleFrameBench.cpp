// The opening battle's frame as the player sees it, at the window's size
// (1024 x 768 and 1280 x 960): the first battle's map of the packed archive
// set up as a new game sets it up (the map's own mission script calls up the
// squad and the ferals), the camera the battle opens with looking at the
// squad's entry, and the frame (the units' per-frame update, the render pass
// with its overlays) finished on the GPU (llvmpipe under Xvfb).
//
// Besides the whole frame, each part alone, the others hidden: the ground,
// the sky, the bodies (the units' models) and the post-processing (the smart
// gamma chain over an empty scene); the whole frame under each setting of
// the graphics options, also with the squad's muzzle lights lit (the
// dynamic lighting and the shader quality decide where their light is
// worked out); the same frames with the battle content of before
// the painted looks (the target earlier_content makes it and lays it over
// the archive as the game lays its mod archives); and a full-window picture,
// one textured quad over the window, the yardstick of a frame's cost per
// pixel.
//
// Goal: at 1280 x 960 the whole frame at most 1.0x the earlier content's.
// Times are wall time ("Time") and the processor time of every thread
// ("CPU"; llvmpipe draws on several). Counters: "shaded", the fragments the
// shaders ran for in one frame (the pipeline statistics of the GL), and
// "per_pixel", that over the window's pixels: both hold still on a loaded
// machine where the times do not. "lit" counts the pixels off the clear
// colour, so a frame that draws nothing shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/GraphicsOptions.h"
#include "VyxLib/scene/VyxUScene.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/DynamicLightList.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// The first battle as a new game starts it (the state machine's first map
// and objective).
constexpr const char* kFirstMap = "humans_excavation_01";
constexpr int kFirstMapObjective = 5;
// The fixed frame clock's step.
constexpr int32_t kFrameMilliseconds = 16;
// The frames a new battle runs before it is measured: the camera's glide to
// the squad ends well within them.
constexpr int kSettlingFrames = 120;
// The squad's muzzle lights: their height over a unit's feet and colour.
constexpr float kMuzzleHeight = 150.0f;
constexpr float kMuzzleColour[3] = {1.0f, 0.85f, 0.55f};
// The frames after which the renderer follows changed options.
constexpr int kRefreshFrames = 12;
// The earlier content is a patch archive of this name's kind in its folder.
constexpr const char* kPatchMask = "mod*.vfs";

struct SSize {
    int width, height;
};
constexpr SSize kSizes[] = {{1024, 768}, {1280, 960}};

enum class EContent { kNow, kEarlier };

// What a frame shows: everything, or one part with the rest hidden.
enum class EPart { kWhole, kGround, kSky, kBodies, kPostProcessing };

// The graphics options as the options window stores them.
struct SGraphics {
    const char* name;
    const char* shaders = "high";
    const char* lighting = "dynLight_high";
    int textureScale = 0;
    bool postProcessing = false;
};

// The post-processing's frames: the defaults with the image post-processed.
const SGraphics kPostProcessed = {"post_processing", "high", "dynLight_high", 0, true};
// The whole frame under each option's settings, the defaults first.
const SGraphics kGraphics[] = {
    {"defaults"},
    {"shaders_very_high", "very_high"},
    {"shaders_medium", "medium"},
    {"shaders_low", "low"},
    {"lighting_medium", "high", "dynLight_medium"},
    {"lighting_low", "high", "dynLight_low"},
    {"textures_half", "high", "dynLight_high", 1},
    {"textures_quarter", "high", "dynLight_high", 2},
    {"post_processing", "high", "dynLight_high", 0, true},
};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The ground's materials in either content: the sand and its blended patch.
bool IsGroundMaterial(const std::string& name)
{
    return StartsWith(name, "excavation_ground") || name == "sand_rock_moss";
}

void ForEachLeaf(jrx::SceneNode* root, const std::function<void(jrx::SceneNode&)>& visit)
{
    if (!root) return;
    if (root->GetKind() & jrx::SceneNode::kMeshLeaf) visit(*root);
    for (int i = 0; i < root->GetChildCount(); ++i) ForEachLeaf(root->GetChild(i), visit);
}

class COpeningBattle {
public:
    COpeningBattle(SSize size, EContent content) : world(size.width, size.height), size(size)
    {
        if (content == EContent::kEarlier) laid = world.LayPatches(VYX_EARLIER_CONTENT, kPatchMask) == 0;
        tvk::SetGlobalFileSystem(&files);
        CreateSharedData(nullptr)->LoadAll();
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
        barracks = std::make_unique<CBarracks>();
        options = std::make_unique<CGameOptions>(nullptr, world.App().GetConfig());
        mission.isTutorial = true;
        mission.SetMapIndex(GetMapList()->FindIndex(kFirstMap));
        mission.SetMapObjectiveIndex(kFirstMapObjective);
        mission.SetObjectiveTypeIndex(GetObjectiveTypeList()->GetTutorialIndex());
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        // The first unsuspension sets the new battle up: map, squads, script,
        // the player's camera on the first soldier.
        game->UnSuspend();
        Scene().CreatePostProcessing();
        Apply(kGraphics[0]);
    }
    ~COpeningBattle()
    {
        game.reset();
        options.reset();
        barracks.reset();
        items.reset();
        CBasicAnimSystem::Destroy();
        DestroySharedData();
    }

    bool Usable() const { return laid && game->GetUnitMng()->GetUnitCount() > 0; }
    SSize Size() const { return size; }
    VyxUScene& Scene() const { return *TactGame::GetTactScene()->GetScene(); }

    // The options' settings, pushed to the renderer as the options window
    // pushes them.
    void Apply(const SGraphics& graphics)
    {
        CSystemOptions& system = *options->system;
        system.imagePostProcessing = graphics.postProcessing;
        system.dynLighting = graphics.lighting;
        system.shaders = graphics.shaders;
        system.scaleTexs = graphics.textureScale;
        system.SaveToConfig(nullptr, false);
        ApplyGraphicsOptions(system, *world.App().GetConfig(), world.Window());
        // The post-processing follows its option within eleven frames.
        for (int frame = 0; frame < kRefreshFrames; ++frame) Frame(EPart::kWhole);
    }

    // The squad's shots lit: a muzzle light over each unit, as long as the
    // battle lasts. Once.
    void LightTheShots()
    {
        if (shotsLit) return;
        shotsLit = true;
        jrx::DynamicLightList* lights = Scene().GetDynamicLightList();
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits())
            if (unit)
                lights->Add(unit->GetPosition() + jrx::SVec3{0.0f, 0.0f, kMuzzleHeight}, kMuzzleColour, 1.2f, 600.0f,
                            0);
    }

    void Frame(EPart part)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The battle window's frame: the battle's clock and camera, then
        // the units' per-frame state.
        clock += kFrameMilliseconds;
        game->FrameUpdate(clock);
        game->UpdateFrameObjects();
        const std::vector<jrx::SceneNode*> hidden = HideAllBut(part);
        game->RenderFrame();
        for (jrx::SceneNode* node : hidden) node->Enable();
        glFinish();
    }

    void Picture()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Scene().DrawScreenQuad(&world.Window(), Scene().GetPostMaterial(VyxUScene::pmCopy), nullptr, nullptr);
        glFinish();
    }

    // The pixels off the clear colour in the last frame.
    int LitPixels() const
    {
        std::vector<unsigned char> pixels(size_t(size.width) * size.height * 4);
        glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 30 ? 1 : 0;
        return lit;
    }

private:
    // The units' models: every leaf below their root nodes.
    std::vector<jrx::SceneNode*> BodyLeaves() const
    {
        std::vector<jrx::SceneNode*> leaves;
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) {
            const CUnitModel* model = unit ? unit->GetModel() : nullptr;
            ForEachLeaf(model ? model->GetRootNode() : nullptr,
                        [&leaves](jrx::SceneNode& leaf) { leaves.push_back(&leaf); });
        }
        return leaves;
    }

    bool InPart(jrx::SceneNode& leaf, EPart part, const std::vector<jrx::SceneNode*>& bodies) const
    {
        switch (part) {
        case EPart::kWhole: return true;
        case EPart::kGround: {
            const auto* record =
                world.Materials().GetMaterialRecord(static_cast<jrx::SceneDummyModelLeaf&>(leaf).GetMaterial());
            return record && IsGroundMaterial(record->name);
        }
        case EPart::kBodies: return std::find(bodies.begin(), bodies.end(), &leaf) != bodies.end();
        case EPart::kSky:
        case EPart::kPostProcessing: return false;
        }
        return false;
    }

    // Disables the enabled leaves outside `part` (the sky box's too unless
    // the part is the sky); answers them, to be enabled after the frame.
    // Disabling, not hiding: the battle shows and hides nodes of its own
    // accord (the sky box on every frame).
    std::vector<jrx::SceneNode*> HideAllBut(EPart part)
    {
        std::vector<jrx::SceneNode*> hidden;
        if (part == EPart::kWhole) return hidden;
        const std::vector<jrx::SceneNode*> bodies = BodyLeaves();
        const auto hide = [&hidden](jrx::SceneNode& leaf) {
            if (leaf.IsDisabledInTree()) return;
            leaf.Disable();
            hidden.push_back(&leaf);
        };
        ForEachLeaf(Scene().GetRoot(), [&](jrx::SceneNode& leaf) {
            if (!InPart(leaf, part, bodies)) hide(leaf);
        });
        if (part != EPart::kSky) ForEachLeaf(Scene().GetSkyBoxRoot(), hide);
        return hidden;
    }

    CGameSceneWorld world;
    SSize size;
    bool laid = true;
    mapfixture::OverlayFileSystem files{tvk::GetGlobalFileSystem()};
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<CGameOptions> options;
    CMission mission;
    std::unique_ptr<TactGame> game;
    int32_t clock = 0;
    bool shotsLit = false;
};

// One battle at a time: the benchmarks of one size and content follow each
// other, and the next set-up replaces the battle.
COpeningBattle* Battle(SSize size, EContent content)
{
    static std::unique_ptr<COpeningBattle> battle;
    static SSize builtSize{};
    static EContent builtContent = EContent::kNow;
    if (!battle || builtSize.width != size.width || builtContent != content) {
        battle.reset();
        battle = std::make_unique<COpeningBattle>(size, content);
        builtSize = size;
        builtContent = content;
        for (int frame = 0; frame < kSettlingFrames; ++frame) battle->Frame(EPart::kWhole);
        // One frame of each part: programs, uploads and queues settle.
        for (EPart part : {EPart::kGround, EPart::kSky, EPart::kBodies, EPart::kPostProcessing}) battle->Frame(part);
    }
    return battle->Usable() ? battle.get() : nullptr;
}

// The fragments shaded while `draw` runs; -1 without the statistics query.
double ShadedFragments(const std::function<void()>& draw)
{
    if (!jrx::glGenQueriesARB || !jrx::glBeginQueryARB) return -1.0;
    GLuint query = 0;
    jrx::glGenQueriesARB(1, &query);
    jrx::glBeginQueryARB(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
    draw();
    jrx::glEndQueryARB(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint shaded = 0;
    jrx::glGetQueryObjectuivARB(query, GL_QUERY_RESULT_ARB, &shaded);
    jrx::glDeleteQueriesARB(1, &query);
    return glGetError() == GL_NO_ERROR ? double(shaded) : -1.0;
}

// With OPENING_BATTLE_FRAMES naming a folder, the last frame of each case
// is kept there as "<case>.ppm", to compare the look of two builds.
void KeepFrame(const COpeningBattle& battle, const std::string& name)
{
    const char* folder = std::getenv("OPENING_BATTLE_FRAMES");
    if (!folder) return;
    const SSize size = battle.Size();
    std::vector<unsigned char> pixels(size_t(size.width) * size.height * 3);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::string image = "P6 " + std::to_string(size.width) + " " + std::to_string(size.height) + " 255\n";
    // The rows bottom first as read, top first in the picture.
    for (int row = size.height - 1; row >= 0; --row)
        image.append(reinterpret_cast<const char*>(pixels.data()) + size_t(row) * size.width * 3,
                     size_t(size.width) * 3);
    std::string path = std::string(folder) + "/" + name + ".ppm";
    std::replace(path.begin() + std::ptrdiff_t(std::strlen(folder)) + 1, path.end(), '/', '_');
    tvk::CVirtualFileSystem plain;
    const int handle = plain.Open(path.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0) return;
    plain.Write(handle, image.data(), int(image.size()));
    plain.Close(handle);
}

void Report(benchmark::State& state, COpeningBattle& battle, const std::string& name, const std::function<void()>& draw)
{
    for (auto _ : state) draw();
    const double pixels = double(battle.Size().width) * battle.Size().height;
    const double shaded = ShadedFragments(draw);
    state.counters["shaded"] = shaded;
    state.counters["per_pixel"] = shaded >= 0 ? shaded / pixels : -1.0;
    state.counters["lit"] = battle.LitPixels();
    KeepFrame(battle, name);
}

void RunPart(benchmark::State& state, const std::string& name, SSize size, EContent content, EPart part)
{
    COpeningBattle* battle = Battle(size, content);
    if (!battle) {
        state.SkipWithError(content == EContent::kEarlier ? "no earlier content: build the target earlier_content"
                                                          : "the battle has no units");
        return;
    }
    if (part == EPart::kPostProcessing) battle->Apply(kPostProcessed);
    Report(state, *battle, name, [battle, part] { battle->Frame(part); });
    if (part == EPart::kPostProcessing) battle->Apply(kGraphics[0]);
}

void RunGraphics(benchmark::State& state, const std::string& name, SSize size, const SGraphics& graphics, bool shotsLit)
{
    COpeningBattle* battle = Battle(size, EContent::kNow);
    if (!battle) {
        state.SkipWithError("the battle has no units");
        return;
    }
    if (shotsLit) battle->LightTheShots();
    battle->Apply(graphics);
    Report(state, *battle, name, [battle] { battle->Frame(EPart::kWhole); });
    battle->Apply(kGraphics[0]);
}

void RunPicture(benchmark::State& state, const std::string& name, SSize size)
{
    COpeningBattle* battle = Battle(size, EContent::kNow);
    if (!battle) {
        state.SkipWithError("the battle has no units");
        return;
    }
    Report(state, *battle, name, [battle] { battle->Picture(); });
}

std::string SizeName(SSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

template <typename... Parameters, typename... Args>
void Register(const std::string& name, void (*run)(benchmark::State&, const std::string&, Parameters...),
              const Args&... args)
{
    benchmark::RegisterBenchmark(name.c_str(), run, name, args...)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

// Registered in the order the battles are built, so that each is set up once.
const bool registered = [] {
    constexpr std::pair<EPart, const char*> kParts[] = {{EPart::kWhole, "frame"},
                                                        {EPart::kGround, "ground"},
                                                        {EPart::kSky, "sky"},
                                                        {EPart::kBodies, "bodies"},
                                                        {EPart::kPostProcessing, "post_processing"}};
    for (const SSize size : kSizes) {
        const std::string prefix = "OpeningBattle/" + SizeName(size) + "/";
        for (const auto& [part, name] : kParts) Register(prefix + "now/" + name, RunPart, size, EContent::kNow, part);
        Register(prefix + "picture", RunPicture, size);
        for (const SGraphics& graphics : kGraphics)
            Register(prefix + "options/" + graphics.name, RunGraphics, size, graphics, false);
        // Last of the battle: the lights stay.
        for (const SGraphics& graphics : kGraphics)
            Register(prefix + "options_shots_lit/" + graphics.name, RunGraphics, size, graphics, true);
        for (const auto& [part, name] : kParts)
            Register(prefix + "earlier/" + name, RunPart, size, EContent::kEarlier, part);
    }
    return true;
}();

}  // namespace
