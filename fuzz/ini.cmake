qv_fuzzer(fuzz_ini ${CMAKE_CURRENT_LIST_DIR}/ini.cpp DEPS qv_platform_profile)
