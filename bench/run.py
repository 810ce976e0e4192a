"""Tavrolin benchmarks: runs the four measurements and prints their figures.

Every measurement runs the real program (or its real tick) on an Xvfb display with icewm and
its tray, inside a network namespace of its own whose ARP table holds permanent entries from
the benchmarking range 198.18.0.0/15 and the documentation range 192.0.2.0/24; nothing is sent
anywhere. Needs root for the namespaces.

1. tick: the program's Clock.Event_Action against the bare pipeline (/bin/sh -c), interleaved
   repetitions in one Google Benchmark run, with 3 and with 10,000 entries, each table once
   secure and once insecure; hyperfine times the bare pipeline again from outside.
2. idle: the program's own CPU time (children excluded, /proc/<pid>/stat) over a quiet spell
   with a secure table, as a share of one core; /usr/bin/time -v gives the total with the
   pipeline's processes.
3. memory: resident memory after start-up (same runs as 2), and, from log_growth, the growth
   per log row over a long insecure spell and the cost of a late row against an early one.
4. start-up: from exec to the icon mapped in the tray (startup_probe watches the tray).
"""

import argparse
import json
import os
import re
import shlex
import signal
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))
import desktop  # noqa: E402

PIPELINE = "arp -an | awk '{print $4}' | sort | uniq -c | grep -v ' 1 '"
SHARED = "02:00:5e:00:53:01"
OTHER = "02:00:5e:00:53:02"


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
        self.desktop = desktop.Desktop()
        try:
            self.namespace = desktop.Namespace()
            self.namespace.add_many(table(entries, insecure))
        except BaseException:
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


# ---- 1. tick against bare pipeline -----------------------------------------------------------

def measure_tick(build, entries, insecure, repetitions, min_time):
    with Setting(entries, insecure) as setting:
        out = os.path.join(setting.desktop.tmp, "tick.json")
        setting.run([bench_executable(build, "tick_bench"),
                     f"--benchmark_repetitions={repetitions}",
                     "--benchmark_enable_random_interleaving=true",
                     f"--benchmark_min_time={min_time}",
                     "--benchmark_report_aggregates_only=false",
                     f"--benchmark_out={out}", "--benchmark_out_format=json"])
        with open(out) as f:
            report = json.load(f)
        names = ("BM_Tick", "BM_BarePipeline", "BM_TickBackToBack", "BM_BarePipelineBackToBack")
        times = {name: [] for name in names}
        rows_added = 0
        for run in report["benchmarks"]:
            if run.get("run_type") == "iteration":
                name = run["run_name"].split("/")[0]
                times[name].append(run["real_time"])
                rows_added += int(run.get("rows_added", 0))
        tick, bare, back_to_back, bare_back_to_back = (statistics.median(times[name])
                                                       for name in names)

        hyperfine_out = os.path.join(setting.desktop.tmp, "hyperfine.json")
        runs = 200 if entries < 1000 else 60
        # -i: a secure table ends the pipeline with status 1.
        setting.run(["hyperfine", "-N", "-i", "--warmup", "10", "--runs", str(runs),
                     "--style", "none", "--export-json", hyperfine_out,
                     f"/bin/sh -c {shlex.quote(PIPELINE)}"])
        with open(hyperfine_out) as f:
            hyperfine = json.load(f)["results"][0]
        return {"entries": entries, "verdict": "insecure" if insecure else "secure",
                "tick_ms": tick, "bare_ms": bare, "ratio": tick / bare,
                "back_to_back_ms": back_to_back, "bare_back_to_back_ms": bare_back_to_back,
                "back_to_back_ratio": back_to_back / bare_back_to_back,
                "tick_ms_runs": times["BM_Tick"], "bare_ms_runs": times["BM_BarePipeline"],
                "back_to_back_ms_runs": times["BM_TickBackToBack"],
                "bare_back_to_back_ms_runs": times["BM_BarePipelineBackToBack"],
                "context_entries": report["context"].get("arp_entries"),
                "context_verdict": report["context"].get("verdict"),
                "rows_added": rows_added,
                "hyperfine_bare_median_ms": hyperfine["median"] * 1e3,
                "hyperfine_bare_mean_ms": hyperfine["mean"] * 1e3}


# ---- 2 and 3a. idle CPU and resident memory after start-up ----------------------------------

def proc_stat_cpu(pid):
    """The process's own user and system time in seconds (all its threads, no children)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime, stime


def proc_status(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if value.strip().endswith("kB"):
                values[key] = int(value.split()[0]) * 1024
    return values


def child_pid(pid, timeout=10):
    def find():
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            children = f.read().split()
        return int(children[0]) if children else None
    return desktop.wait_until(find, timeout=timeout, interval=0.01, what="the program's process")


def parse_time_v(path):
    values = {}
    with open(path) as f:
        for line in f:
            key, _, value = line.strip().rpartition(": ")
            values[key] = value
    return values


def measure_idle(build, seconds, settle):
    with Setting(3, insecure=False) as setting:
        report = os.path.join(setting.desktop.tmp, "time-v.txt")
        inspect = os.path.join(setting.desktop.tmp, "inspect.json")
        started = time.monotonic()
        process = subprocess.Popen(
            setting.namespace.prefix() + ["/usr/bin/time", "-v", "-o", report,
                                          program_executable(build)],
            env=setting.env(TAVROLIN_INSPECT=inspect), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        try:
            pid = child_pid(process.pid)
            # Start-up is over once the icon stands in the tray and the first check has set
            # its image; the first snapshot marks that the program answers SIGUSR1.
            desktop.wait_until(lambda: os.path.exists(inspect), what="the program to start")
            time.sleep(settle)
            memory = proc_status(pid)
            cpu_start, wall_start = proc_stat_cpu(pid), time.monotonic()
            time.sleep(seconds)
            cpu_end, wall_end = proc_stat_cpu(pid), time.monotonic()
            os.kill(pid, signal.SIGTERM)
            process.wait(10)
            whole_run = time.monotonic() - started
        finally:
            if process.poll() is None:
                process.kill()
        usage = parse_time_v(report)
        total_cpu = float(usage["User time (seconds)"]) + float(usage["System time (seconds)"])
        return {"seconds": wall_end - wall_start,
                "own_cpu_seconds": cpu_end - cpu_start,
                "own_cpu_share": (cpu_end - cpu_start) / (wall_end - wall_start),
                "resident_after_start": memory["VmRSS"],
                "resident_anonymous": memory.get("RssAnon"),
                "resident_file": memory.get("RssFile"),
                "resident_shared_memory": memory.get("RssShmem"),
                "time_v_cpu_seconds_with_children_whole_run": total_cpu,
                "whole_run_seconds": whole_run,
                "time_v_max_resident": int(usage["Maximum resident set size (kbytes)"]) * 1024,
                "exit_status": usage.get("Exit status")}


# ---- 3b. growth per log row ------------------------------------------------------------------

def measure_rows(build, rows):
    with Setting(3, insecure=True) as setting:
        result = setting.run([bench_executable(build, "log_growth"), str(rows)])
        return json.loads(result.stdout)


# ---- 4. start-up -----------------------------------------------------------------------------

def measure_startup(build, runs, warmup):
    with Setting(3, insecure=False) as setting:
        result = setting.run([bench_executable(build, "startup_probe"), str(runs + warmup),
                              program_executable(build)], timeout=60 + 15 * runs)
        times = [float(line) for line in result.stdout.split()]
        return {"runs_ms": times[warmup:], "warmup_ms": times[:warmup],
                "median_ms": statistics.median(times[warmup:])}


# ---- report ----------------------------------------------------------------------------------

def markdown(results, command):
    lines = [f"Produced by `{command}` on {results['machine']}, {results['date']}.", ""]
    if "tick" in results:
        reps = len(results["tick"][0]["tick_ms_runs"])
        lines += [f"**1. Tick against the bare pipeline** (medians of {reps} interleaved "
                  "repetitions; target: ratio at most 1.10). *Settled*: each run after the event "
                  "loop has finished what the last tick left (as between two ticks of the "
                  "program); *back to back*: no pause, so each tick also carries out the repaint "
                  "that the one before caused.", "",
                  "| ARP entries | verdict | bare, settled (ms) | tick, settled (ms) | ratio | "
                  "bare, back to back (ms) | tick, back to back (ms) | ratio | "
                  "hyperfine bare (ms) |",
                  "|---:|---|---:|---:|---:|---:|---:|---:|---:|"]
        for t in results["tick"]:
            lines.append(f"| {t['entries']:,} | {t['verdict']} | {t['bare_ms']:.3f} | "
                         f"{t['tick_ms']:.3f} | **{t['ratio']:.3f}** | "
                         f"{t['bare_back_to_back_ms']:.3f} | {t['back_to_back_ms']:.3f} | "
                         f"{t['back_to_back_ratio']:.3f} | "
                         f"{t['hyperfine_bare_median_ms']:.3f} |")
        lines.append("")
    if "idle" in results:
        idle = results["idle"]
        shares = [i["own_cpu_share"] * 100 for i in idle]
        rss = [i["resident_after_start"] / 1e6 for i in idle]
        with_children = [i["time_v_cpu_seconds_with_children_whole_run"] for i in idle]
        lines += [f"**2. Idle cost** (target: under 0.5 % of one core): own CPU time over "
                  f"{idle[0]['seconds']:.0f} s with a secure table, median of {len(idle)} runs: "
                  f"**{statistics.median(shares):.3f} %** of one core "
                  f"(runs: {', '.join(f'{s:.3f} %' for s in shares)}; the kernel counts in "
                  f"steps of {100 / os.sysconf('SC_CLK_TCK') / idle[0]['seconds']:.3f} % here). "
                  f"With the pipeline's processes, as /usr/bin/time -v counts them over the "
                  f"whole run: {statistics.median(with_children):.2f} s of CPU in "
                  f"{statistics.median(i['whole_run_seconds'] for i in idle):.0f} s.",
                  "",
                  f"**3a. Resident memory after start-up** (target: under 60 MB): median "
                  f"**{statistics.median(rss):.1f} MB** "
                  f"(runs: {', '.join(f'{r:.1f}' for r in rss)} MB).", ""]
    if "rows" in results:
        rows = results["rows"]
        growth = [r["bytes_per_row"] for r in rows]
        n = rows[0]["rows"]
        early = [k for k in rows[0] if k.startswith("tick_ms_around_row_")][0]
        early_row = int(early.rsplit("_", 1)[1])
        late_ratio = [r["tick_ms_around_last_row"] / r[early] for r in rows]

        def median_of(key):
            return statistics.median(r[key] for r in rows)
        lines += [f"**3b. Growth per log row** (target: under 400 bytes; a late row no slower "
                  f"than an early one): {n:,} insecure ticks through the program's tick, median "
                  f"of {len(rows)} runs: **{statistics.median(growth):.0f} bytes per row** "
                  f"(runs: {', '.join(f'{g:.0f}' for g in growth)}; resident "
                  f"{median_of('resident_at_row_' + str(early_row)) / 1e6:.1f} MB at row "
                  f"{early_row:,}, {median_of('resident_at_last_row') / 1e6:.1f} MB at row "
                  f"{n:,}).", "",
                  f"Tick at row {n:,} against row {early_row:,} (medians of the 100 ticks "
                  f"up to each): **{statistics.median(late_ratio):.3f}** "
                  f"(runs: {', '.join(f'{x:.3f}' for x in late_ratio)}); tick "
                  f"{median_of(early):.3f} ms and {median_of('tick_ms_around_last_row'):.3f} ms, "
                  f"the bare pipeline run between them "
                  f"{median_of('bare_ms_around_row_' + str(early_row)):.3f} ms and "
                  f"{median_of('bare_ms_around_last_row'):.3f} ms.", ""]
    if "startup" in results:
        s = results["startup"]
        lines += [f"**4. Start-up**, exec to icon in the tray (target: under 300 ms): median "
                  f"**{s['median_ms']:.0f} ms** of {len(s['runs_ms'])} runs "
                  f"(min {min(s['runs_ms']):.0f}, max {max(s['runs_ms']):.0f}).", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-bench")
    parser.add_argument("--only", choices=["tick", "idle", "rows", "startup"], action="append")
    parser.add_argument("--repetitions", type=int, default=10)
    parser.add_argument("--min-time", type=float, default=0.5)
    parser.add_argument("--idle-seconds", type=float, default=60)
    parser.add_argument("--idle-runs", type=int, default=3)
    parser.add_argument("--rows", type=int, default=100000)
    parser.add_argument("--rows-runs", type=int, default=3)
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
    only = set(args.only or ["tick", "idle", "rows", "startup"])

    cpu = re.search(r"model name\s*:\s*(.*)", open("/proc/cpuinfo").read())
    results = {"machine": f"{cpu.group(1).strip() if cpu else 'unknown CPU'}, "
                          f"{os.cpu_count()} CPUs, Linux {os.uname().release}",
               "date": time.strftime("%Y-%m-%d")}
    if "tick" in only:
        results["tick"] = []
        for entries in (3, 10000):
            for insecure in (False, True):
                log(f"bench: tick, {entries} entries, {'insecure' if insecure else 'secure'}")
                results["tick"].append(measure_tick(args.build, entries, insecure,
                                                    args.repetitions, args.min_time))
    if "idle" in only:
        results["idle"] = []
        for run in range(args.idle_runs):
            log(f"bench: idle, run {run + 1} of {args.idle_runs} ({args.idle_seconds:.0f} s)")
            results["idle"].append(measure_idle(args.build, args.idle_seconds, settle=3))
    if "rows" in only:
        results["rows"] = []
        for run in range(args.rows_runs):
            log(f"bench: log growth, run {run + 1} of {args.rows_runs} ({args.rows:,} ticks)")
            results["rows"].append(measure_rows(args.build, args.rows))
    if "startup" in only:
        log(f"bench: start-up, {args.startup_runs} runs")
        results["startup"] = measure_startup(args.build, args.startup_runs, warmup=2)

    if args.output:
        with open(args.output, "w") as f:
            json.dump(results, f, indent=1)
    print(markdown(results, args.command))


if __name__ == "__main__":
    main()
