# Writes every generated file under content/: the sprites and their manifest,
# the terrain tiles' image, the sounds and the gallery previews of the levels.
# Run through the `content` target: cmake --build --preset default --target content
# Hand-edited files (maps, scripts, the tileset, templates, scenes) are only read.
foreach(var SOURCE_DIR MAKE_SPRITES MAKE_SOUNDS HILT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "content.cmake: ${var} is not set")
  endif()
endforeach()
set(content ${SOURCE_DIR}/content)
foreach(tool ${MAKE_SPRITES} ${MAKE_SOUNDS})
  execute_process(COMMAND ${tool} ${content} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "content: ${tool} failed")
  endif()
endforeach()
# The gallery shows the previews that are there; each is drawn again from its map.
file(GLOB previews ${content}/levels/previews/level-*.png)
foreach(preview ${previews})
  get_filename_component(name ${preview} NAME_WE)
  execute_process(COMMAND ${HILT} levels preview ${content}/levels/${name}.tmj ${preview} --width 960
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "content: the preview of ${name} failed")
  endif()
endforeach()
