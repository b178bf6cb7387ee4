# What `cmake --install` lays out and what CPack packs into a .deb (scripts/package builds it):
#
#   bin/loopline
#   share/loopline/assets/...                      read relative to the binary (TextResources)
#   share/applications/loopline.desktop
#   share/icons/hicolor/scalable/apps/loopline.svg
#
# The font is not shipped: the package depends on Debian's, found at its system path (Font).

install(TARGETS loopline RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/loopline/assets)  # TextResources::kInstalledAssets
install(FILES ${PROJECT_SOURCE_DIR}/cmake/loopline.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/web/icon-512.svg DESTINATION share/icons/hicolor/scalable/apps RENAME loopline.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loopline)
set(CPACK_PACKAGE_VENDOR "Loopline")
set(CPACK_PACKAGE_CONTACT "Loopline developers <loopline@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual train game: drive a mining train around a growing track")
set(CPACK_PACKAGE_DESCRIPTION "Hold a finger (or the mouse button) to drive a small train around a growing track through a field of trees, rocks, ore and gold; its wagons mine the blocks beside the track, and the parts they throw are sold for upgrades.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # loopline_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # SDL2, libepoxy, FreeType, fmt, ... from what the binary links
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")  # drawing without a GPU driver (Mesa's software one)
include(CPack)
