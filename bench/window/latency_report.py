#!/usr/bin/env python3
"""Reads what keystroke_latency.sh recorded and prints where a key's time goes.

usage: latency_report.py NAME KEYS_FILE [PROBE_LOG]

KEYS_FILE: glyph_latency's lines, SENT_NS SHOWN_NS UPDATES, one per key.
PROBE_LOG: frame_probe's lines from the same run, KIND MONOTONIC_NS CPU_NS.
Both are on the one monotonic clock of the machine.
"""
import statistics
import sys


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, round(len(ordered) * fraction + 0.5) - 1))]


def ms(nanoseconds):
    return nanoseconds / 1e6


def spread(values):
    return f"p50 {percentile(values, 0.5):6.2f}  p90 {percentile(values, 0.9):6.2f}"


def main():
    name, keys_file = sys.argv[1], sys.argv[2]
    keys = [tuple(int(field) for field in line.split()) for line in open(keys_file) if line.strip()]
    latencies = [ms(shown - sent) for sent, shown, _ in keys]
    updates = [count for _, _, count in keys]
    print(f"{name:8s} keystroke to glyph (ms): {spread(latencies)}  ({len(keys)} keys); "
          f"window updates per key: median {statistics.median(updates):g}, max {max(updates)}")
    if len(sys.argv) < 4:
        return

    probe = []
    for line in open(sys.argv[3]):
        kind, wall, cpu = line.split()
        probe.append((int(wall), kind, int(cpu)))
    probe.sort()

    # Frames drawn: from the backend's NewFrame to the end of the buffer
    # swap. A frame that found nothing new to draw has a NewFrame alone.
    passes = [wall for wall, kind, _ in probe if kind == "frame"]
    frames = []
    current = None
    for wall, kind, cpu in probe:
        if kind == "frame":
            current = {"frame": (wall, cpu)}
        elif current is not None and kind in ("draw", "swap", "swapped"):
            current[kind] = (wall, cpu)
            if kind == "swapped":
                frames.append(current)
                current = None
    wakes = [wall for wall, kind, _ in probe if kind == "woken"]

    frames_per_key, passes_per_key, frames_with_glyph = [], [], []
    chain = {"sent to woken": [], "woken to frame start": [], "frame start to drawing": [],
             "drawing to swap": [], "swap to glyph seen (llvmpipe, image to X)": []}
    key_windows = [(sent, shown, keys[i + 1][0] if i + 1 < len(keys) else float("inf"))
                   for i, (sent, shown, _) in enumerate(keys)]
    for sent, shown, next_sent in key_windows:
        mine = [f for f in frames if sent <= f["frame"][0] < next_sent]
        frames_per_key.append(len(mine))
        passes_per_key.append(sum(1 for p in passes if sent <= p < next_sent))
        # The benchmark may see the image before the swap has returned.
        shown_by = [f for f in mine if f["swap"][0] <= shown]
        frames_with_glyph.append(len(shown_by))
        woken = next((w for w in wakes if w >= sent), None)
        if not shown_by or woken is None or woken > shown_by[0]["frame"][0]:
            continue
        glyph = shown_by[-1]
        chain["sent to woken"].append(ms(woken - sent))
        chain["woken to frame start"].append(ms(shown_by[0]["frame"][0] - woken))
        chain["frame start to drawing"].append(ms(glyph["draw"][0] - glyph["frame"][0]))
        chain["drawing to swap"].append(ms(glyph["swap"][0] - glyph["draw"][0]))
        chain["swap to glyph seen (llvmpipe, image to X)"].append(ms(shown - glyph["swap"][0]))

    cpu = [ms(f["swapped"][1] - f["frame"][1]) for f in frames]
    wall = [ms(f["swapped"][0] - f["frame"][0]) for f in frames]
    swap = [ms(f["swapped"][0] - f["swap"][0]) for f in frames]
    print(f"{name:8s} frames drawn per key: median {statistics.median(frames_per_key):g} "
          f"(min {min(frames_per_key)}, max {max(frames_per_key)}); up to and with the glyph: "
          f"median {statistics.median(frames_with_glyph):g}; toolkit frames (drawn or not) per key: "
          f"median {statistics.median(passes_per_key):g}")
    print(f"{name:8s} where a key's time goes, ms ({len(chain['sent to woken'])} keys):")
    for part, values in chain.items():
        print(f"{name:8s}   {part:36s} {spread(values)}")
    print(f"{name:8s} one frame drawn, every frame of the run ({len(frames)}): wall {spread(wall)}; "
          f"swap alone {spread(swap)}; CPU of all threads {spread(cpu)}")


if __name__ == "__main__":
    main()
