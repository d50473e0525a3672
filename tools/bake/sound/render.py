"""Rendering of sound sources: ABC through the MIDI renderer and the sound font, sox recipes, and Ogg encoding.

Every function here works in a scratch folder given by the caller and raises BakeError with a line that
names the source when a tool fails or complains.
"""
import hashlib
import re
import subprocess
from pathlib import Path

from sound.midi import Song

SOUND_FONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
RATE = 44100
# Reverb and released notes ring on after the last bar; a loop folds this much back into its start.
LOOP_TAIL_SECONDS = 3.5
# A jingle or a font-rendered effect keeps at most this much of its ring after the written end.
RING_SECONDS = 1.5
FADE_SECONDS = 0.25
SYNTH_GAIN = 0.5
LOOP_LOUDNESS_DB = -20.0
# Loudness is taken as the RMS level after a weighting that, like the ear, counts deep bass less and
# presence more: a high-pass at 60 Hz and a 4 dB shelf above 1.5 kHz.
LOUDNESS_WEIGHTING = ["highpass", "60", "treble", "4", "1500"]
PEAK_CEILING_DB = -1.0
OGG_QUALITY = "5"


class BakeError(Exception):
    pass


def run(command, source, quiet_check=None):
    """Runs a tool; a non-zero exit, or output that quiet_check finds, becomes a BakeError naming the source."""
    result = subprocess.run([str(part) for part in command], capture_output=True, text=True)
    output = (result.stdout + result.stderr).strip()
    if result.returncode != 0:
        last = output.splitlines()[-1] if output else f"exit status {result.returncode}"
        raise BakeError(f"{source}: {Path(str(command[0])).name} failed: {last}")
    if quiet_check:
        for line in output.splitlines():
            if quiet_check(line):
                raise BakeError(f"{source}: {line.strip()}")
    return result.stdout


def fingerprint(*paths):
    """One hash over the contents of the given files, so a changed source or renderer bakes again."""
    digest = hashlib.sha256()
    for path in paths:
        digest.update(Path(path).name.encode() + b"\0" + Path(path).read_bytes() + b"\0")
    return digest.hexdigest()


def _abc_complaint(line):
    return re.search(r"\b(warning|error)\b", line, re.IGNORECASE) is not None


def abc_to_midi(abc, midi):
    run(["abc2midi", abc, "-o", midi], abc, _abc_complaint)
    return Song(midi.read_bytes())


def written_length(song):
    """The piece's written length in seconds: its last tick rounded to the nearest eighth note.

    The MIDI writer lets the last note-off run a few ticks past the bar line; the bar line is the length.
    """
    eighth = song.division // 2
    return song.seconds(round(song.end_tick() / eighth) * eighth)


def synthesize(song, midi, wav, ring_seconds, source):
    lengthened = midi.with_suffix(".long.mid")
    lengthened.write_bytes(song.lengthened(ring_seconds))
    run(["fluidsynth", "-ni", "-q", "-g", SYNTH_GAIN, "-r", RATE, "-O", "float", "-T", "wav",
         "-F", wav, SOUND_FONT, lengthened], source)


def stats(wav, source, weighting=()):
    """Peak and RMS level in dB of a sound file (sox's figures over all channels)."""
    text = _stats_text(wav, source, weighting)
    peak = float(re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", text).group(1).replace("-inf", "-999"))
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+|-inf)", text).group(1).replace("-inf", "-999"))
    return peak, rms


def _stats_text(wav, source, weighting):
    result = subprocess.run(["sox", str(wav), "-n", *weighting, "stats"], capture_output=True, text=True)
    if result.returncode != 0:
        raise BakeError(f"{source}: sox stats failed: {result.stderr.strip()}")
    return result.stderr


def fold_loop(wav, length, folded, source):
    """Cuts the render at the written length and mixes what rang on past it into the start."""
    cut = round(length * RATE)
    head, tail = wav.with_suffix(".head.wav"), wav.with_suffix(".tail.wav")
    run(["sox", wav, head, "trim", "0", f"{cut}s"], source)
    run(["sox", wav, tail, "trim", f"{cut}s"], source)
    run(["sox", "-m", "-v", "1", head, "-v", "1", tail, folded], source)


def cut_with_ring(wav, length, cut, source):
    """Keeps the written length plus a short ring, faded out so that it ends in silence."""
    keep = round((length + RING_SECONDS) * RATE)
    run(["sox", wav, cut, "trim", "0", f"{keep}s", "fade", "t", "0", f"{keep}s", FADE_SECONDS], source)


def samples(wav, source):
    """Length of a sound file in samples."""
    return int(run(["soxi", "-s", wav], source).strip())


def end_cleanly(wav, ended, fade_seconds, source):
    """Drops what has sunk below hearing at the end and fades the last moment to silence.

    The fade's end is given as a sample count: sox misjudges lengths given from the end after some effects.
    """
    trimmed = wav.with_suffix(".trimmed.wav")
    run(["sox", wav, trimmed, "reverse", "silence", "1", "0.005", "-60d", "reverse"], source)
    count = samples(trimmed, source)
    if count == 0:
        raise BakeError(f"{source}: renders as silence")
    run(["sox", trimmed, ended, "fade", "t", "0", f"{count}s", f"{min(fade_seconds, count / RATE / 2):.4f}"], source)


def level_to(wav, leveled, rms_target, source):
    """Sets the weighted loudness to the target, held back so that the peak stays under the ceiling."""
    peak, _ = stats(wav, source)
    _, rms = stats(wav, source, LOUDNESS_WEIGHTING)
    if peak < -90:
        raise BakeError(f"{source}: renders as silence")
    gain = min(rms_target - rms, PEAK_CEILING_DB - peak)
    run(["sox", "-R", wav, "-b", "16", leveled, "gain", f"{gain:.2f}"], source)


def peak_to(wav, leveled, peak_target, source):
    peak, _ = stats(wav, source)
    if peak < -90:
        raise BakeError(f"{source}: renders as silence")
    run(["sox", "-R", wav, "-b", "16", leveled, "gain", f"{peak_target - peak:.2f}"], source)


def encode(wav, ogg, source):
    # A serial number taken from the name keeps the same source giving the same file.
    serial = int(hashlib.sha256(ogg.name.encode()).hexdigest()[:7], 16)
    partial = ogg.with_suffix(".part")
    run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", serial, "-o", partial, wav], source)
    partial.replace(ogg)
