# Where the host system's calls differ, a file NAME_windows.cpp holds the
# Windows side of NAME.cpp: on Windows it takes NAME.cpp's place, elsewhere
# it is left out.
function(tolvar_platform_sources variable)
  set(sources ${${variable}})
  foreach(source ${${variable}})
    if(source MATCHES "^(.*)_windows\\.cpp$")
      if(WIN32)
        list(REMOVE_ITEM sources "${CMAKE_MATCH_1}.cpp")
      else()
        list(REMOVE_ITEM sources "${source}")
      endif()
    endif()
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()
