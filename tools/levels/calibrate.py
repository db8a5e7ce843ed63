#!/usr/bin/env python3
"""Trims the difficulty plan to a target health curve with the campaign runner.

    tools/levels/calibrate.py [--build DIR] [--rounds N] [--seeds 1,2,3,4]

Each round writes the level scripts from the plan, plays the whole campaign with the average
player on every seed, compares the health left at each level's first win (mean over the seeds)
with the target below, and scales that level's trim in LevelPlan.cpp (the table between the
"trim table" markers). Levels that needed more than one try count as harder than they look.
"""
import argparse
import csv
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAN = os.path.join(ROOT, "tools", "levels", "LevelPlan.cpp")
WORLDS, LEVELS = 9, 15
BOSSES = (6, 14)
BOSS_STEP = 8.0  # health points a boss level sits below its neighbours


def target(world, level):
    """Health left (percent) the average player should keep on a level."""
    start, end = (100.0, 80.0) if world == 0 else (92.0, 66.0)
    ordinary = lambda l: start + (end - start) * l / 13.0
    if level == 6:
        return (ordinary(5) + ordinary(7)) / 2.0 - 12.0
    if level == 14:
        return ordinary(13) - 10.0
    return ordinary(level)


def read_trims():
    text = open(PLAN).read()
    body = re.search(r"// trim table begin\n(.*?)\n\s*// trim table end", text, re.S).group(1)
    rows = [[int(x) for x in re.findall(r"\d+", line)] for line in body.splitlines() if "{" in line]
    assert len(rows) == WORLDS and all(len(r) == LEVELS for r in rows), "trim table is not 9 x 15"
    return text, rows


def write_trims(text, rows):
    body = "\n".join("    {" + ", ".join("%3d" % v for v in r) + "}," for r in rows)
    text = re.sub(r"(// trim table begin\n).*?(\n\s*// trim table end)",
                  lambda m: m.group(1) + body + m.group(2), text, flags=re.S)
    open(PLAN, "w").write(text)


def content_dir(build):
    for line in open(os.path.join(build, "CMakeCache.txt")):
        if line.startswith("QM_CONTENT_DIR:"):
            return line.split("=", 1)[1].strip()
    return os.path.join(build, "content")


def measure(build, seeds, out):
    """Mean health left at the first win and most tries, per level, over the seeds."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    runs = [subprocess.Popen([os.path.join(build, "quellmark"), "--headless", "--campaign",
                              os.path.join(out, "seed-%d" % s), "--policy", "average", "--seed", str(s),
                              "--host", "grant"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
            for s in seeds]
    if any(r.wait() for r in runs):
        sys.exit("calibrate: a campaign failed")
    health, tries, lost = {}, {}, set()
    for s in seeds:
        won, count = set(), {}
        with open(os.path.join(out, "seed-%d" % s, "campaign.csv")) as f:
            for row in csv.DictReader(f):
                key = (int(row["world"]), int(row["level"]))
                if key in won:
                    continue
                count[key] = count.get(key, 0) + 1
                if row["won"] == "1":
                    won.add(key)
                    health.setdefault(key, []).append(float(row["health_left"]) - 25.0 * (count[key] - 1))
        for key, n in count.items():
            tries[key] = max(tries.get(key, 0), n)
        lost |= set(count) - won
    return {k: sum(v) / len(v) for k, v in health.items()}, tries, lost


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--rounds", type=int, default=4)
    ap.add_argument("--seeds", default="1,2,3,4")
    ap.add_argument("--gain", type=float, default=0.25, help="how hard a round pulls towards the target")
    ap.add_argument("--bosses-only", action="store_true", help="trim only levels 7 and 15, against their neighbours")
    ap.add_argument("--most-step", type=float, default=0.08, help="largest change of a trim in a round")
    args = ap.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    build = os.path.abspath(args.build)
    for rnd in range(args.rounds):
        subprocess.run(["cmake", "--build", build, "-j8", "--target", "qm_levels", "quellmark"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run([os.path.join(build, "qm_levels"), content_dir(build)], check=True, stdout=subprocess.DEVNULL)
        with tempfile.TemporaryDirectory() as out:
            health, tries, lost = measure(build, seeds, out)
        text, trims = read_trims()
        worst = 0.0
        steps = [[1.0] * LEVELS for _ in range(WORLDS)]
        for w in range(WORLDS):
            for l in range(LEVELS):
                if w == 0 and l == 0:
                    continue  # the first battle is a lesson and stays as it is
                if (w, l) in lost:
                    step = 1.0 - args.most_step  # a seed never won it
                elif args.bosses_only and l not in BOSSES:
                    continue
                elif (w, l) in health:
                    h, want = health[(w, l)], target(w, l)
                    if args.bosses_only:
                        # A step below the ordinary levels around it, however hard those are.
                        near = [health.get((w, n), h) for n in ((5, 7) if l == 6 else (13,))]
                        want = min(near) - BOSS_STEP
                    worst = max(worst, abs(h - want))
                    if abs(h - want) < 3.0:
                        continue  # close enough; the seeds differ by more
                    # Near the player's strength health lost climbs much faster than the pressure,
                    # so a round moves the pressure by a small root of the ratio, and not far.
                    ratio = max(100.0 - want, 1.0) / max(100.0 - h, 1.0)
                    step = min(1.0 + args.most_step, max(1.0 - args.most_step, ratio ** args.gain))
                else:
                    continue  # not reached: stays as it is
                steps[w][l] = step
        for w in range(WORLDS):
            # One campaign's health swings from level to level with the boxes' luck; smoothing the
            # steps along a world's ordinary levels keeps the rounds from chasing that noise.
            ordinary = [l for l in range(LEVELS) if l not in BOSSES and (w, l) != (0, 0)]
            smooth = {}
            for i, l in enumerate(ordinary):
                near = [steps[w][ordinary[j]] for j in (i - 1, i + 1) if 0 <= j < len(ordinary)]
                smooth[l] = 0.5 * steps[w][l] + 0.5 * sum(near) / len(near)
            for l in range(LEVELS):
                step = smooth.get(l, steps[w][l])
                trims[w][l] = int(round(min(300, max(30, trims[w][l] * step))))
        write_trims(text, trims)
        print("round %d: furthest level %.0f points from the target, most tries %d, %d levels lost" %
              (rnd + 1, worst, max(tries.values()), len(lost)), flush=True)
    subprocess.run(["cmake", "--build", build, "-j8", "--target", "qm_levels"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([os.path.join(build, "qm_levels"), content_dir(build)], check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
