// The adders that fill a definition's lists, and its part models and
// sprite materials.
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "tvk/report/LogFacility.h"

namespace jrx {

namespace {

// 1 / (end - start); 0 for an empty window, whose rates never act, so that
// no division by zero reaches a rate or the written file.
float RateFactor(float startTime, float endTime) { return endTime == startTime ? 0.0f : 1.0f / (endTime - startTime); }

// Shared index rule of the adders that take an index: -1 appends, an existing index overwrites
// that record, and any other index is ignored without a report. With three records, 2 replaces the
// last one while 3 and -2 change nothing, so a list never gets gaps.
template <class T>
void Place(std::vector<T>& list, int index, const T& record)
{
    if (index == -1)
        list.push_back(record);
    else if (index >= 0 && size_t(index) < list.size())
        list[size_t(index)] = record;
}

bool Differ(const SVec3& a, const SVec3& b) { return !(a == b); }

// Blend modes of the sprite material by BLEND_TYPE: 0 default, 1 screen, 2
// multiply, anything else none.
int SpriteBlendMode(int blendType)
{
    // The range check comes before the lookup, so type 2 reads 4 while -1 and 3 give 0 without
    // touching the table.
    static constexpr int kModes[] = {1, 3, 4};
    return blendType >= 0 && blendType <= 2 ? kModes[blendType] : 0;
}

}  // namespace

void CParticleSystem::AddAttractor(int index, const SVec3& startPos, const SVec3& endPos, float startIntensity,
                                   float endIntensity, float startTime, float endTime)
{
    // One factor turns both differences into rates per time unit. A window from 0.25 to 0.75 gives
    // 2, so an intensity going from 1 to 4 gets the rate 6 and reaches 1 + 6 * 0.5 = 4 at the end.
    const float factor = RateFactor(startTime, endTime);
    // The fields are filled by position, so this order must match the declaration of the record.
    // The end values are kept beside the rates because an empty window has rate 0 and they could
    // not be worked out from it.
    const SParticleAttractor record{startTime,      endTime,
                                    startPos,       (endPos - startPos) * factor,
                                    startIntensity, (endIntensity - startIntensity) * factor,
                                    endPos,         endIntensity};
    Place(attractors, index, record);
}

void CParticleSystem::AddForce(int index, const SVec3& startVector, const SVec3& endVector, float startTime,
                               float endTime)
{
    const float factor = RateFactor(startTime, endTime);
    Place(forces, index,
          SParticleForce{startTime, endTime, startVector, (endVector - startVector) * factor, endVector});
}

void CParticleSystem::AddColorKey(const SVec3& startColor, const SVec3& endColor, float startAlpha, float endAlpha,
                                  float startTime, float endTime)
{
    // Tested before the key is appended: a first key with equal ends leaves the flag alone, while
    // a second key sets it even when both are constant, since the colour may change from one key
    // to the next.
    if (!colorKeys.empty() || Differ(startColor, endColor) || startAlpha != endAlpha) colorAnimated = true;
    const float factor = RateFactor(startTime, endTime);
    const SVec3 rate = (endColor - startColor) * factor;
    const float alphaRate = (endAlpha - startAlpha) * factor;
    // The same colour and alpha fill the lower and the upper bound, which leaves no spread to pick
    // from; colorRandom is therefore not touched.
    colorKeys.push_back({startTime, endTime, startColor, rate, startColor, rate, startAlpha, alphaRate, startAlpha,
                         alphaRate, endColor, endColor, endAlpha, endAlpha});
}

void CParticleSystem::AddColorKeyRange(int index, const SVec3& minStart, const SVec3& minEnd, const SVec3& maxStart,
                                       const SVec3& maxEnd, float minStartAlpha, float minEndAlpha, float maxStartAlpha,
                                       float maxEndAlpha, float startTime, float endTime)
{
    if (!colorKeys.empty() || Differ(minStart, minEnd) || Differ(maxStart, maxEnd) || minStartAlpha != minEndAlpha ||
        maxStartAlpha != maxEndAlpha)
        colorAnimated = true;
    // Spread between the bounds is judged apart from change over time. A first key running from 0
    // to 1 in both bounds is animated but not random. The flag is only ever set here, never
    // cleared.
    if (Differ(minStart, maxStart) || Differ(minEnd, maxEnd) || minStartAlpha != maxStartAlpha ||
        minEndAlpha != maxEndAlpha)
        colorRandom = true;
    const float factor = RateFactor(startTime, endTime);
    const SParticleColorKey record{startTime,     endTime,
                                   minStart,      (minEnd - minStart) * factor,
                                   maxStart,      (maxEnd - maxStart) * factor,
                                   minStartAlpha, (minEndAlpha - minStartAlpha) * factor,
                                   maxStartAlpha, (maxEndAlpha - maxStartAlpha) * factor,
                                   minEnd,        maxEnd,
                                   minEndAlpha,   maxEndAlpha};
    Place(colorKeys, index, record);
}

void CParticleSystem::AddSizeKey(float startSize, float endSize, float startTime, float endTime)
{
    // Must run before the push, as the empty list is what identifies the first key.
    if (!sizeKeys.empty() || startSize != endSize) sizeAnimated = true;
    const float rate = (endSize - startSize) * RateFactor(startTime, endTime);
    sizeKeys.push_back({startTime, endTime, startSize, rate, startSize, rate, endSize, endSize});
}

void CParticleSystem::AddSizeKeyRange(int index, float minStart, float minEnd, float maxStart, float maxEnd,
                                      float startTime, float endTime)
{
    if (!sizeKeys.empty() || minStart != minEnd || maxStart != maxEnd) sizeAnimated = true;
    // As a first key, minimum 1 to 1 with maximum 2 to 2 sets only this flag: the sizes differ
    // between the bounds but stay constant over time.
    if (minStart != maxStart || minEnd != maxEnd) sizeRandom = true;
    const float factor = RateFactor(startTime, endTime);
    Place(sizeKeys, index,
          SParticleSizeKey{startTime, endTime, minStart, (minEnd - minStart) * factor, maxStart,
                           (maxEnd - maxStart) * factor, minEnd, maxEnd});
}

void CParticleSystem::AddColPlane(const SVec3& normal, float distance, float friction, float resilience, float cutoff)
{
    // Works on a copy because the caller's normal is const and need not have length 1; the
    // distance is stored as given and is not rescaled with it.
    SVec3 unit = normal;
    unit.SetLength(1.0f);
    // Friction is stored as the share that remains, so 0.25 becomes 0.75, and the cutoff as its
    // square.
    colPlanes.push_back({unit, distance, 1.0f - friction, resilience, cutoff * cutoff});
}

void CParticleSystem::AddColSphere(const SVec3& position, float sphereRadius, float friction, float resilience,
                                   float cutoff)
{
    // Radius and cutoff are both squared, so whoever reads the record has to compare them with
    // squared distances: a radius of 3 is held as 9.
    colSpheres.push_back({position, sphereRadius * sphereRadius, 1.0f - friction, resilience, cutoff * cutoff});
}

bool CParticleSystem::AddPartModel(const char* fileName)
{
    // Done before the load is tried, so a false answer does not mean the system is unchanged: the
    // sprite buffers are released and textures are off in either case.
    useTextures = false;
    FreeSpriteBuffers();
    CBasicModel* model = manager && fileName ? manager->Load(fileName, true, 0) : nullptr;
    if (!model) {
        tvk::LogPrintf("Particle model %s could not be loaded and is left out\n", fileName ? fileName : "");
        return false;
    }
    partModels.push_back(model);
    return true;
}

int CParticleSystem::AddPartTexture(const char* textureName)
{
    if (!materials) return 0;
    CMaterialDesc desc(textures, materials->GetProgramManager());
    desc.name = "ParticleMat1";
    STexDesc& slot = desc.Texture(0);
    slot.fileName = textureName ? textureName : "";
    slot.wrapS = slot.wrapT = 1;
    slot.mipmaps = true;
    slot.keepMode = kmMutable;
    slot.envMode = 1;
    desc.textureCount = 1;
    desc.twoSided = 0;
    // Uses blendType as it stands at this call, so it has to be set before the texture is added.
    desc.blendMode = SpriteBlendMode(blendType);
    const int id = materials->AddMaterial(desc);
    if (id < 0) return 0;
    // The reference is taken before the id enters the list, so each listed id stands for one
    // reference held by this system; a negative id never gets this far.
    materials->AddRefMaterial(id);
    partTextures.push_back(id);
    MakeTexCoords();
    return 0;
}

}  // namespace jrx
