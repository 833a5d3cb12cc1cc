#!/usr/bin/python3
"""Writes every placeholder content file of Vorn Race into one flat folder.

Usage: generate.py --out DIR [--stamp FILE] [--jobs N]
The same inputs always give the same bytes (fixed seeds, no timestamps).
"""

import argparse
import multiprocessing
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from vornart import atlas, fonts, images, music, particles, sounds, tilemaps  # noqa: E402
from vornart.table import frames_by_atlas, read_frames  # noqa: E402

FRAMES_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "frames.txt")


def _atlas_job(job, out_dir):
    name, frames, scale = job
    return atlas.build(name, frames, scale, out_dir)


def all_jobs():
    grouped = frames_by_atlas(read_frames(FRAMES_TABLE))
    # Atlases first: they take longest, so the pool finishes evenly.
    jobs = [(_atlas_job, (name, frames, scale))
            for name, frames in grouped.items() for scale in (1, 2)]
    for module in (fonts, images, tilemaps, particles, sounds, music):
        jobs += module.jobs()
    return jobs


def _run(entry):
    function, argument, out_dir = entry
    return function(argument, out_dir)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder that receives the files")
    parser.add_argument("--stamp", help="file that lists what was written, when done")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    work = [(function, argument, args.out) for function, argument in all_jobs()]
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        written = pool.map(_run, work, chunksize=1)
    names = sorted(name for group in written for name in group)
    if len(names) != len(set(names)):
        duplicates = sorted({name for name in names if names.count(name) > 1})
        sys.exit(f"generate.py: files written twice: {', '.join(duplicates)}")
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8", newline="\n") as stamp:
            stamp.write("\n".join(names) + "\n")
    print(f"generate.py: {len(names)} files in {args.out}")


if __name__ == "__main__":
    main()
