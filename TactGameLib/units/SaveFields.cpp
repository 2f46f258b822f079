/*
 * Reads and writes the "PTR" line that stands before a nested record, so that the held and the
 * made field steps share one format and one set of results.
 */
#include "TactGameLib/units/SaveFields.h"

#include "jrxkit/core/streams/LoadStream.h"

namespace tactsave::detail {

int ReadPointerLine(jrx::CMDSArchive& archive, bool& present)
{
    jrx::CLoadStream* load = archive.GetLoadStream();
    if (!load) return -1;
    if (!jrx::mds::TokenIs(archive.ReadToken(), "PTR")) {
        archive.UnreadToken();
        return -2;
    }
    bool failed = false;
    // Any number other than 1 counts as absent.
    present = load->ReadInt(&failed) == 1;
    return failed ? -1 : 0;
}

void WritePointerLine(jrx::CMDSArchive& archive, bool present)
{
    archive.WriteWord("PTR");
    archive.WriteInt(present ? 1 : 0);
    archive.EndLine();
}

}  // namespace tactsave::detail
