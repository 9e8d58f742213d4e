add_executable(bench_larder ${CMAKE_CURRENT_LIST_DIR}/larder.cpp)
target_compile_options(bench_larder PRIVATE ${QV_WARNINGS})
target_link_libraries(bench_larder PRIVATE qv_larder qv_codedb SQLite::SQLite3)
set_target_properties(bench_larder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
