# The plain-folder file system, archives, the name hash and
# patch archives. Whole compressed blocks inflate with libdeflate, the rest
# with zlib.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
target_link_libraries(tvk PRIVATE PkgConfig::LIBDEFLATE)

target_sources(tvk PRIVATE
  vfs/FatDirectory.cpp
  vfs/FatMaintenance.cpp
  vfs/FatNames.cpp
  vfs/FatNameHash.cpp
  vfs/ContainedFileSystem.cpp
  vfs/FatVirtualFileSystem.cpp
  vfs/FileReplacement.cpp
  vfs/NameMask.cpp
  vfs/OsFile.cpp
  vfs/PathUtils.cpp
  vfs/VFSPatchManager.cpp
  vfs/VirtualFileSystem.cpp
)

vyx_add_test(tvk_vfs_tests
  SOURCES
    tests/vfs/ArchiveMaintenanceTest.cpp
    tests/vfs/ArchiveNamesTest.cpp
    tests/vfs/ArchiveTest.cpp
    tests/vfs/ContainedFileSystemTest.cpp
    tests/vfs/DamagedArchiveTest.cpp
    tests/vfs/FileReplacementTest.cpp
    tests/vfs/PlainFileSystemTest.cpp
  LIBS tvk)
