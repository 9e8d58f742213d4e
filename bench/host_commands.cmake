# host_commands [--repeat N]: `wait` and `type` of the host program, in fresh processes of it.
add_executable(host_commands ${CMAKE_CURRENT_LIST_DIR}/host_commands.cpp)
target_compile_options(host_commands PRIVATE ${QV_WARNINGS})
target_compile_definitions(host_commands PRIVATE QV_QUORVANE="$<TARGET_FILE:quorvane>"
                           QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_CODE_DB="${CMAKE_BINARY_DIR}/Ziruduzoda.dov")
add_dependencies(host_commands quorvane)
set_target_properties(host_commands PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
