#!/bin/sh
# Runs valgrind with the arguments given, keeping its status.
#   valgrind_run.sh HWY_TIMER_STAND_IN VALGRIND ARGUMENTS...
# Valgrind decodes only the instructions its host processor lists. libhwy,
# which FFmpeg's libraries load, reads its timer with RDTSCP while it starts;
# on a processor without RDTSCP valgrind would stop there, before anything
# of ours runs. There the stand-in library (tools/hwy_timer_stand_in.cpp)
# is preloaded in place of libhwy's one function that does so, and the run
# checks as everywhere else. Any instruction valgrind cannot decode still
# fails the run.
stand_in="$1"; shift
if ! grep -qw rdtscp /proc/cpuinfo 2>/dev/null; then
  if [ ! -f "$stand_in" ]; then
    echo "valgrind_run.sh: this processor lacks RDTSCP and the stand-in $stand_in is not built" >&2
    exit 1
  fi
  LD_PRELOAD="$stand_in${LD_PRELOAD:+:$LD_PRELOAD}"
  export LD_PRELOAD
fi
exec "$@"
