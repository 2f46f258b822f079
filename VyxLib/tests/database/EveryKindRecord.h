#pragma once
// A database record declaring a field of every kind the records use, with
// records nested by pointer, by value and in lists; shared by the record
// tests, the fuzz target and the benchmark of the record machinery.
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"

namespace dbtest {

struct SPart {
    tvk::CString file;
    float scale = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return db::DBRecord(this, flags, archive, "SPart", fieldName, objectFlags, jrx::MDSField("file", file),
                            jrx::MDSField("scale", scale));
    }
};

struct SElement {
    int value = 0;
    std::vector<float> weights;
    std::shared_ptr<SPart> part;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return db::DBRecord(this, flags, archive, "SElement", fieldName, objectFlags, jrx::MDSField("value", value),
                            jrx::MDSField("ListOfWeight", weights, true), jrx::MDSField("Part", part));
    }
};

struct SEveryKind {
    int number = 0;
    float ratio = 0.0f;
    bool flag = false;
    tvk::CString label;
    std::string path;
    std::vector<int> counts;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::shared_ptr<SPart> held;
    SPart inner;
    std::vector<SElement> elements;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        using jrx::MDSField;
        return db::DBRecord(this, flags, archive, "SEveryKind", fieldName, objectFlags, MDSField("number", number),
                            MDSField("ratio", ratio), MDSField("flag", flag), MDSField("label", label),
                            MDSField("path", path), MDSField("ListOfCount", counts, true),
                            MDSField("ListOfWeight", weights, true), MDSField("ListOfName", names, true),
                            MDSField("Held", held), db::MDSNestedField("Inner", inner),
                            MDSField("ListOfElement", elements, true));
    }
};

}  // namespace dbtest
