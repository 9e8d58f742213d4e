# save_companion [--repeat N] [--modules N] [--quorvane PROGRAM]: `save --all` of `quorvane` with a
# megabyte of companion file against an empty one.
add_executable(save_companion ${CMAKE_CURRENT_LIST_DIR}/save_companion.cpp)
target_compile_options(save_companion PRIVATE ${QV_WARNINGS})
target_compile_definitions(save_companion PRIVATE QV_QUORVANE="$<TARGET_FILE:quorvane>"
                           QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_CODE_DB="${CMAKE_BINARY_DIR}/Ziruduzoda.dov")
target_link_libraries(save_companion PRIVATE qv_holdings)
add_dependencies(save_companion quorvane)
set_target_properties(save_companion PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
