qv_fuzzer(fuzz_vb_date ${CMAKE_CURRENT_LIST_DIR}/vb_date.cpp DEPS qv_platform_vb)
