#!/usr/bin/env bash
# Makes docs/screenshot.png, the picture in the README: the program as it starts over a few
# sample to-dos and appointments, on an X server of its own (Xvfb), cut to the window.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DDESKHIVE_BUILD_TESTS=OFF -DDESKHIVE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target deskhive
program="$build/app/deskhive"

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cd "$folder"

# The first start makes both tables; the samples go in behind its back afterwards.
QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
for _ in $(seq 100); do
    [ -f plandb.db ] && [ -f tododb.db ] && break
    sleep 0.1
done
kill "$pid"
wait "$pid" 2>/dev/null || true
sqlite3 tododb.db <<'SQL'
INSERT INTO tododb (KEY, SUBJECT, NOTES, PRIORITY) VALUES
  ('{00000000-0000-0000-0000-000000000001}', 'Call the plumber', 'Kitchen tap drips' || char(13, 10) || 'Ask for Tuesday', 3),
  ('{00000000-0000-0000-0000-000000000002}', 'Order printer paper', 'Two boxes, A4', 2),
  ('{00000000-0000-0000-0000-000000000003}', 'Book the dentist', '', 1);
SQL
# Julian day 2415018.5 is the planner's first day; cells are half hours from midnight.
sqlite3 plandb.db <<'SQL'
INSERT INTO plandb VALUES
  ('{00000000-0000-0000-0000-000000000011}', 2415019.5 + 1/24.0, 2415019.5 + 2/24.0, 'Team call', 'Weekly round'),
  ('{00000000-0000-0000-0000-000000000012}', 2415020.5 + 2/24.0, 2415020.5 + 4/24.0, 'Write the report', 'Figures from March'),
  ('{00000000-0000-0000-0000-000000000013}', 2415022.5 + 0.5/24.0, 2415022.5 + 1.5/24.0, 'Lunch with Ann', '');
SQL

cat >act.sh <<'ACT'
#!/usr/bin/env bash
set -euo pipefail
unset QT_QPA_PLATFORM
"$1" 2>/dev/null &
pid=$!
window="$(xdotool search --sync --onlyvisible --name 'Velko TDBPlanner')"
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
kill "$pid"
wait "$pid" 2>/dev/null || true
ACT
mkdir -p "$root/docs"
xvfb-run -a -s "-screen 0 1280x1024x24" bash act.sh "$program" "$root/docs/screenshot.png"
echo "screenshot: $root/docs/screenshot.png"
