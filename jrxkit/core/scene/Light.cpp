/*
 * Saves, loads and draws one light. Both stream directions share a keyword table, in which the
 * type names are words too, and the block can be handled with or without its opening word. Drawing
 * moves the light to the origin and turns its direction onto +x, so the helpers work along the x
 * axis alone. They use immediate-mode GL and need a current context.
 */
#include "jrxkit/core/scene/Light.h"

#include <algorithm>
#include <cmath>

#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/math/VectorZero.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/StreamVectors.h"

namespace jrx {

namespace {

// 1-based positions in gLightKeywords; both must keep the same order. First come the items, then
// the block's opening and closing words, then the values of TYPE.
enum ELightFileWord {
    kLightName = 1,
    kEnabled,
    kShadows,
    kIntensity,
    kLightPosition,
    kLightColor,
    kFullRad,
    kEndRad,
    kDirection,
    kType,
    kLightCutoff,
    kLightCutoff2,
    kLight,
    kEndOfLight,
    kOmniWord,
    kParallelWord,
    kSpotWord,
    kOmniFlareWord,
};

SKeywordTable<18> gLightKeywords({"NAME", "ENABLED", "SHADOWS", "INTENSITY", "POSITION", "COLOR", "FULL_RAD", "END_RAD",
                                  "DIRECTION", "TYPE", "CUTOFF", "CUTOFF2", "LIGHT", "END_OF_LIGHT", "OMNI", "PARALLEL",
                                  "SPOT", "OMNIFLARE"});

// The type word of each light type 1-4.
const int kLightTypeWords[5] = {0, kSpotWord, kParallelWord, kOmniWord, kOmniFlareWord};

int TypeOfWord(int word)
{
    // Starts at the first real type, so the 0 placeholder at index 0 is never matched. For
    // example, OMNI is word 15 and is found at Light::kOmni.
    for (int type = Light::kSpot; type <= Light::kOmniFlare; ++type)
        if (kLightTypeWords[type] == word) return type;
    return -1;
}

bool ReadFloats(CLoadStream& stream, float* values, int count) { return stream.ReadFloats(values, count) == count; }

// A boolean that the input holds: ReadBool alone cannot tell the end of
// input from "FALSE". Text streams empty their token at the end; binary ones
// keep the keyword's, so they are asked before the read.
bool ReadFlag(CLoadStream& stream, bool& value)
{
    const bool ended = stream.AtEnd();
    // `value` is overwritten even when the result is false.
    value = stream.ReadBool();
    return !ended && stream.GetToken() && *stream.GetToken();
}

// --- drawing -------------------------------------------------------------------

void Vertex(const SVec3& v) { glVertex3f(v.x, v.y, v.z); }

// Opens and closes its own primitive, as Circle does, so neither may be called between glBegin and
// glEnd.
void Line(const SVec3& a, const SVec3& b)
{
    glBegin(GL_LINES);
    Vertex(a);
    Vertex(b);
    glEnd();
}

// A circle of `radius` around `centre` in the plane spanned by `u` and `v`.
void Circle(const SVec3& centre, const SVec3& u, const SVec3& v, float radius)
{
    // `u` and `v` must be perpendicular unit vectors, or the outline becomes an ellipse. The line
    // loop closes itself, so the first point is not repeated.
    const int n = Light::CirclePoints(radius);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i) {
        const float angle = 2.0f * kPi * float(i) / float(n);
        const float c = radius * std::cos(angle);
        const float s = radius * std::sin(angle);
        glVertex3f(centre.x + c * u.x + s * v.x, centre.y + c * u.y + s * v.y, centre.z + c * u.z + s * v.z);
    }
    glEnd();
}

const SVec3 kOrigin{0.0f, 0.0f, 0.0f};
const SVec3 kAxisX{1.0f, 0.0f, 0.0f};
const SVec3 kAxisY{0.0f, 1.0f, 0.0f};
const SVec3 kAxisZ{0.0f, 0.0f, 1.0f};

// (length, 0, 0) turned by `degrees` about `axis`. A zero axis, which the
// cone edges meet for a direction along x, falls back to `fallback`.
SVec3 TurnedXAxis(float length, float degrees, SVec3 axis, const SVec3& fallback)
{
    if (IsZero(axis)) axis = fallback;
    // The rotation gets a unit axis, as the axes passed in have the length of the direction's y-z
    // part.
    axis.SetLength(1.0f);
    SVec3 turned;
    SVec3{length, 0.0f, 0.0f}.RotateAroundAxis(axis, degrees * kRadiansPerDegree, turned);
    return turned;
}

}  // namespace

CMemoryStats& Light::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(Light)), "Light");
    return stats;
}

// The opening word is kept apart from the body, so code that has already dealt with it can go
// straight to SaveBody, just as LoadBody skips it on reading.
int Light::Save(CSaveStream& stream) const
{
    gLightKeywords.Install(stream);
    stream.WriteKeywordLine(kLight);
    return SaveBody(stream);
}

int Light::SaveBody(CSaveStream& stream) const
{
    gLightKeywords.Install(stream);
    stream.IndentIn();
    stream.WriteKeywordQuotedLine(kLightName, name.CStr());
    stream.WriteKeywordBoolLine(kEnabled, enabled);
    stream.WriteKeywordBoolLine(kShadows, shadows);
    stream.WriteKeywordFloatLine(kIntensity, intensity);
    stream.WriteKeywordFloat3Line(kLightPosition, position.x, position.y, position.z);
    stream.WriteKeywordFloat3Line(kLightColor, color[0], color[1], color[2]);
    stream.WriteKeywordFloatLine(kFullRad, fullRadius);
    stream.WriteKeywordFloatLine(kEndRad, endRadius);
    stream.WriteKeywordFloat3Line(kDirection, direction.x, direction.y, direction.z);
    stream.WriteKeyword(kType);
    // Guards the index into kLightTypeWords. By now the items up to the word TYPE are in the
    // stream, so -1 means an unfinished block; only the indentation is restored.
    if (type < kSpot || type > kOmniFlare) {
        stream.IndentOut();
        return -1;
    }
    stream.WriteKeyword(kLightTypeWords[type]);
    stream.EndLine();
    stream.WriteKeywordFloatLine(kLightCutoff, cutoff);
    stream.WriteKeywordFloatLine(kLightCutoff2, cutoff2);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfLight);
    return 0;
}

int Light::Load(CLoadStream& stream)
{
    gLightKeywords.Install(stream);
    if (stream.ReadKeyword() != kLight) return -1;
    return LoadBody(stream);
}

// Items may come in any order; a repeated one wins over the earlier, and a missing one leaves its
// field alone. After -1 the values already read stay in the light.
int Light::LoadBody(CLoadStream& stream)
{
    gLightKeywords.Install(stream);
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == kEndOfLight) return 0;
        if (LoadItem(stream, keyword) != 0) return -1;
    }
}

// Reads the values of one item; -1 for a keyword of no item or values the
// input does not hold.
int Light::LoadItem(CLoadStream& stream, int keyword)
{
    bool failed = false;
    switch (keyword) {
    case kLightName: {
        const char* text = stream.ReadString();
        // A null string is a failure only at the end of the input; elsewhere it is handed to the
        // name.
        if (!text && stream.AtEnd()) return -1;
        name.Assign(text);
        return 0;
    }
    case kEnabled: return ReadFlag(stream, enabled) ? 0 : -1;
    case kShadows: return ReadFlag(stream, shadows) ? 0 : -1;
    case kIntensity: intensity = stream.ReadFloat(&failed); break;
    case kLightPosition: return ReadVec3(stream, position) ? 0 : -1;
    case kLightColor: return ReadFloats(stream, color, 3) ? 0 : -1;
    case kFullRad: fullRadius = stream.ReadFloat(&failed); break;
    case kEndRad: endRadius = stream.ReadFloat(&failed); break;
    case kDirection: return ReadVec3(stream, direction) ? 0 : -1;
    // An unknown word leaves type at -1, and SaveBody then refuses the light.
    case kType: type = TypeOfWord(stream.ReadKeyword()); return type == -1 ? -1 : 0;
    case kLightCutoff: cutoff = stream.ReadFloat(&failed); break;
    case kLightCutoff2: cutoff2 = stream.ReadFloat(&failed); break;
    default: return -1;
    }
    return failed ? -1 : 0;
}

int Light::CirclePoints(float radius)
{
    // One more point for each 25 units of radius: 510 gives 20.4, hence 4 + 20 = 24 points.
    const float steps = radius * 0.04f;
    // NaN and negative radii take the least, huge ones the most.
    if (!(steps >= 0.0f)) return 4;
    // Compared as floats before the conversion below, because turning a float too large for int
    // into one is undefined.
    if (steps >= float(kMaxCirclePoints - 4)) return kMaxCirclePoints;
    return 4 + int(std::floor(steps));
}

void Light::Draw() const
{
    // The pushed matrix carries the light's placement for all helpers and is popped at the end, so
    // the caller's matrix survives.
    glPushMatrix();
    glColor3f(color[0], color[1], color[2]);
    glTranslatef(position.x, position.y, position.z);
    // The cross product of +x with the direction: +x is turned onto it.
    const SVec3 axis{0.0f, -direction.z, direction.y};
    // acos gives the angle to +x if the direction has unit length; the clamp keeps a rounding
    // excess such as 1.0000001 from yielding NaN. Direction (0, 1, 0) gives axis (0, 0, 1) and 90
    // degrees.
    if (!IsZero(axis))
        glRotatef(std::acos(std::clamp(direction.x, -1.0f, 1.0f)) / kRadiansPerDegree, axis.x, axis.y, axis.z);
    // The arrow is an addition: a parallel light also gets the ranges chosen by its cutoffs.
    if (type == kParallel) DrawParallelArrow();
    // Two cutoffs of exactly 180 mean light in all directions, for which a cone cannot be drawn.
    if ((cutoff == 180.0f && cutoff2 == 180.0f) || type == kOmni)
        DrawOmniRanges();
    else
        DrawSpotRanges();
    glPopMatrix();
}

void Light::DrawParallelArrow() const
{
    // A light 500 units from the origin gets its tip at 1500, so if it points at the origin, the
    // arrow runs 1000 units past it.
    const float tip = position.Length() + 1000.0f;
    const float base = tip - 20.0f;
    const SVec3 ring[4] = {{base, 10.0f, 0.0f}, {base, 0.0f, 10.0f}, {base, -10.0f, 0.0f}, {base, 0.0f, -10.0f}};
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(tip, 0.0f, 0.0f);
    // The fifth step returns to ring[0] and closes the cone.
    for (int i = 0; i <= 4; ++i) Vertex(ring[i % 4]);
    glEnd();
    glBegin(GL_TRIANGLE_STRIP);
    // A strip needs the corners in zigzag order; 0, 1, 2, 3 would overlap itself and leave part of
    // the square open.
    for (const int i : {0, 1, 3, 2}) Vertex(ring[i]);
    glEnd();
    Line(kOrigin, {tip, 0.0f, 0.0f});
}

void Light::DrawOmniRanges() const
{
    const SVec3 axes[3] = {kAxisX, kAxisY, kAxisZ};
    for (const SVec3& a : axes) {
        SVec3 from = a, to = a;
        from *= -endRadius;
        to *= endRadius;
        Line(from, to);
    }
    // The x-y plane, then turned 90 degrees about x, then a further 90 about y.
    glPushMatrix();
    for (int plane = 0; plane < 3; ++plane) {
        if (plane == 1) glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        // The turns accumulate: on top of the first one, this brings the circles into the y-z
        // plane, after x-y and x-z.
        if (plane == 2) glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
        Circle(kOrigin, kAxisX, kAxisY, fullRadius);
        Circle(kOrigin, kAxisX, kAxisY, endRadius);
    }
    glPopMatrix();
}

void Light::DrawSpotRanges() const
{
    Line(kOrigin, {endRadius, 0.0f, 0.0f});
    // The cutoffs are angles in degrees from the axis to the cone's edge, so tan gives the cone's
    // radius per unit of distance: 45 degrees at distance 100 is a radius of 100.
    const float outer = std::tan(cutoff2 * kRadiansPerDegree);
    const float inner = std::tan(cutoff * kRadiansPerDegree);
    for (const float x : {endRadius, fullRadius}) {
        const float half = outer * x;
        Line({x, -half, 0.0f}, {x, half, 0.0f});
        Line({x, 0.0f, -half}, {x, 0.0f, half});
    }
    // The two axes are perpendicular to x and to each other, which spaces the four edges of a cone
    // evenly around it. For a direction along x both vanish, and the fallbacks are perpendicular
    // in the same way.
    const SVec3 turnAxes[2] = {{0.0f, -direction.z, direction.y}, {0.0f, direction.y, direction.z}};
    const SVec3 fallbacks[2] = {kAxisZ, kAxisY};
    // The second cone gets edges only when it is wider than the first.
    const int angleCount = cutoff2 > cutoff ? 2 : 1;
    for (int a = 0; a < angleCount; ++a) {
        const float angle = a == 0 ? cutoff : cutoff2;
        // Dividing by the cosine makes a slanted edge end at x = endRadius, on the circle drawn
        // there: at 60 degrees and endRadius 100 the edge is 200 long.
        const float length = endRadius / std::cos(angle * kRadiansPerDegree);
        for (int k = 0; k < 2; ++k)
            for (const float sign : {1.0f, -1.0f})
                Line(kOrigin, TurnedXAxis(length, sign * angle, turnAxes[k], fallbacks[k]));
    }
    // Circles across the axis.
    for (const float d : {endRadius, fullRadius}) {
        Circle({d, 0.0f, 0.0f}, kAxisY, kAxisZ, outer * d);
        Circle({d, 0.0f, 0.0f}, kAxisY, kAxisZ, inner * d);
    }
}

}  // namespace jrx
