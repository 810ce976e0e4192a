# Installation the way desktop programs are installed: the bundle under lib/tavrolin/, a link to
# its executable in bin/ (the bundle finds its resources through the link), a desktop entry and
# an icon in the hicolor theme, so that the desktop's application menu offers Tavrolin.
# `cmake --install build` installs under /usr/local, `--prefix ~/.local` for one user;
# `cpack -G DEB` in the build folder makes a Debian package from the same rules.

set(INSTALL_BUNDLE lib/tavrolin/Tavrolin.app)
set(INSTALL_STAGING ${CMAKE_BINARY_DIR}/install-staging)

# Installing writes nothing into the build folder, which may be another user's or read-only,
# and checks before copying anything that it can write every file it makes (see
# InstallFirst.cmake, which also writes the desktop entry).
set(INSTALLED_FILES
    share/applications/tavrolin.desktop
    ${INSTALL_BUNDLE}/Contents/MacOS/Tavrolin
    ${INSTALL_BUNDLE}/Contents/Info.plist
    ${INSTALL_BUNDLE}/Contents/PkgInfo
    bin/tavrolin
    share/icons/hicolor/scalable/apps/tavrolin.svg
    share/icons/hicolor/24x24/apps/tavrolin.png)
foreach(picture IN LISTS STATUS_PICTURES QM_FILES)
  get_filename_component(name ${picture} NAME)
  list(APPEND INSTALLED_FILES ${INSTALL_BUNDLE}/Contents/Resources/${name})
endforeach()
install(CODE "
  set(TAVROLIN_INSTALLED \"${INSTALLED_FILES}\")
  set(TAVROLIN_ENTRY_TEMPLATE \"${CMAKE_SOURCE_DIR}/resources/tavrolin.desktop.in\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallFirst.cmake\")
")

install(TARGETS Tavrolin RUNTIME DESTINATION ${INSTALL_BUNDLE}/Contents/MacOS)
install(FILES ${BUNDLE_DIR}/Contents/Info.plist ${BUNDLE_DIR}/Contents/PkgInfo
        DESTINATION ${INSTALL_BUNDLE}/Contents)
install(FILES ${STATUS_PICTURES} ${QM_FILES} DESTINATION ${INSTALL_BUNDLE}/Contents/Resources)

file(MAKE_DIRECTORY ${INSTALL_STAGING})
file(CREATE_LINK ../${INSTALL_BUNDLE}/Contents/MacOS/Tavrolin ${INSTALL_STAGING}/tavrolin SYMBOLIC)
install(FILES ${INSTALL_STAGING}/tavrolin DESTINATION bin)

install(FILES resources/tavrolin.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES resources/green.png DESTINATION share/icons/hicolor/24x24/apps RENAME tavrolin.png)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrolin)
set(CPACK_PACKAGE_VENDOR Tavrolin)
set(CPACK_PACKAGE_CONTACT "Tavrolin <${TAVROLIN_FEEDBACK_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ARP spoofing monitor in the system tray")
set(CPACK_PACKAGE_DESCRIPTION "Checks the ARP table every two seconds for a hardware address \
listed under more than one entry, and shows the verdict as a red or green icon in the \
desktop's system tray.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
# The libraries come from the executable's own links; Qt's display plugins, arp and xdg-open
# are needed at run time too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, net-tools, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
