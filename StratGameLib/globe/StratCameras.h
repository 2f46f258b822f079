#pragma once
// The strategic camera list: the scene cameras through which the globe is
// viewed, read once from "Game/Configs/Cameras/Configs/StratCameras.txt"
// (a mod may replace it). Each entry names a camera file; every build of the
// globe scene loads them all, and the one named exactly "EventDefault" is
// the fixed viewpoint against which the globe turns.
//
// A missing or damaged table, or one without "EventDefault", is reported
// once with the file name; the globe then turns against the identity
// camera. Main thread only.
#include <cstdint>
#include <vector>

#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}

// One entry of the list; record "SubCamera".
struct SubCamera {
    static constexpr const char* kDefaultName = "EventDefault";

    tvk::CString name;
    tvk::CString path;
    int32_t sceneCameraIndex = -1;  // in the globe scene; -1 until it is built
    bool isDefault = false;         // `name` is kDefaultName, letter case included
    int32_t dynamic = 0;            // kept with the entry, unused by the globe

    // Reads or writes "name", "path" and "dynamic"; reading sets isDefault.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

class CStratCameraList {
public:
    static constexpr const char* kFile = "Game/Configs/Cameras/Configs/StratCameras.txt";

    // Reads kFile of the global file system (nothing without one).
    CStratCameraList();
    // Empty; for readers of other files.
    explicit CStratCameraList(bool readTable);

    // Replaces the list with `fileName`'s entries (what a damaged file held
    // before the damage stays). 0 when it read and names the default
    // camera; otherwise the problem is reported once and the result is
    // negative.
    int Load(const char* fileName);
    // Root record "Camera" with the array "ListOfCamera".
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    // The last entry marked default, or null.
    const SubCamera* GetDefault() const;

    std::vector<SubCamera> cameras;
};
