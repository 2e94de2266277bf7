# vadizi_add_program_test(<name> LABEL <label> SCRIPT <file> [ARGS <args...>] [TIMEOUT <s>] [COST <n>])
# A test of the real vadizi program, written in Python against vadizi_harness.py.
# It runs under Debian's own python3 in isolated mode (standard library only,
# no user site packages, no PYTHON* variables), and exits 77 to skip.
find_program(VADIZI_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)

function(vadizi_add_program_test name)
  cmake_parse_arguments(T "" "LABEL;SCRIPT;TIMEOUT;COST" "ARGS" ${ARGN})
  if(NOT VADIZI_SYSTEM_PYTHON3)
    vadizi_left_out(${name} LABEL "${T_LABEL}" WHY "/usr/bin/python3 is missing (tools/deps test)")
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${VADIZI_SYSTEM_PYTHON3} -I -B ${T_SCRIPT} $<TARGET_FILE:vadizi> ${T_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT} SKIP_RETURN_CODE 77)
  if(T_COST)
    set_tests_properties(${name} PROPERTIES COST ${T_COST})
  endif()
endfunction()
