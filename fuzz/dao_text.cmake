qv_fuzzer(fuzz_dao_text ${CMAKE_CURRENT_LIST_DIR}/dao_text.cpp DEPS qv_platform_dao)
