qv_fuzzer(probe_ub ${CMAKE_CURRENT_LIST_DIR}/probe_ub.cpp)
