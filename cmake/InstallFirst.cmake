# The first install step, run by `cmake --install` (and cpack) before any file is copied.
# Given TAVROLIN_INSTALLED (every file the installation makes, relative to the prefix) and
# TAVROLIN_ENTRY_TEMPLATE, it checks that each of them can be written, so that a destination
# the user cannot write stops the installation before anything is in place, not half-way;
# then it writes the desktop entry, which names the link by its installed path, straight into
# the destination: nothing is written into the build folder.

set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(tavrolin_writable path result)
  execute_process(COMMAND test -w "${path}" RESULT_VARIABLE status)
  if(status EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

foreach(file IN LISTS TAVROLIN_INSTALLED)
  # An existing file is overwritten in place; a new one needs its nearest existing folder.
  # An existing link, dangling or not, is replaced by a new entry in its folder: `test -w`
  # would ask about its target instead, and is false for a dangling one.
  set(path "${destination}/${file}")
  if(IS_SYMLINK "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  elseif(NOT EXISTS "${path}")
    get_filename_component(path "${path}" DIRECTORY)
    while(NOT EXISTS "${path}" AND NOT path STREQUAL "")
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
    if(path STREQUAL "")
      set(path .) # a relative prefix none of whose folders exists yet
    endif()
  endif()
  tavrolin_writable("${path}" writable)
  if(NOT writable)
    message(FATAL_ERROR "Cannot write ${path}: nothing was installed.")
  endif()
endforeach()

set(TAVROLIN_EXECUTABLE "${CMAKE_INSTALL_PREFIX}/bin/tavrolin")
set(entry "${destination}/share/applications/tavrolin.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${TAVROLIN_ENTRY_TEMPLATE}" "${entry}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
