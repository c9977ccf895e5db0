#!/usr/bin/env python3
"""Prints the benchmarks' figures as the ratios they are judged by.

Usage: bench-ratios.py BATCHFILE_BENCH.json LIST_FILE_BENCH.json
(the files Google Benchmark writes with --benchmark_out_format=json)."""
import json
import sys


def results(path):
    with open(path) as file:
        return {run["name"]: run for run in json.load(file)["benchmarks"]}


def seconds(run):
    return run["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]


batch = results(sys.argv[1])
lists = results(sys.argv[2])

run = batch["WriteBatchFileOfTree/1000/real_time"]
pair = batch["RunNextToBufferedStream/1000/iterations:10/real_time"]
print("batch file of 1,000,000 entries, best of turns: run %.0f ms, plain stream %.0f ms: run at %.2f of the plain stream's speed"
      % (pair["run_ms"], pair["plain_ms"], pair["speed_of_plain"]))
print("    in processor time: run %.0f ms, plain stream %.0f ms: run at %.2f"
      % (pair["run_cpu_ms"], pair["plain_cpu_ms"], pair["cpu_speed_of_plain"]))
small = batch["WriteBatchFileOfTree/10/real_time"]["peak_RSS_MB"]
print("peak memory: %.1f MB after 10,000 entries, %.1f MB after 1,000,000: ratio %.2f"
      % (small, run["peak_RSS_MB"], run["peak_RSS_MB"] / small))

per_row = {rows: seconds(lists["InsertList/%d" % rows]) / rows for rows in (1000, 10000, 100000)}
print(".lfn insertion per row, against 1,000 rows: " +
      ", ".join("%d rows %.2f" % (rows, cost / per_row[1000]) for rows, cost in per_row.items()))
print(".lfn saving at %.2f and reading at %.2f of the plain stream's speed (10,000 rows)"
      % (seconds(lists["WritePlain/10000"]) / seconds(lists["SaveList/10000"]),
         seconds(lists["ReadPlain/10000"]) / seconds(lists["ReadList/10000"])))
