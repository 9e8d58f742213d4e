# automation_command [--repeat N] FILE.vbp|FILE.vbg ...: the menu's project-wide command against the engine alone.
add_executable(automation_command ${CMAKE_CURRENT_SOURCE_DIR}/automation_command.cpp
    ${CMAKE_SOURCE_DIR}/tests/scrivener/AutomationCycle.cpp
    ${CMAKE_SOURCE_DIR}/tests/scrivener/InvariantChecker.cpp)
target_include_directories(automation_command PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/scrivener)
target_compile_options(automation_command PRIVATE ${QV_WARNINGS})
target_compile_definitions(automation_command PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(automation_command PRIVATE qv_main)
set_target_properties(automation_command PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
