/*
 * Builds the model files and textures of the units, weapons and battle markers in memory and
 * returns them as paths with contents, or as bare contents for the plain models other generators
 * ask for. ModelDefs is the table behind both MakeUnitTextures and MakeUnitModels, and TexturePath
 * ties the two together, since a model's material names the same path its texture is returned
 * under. A definition becomes a mesh in one of two ways: with a skeleton it is written as text and
 * read back by the engine, without one its vertices are added directly. The mesh, its material and
 * the helpers then go into a Model, which is saved to a memory stream.
 */
#include "UnitModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "ContentManagers.h"
#include "GameTextures.h"
#include "UnitAnimations.h"
#include "UnitBodies.h"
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
    // A skinned box must name a bone, because every vertex made from it is written with that name.
    // Boxes of unskinned models leave it null.
    const char* bone;
    float low[3];
    float high[3];
};

// A helper at `at` in the model at rest; linked to `bone`, or fixed for null.
struct SHelperDef {
    // Borrowed text: the string must outlive the definition.
    const char* name;
    const char* bone;
    float at[3];
};

// What one model is made from. The strings and the skeleton are borrowed pointers, so whatever
// they point to must outlive the definition. The table rows fill the fields by position, so a new
// field belongs at the end with a default, or every row has to change.
struct SModelDef {
    const char* path;
    const char* name;
    float colour[3];
    std::vector<SBox> boxes;
    std::vector<SHelperDef> helpers;
    const std::vector<SRestBone>* skeleton;  // null: not skinned
    // Drawn blended by the material's alpha (the scene's default blending).
    bool blended = false;
    // The length one repeat of the texture covers on a face; 0 shows the
    // whole texture on every face.
    float textureSpan = 0.0f;
    // A shaped body instead of the boxes, painted by its swatches.
    CBodyShapes body{};
    // When not empty these decide the texture and `colour` is no longer used for it. They belong
    // with `body`, whose texture coordinates point into the swatch image.
    std::vector<SColour> swatches{};
};

// One vertex of an unskinned mesh. Corners are not shared between faces, because each face needs
// its own normal and texture coordinates.
struct SCorner {
    float position[3];
    float uv[2];
    float normal[3];
};

// The texture coordinates of a corner on the face across `axis`: the
// whole texture on the face, or one repeat every `span` along the face's
// two other axes, so that neighbouring faces and boxes continue it.
void FaceTexture(const SBox& box, int axis, const int (&pick)[3], float span, SCorner& corner)
{
    // The two axes that span the face: x and y for a face across z, x and z for one across y, y
    // and z for one across x.
    const int across = axis == 0 ? 1 : 0, up = axis == 2 ? 1 : 2;
    if (span <= 0.0f) {
        corner.uv[0] = float(pick[across]);
        corner.uv[1] = float(pick[up]);
        return;
    }
    // Taken from the model-space position and not from the box's own edge, which is what lets
    // neighbours continue the pattern. With a span of 50 a face from 20 to 70 runs from 0.4 to
    // 1.4, and a box starting at 70 carries on at 1.4.
    corner.uv[0] = (pick[across] ? box.high[across] : box.low[across]) / span;
    corner.uv[1] = (pick[up] ? box.high[up] : box.low[up]) / span;
}

// The 24 corners (four a face, each face's own normal) and 36 indices of a
// box, counter-clockwise seen from outside.
void BoxGeometry(const SBox& box, std::vector<SCorner>& corners, std::vector<uint32_t>& indices, float span = 0.0f)
{
    // For each corner, 0 picks the box's low and 1 its high value on x, y and z. The order of the
    // four corners sets the winding: the first face goes up y and then along x, which is
    // counter-clockwise seen from below. Reordering a row can turn its face inside out.
    static const int kFaces[6][4][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
    };
    // Row for row the same faces as kFaces: low z, high z, low y, high y, low x, high x. The three
    // tables must be changed together.
    static const float kNormals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    static const int kFaceAxis[6] = {2, 2, 1, 1, 0, 0};
    for (int face = 0; face < 6; ++face) {
        // Indices count from the corners already in the list, so that several boxes can share one
        // pair of lists. The first face of a second box starts at 24.
        const auto first = uint32_t(corners.size());
        for (const auto& pick : kFaces[face]) {
            SCorner corner{};
            for (int axis = 0; axis < 3; ++axis) {
                corner.position[axis] = pick[axis] ? box.high[axis] : box.low[axis];
                corner.normal[axis] = kNormals[face][axis];
            }
            FaceTexture(box, kFaceAxis[face], pick, span, corner);
            corners.push_back(corner);
        }
        // Two triangles that share the diagonal from the first to the third corner. For a face
        // starting at 24 they are 24, 25, 26 and 24, 26, 27.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

// Up to seven significant digits without trailing zeros, so 0.1f is written as 0.1 and 20.0f as
// 20. The longest result, with sign and exponent, fits well within the 32 characters.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(value));
    return text;
}

// The sixteen values row by row, each with a space in front, so that the text can follow a keyword
// such as PIVOT directly.
std::string MatrixRowNumbers(const jrx::SMat4_4& m)
{
    std::string text;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) text += " " + Number(m.Get(row, col));
    return text;
}

// Finds the bone by its exact name, or returns null when the skeleton has none of that name. The
// pointer leads into `skeleton` and lasts only as long as that vector stays unchanged.
const jrx::SMat4_4* RestOf(const std::vector<SRestBone>& skeleton, const char* bone)
{
    for (const SRestBone& rest : skeleton)
        if (rest.name == bone) return &rest.matrix;
    return nullptr;
}

// The vertices of a skinned model: its shaped body, or its boxes each
// following its bone.
void SkinnedGeometry(const SModelDef& def, std::vector<SSkinVertex>& vertices, std::vector<uint32_t>& indices)
{
    // A shaped body wins over boxes. It already carries a bone name on each vertex and its own
    // indices, so both lists are replaced and not extended.
    if (!def.body.Vertices().empty()) {
        vertices = def.body.Vertices();
        indices = def.body.Indices();
        return;
    }
    for (const SBox& box : def.boxes) {
        std::vector<SCorner> corners;
        BoxGeometry(box, corners, indices);
        for (const SCorner& c : corners)
            vertices.push_back({{c.position[0], c.position[1], c.position[2]},
                                {c.uv[0], c.uv[1]},
                                {c.normal[0], c.normal[1], c.normal[2]},
                                box.bone});
    }
}

// The MESH block of the model (after "ANIMATED_MESH"), each vertex fully
// weighted to its bone: the engine builds skinned meshes only by reading
// them.
std::string SkinnedMeshText(const SModelDef& def)
{
    // Every bone of the skeleton is listed with its rest matrix, whether or not a vertex uses it,
    // and the BONES count below is the size of that same list.
    std::string links;
    for (const SRestBone& rest : *def.skeleton)
        links += "    BONE \"" + rest.name + "\" PIVOT" + MatrixRowNumbers(rest.matrix) + " END_OF_BONE\n";
    std::vector<SSkinVertex> skin;
    std::vector<uint32_t> indices;
    SkinnedGeometry(def, skin, indices);
    std::string vertices;
    for (const SSkinVertex& v : skin) {
        // Position, texture coordinates and normal in the order that FIXED_VERTEX_ATTRIBS
        // announces with 3 2 3, followed by the link to the bone. A change to one needs the same
        // change in the other.
        vertices += "  " + Number(v.position[0]) + " " + Number(v.position[1]) + " " + Number(v.position[2]) + "  " +
                    Number(v.uv[0]) + " " + Number(v.uv[1]) + "  " + Number(v.normal[0]) + " " + Number(v.normal[1]) +
                    " " + Number(v.normal[2]) + "  1 1 \"" + v.bone + "\"\n";
    }
    // The quoted name both opens the block and closes it after END_OF_MESH.
    const std::string quoted = std::string("\"") + def.name + "\"";
    std::string text = quoted + "\nLINKINFO\n  LINK_TYPE SKIN\n  BONES " + std::to_string(def.skeleton->size()) + "\n" +
                       links + "  END_OF_BONES\nEND_OF_LINKINFO\nFIXED_VERTEX_ATTRIBS 7 3 2 3 0 0 0 0\nWVERTS " +
                       std::to_string(skin.size()) + "\n" + vertices;
    // COUNT is the number of indices and not of triangles: three for each triangle of the list.
    text += "PRIMITIVE_GEOMETRY_GROUPS 1\n  GROUP 0 TYPE_LIST\n  COUNT " + std::to_string(indices.size()) + "\n ";
    for (const uint32_t index : indices) text += " " + std::to_string(index);
    return text + "\n  END_OF_GROUP 0\nEND_OF_MESH " + quoted + "\n";
}

// Returns null when the stream cannot be made or the engine refuses the text. ModelFile turns that
// into an empty file content.
std::unique_ptr<jrx::MeshBase> SkinnedMesh(const SModelDef& def)
{
    auto mesh = std::make_unique<jrx::MeshAnim>();
    const std::string text = SkinnedMeshText(def);
    // The text has a variable of its own so that its buffer is still there while the stream is
    // being read.
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    if (!in || mesh->Read(*in) != 0) return nullptr;
    return mesh;
}

// Builds an unskinned mesh with one triangle list. It takes finished corners, so that PlainMesh
// and PlainPartsModelFile can choose the texture coordinates in their own ways.
std::unique_ptr<jrx::MeshBase> CornersMesh(const char* name, const std::vector<SCorner>& corners,
                                           const std::vector<uint32_t>& indices)
{
    // The number of floats per vertex component: three for the position, two for the texture
    // coordinates and three for the normal. They add up to the eight floats of `vertex` below,
    // which must keep this order. SkinnedMeshText announces the same layout in its text.
    static constexpr int32_t kFormat[jrx::kVertexComponents] = {3, 2, 3, 0, 0, 0, 0};
    auto mesh = std::make_unique<jrx::MeshBase>();
    mesh->SetName(name);
    mesh->SetVertexFormat(kFormat, 1.0f);
    // Room for all the vertices is made once, before the first is added.
    mesh->AllocVertices(int(corners.size()));
    for (const SCorner& c : corners) {
        const float vertex[8] = {c.position[0], c.position[1], c.position[2], c.uv[0],
                                 c.uv[1],       c.normal[0],   c.normal[1],   c.normal[2]};
        mesh->AddVertex(vertex);
    }
    mesh->AddPrimitiveGroups(1);
    jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices.data(), int(indices.size()));
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

// Joins all boxes of the definition into one mesh. The two lists are shared by the boxes, so the
// indices of a later box point to its own corners.
std::unique_ptr<jrx::MeshBase> PlainMesh(const SModelDef& def)
{
    std::vector<SCorner> corners;
    std::vector<uint32_t> indices;
    for (const SBox& box : def.boxes) BoxGeometry(box, corners, indices, def.textureSpan);
    return CornersMesh(def.name, corners, indices);
}

// The swatches of a model of parts: a 4 x 4 grid of flat colours, wide
// enough that the texture's smaller levels keep them apart.
constexpr int kPartSwatchesPerSide = 4;
// In pixels. Four swatches of 32 a side make the parts texture 128 x 128.
constexpr int kPartSwatchSide = 32;

// Parts fill the grid row by row: part 6 is column 2 of row 1, with its centre at (0.625, 0.375).
// The centre is the point farthest from the neighbouring colours, so filtering does not mix them
// in.
void PartSwatchCentre(size_t part, float (&uv)[2])
{
    uv[0] = (float(part % kPartSwatchesPerSide) + 0.5f) / kPartSwatchesPerSide;
    uv[1] = (float(part / kPartSwatchesPerSide) + 0.5f) / kPartSwatchesPerSide;
}

// Makes a new helper, which ModelFile passes straight on to the model. A helper is fixed when it
// names no bone, when the model has no skeleton, or when the skeleton lacks that bone. The last
// case gives no message, so the names in the tables must match the skeleton's exactly.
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
    // The position is in model space and not relative to the bone. It serves as matrix and pivot
    // alike, and the bone's rest matrix goes along with the link, so both are known in the same
    // resting pose.
    auto* helper = new jrx::Helper;
    helper->SetName(def.name);
    helper->SetMatrix(at);
    helper->SetPivot(at);
    helper->GetLink().SetLinkType(jrx::LinkInfo::kNormal);
    helper->GetLink().AddBoneLink(def.bone, *rest);
    return helper;
}

// Depends on the name alone: "rifle" gives "units/models/textures/rifle.tga". Callers that need
// just the path may therefore fill the other fields with anything, and two models of the same name
// would share a texture.
std::string TexturePath(const SModelDef& def) { return std::string("units/models/textures/") + def.name + ".tga"; }

// A blended model's texture is a round blob, dark out to three quarters of
// its radius and fading to clear at its rim: the blob shadow's soft edge.
PixelFunction SoftBlob(const float (&colour)[3])
{
    // Captured by value, because the returned function is called after `colour` may be gone.
    const SColour inside{colour[0], colour[1], colour[2], 1.0f};
    return [inside](float x, float y) {
        // Zero at the centre of the image, 1 at the middle of each edge and about 1.41 in the
        // corners, which are therefore fully clear.
        const float distance = 2.0f * std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f));
        SColour c = inside;
        // The factor 4 puts the whole fade into the outer quarter: at 0.75 the alpha is still 1,
        // at 0.9 it is 0.4 and at 1 it is 0.
        c.a = std::clamp((1.0f - distance) * 4.0f, 0.0f, 1.0f);
        return c;
    };
}

// A small TGA image of the model's colour: the materials the scenes draw
// take their colour from a texture. A shaped body's texture holds its
// swatches.
std::string ColourTexture(const SModelDef& def)
{
    // The order matters: swatches come before the blob, and the blob before the flat colour. A
    // shaped body needs its swatches even if it were blended, as its vertices look up their
    // colours there.
    if (!def.swatches.empty()) return EncodeTga(64, 64, BodySwatchLook(def.swatches));
    if (def.blended) return EncodeTga(32, 32, SoftBlob(def.colour));
    constexpr int kSize = 4;
    jrx::CTgaWriter writer(kSize, kSize, 32, 0, 0, 0);
    uint8_t* out = writer.GetPixels();
    for (int i = 0; i < kSize * kSize; ++i, out += 4) {
        // The pixels are stored blue, green, red, alpha, so red (channel 0) goes to byte 2. The
        // colours must lie between 0 and 1 and are cut, not rounded: 0.5 becomes 127.
        for (int channel = 0; channel < 3; ++channel) out[2 - channel] = uint8_t(def.colour[channel] * 255.0f);
        out[3] = 255;
    }
    std::vector<uint8_t> bytes;
    writer.Encode(bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Turns a definition into the contents of its model file, or an empty string when the skinned mesh
// cannot be built. The texture is merely named here; its contents come from ColourTexture or
// another painter.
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
    // The model takes over the mesh, hence the release, while the material is registered with the
    // shared manager.
    model->AddMesh(mesh.release(), managers.materials.AddMaterial(desc));
    for (const SHelperDef& helper : def.helpers) model->AddHelper(MakeHelper(helper, def.skeleton));
    jrx::CMemSaveStream out(false);
    out.WriteWord("MODEL");
    model->Save(out);
    out.EndLine();
    // The length comes from the stream, so the text need not end in a zero.
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// One list for the three humanoid bodies, whatever their breadth. The hand helpers lie close to
// the hands that UnitBodies.cpp draws: at breadth 1 the right hand is centred at (25.5, 16.5,
// 121.5), and "parent_one-handed" sits at (26, 16, 120). Moving the arms there calls for moving
// these too.
std::vector<SHelperDef> HumanoidHelpers()
{
    return {
        {"S_BODY_0", "Bip01 Spine1", {0, 2, 115}},
        {"S_HEAD_0", "Bip01 Head", {0, 2, 165}},
        {"S_HAND_LEFT_0", "Bip01 L Hand", {-26, 8, 125}},
        {"S_HAND_RIGHT_0", "Bip01 R Finger0", {26, 8, 125}},
        {"S_LEG_LEFT_0", "Bip01 L Calf", {-11, 4, 40}},
        {"S_LEG_RIGHT_0", "Bip01 R Calf", {11, 4, 40}},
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

// The shaped bodies and heads of the units, by the models' names: olive
// armour with a closed helmet, a rust vest and plain clothes of a slighter
// build. The vest and the clothes show a face of their own for the units
// without a character, a little smaller than the characters' heads, which
// cover it; the two character heads differ in face, skin and hair.
void GiveBodies(std::vector<SModelDef>& defs)
{
    // The colours are given as armour, trim, cloth, skin and hair. Swatches() itself adds the
    // boots, visor, gear, webbing and eyes, which are the same for each look unless overwritten
    // afterwards.
    const std::vector<SColour> soldier =
        Swatches({0.33f, 0.40f, 0.26f, 1}, {0.24f, 0.29f, 0.20f, 1}, {0.36f, 0.34f, 0.28f, 1}, {0.80f, 0.62f, 0.48f, 1},
                 {0.22f, 0.16f, 0.10f, 1});
    const std::vector<SColour> raider =
        Swatches({0.55f, 0.28f, 0.18f, 1}, {0.38f, 0.20f, 0.14f, 1}, {0.45f, 0.40f, 0.30f, 1}, {0.62f, 0.45f, 0.32f, 1},
                 {0.10f, 0.08f, 0.07f, 1});
    const std::vector<SColour> civilian =
        Swatches({0.70f, 0.66f, 0.58f, 1}, {0.55f, 0.50f, 0.44f, 1}, {0.30f, 0.38f, 0.52f, 1}, {0.86f, 0.70f, 0.60f, 1},
                 {0.55f, 0.36f, 0.18f, 1});
    // A head is drawn in skin, hair and eyes, so the fourth and fifth colours are the ones that
    // set the look of this one and the next.
    const std::vector<SColour> rookie =
        Swatches({0.30f, 0.36f, 0.24f, 1}, {0.24f, 0.29f, 0.20f, 1}, {0.36f, 0.34f, 0.28f, 1}, {0.84f, 0.66f, 0.52f, 1},
                 {0.62f, 0.46f, 0.22f, 1});
    const std::vector<SColour> scholar =
        Swatches({0.30f, 0.36f, 0.24f, 1}, {0.24f, 0.29f, 0.20f, 1}, {0.36f, 0.34f, 0.28f, 1}, {0.55f, 0.38f, 0.27f, 1},
                 {0.12f, 0.10f, 0.09f, 1});
    const std::vector<SColour> machine =
        Swatches({0.52f, 0.54f, 0.58f, 1}, {0.36f, 0.38f, 0.42f, 1}, {0.30f, 0.30f, 0.32f, 1}, {0.30f, 0.30f, 0.32f, 1},
                 {0.20f, 0.20f, 0.22f, 1});
    // A missile's hull is pale, its nose, band and fins signal red, the
    // seeker's window dark glass and its flame (the skin swatch) yellow.
    std::vector<SColour> missile = Swatches({0.86f, 0.86f, 0.82f, 1}, {0.85f, 0.1f, 0.08f, 1}, {0.5f, 0.5f, 0.5f, 1},
                                            {1.0f, 0.78f, 0.25f, 1}, {0.2f, 0.2f, 0.2f, 1});
    // Swatches() takes no visor colour, so it is replaced afterwards; this is why this list is not
    // const.
    missile[kVisor] = {0.1f, 0.12f, 0.16f, 1};
    // Bodies are matched by name. Models not named here keep the boxes of their row, so renaming
    // one of these seven in ModelDefs without changing its branch would leave it without any
    // geometry.
    for (SModelDef& def : defs) {
        const std::string name = def.name;
        if (name == "combat_suit") {
            def.swatches = soldier;
            def.body = HumanoidBody({EOutfit::Armour, true, 1.0f});
        } else if (name == "light_vest") {
            def.swatches = raider;
            def.body = HumanoidBody({EOutfit::Vest, true, 0.95f});
        } else if (name == "female_n") {
            def.swatches = civilian;
            // The breadth scales widths and the sideways placing but not the heights: at 0.85 the
            // feet stand at 9.35 instead of 11 from the middle, and the joints stay at the height
            // of the shared skeleton.
            def.body = HumanoidBody({EOutfit::Clothes, true, 0.85f});
        } else if (name == "rookie_head") {
            def.swatches = rookie;
            // An even number gives the narrow jaw with the fuller hair, an odd one, as for the
            // scholar below, the broad jaw with the short crop.
            def.body = HumanoidHead(0);
        } else if (name == "scholar_head") {
            def.swatches = scholar;
            def.body = HumanoidHead(1);
        } else if (name == "walker") {
            def.swatches = machine;
            def.body = WalkerBody();
        } else if (name == "homing_missile") {
            def.swatches = missile;
            def.body = HomingMissileBody();
        }
    }
}

// Both skeletons may be null when just the textures are wanted. Otherwise the definitions keep the
// pointers, so the vectors must outlive the returned list.
std::vector<SModelDef> ModelDefs(const std::vector<SRestBone>* humanoid, const std::vector<SRestBone>* robot)
{
    // Each row gives path, name, colour, boxes, helpers and skeleton, and the shadow alone adds
    // the blending flag. The seven rows with a skeleton have no boxes, since GiveBodies supplies
    // their shape. A new row needs either boxes or a branch there.
    std::vector<SModelDef> defs = {
        {kCombatSuitModel, "combat_suit", {0.3f, 0.4f, 0.25f}, {}, HumanoidHelpers(), humanoid},
        {kLightVestModel, "light_vest", {0.6f, 0.5f, 0.35f}, {}, HumanoidHelpers(), humanoid},
        {kNakedModel, "female_n", {0.85f, 0.7f, 0.6f}, {}, HumanoidHelpers(), humanoid},
        {kRookieHeadModel, "rookie_head", {0.8f, 0.65f, 0.5f}, {}, {}, humanoid},
        {kScholarHeadModel, "scholar_head", {0.55f, 0.4f, 0.3f}, {}, {}, humanoid},
        {kRobotModel,
         "walker",
         {0.5f, 0.5f, 0.55f},
         {},
         // The six points sights and shots look for: the hull, the sensor
         // head, the two gun pods and the two front legs at the knee.
         {{"S_BODY_0", "Bip01", {0, 0, 64}},
          {"S_HEAD_0", "Bip01 Head", {0, 14, 86}},
          {"S_HAND_LEFT_0", "Bip01", {-32, 8, 69}},
          {"S_HAND_RIGHT_0", "Bip01", {32, 8, 69}},
          {"S_LEG_LEFT_0", "Leg FL", {31, 31, 30}},
          {"S_LEG_RIGHT_0", "Leg FR", {-31, 31, 30}},
          {"V_EYES", "Bip01 Head", {0, 20, 90}},
          {"parent_weapon1", "Bip01", {32, 10, 70}},
          {"parent_weapon2", "Bip01", {-32, 10, 70}},
          {"parent_weapon3", "Bip01", {32, -10, 70}},
          {"parent_weapon4", "Bip01", {-32, -10, 70}}},
         robot},
        // A missile is a unit of its own on the robot's skeleton: the root
        // bone carries the whole hull, so that its walk is a flight; its
        // eyes are the seeker at the tip.
        {kHomingMissileModel,
         "homing_missile",
         {0.85f, 0.85f, 0.82f},
         {},
         {{"S_BODY_0", "Bip01", {0, 0, kHomingMissileFlightHeight}},
          {"V_EYES", "Bip01", {0, 42, kHomingMissileFlightHeight}}},
         robot},
        {kPistolModel,
         "pistol",
         {0.2f, 0.2f, 0.22f},
         // Slide and barrel over the grip.
         {{nullptr, {-1.5f, -1, 0}, {1.5f, 20, 4}}, {nullptr, {-1.3f, -1, -9}, {1.3f, 5, 0}}},
         {{"muzzle", nullptr, {0, 20, 2}}},
         nullptr},
        {kRifleModel,
         "rifle",
         {0.25f, 0.2f, 0.15f},
         // Stock, receiver, barrel, magazine and grip.
         {{nullptr, {-1.8f, -20, -5}, {1.8f, -4, 2}},
          {nullptr, {-2, -4, -3}, {2, 22, 4}},
          {nullptr, {-0.9f, 22, 0}, {0.9f, 50, 2}},
          {nullptr, {-1.5f, 6, -12}, {1.5f, 12, -3}},
          {nullptr, {-1.4f, -3, -9}, {1.4f, 1, -3}}},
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
    // Done for both callers, because the textures need the swatches just as the models need the
    // bodies.
    GiveBodies(defs);
    return defs;
}

}  // namespace

// Needs neither skeletons nor engine managers, as no mesh is built. It walks the same table as
// MakeUnitModels, so every model there has its texture here.
std::vector<SContentFile> MakeUnitTextures()
{
    std::vector<SContentFile> files;
    for (const SModelDef& def : ModelDefs(nullptr, nullptr)) files.push_back({TexturePath(def), ColourTexture(def)});
    return files;
}

std::vector<SContentFile> MakeUnitModels(CContentManagers& managers)
{
    // Held in variables for the whole function, since the definitions point to them while the
    // meshes and helpers are built.
    const std::vector<SRestBone> humanoid = HumanoidRestBones();
    const std::vector<SRestBone> robot = RobotRestBones();
    std::vector<SContentFile> files;
    // A model that could not be built still gets its entry, with empty contents.
    for (const SModelDef& def : ModelDefs(&humanoid, &robot)) files.push_back({def.path, ModelFile(managers, def)});
    return files;
}

}  // namespace contentgen

namespace contentgen {

// Paints one swatch per part in the grid that PartSwatchCentre addresses. More than 16 parts do
// not fit and give an empty string, the same limit as in PlainPartsModelFile.
std::string PlainPartsTexture(const std::vector<SPlainPart>& parts)
{
    if (parts.size() > size_t(kPartSwatchesPerSide * kPartSwatchesPerSide)) return "";
    constexpr int kSide = kPartSwatchesPerSide * kPartSwatchSide;
    return EncodeTga(kSide, kSide, [&parts](float x, float y) {
        // The coordinate is cut down to a cell: x = 0.6 and y = 0.3 give column 2 and row 1, which
        // is part 6. The minimum keeps a coordinate of exactly 1 in the last cell.
        const size_t column = std::min(size_t(x * kPartSwatchesPerSide), size_t(kPartSwatchesPerSide - 1));
        const size_t row = std::min(size_t(y * kPartSwatchesPerSide), size_t(kPartSwatchesPerSide - 1));
        const size_t part = row * kPartSwatchesPerSide + column;
        // Grid cells beyond the last part are filled with opaque black.
        if (part >= parts.size()) return SColour{0, 0, 0, 1};
        const float* c = parts[part].colour;
        return SColour{c[0], c[1], c[2], 1};
    });
}

// All parts go into one mesh with one material, and their colours differ through the texture
// alone. Its swatches follow the order of `parts`, so PlainPartsTexture must be given the same
// list.
std::string PlainPartsModelFile(CContentManagers& managers, const char* name, const std::vector<SPlainPart>& parts)
{
    if (parts.size() > size_t(kPartSwatchesPerSide * kPartSwatchesPerSide)) return "";
    std::vector<SCorner> corners;
    std::vector<uint32_t> indices;
    for (size_t part = 0; part < parts.size(); ++part) {
        // Marks where this part's corners begin, as the list already holds those of the earlier
        // parts.
        const size_t first = corners.size();
        for (const SPlainBox& box : parts[part].boxes)
            BoxGeometry({nullptr, {box.low[0], box.low[1], box.low[2]}, {box.high[0], box.high[1], box.high[2]}},
                        corners, indices, 0.0f);
        float uv[2];
        PartSwatchCentre(part, uv);
        // Replaces the coordinates BoxGeometry has set. Every corner of the part gets the same
        // point, so its faces show one flat colour.
        for (size_t c = first; c < corners.size(); ++c) corners[c].uv[0] = uv[0], corners[c].uv[1] = uv[1];
    }
    // Serves just to get the texture's path from the name.
    SModelDef def{nullptr, name, {1, 1, 1}, {}, {}, nullptr};
    jrx::CMaterialDesc desc(&managers.textures, &managers.programs);
    desc.name = name;
    desc.AddTextureFile(TexturePath(def).c_str(), 0, true, true, false, false);
    auto model = std::make_unique<jrx::Model>(nullptr, &managers.materials, nullptr);
    model->SetName(name);
    model->AddMesh(CornersMesh(name, corners, indices).release(), managers.materials.AddMaterial(desc));
    jrx::CMemSaveStream out(false);
    out.WriteWord("MODEL");
    model->Save(out);
    out.EndLine();
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// With no swatches and no blending this is the small flat image of ColourTexture.
std::string PlainModelTexture(const char* name, const float (&colour)[3])
{
    return ColourTexture({nullptr, name, {colour[0], colour[1], colour[2]}, {}, {}, nullptr});
}

// The path under which a plain model's material looks for its texture; the contents must be stored
// there.
std::string PlainModelTexturePath(const char* name)
{
    return TexturePath({nullptr, name, {0.0f, 0.0f, 0.0f}, {}, {}, nullptr});
}

// A patterned alternative to PlainModelTexture. The surface decides the size of the square image,
// and the result belongs at the same PlainModelTexturePath.
std::string PaintedModelTexture(ESurface surface, const float (&colour)[3], uint32_t seed)
{
    const int side = SurfaceTextureSide(surface);
    return EncodeTga(side, side, SurfaceLook(surface, colour, seed));
}

// Copies the callers' boxes and helpers into an unskinned definition and leaves the rest to
// ModelFile. A `textureSpan` of 0 shows the whole texture on each face.
std::string PlainModelFile(CContentManagers& managers, const char* name, const float (&colour)[3],
                           const std::vector<SPlainBox>& boxes, const std::vector<SPlainHelper>& helpers,
                           float textureSpan)
{
    SModelDef def{nullptr, name, {colour[0], colour[1], colour[2]}, {}, {}, nullptr};
    def.textureSpan = textureSpan;
    for (const SPlainBox& box : boxes)
        def.boxes.push_back({nullptr, {box.low[0], box.low[1], box.low[2]}, {box.high[0], box.high[1], box.high[2]}});
    // The helper names are borrowed from `helpers`, which outlives the definition. The null bone
    // makes each of them a fixed helper.
    for (const SPlainHelper& helper : helpers)
        def.helpers.push_back({helper.name.c_str(), nullptr, {helper.at[0], helper.at[1], helper.at[2]}});
    return ModelFile(managers, def);
}

// Like PlainModelFile, but each part stays a mesh of its own name within one model, and there are
// no helpers.
std::string PlainModelFileOfMeshes(CContentManagers& managers, const char* name, const float (&colour)[3],
                                   const std::vector<SPlainMesh>& meshes, float textureSpan)
{
    // Carries the model's name for the texture path, while the definitions in the loop carry the
    // names of the parts. All meshes thus share one texture.
    SModelDef look{nullptr, name, {colour[0], colour[1], colour[2]}, {}, {}, nullptr};
    jrx::CMaterialDesc desc(&managers.textures, &managers.programs);
    desc.name = name;
    desc.AddTextureFile(TexturePath(look).c_str(), 0, true, true, false, false);
    auto model = std::make_unique<jrx::Model>(nullptr, &managers.materials, nullptr);
    model->SetName(name);
    for (const SPlainMesh& part : meshes) {
        SModelDef def{nullptr, part.name.c_str(), {colour[0], colour[1], colour[2]}, {}, {}, nullptr};
        // Texture coordinates follow model-space positions when the span is above 0, so the
        // pattern also runs on from one mesh to the next.
        def.textureSpan = textureSpan;
        for (const SPlainBox& box : part.boxes)
            def.boxes.push_back(
                {nullptr, {box.low[0], box.low[1], box.low[2]}, {box.high[0], box.high[1], box.high[2]}});
        std::unique_ptr<jrx::MeshBase> mesh = PlainMesh(def);
        if (!mesh) return "";
        model->AddMesh(mesh.release(), managers.materials.AddMaterial(desc));
    }
    jrx::CMemSaveStream out(false);
    out.WriteWord("MODEL");
    model->Save(out);
    out.EndLine();
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

}  // namespace contentgen
