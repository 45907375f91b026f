#!/bin/sh
# Every line tvui writes goes through its one log writer to standard error,
# whole: nothing reaches standard output, whose buffer would land its lines
# in the middle of the log's when both streams go to one file; and no
# library writes its own lines past it (FFmpeg's "[gif @ 0x...] ..."), also
# when a broken picture is the first thing the media service decodes.
#   one_log_stream.sh TVUI KEYS GIF
# GIF: a good GIF of 37 x 23 pixels with a 256-colour table and no
# extension, made broken here (an LZW code size FFmpeg refuses).
tvui="$1"; keys="$2"; gif="$3"
work=$(mktemp -d "${TMPDIR:-/tmp}/tvui-logstream-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "--- standard output:"; cat "$work/out.txt"; echo "--- standard error:"; cat "$work/err.txt"; echo "one log stream: $1"; exit 1; }
check() {  # WHAT: the run's two streams
  [ -s "$work/out.txt" ] && fail "lines on standard output ($1)"
  grep -q "^tvui: television on-screen display" "$work/err.txt" || fail "no start line in the log ($1)"
  grep -q "^tvui: stopped$" "$work/err.txt" || fail "no end line in the log ($1)"
  grep -q '^\[[^]]* @ 0x[0-9a-f]*\]' "$work/err.txt" && fail "a library's own line past the log writer ($1)"
  return 0
}
"$tvui" --headless --keys "$keys" --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ $status -eq 0 ] || fail "tvui ended with status $status"
check "$keys"
# A stick with only the broken GIF: the question, Photos, the grid (its
# thumbnail), the viewer.
mkdir "$work/stick"
cp "$gif" "$work/stick/broken.gif"
printf '\014' | dd of="$work/stick/broken.gif" bs=1 seek=799 conv=notrunc 2>/dev/null
printf 'wait 1500\nok\nwait 3000\nok\nwait 3000\nok\nwait 3000\n' >"$work/gif.keys"
"$tvui" --headless --keys "$work/gif.keys" --data-dir "$work/data2" --media-dir "$work/stick" \
  >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ $status -eq 0 ] || fail "tvui ended with status $status (broken GIF)"
grep -q "^media service: .*broken.gif" "$work/err.txt" || fail "the broken GIF was not decoded"
check "broken GIF"
echo "one log stream: ok"
