# Archive reads and opens against read(), raw inflate and PhysicsFS.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
vyx_add_bench(vfs_bench
  SOURCES vfs/ArchiveReadBench.cpp vfs/ZipWriter.cpp
  LIBS tvk PkgConfig::PHYSFS)
