# A plain program: bench_code_edit PROJECT.vbp (see code_edit.cpp).
add_executable(bench_code_edit ${CMAKE_CURRENT_LIST_DIR}/code_edit.cpp)
target_compile_options(bench_code_edit PRIVATE ${QV_WARNINGS})
target_link_libraries(bench_code_edit PRIVATE qv_platform_vbide)
