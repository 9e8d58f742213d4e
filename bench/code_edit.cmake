# A plain program: bench_code_edit PROJECT.vbp | --module-sizes (see code_edit.cpp).
add_executable(bench_code_edit ${CMAKE_CURRENT_LIST_DIR}/code_edit.cpp)
target_compile_options(bench_code_edit PRIVATE ${QV_WARNINGS})
target_compile_definitions(bench_code_edit PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(bench_code_edit PRIVATE qv_platform_vbide)
set_target_properties(bench_code_edit PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
