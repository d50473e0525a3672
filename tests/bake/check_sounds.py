#!/usr/bin/env python3
"""Measures the baked music and effects: every file of the sound tables is present, distinct, audible and
unclipped; the loops are equally loud and join without a seam; jingles fit their scenes; effects start at
once and end in silence, the click and the till softly; the ABC sources convert without a warning.

    check_sounds.py BAKED_ASSETS SOURCE_ASSETS

Exits 77 (skipped) when the baked sounds are absent, 1 listing every failure, else 0.
"""
import array
import hashlib
import re
import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77
RATE = 44100

LOOPS = ["bgm_main_1", "bgm_main_2", "bgm_story", "bgm_comedy", "bgm_serious", "bgm_kindness", "bgm_vendra",
         "bgm_kingdom", "bgm_fever", "bgm_dungeon", "bgm_town_1", "bgm_town_2", "bgm_town_3", "bgm_town_4",
         "bgm_town_5", "bgm_town_6", "bgm_battle", "bgm_love", "bgm_thunderstorm"]
# Each jingle is cut off by the music that follows it: the longest it may run before that, in seconds.
JINGLES = {"jingle_cooking": 8.0, "jingle_win": 7.5, "jingle_lose": 5.5}
EFFECTS = ["se_click", "se_pick", "se_step", "se_bubble", "se_eat", "se_register", "se_toaster", "se_smoke",
           "se_gong", "se_kira", "se_kime", "se_jump", "se_cooking_success", "se_cooking_failure", "se_bell",
           "se_dragon", "se_page", "se_heart", "se_fever", "se_castle_bell", "se_sea", "se_stamp", "se_cracker",
           "se_call", "se_get", "se_charge", "se_write", "se_paper_tear", "se_explosion", "se_car_crash",
           "se_drum", "se_whistle", "se_goman_skill", "se_car_close", "se_car_idle", "se_car_start", "se_gacha"]
SOFT_EFFECTS = {"se_click", "se_register"}

LOOP_SECONDS = (40.0, 90.0)
LOUDNESS_SPREAD_DB = 3.0
CLIP_DB = -0.1
SILENT_DB = -45.0
SOFT_PEAK_DB = -10.0
ONSET_SECONDS = 0.01
ONSET_BELOW_PEAK_DB = 30.0
END_SECONDS = 0.002
END_BELOW_PEAK_DB = 20.0
SEAM_WINDOW = 2048
SEAM_GAP_BELOW_DB = 30.0
SEAM_STEP_FACTOR = 3.0


def sox_stats(path, *effects):
    text = subprocess.run(["sox", str(path), "-n", *effects, "stats"], capture_output=True, text=True,
                          check=True).stderr
    def level(label):
        value = re.search(label + r"\s+(\S+)", text).group(1)
        return -999.0 if value == "-inf" else float(value)
    return level("Pk lev dB"), level("RMS lev dB"), float(re.search(r"Length s\s+(\S+)", text).group(1))


def loudness(path):
    """RMS after a weighting that counts deep bass less and presence more, as the ear does."""
    return sox_stats(path, "highpass", "60", "treble", "4", "1500")[1]


def pcm(path, *trim):
    """Interleaved 16-bit stereo samples of the file (or of the trimmed part)."""
    raw = subprocess.run(["sox", str(path), "-t", "raw", "-e", "signed", "-b", "16", "-c", "2", "-r", str(RATE),
                          "-", *(("trim", *trim) if trim else ())], capture_output=True, check=True).stdout
    samples = array.array("h")
    samples.frombytes(raw)
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def rms_db(samples):
    if not samples:
        return -999.0
    mean = sum(value * value for value in samples) / len(samples)
    return -999.0 if mean == 0 else 10 * __import__("math").log10(mean / 32768.0**2)


def seam_faults(path, loop_rms):
    """The end of a loop must run on into its start: no near-silence on either side, no step larger than
    the music itself makes."""
    tail = pcm(path, f"-{SEAM_WINDOW}s")
    head = pcm(path, "0", f"{SEAM_WINDOW}s")
    faults = []
    tail_db, head_db = rms_db(tail), rms_db(head)
    if min(tail_db, head_db) < loop_rms - SEAM_GAP_BELOW_DB:
        faults.append(f"a gap at the seam (end {tail_db:.1f} dB, start {head_db:.1f} dB, loop {loop_rms:.1f} dB)")
    for channel in (0, 1):
        joined = list(tail[channel::2]) + list(head[channel::2])
        steps = sorted(abs(b - a) for a, b in zip(joined, joined[1:]))
        typical = steps[int(len(steps) * 0.99)]
        seam = abs(head[channel] - tail[-2 + channel])
        if seam > SEAM_STEP_FACTOR * typical + 64:
            faults.append(f"a click at the seam on channel {channel}: step {seam}, the music's steps up to {typical}")
    return faults


def abc_warnings(sources):
    lines = []
    with tempfile.TemporaryDirectory() as scratch:
        for abc in sorted(sources.glob("*/*.abc")):
            result = subprocess.run(["abc2midi", str(abc), "-o", str(Path(scratch) / "out.mid")],
                                    capture_output=True, text=True)
            for line in (result.stdout + result.stderr).splitlines():
                if result.returncode != 0 or re.search(r"\b(warning|error)\b", line, re.IGNORECASE):
                    lines.append(f"{abc.name}: abc2midi: {line.strip()}")
    return lines


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    baked, sources = Path(sys.argv[1]), Path(sys.argv[2])
    if not (baked / "music").is_dir() or not (baked / "effects").is_dir():
        print(f"skipped: no baked sounds in {baked} (bake the assets first)")
        return SKIPPED
    failures = []
    files = {name: baked / "music" / f"{name}.ogg" for name in LOOPS + list(JINGLES)}
    files.update({name: baked / "effects" / f"{name}.ogg" for name in EFFECTS})
    digests = {}
    loudness_of = {}
    for name, path in files.items():
        if not path.exists():
            failures.append(f"{name}: missing")
            continue
        digest = hashlib.sha256(pcm(path).tobytes()).hexdigest()
        if digest in digests:
            failures.append(f"{name}: sounds the same as {digests[digest]}")
        digests.setdefault(digest, name)
        peak, rms, seconds = sox_stats(path)
        if peak > CLIP_DB:
            failures.append(f"{name}: clips (peak {peak:.2f} dB)")
        if rms < SILENT_DB:
            failures.append(f"{name}: silent (RMS {rms:.1f} dB)")
        if name in LOOPS:
            loudness_of[name] = loudness(path)
            if not LOOP_SECONDS[0] <= seconds <= LOOP_SECONDS[1]:
                failures.append(f"{name}: lasts {seconds:.1f} s, outside {LOOP_SECONDS}")
            failures += [f"{name}: {fault}" for fault in seam_faults(path, rms)]
        elif name in JINGLES:
            if seconds > JINGLES[name]:
                failures.append(f"{name}: lasts {seconds:.1f} s, longer than its scene gives ({JINGLES[name]} s)")
        else:
            onset, _, _ = sox_stats(path, "trim", "0", str(ONSET_SECONDS))
            if onset < peak - ONSET_BELOW_PEAK_DB:
                failures.append(f"{name}: starts late (first {ONSET_SECONDS * 1000:.0f} ms at {onset:.1f} dB)")
            ending, _, _ = sox_stats(path, "trim", f"-{END_SECONDS}")
            if ending > peak - END_BELOW_PEAK_DB:
                failures.append(f"{name}: ends abruptly (last {END_SECONDS * 1000:.0f} ms at {ending:.1f} dB)")
            if name in SOFT_EFFECTS and peak > SOFT_PEAK_DB:
                failures.append(f"{name}: too loud for a sound heard thousands of times (peak {peak:.1f} dB)")
    if loudness_of:
        loudest, quietest = max(loudness_of, key=loudness_of.get), min(loudness_of, key=loudness_of.get)
        spread = loudness_of[loudest] - loudness_of[quietest]
        print(f"loop loudness {loudness_of[quietest]:.2f} to {loudness_of[loudest]:.2f} dB (spread {spread:.2f} dB)")
        if spread > LOUDNESS_SPREAD_DB:
            failures.append(f"loops differ by {spread:.1f} dB in loudness ({quietest} to {loudest})")
    failures += abc_warnings(sources)
    for line in failures:
        print(line)
    print(f"{len(files)} sounds checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
