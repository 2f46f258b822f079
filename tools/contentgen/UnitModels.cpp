#include "UnitModels.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "ContentManagers.h"
#include "UnitAnimations.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace contentgen {

namespace {

// CMaterialDesc::blendMode of the scene's default blending (source alpha).
constexpr int32_t kDefaultBlending = 1;

// A box from `low` to `high` that follows `bone` (ignored by unskinned models).
struct SBox {
    const char* bone;
    float low[3];
    float high[3];
};

// A helper at `at` in the model at rest; linked to `bone`, or fixed for null.
struct SHelperDef {
    const char* name;
    const char* bone;
    float at[3];
};

struct SModelDef {
    const char* path;
    const char* name;
    float colour[3];
    std::vector<SBox> boxes;
    std::vector<SHelperDef> helpers;
    const std::vector<SRestBone>* skeleton;  // null: not skinned
    // Drawn blended by the material's alpha (the scene's default blending).
    bool blended = false;
};

struct SCorner {
    float position[3];
    float normal[3];
};

// The 24 corners (four a face, each face's own normal) and 36 indices of a
// box, counter-clockwise seen from outside.
void BoxGeometry(const SBox& box, std::vector<SCorner>& corners, std::vector<uint32_t>& indices)
{
    static const int kFaces[6][4][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
    };
    static const float kNormals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int face = 0; face < 6; ++face) {
        const auto first = uint32_t(corners.size());
        for (const auto& pick : kFaces[face]) {
            SCorner corner{};
            for (int axis = 0; axis < 3; ++axis) {
                corner.position[axis] = pick[axis] ? box.high[axis] : box.low[axis];
                corner.normal[axis] = kNormals[face][axis];
            }
            corners.push_back(corner);
        }
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(value));
    return text;
}

std::string MatrixRowNumbers(const jrx::SMat4_4& m)
{
    std::string text;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) text += " " + Number(m.Get(row, col));
    return text;
}

const jrx::SMat4_4* RestOf(const std::vector<SRestBone>& skeleton, const char* bone)
{
    for (const SRestBone& rest : skeleton)
        if (rest.name == bone) return &rest.matrix;
    return nullptr;
}

// The MESH block of the boxes (after "ANIMATED_MESH"), each vertex fully
// weighted to its box's bone: the engine builds skinned meshes only by
// reading them.
std::string SkinnedMeshText(const SModelDef& def)
{
    std::string links;
    for (const SRestBone& rest : *def.skeleton)
        links += "    BONE \"" + rest.name + "\" PIVOT" + MatrixRowNumbers(rest.matrix) + " END_OF_BONE\n";
    std::string vertices;
    std::vector<uint32_t> indices;
    int count = 0;
    for (const SBox& box : def.boxes) {
        std::vector<SCorner> corners;
        BoxGeometry(box, corners, indices);
        for (const SCorner& c : corners) {
            vertices += "  " + Number(c.position[0]) + " " + Number(c.position[1]) + " " + Number(c.position[2]) +
                        "  0 0  " + Number(c.normal[0]) + " " + Number(c.normal[1]) + " " + Number(c.normal[2]) +
                        "  1 1 \"" + box.bone + "\"\n";
        }
        count += int(corners.size());
    }
    const std::string quoted = std::string("\"") + def.name + "\"";
    std::string text = quoted + "\nLINKINFO\n  LINK_TYPE SKIN\n  BONES " + std::to_string(def.skeleton->size()) + "\n" +
                       links + "  END_OF_BONES\nEND_OF_LINKINFO\nFIXED_VERTEX_ATTRIBS 7 3 2 3 0 0 0 0\nWVERTS " +
                       std::to_string(count) + "\n" + vertices;
    text += "PRIMITIVE_GEOMETRY_GROUPS 1\n  GROUP 0 TYPE_LIST\n  COUNT " + std::to_string(indices.size()) + "\n ";
    for (const uint32_t index : indices) text += " " + std::to_string(index);
    return text + "\n  END_OF_GROUP 0\nEND_OF_MESH " + quoted + "\n";
}

std::unique_ptr<jrx::MeshBase> SkinnedMesh(const SModelDef& def)
{
    auto mesh = std::make_unique<jrx::MeshAnim>();
    const std::string text = SkinnedMeshText(def);
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    if (!in || mesh->Read(*in) != 0) return nullptr;
    return mesh;
}

std::unique_ptr<jrx::MeshBase> PlainMesh(const SModelDef& def)
{
    static constexpr int32_t kFormat[jrx::kVertexComponents] = {3, 2, 3, 0, 0, 0, 0};
    std::vector<SCorner> corners;
    std::vector<uint32_t> indices;
    for (const SBox& box : def.boxes) BoxGeometry(box, corners, indices);
    auto mesh = std::make_unique<jrx::MeshBase>();
    mesh->SetName(def.name);
    mesh->SetVertexFormat(kFormat, 1.0f);
    mesh->AllocVertices(int(corners.size()));
    for (const SCorner& c : corners) {
        const float vertex[8] = {c.position[0], c.position[1], c.position[2], 0.0f,
                                 0.0f,          c.normal[0],   c.normal[1],   c.normal[2]};
        mesh->AddVertex(vertex);
    }
    mesh->AddPrimitiveGroups(1);
    jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices.data(), int(indices.size()));
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

jrx::BasicHelper* MakeHelper(const SHelperDef& def, const std::vector<SRestBone>* skeleton)
{
    jrx::SMat4_4 at;
    at.SetIdentity();
    at.SetTranslation(jrx::SVec3{def.at[0], def.at[1], def.at[2]});
    const jrx::SMat4_4* rest = def.bone && skeleton ? RestOf(*skeleton, def.bone) : nullptr;
    if (!rest) {
        auto* helper = new jrx::BasicHelper;
        helper->SetName(def.name);
        helper->SetMatrix(at);
        return helper;
    }
    auto* helper = new jrx::Helper;
    helper->SetName(def.name);
    helper->SetMatrix(at);
    helper->SetPivot(at);
    helper->GetLink().SetLinkType(jrx::LinkInfo::kNormal);
    helper->GetLink().AddBoneLink(def.bone, *rest);
    return helper;
}

std::string TexturePath(const SModelDef& def) { return std::string("units/models/textures/") + def.name + ".tga"; }

// A small TGA image of the model's colour: the materials the scenes draw
// take their colour from a texture.
std::string ColourTexture(const SModelDef& def)
{
    constexpr int kSize = 4;
    jrx::CTgaWriter writer(kSize, kSize, 32, 0, 0, 0);
    uint8_t* out = writer.GetPixels();
    for (int i = 0; i < kSize * kSize; ++i, out += 4) {
        for (int channel = 0; channel < 3; ++channel) out[2 - channel] = uint8_t(def.colour[channel] * 255.0f);
        out[3] = 255;
    }
    std::vector<uint8_t> bytes;
    writer.Encode(bytes);
    return std::string(bytes.begin(), bytes.end());
}

std::string ModelFile(CContentManagers& managers, const SModelDef& def)
{
    std::unique_ptr<jrx::MeshBase> mesh = def.skeleton ? SkinnedMesh(def) : PlainMesh(def);
    if (!mesh) return "";
    jrx::CMaterialDesc desc(&managers.textures, &managers.programs);
    desc.name = def.name;
    desc.AddTextureFile(TexturePath(def).c_str(), 0, true, true, false, false);
    if (def.blended) desc.blendMode = kDefaultBlending;
    auto model = std::make_unique<jrx::Model>(nullptr, &managers.materials, nullptr);
    model->SetName(def.name);
    model->AddMesh(mesh.release(), managers.materials.AddMaterial(desc));
    for (const SHelperDef& helper : def.helpers) model->AddHelper(MakeHelper(helper, def.skeleton));
    jrx::CMemSaveStream out(false);
    out.WriteWord("MODEL");
    model->Save(out);
    out.EndLine();
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// A body 180 high on the humanoid bones: legs, torso, arms and, for the
// bodies that show no character head, a head of their own.
std::vector<SBox> HumanoidBody(bool withHead)
{
    std::vector<SBox> boxes = {
        {"Bip01 L Toe0", {-18, -6, 0}, {-4, 14, 85}},     {"Bip01 R Toe0", {4, -6, 0}, {18, 14, 85}},
        {"Bip01", {-18, -8, 85}, {18, 12, 105}},          {"Bip01 Spine1", {-18, -8, 105}, {18, 12, 125}},
        {"Bip01 Spine2", {-20, -8, 125}, {20, 12, 150}},  {"Bip01 L Hand", {-32, 0, 115}, {-20, 14, 148}},
        {"Bip01 R Finger0", {20, 0, 115}, {32, 14, 148}},
    };
    if (withHead) boxes.push_back({"Bip01 Head", {-9, -6, 150}, {9, 12, 178}});
    return boxes;
}

std::vector<SHelperDef> HumanoidHelpers()
{
    return {
        {"S_BODY_0", "Bip01 Spine1", {0, 2, 115}},
        {"S_HEAD_0", "Bip01 Head", {0, 2, 165}},
        {"S_HAND_LEFT_0", "Bip01 L Hand", {-26, 8, 125}},
        {"S_HAND_RIGHT_0", "Bip01 R Finger0", {26, 8, 125}},
        {"S_LEG_LEFT_0", "Bip01 L Toe0", {-11, 4, 40}},
        {"S_LEG_RIGHT_0", "Bip01 R Toe0", {11, 4, 40}},
        {"V_EYES", "Bip01 Head", {0, 12, 168}},
        {"point-f", "Bip01 R Finger0", {26, 16, 125}},
        {"parent_one-handed", "Bip01 R Finger0", {26, 16, 120}},
        {"parent_palm_right", "Bip01 R Finger0", {26, 10, 118}},
        {"parent_leftgun", "Bip01 L Hand", {-26, 16, 120}},
        {"parent_palm_left", "Bip01 L Hand", {-26, 10, 118}},
        {"parent_double-handed", "Bip01 R Finger0", {26, 16, 125}},
        {"parent_shield", "Bip01 L Hand", {-34, 8, 125}},
    };
}

std::vector<SModelDef> ModelDefs(const std::vector<SRestBone>* humanoid, const std::vector<SRestBone>* robot)
{
    const std::vector<SBox> head = {{"Bip01 Head", {-9, -6, 150}, {9, 12, 178}}};
    std::vector<SModelDef> defs = {
        {kCombatSuitModel, "combat_suit", {0.3f, 0.4f, 0.25f}, HumanoidBody(false), HumanoidHelpers(), humanoid},
        {kLightVestModel, "light_vest", {0.6f, 0.5f, 0.35f}, HumanoidBody(true), HumanoidHelpers(), humanoid},
        {kNakedModel, "female_n", {0.85f, 0.7f, 0.6f}, HumanoidBody(true), HumanoidHelpers(), humanoid},
        {kRookieHeadModel, "rookie_head", {0.8f, 0.65f, 0.5f}, head, {}, humanoid},
        {kScholarHeadModel, "scholar_head", {0.55f, 0.4f, 0.3f}, head, {}, humanoid},
        {kRobotModel,
         "walker",
         {0.5f, 0.5f, 0.55f},
         {{"Bip01", {-30, -30, 45}, {30, 30, 80}},
          {"Bip01 Head", {-12, 0, 80}, {12, 20, 100}},
          {"Leg FL", {24, 24, 0}, {36, 36, 60}},
          {"Leg FR", {-36, 24, 0}, {-24, 36, 60}},
          {"Leg BL", {24, -36, 0}, {36, -24, 60}},
          {"Leg BR", {-36, -36, 0}, {-24, -24, 60}}},
         {{"S_BODY_0", "Bip01", {0, 0, 60}},
          {"V_EYES", "Bip01 Head", {0, 20, 90}},
          {"parent_weapon1", "Bip01", {32, 10, 70}},
          {"parent_weapon2", "Bip01", {-32, 10, 70}},
          {"parent_weapon3", "Bip01", {32, -10, 70}},
          {"parent_weapon4", "Bip01", {-32, -10, 70}}},
         robot},
        {kPistolModel,
         "pistol",
         {0.2f, 0.2f, 0.22f},
         {{nullptr, {-2, 0, -6}, {2, 20, 4}}},
         {{"muzzle", nullptr, {0, 20, 2}}},
         nullptr},
        {kRifleModel,
         "rifle",
         {0.25f, 0.2f, 0.15f},
         {{nullptr, {-2, -20, -4}, {2, 50, 4}}},
         {{"muzzle", nullptr, {0, 50, 1}}, {"scope", nullptr, {0, 10, 5}}, {"underbarrel", nullptr, {0, 25, -5}}},
         nullptr},
        {kScopeModel, "scope", {0.1f, 0.1f, 0.1f}, {{nullptr, {-2, -6, 0}, {2, 6, 4}}}, {}, nullptr},
        {kSilencerModel, "silencer", {0.15f, 0.15f, 0.15f}, {{nullptr, {-2, 0, -2}, {2, 15, 2}}}, {}, nullptr},
        {kQuestionMarkModel,
         "question_mark",
         {1.0f, 0.9f, 0.1f},
         {{nullptr, {-8, -2, 190}, {8, 2, 230}}, {nullptr, {-3, -2, 175}, {3, 2, 183}}},
         {},
         nullptr},
        {kMarkArrowModel, "mark_arrow", {0.1f, 1.0f, 0.2f}, {{nullptr, {-6, -6, 0}, {6, 6, 20}}}, {}, nullptr},
        // The stretched markers are one field (50) long along x, the fly
        // segment 75: the battle scales them to the distance they span.
        {kPlanWaitModel, "plan_wait", {0.9f, 0.9f, 0.9f}, {{nullptr, {-8, -8, 0}, {8, 8, 1}}}, {}, nullptr},
        {kPlanWalkModel, "plan_walk", {0.9f, 0.9f, 0.9f}, {{nullptr, {0, -2, 0}, {50, 2, 1}}}, {}, nullptr},
        {kPlanEndModel,
         "plan_end",
         {0.9f, 0.9f, 0.9f},
         {{nullptr, {0, -2, 0}, {50, 2, 1}}, {nullptr, {42, -6, 0}, {50, 6, 2}}},
         {},
         nullptr},
        {kPathDirModel, "path_dir", {0.9f, 0.9f, 0.9f}, {{nullptr, {0, -2, 0}, {18, 2, 1}}}, {}, nullptr},
        {kPlanFacingModel,
         "plan_facing",
         {0.9f, 0.9f, 0.9f},
         {{nullptr, {0, -3, 0}, {22, 3, 1}}, {nullptr, {16, -7, 0}, {22, 7, 1}}},
         {},
         nullptr},
        {kUnitSelectionModel,
         "unit_selection",
         {0.2f, 0.9f, 0.3f},
         {{nullptr, {-22, -22, 0}, {22, -18, 1}},
          {nullptr, {-22, 18, 0}, {22, 22, 1}},
          {nullptr, {-22, -18, 0}, {-18, 18, 1}},
          {nullptr, {18, -18, 0}, {22, 18, 1}}},
         {},
         nullptr},
        {kGrenadeFlyModel, "grenade_fly", {1.0f, 0.8f, 0.1f}, {{nullptr, {0, -1, -1}, {75, 1, 1}}}, {}, nullptr},
        {kGrenadeImpactModel, "grenade_impact", {1.0f, 0.3f, 0.1f}, {{nullptr, {-8, -8, -8}, {8, 8, 8}}}, {}, nullptr},
        {kTacticalCursorModel,
         "tactical_cursor",
         {0.3f, 0.7f, 1.0f},
         {{nullptr, {-24, -24, 0}, {24, -21, 1}},
          {nullptr, {-24, 21, 0}, {24, 24, 1}},
          {nullptr, {-24, -21, 0}, {-21, 21, 1}},
          {nullptr, {21, -21, 0}, {24, 21, 1}}},
         {},
         nullptr},
        {kAfterShotModel, "fx_aftershoot", {0.8f, 0.8f, 0.7f}, {{nullptr, {-5, -5, 0}, {5, 5, 10}}}, {}, nullptr},
        // The battle gives each shadow the opacity of its part's height
        // through the material's alpha: the model blends.
        {kShadowModel,
         "shadow1x1",
         {0.05f, 0.05f, 0.05f},
         {{nullptr, {-16, -16, 0}, {16, 16, 0.5f}}},
         {},
         nullptr,
         true},
    };
    return defs;
}

}  // namespace

std::vector<SContentFile> MakeUnitTextures()
{
    std::vector<SContentFile> files;
    for (const SModelDef& def : ModelDefs(nullptr, nullptr)) files.push_back({TexturePath(def), ColourTexture(def)});
    return files;
}

std::vector<SContentFile> MakeUnitModels(CContentManagers& managers)
{
    const std::vector<SRestBone> humanoid = HumanoidRestBones();
    const std::vector<SRestBone> robot = RobotRestBones();
    std::vector<SContentFile> files;
    for (const SModelDef& def : ModelDefs(&humanoid, &robot)) files.push_back({def.path, ModelFile(managers, def)});
    return files;
}

}  // namespace contentgen

namespace contentgen {

std::string PlainModelTexture(const char* name, const float (&colour)[3])
{
    return ColourTexture({nullptr, name, {colour[0], colour[1], colour[2]}, {}, {}, nullptr});
}

std::string PlainModelTexturePath(const char* name)
{
    return TexturePath({nullptr, name, {0.0f, 0.0f, 0.0f}, {}, {}, nullptr});
}

std::string PlainModelFile(CContentManagers& managers, const char* name, const float (&colour)[3],
                           const std::vector<SPlainBox>& boxes, const std::vector<SPlainHelper>& helpers)
{
    SModelDef def{nullptr, name, {colour[0], colour[1], colour[2]}, {}, {}, nullptr};
    for (const SPlainBox& box : boxes)
        def.boxes.push_back({nullptr, {box.low[0], box.low[1], box.low[2]}, {box.high[0], box.high[1], box.high[2]}});
    for (const SPlainHelper& helper : helpers)
        def.helpers.push_back({helper.name.c_str(), nullptr, {helper.at[0], helper.at[1], helper.at[2]}});
    return ModelFile(managers, def);
}

}  // namespace contentgen
