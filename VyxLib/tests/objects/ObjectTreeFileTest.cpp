// Object-tree files: the exact text the writer makes, what the reader
// accepts and refuses, and a tree with entries and children read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/objects/BasicObject.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/tests/streams/StreamTestSupport.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// The marker line is 9 bytes long with its line end; the header check below cuts the text at that
// offset.
constexpr const char* kStreamHeader = "#!TXT##\r\n";

// An object with an integer entry "SPEED" and child objects of its own kind.
struct SNode : CBasicObject {
    const char* GetClassName() const override { return "SNode"; }
    bool IsKindOf(const char* name) const override { return IsNameInList(name, {"SNode", "CBasicObject"}); }
    int32_t WritePropertyEntries(jrx::CSaveStream& stream) override
    {
        // Keywords are numbered from 1 in table order, so 1 stands for "SPEED" both here and in
        // ReadProperty. Both methods install the table on the stream before the first keyword
        // passes.
        keywords.Install(stream);
        stream.WriteKeywordIntLine(1, speed);
        return failWriting ? -3 : 0;
    }
    int32_t ReadProperty(jrx::CLoadStream& stream) override
    {
        keywords.Install(stream);
        if (stream.ReadKeyword() != 1) return 0;
        speed = stream.ReadInt();
        return 1;
    }
    int32_t GetChildCount() override { return int32_t(children.size()); }
    CStreamableObjectExt* GetChild(int32_t index) override { return children[index].get(); }
    int32_t ReadChildObject(jrx::CLoadStream& stream) override
    {
        // The child joins the list before it is read, and the list is not cleared first. A child
        // that fails to read therefore stays in it, and a second load adds to the children already
        // there.
        children.push_back(std::make_unique<SNode>());
        // Any negative answer of the child becomes -2, which tells a failure below the root from
        // the reader's own -1.
        return children.back()->ReadObject(stream) < 0 ? -2 : 1;
    }

    static inline jrx::SKeywordTable<1> keywords{{"SPEED"}};
    int32_t speed = 0;
    bool failWriting = false;
    std::vector<std::unique_ptr<SNode>> children;
};

class ObjectTreeFileTest : public ::testing::Test {
protected:
    // LoadFromFile and SaveToFile get a name but no file system, so the tests put their own folder
    // in place of the global one. TearDown must put the old one back before `folder` is destroyed.
    void SetUp() override { tvk::SetGlobalFileSystem(&folder); }
    void TearDown() override { tvk::SetGlobalFileSystem(previous); }

    int32_t Load(CStreamableObjectExt& object, const std::string& text)
    {
        streamtest::WriteBytes(folder, "tree.txt", text);
        return object.LoadFromFile("tree.txt");
    }

    // Taken while the fixture is built, before SetUp replaces the global file system.
    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    tvk::CVirtualFileSystem folder;
};

}  // namespace

TEST_F(ObjectTreeFileTest, AnObjectWithoutEntriesOrChildrenWritesTheFrameAndReadsItBack)
{
    CStreamableObjectExt object;
    ASSERT_EQ(object.SaveToFile("trees/plain.txt", nullptr, false, false), 0);
    EXPECT_EQ(streamtest::ReadBytes(folder, "trees/plain.txt"), std::string(kStreamHeader) +
                                                                    "OBJECT \"CStreamableObjectExt\"\r\n"
                                                                    "  PROPERTIES\r\n"
                                                                    "  END_OF_PROPERTIES\r\n"
                                                                    "END_OF_OBJECT\r\n");
    EXPECT_EQ(object.LoadFromFile("trees/plain.txt"), 0);

    ASSERT_EQ(object.SaveToFile("trees/headed.txt", "map \"one\"", false, false), 0);
    const std::string headed = streamtest::ReadBytes(folder, "trees/headed.txt");
    // The cut starts after the 9 bytes of the marker line and ends before OBJECT, which leaves the
    // HEADER line with its inner quotes escaped by backslashes.
    EXPECT_EQ(headed.substr(9, headed.find("OBJECT") - 9), "HEADER \"map \\\"one\\\"\"\r\n");
    EXPECT_EQ(object.LoadFromFile("trees/headed.txt"), 0);
    EXPECT_EQ(CBasicObject().LoadFromFile("trees/plain.txt"), -1) << "not a kind of the class in the file";
}

TEST_F(ObjectTreeFileTest, TheReaderAcceptsOptionalPartsAndRefusesBrokenFiles)
{
    struct SCase {
        const char* text;
        int32_t answer;
    };
    // The frame needs OBJECT with a class name and END_OF_OBJECT. The PROPERTIES and OBJECTS
    // blocks may each be absent or empty, but an open block must be closed. The plain class takes
    // neither entries nor children, so SPEED 5 and a nested OBJECT are refused, as is the foreign
    // class name "CArea".
    const SCase cases[] = {
        {"OBJECT \"CStreamableObjectExt\" PROPERTIES END_OF_PROPERTIES END_OF_OBJECT", 0},
        {"HEADER \"text\" OBJECT \"CStreamableObjectExt\" PROPERTIES END_OF_PROPERTIES END_OF_OBJECT", 0},
        {"OBJECT \"CStreamableObjectExt\" END_OF_OBJECT", 0},
        {"OBJECT \"CStreamableObjectExt\" OBJECTS END_OF_OBJECTS END_OF_OBJECT", 0},
        {"OBJECT \"CStreamableObjectExt\" PROPERTIES END_OF_PROPERTIES", -1},
        {"OBJECT \"CStreamableObjectExt\" PROPERTIES", -1},
        {"OBJECT \"CStreamableObjectExt\" OBJECTS", -1},
        {"OBJECT \"CStreamableObjectExt\" PROPERTIES SPEED 5 END_OF_PROPERTIES END_OF_OBJECT", -1},
        {"OBJECT \"CStreamableObjectExt\" OBJECTS OBJECT \"CStreamableObjectExt\" END_OF_OBJECT END_OF_OBJECTS "
         "END_OF_OBJECT",
         -1},
        {"OBJECT \"CArea\" END_OF_OBJECT", -1},
        {"OBJECT", -1},
        {"PROPERTIES END_OF_PROPERTIES END_OF_OBJECT", -1},
        {"", -1},
    };
    for (const SCase& c : cases) {
        CStreamableObjectExt object;
        EXPECT_EQ(Load(object, kStreamHeader + std::string(c.text)), c.answer) << c.text;
    }
    CStreamableObjectExt object;
    EXPECT_EQ(object.LoadFromFile("missing.txt"), -1);
}

TEST_F(ObjectTreeFileTest, ATreeWithEntriesAndChildrenReadsBackWhatItWrote)
{
    // Speeds 3, 4 and 5 lie on three levels, so both writing and reading must go down twice.
    SNode tree;
    tree.speed = 3;
    tree.children.push_back(std::make_unique<SNode>());
    tree.children[0]->speed = 4;
    tree.children[0]->children.push_back(std::make_unique<SNode>());
    tree.children[0]->children[0]->speed = 5;
    ASSERT_EQ(tree.SaveToFile("tree.txt", nullptr, false, false), 0);
    const std::string text = streamtest::ReadBytes(folder, "tree.txt");
    // Each level adds two spaces: the child's OBJECT stands at 4 inside OBJECTS, PROPERTIES at 6
    // and its entry at 8.
    EXPECT_NE(text.find("\r\n    OBJECT \"SNode\"\r\n      PROPERTIES\r\n        SPEED 4\r\n"), std::string::npos)
        << text;

    SNode copy;
    ASSERT_EQ(copy.LoadFromFile("tree.txt"), 0);
    ASSERT_EQ(copy.children.size(), 1u);
    ASSERT_EQ(copy.children[0]->children.size(), 1u);
    // 3 + 4 + 5 = 12; a new node has speed 0, so an entry lost on one of the levels lowers the
    // sum.
    EXPECT_EQ(copy.speed + copy.children[0]->speed + copy.children[0]->children[0]->speed, 12);

    // A failing child stops the writing; the file saved before stays.
    tree.children[0]->failWriting = true;
    // The -3 of the middle node comes up through the root unchanged.
    EXPECT_EQ(tree.SaveToFile("tree.txt", nullptr, false, false), -3);
    EXPECT_EQ(streamtest::ReadBytes(folder, "tree.txt"), text);
    // A child that reads badly fails the whole load with its answer.
    EXPECT_EQ(Load(copy, kStreamHeader + std::string("OBJECT \"SNode\" OBJECTS OBJECT \"SNode\" END_OF_OBJECTS")), -2);
}
