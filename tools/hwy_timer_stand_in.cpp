// Preloaded into the programs the valgrind entries run, on a processor that
// lacks RDTSCP: libhwy (which FFmpeg's libraries load) measures its timer's
// resolution with that instruction while it starts, and valgrind stops at an
// instruction the host processor does not list, before anything of ours runs.
// This stand-in answers a resolution of one tick without reading the timer.
// Nothing the media service runs measures time with libhwy. The version
// script beside this file exports it under libhwy's own version node, HWY_0,
// so that it takes the place of libhwy's definition.
#include <cstdint>

namespace hwy::platform {

uint64_t TimerResolution();

uint64_t TimerResolution() { return 1; }

}  // namespace hwy::platform
