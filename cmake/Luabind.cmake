# luabind 0.9.1 from Debian's source package, built as a static library
# against the Lua 5.1 above (Debian's binary luabind is built for Lua 5.2).
find_package(Boost REQUIRED)
file(GLOB LUABIND_ROOT LIST_DIRECTORIES true "${VYX_DEPS_DIR}/luabind-*")
list(FILTER LUABIND_ROOT EXCLUDE REGEX "\\.(xz|gz|dsc)$")
if(NOT LUABIND_ROOT OR NOT EXISTS "${LUABIND_ROOT}/luabind/luabind.hpp")
  message(FATAL_ERROR "luabind sources not found under ${VYX_DEPS_DIR}: run tools/setup")
endif()

set(LUABIND_USE_NOEXCEPT 1)
set(LUABIND_GEN "${CMAKE_BINARY_DIR}/luabind_gen")
configure_file("${LUABIND_ROOT}/build_information.hpp.cmake_in"
               "${LUABIND_GEN}/luabind/build_information.hpp")

file(GLOB LUABIND_SOURCES "${LUABIND_ROOT}/src/*.cpp")
add_library(luabind STATIC ${LUABIND_SOURCES})
set_target_properties(luabind PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_definitions(luabind PUBLIC BOOST_BIND_GLOBAL_PLACEHOLDERS)
target_compile_options(luabind PRIVATE -w)
target_include_directories(luabind SYSTEM PUBLIC "${LUABIND_ROOT}" "${LUABIND_GEN}")
target_link_libraries(luabind PUBLIC lua51 Boost::boost)
