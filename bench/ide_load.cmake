add_executable(ide_load ${CMAKE_CURRENT_LIST_DIR}/ide_load.cpp)
target_link_libraries(ide_load PRIVATE qv_platform_vbide)
target_compile_options(ide_load PRIVATE ${QV_WARNINGS})
set_target_properties(ide_load PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
