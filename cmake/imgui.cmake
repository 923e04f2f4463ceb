# Dear ImGui, built into Chorely from Debian's source package (fetched by
# scripts/fetch-toolkit.sh): with 32-bit characters, so that emoji and every
# other character beyond U+FFFF survive typing, pasting and storing, and with
# the FreeType builder for hinted and colour glyphs.
#
# Two libraries, so that only the window shell links OpenGL:
#   imgui_core     the toolkit, its FreeType builder and std::string helpers;
#   imgui_backends the OpenGL 3 renderer (the shell speaks to SDL itself).

file(STRINGS ${PROJECT_SOURCE_DIR}/deps/imgui-source.txt imgui_version_line REGEX "^version ")
string(REGEX REPLACE "^version ([^ -]+)-.*$" "\\1" imgui_upstream_version "${imgui_version_line}")
# Not a cached path: a build tree must follow the pin when it moves.
set(IMGUI_SOURCE_DIR ${PROJECT_SOURCE_DIR}/.deps/imgui-${imgui_upstream_version})
if(NOT EXISTS ${IMGUI_SOURCE_DIR}/imgui.cpp)
  message(FATAL_ERROR "No toolkit source in ${IMGUI_SOURCE_DIR}: run scripts/fetch-toolkit.sh (scripts/setup.sh does).")
endif()

pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

add_library(imgui_core STATIC
  ${IMGUI_SOURCE_DIR}/imgui.cpp
  ${IMGUI_SOURCE_DIR}/imgui_draw.cpp
  ${IMGUI_SOURCE_DIR}/imgui_tables.cpp
  ${IMGUI_SOURCE_DIR}/imgui_widgets.cpp
  ${IMGUI_SOURCE_DIR}/misc/freetype/imgui_freetype.cpp
  ${IMGUI_SOURCE_DIR}/misc/cpp/imgui_stdlib.cpp
)
# SYSTEM: the toolkit's own warnings are not ours to fix.
target_include_directories(imgui_core SYSTEM PUBLIC
  ${IMGUI_SOURCE_DIR} ${IMGUI_SOURCE_DIR}/misc/cpp ${IMGUI_SOURCE_DIR}/misc/freetype)
target_compile_definitions(imgui_core PUBLIC IMGUI_USE_WCHAR32 IMGUI_ENABLE_FREETYPE IMGUI_DISABLE_OBSOLETE_FUNCTIONS
                                             IMGUI_DISABLE_OBSOLETE_KEYIO)
target_compile_options(imgui_core PRIVATE -w)
target_link_libraries(imgui_core PUBLIC PkgConfig::FREETYPE)

add_library(imgui_backends STATIC
  ${IMGUI_SOURCE_DIR}/backends/imgui_impl_opengl3.cpp
)
target_compile_options(imgui_backends PRIVATE -w)
target_link_libraries(imgui_backends PUBLIC imgui_core OpenGL::OpenGL ${CMAKE_DL_LIBS})
