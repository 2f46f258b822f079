#pragma once
// The word that opens a pointer entry of a save: "PTR" and its value, for
// the battle's records that take a pointer entry apart themselves.
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/MDSItems.h"

// 0 with `present` set; -2 for another first token (pushed back, so that
// an order-tolerant record can offer it to its other fields), -1 at the end
// of the text or without a load stream.
inline int ReadPointerWord(jrx::CMDSArchive& archive, int& present)
{
    if (!archive.GetLoadStream()) return -1;
    if (!jrx::mds::TokenIs(archive.ReadToken(), "PTR")) {
        archive.UnreadToken();
        return -2;
    }
    bool failed = false;
    present = archive.GetLoadStream()->ReadInt(&failed);
    return failed ? -1 : 0;
}
