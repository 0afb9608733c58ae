/* Edge coverage for AFL++ from GCC's -fsanitize-coverage=trace-pc.
 *
 * GCC calls __sanitizer_cov_trace_pc() at the start of every basic block of the
 * code built with that flag. Each call hashes its return address (the block) and
 * counts the edge from the previous block in AFL++'s coverage map, as AFL++'s own
 * instrumentation does; afl-compiler-rt.o sets up the shared map and the fork
 * server, libAFLDriver.a calls LLVMFuzzerTestOneInput in persistent mode.
 *
 * This file itself is built without the flag. */
#include <stdint.h>

extern uint8_t* __afl_area_ptr;

/* The map size AFL++ uses unless told otherwise: 64 kB. */
#define KAWAX_MAP_SIZE 65536u

static __thread uint32_t previous_block;

void __sanitizer_cov_trace_pc(void) {
  const uintptr_t pc = (uintptr_t)__builtin_return_address(0);
  /* Fibonacci hashing spreads nearby addresses over the whole map. */
  const uint32_t block =
      (uint32_t)(((uint64_t)pc * 0x9E3779B97F4A7C15ull) >> 48) & (KAWAX_MAP_SIZE - 1);
  __afl_area_ptr[block ^ previous_block]++;
  previous_block = block >> 1;
}
