# Each room of src/ is one library. Its users reach its headers through a
# folder of the build tree that holds that room alone, and a library sees
# only its own folder and those of the rooms it links: a room that includes
# a room above it, which it does not link, fails to build.
#
# chorely_room(<target> <room>
#              SOURCES <file>...        relative to src/<room>, or absolute
#              [HEADERS <file>...]      only these headers of the room, when
#                                       the room is split in two libraries
#              [ROOMS <target>...]      the rooms below it that it uses
#              [LIBRARIES <library>...])
function(chorely_room target room)
  cmake_parse_arguments(ROOM "" "" "SOURCES;HEADERS;ROOMS;LIBRARIES" ${ARGN})
  set(sources)
  foreach(source ${ROOM_SOURCES})
    if(IS_ABSOLUTE ${source})
      list(APPEND sources ${source})
    else()
      list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${room}/${source})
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
  if(ROOM_HEADERS)
    file(MAKE_DIRECTORY ${view}/${room})
    foreach(header ${ROOM_HEADERS})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${room}/${header} ${view}/${room}/${header} SYMBOLIC)
    endforeach()
  else()
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${room} ${view}/${room} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${view})
  target_link_libraries(${target} ${scope} ${ROOM_ROOMS} ${ROOM_LIBRARIES})
endfunction()
