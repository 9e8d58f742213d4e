qv_fuzzer(fuzz_itemstring ${CMAKE_CURRENT_LIST_DIR}/itemstring.cpp DEPS qv_holdings)
