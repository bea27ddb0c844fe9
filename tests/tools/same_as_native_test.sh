#!/usr/bin/env bash
# The arm64 game and the x86-64 game built from the same sources play the same
# run: a new game that digs for 60 s of game time ends with the same state
# dump and the same frame, byte for byte, at 1280x720 and at 2400x1080.
#
#   same_as_native_test.sh NATIVE_DEEPRIG OTHER_DEEPRIG CONTENT_DIR [SECONDS]
#
# OTHER_DEEPRIG runs as the kernel runs it (an arm64 binary through qemu's
# binfmt handler) or, when DEEPRIG_EMULATOR is set, under that program.
# SECONDS (default 60) is how long the 1280x720 run digs; the wide run digs
# for a fifth of that, as drawing its frames under emulation is slow.
set -euo pipefail
native="$1" other="$2" content="$3" seconds="${4:-60}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A new game: the opening fade, the help chat closed, then the digging driver.
write_script() {  # DIR DIG_SECONDS
  cat >"$1/run.txt" <<EOF
click NewGame
frames 103
wait 4
click CloseChat
autodig $2
wait $2
screenshot $1/frame.png
dump $1/dump.json
quit
EOF
}

run() {  # NAME BINARY SIZE DIG_SECONDS [EMULATOR]
  local dir="$work/$1"
  mkdir -p "$dir/data"
  write_script "$dir" "$4"
  local -a cmd=("$2")
  if [[ -n "${5:-}" ]]; then cmd=("$5" "$2"); fi
  if ! "${cmd[@]}" --headless --data-dir "$dir/data" --content "$content" --seed 11 \
    --size "$3" --render-threads 2 --script "$dir/run.txt" >"$dir/out" 2>&1; then
    echo "FAIL: $1 did not finish its run:" >&2
    tail -20 "$dir/out" >&2
    exit 1
  fi
}

status=0
for size in 1280x720 2400x1080; do
  dig="$seconds"
  if [[ "$size" == 2400x1080 ]]; then dig=$(((seconds + 4) / 5)); fi
  run "native-$size" "$native" "$size" "$dig"
  run "other-$size" "$other" "$size" "$dig" "${DEEPRIG_EMULATOR:-}"
  # Wall-clock figures in the dump (keys ending in "Ms", such as the saves'
  # main-loop times) measure the machine, not the game: left out.
  for side in native other; do
    jq -S 'walk(if type == "object" then with_entries(select(.key | test("Ms$") | not)) else . end)' \
      "$work/$side-$size/dump.json" >"$work/$side-$size/state.json"
  done
  for file in state.json frame.png; do
    if ! cmp "$work/native-$size/$file" "$work/other-$size/$file"; then
      echo "FAIL: $size: $file differs between $native and $other" >&2
      if [[ "$file" == state.json ]]; then
        diff "$work/native-$size/$file" "$work/other-$size/$file" | head -40 >&2 || true
      fi
      status=1
    fi
  done
  if ((status == 0)); then echo "$size: the same dump and frame ($dig s of digging)"; fi
done
exit "$status"
