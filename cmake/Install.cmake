# cmake --install and cpack: the usual FHS layout. The game looks for its data in
# ../data beside the binary (the build tree) and then in ../share/blockpath (an install).
include(GNUInstallDirs)

set(BP_INSTALL_PROGRAMS blockpath blockpath-levels blockpath-economy blockpath-files)
foreach(t IN LISTS BP_INSTALL_PROGRAMS)
  if(NOT TARGET ${t})
    message(FATAL_ERROR "install: the program ${t} is not built")
  endif()
endforeach()
install(TARGETS ${BP_INSTALL_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${BP_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/blockpath)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/blockpath.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/Sprites/Loading/logo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME blockpath.svg)
install(FILES ${BP_DATA_DIR}/Sprites/Loading/logo.png DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps RENAME blockpath.png)

set(CPACK_PACKAGE_NAME blockpath)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait one-stroke puzzle game")
set(CPACK_PACKAGE_CONTACT "Blockpath developers <dev@blockpath.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies are read off the libraries the programs really link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Linked in at run time when a sound device opens, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
set(CPACK_GENERATOR DEB)
include(CPack)
