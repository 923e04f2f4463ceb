# Installs Chorely the way a desktop expects it (menu entry, icon, AppStream
# metainfo) and packs the same installation into a Debian package.

include(GNUInstallDirs)

# One reverse-DNS id ties the menu entry to its metainfo; the icon keeps the
# program's plain name, as the menu entry's Icon= asks for it.
set(CHORELY_APP_ID org.chorely.Chorely)

install(FILES data/${CHORELY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/chorely.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The release entry takes its version from project(), the one place it lives.
configure_file(data/${CHORELY_APP_ID}.metainfo.xml.in ${CHORELY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${CHORELY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chorely)
set(CPACK_PACKAGE_VENDOR "The Chorely developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small, fast to-do list for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Chorely opens one window: type what needs doing and when it is due, press Add, and the task joins the list below. Tick a task when it is done. Tasks live in memory only.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Chorely developers")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps. What it cannot see: the fonts found
# through fontconfig at run time; libGL, which SDL and the toolkit's OpenGL
# loader open by name; Mesa's software OpenGL, all there is on a machine
# without a GPU; at-spi2-core, which starts the accessibility bus that the
# ATK bridge talks to for screen readers; and on Wayland, libEGL, which SDL
# opens by name too, and the libdecor plugin that draws the window's frame
# where the compositor draws none (GNOME).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-core, fonts-symbola, fonts-noto-color-emoji, libgl1, libgl1-mesa-dri, at-spi2-core, libegl1, libdecor-0-plugin-1-cairo")
# Only for Chinese, Japanese and Korean titles, and large.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")

include(CPack)
