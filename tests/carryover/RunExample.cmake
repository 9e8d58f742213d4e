# Runs examples/carryover.cvs exactly as its header says, on a first start: a settings file that
# does not exist yet, and home, data and state folders of the run's own.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(STRINGS ${SOURCE_DIR}/examples/carryover.cvs header REGEX "^#   build/carryover ")
list(LENGTH header found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "examples/carryover.cvs names no command line (\"#   build/carryover ...\")")
endif()
string(REGEX REPLACE "^#   build/carryover " "" line "${header}")
string(REPLACE "examples/" "${SOURCE_DIR}/examples/" line "${line}")
separate_arguments(args UNIX_COMMAND "${line}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK_DIR}/home XDG_CONFIG_HOME=${WORK_DIR}/config
            XDG_DATA_HOME=${WORK_DIR}/data XDG_STATE_HOME=${WORK_DIR}/state ${CARRYOVER} ${args}
    WORKING_DIRECTORY ${WORK_DIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "examples/carryover.cvs as its header says failed (status ${status}):\n${err}\n--- output ---\n${out}")
endif()
if(NOT EXISTS ${WORK_DIR}/data/quorvane/Ziruduzoda.dov)
  message(FATAL_ERROR "the import went into no code database of the data folder:\n${out}")
endif()
