# Installing the game as a desktop program: the program, its content, a desktop entry and its icon, and a Debian
# package of the same (CPack) that pulls in the libraries and fonts the game runs with.
include(GNUInstallDirs)

# The program finds its content at ../share/mosaic3d/content from its own folder, wherever it was installed.
install(TARGETS mosaic3d RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mosaic3d/content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/mosaic3d.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/mosaic3d.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mosaic3d)
set(CPACK_PACKAGE_VENDOR "Mosaic 3D")
set(CPACK_PACKAGE_CONTACT "Mosaic 3D developers <dev@mosaic3d.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D colouring game of magnetic balls and bricks")
set(CPACK_PACKAGE_INSTALL_DIRECTORY mosaic3d)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The fonts are read from their Debian folders, so they are dependencies like the libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-mixer-2.0-0, libgles2, libegl1, libsqlite3-0, libcurl4, libstdc++6, fonts-comfortaa, fonts-materialdesignicons-webfont")
# gzip packs in a second what xz takes tens of seconds for; the content is mostly PNG already.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
