# caret_settings: settings-file writes while the caret walks through 100 procedures (see the source).
add_executable(caret_settings ${CMAKE_CURRENT_LIST_DIR}/caret_settings.cpp)
target_compile_options(caret_settings PRIVATE ${QV_WARNINGS})
target_compile_definitions(caret_settings PRIVATE QV_CODE_DB="${CMAKE_BINARY_DIR}/Ziruduzoda.dov")
target_link_libraries(caret_settings PRIVATE qv_host)
add_dependencies(caret_settings codedb_file)
set_target_properties(caret_settings PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
