#include "SceneModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "ContentManagers.h"
#include "MeshShapes.h"
#include "jrxkit/core/models/Animation.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/video/TheoraClipEncoder.h"

namespace contentgen {

namespace {

const char kGroundTexture[] = "Scenes/Demo/Textures/Ground.tga";
const char kCrateTexture[] = "Scenes/Demo/Textures/Crate.tga";
const char kStalkTexture[] = "Scenes/Demo/Textures/Stalk.tga";
const char kSparkTexture[] = "Scenes/Demo/Textures/Spark.tga";

struct SRgba {
    uint8_t r, g, b, a;
};

// A TGA image of size x size pixels, 32 bits, from `pixel`(x, y) with x and
// y from 0 to 1.
std::string DrawTexture(int size, const std::function<SRgba(float, float)>& pixel)
{
    jrx::CTgaWriter writer(size, size, 32, 0, 0, 0);
    uint8_t* out = writer.GetPixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x, out += 4) {
            const SRgba colour = pixel((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            out[0] = colour.b, out[1] = colour.g, out[2] = colour.r, out[3] = colour.a;
        }
    }
    std::vector<uint8_t> bytes;
    writer.Encode(bytes);
    return std::string(bytes.begin(), bytes.end());
}

uint8_t Shade(float value) { return uint8_t(std::lround(std::fmax(0.0f, std::fmin(1.0f, value)) * 255.0f)); }

// Grass-green flagstones with darker joints.
SRgba GroundPixel(float x, float y)
{
    const bool joint = std::fmod(x * 4, 1.0f) < 0.06f || std::fmod(y * 4, 1.0f) < 0.06f;
    const bool odd = (int(x * 4) + int(y * 4)) % 2 != 0;
    const float light = joint ? 0.45f : (odd ? 0.85f : 1.0f);
    return {Shade(0.35f * light), Shade(0.55f * light), Shade(0.25f * light), 255};
}

// Planks framed by a border.
SRgba CratePixel(float x, float y)
{
    const bool border = x < 0.1f || x > 0.9f || y < 0.1f || y > 0.9f;
    const float grain = 0.85f + 0.15f * std::sin(y * 60.0f);
    const float light = border ? 0.6f : grain;
    return {Shade(0.75f * light), Shade(0.5f * light), Shade(0.25f * light), 255};
}

// Bands around the stalk.
SRgba StalkPixel(float, float y)
{
    const float band = 0.75f + 0.25f * std::sin(y * 40.0f);
    return {Shade(0.9f * band), Shade(0.6f * band), Shade(0.2f * band), 255};
}

// A soft round spot fading out to its rim, its colour already multiplied
// by its alpha: the fountain's sprites add their light to the scene.
SRgba SparkPixel(float x, float y)
{
    const float distance = std::hypot(x - 0.5f, y - 0.5f) * 2.0f;
    const float glow = std::fmax(0.0f, 1.0f - distance);
    const uint8_t shade = Shade(glow * glow);
    return {shade, shade, shade, shade};
}

// Makes models whose materials the managers own.
class CModelKit {
public:
    explicit CModelKit(CContentManagers& managers) : managers(managers) {}

    // A material showing one repeating texture, blended by its alpha when
    // `blended`.
    int TexturedMaterial(const char* name, const char* texture, bool blended = false)
    {
        jrx::CMaterialDesc desc(&managers.textures, &managers.programs);
        desc.name = name;
        desc.AddTextureFile(texture, 0, true, true, false, false);
        if (blended) desc.blendMode = 1;
        return managers.materials.AddMaterial(desc);
    }

    std::unique_ptr<jrx::Model> NewModel(const char* name)
    {
        auto model = std::make_unique<jrx::Model>(nullptr, &managers.materials, nullptr);
        model->SetName(name);
        return model;
    }

    // The MODEL file of `model`: the keyword the model manager reads first,
    // then the body the model writes.
    static std::string ModelFile(jrx::Model& model)
    {
        jrx::CMemSaveStream out(false);
        out.WriteWord("MODEL");
        model.Save(out);
        out.EndLine();
        return std::string(out.GetBuffer(), size_t(out.GetSize()));
    }

private:
    CContentManagers& managers;
};

std::string SceneGroundFile(CModelKit& kit)
{
    auto model = kit.NewModel("Ground");
    model->AddMesh(MakeGroundMesh("ground", 5000.0f, 20, 20.0f).release(),
                   kit.TexturedMaterial("Ground", kGroundTexture));
    return CModelKit::ModelFile(*model);
}

std::string CrateFile(CModelKit& kit)
{
    auto model = kit.NewModel("Crate");
    model->AddMesh(MakeBoxMesh("crate", 50.0f).release(), kit.TexturedMaterial("Crate", kCrateTexture));
    return CModelKit::ModelFile(*model);
}

// The stalk's skinned mesh can only be made by reading its block.
std::string StalkFile(CModelKit& kit)
{
    auto mesh = std::make_unique<jrx::MeshAnim>();
    const std::string text = StalkMeshText("stalk");
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    if (!in || mesh->Read(*in) != 0) return "";
    auto model = kit.NewModel("Stalk");
    model->AddMesh(mesh.release(), kit.TexturedMaterial("Stalk", kStalkTexture));
    return CModelKit::ModelFile(*model);
}

std::string StalkSkeletonFile()
{
    jrx::Skeleton skeleton;
    for (int index = 0; index < kStalkBones; ++index) {
        skeleton.AddBone(StalkBoneName(index));
        auto* bone = static_cast<jrx::Bone*>(skeleton.GetBone(index));
        bone->SetMatrix(StalkBoneMatrix(index, 0), 0);
        // The root stands still: only the bones above it sway.
        if (index == 0) continue;
        bone->SetParentName(StalkBoneName(index - 1));
        auto animation = std::make_unique<jrx::Animation>();
        for (int key = 0; key < kStalkKeys; ++key) animation->AddKey(StalkBoneMatrix(index, key));
        bone->SetAnimation(std::move(animation));
    }
    jrx::CMemSaveStream out(false);
    skeleton.Save(out);
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

std::string UnitVideoName(const char* folder, const char* situation, const char* extension)
{
    return std::string(folder) + "/" + situation + "1" + extension;
}

// The units' clips: small, short and looping, so that the archive stays
// small; eight frames make one second.
constexpr int kVideoSize = 32;
constexpr int kVideoFrames = 8;
constexpr int kVideoFps = 8;

// A face lit in the situation's colour, warm for idle, cool for speech,
// at frame `frame`: the idle face breathes (its light swells and fades),
// the speaking face opens and closes its mouth.
SRgba VideoFramePixel(float x, float y, bool speech, int frame)
{
    const float phase = std::sin(float(frame) * 2.0f * 3.14159265f / float(kVideoFrames));
    if (speech) {
        const float mouthHeight = 0.03f + 0.05f * std::fabs(phase);
        if (std::fabs(x - 0.5f) < 0.15f && std::fabs(y - 0.7f) < mouthHeight) return {20, 10, 10, 255};
    }
    const float breath = speech ? 1.0f : 0.85f + 0.15f * phase;
    const float light = breath * (0.6f + 0.4f * (1.0f - std::hypot(x - 0.5f, y - 0.4f)));
    return speech ? SRgba{Shade(0.3f * light), Shade(0.5f * light), Shade(0.9f * light), 255}
                  : SRgba{Shade(0.9f * light), Shade(0.6f * light), Shade(0.3f * light), 255};
}

// Studio-range luma and chroma of a colour (BT.601), as the video texture
// converts them back.
uint8_t Luma(SRgba c) { return uint8_t(16 + (66 * c.r + 129 * c.g + 25 * c.b + 128) / 256); }
uint8_t ChromaBlue(SRgba c) { return uint8_t(128 + (-38 * c.r - 74 * c.g + 112 * c.b + 128) / 256); }
uint8_t ChromaRed(SRgba c) { return uint8_t(128 + (112 * c.r - 94 * c.g - 18 * c.b + 128) / 256); }

// A clip's size and timing; the units' clips loop, the intro plays once.
struct SClipShape {
    int width;
    int height;
    int fps;
    int frames;
    bool loop;
};

constexpr SClipShape kUnitClip = {kVideoSize, kVideoSize, kVideoFps, kVideoFrames, true};

// The colour of the clip at frame `frame` and the point (x, y), each 0..1.
using ClipPixel = std::function<SRgba(int frame, float x, float y)>;

// The Ogg Theora clip; empty when the encoder refuses it.
std::string EncodeClip(const SClipShape& shape, const ClipPixel& colour)
{
    jrx::STheoraClip clip;
    clip.width = shape.width;
    clip.height = shape.height;
    clip.fps = shape.fps;
    clip.frames = shape.frames;
    clip.quality = 48;
    clip.pagePerPacket = false;
    const auto pixel = [&](int frame, int x, int y, int step) {
        const float centre = float(step) / 2.0f;
        return colour(frame, (float(x) + centre) / float(shape.width), (float(y) + centre) / float(shape.height));
    };
    const int w = shape.width, h = shape.height;
    const std::vector<uint8_t> bytes = jrx::EncodeTheoraClip(
        clip, [&](int frame, std::vector<uint8_t>& y, std::vector<uint8_t>& u, std::vector<uint8_t>& v) {
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    y[size_t(row) * size_t(w) + size_t(col)] = Luma(pixel(frame, col, row, 1));
            for (int row = 0; row < h / 2; ++row)
                for (int col = 0; col < w / 2; ++col) {
                    const SRgba c = pixel(frame, 2 * col, 2 * row, 2);
                    u[size_t(row) * size_t(w / 2) + size_t(col)] = ChromaBlue(c);
                    v[size_t(row) * size_t(w / 2) + size_t(col)] = ChromaRed(c);
                }
        });
    return std::string(bytes.begin(), bytes.end());
}

// The video texture's description: the clip in a texture of the clip's size.
std::string VideoDescription(const char* name, const std::string& clip, const SClipShape& shape)
{
    jrx::CMemSaveStream out(false);
    out.WriteWord("VIDEO_ANIMATION");
    out.WriteQuoted(name);
    out.EndLine();
    out.WriteWord("OGG_FILE");
    out.WriteQuoted(clip.c_str());
    out.EndLine();
    out.WriteWord("LOOP");
    out.WriteInt(shape.loop ? 1 : 0);
    out.EndLine();
    out.WriteWord("TEXTURE_OPTIONS");
    out.WriteWord("WIDTH");
    out.WriteInt(shape.width);
    out.WriteWord("HEIGHT");
    out.WriteInt(shape.height);
    out.WriteWord("END_OF_TEXTURE_OPTIONS");
    out.EndLine();
    out.WriteWord("END_OF_VIDEO_ANIMATION");
    out.EndLine();
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// The intro: 100 frames at 8 a second (12.5 s, the subtitles' span), a
// planet turning under a sweeping light, shown once.
constexpr SClipShape kIntroClip = {64, 48, 8, 100, false};
constexpr char kIntroFolder[] = "Interface/Models/Cinematics/";
// An interface model shows a mesh in the visual states whose letters lead
// its name: the videos and pictures show in every state.
constexpr char kVideoMeshName[] = "DFAVXPUCRQST_Video";
constexpr char kPictureMesh[] = "DFAVXPUCRQST_Icon";

SRgba IntroPixel(int frame, float x, float y)
{
    const float t = float(frame) / float(kIntroClip.frames);
    const float dx = (x - 0.5f) * 4.0f / 3.0f, dy = y - 0.55f;
    const float distance = std::hypot(dx, dy);
    if (distance > 0.35f) {
        const bool star = std::fmod(x * 97.0f + y * 61.0f, 1.0f) < 0.02f;
        return star ? SRgba{220, 220, 230, 255} : SRgba{6, 6, 16, 255};
    }
    const float light = std::clamp(0.5f + 0.5f * std::cos((dx - 0.6f * t + 0.3f) * 9.0f), 0.1f, 1.0f);
    const float bands = 0.5f + 0.5f * std::sin((dy + 0.2f * t) * 40.0f);
    return {Shade(light * (0.5f + 0.3f * bands)), Shade(light * 0.35f), Shade(light * (0.2f + 0.2f * bands)), 255};
}

// The outros: 48 frames at 8 a second, shown once after the end's box.
// The won campaign's planet greens and fills with water under a rising
// light; the lost one's darkens to a dull red as its light goes out.
constexpr SClipShape kOutroClip = {64, 48, 8, 48, false};

SRgba OutroPixel(int frame, float x, float y, bool won)
{
    const float t = float(frame) / float(kOutroClip.frames);
    const float dx = (x - 0.5f) * 4.0f / 3.0f, dy = y - 0.5f;
    const float distance = std::hypot(dx, dy);
    if (distance > 0.32f) return {4, 4, 12, 255};
    const float bands = 0.5f + 0.5f * std::sin((dy + dx * 0.3f) * 30.0f);
    if (won) {
        const float light = std::clamp(0.3f + 0.7f * t, 0.0f, 1.0f);
        const bool water = bands < 0.2f + 0.5f * t;
        return water ? SRgba{Shade(light * 0.15f), Shade(light * 0.35f), Shade(light * 0.8f), 255}
                     : SRgba{Shade(light * 0.3f), Shade(light * 0.6f), Shade(light * 0.25f), 255};
    }
    const float light = std::clamp(1.0f - 0.85f * t, 0.0f, 1.0f);
    return {Shade(light * (0.5f + 0.2f * bands)), Shade(light * 0.15f), Shade(light * 0.1f), 255};
}

struct SCinematicClip {
    const char* name;
    SClipShape shape;
    SRgba (*pixel)(int, float, float);
};
constexpr SCinematicClip kCinematicClips[] = {
    {"Intro", kIntroClip, IntroPixel},
    {"Outro_good", kOutroClip, [](int frame, float x, float y) { return OutroPixel(frame, x, y, true); }},
    {"Outro_bad", kOutroClip, [](int frame, float x, float y) { return OutroPixel(frame, x, y, false); }},
};

}  // namespace

std::vector<SContentFile> MakeUnitVideoTextures()
{
    std::vector<SContentFile> files;
    for (const char* folder : kUnitVideoFolders)
        for (const char* situation : kVideoSituations) {
            const std::string clip = UnitVideoName(folder, situation, ".ogv");
            const bool speech = std::string(situation) == "Speech";
            files.push_back({clip, EncodeClip(kUnitClip, [speech](int frame, float x, float y) {
                                 return VideoFramePixel(x, y, speech, frame);
                             })});
            files.push_back({UnitVideoName(folder, situation, ".video"), VideoDescription(situation, clip, kUnitClip)});
        }
    return files;
}

constexpr float kVideoPictureSize = 100.0f;

std::vector<SContentFile> MakeUnitVideoModels(CContentManagers& managers)
{
    CModelKit kit(managers);
    std::vector<SContentFile> files;
    for (const char* folder : kUnitVideoFolders)
        for (const char* situation : kVideoSituations) {
            const std::string texture = UnitVideoName(folder, situation, ".video");
            auto model = kit.NewModel(situation);
            // Shown in interface controls (portraits, the advisor), which
            // draw the front of a picture laid out from their top-left
            // corner, in the visual states its name leads with: every one.
            model->AddMesh(MakePictureMesh(kVideoMeshName, kVideoPictureSize, kVideoPictureSize).release(),
                           kit.TexturedMaterial(texture.c_str(), texture.c_str()));
            files.push_back({UnitVideoName(folder, situation, ".txt"), CModelKit::ModelFile(*model)});
        }
    return files;
}

std::vector<SContentFile> MakeCinematicVideos()
{
    const std::string folder = kIntroFolder;
    std::vector<SContentFile> files;
    for (const SCinematicClip& clip : kCinematicClips) {
        const std::string name = folder + clip.name;
        files.push_back({name + ".ogv", EncodeClip(clip.shape, clip.pixel)});
        files.push_back({name + ".video", VideoDescription(clip.name, name + ".ogv", clip.shape)});
    }
    return files;
}

std::vector<SContentFile> MakeCinematicModels(CContentManagers& managers)
{
    CModelKit kit(managers);
    std::vector<SContentFile> files;
    for (const SCinematicClip& clip : kCinematicClips) {
        const std::string name = std::string(kIntroFolder) + clip.name;
        const std::string texture = name + ".video";
        auto model = kit.NewModel(clip.name);
        model->AddMesh(MakePictureMesh(kVideoMeshName, 1280.0f, 960.0f).release(),
                       kit.TexturedMaterial(texture.c_str(), texture.c_str()));
        files.push_back({name + ".txt", CModelKit::ModelFile(*model)});
    }
    return files;
}

// The battle window's overlays draw small pictures, a pale symbol on a
// coloured disc, shown in every visual state: the minimap's marks, camera
// and outline and the sniper menu's body pictures (a larger quad, same
// texture size). The unit panels' own icons are PanelIcons'.
constexpr char kMinimapIconFolder[] = "Interface/Models/Opt/Tactical/Minimap/";
constexpr char kSniperFolder[] = "Interface/Models/Opt/Tactical/Sniper/";
constexpr char kTacticalIconTextures[] = "Interface/Textures/Tactical/";
constexpr int kTacticalIconSize = 32;

struct STacticalIcon {
    const char* name;
    SRgba disc;
    // The symbol's band: a vertical bar, a horizontal one or a ring.
    int kind;
    float size;  // of the band, 0 to 0.5
    const char* folder;
    float width = float(kTacticalIconSize), height = float(kTacticalIconSize);  // of the model's quad
};
constexpr STacticalIcon kTacticalIcons[] = {
    {"MinimapCamera", {230, 230, 230, 255}, 1, 0.30f, kMinimapIconFolder, 16.0f, 16.0f},
    {"MinimapLine", {255, 255, 255, 255}, 1, 0.45f, kMinimapIconFolder, 8.0f, 8.0f},
    {"MinimapDead", {90, 90, 90, 255}, 2, 0.25f, kMinimapIconFolder, 8.0f, 8.0f},
    {"MinimapDetection", {200, 160, 40, 255}, 2, 0.30f, kMinimapIconFolder, 8.0f, 8.0f},
    {"MinimapEnemy", {200, 40, 40, 255}, 0, 0.20f, kMinimapIconFolder, 8.0f, 8.0f},
    {"MinimapPlayer", {40, 180, 60, 255}, 0, 0.20f, kMinimapIconFolder, 8.0f, 8.0f},
    {"MinimapMarked", {250, 230, 60, 255}, 2, 0.42f, kMinimapIconFolder, 12.0f, 12.0f},
    {"MinimapItem", {60, 120, 220, 255}, 1, 0.20f, kMinimapIconFolder, 8.0f, 8.0f},
    {"MinimapArea", {230, 120, 30, 255}, 2, 0.35f, kMinimapIconFolder, 10.0f, 10.0f},
    {"HumanoidTarget", {40, 50, 70, 200}, 0, 0.30f, kSniperFolder, 100.0f, 144.0f},
    {"HumanoidTargetHead", {90, 50, 50, 220}, 2, 0.12f, kSniperFolder, 100.0f, 144.0f},
    {"HumanoidTargetBody", {90, 50, 50, 220}, 0, 0.25f, kSniperFolder, 100.0f, 144.0f},
    {"HumanoidTargetHands", {90, 50, 50, 220}, 1, 0.40f, kSniperFolder, 100.0f, 144.0f},
    {"HumanoidTargetLegs", {90, 50, 50, 220}, 0, 0.45f, kSniperFolder, 100.0f, 144.0f},
};

SRgba TacticalIconPixel(const STacticalIcon& icon, float x, float y)
{
    const float dx = x - 0.5f, dy = y - 0.5f, d = std::hypot(dx, dy);
    if (d > 0.48f) return {0, 0, 0, 0};
    const bool band = icon.kind == 0   ? std::fabs(dx) < 0.08f && std::fabs(dy) < icon.size
                      : icon.kind == 1 ? std::fabs(dy) < 0.08f && std::fabs(dx) < icon.size
                                       : std::fabs(d - icon.size) < 0.05f;
    return band ? SRgba{235, 235, 220, 255} : icon.disc;
}

std::string TacticalIconTexture(const STacticalIcon& icon)
{
    return std::string(kTacticalIconTextures) + icon.name + ".tga";
}

std::vector<SContentFile> MakeSceneTextures()
{
    return {
        {kGroundTexture, DrawTexture(64, GroundPixel)},
        {kCrateTexture, DrawTexture(64, CratePixel)},
        {kStalkTexture, DrawTexture(32, StalkPixel)},
        {kSparkTexture, DrawTexture(32, SparkPixel)},
    };
}

std::vector<SContentFile> MakeSceneModels(CContentManagers& managers)
{
    CModelKit kit(managers);
    return {
        {kGroundModel, SceneGroundFile(kit)},
        {kCrateModel, CrateFile(kit)},
        {kStalkModel, StalkFile(kit)},
        {kStalkSkeleton, StalkSkeletonFile()},
    };
}

std::vector<SContentFile> MakeTacticalIconTextures()
{
    std::vector<SContentFile> files;
    for (const STacticalIcon& icon : kTacticalIcons)
        files.push_back({TacticalIconTexture(icon), DrawTexture(kTacticalIconSize, [&icon](float x, float y) {
                             return TacticalIconPixel(icon, x, y);
                         })});
    return files;
}

std::vector<SContentFile> MakeInterfacePictureModels(CContentManagers& managers,
                                                     const std::vector<SInterfacePicture>& pictures)
{
    CModelKit kit(managers);
    std::vector<SContentFile> files;
    for (const SInterfacePicture& picture : pictures) {
        const size_t slash = picture.model.rfind('/') + 1;
        const std::string name = picture.model.substr(slash, picture.model.rfind('.') - slash);
        auto model = kit.NewModel(name.c_str());
        model->AddMesh(MakePictureMesh(kPictureMesh, picture.width, picture.height).release(),
                       kit.TexturedMaterial(picture.texture.c_str(), picture.texture.c_str(), picture.blended));
        files.push_back({picture.model, CModelKit::ModelFile(*model)});
    }
    return files;
}

std::vector<SContentFile> MakeTacticalIconModels(CContentManagers& managers)
{
    std::vector<SInterfacePicture> pictures;
    for (const STacticalIcon& icon : kTacticalIcons)
        pictures.push_back(
            {std::string(icon.folder) + icon.name + ".txt", TacticalIconTexture(icon), icon.width, icon.height});
    return MakeInterfacePictureModels(managers, pictures);
}

}  // namespace contentgen
