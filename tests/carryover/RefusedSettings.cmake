# A setting the import tool cannot store (its settings file a link it never writes through, as it
# would be a folder or a read-only file) fails the run, even when the user chose to go on past the
# error box: the exit status is not 0 and standard error names the file.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/db ${WORK_DIR}/other)
foreach(folder db other)
  file(COPY ${CODE_DB} DESTINATION ${WORK_DIR}/${folder} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(WRITE ${WORK_DIR}/real.ini
     "[Quorvane\\Assistants]\nCodeDbPath=${WORK_DIR}/db\n"
     "[Quorvane\\CodeAutomation]\n65=' imported by carryover\nUse65=1\n")
file(CREATE_LINK real.ini ${WORK_DIR}/settings.ini SYMBOLIC)
# Another target folder than the one stored: the import stores it as the last one chosen.
file(WRITE ${WORK_DIR}/import.cvs
     "set txtPath \"${WORK_DIR}/other\"\nanswer msgbox Ignore\nclick cmdStart\n"
     "expect \"MsgBox [Carryover] (OK)\"\nclick cmdCancel\n")
execute_process(COMMAND ${CARRYOVER} --settings settings.ini --script import.cvs WORKING_DIRECTORY ${WORK_DIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "a setting that was not stored ended with status 0:\n${err}\n--- output ---\n${out}")
endif()
if(NOT err MATCHES "carryover: The settings file settings.ini is a symbolic link")
  message(FATAL_ERROR "standard error does not name the settings file (status ${status}):\n${err}")
endif()
file(READ ${WORK_DIR}/real.ini after)
if(after MATCHES "LastDbTarget")
  message(FATAL_ERROR "the file was written through the link:\n${after}")
endif()
