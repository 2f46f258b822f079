/*
 * Loads the table of strategic cameras and finds the one the globe turns against. The list and its
 * entries are read through record serialisation, and an entry works out from its name whether it
 * is the default. Load then judges the outcome and logs at most one message.
 */
#include "StratGameLib/globe/StratCameras.h"

#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr int kMissingFile = -100;
constexpr int kNoDefault = -101;

}  // namespace

int SubCamera::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    const int result = jrx::MDSRecord(flags, archive, "SubCamera", fieldName, groupMask, jrx::MDSField("name", name),
                                      jrx::MDSField("path", path), jrx::MDSField("dynamic", dynamic));
    // Derived from the name on reading and not stored in the record, so writing leaves it as it
    // is.
    if (flags & jrx::kMDSLoad) isDefault = name == kDefaultName;
    return result;
}

CStratCameraList::CStratCameraList() { Load(kFile); }

CStratCameraList::CStratCameraList(bool readTable)
{
    if (readTable) Load(kFile);
}

int CStratCameraList::Load(const char* fileName)
{
    // The old entries go even if the file turns out to be missing, and pointers from GetDefault
    // end here.
    cameras.clear();
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    int result = kMissingFile;
    if (files && files->FileExists(fileName) == 1)
        result = jrx::_MDSLoad_FromFile(*this, files, fileName, jrx::kMDSGroup);
    // Looked at only after a successful read, so a damaged file keeps its own error code.
    if (result == 0 && !GetDefault()) result = kNoDefault;
    if (result == kMissingFile)
        tvk::LogPrintf("cameras: \"%s\" is missing; the globe turns against the identity camera\n", fileName);
    else if (result == kNoDefault)
        tvk::LogPrintf("cameras: \"%s\" names no camera \"%s\"; the globe turns against the identity camera\n",
                       fileName, SubCamera::kDefaultName);
    else if (result != 0)
        tvk::LogPrintf("cameras: \"%s\" is damaged (%d); the entries read before are kept\n", fileName, result);
    return result;
}

int CStratCameraList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "Camera", fieldName, groupMask, jrx::MDSField("ListOfCamera", cameras, true));
}

const SubCamera* CStratCameraList::GetDefault() const
{
    const SubCamera* found = nullptr;
    // No early exit: of two default entries the later one wins. The pointer leads into `cameras`
    // and lasts only until the list changes.
    for (const SubCamera& camera : cameras)
        if (camera.isDefault) found = &camera;
    return found;
}
