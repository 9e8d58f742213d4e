qv_fuzzer(fuzz_vbide_vbp ${CMAKE_CURRENT_LIST_DIR}/vbide_vbp.cpp DEPS qv_platform_vbide)
