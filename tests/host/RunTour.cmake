# Runs examples/tour.qvs with the built program on a fresh copy of examples/ and compares its
# output, and after it its standard error, with tests/host/tour.expected: a newcomer's first run
# ends as the file shows, with nothing said about changes left unsaved.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${SOURCE_DIR}/examples/ DESTINATION ${WORK_DIR})
# The suite writes its buffers into the code database at disconnection: it gets a copy, writable
# like a user's own.  Its folder is given relative to the working folder, so what the options
# dialog shows of it is the same on every machine.  Home, data and state folders are the run's
# own: nothing outside the folder is read or written.
file(COPY ${CODE_DB} DESTINATION ${WORK_DIR}/db FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(WRITE ${WORK_DIR}/settings.ini "[Quorvane\\Assistants]\nCodeDbPath=db\n")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK_DIR}/home XDG_DATA_HOME=${WORK_DIR}/data XDG_STATE_HOME=${WORK_DIR}/state
            ${QUORVANE} --settings ${WORK_DIR}/settings.ini --script tour.qvs StockList/StockList.vbp
    WORKING_DIRECTORY ${WORK_DIR}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status)
set(shown "${out}--- standard error ---\n${err}")
file(WRITE ${WORK_DIR}/tour.out "${shown}")
# The settings name the tour's own database folder: the user's data folder gets no copy.
if(EXISTS ${WORK_DIR}/data/quorvane/Ziruduzoda.dov)
  message(FATAL_ERROR "the tour made a code database in its data folder though its settings name another")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the tour failed (status ${status}):\n${err}\n--- output ---\n${out}")
endif()
# After a deliberate change of what the tour shows: QV_UPDATE_TOUR=1 ctest -R host_tour
if(DEFINED ENV{QV_UPDATE_TOUR})
  file(WRITE ${SOURCE_DIR}/tests/host/tour.expected "${shown}")
endif()
file(READ ${SOURCE_DIR}/tests/host/tour.expected expected)
if(NOT shown STREQUAL expected)
  execute_process(COMMAND diff -u ${SOURCE_DIR}/tests/host/tour.expected ${WORK_DIR}/tour.out)
  message(FATAL_ERROR "the tour's output differs from tests/host/tour.expected (see the diff above)")
endif()
