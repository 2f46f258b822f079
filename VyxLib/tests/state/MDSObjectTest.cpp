/*
 * Checks CMDSObject from the outside: a derived root saves to text and loads back through a base
 * reference, and suspending and resuming reach the virtual hooks. CCountingRoot counts the hook
 * calls, and CTestRoot adds a record of two fields to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/state/MDSObject.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// Counts the hooks the base calls.
class CCountingRoot : public CMDSObject {
public:
    int suspends = 0;
    int unsuspends = 0;

    // Reads the base's own flag, so that a test can hold it against what IsSuspended answers.
    bool Suspended() const { return suspended; }

protected:
    void OnSuspend() override { ++suspends; }
    void OnUnSuspend() override { ++unsuspends; }
};

class CTestRoot : public CCountingRoot {
public:
    int day = 0;
    std::string name;

    // One field list serves saving and loading, so both directions keep the same names and order.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask) override
    {
        return jrx::MDSRecord(flags, archive, "CTestRoot", fieldName, groupMask, jrx::MDSField("day", day),
                              jrx::MDSField("name", name));
    }
};

TEST(MDSObject, RootsSaveAndLoadThroughTheBase)
{
    CTestRoot saved;
    saved.day = 12;
    saved.name = "campaign";
    // Going through the base type shows that the virtual Serialize is found without knowing
    // CTestRoot.
    CMDSObject& savedRoot = saved;
    std::unique_ptr<jrx::CMemSaveStream> stream = std::make_unique<jrx::CMemSaveStream>(false);
    EXPECT_EQ(jrx::_MDSSave_ToStream(savedRoot, stream.get(), 2), 0);
    const std::string text(stream->GetBuffer(), static_cast<size_t>(stream->GetSize()));
    // Compared byte for byte, including the two-space indent and the CR LF line ends.
    EXPECT_EQ(text, "CTestRoot RECORD\r\n  day INT 12\r\n  name STR \"campaign\"\r\nEND_OF_CTestRoot\r\n");

    const char* file = "vyxlib_mds_object_root.txt";
    tvk::CVirtualFileSystem fs;
    const int handle = fs.Open(file, 22, 1);
    ASSERT_GE(handle, 0);
    fs.Write(handle, text.data(), static_cast<int>(text.size()));
    fs.Close(handle);

    CTestRoot loaded;
    CMDSObject& loadedRoot = loaded;
    EXPECT_EQ(jrx::_MDSLoad_FromFile(loadedRoot, &fs, file, 2), 0);
    EXPECT_EQ(loaded.day, 12);
    EXPECT_EQ(loaded.name, "campaign");
    fs.Remove(file);
    EXPECT_EQ(jrx::_MDSLoad_FromFile(loadedRoot, &fs, file, 2), -1);  // no such file
}

TEST(MDSObject, TheBaseIsNotSerializable)
{
    CCountingRoot root;
    jrx::CMemSaveStream stream(false);
    // A root that does not override Serialize reports -1 instead of writing an empty record.
    EXPECT_EQ(jrx::_MDSSave_ToStream(root, &stream, 2), -1);
}

}  // namespace

TEST(MDSObject, ANewRootIsSuspendedWithoutItsHook)
{
    CCountingRoot root;
    EXPECT_TRUE(root.IsSuspended());
    EXPECT_TRUE(root.Suspended());
    // A virtual call made in the base's constructor could not reach this override, so no derived
    // class may count on OnSuspend for its initial state.
    EXPECT_EQ(root.suspends, 0);
}

TEST(MDSObject, SuspendAndUnSuspendAlwaysCallTheirHooks)
{
    CCountingRoot root;
    root.UnSuspend();
    root.UnSuspend();  // already running: the hook still runs
    EXPECT_FALSE(root.IsSuspended());
    EXPECT_EQ(root.unsuspends, 2);
    root.Suspend();
    // The hook runs again although nothing changes, so an override has to bear repeated calls.
    root.Suspend();
    EXPECT_TRUE(root.IsSuspended());
    EXPECT_EQ(root.suspends, 2);
    EXPECT_EQ(root.unsuspends, 2);
}
