#!/usr/bin/env bash
# What a user does, done with the real keyboard and mouse on the built program under Xvfb:
# in an empty folder, Insert in the to-do list makes a to-do that is named by typing, the
# to-do is dragged by its handle onto a planner cell, the program ends, and both table files
# are read back with the sqlite3 shell. Usage: UserCheck.sh path/to/deskhive
#
# Exit status 77 (a skip for CTest) when xvfb-run, xdotool or sqlite3 is missing; the
# project's scripts/setup.sh installs them.
set -euo pipefail

program="$(realpath "${1:?usage: UserCheck.sh path/to/deskhive}")"
for tool in xvfb-run xdotool sqlite3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "UserCheck: skipped, $tool is missing (bash scripts/setup.sh installs it)"
        exit 77
    fi
done

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cd "$folder"

# The part that runs inside the X server: start, act, end.
cat >"$folder/act.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
program="$1"
unset QT_QPA_PLATFORM
# Under AddressSanitizer: the X keyboard library copies key names with strndup from buffers
# that have no terminator, which the strict string checks report although the copy stays
# inside the buffer. The program's own code is held to the strict checks by the in-process
# suite; here only that check is relaxed.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
"$program" 2>"$PWD/program.log" &
pid=$!
# The window shows within a minute (a sanitizer build starts slowly); a program that ended
# before it did is reported with its output instead of being waited for.
window=""
for _ in $(seq 600); do
    window="$(xdotool search --onlyvisible --name 'Velko TDBPlanner' 2>/dev/null | head -1)" || true
    [ -n "$window" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "UserCheck: the program ended before its window showed" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "UserCheck: no window after a minute" >&2
    kill -TERM "$pid" || true
    exit 1
fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# Client coordinates (the window has no frame without a window manager). The tab bars are
# some 20 to 30 pixels high; every point below is chosen to stay inside its target over that
# whole range.
at() { xdotool mousemove --sync $((X + $1)) $((Y + $2)); }

# The to-do list: its empty area takes the focus, Insert opens the subject editor.
at 300 240
xdotool click 1
xdotool key Insert
sleep 0.3
xdotool type --delay 20 'Buy milk'
xdotool key Return
sleep 0.5

# Row 0's handle (the first column), dragged to position 2 (1 January 1900), cell 2 (01:00).
at 12 90
xdotool mousedown 1
for step in 120 200 300 400 462; do
    at $((12 + (step - 90) * 228 / 372)) "$step"
    sleep 0.1
done
at 240 462
sleep 0.3
xdotool mouseup 1
sleep 1

# Every action has been written through; without a window manager there is no close
# button to press, so the program is ended by a signal.
kill -TERM "$pid"
wait "$pid" || true
EOF

if ! xvfb-run -a -s "-screen 0 1280x1024x24" bash "$folder/act.sh" "$program"; then
    echo "UserCheck: program output:" >&2
    cat "$folder/program.log" >&2 || true
    exit 1
fi

fail=0
check() {
    local what="$1" got="$2" expected="$3"
    if [ "$got" != "$expected" ]; then
        echo "UserCheck: $what: got '$got', expected '$expected'" >&2
        fail=1
    fi
}
check "to-do records left" "$(sqlite3 tododb.db 'SELECT COUNT(*) FROM tododb')" 0
check "appointments" "$(sqlite3 plandb.db 'SELECT COUNT(*) FROM plandb')" 1
check "appointment subject" "$(sqlite3 plandb.db 'SELECT SUBJECT FROM plandb')" "Buy milk"
check "appointment start" \
    "$(sqlite3 plandb.db "SELECT strftime('%Y-%m-%d %H:%M', STARTTIME) FROM plandb")" \
    "1900-01-01 01:00"
check "appointment end" \
    "$(sqlite3 plandb.db "SELECT strftime('%Y-%m-%d %H:%M', ENDTIME) FROM plandb")" \
    "1900-01-01 02:00"
if [ "$fail" -ne 0 ]; then
    echo "UserCheck: program output:" >&2
    cat "$folder/program.log" >&2 || true
    exit 1
fi
echo "UserCheck: passed"
