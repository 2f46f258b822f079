/*
 * Fills a request with defaults, so a caller sets only what differs.
 */
#include "VyxLib/effects/EffectRequest.h"

SEffectRequest::SEffectRequest() : kind(2), pointCount(2), power(50), lifetime(0), colourVariant(0), surfaceKind(0)
{
    for (jrx::SMat4_4& transform : transforms) transform.SetIdentity();
}
