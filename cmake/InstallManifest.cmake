# CMake ends each installation by writing the list of installed files, install_manifest.txt,
# into the build folder. Installing from a build folder the installing user cannot write
# (another user's, a read-only tree), or where the list is root's (left by an earlier
# `sudo cmake --install`), would then fail after every file is in place. This last install
# step, which runs just before that write, says that the list is not kept and ends the
# installation there, successfully.
install(CODE "
  if(CMAKE_INSTALL_COMPONENT)
    set(manifest \"${CMAKE_BINARY_DIR}/install_manifest_\${CMAKE_INSTALL_COMPONENT}.txt\")
  else()
    set(manifest \"${CMAKE_BINARY_DIR}/install_manifest.txt\")
  endif()
  if(EXISTS \"\${manifest}\")
    set(target \"\${manifest}\")
    set(what it)
  else()
    set(target \"${CMAKE_BINARY_DIR}\")
    set(what \"the build folder\")
  endif()
  execute_process(COMMAND test -w \"\${target}\" RESULT_VARIABLE unwritable)
  if(unwritable)
    message(STATUS \"Not writing \${manifest}: \${what} is not writable; the installed files \"
                   \"are listed above\")
    return()
  endif()
")
