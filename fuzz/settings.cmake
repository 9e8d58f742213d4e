qv_fuzzer(fuzz_settings ${CMAKE_CURRENT_LIST_DIR}/settings.cpp DEPS qv_platform_registry)
