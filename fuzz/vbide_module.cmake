qv_fuzzer(fuzz_vbide_module ${CMAKE_CURRENT_LIST_DIR}/vbide_module.cpp DEPS qv_platform_vbide)
