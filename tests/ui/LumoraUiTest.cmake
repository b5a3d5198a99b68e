# Helpers for whatever drives the client through the UI driver (tests/ui).
# Folders that come before tests/ui in the build (tools, tests/features/*)
# cannot ask for the driver target yet, so whether it will exist is decided
# from the folders in this build tree.

# lumora_ui_driver_available(<out-var>): TRUE when the driver and what it
# needs (host, service, tests/core, tests/ui) are part of this build tree.
function(lumora_ui_driver_available out)
  set(_ok TRUE)
  if(LUMORA_SUBDIRS)
    foreach(_dir IN ITEMS host service tests/core tests/ui)
      if(NOT _dir IN_LIST LUMORA_SUBDIRS)
        set(_ok FALSE)
      endif()
    endforeach()
  endif()
  set(${out} ${_ok} PARENT_SCOPE)
endfunction()

# lumora_ui_test(<name> [SOURCES ...] [LIBS ...])
#
# A UI flow test: <name>.cpp (plus SOURCES) linked with the UI driver, run by
# CTest with the label "ui", offscreen. Skipped (with a note) in build trees
# without the driver.
function(lumora_ui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  lumora_ui_driver_available(_available)
  if(NOT _available)
    message(STATUS "${name} needs host, service, tests/core and tests/ui in LUMORA_SUBDIRS; skipped")
    return()
  endif()
  add_executable(${name} ${name}.cpp ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lumora_ui_driver Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS ui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMORA_TOKEN_STORE=memory")
endfunction()
