# bench_save [--repeat N] [--modules N,N,...] [--backup]: saving whole generated projects with the
# suite connected, per file, against the project's load.
add_executable(bench_save ${CMAKE_CURRENT_LIST_DIR}/save.cpp)
target_compile_options(bench_save PRIVATE ${QV_WARNINGS})
target_compile_definitions(bench_save PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(bench_save PRIVATE qv_host)
set_target_properties(bench_save PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
