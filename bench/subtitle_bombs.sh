#!/usr/bin/env bash
# What a film's own files cost the real program: each case is a film opened
# from the command line under Xvfb and a private session bus, with its window
# poked for an answer (a D-Bus property read, answered by the window's own
# thread, every 100 ms; the key T, which reads the track list, every 500 ms)
# and its memory sampled, then quit through the media controls. Goals: every
# poke answered within a second or two, under 1.5 GiB, quit within a second.
#   many     2 000 subtitle files beside the film
#   huge     one subtitle file of 400 MB beside it
#   heavy    an ASS file of 3 000 large blurred cues, all on screen at once
#   rich     500 chapters with hostile titles, 200 audio tracks, a 1 MB tag
# Usage: bench/subtitle_bombs.sh [KAVELO_BINARY] [SECONDS] [CASES...]   (needs
# python3, ffmpeg, Xvfb, xdotool, dbus-run-session)
set -euo pipefail
if [ -z "${KAVELO_BENCH_BUS:-}" ]; then
  export KAVELO_BENCH_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$root/build/kavelo}")"
seconds="${2:-20}"
shift $(($# > 2 ? 2 : $#))
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(many huge heavy rich)
unset QT_QPA_PLATFORM
source "$root/tests/support/xvfb.sh"
start_session 1280x1024x24
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME"

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
film() { # folder name
  mkdir -p "$work/$1"
  ff -f lavfi -i "testsrc=size=640x360:rate=25:duration=60" -f lavfi -i "sine=duration=60" \
     -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$work/$1/$2"
}
for name in "${cases[@]}"; do [ "$name" = rich ] || film "$name" Film.mp4; done
python3 - "$work" "${cases[@]}" <<'EOF'
import os, random, sys
work, cases = sys.argv[1], sys.argv[2:]
def many():
    for i in range(2000):
        with open(f"{work}/many/Film.{i:04d}.srt", "w") as f:
            f.write(f"1\n00:00:00,000 --> 00:01:00,000\nLine {i}\n\n")
def huge():
    block = "".join(f"{i + 1}\n00:00:{i % 60:02d},000 --> 00:00:{i % 60:02d},900\n"
                    f"{'Words of a line that goes on. ' * 2}\n\n" for i in range(10000))
    with open(f"{work}/huge/Film.srt", "w") as f:
        while f.tell() < 400 * 1024 * 1024:
            f.write(block)
def heavy():
    random.seed(1)
    f = open(f"{work}/heavy/Film.ass", "w")
    f.write("[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 360\n\n"
            "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
            "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
            "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
            "Encoding\nStyle: Default,DejaVu Sans,60,&H00FFFFFF,&H000000FF,&H00000000,"
            "&H00000000,0,0,0,0,100,100,0,0,1,8,4,2,10,10,10,1\n\n"
            "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
            "Effect, Text\n")
    for i in range(int(os.environ.get("HEAVY_CUES", "3000"))):
        x, y = random.randint(0, 640), random.randint(0, 360)
        f.write(f"Dialogue: {i % 8},0:00:00.00,0:01:00.00,Default,,0,0,0,,"
                f"{{\\pos({x},{y})\\blur40\\be20\\fs{random.randint(60, 160)}\\frz{i % 360}}}"
                f"Heavy line {i} of many\n")
    f.close()
def rich():
    # 500 chapters whose titles are everything a title should not be.
    hostile = ["%s%n%x", "\\N{\\b1}", "\u202e" + "reversed", "a\u0000b", "\ufeff", "\t\r",
               "../../etc/passwd", "<b>&amp;</b>", "x" * 4000, "\U0001f3ac" * 300]
    f = open(f"{work}/chapters.txt", "w", encoding="utf-8")
    f.write(";FFMETADATA1\ntitle=" + "T" * (1024 * 1024) + "\n")
    for i in range(500):
        title = hostile[i % len(hostile)].replace("\u0000", "").replace("\\", "\\\\")
        title = title.replace("=", "\\=").replace(";", "\\;").replace("#", "\\#")
        title = title.replace("\n", "\\\n").replace("\r", "").replace("\t", " ")
        f.write(f"[CHAPTER]\nTIMEBASE=1/1000\nSTART={i * 100}\nEND={i * 100 + 100}\n"
                f"title={title}\n")
    f.close()
for name in cases:
    globals()[name]()
EOF
if [[ " ${cases[*]} " == *" rich "* ]]; then
  maps=()
  for _ in $(seq 200); do maps+=(-map 1:a); done
  mkdir -p "$work/rich"
  ff -f lavfi -i "testsrc=size=320x240:rate=25:duration=50" -f lavfi -i "sine=duration=50" \
     -i "$work/chapters.txt" -map 0:v "${maps[@]}" -map_metadata 2 -map_chapters 2 \
     -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a libopus -b:a 16k "$work/rich/Film.mkv"
fi

printf '%-6s %9s %12s %10s %8s\n' case "peak MiB" "longest wait" "quit" answers
for name in "${cases[@]}"; do
  file="$work/$name/Film.mp4"
  [ -f "$file" ] || file="$work/$name/Film.mkv"
  "$bin" --new-instance "$file" >"$work/$name.log" 2>&1 &
  app=$!
  python3 - "$app" "$seconds" "$name" <<'EOF'
import os, subprocess, sys, threading, time
pid, seconds, name = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
service = "org.mpris.MediaPlayer2.kavelo"
def poke(timeout):
    # A property of the window's own, read on its thread: an answer means it runs.
    return subprocess.run(["dbus-send", "--session", "--print-reply", f"--reply-timeout={timeout}",
                           f"--dest={service}", "/org/mpris/MediaPlayer2",
                           "org.freedesktop.DBus.Properties.Get",
                           "string:org.mpris.MediaPlayer2", "string:Identity"],
                          capture_output=True).returncode == 0
def peak():
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmHWM"): return int(line.split()[1]) // 1024
    except OSError: pass
    return 0
start = time.monotonic()
while not poke(1000):  # the program is up and on the bus
    if time.monotonic() - start > 30: sys.exit(f"{name}: no answer within 30 s")
    time.sleep(0.1)
win = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", "Kavelo"],
                     capture_output=True, text=True).stdout.split()
keys = threading.Event()
def press():
    while not keys.is_set():
        if win:
            subprocess.run(["xdotool", "mousemove", "--window", win[0], "60", "60"])
            subprocess.run(["xdotool", "key", "t"])
        time.sleep(0.5)
threading.Thread(target=press, daemon=True).start()
longest, answers, hwm = 0.0, 0, 0
end = time.monotonic() + seconds
while time.monotonic() < end:
    t = time.monotonic()
    ok = poke(300000)
    longest = max(longest, time.monotonic() - t)
    answers += ok
    hwm = max(hwm, peak())
    time.sleep(0.1)
keys.set()
hwm = max(hwm, peak())
t = time.monotonic()
subprocess.run(["dbus-send", "--session", "--type=method_call", f"--dest={service}",
                "/org/mpris/MediaPlayer2",
                "org.mpris.MediaPlayer2.Quit"])
quit_s = None
while time.monotonic() - t < 60:
    if subprocess.run(["kill", "-0", str(pid)], capture_output=True).returncode != 0 or \
       open(f"/proc/{pid}/stat").read().split()[2] == "Z":
        quit_s = time.monotonic() - t
        break
    time.sleep(0.02)
print(f"{name:6s} {hwm:9d} {longest:11.2f}s {'over 60 s' if quit_s is None else f'{quit_s:9.2f}s'}"
      f" {answers:8d}")
EOF
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
done
