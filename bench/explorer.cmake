add_executable(bench_explorer ${CMAKE_CURRENT_LIST_DIR}/explorer.cpp)
target_compile_options(bench_explorer PRIVATE ${QV_WARNINGS})
target_link_libraries(bench_explorer PRIVATE qv_host)
set_target_properties(bench_explorer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
