/*
 * Turns system colours into the fractions a canvas stores and compares two canvases list by list,
 * colours to within 1e-5 and vertex positions exactly.
 */
#include "jrxkit/gui/tests/controls/ControlFixture.h"

#include "platform/SystemColors.h"

namespace guitest {

jrx::Canvas::SColor SystemColour(int index)
{
    const plat::SColorBytes c = plat::GetSysColor(index);
    // Byte 255 becomes 1.0 and 128 about 0.502.
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

void ExpectSameCanvas(const jrx::Canvas& actual, const jrx::Canvas& expected)
{
    // A mismatch leaves this helper before the loop can index past the shorter canvas, but the
    // calling test carries on.
    ASSERT_EQ(actual.GetListCount(), expected.GetListCount());
    for (int i = 0; i < actual.GetListCount(); ++i) {
        SCOPED_TRACE("list " + std::to_string(i));
        const jrx::Canvas::SList& a = actual.GetList(i);
        const jrx::Canvas::SList& e = expected.GetList(i);
        EXPECT_NEAR(a.color.r, e.color.r, 1e-5f);
        EXPECT_NEAR(a.color.g, e.color.g, 1e-5f);
        EXPECT_NEAR(a.color.b, e.color.b, 1e-5f);
        ASSERT_EQ(a.vertexCount, e.vertexCount);
        for (int v = 0; v < a.vertexCount; ++v) {
            SCOPED_TRACE("vertex " + std::to_string(v));
            EXPECT_EQ(a.vertices[v].x, e.vertices[v].x);
            EXPECT_EQ(a.vertices[v].y, e.vertices[v].y);
            EXPECT_EQ(a.vertices[v].z, e.vertices[v].z);
        }
    }
}

}  // namespace guitest
