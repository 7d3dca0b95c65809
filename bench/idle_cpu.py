#!/usr/bin/env python3
"""The window program's processor time while nothing on its screen changes, under Xvfb.

  bench/idle_cpu.py [PROGRAM] [SECONDS]     (default build/orvante, 20 s a measurement)

Starts a private X server and the program on it (SDL's software renderer, as on a machine
without a GPU), with the pointer outside the window, and measures the processor time of the
program and of the X server together (every thread, from /proc/PID/task/*/schedstat, in
nanoseconds) in three states:

- experiment mode with the chain at rest (the program started with /0),
- the main screen (Esc leaves experiment mode),
- a minimal SDL program that only waits for events, for comparison.

Prints each as a percentage of one core. Not a test: the figures depend on the machine.
"""
import os
import subprocess
import sys
import tempfile
import time


def cpu_ns(pid):
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except FileNotFoundError:
        pass
    return total


def measure(pids, seconds):
    before = [cpu_ns(p) for p in pids]
    t0 = time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - t0
    after = [cpu_ns(p) for p in pids]
    return [100.0 * (a - b) / 1e9 / wall for a, b in zip(after, before)]


def start_xvfb(folder):
    display_file = os.path.join(folder, "display")
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stderr=open(os.path.join(folder, "xvfb.log"), "w"))
    os.close(w)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(r)
    with open(display_file, "wb") as f:
        f.write(number)
    return xvfb, ":" + number.decode().strip()


def xdotool(env, *args):
    subprocess.run(["xdotool", *args], env=env, check=True, timeout=20, stdout=subprocess.PIPE)


MINIMAL_SDL = r"""
#include <SDL.h>
int main() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* w = SDL_CreateWindow("minimal", 0, 0, 1280, 960, 0);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  for (;;) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_QUIT) break;
  }
  SDL_Quit();
  return 0;
}
"""


def build_minimal(folder):
    src = os.path.join(folder, "minimal.c")
    exe = os.path.join(folder, "minimal")
    with open(src, "w") as f:
        f.write(MINIMAL_SDL)
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], check=True, stdout=subprocess.PIPE,
                           text=True).stdout.split()
    subprocess.run(["cc", "-O2", src, "-o", exe, *flags], check=True)
    return exe


def main():
    prog = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/orvante")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
    folder = tempfile.mkdtemp(prefix="orvante-idle-")
    xvfb, display = start_xvfb(folder)
    env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER="software", ORVANTE_BACKEND="sdl",
               SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    procs = []
    try:
        xdotool(env, "mousemove", "1590", "1190")   # the pointer far outside the window
        program = subprocess.Popen([prog, "/0"], env=env, cwd=folder, stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(folder, "program.log"), "w"))
        procs.append(program)
        xdotool(env, "search", "--sync", "--onlyvisible", "--name", "^ORVANTE$")
        time.sleep(3)   # the start sequence ends in experiment mode
        prog_pct, x_pct = measure([program.pid, xvfb.pid], seconds)
        print(f"experiment mode, chain at rest: program {prog_pct:5.2f} %  X server {x_pct:5.2f} %  "
              f"together {prog_pct + x_pct:5.2f} % of one core")
        wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ORVANTE$"], env=env,
                             stdout=subprocess.PIPE, text=True, timeout=20).stdout.split()[0]
        xdotool(env, "windowfocus", "--sync", wid)
        xdotool(env, "key", "--window", wid, "Escape")
        time.sleep(3)
        prog_pct, x_pct = measure([program.pid, xvfb.pid], seconds)
        print(f"main screen:                    program {prog_pct:5.2f} %  X server {x_pct:5.2f} %  "
              f"together {prog_pct + x_pct:5.2f} % of one core")
        program.terminate()
        program.wait(timeout=15)
        procs.remove(program)
        minimal = subprocess.Popen([build_minimal(folder)], env=env)
        procs.append(minimal)
        time.sleep(2)
        prog_pct, x_pct = measure([minimal.pid, xvfb.pid], seconds)
        print(f"minimal SDL program:            program {prog_pct:5.2f} %  X server {x_pct:5.2f} %  "
              f"together {prog_pct + x_pct:5.2f} % of one core")
    finally:
        for p in procs:
            p.kill()
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
