"""Tavrolin benchmarks: measures the program beside a minimal Qt tray program and prints the figures.

Every measurement runs on an Xvfb display with icewm and its tray, inside a network namespace
of its own whose ARP table holds permanent entries from the benchmarking range 198.18.0.0/15;
nothing is sent anywhere. Needs root for the namespaces. The yardstick, minimal_tray, is a
QSystemTrayIcon and a QListWidget that run the same pipeline every 2 s (bench/minimal_tray.cpp),
built with the benchmarks and measured in the same run.

1. tick: the program's Clock.Event_Action and the repaint it causes, up to the X server having
   it (a round trip), against the bare pipeline run right beside it, in pairs of random order;
   3 and 10,000 entries, each once secure and once insecure. The yardstick's check likewise.
2. rows: the repaint of a row appended to the shown log, where the list shows it and below the
   rows it shows; the program's Status Log and the yardstick's list, in turns.
3. idle and memory: both programs started side by side on a secure table; resident, proportional
   and private memory (/proc/<pid>/smaps_rollup) once the first check is done, then the CPU time
   of all their threads (/proc/<pid>/task/*/schedstat, nanoseconds) over a quiet spell.
4. growth: the Status Log's memory per row over a long insecure spell (log_growth).
5. start-up: exec to the icon mapped in the tray, the two programs in turns (startup_probe).
"""

import argparse
import glob
import json
import os
import re
import signal
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))
import desktop  # noqa: E402

SHARED = "02:00:5e:00:53:01"


def log(text):
    print(text, file=sys.stderr, flush=True)


def table(entries, insecure):
    """(address, hardware) pairs: `entries` distinct hardware addresses, except that the
    first two share one when `insecure`."""
    result = []
    for i in range(entries):
        address = f"198.18.{i // 250}.{i % 250 + 1}"
        hardware = f"02:00:5e:10:{i // 256:02x}:{i % 256:02x}"
        if insecure and i < 2:
            hardware = SHARED
        result.append((address, hardware))
    return result


class Setting:
    """A desktop with a tray and a namespace holding the given table."""

    def __init__(self, entries, insecure):
        # Each part cleans up after itself when its own set-up fails; what was set up before
        # a failing step is undone here.
        self.desktop = desktop.Desktop()
        self.namespace = None
        try:
            self.namespace = desktop.Namespace()
            self.namespace.add_many(table(entries, insecure))
        except BaseException:
            if self.namespace:
                self.namespace.close()
            self.desktop.close()
            raise

    def env(self, **extra):
        return dict(self.desktop.env, **extra)

    def run(self, command, **kwargs):
        return subprocess.run(self.namespace.prefix() + command, env=self.env(), check=True,
                              capture_output=True, text=True, **kwargs)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.namespace.close()
        self.desktop.close()


def bench_executable(build, name):
    return os.path.join(build, "bench", "TavrolinBench.app", "Contents", "MacOS", name)


def program_executable(build):
    return os.path.join(build, "Tavrolin.app", "Contents", "MacOS", "Tavrolin")


def anchor_command(build):
    return [os.path.join(build, "bench", "minimal_tray"),
            os.path.join(build, "Tavrolin.app", "Contents", "Resources")]


def spread(values):
    values = list(values)
    return {"median": statistics.median(values), "min": min(values), "max": max(values),
            "n": len(values)}


# ---- 1. tick against the bare pipeline, end to end ------------------------------------------

def paired(result):
    """The pairs' ratios and differences, each with its spread."""
    ticks, bare = result["tick_ms"], result["bare_ms"]
    result["ratio"] = spread(t / b for t, b in zip(ticks, bare))
    result["extra_ms"] = spread(t - b for t, b in zip(ticks, bare))
    result["tick"] = spread(ticks)
    result["bare"] = spread(bare)
    # Where the tick's time goes: the handler beyond the pipeline beside it, what the event
    # loop carries out after the handler (layout, repaint, flush, the round trip), and the
    # process's own CPU time beyond the bare pipeline's.
    result["handler_extra_ms"] = spread(a - b for a, b in zip(result["tick_action_ms"], bare))
    result["after_handler_ms"] = spread(t - a for t, a in zip(ticks, result["tick_action_ms"]))
    result["extra_cpu_ms"] = spread(t - b for t, b in
                                    zip(result["tick_cpu_ms"], result["bare_cpu_ms"]))
    result["painted_pixels"] = spread(result["tick_painted_pixels"])
    return result


def measure_tick(build, entries, insecure, pairs):
    with Setting(entries, insecure) as setting:
        ours = json.loads(setting.run([bench_executable(build, "tick_pairs"), "ticks",
                                       str(pairs)], timeout=1800).stdout)
        anchor = json.loads(setting.run(anchor_command(build) + ["ticks", str(pairs)],
                                        timeout=1800).stdout)
    return {"entries": entries, "verdict": "insecure" if insecure else "secure",
            "program": paired(ours), "anchor": paired(anchor)}


# ---- 2. the repaint of an appended row ------------------------------------------------------

def measure_rows_repaint(build, rounds, per_round, turns):
    keys = ("in_sight_ms", "out_of_sight_ms", "in_sight_cpu_ms", "out_of_sight_cpu_ms",
            "in_sight_pixels", "out_of_sight_pixels", "nothing_ms")
    series = {who: {key: [] for key in keys} for who in ("program", "anchor")}
    with Setting(3, insecure=False) as setting:
        for _ in range(turns):
            for who, command in (("program", [bench_executable(build, "tick_pairs"), "rows"]),
                                 ("anchor", anchor_command(build) + ["rows"])):
                result = json.loads(setting.run(command + [str(rounds), str(per_round)],
                                                timeout=600).stdout)
                in_sight = len(result["in_sight_ms"])
                result["in_sight_cpu_ms"] = result["cpu_ms"][:in_sight]
                result["out_of_sight_cpu_ms"] = result["cpu_ms"][in_sight:]
                result["in_sight_pixels"] = result["painted_pixels"][:in_sight]
                result["out_of_sight_pixels"] = result["painted_pixels"][in_sight:]
                for key in series[who]:
                    series[who][key] += result[key]
    for who in series:
        for key in keys:
            series[who][key.replace("_ms", "") + "_spread"] = spread(series[who][key])
    return series


# ---- 3. idle CPU and memory -----------------------------------------------------------------

def cpu_nanoseconds(pid):
    """The time all the process's threads have run, in nanoseconds (children excluded)."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended just now
    return total


def smaps_rollup(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, value = line.partition(":")
            if value.strip().endswith("kB"):
                values[key] = int(value.split()[0]) * 1024
    return {"resident": values["Rss"], "proportional": values["Pss"],
            "private": values["Private_Clean"] + values["Private_Dirty"],
            "anonymous": values.get("Anonymous")}


def private_by_mapping(pid, top=8):
    """The mappings that hold the most private memory, as (name, bytes)."""
    totals, name = {}, None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                name = os.path.basename(fields[5]) if len(fields) > 5 else "[anonymous]"
            elif fields[0] in ("Private_Clean:", "Private_Dirty:"):
                totals[name] = totals.get(name, 0) + int(fields[1]) * 1024
    return sorted(totals.items(), key=lambda item: -item[1])[:top]


def measure_idle(build, seconds, settle):
    with Setting(3, insecure=False) as setting:
        processes = {}
        try:
            for who, command in (("program", [program_executable(build)]),
                                 ("anchor", anchor_command(build))):
                processes[who] = subprocess.Popen(setting.namespace.prefix() + command,
                                                  env=setting.env(), stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL)
            # `ip netns exec` becomes the program; the first check runs 2 s after start-up.
            time.sleep(settle)
            result = {who: {"memory": smaps_rollup(p.pid),
                            "private_by_mapping": private_by_mapping(p.pid)}
                      for who, p in processes.items()}
            start = {who: (cpu_nanoseconds(p.pid), time.monotonic())
                     for who, p in processes.items()}
            time.sleep(seconds)
            for who, p in processes.items():
                cpu, wall = cpu_nanoseconds(p.pid), time.monotonic()
                result[who]["seconds"] = wall - start[who][1]
                result[who]["cpu_ms"] = (cpu - start[who][0]) / 1e6
                result[who]["cpu_share"] = (cpu - start[who][0]) / 1e9 / (wall - start[who][1])
                result[who]["memory_after"] = smaps_rollup(p.pid)
                result[who]["executable"] = os.readlink(f"/proc/{p.pid}/exe")
        finally:
            for p in processes.values():
                p.send_signal(signal.SIGTERM)
            for p in processes.values():
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        return result


# ---- 4. growth per log row ------------------------------------------------------------------

def measure_rows(build, rows):
    with Setting(3, insecure=True) as setting:
        result = setting.run([bench_executable(build, "log_growth"), str(rows)])
        return json.loads(result.stdout)


# ---- 5. start-up -----------------------------------------------------------------------------

def measure_startup(build, runs, warmup):
    with Setting(3, insecure=False) as setting:
        result = setting.run([bench_executable(build, "startup_probe"), str(runs + warmup),
                              program_executable(build), "--"] + anchor_command(build),
                             timeout=60 + 30 * runs)
        times = {0: [], 1: []}
        for line in result.stdout.splitlines():
            which, ms = line.split()
            times[int(which)].append(float(ms))
        return {who: dict(spread(times[i][warmup:]), runs_ms=times[i][warmup:],
                          warmup_ms=times[i][:warmup])
                for i, who in enumerate(("program", "anchor"))}


# ---- report ----------------------------------------------------------------------------------

def fmt(summary, digits=3, unit=""):
    return (f"**{summary['median']:.{digits}f}**{unit} ({summary['min']:.{digits}f} to "
            f"{summary['max']:.{digits}f})")


def mb(value):
    return f"{value / 1e6:.1f} MB"


def markdown(results, command):
    lines = [f"Produced by `{command}` on {results['machine']}, {results['date']}, "
             f"{results['started']} to {results['ended']} UTC; load average at the start "
             f"{results['load_before']}, at the end {results['load_after']}.", ""]
    if "tick" in results:
        pairs = results["tick"][0]["program"]["ratio"]["n"]
        lines += [f"**1. Tick, end to end, against the bare pipeline** ({pairs} pairs each; "
                  "median, and min to max, of the pairs' ratios and of their differences). The "
                  "tick runs the pipeline, builds and appends the row, and the event loop then "
                  "carries out the repaint it causes, up to a round trip to the X server; the "
                  "bare pipeline (`/bin/sh -c`, output read to the end) runs right before or "
                  "after it, in random order.", "",
                  "| ARP entries | verdict | bare pipeline (ms) | program: tick (ms) | "
                  "program: ratio | program: extra (ms) | minimal Qt: ratio | "
                  "minimal Qt: extra (ms) |",
                  "|---:|---|---:|---:|---:|---:|---:|---:|"]
        for t in results["tick"]:
            p, a = t["program"], t["anchor"]
            lines.append(f"| {t['entries']:,} | {t['verdict']} | {p['bare']['median']:.3f} | "
                         f"{p['tick']['median']:.3f} | {fmt(p['ratio'])} | "
                         f"{fmt(p['extra_ms'])} | {fmt(a['ratio'])} | {fmt(a['extra_ms'])} |")
        lines += ["", "Where the tick's time goes (ms, medians with min to max): the handler "
                  "(`Clock.Event_Action`, the pipeline in it) beyond the bare pipeline beside it; "
                  "what the event loop carries out after the handler, up to the X server's "
                  "answer; and the process's own CPU time beyond the bare pipeline's (the "
                  "pipeline's processes are not counted, so this is the part that does not "
                  "wait on anything).", "",
                  "| ARP entries | verdict | program: handler beyond the pipeline | "
                  "program: after the handler | program: own CPU beyond the pipeline's | "
                  "program: pixels painted | minimal Qt: handler beyond | minimal Qt: after | "
                  "minimal Qt: own CPU beyond | minimal Qt: pixels painted |",
                  "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|"]
        for t in results["tick"]:
            p, a = t["program"], t["anchor"]
            lines.append(f"| {t['entries']:,} | {t['verdict']} | "
                         f"{fmt(p['handler_extra_ms'])} | {fmt(p['after_handler_ms'])} | "
                         f"{fmt(p['extra_cpu_ms'])} | {fmt(p['painted_pixels'], 0)} | "
                         f"{fmt(a['handler_extra_ms'])} | {fmt(a['after_handler_ms'])} | "
                         f"{fmt(a['extra_cpu_ms'])} | {fmt(a['painted_pixels'], 0)} |")
        lines.append("")
    if "rows" in results:
        r = results["rows"]
        lines += [f"**2. Repaint of an appended row** (the append, the list's layout and repaint, "
                  f"up to a round trip to the X server; ms, median and min to max of "
                  f"{r['program']['in_sight_spread']['n']} rows each). *In sight*: rows 1 to "
                  f"{results['rows_per_round']} of a freshly shown list; *below*: a row added "
                  "to a list of 200 rows, under the rows it shows (as in a long insecure "
                  "spell).", "",
                  "| | program | minimal Qt |", "|---|---:|---:|",
                  f"| row in sight | {fmt(r['program']['in_sight_spread'])} | "
                  f"{fmt(r['anchor']['in_sight_spread'])} |",
                  f"| row below the rows shown | {fmt(r['program']['out_of_sight_spread'])} | "
                  f"{fmt(r['anchor']['out_of_sight_spread'])} |",
                  f"| row in sight, own CPU time | {fmt(r['program']['in_sight_cpu_spread'])} | "
                  f"{fmt(r['anchor']['in_sight_cpu_spread'])} |",
                  f"| row below, own CPU time | {fmt(r['program']['out_of_sight_cpu_spread'])} | "
                  f"{fmt(r['anchor']['out_of_sight_cpu_spread'])} |",
                  f"| row in sight, pixels painted | {fmt(r['program']['in_sight_pixels_spread'], 0)} | "
                  f"{fmt(r['anchor']['in_sight_pixels_spread'], 0)} |",
                  f"| no row: the event loop's passes and the round trip alone | "
                  f"{fmt(r['program']['nothing_spread'])} | {fmt(r['anchor']['nothing_spread'])} |",
                  f"| row below, pixels painted | "
                  f"{fmt(r['program']['out_of_sight_pixels_spread'], 0)} | "
                  f"{fmt(r['anchor']['out_of_sight_pixels_spread'], 0)} |", ""]
    if "idle" in results:
        i = results["idle"]
        p, a = i["program"], i["anchor"]
        lines += [f"**3. Idle CPU and memory**, both programs started side by side on a secure "
                  f"table; memory {results['idle_settle']:.0f} s after start-up (the first check "
                  f"is done), then the CPU time of all their threads over "
                  f"{p['seconds']:.0f} s (schedstat, children excluded).", "",
                  "| | program | minimal Qt | program / minimal Qt |", "|---|---:|---:|---:|",
                  f"| resident (Rss) | {mb(p['memory']['resident'])} | "
                  f"{mb(a['memory']['resident'])} | "
                  f"**{p['memory']['resident'] / a['memory']['resident']:.3f}** |",
                  f"| private (Private_Clean + Private_Dirty) | {mb(p['memory']['private'])} | "
                  f"{mb(a['memory']['private'])} | "
                  f"{p['memory']['private'] / a['memory']['private']:.3f} |",
                  f"| proportional (Pss) | {mb(p['memory']['proportional'])} | "
                  f"{mb(a['memory']['proportional'])} | "
                  f"{p['memory']['proportional'] / a['memory']['proportional']:.3f} |",
                  f"| resident after the idle spell | {mb(p['memory_after']['resident'])} | "
                  f"{mb(a['memory_after']['resident'])} | "
                  f"{p['memory_after']['resident'] / a['memory_after']['resident']:.3f} |",
                  f"| CPU time while idle | {p['cpu_ms']:.1f} ms = "
                  f"**{p['cpu_share'] * 100:.4f} %** of a core | {a['cpu_ms']:.1f} ms = "
                  f"{a['cpu_share'] * 100:.4f} % | {p['cpu_ms'] / a['cpu_ms']:.3f} |", "",
                  "Private memory by mapping (kB), the largest: program "
                  + ", ".join(f"{n} {b / 1024:.0f}" for n, b in p["private_by_mapping"])
                  + "; minimal Qt "
                  + ", ".join(f"{n} {b / 1024:.0f}" for n, b in a["private_by_mapping"]) + ".",
                  ""]
    if "growth" in results:
        rows = results["growth"]
        growth = [r["bytes_per_row"] for r in rows]
        n = rows[0]["rows"]
        early = [k for k in rows[0] if k.startswith("tick_ms_around_row_")][0]
        early_row = int(early.rsplit("_", 1)[1])
        late_ratio = [r["tick_ms_around_last_row"] / r[early] for r in rows]

        def median_of(key):
            return statistics.median(r[key] for r in rows)
        lines += [f"**4. Memory per log row**: {n:,} insecure ticks through the program's tick, "
                  f"{len(rows)} run(s): **{statistics.median(growth):.0f} bytes per row** "
                  f"(runs: {', '.join(f'{g:.0f}' for g in growth)}; resident "
                  f"{median_of('resident_at_row_' + str(early_row)) / 1e6:.1f} MB at row "
                  f"{early_row:,}, {median_of('resident_at_last_row') / 1e6:.1f} MB at row "
                  f"{n:,}). Tick at row {n:,} against row {early_row:,} (medians of the 100 "
                  f"ticks up to each): **{statistics.median(late_ratio):.3f}** "
                  f"(tick {median_of(early):.3f} ms and "
                  f"{median_of('tick_ms_around_last_row'):.3f} ms; the bare pipeline between "
                  f"them {median_of('bare_ms_around_row_' + str(early_row)):.3f} ms and "
                  f"{median_of('bare_ms_around_last_row'):.3f} ms).", ""]
    if "startup" in results:
        s = results["startup"]
        lines += [f"**5. Start-up**, exec to the icon mapped in the tray, the two programs in "
                  f"turns ({s['program']['n']} runs each after 2 warm-up runs; ms): program "
                  f"{fmt(s['program'], 1)}, minimal Qt {fmt(s['anchor'], 1)}; ratio of the "
                  f"medians **{s['program']['median'] / s['anchor']['median']:.3f}**.", ""]
    lines += targets(results)
    return "\n".join(lines)


def targets(results):
    """The targets, each with the program's figure, the yardstick's beside it, and whether it
    is met."""
    rows = []
    # A 3-entry pipeline takes about 3 ms on a quiet machine. When it takes many times that, the
    # wall-clock figures measure the wait for a CPU more than the program, and their targets
    # are not judged.
    loaded = None
    if "tick" in results:
        bare = results["tick"][0]["program"]["bare"]["median"]
        if bare > 20:
            loaded = f"not judged: the bare pipeline took {bare:.0f} ms (machine loaded)"

    def row(figure, target, program, anchor, met, timed=False):
        verdict = loaded if timed and loaded else ("yes" if met else "**no**")
        rows.append(f"| {figure} | {target} | {program} | {anchor} | {verdict} |")
    if "tick" in results:
        t = [t for t in results["tick"] if t["entries"] == 3 and t["verdict"] == "insecure"][0]
        p, a = t["program"]["ratio"], t["anchor"]["ratio"]
        row("insecure tick, 3 entries, end to end, against the bare pipeline (median of the "
            "paired ratios, min to max)", "at most 1.10",
            f"{p['median']:.3f} ({p['min']:.3f} to {p['max']:.3f})",
            f"{a['median']:.3f} ({a['min']:.3f} to {a['max']:.3f})", p["median"] <= 1.10,
            timed=True)
    if "rows" in results:
        r = results["rows"]
        for key, name in (("in_sight_spread", "in sight"), ("out_of_sight_spread", "below")):
            p, a = r["program"][key]["median"], r["anchor"][key]["median"]
            row(f"repaint of an appended row, {name} (ms, median)", "no more than minimal Qt",
                f"{p:.3f}", f"{a:.3f}", p <= a)
    if "idle" in results:
        p, a = results["idle"]["program"], results["idle"]["anchor"]
        ratio = p["memory"]["resident"] / a["memory"]["resident"]
        row("resident memory after start-up, secure table", "at most 1.05 x minimal Qt",
            f"{mb(p['memory']['resident'])} ({ratio:.3f} x)", mb(a["memory"]["resident"]),
            ratio <= 1.05)
        row(f"idle CPU of the program's own threads over {p['seconds']:.0f} s",
            "no more than minimal Qt", f"{p['cpu_share'] * 100:.4f} %",
            f"{a['cpu_share'] * 100:.4f} %", p["cpu_ms"] <= a["cpu_ms"])
    if "startup" in results:
        s = results["startup"]
        ratio = s["program"]["median"] / s["anchor"]["median"]
        row("start-up to the icon in the tray (median)", "at most 1.05 x minimal Qt",
            f"{s['program']['median']:.1f} ms ({ratio:.3f} x)",
            f"{s['anchor']['median']:.1f} ms", ratio <= 1.05, timed=True)
    if "growth" in results:
        g = results["growth"]
        growth = statistics.median(r["bytes_per_row"] for r in g)
        early = [k for k in g[0] if k.startswith("tick_ms_around_row_")][0]
        late = statistics.median(r["tick_ms_around_last_row"] / r[early] for r in g)
        row("memory per log row", "148 B or less", f"{growth:.0f} B", "", growth <= 148)
        row("late row against early row (tick)", "1.0 or less, within the noise (1.05)",
            f"{late:.3f}", "", late <= 1.05)
    if not rows:
        return []
    return ["**Against the targets**", "", "| figure | target | program | minimal Qt | met |",
            "|---|---|---:|---:|---|"] + rows + [""]


def save(results, path):
    """Keeps what is measured so far, so that a run cut short still reports its parts."""
    results["ended"] = time.strftime("%H:%M")
    results["load_after"] = load_average()
    if path:
        with open(path, "w") as f:
            json.dump(results, f, indent=1)


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-bench")
    parser.add_argument("--only", choices=["tick", "rows", "idle", "growth", "startup"],
                        action="append")
    parser.add_argument("--pairs", type=int, default=40)
    parser.add_argument("--rounds", type=int, default=8, help="fresh lists per turn (rows)")
    parser.add_argument("--rows-per-round", type=int, default=5)
    parser.add_argument("--turns", type=int, default=2, help="turns of each program (rows)")
    parser.add_argument("--idle-seconds", type=float, default=60)
    parser.add_argument("--idle-settle", type=float, default=5)
    parser.add_argument("--growth-rows", type=int, default=20000)
    parser.add_argument("--growth-runs", type=int, default=1)
    parser.add_argument("--startup-runs", type=int, default=20)
    parser.add_argument("--output", help="JSON file for the full results")
    parser.add_argument("--command", default="./scripts/bench",
                        help="the command line quoted in the report")
    parser.add_argument("--report", metavar="JSON",
                        help="print the report of an earlier run's results and measure nothing")
    args = parser.parse_args()
    if args.report:
        with open(args.report) as f:
            print(markdown(json.load(f), args.command))
        return
    args.build = os.path.abspath(args.build)
    desktop.ARGS = argparse.Namespace(bundle=os.path.join(args.build, "Tavrolin.app"),
                                      build=args.build)
    if os.geteuid() != 0:
        sys.exit("bench: needs root for the network namespaces")
    only = set(args.only or ["tick", "rows", "idle", "growth", "startup"])

    cpu = re.search(r"model name\s*:\s*(.*)", open("/proc/cpuinfo").read())
    results = {"machine": f"{cpu.group(1).strip() if cpu else 'unknown CPU'}, "
                          f"{os.cpu_count()} CPUs, Linux {os.uname().release}",
               "date": time.strftime("%Y-%m-%d"), "started": time.strftime("%H:%M"),
               "load_before": load_average(), "rows_per_round": args.rows_per_round,
               "idle_settle": args.idle_settle}
    if "tick" in only:
        results["tick"] = []
        for entries in (3, 10000):
            for insecure in (False, True):
                log(f"bench: tick, {entries} entries, {'insecure' if insecure else 'secure'}")
                results["tick"].append(measure_tick(args.build, entries, insecure, args.pairs))
                save(results, args.output)
    if "rows" in only:
        log("bench: repaint of an appended row")
        results["rows"] = measure_rows_repaint(args.build, args.rounds, args.rows_per_round,
                                               args.turns)
        save(results, args.output)
    if "idle" in only:
        log(f"bench: idle CPU and memory ({args.idle_seconds:.0f} s)")
        results["idle"] = measure_idle(args.build, args.idle_seconds, args.idle_settle)
        save(results, args.output)
    if "startup" in only:
        log(f"bench: start-up, {args.startup_runs} runs of each")
        results["startup"] = measure_startup(args.build, args.startup_runs, warmup=2)
        save(results, args.output)
    if "growth" in only:
        results["growth"] = []
        for run in range(args.growth_runs):
            log(f"bench: log growth, run {run + 1} of {args.growth_runs} "
                f"({args.growth_rows:,} ticks)")
            results["growth"].append(measure_rows(args.build, args.growth_rows))
            save(results, args.output)
    save(results, args.output)
    print(markdown(results, args.command))


if __name__ == "__main__":
    main()
