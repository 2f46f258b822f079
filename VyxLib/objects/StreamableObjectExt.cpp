/*
 * Saves and loads an object tree as nested keyword blocks. An object is an OBJECT line with its
 * class name, a PROPERTIES block, an OBJECTS block when it has children, and END_OF_OBJECT; a file
 * may put a HEADER line in front. ReadObject and WriteObject fix this order and call virtual steps
 * that derived classes fill in. A negative answer means failure and ends the work at once. The
 * keyword tables are shared by all objects, so each step installs its own before it touches a
 * keyword.
 */
#include "VyxLib/objects/StreamableObjectExt.h"

#include <memory>

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// Each step installs the one table it needs: a property entry or a child
// may install tables of its own between the keywords of a block.
jrx::SKeywordTable<1> headerKeywords({"HEADER"});
jrx::SKeywordTable<1> objectKeywords({"OBJECT"});
jrx::SKeywordTable<1> endOfObjectKeywords({"END_OF_OBJECT"});
jrx::SKeywordTable<2> propertiesKeywords({"PROPERTIES", "END_OF_PROPERTIES"});
jrx::SKeywordTable<2> objectsKeywords({"OBJECTS", "END_OF_OBJECTS"});
// Keyword ids count from 1 in table order, so the closing word of both two-word tables is 2.
constexpr int kOpenBlock = 1, kCloseBlock = 2;

using EntryReader = int32_t (CStreamableObjectExt::*)(jrx::CLoadStream&);

// A block of entries between its two keywords. 0 when the block does not
// start here (the token is put back), 1 when it was read, -1 at the end of
// the input or for an entry answering 0; a negative entry answer is passed
// on with `passFailures`, else it becomes -1.
int32_t ReadBlock(CStreamableObjectExt& object, jrx::CLoadStream& stream, jrx::SKeywordTable<2>& keywords,
                  EntryReader readEntry, bool passFailures)
{
    keywords.Install(stream);
    if (stream.ReadKeyword() != kOpenBlock) {
        stream.UnreadToken();
        return 0;
    }
    for (;;) {
        const int id = stream.ReadKeyword();
        if (id == kCloseBlock) return 1;
        // Checked before putting the token back, or a truncated block would be offered to the
        // entry reader.
        if (stream.EndOfInput(id)) return -1;
        stream.UnreadToken();
        const int32_t answer = (object.*readEntry)(stream);
        // An entry reader must answer above 0. With passFailures -3 stays -3 and 0 becomes -1;
        // without it both become -1. ReadObject answers 0 on success, so a ReadChildObject
        // override cannot simply return that answer.
        if (answer <= 0) return answer < 0 && passFailures ? answer : -1;
        // The entry may have left another table installed, in which the closing word is unknown.
        keywords.Install(stream);
    }
}

// Writes a block's keywords around `writeEntries`; its negative result
// stops the block.
template <class WriteEntries>
int32_t WriteBlock(jrx::CSaveStream& stream, jrx::SKeywordTable<2>& keywords, const WriteEntries& writeEntries)
{
    keywords.Install(stream);
    stream.WriteKeywordLine(kOpenBlock);
    stream.IndentIn();
    const int32_t result = writeEntries();
    if (result < 0) return result;
    stream.IndentOut();
    // A written child ends with the END_OF_OBJECT table installed, which has no id 2.
    keywords.Install(stream);
    stream.WriteKeywordLine(kCloseBlock);
    return result;
}

}  // namespace

const char* CStreamableObjectExt::GetClassName() const { return "CStreamableObjectExt"; }

bool CStreamableObjectExt::IsKindOf(const char* name) const { return IsNameInList(name, {"CStreamableObjectExt"}); }

int32_t CStreamableObjectExt::LoadFromFile(const char* fileName)
{
    if (!fileName) return -1;
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, fileName));
    if (!stream) return -1;
    headerKeywords.Install(*stream);
    if (stream->ReadKeyword() == 1) {
        stream->ReadString();
    } else {
        stream->UnreadToken();
    }
    // Checks the class before anything is loaded into this object. ReadObject then tries for a
    // header again, finds the next keyword instead and puts it back.
    const int32_t header = ReadObjectHeader(*stream);
    if (header < 0) return header;
    return ReadObject(*stream);
}

int32_t CStreamableObjectExt::SaveToFile(const char* fileName, const char* headerText, bool binary, bool streamMode)
{
    tvk::CVirtualFileSystem* fileSystem = tvk::GetGlobalFileSystem();
    if (!fileSystem || !fileName || !*fileName) return -1;
    const tvk::CString folder = tvk::GetPathDirectory(fileName);
    if (folder.GetLength() > 0) fileSystem->MakePath(folder.CStr());
    // Gives a GetHeaderText override somewhere to keep its text; it must live until the stream has
    // been written.
    tvk::CString ownHeader;
    if (!headerText) headerText = GetHeaderText(ownHeader);
    // Kept outside the lambda so the object's own code survives: -4 from WriteObject is returned
    // as -4, while a failure of the save alone gives -1.
    int32_t written = 0;
    const int saved = jrx::SaveStreamWhole(
        fileSystem, fileName, binary,
        [&](jrx::CSaveStream& stream) {
            stream.WriteHeader("");
            if (headerText) {
                headerKeywords.Install(stream);
                stream.WriteKeywordQuotedLine(1, headerText);
            }
            written = WriteObject(stream);
            return written;
        },
        streamMode);
    if (written < 0) return written;
    return saved < 0 ? -1 : 0;
}

int32_t CStreamableObjectExt::ReadObject(jrx::CLoadStream& stream)
{
    // The top object's header was read before; a child's is read here.
    if (ReadObjectHeader(stream) < 0) stream.UnreadToken();
    // 0 for an absent block and 1 for one that was read both let loading go on.
    const int32_t properties = ReadProperties(stream);
    if (properties < 0) return properties;
    const int32_t objects = ReadObjects(stream);
    if (objects < 0) return objects;
    const int32_t end = ReadEndOfObject(stream);
    return end < 0 ? end : 0;
}

int32_t CStreamableObjectExt::WriteObject(jrx::CSaveStream& stream)
{
    int32_t result = WriteObjectHeader(stream);
    if (result < 0) return result;
    stream.IndentIn();
    result = WriteProperties(stream);
    if (result < 0) return result;
    result = WriteObjects(stream);
    if (result < 0) return result;
    stream.IndentOut();
    result = WriteEndOfObject(stream);
    return result < 0 ? result : 0;
}

int32_t CStreamableObjectExt::ReadObjectHeader(jrx::CLoadStream& stream)
{
    objectKeywords.Install(stream);
    if (stream.ReadKeyword() != 1) return -1;
    const char* className = stream.ReadString();
    // A derived class has to know its own GetClassName in IsKindOf, since that is the name
    // WriteObjectHeader stores; otherwise its saved files are refused here.
    return className && IsKindOf(className) ? 1 : -1;
}

const char* CStreamableObjectExt::GetHeaderText(tvk::CString&) { return nullptr; }

int32_t CStreamableObjectExt::ReadProperties(jrx::CLoadStream& stream)
{
    return ReadBlock(*this, stream, propertiesKeywords, &CStreamableObjectExt::ReadProperty, false);
}

int32_t CStreamableObjectExt::ReadObjects(jrx::CLoadStream& stream)
{
    return ReadBlock(*this, stream, objectsKeywords, &CStreamableObjectExt::ReadChildObject, true);
}

int32_t CStreamableObjectExt::WriteProperties(jrx::CSaveStream& stream)
{
    return WriteBlock(stream, propertiesKeywords, [&] { return WritePropertyEntries(stream); });
}

int32_t CStreamableObjectExt::WriteObjects(jrx::CSaveStream& stream)
{
    // ReadObjects accepts the missing block. The PROPERTIES block, by contrast, is written even
    // when empty.
    if (GetChildCount() == 0) return 0;
    return WriteBlock(stream, objectsKeywords, [&] { return WriteChildObjects(stream); });
}

int32_t CStreamableObjectExt::WriteChildObjects(jrx::CSaveStream& stream)
{
    // Null children are skipped, so the block can hold fewer objects than count.
    const int32_t count = GetChildCount();
    for (int32_t i = 0; i < count; ++i)
        if (CStreamableObjectExt* child = GetChild(i)) {
            const int32_t result = child->WriteObject(stream);
            if (result < 0) return result;
        }
    return 0;
}

// ReadBlock turns this 0 into -1, so the base loads only an empty PROPERTIES block; a class with
// properties overrides it together with WritePropertyEntries.
int32_t CStreamableObjectExt::ReadProperty(jrx::CLoadStream&) { return 0; }

// Likewise, an OBJECTS block with entries fails to load unless a derived class overrides this to
// create and read the child.
int32_t CStreamableObjectExt::ReadChildObject(jrx::CLoadStream&) { return 0; }

int32_t CStreamableObjectExt::ReadEndOfObject(jrx::CLoadStream& stream)
{
    endOfObjectKeywords.Install(stream);
    return stream.ReadKeyword() == 1 ? 1 : -1;
}

int32_t CStreamableObjectExt::WritePropertyEntries(jrx::CSaveStream&) { return 0; }

int32_t CStreamableObjectExt::WriteObjectHeader(jrx::CSaveStream& stream)
{
    objectKeywords.Install(stream);
    stream.WriteKeywordQuotedLine(1, GetClassName());
    return 0;
}

int32_t CStreamableObjectExt::WriteEndOfObject(jrx::CSaveStream& stream)
{
    endOfObjectKeywords.Install(stream);
    stream.WriteKeywordLine(1);
    return 0;
}

int32_t CStreamableObjectExt::GetChildCount() { return 0; }

CStreamableObjectExt* CStreamableObjectExt::GetChild(int32_t) { return nullptr; }
