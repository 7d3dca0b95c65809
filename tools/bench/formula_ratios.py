#!/usr/bin/env python3
"""The formula step against muparser, per formula and chain: ORVANTE / muparser per link.

Runs bench_formula_reference in interleaved rounds (Google Benchmark's random interleaving, one
round = every benchmark once in shuffled order) and prints the median time per link of both
sides and their ratio.

    python3 tools/bench/formula_ratios.py build/bench/bench_formula_reference [rounds] [filter]
"""
import json
import subprocess
import sys


def main():
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    only = sys.argv[3] if len(sys.argv) > 3 else "."
    out = subprocess.run(
        [program, f"--benchmark_repetitions={rounds}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_min_time=0.05", "--benchmark_format=json", f"--benchmark_filter={only}"],
        check=True, capture_output=True, text=True).stdout
    medians = {}
    labels = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        side, formula, chain = b["run_name"].split("/")
        medians[(side, formula, chain)] = b["per_link"] * 1e9
        if side == "BM_OrvanteStep":
            labels[(formula, chain)] = b.get("label", "")
    print(f"{'chain / formula':48} {'ORVANTE ns':>11} {'muparser ns':>12} {'ratio':>6}")
    for (formula, chain), label in sorted(labels.items(), key=lambda kv: (kv[0][1], int(kv[0][0]))):
        o = medians[("BM_OrvanteStep", formula, chain)]
        m = medians[("BM_MuparserStep", formula, chain)]
        print(f"{label:48} {o:11.1f} {m:12.1f} {o / m:6.2f}")


if __name__ == "__main__":
    main()
