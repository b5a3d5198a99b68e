# lumora_ui_test(<name> [SOURCES ...] [LIBS ...])
#
# A UI flow test: <name>.cpp (plus SOURCES) linked with the UI driver, run by
# CTest with the label "ui", offscreen. Include this file from any tests
# folder; the driver target may be defined after the caller's folder.
function(lumora_ui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${name}.cpp ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lumora_ui_driver Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS ui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMORA_TOKEN_STORE=memory")
endfunction()
