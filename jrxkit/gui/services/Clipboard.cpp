/*
 * Copying overwrites one process-wide string, created on first use, which reading returns by
 * reference.
 */
#include "jrxkit/gui/services/Clipboard.h"

namespace {

std::string& Stored()
{
    static std::string text;
    return text;
}

}  // namespace

void CopyTextToClipboard(const std::string& text) { Stored() = text; }

const std::string& GetClipboardText() { return Stored(); }
