#pragma once
// How the ragdoll file readers refuse a token they do not take: it goes back
// to the stream, so a keyword that ended a block is left to the caller.
#include "jrxkit/core/streams/LoadStream.h"

// Unreads the last token and returns -1, as every failed record does.
inline int RefuseToken(jrx::CLoadStream& stream)
{
    stream.UnreadToken();
    return -1;
}
