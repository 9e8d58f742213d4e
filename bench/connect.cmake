add_executable(bench_connect ${CMAKE_CURRENT_LIST_DIR}/connect.cpp)
target_compile_options(bench_connect PRIVATE ${QV_WARNINGS})
target_link_libraries(bench_connect PRIVATE qv_main qv_sylvan qv_test_support)
set_target_properties(bench_connect PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
