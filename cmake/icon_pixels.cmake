# Writes DIR/icon_pixels.cpp: the RGBA pixels of chorely-SIZE.rgba in DIR for
# each of SIZES, as byte arrays and a table of them.
set(out "// Made at build time from data/chorely.svg: do not edit.\n#include \"icon/window_icon.hpp\"\n\nnamespace {\n")
set(table "")
foreach(size ${SIZES})
  file(READ ${DIR}/chorely-${size}.rgba hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND out "const unsigned char rgba_${size}[] = {${bytes}};\n")
  string(APPEND table "    {${size}, rgba_${size}},\n")
endforeach()
string(APPEND out "const IconImage images[] = {\n${table}};\n} // namespace\n\nstd::span<const IconImage> icon_images()\n{\n    return images;\n}\n")
file(WRITE ${DIR}/icon_pixels.cpp.new "${out}")
file(COPY_FILE ${DIR}/icon_pixels.cpp.new ${DIR}/icon_pixels.cpp ONLY_IF_DIFFERENT)
