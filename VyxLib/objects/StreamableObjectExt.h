#pragma once
// CStreamableObjectExt: an object of the object model that writes itself,
// with its properties and child objects, to an object-tree file and reads
// such a file back. The base writes the frame of the format and accepts no
// property entry and no child; concrete classes override the entry and
// child operations (ReadProperty, ReadChildObject, WritePropertyEntries,
// GetChildCount, GetChild).
//
// Object-tree file: a keyword text file of the load and save streams
// (blank-separated tokens, CR LF line ends, strings in double quotes with
// '"' and '\' escaped by '\'). For an object at indentation d (0 for the
// top object):
//   #!TXT##                        stream header, type name empty
//   HEADER "text"                  only when there is a header text (top)
//   OBJECT "class name"            d
//     PROPERTIES                   d + 2, always written
//       ...entries...              d + 4
//     END_OF_PROPERTIES            d + 2
//     OBJECTS                      d + 2, only with children
//       ...children, as OBJECT...  d + 4
//     END_OF_OBJECTS               d + 2
//   END_OF_OBJECT                  d
// The reader accepts a missing HEADER line and a missing PROPERTIES or
// OBJECTS block; the class named after OBJECT must be one the object is a
// kind of.
//
// Results: negative values are failures and stop the operation that sees
// them; 0 or positive values are success. Main thread only.
#include <cstdint>

#include "VyxLib/objects/ClassIdentity.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CStreamableObjectExt : public CClassIdentity {
public:
    CStreamableObjectExt() = default;
    CStreamableObjectExt(const CStreamableObjectExt&) = delete;
    CStreamableObjectExt& operator=(const CStreamableObjectExt&) = delete;
    virtual ~CStreamableObjectExt() = default;

    // "CStreamableObjectExt"; kind of "CStreamableObjectExt".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;

    // Reads the object from `fileName` of the global file system: 0, or -1
    // when the file cannot be opened, its object header names a class this
    // object is not a kind of, a block or entry is refused, or the file ends
    // before END_OF_OBJECT. A header text in the file is read and dropped.
    virtual int32_t LoadFromFile(const char* fileName);
    // Writes the object to `fileName` of the global file system, creating
    // the missing folders first: a binary stream with `binary`, `streamMode`
    // handed to the save stream. Without `headerText` GetHeaderText gives
    // it; a null text writes no HEADER line. The file is written beside the
    // target and renamed over it, so a failure keeps the file saved before.
    // 0, the first negative result of the writing, or -1 when the file
    // cannot be created or replaced.
    virtual int32_t SaveToFile(const char* fileName, const char* headerText, bool binary, bool streamMode);
    // One object from its OBJECT line (optional: a missing header is put
    // back) to END_OF_OBJECT: 0 or the first negative result.
    virtual int32_t ReadObject(jrx::CLoadStream& stream);
    // The object's lines at the stream's indentation: 0 or the first
    // negative result.
    virtual int32_t WriteObject(jrx::CSaveStream& stream);
    // "OBJECT" and a class name: 1 when this object is a kind of the class,
    // -1 otherwise or at the end of the input.
    virtual int32_t ReadObjectHeader(jrx::CLoadStream& stream);
    // The header text written after the stream header, or null (the base).
    // `text` may hold it.
    virtual const char* GetHeaderText(tvk::CString& text);
    // The PROPERTIES block: 0 when the next token does not open one (it is
    // put back), 1 when the block was read, -1 when an entry is refused or
    // the input ends inside it.
    virtual int32_t ReadProperties(jrx::CLoadStream& stream);
    // The OBJECTS block, as ReadProperties; a child's negative result is
    // answered unchanged.
    virtual int32_t ReadObjects(jrx::CLoadStream& stream);
    virtual int32_t WriteProperties(jrx::CSaveStream& stream);
    // Nothing and 0 without children.
    virtual int32_t WriteObjects(jrx::CSaveStream& stream);
    // WriteObject of every child in order, stopping at a negative result.
    virtual int32_t WriteChildObjects(jrx::CSaveStream& stream);
    // One property entry, resp. child object, at the stream's position:
    // positive when accepted, 0 when refused (the base refuses everything).
    virtual int32_t ReadProperty(jrx::CLoadStream& stream);
    virtual int32_t ReadChildObject(jrx::CLoadStream& stream);
    // 1 when the next token is END_OF_OBJECT, else -1.
    virtual int32_t ReadEndOfObject(jrx::CLoadStream& stream);
    // The entries between PROPERTIES and END_OF_PROPERTIES; none here (0).
    virtual int32_t WritePropertyEntries(jrx::CSaveStream& stream);
    virtual int32_t WriteObjectHeader(jrx::CSaveStream& stream);
    virtual int32_t WriteEndOfObject(jrx::CSaveStream& stream);
    virtual int32_t GetChildCount();
    // Null outside 0 .. GetChildCount() - 1 (always, here).
    virtual CStreamableObjectExt* GetChild(int32_t index);
};
