# vyx_write_if_changed(path content) writes a file that the configure step
# generates only when its content differs from what is there: a header
# rewritten on every configure would rebuild everything that includes it,
# although nothing changed.
function(vyx_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" current)
    if(current STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()
