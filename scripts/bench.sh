#!/usr/bin/env bash
# Builds and runs the wheel's and the capture's benchmarks and the toggle
# latency tool, and writes their figures as a Markdown table to
# docs/performance.md, with the machine they ran on, its load, and the
# figures of the old code path beside the new ones.
#
#   scripts/bench.sh                 everything, then docs/performance.md
#   scripts/bench.sh --figures FILE  only measure, figures to FILE (TSV)
#
# Needs Xvfb; the display is $VELMOR_BENCH_DISPLAY (default :84). Not part
# of scripts/test.sh: timings are read by people, not asserted.
set -eu
cd "$(dirname "$0")/.."
root=$PWD
figures_only=
if [ "${1:-}" = "--figures" ]; then
  figures_only=$2
fi

build=$root/build/linux
display=${VELMOR_BENCH_DISPLAY:-:84}
reps=${VELMOR_BENCH_REPETITIONS:-10}
runs=${VELMOR_BENCH_RUNS:-20}
toggles=${VELMOR_BENCH_TOGGLES:-12}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset linux >/dev/null
fi
targets=(velmor_overlay_bench velmor_capture_bench velmor-latency velmor-engine)
nice cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-bench.XXXXXX")
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# The engine's folder for the latency tool: toggle key F9, the launcher off
# (its timer would only add noise) and a wheel of 24 fields with icons.
engine_dir=$work/engine
mkdir -p "$engine_dir/icons"
cp "$build/tools/velmor-engine/velmor-engine" "$engine_dir/"
python3 - "$engine_dir" <<'PY'
import json, struct, sys, zlib
d = sys.argv[1]
def png(path, rgb):
    w = h = 64
    raw = b"".join(b"\0" + bytes(rgb + (255,)) * w for _ in range(h))
    def chunk(t, data):
        c = struct.pack(">I", len(data)) + t + data
        return c + struct.pack(">I", zlib.crc32(t + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
for i in range(24):
    png(f"{d}/icons/i{i}.png", ((i * 67) % 256, (i * 151) % 256, (i * 97) % 256))
fields = [{"name": f"Pole {i + 1}", "icon": f"icons/i{i}.png", "steps": [{"key": "a"}]} for i in range(24)]
json.dump({"wheels": [{"name": "Bench", "actions": fields}, {"name": "Two", "actions": fields[:8]}]},
          open(f"{d}/default.json", "w"))
json.dump({"toggleKey": "f9", "launcherEnabled": False, "takeFocus": False},
          open(f"{d}/config.json", "w"))
PY

export QT_QPA_PLATFORM=offscreen
bench_args=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true
            --benchmark_format=json)
echo "== overlay benchmarks"
"$build/tests/bench/velmor_overlay_bench" "${bench_args[@]}" \
  --benchmark_filter='BM_Tick(CursorMove|HoverChange)|BM_Wheel' >"$work/overlay.json"
echo "== capture benchmarks"
DISPLAY=$display "$build/tests/bench/velmor_capture_bench" "${bench_args[@]}" >"$work/capture.json"
echo "== toggle latency, quiet"
DISPLAY=$display "$build/tools/velmor-latency/velmor-latency" --runs "$runs" --toggles "$toggles" \
  "$engine_dir/velmor-engine" >"$work/latency-quiet.txt"
echo "== toggle latency, one core spinning"
DISPLAY=$display "$build/tools/velmor-latency/velmor-latency" --runs "$runs" --toggles "$toggles" \
  --spin "$engine_dir/velmor-engine" >"$work/latency-busy.txt"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# One figure a line: key, value, unit.
python3 - "$work" >"$work/figures.tsv" <<'PY'
import json, sys
w = sys.argv[1]
def medians(path):
    out = {}
    for b in json.load(open(f"{w}/{path}"))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            t = b["cpu_time"]
            unit = b["time_unit"]
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[unit]
            out[b["run_name"]] = t * scale
    return out
for name, us in sorted({**medians("overlay.json"), **medians("capture.json")}.items()):
    print(f"{name}\t{us:.3f}\tus")
for load in ("quiet", "busy"):
    for line in open(f"{w}/latency-{load}.txt"):
        _, what, median, p95, count = line.split()
        print(f"toggle_{load}_{what}_median\t{median}\tms")
        print(f"toggle_{load}_{what}_p95\t{p95}\tms")
PY
if [ -n "$figures_only" ]; then
  cp "$work/figures.tsv" "$figures_only"
  exit 0
fi

mkdir -p docs
python3 - "$work/figures.tsv" tests/bench/old_figures.tsv "$load_before" "$load_after" \
  "$reps" "$runs" "$toggles" >docs/performance.md <<'PY'
import platform, subprocess, sys, datetime
new_path, old_path, load_before, load_after, reps, runs, toggles = sys.argv[1:8]
def read(path):
    out = {}
    for line in open(path):
        if line.startswith("#") or not line.strip():
            continue
        k, v, u = line.split("\t")[:3]
        out[k] = (float(v), u.strip())
    return out
new, old = read(new_path), read(old_path)
model = "unknown"
for line in open("/proc/cpuinfo"):
    if line.startswith("model name"):
        model = line.split(":", 1)[1].strip()
        break
cores = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
mem = next(l.split()[1] for l in open("/proc/meminfo") if l.startswith("MemTotal"))
commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True,
                        text=True).stdout.strip()
old_commit = next((l.split(":", 1)[1].strip() for l in open(old_path)
                   if l.startswith("# commit:")), "?")

def fmt(v, unit):
    if v is None:
        return "—"
    if unit == "us" and v >= 1000:
        return f"{v / 1000:.2f} ms"
    if unit == "us":
        return f"{v:.2f} µs"
    return f"{v:.1f} ms"

# figure, key of the new code, goal (value, unit), key of the old code path
rows = [
    ("Wheel, 24 fields with icons: full redraw of the window", "BM_WheelFullRedraw", None,
     "BM_WheelFullRedraw"),
    ("Wheel: cached layer redrawn for a hover change (renderer)", "BM_WheelLayerHoverChange",
     (2000, "us"), "BM_WheelFullRedraw"),
    ("Wheel: cursor moved over the cached layer (renderer)", "BM_WheelCursorMove", (500, "us"),
     "BM_WheelFullRedraw"),
    ("Wheel tick with a hover change (overlay, fake platform)", "BM_TickHoverChange",
     (2000, "us"), "BM_TickHoverChange"),
    ("Wheel tick with a cursor move (overlay, fake platform)", "BM_TickCursorMove", (500, "us"),
     "BM_TickCursorMove"),
    ("Captured key press or release (X11)", "BM_CapturedEvent/0", None, "BM_CapturedEvent/0"),
    ("Captured mouse button, another program in front (X11)", "BM_CapturedEvent/1", (2, "us"),
     "BM_CapturedEvent/1"),
    ("Captured mouse button, our own window in front (X11)", "BM_CapturedEvent/2", (2, "us"),
     "BM_CapturedEvent/2"),
    ("Toggle key → wheel mapped, quiet, median", "toggle_quiet_all_median", None,
     "toggle_quiet_all_median"),
    ("Toggle key → wheel mapped, quiet, p95", "toggle_quiet_all_p95", (16, "ms"),
     "toggle_quiet_all_p95"),
    ("Toggle key → wheel mapped, one core busy, median", "toggle_busy_all_median", None,
     "toggle_busy_all_median"),
    ("Toggle key → wheel mapped, one core busy, p95", "toggle_busy_all_p95", (16, "ms"),
     "toggle_busy_all_p95"),
    ("First toggle after start, one core busy, p95", "toggle_busy_first_p95", (16, "ms"),
     "toggle_busy_first_p95"),
    ("First toggle after start, quiet, median", "toggle_quiet_first_median", None,
     "toggle_quiet_first_median"),
]
print("# Performance")
print()
print("Written by `scripts/bench.sh`; do not edit by hand. CPU-time medians of Google Benchmark")
print(f"cases ({reps} repetitions each) and wall-clock toggle latencies from `velmor-latency`")
print(f"({runs} engine starts × {toggles} toggles; the first toggle of each start is the engine's")
print("first show). The toggle is timed from an XTest press of the toggle key to the MapNotify of")
print("the wheel window, under Xvfb; \"one core busy\" runs a single-threaded spin loop beside it.")
print()
print(f"- Machine: {model}, {cores} cores, {int(mem) // 1024} MiB, {platform.system()} "
      f"{platform.release()}")
print(f"- Load average (1, 5, 15 min) before: {load_before}; after: {load_after}. Other builds "
      "shared the machine: wall-clock figures move with them.")
print(f"- Code: {commit}. Old code path: {old_commit}; its figures are in "
      "`tests/bench/old_figures.tsv`, measured with this script on this machine before the "
      "change, under a load average of about 4.")
print(f"- Date: {datetime.datetime.utcnow():%Y-%m-%d %H:%M} UTC")
print()
print("| Figure | Now | Goal | Old code path |")
print("|---|---|---|---|")
failed = []
for title, key, goal, old_key in rows:
    v = new.get(key)
    now = fmt(v[0], v[1]) if v else "—"
    goal_text = f"≤ {fmt(goal[0], goal[1])}" if goal else ""
    if goal and v and v[0] > goal[0]:
        goal_text += " **missed**"
        failed.append(title)
    if old_key in old:
        o = old[old_key]
        old_text = fmt(o[0], o[1])
        if old_key == "BM_WheelFullRedraw":
            old_text += " (every redraw)"
    else:
        old_text = "—"
    print(f"| {title} | {now} | {goal_text} | {old_text} |")
print()
print("Old code path: every redraw of the wheel drew the whole window (so the old figure of a")
print("hover change or a cursor move in the renderer is the full redraw); a captured mouse button")
print("asked the X server which window was in front (several round trips, twice per event); the")
print("first toggle brought up the fonts and drew the wheel from nothing. Now the static layer is")
print("kept per wheel and hover state and the slices' fills and outlines are kept as images, a")
print("captured button is answered from the focus events already read, and the layer of the")
print("first show is drawn at start.")
if failed:
    print()
    print("Goals missed in this run: " + "; ".join(failed) + ".")
PY
echo "bench: docs/performance.md written"
