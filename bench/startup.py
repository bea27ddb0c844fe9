"""Start-up timing for bench/startup.sh (see there)."""
import os, statistics, subprocess, sys, tempfile, time


def start(binary, data, size="1280x720", trace=False):
    env = dict(os.environ)
    t = time.monotonic_ns()
    if trace:
        env["DEEPRIG_STARTUP_TRACE"] = str(t)
    p = subprocess.run([binary, "--headless", "--data-dir", data, "--size", size, "--frames", "1"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                       env=env)
    return (time.monotonic_ns() - t) / 1e6, p.stderr


def stages(stderr):
    out, before = [], 0.0
    for line in stderr.splitlines():
        if line.startswith("startup "):
            name, ms = line[len("startup "):].rsplit(" ", 1)
            out.append((name, float(ms) - before))
            before = float(ms)
    return out


def show(label, times):
    times = sorted(times)
    print(f"start-up   {label}: title in {statistics.median(times):.0f} ms median,"
          f" {times[0]:.0f} ms best of {len(times)}")


def single(binary, size, runs):
    first = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as data:
            first.append(start(binary, data, size)[0])
    later, table = [], {}
    with tempfile.TemporaryDirectory() as data:
        start(binary, data, size)  # the first start writes what the later ones read
        for _ in range(runs):
            ms, err = start(binary, data, size, trace=True)
            later.append(ms)
            for name, part in stages(err):
                table.setdefault(name, []).append(part)
    show("first start (fresh data folder)", first)
    show("later starts (same data folder)", later)
    if table:
        print("later starts by stage (median ms, in order):")
        for name, parts in table.items():
            print(f"  {statistics.median(parts):6.2f}  {name}")
        print(f"  {statistics.median(later) - sum(statistics.median(p) for p in table.values()):6.2f}"
              "  (exit, and the launcher's own time)")


def compare(before, after, rounds, runs):
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        start(before, a)
        start(after, b)
        for r in range(rounds):
            ta, tb = [], []
            for _ in range(runs):
                ta.append(start(before, a)[0])
                tb.append(start(after, b)[0])
            print(f"round {r}: later starts, median (best) of {runs}:"
                  f" before {statistics.median(ta):.1f} ({min(ta):.1f}) ms,"
                  f" after {statistics.median(tb):.1f} ({min(tb):.1f}) ms")


def main():
    root, args = sys.argv[1], sys.argv[2:]
    if args and args[0] == "--compare":
        compare(args[1], args[2], int(args[3]) if len(args) > 3 else 3,
                int(args[4]) if len(args) > 4 else 15)
    else:
        binary = args[0] if args else os.path.join(root, "build/release/deeprig")
        single(binary, args[1] if len(args) > 1 else "1280x720", int(args[2]) if len(args) > 2 else 10)


main()
