# The window's own icon, for window managers that read it from the window
# rather than from the menu entry: the menu's SVG drawn at the usual sizes at
# build time, so the two can never differ.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(CHORELY_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
set(icon_svg ${PROJECT_SOURCE_DIR}/data/chorely.svg)

set(icon_pixels)
foreach(size ${CHORELY_ICON_SIZES})
  add_custom_command(
    OUTPUT ${icon_dir}/chorely-${size}.rgba
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${icon_dir}/chorely-${size}.png ${icon_svg}
    COMMAND ${IMAGEMAGICK_CONVERT} ${icon_dir}/chorely-${size}.png -depth 8 rgba:${icon_dir}/chorely-${size}.rgba
    DEPENDS ${icon_svg}
    VERBATIM)
  list(APPEND icon_pixels ${icon_dir}/chorely-${size}.rgba)
endforeach()

add_custom_command(
  OUTPUT ${icon_dir}/icon_pixels.cpp
  COMMAND ${CMAKE_COMMAND} -DDIR=${icon_dir} "-DSIZES=${CHORELY_ICON_SIZES}" -P ${PROJECT_SOURCE_DIR}/cmake/icon_pixels.cmake
  DEPENDS ${icon_pixels} ${PROJECT_SOURCE_DIR}/cmake/icon_pixels.cmake
  VERBATIM)

chorely_room(chorely_icon icon SOURCES window_icon.cpp ${icon_dir}/icon_pixels.cpp)
