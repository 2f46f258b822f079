// Drawing a particle system: camera-facing sprites from vertex-array blocks
// (one draw per material, or per material and animation frame), or one part
// model per live particle; outlines and the bounding box on request.
#include <ode/ode.h>

#include <algorithm>
#include <utility>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/particles/ParticleDrawSprites.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimScript.h"

namespace jrx {

namespace {

// Render-mode flags of the node.
constexpr int kOutlines = 0x1;
// Leaves out the fill of textured sprites only; plain sprites are drawn regardless. Together with
// kOutlines, a textured system shows nothing but its outlines.
constexpr int kNoTexturedSprites = 0x2;
constexpr int kShowBox = 0x100;

// Saves a switch of the fixed-function state and puts it back on leaving.
class CSavedSwitch {
public:
    // The state is read here, so the object has to be built before the glDisable it guards.
    explicit CSavedSwitch(GLenum cap) : cap(cap), wasOn(glIsEnabled(cap) == GL_TRUE) {}
    ~CSavedSwitch()
    {
        // Only a switch that was on is touched again. The guarded scope may therefore turn the
        // switch off, but one it turns on stays on.
        if (wasOn) glEnable(cap);
    }
    CSavedSwitch(const CSavedSwitch&) = delete;
    CSavedSwitch& operator=(const CSavedSwitch&) = delete;

private:
    GLenum cap;
    bool wasOn;
};

// Pushes even when there is no world matrix, so that the caller owes exactly one glPopMatrix in
// either case.
void PushWorld(const SMat4_4* world)
{
    glPushMatrix();
    if (world) glMultMatrixf(world->m);
}

// The face x = `x` of the box as a line loop.
void DrawBoxFace(float x, const SVec3& low, const SVec3& high)
{
    glBegin(GL_LINE_LOOP);
    glVertex3f(x, low.y, low.z);
    glVertex3f(x, low.y, high.z);
    glVertex3f(x, high.y, high.z);
    glVertex3f(x, high.y, low.z);
    glEnd();
}

void DrawBox(const SModelBox& box, float g, float b)
{
    glColor4f(1.0f, g, b, 1.0f);
    DrawBoxFace(box.min.x, box.min, box.max);
    DrawBoxFace(box.max.x, box.min, box.max);
    // The two faces give 8 of the 12 edges; these four lines along x, one for each pairing of a y
    // and a z limit, complete the box.
    glBegin(GL_LINES);
    for (const float y : {box.min.y, box.max.y})
        for (const float z : {box.min.z, box.max.z}) {
            glVertex3f(box.min.x, y, z);
            glVertex3f(box.max.x, y, z);
        }
    glEnd();
}

// Index k names corner k. As the corners of sprite i lie at 4 * i to 4 * i + 3, this list draws
// the sprites in record order, one quad each.
void FillSequence(uint32_t* indices, int count)
{
    for (int k = 0; k < count; ++k) indices[k] = uint32_t(k);
}

// 0 is ordinary transparency, 1 adds the source scaled by how far the background is from white,
// and 2 multiplies the background by the source. Another value sets nothing, so the function in
// force before stays.
void ApplySpriteBlendFunction(int blendType)
{
    if (blendType == 0) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (blendType == 1) glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
    if (blendType == 2) glBlendFunc(GL_DST_COLOR, GL_ZERO);
}

// The first texture of a material, null when it has none.
TexAnimBasic* FirstDrawTexture(const CMaterialManager* materials, int materialId)
{
    // A null manager, an unknown record and an empty texture list all end in null, so callers need
    // a single test.
    const CMaterialManager::SMatRecord* record = materials ? materials->GetMaterialRecord(materialId) : nullptr;
    return record && !record->textures.empty() ? record->textures[0] : nullptr;
}

int FirstTextureKind(const CMaterialManager* materials, int materialId)
{
    const TexAnimBasic* texture = FirstDrawTexture(materials, materialId);
    return texture ? texture->GetKind() : 0;
}

// Quads of `indexCount` indices from `indexBlock` under material `materialId`.
void DrawQuadsWithMaterial(CMaterialManager& materials, CVertexArrayManager& arrays, int materialId, int flags,
                           int indexBlock, int indexCount)
{
    // Every unit set starts at -1. The values ApplyMaterial leaves in these locals are not used
    // afterwards; what matters is that UnapplyMaterial gets the same id and flags once the quads
    // are drawn.
    int mask = 1;
    int32_t unitSets[16];
    std::fill(std::begin(unitSets), std::end(unitSets), -1);
    AttributeBindingList attributes;
    materials.ApplyMaterial(materialId, flags, mask, unitSets, attributes);
    arrays.DrawElements(GL_QUADS, indexCount, GL_UNSIGNED_INT, indexBlock, 0);
    materials.UnapplyMaterial(materialId, flags);
}

}  // namespace

// Picks sprites or part models by useTextures and returns 0 in every case. A system with
// useTextures set but no vertex arrays draws neither.
int CParticleSystem::Draw(int flags, int b, int, int)
{
    // Leaves before any GL state is read or changed, so nothing has to be put back.
    if (IsFinished()) return 0;
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);
    {
        // Particles never write depth and are never lit.
        const CSavedSwitch lighting(GL_LIGHTING);
        glDisable(GL_LIGHTING);
        if (useTextures && createdCount > 0 && numParticles > 0 && vertexArrays)
            DrawSprites(flags);
        else if (!useTextures && !partModels.empty())
            DrawParticleModels(flags, b);
    }
    // Outside the scope above, so lighting is already restored here; DrawBoundBoxes saves and
    // disables it again for itself.
    if (flags & kShowBox) DrawBoundBoxes();
    // Puts back the mask found on entry rather than GL_TRUE, as the caller may already have
    // switched depth writes off.
    glDepthMask(depthWrites);
    return 0;
}

void CParticleSystem::DrawSprites(int flags)
{
    // The world matrix is multiplied in before the matrix is read back, so `view` holds world and
    // camera together and the particles can stay in the system's space.
    PushWorld(worldMatrix.get());
    float view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    // Sprites are built in view orientation: only the translation is kept.
    float translation[16] = {1, 0, 0, view[3],  0,        1,        0,        view[7],
                             0, 0, 1, view[11], view[12], view[13], view[14], view[15]};
    glLoadMatrixf(translation);
    const bool alphaTestWasOn = glIsEnabled(GL_ALPHA_TEST) == GL_TRUE;
    const bool textured = !partTextures.empty();
    if (!textured) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        ApplySpriteBlendFunction(blendType);
    }
    // Runs on every draw because the corners depend on the view. `corners` has room for
    // numParticles sprites, so createdCount must not exceed that.
    BuildSpriteCorners(particles, createdCount, view, corners.data());
    UploadSprites();
    if (!textured)
        DrawPlainSprites();
    else if (!(flags & kNoTexturedSprites))
        DrawTexturedSprites(flags);
    // From here the state is set to fixed values, not saved ones: texturing on, blending off and
    // the blend function back to plain transparency. Only the alpha test returns to what it was.
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    if (blendType != 0) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (alphaTestWasOn) glEnable(GL_ALPHA_TEST);
    // Has to come before the pop: the outlines use the same corners, which are right only under
    // the translation matrix loaded above.
    if (flags & kOutlines) DrawSpriteOutlines();
    glPopMatrix();
}

void CParticleSystem::UploadSprites()
{
    // Sprites past their life are uploaded too. That keeps sprite i at a fixed place in the block,
    // which the index lists rely on.
    vertexArrays->PartialUpdateMem(vertexBlock, 0, createdCount * kCornerFloats * int(sizeof(float)), corners.data());
    // Colours do not depend on the view, so they go up only after a change; a second draw of an
    // unchanged system sends corners alone.
    if (!buffersDirty) return;
    vertexArrays->PartialUpdateMem(colorBlock, 0, createdCount * kColorFloats * int(sizeof(float)),
                                   std::as_const(colors).data());
    buffersDirty = false;
}

void CParticleSystem::BindSpriteArrays(bool withTexCoords)
{
    // Each block is bound before its pointer is set. Texture coordinates go to unit 0, while
    // positions and colours belong to no unit and pass -1.
    if (withTexCoords) {
        vertexArrays->BindVertexBuffer(texCoordBlock);
        vertexArrays->SetArrayPointer(GL_TEXTURE_COORD_ARRAY, 2, GL_FLOAT, 0, texCoordBlock, 0, 0);
    }
    vertexArrays->BindVertexBuffer(vertexBlock);
    vertexArrays->SetArrayPointer(GL_VERTEX_ARRAY, 3, GL_FLOAT, 0, vertexBlock, 0, -1);
    vertexArrays->BindVertexBuffer(colorBlock);
    vertexArrays->SetArrayPointer(GL_COLOR_ARRAY, 4, GL_FLOAT, 0, colorBlock, 0, -1);
}

// Draws all created sprites without looking at their age, from the index sequence that
// AllocSpriteBuffers laid down.
void CParticleSystem::DrawPlainSprites()
{
    BindSpriteArrays(false);
    vertexArrays->DrawElements(GL_QUADS, createdCount * kIndices, GL_UNSIGNED_INT, indexBlock, 0);
    // Left enabled, the colour array would override glColor4f in the outlines that may follow.
    vertexArrays->DisableArray(GL_COLOR_ARRAY, -1);
}

void CParticleSystem::DrawTexturedSprites(int flags)
{
    // Comes before the arrays are bound, so this exit leaves none of them enabled.
    if (!materials) return;
    BindSpriteArrays(true);
    // A single image texture needs no sorting: the prebuilt indices serve all sprites in one call,
    // whatever their modelNum. Otherwise each texture collects its own particles.
    if (partTextures.size() == 1 && FirstTextureKind(materials, partTextures[0]) == TexAnimBasic::kImage)
        DrawQuadsWithMaterial(*materials, *vertexArrays, partTextures[0], flags, indexBlock, createdCount * kIndices);
    else
        for (int k = 0; k < int(partTextures.size()); ++k) DrawTextureGroups(k, flags);
    vertexArrays->DisableArray(GL_COLOR_ARRAY, -1);
    vertexArrays->DisableArray(GL_TEXTURE_COORD_ARRAY, 0);
}

void CParticleSystem::DrawTextureGroups(int k, int flags)
{
    TexAnimBasic* texture = FirstDrawTexture(materials, partTextures[size_t(k)]);
    if (!texture) return;
    // Frame -1 switches the frame test off, so all live particles of this texture form one group.
    if (texture->GetKind() == TexAnimBasic::kImage) {
        DrawSpriteGroup(k, flags, CollectSpriteGroup(k, -1, 0));
        return;
    }
    if (texture->GetKind() != TexAnimBasic::kScript) return;
    // Each particle plays the animation once over its life.
    auto* animation = static_cast<TexAnimScript*>(texture);
    const int frames = animation->GetFrameCount();
    // Each frame scans all created particles again: 8 frames and 500 particles make 4000 tests.
    // Empty frames are skipped before the frame is set and the material applied.
    for (int f = 0; f < frames; ++f) {
        const int count = CollectSpriteGroup(k, f, frames);
        if (count == 0) continue;
        animation->SetFrame(f);
        DrawSpriteGroup(k, flags, count);
    }
}

// Fills `indices` from the front and returns how many were written. For sprites modelNum is the
// position in partTextures. Particle 2 adds 8, 9, 10, 11; since a particle adds its corners at
// most once, the list cannot outgrow its room for numParticles sprites.
int CParticleSystem::CollectSpriteGroup(int k, int frame, int frames)
{
    int count = 0;
    for (int i = 0; i < createdCount; ++i) {
        const SParticle& particle = std::as_const(particles)[size_t(i)];
        if (particle.age > particle.life || particle.modelNum != k) continue;
        if (frame >= 0 && SpriteAnimationFrame(particle.age, particle.life, frames) != frame) continue;
        for (int c = 0; c < kIndices; ++c) indices[size_t(count++)] = uint32_t(kIndices * i + c);
    }
    return count;
}

void CParticleSystem::DrawSpriteGroup(int k, int flags, int indexCount)
{
    if (indexCount == 0) return;
    // Overwrites the start of the shared index block, so each group must be drawn before the next
    // is uploaded.
    vertexArrays->PartialUpdateMem(indexBlock, 0, indexCount * int(sizeof(uint32_t)), indices.data());
    DrawQuadsWithMaterial(*materials, *vertexArrays, partTextures[size_t(k)], flags, indexBlock, indexCount);
}

void CParticleSystem::DrawSpriteOutlines()
{
    const bool textured = !partTextures.empty();
    if (textured) {
        // The per-texture lists overwrote the prebuilt indices.
        FillSequence(indices.data(), createdCount * kIndices);
        vertexArrays->PartialUpdateMem(indexBlock, 0, createdCount * kIndices * int(sizeof(uint32_t)), indices.data());
    }
    const CSavedSwitch lighting(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    if (textured) glDisable(GL_TEXTURE_2D);
    vertexArrays->BindVertexBuffer(vertexBlock);
    vertexArrays->SetArrayPointer(GL_VERTEX_ARRAY, 3, GL_FLOAT, 0, vertexBlock, 0, -1);
    for (int i = 0; i < createdCount; ++i) {
        const SParticle& particle = std::as_const(particles)[size_t(i)];
        // Live sprites are outlined in white, those past their life in half grey, so outlines also
        // show particles the textured groups leave out.
        const float grey = particle.age <= particle.life ? 1.0f : 0.5f;
        glColor4f(grey, grey, grey, 1.0f);
        // The last argument is an offset in bytes: sprite 3 starts at 3 * 4 * 4 = 48.
        vertexArrays->DrawElements(GL_LINE_LOOP, kIndices, GL_UNSIGNED_INT, indexBlock,
                                   i * kIndices * int(sizeof(uint32_t)));
    }
    if (textured) glEnable(GL_TEXTURE_2D);
}

void CParticleSystem::DrawParticleModels(int flags, int b)
{
    PushWorld(worldMatrix.get());
    for (int i = 0; i < createdCount; ++i) {
        const SParticle& particle = std::as_const(particles)[size_t(i)];
        if (particle.age > particle.life) continue;
        // Saved states may carry any index.
        if (particle.modelNum < 0 || particle.modelNum >= int(partModels.size())) continue;
        CBasicModel* model = partModels[size_t(particle.modelNum)];
        glPushMatrix();
        glMultMatrixf(particle.matrix.m);
        // The scale is applied last and so acts on the model first; it enlarges the model about
        // its own origin without moving the particle.
        glScalef(particle.size, particle.size, particle.size);
        if (model->GetKind() == CBasicModel::kModel)
            static_cast<Model*>(model)->SetTextureAnimationPosition(
                std::min(float(particle.age) / float(particle.life), 1.0f));
        const float* color = &std::as_const(colors)[kColorFloats * size_t(i)];
        // A particle whose rigid body is disabled loses green and blue: (0.8, 0.6, 0.4) is drawn
        // as (0.8, 0, 0), which makes resting bodies visible.
        const bool resting = particle.body && !dBodyIsEnabled(particle.body);
        model->SetColor(color[0], resting ? 0.0f : color[1], resting ? 0.0f : color[2], color[3]);
        model->Draw(flags, b, 0, 0);
        glPopMatrix();
    }
    glPopMatrix();
}

void CParticleSystem::DrawBoundBoxes()
{
    PushWorld(worldMatrix.get());
    {
        const CSavedSwitch lighting(GL_LIGHTING);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        SModelBox box{boxMax, boxMin};
        DrawBox(box, 0.5f, 0.0f);
        // The same local box is drawn twice, first as stored in orange, then after GrowBoundBox in
        // pink.
        GrowBoundBox(box);
        DrawBox(box, 0.5f, 0.5f);
    }
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
}

// Counts created particles without regard to age, one primitive for a sprite or the model's own
// count, so the result can exceed what Draw shows.
int CParticleSystem::CountPrimitives() const
{
    if (useTextures) return createdCount;
    int count = 0;
    for (int i = 0; i < createdCount; ++i) {
        const int k = particles[size_t(i)].modelNum;
        if (k >= 0 && k < int(partModels.size())) count += partModels[size_t(k)]->CountPrimitives();
    }
    return count;
}

void CParticleSystem::AllocSpriteBuffers()
{
    if (!useTextures) return;
    // A negative count is taken as 0, which keeps the conversion to size_t from turning it into a
    // huge size.
    const size_t count = size_t(std::max(numParticles, 0));
    if (!partTextures.empty()) {
        FreeBlock(texCoordBlock);
        texCoords.clear();
        MakeTexCoords();
    }
    // The old block is released before the new one is made. Sizes follow numParticles, so this has
    // to run again whenever that count changes.
    FreeBlock(vertexBlock);
    corners.assign(count * kCornerFloats, 0.0f);
    // Without vertex arrays the processor-side arrays still get their full size; only the blocks
    // are missing, and Draw then skips the sprites.
    if (vertexArrays)
        vertexBlock = vertexArrays->AllocVertexMem(int(corners.size() * sizeof(float)), corners.data(), 3);
    FreeBlock(indexBlock);
    indices.assign(count * kIndices, 0);
    // Without textures, or with one plain texture, every sprite is drawn in
    // one call from these indices; other systems fill them per draw.
    const int kind = partTextures.size() == 1 ? FirstTextureKind(materials, partTextures[0]) : 0;
    if (partTextures.empty() ||
        (partTextures.size() == 1 && kind != TexAnimBasic::kScript && kind != TexAnimBasic::kVideo))
        FillSequence(indices.data(), int(indices.size()));
    if (vertexArrays)
        indexBlock = vertexArrays->AllocIndexMem(int(indices.size() * sizeof(uint32_t)), indices.data(), 3);
}

}  // namespace jrx
