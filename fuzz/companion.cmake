qv_fuzzer(fuzz_companion ${CMAKE_CURRENT_LIST_DIR}/companion.cpp DEPS qv_holdings)
