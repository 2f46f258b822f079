# Lua 5.1.5 from Debian's source package (fetched by tools/setup into .deps/),
# built as a static C library. Targets:
#   lua51          the library with its public headers (lua.h, lualib.h, lauxlib.h, lua.hpp)
#   lua51_internal its internal headers (lobject.h, lstate.h ...), for the
#                  persistence code of lua_utils only
file(GLOB LUA51_ROOT LIST_DIRECTORIES true "${VYX_DEPS_DIR}/lua5.1-5.1.5")
if(NOT LUA51_ROOT OR NOT EXISTS "${LUA51_ROOT}/src/lua.h")
  message(FATAL_ERROR "Lua 5.1 sources not found under ${VYX_DEPS_DIR}: run tools/setup")
endif()

# The sources are built from a copy in the build tree, whose luaconf.h
# aligns userdata like malloc (16 bytes here, as long double): luabind keeps
# its objects, which need that alignment, in userdata, and the stock union
# gives only 8. The library, its internal headers and its public headers all
# use this one luaconf.h, so every user sees the same layouts.
set(LUA51_SOURCE "${CMAKE_BINARY_DIR}/lua51/src")
file(GLOB LUA51_FILES RELATIVE "${LUA51_ROOT}/src" "${LUA51_ROOT}/src/*.c" "${LUA51_ROOT}/src/*.h")
foreach(f ${LUA51_FILES})
  if(NOT f STREQUAL "luaconf.h")
    configure_file("${LUA51_ROOT}/src/${f}" "${LUA51_SOURCE}/${f}" COPYONLY)
  endif()
endforeach()
file(READ "${LUA51_ROOT}/src/luaconf.h" LUA51_CONF)
set(LUA51_ALIGNMENT_STOCK "union { double u; void *s; long l; }")
string(FIND "${LUA51_CONF}" "${LUA51_ALIGNMENT_STOCK}" LUA51_ALIGNMENT_AT)
if(LUA51_ALIGNMENT_AT EQUAL -1)
  message(FATAL_ERROR "${LUA51_ROOT}/src/luaconf.h: LUAI_USER_ALIGNMENT_T is not the stock union")
endif()
string(REPLACE "${LUA51_ALIGNMENT_STOCK}" "union { double u; void *s; long l; long double ld; }" LUA51_CONF
               "${LUA51_CONF}")
vyx_write_if_changed("${LUA51_SOURCE}/luaconf.h" "${LUA51_CONF}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${LUA51_ROOT}/src/luaconf.h")

set(LUA51_CORE lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes
    lparser lstate lstring ltable ltm lundump lvm lzio
    lauxlib lbaselib ldblib liolib lmathlib loslib ltablib lstrlib loadlib linit)
list(TRANSFORM LUA51_CORE PREPEND "${LUA51_SOURCE}/")
list(TRANSFORM LUA51_CORE APPEND ".c")

set(LUA51_PUBLIC "${CMAKE_BINARY_DIR}/lua51/include")
foreach(h lua.h luaconf.h lualib.h lauxlib.h)
  configure_file("${LUA51_SOURCE}/${h}" "${LUA51_PUBLIC}/${h}" COPYONLY)
endforeach()
configure_file("${LUA51_ROOT}/etc/lua.hpp" "${LUA51_PUBLIC}/lua.hpp" COPYONLY)
# Debian's luaconf.h names the multiarch folder of C modules through this header.
vyx_write_if_changed("${LUA51_PUBLIC}/lua5.1-deb-multiarch.h"
                     "#define DEB_HOST_MULTIARCH \"${CMAKE_LIBRARY_ARCHITECTURE}\"\n")

add_library(lua51 STATIC ${LUA51_CORE})
set_target_properties(lua51 PROPERTIES LINKER_LANGUAGE C POSITION_INDEPENDENT_CODE ON)
target_compile_definitions(lua51 PRIVATE LUA_USE_POSIX)
target_compile_options(lua51 PRIVATE -w)
target_include_directories(lua51 SYSTEM PUBLIC "${LUA51_PUBLIC}")
target_link_libraries(lua51 PUBLIC m)

add_library(lua51_internal INTERFACE)
target_include_directories(lua51_internal SYSTEM INTERFACE "${LUA51_SOURCE}")
target_link_libraries(lua51_internal INTERFACE lua51)
