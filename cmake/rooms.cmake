# Each folder of src/ is one room, and each room one library. Its users
# reach its headers through a folder of the build tree that holds that room
# alone, and a library sees only its own folder and those of the rooms it
# links: a room that includes a room above it, which it does not link,
# fails to build. Tests, fuzz targets and benchmarks see rooms the same way.
#
# chorely_room(<target> <room>
#              [SOURCES <file>...]      relative to src/<room>, or absolute;
#                                       none for a room of headers alone
#              [ROOMS <target>...]      the rooms below it that it uses
#              [LIBRARIES <library>...])
# The rooms, wherever the project including this file sits (the fuzz
# targets are a project of their own).
get_filename_component(chorely_rooms_dir ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)

function(chorely_room target room)
  cmake_parse_arguments(ROOM "" "" "SOURCES;ROOMS;LIBRARIES" ${ARGN})
  set(sources)
  foreach(source ${ROOM_SOURCES})
    if(IS_ABSOLUTE ${source})
      list(APPEND sources ${source})
    else()
      list(APPEND sources ${chorely_rooms_dir}/${room}/${source})
    endif()
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE) # headers alone
    set(scope INTERFACE)
  endif()
  set(view ${CMAKE_BINARY_DIR}/rooms/${target})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${chorely_rooms_dir}/${room} ${view}/${room} SYMBOLIC)
  target_include_directories(${target} ${scope} ${view})
  target_link_libraries(${target} ${scope} ${ROOM_ROOMS} ${ROOM_LIBRARIES})
endfunction()
