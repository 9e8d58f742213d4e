# The import tool and the add-in on one code database: carryover imports the old settings into the
# database the add-in uses (its window run by examples/carryover.cvs), then quorvane connects the
# add-in to it, and in a code window the imported macro expands on its hot key and the imported
# buffer pastes on its own.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${SOURCE_DIR}/examples/ DESTINATION ${WORK_DIR})
# The shipped file is read-only; the copy is the user's, as quorvane's own first copy is.
file(COPY ${CODE_DB} DESTINATION ${WORK_DIR}/db FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(WRITE ${WORK_DIR}/settings.ini
     "[Quorvane\\Assistants]\nCodeDbPath=${WORK_DIR}/db\n"
     "[Quorvane\\CodeAutomation]\n65=' imported by carryover\nUse65=1\nAdditionalCPBuffer1=' imported buffer\n")

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (status ${status}):\n${err}\n--- output ---\n${out}")
  endif()
endfunction()

run("the import window" ${CARRYOVER} --settings settings.ini --script carryover.cvs)

file(WRITE ${WORK_DIR}/expand.qvs
     "code modMain 3 1\nkey Ctrl+Shift+A\nkey Enter\nkey Ctrl+1\nkey Enter\n"
     "show code modMain 3 4\n"
     "expect \"   3| ' imported by carryover\"\n"
     "expect \"   4| ' imported buffer\"\n")
run("the add-in" ${QUORVANE} --settings settings.ini --script expand.qvs StockList/StockList.vbp)
