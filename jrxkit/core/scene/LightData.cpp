/*
 * Reads the LIGHTDATA block into an SLightData and writes the list of lighting profiles. Both
 * functions install their own keyword table on the stream before they touch a keyword, since a
 * keyword's number has meaning only within its table. The reader asks two lookup functions which
 * field a keyword fills and reads four floats or one straight into the caller's object, so no step
 * has to gather the values at the end.
 */
#include "jrxkit/core/scene/LightData.h"

#include <algorithm>

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// Each value is the one-based position of its text in gLightDataKeywords: "DIR1" is the fifth
// entry and kDir1 is 5. A new word must go into both at the same place.
enum ELightWord {
    kBegin = 1,
    kDir0,
    kColour0,
    kIntensity0,
    kDir1,
    kColour1,
    kIntensity1,
    kAmbient,
    kAmbientIntensity,
    kFogParams,
    kFogColour,
    kEnd,
};

SKeywordTable<12> gLightDataKeywords({"LIGHTDATA_BEGIN", "DIR0", "COLOR0", "INTENSITY0", "DIR1", "COLOR1", "INTENSITY1",
                                      "AMBIENT", "INTENSITY_AMB", "FOG_PARAMS", "FOG_COLOR", "LIGHTDATA_END"});

enum EProfileWord { kProfilesBegin = 1, kProfile, kProfilesEnd };

SKeywordTable<3> gProfileKeywords({"LIGHTING_PROFILES_BEGIN", "PROFILE", "LIGHTING_PROFILES_END"});

void Set4(float* to, float a, float b, float c, float d)
{
    to[0] = a;
    to[1] = b;
    to[2] = c;
    to[3] = d;
}

// Four floats into `to` only when all four are there.
bool Read4(CLoadStream& stream, float* to)
{
    float values[4];
    if (stream.ReadFloats(values, 4) != 4) return false;
    std::copy(values, values + 4, to);
    return true;
}

// The value reaches `to` only after the failure flag has been checked, so a bad number leaves the
// field as it was.
bool Read1(CLoadStream& stream, float& to)
{
    bool failed = false;
    const float value = stream.ReadFloat(&failed);
    if (failed) return false;
    to = value;
    return true;
}

// Null means that the keyword names no four-float field; ReadLightData then tries ScalarField and
// gives up when that returns null too.
float* VectorField(SLightData& data, int keyword)
{
    switch (keyword) {
    case kDir0: return data.direction0;
    case kColour0: return data.colour0;
    case kDir1: return data.direction1;
    case kColour1: return data.colour1;
    case kAmbient: return data.ambient;
    case kFogParams: return data.fogParams;
    case kFogColour: return data.fogColour;
    default: return nullptr;
    }
}

float* ScalarField(SLightData& data, int keyword)
{
    switch (keyword) {
    case kIntensity0: return &data.intensity0;
    case kIntensity1: return &data.intensity1;
    case kAmbientIntensity: return &data.ambientIntensity;
    default: return nullptr;
    }
}

}  // namespace

// The arrays have no initialisers in the struct, so they would hold garbage without this body. The
// two directions are opposite and about unit length: 0.57 * sqrt(3) is about 0.99.
SLightData::SLightData()
{
    Set4(direction0, 0.57f, 0.57f, 0.57f, 0.0f);
    Set4(direction1, -0.57f, -0.57f, -0.57f, 0.0f);
    Set4(colour0, 1.0f, 0.95f, 0.88f, 1.0f);
    Set4(colour1, 0.5f, 0.6f, 0.7f, 1.0f);
    Set4(ambient, 0.2f, 0.2f, 0.2f, 1.0f);
    Set4(fogParams, 0.0f, 0.0f, 0.0f, 0.0f);
    // Byte colour values scaled to the range 0 to 1: 168 / 255 is about 0.66.
    Set4(fogColour, 168.0f / 255.0f, 90.0f / 255.0f, 34.0f / 255.0f, 1.0f);
    for (int i = 0; i < kOmniCount; ++i) {
        Set4(omniPositions[i], 0.0f, 0.0f, kParkedZ, 0.0f);
        Set4(omniColours[i], 0.0f, 0.0f, 0.0f, 0.0f);
    }
}

int ReadLightData(CLoadStream& stream, SLightData& data)
{
    gLightDataKeywords.Install(stream);
    if (stream.ReadKeyword() != kBegin) {
        stream.UnreadToken();
        return -1;
    }
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == kEnd) return 0;
        if (float* vector = VectorField(data, keyword)) {
            if (!Read4(stream, vector)) return -1;
        } else if (float* scalar = ScalarField(data, keyword)) {
            if (!Read1(stream, *scalar)) return -1;
        } else {
            // An unknown keyword, a second "LIGHTDATA_BEGIN" or the end of
            // the input: the block is damaged.
            return -1;
        }
    }
}

// An empty list still gives a valid frame, the begin line followed by the end line.
void WriteLightingProfiles(CSaveStream& stream, const std::vector<SLightingProfile>& profiles)
{
    gProfileKeywords.Install(stream);
    stream.WriteKeywordLine(kProfilesBegin);
    stream.IndentIn();
    for (const SLightingProfile& profile : profiles) {
        stream.WriteKeyword(kProfile);
        stream.WriteQuoted(profile.name.c_str());
        stream.WriteQuoted(profile.value.c_str());
        stream.EndLine();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kProfilesEnd);
}

}  // namespace jrx
