#include "anim/spatial/QuatMatrix.h"

namespace ZYMO {

// The textbook conversion of the conjugate is the transpose of the textbook
// conversion, which is the table of the header.
void QuatToMatrix(const jrx::SQuat& q, jrx::SMat4_4& out) { q.Conjugate().ToMatrix(out); }

jrx::SQuat QuatFromMatrix(const jrx::SMat4_4& m)
{
    jrx::SQuat q;
    q.FromMatrixTransposed(m);
    return q;
}

}  // namespace ZYMO
