# The libraries of the software GL driver that keep thread-locals, as
# VYX_DRIVER_TLS_LIBRARIES (empty when the driver is not found). The driver
# is looked for where the system keeps its GL drivers; its dependencies are
# read with ldd and kept when they have a TLS segment (readelf).
set(VYX_DRIVER_TLS_LIBRARIES "")
find_file(VYX_SOFTWARE_GL_DRIVER swrast_dri.so
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri
  NO_DEFAULT_PATH)
find_program(VYX_LDD ldd)
find_program(VYX_READELF readelf)
if(VYX_SOFTWARE_GL_DRIVER AND VYX_LDD AND VYX_READELF)
  execute_process(COMMAND ${VYX_LDD} ${VYX_SOFTWARE_GL_DRIVER}
    OUTPUT_VARIABLE driver_dependencies ERROR_QUIET RESULT_VARIABLE ldd_result)
  if(ldd_result EQUAL 0)
    string(REGEX MATCHALL "=> (/[^ \n]+)" dependency_paths "${driver_dependencies}")
    foreach(entry IN LISTS dependency_paths)
      string(REGEX REPLACE "^=> " "" path "${entry}")
      execute_process(COMMAND ${VYX_READELF} -lW ${path} OUTPUT_VARIABLE segments ERROR_QUIET)
      if(segments MATCHES "\n  TLS ")
        list(APPEND VYX_DRIVER_TLS_LIBRARIES ${path})
      endif()
    endforeach()
  endif()
endif()
