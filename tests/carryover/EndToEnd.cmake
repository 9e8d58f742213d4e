# The import tool and the add-in on one code database: carryover imports the old settings into the
# database the add-in uses (its window run by examples/carryover.cvs); one buffer row is taken out
# again, so that the add-in has to write when it disconnects; quorvane connects the add-in and
# disconnects (it stores its ten buffers, read at connection).  A second import from the same
# settings then finds the buffers as the first one left them, the missing one stored again by the
# add-in: the add-in read what was imported.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${SOURCE_DIR}/examples/ DESTINATION ${WORK_DIR})
file(COPY ${CODE_DB} DESTINATION ${WORK_DIR}/db)
file(WRITE ${WORK_DIR}/settings.ini
     "[Quorvane\\Assistants]\nCodeDbPath=${WORK_DIR}/db\n"
     "[Quorvane\\CodeAutomation]\n65=' imported by carryover\nUse65=1\nAdditionalCPBuffer1=imported buffer\n")

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (status ${status}):\n${err}\n--- output ---\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${text}\" in:\n${out}")
  endif()
endfunction()

run("the import window" ${CARRYOVER} --settings settings.ini --script carryover.cvs)
expect("Finished importing")

run("taking out buffer 9" ${SQLITE3} db/Ziruduzoda.dov "DELETE FROM CPBuffers WHERE \"Key\" = 9")
file(WRITE ${WORK_DIR}/connect.qvs "code frmMain 1 1\nshow windows\n")
run("the add-in" ${QUORVANE} --settings settings.ini --script connect.qvs StockList/StockList.vbp)

run("the second import" ${CARRYOVER} --settings settings.ini --from-settings --to db)
expect("  unchanged Ctrl+Shift+A\n")
expect("  unchanged buffer 1\n")
expect("  kept buffer 9\n")
expect("Finished importing")
