# Installs the client component into PREFIX and checks that the program, its
# desktop entry, metainfo, icons and the installed-copy mark are all there.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --component client
  RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${_result}")
endif()
set(_expected
  bin/lumora
  share/applications/id.lumora.lumora.desktop
  share/metainfo/id.lumora.lumora.metainfo.xml
  share/icons/hicolor/32x32/apps/lumora.png
  share/icons/hicolor/128x128/apps/lumora.png
  share/icons/hicolor/256x256/apps/lumora.png
  share/lumora/installed)
foreach(_file IN LISTS _expected)
  if(NOT EXISTS "${PREFIX}/${_file}")
    message(FATAL_ERROR "missing after install: ${_file}")
  endif()
endforeach()
# The entry starts what was installed, with the icon that was installed.
file(STRINGS "${PREFIX}/share/applications/id.lumora.lumora.desktop" _exec REGEX "^Exec=")
file(STRINGS "${PREFIX}/share/applications/id.lumora.lumora.desktop" _icon REGEX "^Icon=")
if(NOT _exec STREQUAL "Exec=lumora" OR NOT _icon STREQUAL "Icon=lumora")
  message(FATAL_ERROR "desktop entry names ${_exec} and ${_icon}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
