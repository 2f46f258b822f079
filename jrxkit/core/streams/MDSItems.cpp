/*
 * Token tests, text decoding and the common start of container loads, used by the templates that
 * load fields. Each function takes the next token or number from the archive's load stream, so the
 * calls must follow the stored order. Failure comes back as a result or flag.
 */
#include "jrxkit/core/streams/MDSItems.h"

#include <cmath>
#include <cstring>

namespace jrx::mds {

bool TokenIs(const char* token, const char* text) { return token && std::strcmp(token, text) == 0; }

// The whole rest must match: "END_OF_Item" ends "Item", but "END_OF_Items" does not.
bool IsEndOf(const char* token, SMDSName name)
{
    static constexpr char kEndPrefix[] = "END_OF_";
    constexpr size_t kPrefixLength = sizeof kEndPrefix - 1;
    if (!token || std::strncmp(token, kEndPrefix, kPrefixLength) != 0) return false;
    return std::strcmp(token + kPrefixLength, name.Text()) == 0;
}

float ReadFiniteFloat(CLoadStream& load, bool& failed)
{
    const float value = load.ReadFloat(&failed);
    return std::isfinite(value) ? value : 0.0f;
}

bool ReadValueToken(CMDSArchive& archive, const char*& token)
{
    token = archive.ReadToken();
    return token != nullptr;
}

void DecodeInto(const char* token, tvk::CMLString& value)
{
    value.GetEncoded().Assign(token);
    if (value.GetEncoded().GetLength() > 0) value.DecodeWide();
}

void DecodeInto(const char* token, tvk::CWString& value)
{
    // Decoding goes through a fresh object, so nothing of an earlier value reaches the result.
    tvk::CMLString text;
    DecodeInto(token, text);
    value.AssignString(text.GetWide());
}

void DecodeInto(const char* token, std::u16string& value)
{
    tvk::CMLString text;
    DecodeInto(token, text);
    const tvk::CWString& wide = text.GetWide();
    value.assign(wide.CStr(), wide.GetLength());
}

int BeginContainer(CMDSArchive& archive, const char* context, SMDSName fieldName, const char* tag, int& count)
{
    CLoadStream* load = archive.GetLoadStream();
    if (!load) return -1;
    // An empty name still consumes one token here.
    if (const int result = _MDSLoad_CheckName(archive, context, archive.ReadToken(), fieldName)) return result;
    if (!TokenIs(archive.ReadToken(), tag)) return -4;
    bool failed = false;
    // A negative count passes, and the callers' loops then run zero times.
    count = load->ReadInt(&failed);
    return failed ? -1 : 0;
}

}  // namespace jrx::mds
