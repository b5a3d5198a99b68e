# lumora_test(<name> [LABEL unit|service|ui] [SERVICE] [TOKENS_IN_MEMORY]
#             [SOURCES ...] [LIBS ...] [ENVIRONMENT NAME=value ...])
#
# One client test program: <name>.cpp (plus SOURCES) linked with LIBS and Qt
# Test, run offscreen by CTest under the program's own name, so
# `ctest -R tst_query_cache` finds what `tests/core/tst_query_cache.cpp`
# builds. SERVICE: the test starts the built lumora-service (its path in
# LUMORA_SERVICE_BINARY) and is labelled "service" unless LABEL says
# otherwise. TOKENS_IN_MEMORY: the token store never touches the keychain.
# UI flow tests use lumora_ui_test (tests/ui/LumoraUiTest.cmake), which
# names them the same way.
function(lumora_test name)
  cmake_parse_arguments(ARG "SERVICE;TOKENS_IN_MEMORY" "LABEL" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_LABEL)
    if(ARG_SERVICE)
      set(ARG_LABEL service)
    else()
      set(ARG_LABEL unit)
    endif()
  endif()
  add_executable(${name} ${name}.cpp ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  if(ARG_SERVICE)
    target_compile_definitions(${name} PRIVATE LUMORA_SERVICE_BINARY="$<TARGET_FILE:lumora-service>")
    add_dependencies(${name} lumora-service)
  endif()
  set(_environment "QT_QPA_PLATFORM=offscreen")
  if(ARG_TOKENS_IN_MEMORY)
    string(APPEND _environment ";LUMORA_TOKEN_STORE=memory")
  endif()
  foreach(_variable IN LISTS ARG_ENVIRONMENT)
    string(APPEND _environment ";${_variable}")
  endforeach()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${_environment}")
endfunction()
