# Lua 5.1.5 from Debian's source package (fetched by tools/setup into .deps/),
# built as a static C library. Targets:
#   lua51          the library with its public headers (lua.h, lualib.h, lauxlib.h, lua.hpp)
#   lua51_internal its internal headers (lobject.h, lstate.h ...), for the
#                  persistence code of lua_utils only
file(GLOB LUA51_ROOT LIST_DIRECTORIES true "${VYX_DEPS_DIR}/lua5.1-5.1.5")
if(NOT LUA51_ROOT OR NOT EXISTS "${LUA51_ROOT}/src/lua.h")
  message(FATAL_ERROR "Lua 5.1 sources not found under ${VYX_DEPS_DIR}: run tools/setup")
endif()

set(LUA51_CORE lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes
    lparser lstate lstring ltable ltm lundump lvm lzio
    lauxlib lbaselib ldblib liolib lmathlib loslib ltablib lstrlib loadlib linit)
list(TRANSFORM LUA51_CORE PREPEND "${LUA51_ROOT}/src/")
list(TRANSFORM LUA51_CORE APPEND ".c")

set(LUA51_PUBLIC "${CMAKE_BINARY_DIR}/lua51/include")
foreach(h lua.h luaconf.h lualib.h lauxlib.h)
  configure_file("${LUA51_ROOT}/src/${h}" "${LUA51_PUBLIC}/${h}" COPYONLY)
endforeach()
configure_file("${LUA51_ROOT}/etc/lua.hpp" "${LUA51_PUBLIC}/lua.hpp" COPYONLY)
# Debian's luaconf.h names the multiarch folder of C modules through this header.
file(WRITE "${LUA51_PUBLIC}/lua5.1-deb-multiarch.h"
     "#define DEB_HOST_MULTIARCH \"${CMAKE_LIBRARY_ARCHITECTURE}\"\n")

add_library(lua51 STATIC ${LUA51_CORE})
set_target_properties(lua51 PROPERTIES LINKER_LANGUAGE C POSITION_INDEPENDENT_CODE ON)
target_compile_definitions(lua51 PRIVATE LUA_USE_POSIX)
target_compile_options(lua51 PRIVATE -w)
target_include_directories(lua51 SYSTEM PUBLIC "${LUA51_PUBLIC}")
target_link_libraries(lua51 PUBLIC m)

add_library(lua51_internal INTERFACE)
target_include_directories(lua51_internal SYSTEM INTERFACE "${LUA51_ROOT}/src")
target_link_libraries(lua51_internal INTERFACE lua51)
