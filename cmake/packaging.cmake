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

# The window library is built with the program (cmake/sdl.cmake) and travels
# with it, in a folder of its own that only Chorely looks in.
get_target_property(sdl_library SDL3::SDL3-shared IMPORTED_LOCATION_RELWITHDEBINFO)
if(NOT sdl_library)
  get_target_property(sdl_library SDL3::SDL3-shared LOCATION)
endif()
get_filename_component(sdl_library_dir ${sdl_library} DIRECTORY)
file(GLOB sdl_library_files ${sdl_library_dir}/libSDL3.so.*)
install(FILES ${sdl_library_files} DESTINATION lib/chorely)
set_target_properties(chorely PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/chorely")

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
# ATK bridge talks to for screen readers; the X11 and Wayland libraries SDL
# opens by name, libEGL among them, and the libdecor plugin that draws the
# window's frame where the compositor draws none (GNOME).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${sdl_library_dir})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-core, fonts-symbola, fonts-noto-color-emoji, libgl1, libgl1-mesa-dri, at-spi2-core, libegl1, libx11-6, libxext6, libxcursor1, libxi6, libxfixes3, libxrandr2, libxss1, libxkbcommon0, libwayland-client0, libwayland-egl1, libwayland-cursor0, libdecor-0-0, libdecor-0-plugin-1-cairo")
# Only for Chinese, Japanese and Korean titles, and large.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")

include(CPack)
