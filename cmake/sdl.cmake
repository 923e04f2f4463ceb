# SDL 3, the window library, built from Debian's source package into .deps/
# by scripts/setup.sh, so that the same SDL runs on every release: Debian 12
# carries only SDL 2.26, which neither follows a change of an output's scale
# on Wayland nor takes text dropped there. A shared library, which keeps its
# own names to itself (a static one would lend the program its private
# copies of GLib's names) and ships beside the program in the package.

file(STRINGS ${PROJECT_SOURCE_DIR}/deps/sdl-source.txt sdl_version_line REGEX "^version ")
string(REGEX REPLACE "^version ([^+-]+).*$" "\\1" sdl_upstream_version "${sdl_version_line}")
set(SDL3_PREFIX ${PROJECT_SOURCE_DIR}/.deps/sdl3-${sdl_upstream_version}/install
    CACHE PATH "Where the window library is installed")
find_package(SDL3 ${sdl_upstream_version} EXACT CONFIG COMPONENTS SDL3-shared PATHS ${SDL3_PREFIX} NO_DEFAULT_PATH)
if(NOT SDL3_FOUND)
  message(FATAL_ERROR "No SDL ${sdl_upstream_version} in ${SDL3_PREFIX}: run scripts/setup.sh.")
endif()
