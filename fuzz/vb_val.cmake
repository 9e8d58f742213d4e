qv_fuzzer(fuzz_vb_val ${CMAKE_CURRENT_LIST_DIR}/vb_val.cpp DEPS qv_platform_vb)
