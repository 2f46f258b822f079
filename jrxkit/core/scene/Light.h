#pragma once
// jrx::Light: the description of one light source of a scene (memory-report
// name "Light"): its kind, position, direction, colour, intensity, the radii
// of full and fading light and the cone angles of a spot. The light node of
// the scene tree owns one, reads and writes it as a LIGHT block inside its
// node data and lets it draw its shape in the debug view.
//
// The LIGHT block, text or binary (keywords stored as names):
//   LIGHT
//     NAME "text"  ENABLED bool  SHADOWS bool  INTENSITY f
//     POSITION x y z  COLOR r g b  FULL_RAD f  END_RAD f
//     DIRECTION x y z  TYPE SPOT|PARALLEL|OMNI|OMNIFLARE
//     CUTOFF degrees  CUTOFF2 degrees
//   END_OF_LIGHT
// Main thread only.
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class CLoadStream;
class CSaveStream;

class Light {
public:
    enum EType { kNone = 0, kSpot = 1, kParallel = 2, kOmni = 3, kOmniFlare = 4 };

    // Everything 0, false or empty; intensity 1; type kNone.
    Light() = default;
    Light(const Light& other) = default;
    Light& operator=(const Light& other) = default;
    virtual ~Light() = default;

    // One row "Light" with the object's size (the name's text not counted).
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // A new light made by the copy constructor; the caller owns it.
    Light* Clone() const { return new Light(*this); }

    // Writes the LIGHT block. Returns 0; for a type outside 1-4 it stops
    // after the "TYPE" keyword and returns -1.
    int Save(CSaveStream& stream) const;
    // Reads a LIGHT block: 0 at "END_OF_LIGHT"; -1 when the first keyword is
    // not "LIGHT", for any keyword outside the block's table, an unknown type
    // word, or input that ends before the block does. Fields read before a
    // failure keep their new values; fields not named keep their old ones.
    int Load(CLoadStream& stream);
    // The block after its opening "LIGHT", for a container that writes and
    // reads the opener under its own keyword table (binary files store the
    // container's keyword ids, the light's body keyword names).
    int SaveBody(CSaveStream& stream) const;
    int LoadBody(CLoadStream& stream);

    // Draws the light's shape with immediate-mode lines in its colour under
    // the current model-view matrix (left as it was); texturing is expected
    // off. Needs a GL context.
    void Draw() const;

    // Points of the line loop that draws a circle of `radius`:
    // 4 + floor(radius * 0.04), at least 4 and at most kMaxCirclePoints (a
    // damaged radius must not make a debug view draw for ever).
    static int CirclePoints(float radius);
    static constexpr int kMaxCirclePoints = 4096;

    SVec3 position{0.0f, 0.0f, 0.0f};
    // Treated as a unit vector by the drawing.
    SVec3 direction{0.0f, 0.0f, 0.0f};
    float color[3] = {0.0f, 0.0f, 0.0f};
    float intensity = 1.0f;
    bool enabled = false;
    bool shadows = false;
    float fullRadius = 0.0f;  // radius of full light
    float endRadius = 0.0f;   // radius where the light ends
    float cutoff = 0.0f;      // inner cone angle of a spot, degrees
    float cutoff2 = 0.0f;     // outer cone angle, degrees
    tvk::CString name;
    int type = kNone;

private:
    int LoadItem(CLoadStream& stream, int keyword);
    void DrawParallelArrow() const;
    void DrawOmniRanges() const;
    void DrawSpotRanges() const;
};

}  // namespace jrx
