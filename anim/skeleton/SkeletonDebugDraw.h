#pragma once
// Where skeleton debug lines go: OpenGL in the game, a recorder in tests.
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

namespace ZYMO {

class CDebugLineSink {
public:
    virtual ~CDebugLineSink() = default;
    // A line in world coordinates in the colour (r, g, b) bytes.
    virtual void Line(const jrx::SVec3& from, const jrx::SVec3& to, uint8_t r, uint8_t g, uint8_t b) = 0;
};

// Immediate-mode lines. While it lives, lighting and 2D texturing are off
// (when they were on) and the matrix is pushed; both are restored when it
// ends. Needs a current GL context.
class CGLDebugLines : public CDebugLineSink {
public:
    CGLDebugLines();
    ~CGLDebugLines() override;
    CGLDebugLines(const CGLDebugLines&) = delete;
    CGLDebugLines& operator=(const CGLDebugLines&) = delete;

    void Line(const jrx::SVec3& from, const jrx::SVec3& to, uint8_t r, uint8_t g, uint8_t b) override;

private:
    bool lighting;
    bool texturing;
};

}  // namespace ZYMO
