#!/usr/bin/env python3
"""Measures how the campaign's difficulty rises, and trims the level plan to a target curve.

    tools/levels/calibrate.py measure [--seeds 1-16] [--worlds N] [--host grant|refuse] [--table FILE]
    tools/levels/calibrate.py fit [--seeds 1-8] [--refuse-seeds 1-16] [--from W] [--to W] [--rounds N]
    tools/levels/calibrate.py report CAMPAIGN_CSV...

Both play the campaign with the average player (`quellmark --headless --campaign`, at most
--jobs at once) from a fresh profile on every seed and read each level's health left at its first
win (an extra try counts 25 points off). `measure` prints the mean and spread over the seeds per
level and the smoothness checks: per world the ordinary steps that rise by more than 3 points or fall
by more than 12, the seventh level below both neighbours, the fifteenth below the fourteenth, the
world opening above the last world's end, and the distance from the target curve. `report` prints
the same for campaigns already played (scripts/campaign.sh adds it to its report). Both list every
seed that needed more than three tries at a level; `measure --host refuse` plays the player who
refuses adverts (no doubled rewards). `measure --table FILE` plays a trial table instead of the plan's
(what `qm_levels --trims` reads: 9 x 15 trims, perhaps followed by 9 x 15 drone counts), so that
several trials can be played at once from one build.

`fit` trims the plan (`kLevelTrim` in LevelPlan.cpp, percent of the world's curve) front to back:
a level's result depends only on itself and the levels before it, since everything the player owns
comes from earlier battles, so each world is played with the campaign cut after it (`--worlds`), its
levels are settled one at a time in order (see `fit` below) and earlier worlds are never revisited.
The trims are written between the "trim table" markers after every world; rebuild to regenerate the
scripts. Fit on a few seeds (1-8: one game of a world takes seconds), then `measure` on more. The
player who refuses adverts is the fit's second condition (--refuse-seeds, played with the same cut):
a level where one of those seeds needs more than three tries counts as lost.
"""
import argparse
import csv
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAN = os.path.join(ROOT, "tools", "levels", "LevelPlan.cpp")
WORLDS, LEVELS = 9, 15
BOSSES = (6, 14)
RETRY_COST = 25.0  # health points an extra try counts for
ORDINARY = [l for l in range(LEVELS) if l not in BOSSES]


def target(world, level):
    """Health left (percent) the average player should keep on a level."""
    start, end = (100.0, 82.0) if world == 0 else (90.0, 70.0)
    ordinary = lambda l: start + (end - start) * l / 13.0
    if level == 6:
        return (ordinary(5) + ordinary(7)) / 2.0 - 10.0
    if level == 14:
        return ordinary(13) - 8.0
    return ordinary(level)


def read_trims():
    text = open(PLAN).read()
    body = re.search(r"// trim table begin\n(.*?)\n\s*// trim table end", text, re.S).group(1)
    rows = [[int(x) for x in re.findall(r"\d+", line)] for line in body.splitlines() if "{" in line]
    assert len(rows) == WORLDS and all(len(r) == LEVELS for r in rows), "trim table is not 9 x 15"
    return rows


def write_trims(rows):
    text = open(PLAN).read()
    body = "\n".join("    {" + ", ".join("%3d" % v for v in r) + "}," for r in rows)
    text = re.sub(r"(// trim table begin\n).*?(\n\s*// trim table end)",
                  lambda m: m.group(1) + body + m.group(2), text, flags=re.S)
    open(PLAN, "w").write(text)


def world_growth():
    """Per world, how much the plan's curve rises from one level to the next (read from the plan)."""
    text = open(PLAN).read()
    starts = [float(x) for x in re.findall(r'^\s*\{"[^"]+", ([\d.]+), \d+,', text, re.M)]
    starts.append(float(re.search(r"kFinalPressure = ([\d.]+);", text).group(1)))
    assert len(starts) == WORLDS + 1, "cannot read the worlds' pressures"
    return [(b / a) ** (1.0 / LEVELS) for a, b in zip(starts, starts[1:])]


def as_planned(trims):
    """The trims as the plan applies them: within a world an ordinary level asks at least
    kLeastOfHardestBefore of the hardest one before it, so a trim below that floor is raised to it (the fit
    then sees what it changes)."""
    growth = world_growth()
    least = float(re.search(r"kLeastOfHardestBefore = ([\d.]+);", open(PLAN).read()).group(1))
    for w in range(WORLDS):
        hardest = 0.0  # the highest planned pressure so far, in units of level 0's curve
        for l in ORDINARY:
            if (w, l) == (0, 0):
                continue  # the first battle has its own pressure
            floor = least * hardest / growth[w] ** l
            trims[w][l] = max(trims[w][l], int(math.ceil(floor - 1e-9)))
            hardest = max(hardest, trims[w][l] * growth[w] ** l)
    return trims


def content_dir(build):
    for line in open(os.path.join(build, "CMakeCache.txt")):
        if line.startswith("QM_CONTENT_DIR:"):
            return line.split("=", 1)[1].strip()
    return os.path.join(build, "content")


def seed_list(text):
    seeds = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        seeds += list(range(int(a), int(b or a) + 1))
    return seeds


class Runner:
    """Writes scripts for a trim table into a scratch content folder and plays the campaigns."""

    def __init__(self, build, seeds, jobs):
        self.build, self.seeds, self.jobs = build, seeds, jobs
        self.scratch = tempfile.mkdtemp(prefix="qm-calibrate-")
        self.content = os.path.join(self.scratch, "content")
        shutil.copytree(content_dir(build), self.content, symlinks=True)

    def close(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def play(self, trims, worlds=WORLDS, host="grant", seeds=None):
        return self.play_hosts(trims, worlds, {host: self.seeds if seeds is None else seeds})[host]

    def play_hosts(self, trims, worlds, seeds_by_host, table=None):
        """Plays every (host, seed) at once, --jobs at a time; returns the Results per host. The scripts
        come from the trims, or from a table file as qm_levels --trims reads it."""
        if table is None and trims is not None:
            table = os.path.join(self.scratch, "trims.txt")
            with open(table, "w") as f:
                f.write("\n".join(" ".join(str(v) for v in r) for r in trims) + "\n")
        if table is not None:
            subprocess.run([os.path.join(self.build, "qm_levels"), "--trims", table, self.content], check=True,
                           stdout=subprocess.DEVNULL)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        out = os.path.join(self.scratch, "runs")
        shutil.rmtree(out, ignore_errors=True)
        runs = [(h, s) for h, seeds in seeds_by_host.items() for s in seeds]
        # The slower refuse campaigns first, so that the last ones to finish are short.
        runs.sort(key=lambda r: r[0] != "refuse")
        pending, running = list(runs), []
        while pending or running:
            while pending and len(running) < self.jobs:
                host, s = pending.pop(0)
                cmd = [os.path.join(self.build, "quellmark"), "--headless", "--content-dir", self.content,
                       "--campaign", os.path.join(out, "%s-%d" % (host, s)), "--policy", "average", "--seed",
                       str(s), "--host", host, "--worlds", str(worlds)]
                running.append(subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env))
            while all(p.poll() is None for p in running):
                time.sleep(0.05)
            for p in [p for p in running if p.returncode is not None]:
                if p.returncode:
                    sys.exit("calibrate: a campaign failed")
                running.remove(p)
        return {h: Results([os.path.join(out, "%s-%d" % (h, s), "campaign.csv") for s in seeds], seeds)
                for h, seeds in seeds_by_host.items()}


class Results:
    """Health left at each level's first win, per seed."""

    def __init__(self, files, seeds=None):
        self.health = {}  # (world, level) -> [health per seed that won it]
        self.tries = {}   # (world, level) -> most tries on any seed
        self.lost = set()
        self.battles = []
        self.hard = []    # (seed, world, level, tries, won) wherever a seed needed more than three tries
        for path, seed in zip(files, seeds or files):
            won, count, battles = set(), {}, 0
            with open(path) as f:
                for row in csv.DictReader(f):
                    battles += 1
                    key = (int(row["world"]), int(row["level"]))
                    if key in won:
                        continue
                    count[key] = count.get(key, 0) + 1
                    if row["won"] == "1":
                        won.add(key)
                        h = float(row["health_left"]) - RETRY_COST * (count[key] - 1)
                        self.health.setdefault(key, []).append(h)
            for key, n in count.items():
                self.tries[key] = max(self.tries.get(key, 0), n)
                if n > 3 or key not in won:
                    self.hard.append((seed,) + key + (n, key in won))
            self.lost |= set(count) - won
            self.battles.append(battles)

    def mean(self, key):
        v = self.health.get(key)
        return sum(v) / len(v) if v else None

    def spread(self, key):
        v = self.health.get(key, [])
        if len(v) < 2:
            return 0.0
        m = sum(v) / len(v)
        return math.sqrt(sum((x - m) ** 2 for x in v) / (len(v) - 1))


def checks(res, worlds=WORLDS):
    """The smoothness figures, per world and in total."""
    m = lambda w, l: res.mean((w, l))
    out = {"rise": [], "fall": [], "boss7": [], "boss15": [], "opens": [], "steps": [], "off": []}
    for w in range(worlds):
        rise = fall = 0
        for a, b in zip(ORDINARY, ORDINARY[1:]):
            if m(w, a) is None or m(w, b) is None:
                continue
            d = m(w, b) - m(w, a)
            out["steps"].append(abs(d))
            rise += d > 3.0
            fall += d < -12.0
        out["rise"].append(rise)
        out["fall"].append(fall)
        if None not in (m(w, 5), m(w, 6), m(w, 7)):
            out["boss7"].append(m(w, 6) < min(m(w, 5), m(w, 7)))
        if None not in (m(w, 13), m(w, 14)):
            out["boss15"].append(m(w, 14) < m(w, 13))
        if w + 1 < worlds and None not in (m(w, 13), m(w, 14), m(w + 1, 0)):
            out["opens"].append(m(w + 1, 0) > max(m(w, 13), m(w, 14)))
        for l in range(LEVELS):
            if m(w, l) is not None:
                out["off"].append((m(w, l) - target(w, l)) ** 2)
    return out


def report(res, worlds=WORLDS):
    n = len(res.battles)
    print("health left at the first win, mean over %d seeds (spread over the seeds below)" % n)
    print("world " + " ".join("%5s" % ("%d%s" % (l + 1, "B" if l in BOSSES else "")) for l in range(LEVELS)))
    for w in range(worlds):
        print("%5d " % w + " ".join("%5s" % ("%.0f" % res.mean((w, l)) if res.mean((w, l)) is not None else "-")
                                    for l in range(LEVELS)))
        print("      " + " ".join("%5s" % ("±%.0f" % res.spread((w, l))) for l in range(LEVELS)))
    c = checks(res, worlds)
    print("rises > 3 per world:  %s (total %d)" % (c["rise"], sum(c["rise"])))
    print("falls > 12 per world: %s (total %d)" % (c["fall"], sum(c["fall"])))
    print("7th below both neighbours: %d of %d; 15th below 14th: %d of %d; world opens easier: %d of %d" %
          (sum(c["boss7"]), len(c["boss7"]), sum(c["boss15"]), len(c["boss15"]), sum(c["opens"]), len(c["opens"])))
    spreads = [res.spread(k) for k in res.health]
    print("mean step %.1f; rms from the target %.1f; spread of one seed %.1f (of a %d-seed mean %.1f)" %
          (sum(c["steps"]) / max(1, len(c["steps"])), math.sqrt(sum(c["off"]) / max(1, len(c["off"]))),
           sum(spreads) / max(1, len(spreads)), n, sum(spreads) / max(1, len(spreads)) / math.sqrt(n)))
    print("most tries %d; levels never won %s; battles per campaign %s" %
          (max(res.tries.values()), sorted(res.lost) or "none", res.battles))
    print("more than three tries: %s" % (", ".join("seed %s %d_%d %d%s" % (seed, w, l, n, "" if won else " (stalled)")
                                                    for seed, w, l, n, won in res.hard) or "none"))


def next_trim(history, want, lost, most_step, gain, tolerance):
    """The next trim of one level from its (trim, mean health) so far; None leaves it."""
    trim, health = history[-1]
    if lost:
        return trim * (1.0 - most_step)  # a seed never won it
    if health is None or abs(health - want) < tolerance:
        return None
    step = None
    if len(history) >= 2:
        (t0, h0), (t1, h1) = history[-2], history[-1]
        if h0 is not None and t0 != t1 and max(h0, h1) < 99.5 and abs(h1 - h0) > 1.5:
            slope = (h1 - h0) / math.log(t1 / t0)
            if slope < 0:  # a harder plan leaves less health; anything else is noise
                step = math.exp(0.8 * (want - h1) / slope)
    if step is None:
        # Near the player's strength health lost climbs much faster than the pressure, so without a
        # slope to go by a round moves the pressure by a small root of the ratio of health lost.
        step = (max(100.0 - want, 1.0) / max(100.0 - health, 1.0)) ** gain
    return trim * min(1.0 + most_step, max(1.0 - most_step, step))


def fit(runner, trims, world, rounds, gain, most_step, tolerance, refuse_seeds=(), tries_per_level=5):
    """Fits one world's trims, one level at a time; returns the table and its result.

    A level's result depends only on itself and the levels before it (the money and gold they paid),
    and a seed always plays the same campaign, so the levels are settled in order: each round moves
    only the first level off its target (the head): a damped root of the ratio of health lost, then
    the secant, or interpolation once tries on both sides of the target are known. The move is kept
    when the head comes closer, else the next try takes half the step from the kept trim. A head that does not come within the
    tolerance in a few tries (a boss level whose boss, not its waves, decides) is left as it is.

    The player who refuses adverts (refuse_seeds) is a second condition: a level where one of those
    seeds needs more than three tries counts as lost, and a move is not kept when it gives the levels
    before the head more such seeds than the kept table had."""
    keys = [(world, l) for l in range(LEVELS)]
    trims = as_planned(trims)
    head = 1 if world == 0 else 0  # the first battle is a lesson and stays as it is

    def play(trims):
        by_host = runner.play_hosts(trims, world + 1, {"grant": runner.seeds, "refuse": list(refuse_seeds)})
        res = by_host["grant"]
        res.refused = [h for h in by_host["refuse"].hard if h[1] == world]
        res.stuck = {(w, l) for _, w, l, _, _ in res.refused}
        return res

    def too_hard(res, k):
        return k in res.lost or res.tries.get(k, 0) > 3 or k in res.stuck

    def off(res, k):
        if too_hard(res, k) or res.mean(k) is None:
            return 100.0
        return abs(res.mean(k) - target(*k))

    def refused_before(res, level):
        return sum(1 for h in res.refused if h[2] < level)

    kept = (trims, play(trims))
    tries, step, history = 0, None, []
    for rnd in range(rounds):
        trims, res = [r[:] for r in kept[0]], kept[1]
        while head < LEVELS and (off(res, keys[head]) < tolerance or tries >= tries_per_level):
            head, tries, step, history = head + 1, 0, None, []
        if head == LEVELS:
            break
        k = keys[head]
        if not history:
            history = [(trims[world][head], res.mean(k))]
        want = target(*k)
        above = [p for p in history if p[1] is not None and p[1] > want]
        below = [p for p in history if p[1] is not None and p[1] <= want]
        if above and below and step is None:
            # Tried on both sides of the target: interpolate between the nearest two (log trim).
            (ta, ha), (tb, hb) = max(above, key=lambda p: p[0]), min(below, key=lambda p: p[0])
            if ta < tb and ha > hb:
                step = math.exp(math.log(ta) + (ha - want) / (ha - hb) * math.log(tb / ta)) / trims[world][head]
        if step is None:
            full = res.mean(k) is not None and res.mean(k) >= 99.5
            t = next_trim(history[-2:], want, too_hard(res, k),
                          1.6 * most_step if full else most_step, gain, 0.0)
            if t is None:  # not reached on any seed: nothing to go by
                tries = tries_per_level
                continue
            step = t / trims[world][head]
        if int(round(trims[world][head] * step)) == trims[world][head]:
            tries = tries_per_level  # as close as whole percents go
            continue
        trims[world][head] = int(round(min(400, max(30, trims[world][head] * step))))
        trims = as_planned(trims)
        new = play(trims)
        tries += 1
        history.append((trims[world][head], new.mean(k)))
        # At full health a level tells only that it is too easy: a harder try there is still progress.
        full = all(r.mean(k) is not None and r.mean(k) >= 99.5 for r in (res, new))
        closer = (off(new, k) < off(res, k) or (full and step > 1.0)) and \
            refused_before(new, head) <= refused_before(res, head)
        print("world %d level %d: trim %d, health %s (target %.0f)%s%s" %
              (world, head + 1, trims[world][head], "%.1f" % new.mean(k) if new.mean(k) is not None else "-",
               target(*k), "; refused: %d seeds over three tries" % len(new.refused) if new.refused else "",
               "" if closer else ", not kept"), flush=True)
        if closer:
            kept, step = (trims, new), None
        else:
            # Half the step on the log scale, unless both sides of the target are known by now.
            step = None if [p for p in history if p[1] is not None and p[1] > want] and \
                [p for p in history if p[1] is not None and p[1] <= want] else math.sqrt(step)
    return kept


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=("measure", "fit", "report"))
    ap.add_argument("csv", nargs="*", help="report: campaign.csv files of the average player")
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--seeds", default="1-16", help="e.g. 1-16 or 1,3,5")
    ap.add_argument("--jobs", type=int, default=8, help="campaigns played at once")
    ap.add_argument("--worlds", type=int, default=WORLDS, help="measure: play only the first N worlds")
    ap.add_argument("--host", choices=("grant", "refuse"), default="grant",
                    help="measure: whether the player watches the adverts (doubled rewards)")
    ap.add_argument("--table", help="measure: a trial table file (trims, perhaps drone counts) instead of the plan")
    ap.add_argument("--from", dest="first", type=int, default=0, help="fit: first world to fit")
    ap.add_argument("--to", dest="last", type=int, default=WORLDS - 1, help="fit: last world to fit")
    ap.add_argument("--rounds", type=int, default=25, help="fit: games per world at most")
    ap.add_argument("--gain", type=float, default=0.5, help="fit: root of the ratio of health lost a first step takes")
    ap.add_argument("--most-step", type=float, default=0.25, help="fit: largest change of a trim in one step")
    ap.add_argument("--tolerance", type=float, default=4.0, help="fit: health points off the target left alone")
    ap.add_argument("--refuse-seeds", default="1-16",
                    help="fit: seeds of the player who refuses adverts that must need at most three tries a level "
                         "('' for none)")
    args = ap.parse_args()
    if args.command == "report":
        report(Results(args.csv, [os.path.basename(os.path.dirname(os.path.abspath(f))) for f in args.csv]))
        return
    build = os.path.abspath(args.build)
    subprocess.run(["cmake", "--build", build, "-j8", "--target", "qm_levels", "quellmark"], check=True,
                   stdout=subprocess.DEVNULL)
    runner = Runner(build, seed_list(args.seeds), args.jobs)
    try:
        trims = read_trims()
        if args.command == "measure":
            table = os.path.abspath(args.table) if args.table else None
            report(runner.play_hosts(trims, args.worlds, {args.host: runner.seeds}, table)[args.host], args.worlds)
            return
        for w in range(args.first, args.last + 1):
            trims, res = fit(runner, trims, w, args.rounds, args.gain, args.most_step, args.tolerance,
                             seed_list(args.refuse_seeds) if args.refuse_seeds else ())
            write_trims(trims)  # kept after every world, so a stopped run loses only the world it was on
            report(res, w + 1)
    finally:
        runner.close()


if __name__ == "__main__":
    main()
