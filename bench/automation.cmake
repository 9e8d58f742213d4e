# automation [--check] [--repeat N] FILE.vbp|FILE.vbg ... | --module-sizes: the error-handler/line-number
# cycle over whole projects.
add_executable(automation ${CMAKE_CURRENT_SOURCE_DIR}/automation.cpp
    ${CMAKE_SOURCE_DIR}/tests/scrivener/AutomationCycle.cpp
    ${CMAKE_SOURCE_DIR}/tests/scrivener/InvariantChecker.cpp)
target_include_directories(automation PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/scrivener)
target_compile_options(automation PRIVATE ${QV_WARNINGS})
target_compile_definitions(automation PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(automation PRIVATE qv_scrivener qv_globals qv_platform_vbide)
set_target_properties(automation PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
