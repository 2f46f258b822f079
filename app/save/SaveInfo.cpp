/*
 * Converts save descriptions to and from their keyword block, orders and compares them, and
 * derives archive names. Read notes the fields it met as bits, and TakeMissing uses those bits to
 * fill the gaps from another entry. The two forms of the display name are brought in line at the
 * edges: Read decodes at the end of a block, Write encodes before its first line, and comparisons
 * use the wide form.
 */
#include "app/save/SaveInfo.h"

#include <cstring>

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/strings/TextOps.h"

namespace {

// The values start at 1 and follow the order of kSaveKeywordNames, so a keyword must be added at
// the same place in both. They also serve as bit positions in `met`.
enum EInfoKeyword {
    kwSaveInfo = 1,
    kwEndOfSaveInfo,
    kwSaveName,
    kwRealTime,
    kwGameTime,
    kwFileName,
    kwFileNameNumber,
    kwSaveType,
};

const char* const kSaveKeywordNames[] = {"SAVE_INFO", "END_OF_SAVE_INFO", "NAME",     "REAL_TIME", "GAME_TIME",
                                         "FILENAME",  "FILENAME_NUMBER",  "SAVE_TYPE"};
jrx::SKeywordTable<8> saveKeywords(kSaveKeywordNames);

// The number fields in file order, for reading and writing alike.
struct SSaveNumberField {
    EInfoKeyword keyword;
    int32_t SSaveInfo::*field;
};

// Read and TakeMissing loop over this table, while Write names each field itself. A new number
// field therefore needs a row here, a keyword and a line in Write.
constexpr SSaveNumberField kSaveNumberFields[] = {
    {kwRealTime, &SSaveInfo::realTime},
    {kwGameTime, &SSaveInfo::gameTime},
    {kwFileNameNumber, &SSaveInfo::fileNameNumber},
    {kwSaveType, &SSaveInfo::saveType},
};

// The string of a keyword; false when the input ends first.
bool ReadText(jrx::CLoadStream& stream, tvk::CString& target)
{
    const char* text = stream.ReadString();
    if (!text) return false;
    target.Assign(text);
    return true;
}

// kwSaveName is 3, so its bit is 1 << 3 = 8. The ids end at 8, well within the 32 bits.
uint32_t FieldBit(int keyword) { return uint32_t{1} << keyword; }

bool IsPlainUnit(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

}  // namespace

int SSaveInfo::Read(jrx::CLoadStream& stream, uint32_t* met)
{
    saveKeywords.Install(stream);
    if (stream.ReadKeyword() != kwSaveInfo) return -1;
    for (;;) {
        const int id = stream.ReadKeyword();
        // Bits are only added, so the caller must start from 0 for a fresh block. The end keyword
        // sets its bit as well, which TakeMissing doesn't look at.
        if (met && id > 0) *met |= FieldBit(id);
        switch (id) {
        // The wide name is rebuilt only here: after a -1 the encoded name may be new while the
        // wide text has not been decoded from it.
        case kwEndOfSaveInfo: name.DecodeWide(); return 0;
        case kwSaveName:
            if (!ReadText(stream, name.GetEncoded())) return -1;
            continue;
        case kwFileName:
            if (!ReadText(stream, fileName)) return -1;
            continue;
        default: break;
        }
        const SSaveNumberField* number = nullptr;
        for (const SSaveNumberField& field : kSaveNumberFields)
            if (field.keyword == id) number = &field;
        // A second SAVE_INFO inside a block also ends here, since it has no row in the table.
        if (!number) return -1;
        bool failed = false;
        this->*number->field = stream.ReadInt(&failed);
        if (failed) return -1;
    }
}

void SSaveInfo::TakeMissing(const SSaveInfo& previous, uint32_t met)
{
    if (!(met & FieldBit(kwSaveName))) name = previous.name;
    if (!(met & FieldBit(kwFileName))) fileName = previous.fileName;
    for (const SSaveNumberField& field : kSaveNumberFields)
        if (!(met & FieldBit(field.keyword))) this->*field.field = previous.*field.field;
}

void SSaveInfo::Write(jrx::CSaveStream& stream)
{
    name.EncodeWide();
    saveKeywords.Install(stream);
    stream.WriteKeywordLine(kwSaveInfo);
    stream.IndentIn();
    stream.WriteKeywordStringLine(kwSaveName, name.GetEncoded());
    stream.WriteKeywordIntLine(kwRealTime, realTime);
    stream.WriteKeywordIntLine(kwGameTime, gameTime);
    stream.WriteKeywordStringLine(kwFileName, fileName);
    stream.WriteKeywordIntLine(kwFileNameNumber, fileNameNumber);
    stream.WriteKeywordIntLine(kwSaveType, saveType);
    stream.IndentOut();
    stream.WriteKeywordLine(kwEndOfSaveInfo);
}

bool SSaveInfo::HasUsableFileName() const
{
    const char* text = fileName.CStr();
    // Dots count only when they are the whole name: ".." is refused and "a..b" passes, while "a/b"
    // and "C:x" fail the search below.
    if (!*text || !std::strcmp(text, ".") || !std::strcmp(text, "..") || fileNameNumber < 0) return false;
    return std::strpbrk(text, "/\\:") == nullptr;
}

tvk::CString SSaveInfo::GetArchivePath(const tvk::CString& folder) const
{
    tvk::CString path;
    // An unreadable archive keeps its name as found, with no extension added. Otherwise the base
    // name "Camp" gives "Camp.vfs" with number 0 and "Camp#2.vfs" with number 2.
    if (IsUnreadable())
        path.Format("%s%s", folder.CStr(), unreadableArchive.CStr());
    else if (fileNameNumber != 0)
        path.Format("%s%s#%d.vfs", folder.CStr(), fileName.CStr(), fileNameNumber);
    else
        path.Format("%s%s.vfs", folder.CStr(), fileName.CStr());
    return path;
}

bool SSaveInfo::Less(const SSaveInfo& a, const SSaveInfo& b, int32_t kind)
{
    // Names decide only when the first key ties, and equal names give false both ways, as a sort
    // needs. Both times compare with >, so a game time of 500 comes before 300.
    const auto byName = [&] { return a.name.GetWide().Compare(b.name.GetWide().CStr()) < 0; };
    switch (kind) {
    case sskByType: return a.saveType != b.saveType ? a.saveType < b.saveType : byName();
    case sskByName: return byName();
    case sskByGameTime: return a.gameTime != b.gameTime ? a.gameTime > b.gameTime : byName();
    case sskByRealTime: return a.realTime != b.realTime ? a.realTime > b.realTime : byName();
    default: return false;
    }
}

bool SSaveInfo::SameName(const SSaveInfo& other) const
{
    const tvk::CWString& a = name.GetWide();
    const tvk::CWString& b = other.name.GetWide();
    if (a.GetLength() != b.GetLength()) return false;
    for (size_t i = 0; i < a.GetLength(); ++i)
        if (tvk::ToLowerAscii(a.CStr()[i]) != tvk::ToLowerAscii(b.CStr()[i])) return false;
    return true;
}

void MakeFileName(const tvk::CMLString& name, tvk::CString& out)
{
    const tvk::CWString& wide = name.GetWide();
    for (size_t i = 0; i < wide.GetLength(); ++i) {
        const char16_t unit = wide.CStr()[i];
        // Different names can give the same result: "A-1" and "A 1" both become "A_1". A character
        // stored as a surrogate pair gives two underscores.
        out.AppendChar(IsPlainUnit(unit) ? static_cast<char>(unit) : '_');
    }
}
