# Runs examples/tour.qvs with the built program on a fresh copy of examples/ and compares its
# output with tests/host/tour.expected.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${SOURCE_DIR}/examples/ DESTINATION ${WORK_DIR})
# The suite writes its buffers into the code database at disconnection: give it a copy, so the
# empty database the build ships stays empty.  Its folder is given relative to the working folder,
# so what the options dialog shows of it is the same on every machine.
file(COPY ${CODE_DB} DESTINATION ${WORK_DIR}/db)
file(WRITE ${WORK_DIR}/settings.ini "[Quorvane\\Assistants]\nCodeDbPath=db\n")
execute_process(
    COMMAND ${QUORVANE} --settings ${WORK_DIR}/settings.ini --script tour.qvs StockList/StockList.vbp
    WORKING_DIRECTORY ${WORK_DIR}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status)
file(WRITE ${WORK_DIR}/tour.out "${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the tour failed (status ${status}):\n${err}\n--- output ---\n${out}")
endif()
# After a deliberate change of what the tour shows: QV_UPDATE_TOUR=1 ctest -R host_tour
if(DEFINED ENV{QV_UPDATE_TOUR})
  file(WRITE ${SOURCE_DIR}/tests/host/tour.expected "${out}")
endif()
file(READ ${SOURCE_DIR}/tests/host/tour.expected expected)
if(NOT out STREQUAL expected)
  execute_process(COMMAND diff -u ${SOURCE_DIR}/tests/host/tour.expected ${WORK_DIR}/tour.out)
  message(FATAL_ERROR "the tour's output differs from tests/host/tour.expected (see the diff above)")
endif()
