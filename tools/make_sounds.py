#!/usr/bin/env python3
"""Synthesizes the game's sounds into content/Sounds/: the button click, three ball landings, the win jingle
and BGMagnet, a calm 32-second background loop. Mono at 22.05 kHz (the game mixes at 44.1 kHz stereo and
converts on load); the effects are 16-bit PCM WAV, the loop IMA ADPCM WAV (4 bits a sample, a quarter of
the size, decoded by SDL like any WAV). Everything is seeded, so a run writes the same bytes every time.

Usage: tools/make_sounds.py [OUTPUT_DIR]     (Python 3 standard library only)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def note(name):
    """Frequency of a note like "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2 ** ((steps[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def blank(seconds):
    return [0.0] * int(seconds * RATE)


def add(buffer, start, samples, wrap=False):
    """Mixes `samples` into `buffer` from `start` (seconds); with `wrap` what runs past the end comes round to
    the start, so a loop has no seam."""
    i0 = int(start * RATE)
    n = len(buffer)
    for i, s in enumerate(samples):
        j = i0 + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buffer[j] += s


def bell(freq, seconds, decay, partials=((1.0, 1.0), (2.0, 0.35), (3.01, 0.12)), attack=0.004):
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        out.append(env * sum(a * math.sin(TAU * freq * k * t) for k, a in partials))
    return out


def normalise(buffer, peak):
    top = max(abs(s) for s in buffer) or 1.0
    return [s * peak / top for s in buffer]


def fade_edges(buffer, seconds=0.004):
    n = int(seconds * RATE)
    for i in range(min(n, len(buffer))):
        buffer[i] *= i / n
        buffer[-1 - i] *= i / n
    return buffer


# --- the sounds -----------------------------------------------------------------------------------------------
def click():
    """A soft, dry tick: a short high blip over a breath of noise."""
    rng = random.Random(6)
    out = blank(0.06)
    for i in range(len(out)):
        t = i / RATE
        out[i] = math.exp(-t * 90) * (0.8 * math.sin(TAU * 1900 * t) + 0.25 * math.sin(TAU * 3100 * t)) + \
            0.15 * math.exp(-t * 400) * rng.uniform(-1, 1)
    return fade_edges(normalise(out, 0.55))


def ball_impact(pitch, seed):
    """A magnetic ball clicking into its place: a glassy knock with a short ring and a low thud."""
    rng = random.Random(seed)
    out = blank(0.16)
    for i in range(len(out)):
        t = i / RATE
        ring = math.exp(-t * 45) * (math.sin(TAU * pitch * t) + 0.45 * math.sin(TAU * pitch * 1.62 * t) +
                                    0.2 * math.sin(TAU * pitch * 2.76 * t))
        thud = math.exp(-t * 60) * math.sin(TAU * 170 * t)
        tick = math.exp(-t * 900) * rng.uniform(-1, 1)
        out[i] = 0.5 * ring + 0.5 * thud + 0.35 * tick
    return fade_edges(normalise(out, 0.6))


def win():
    """A bright rising arpeggio that lands on a shimmering chord."""
    out = blank(2.2)
    for k, (name, start) in enumerate((("C5", 0.0), ("E5", 0.11), ("G5", 0.22), ("C6", 0.33), ("E6", 0.44))):
        add(out, start, bell(note(name), 1.0, 5.0 - 0.3 * k))
    for name in ("C5", "E5", "G5", "C6"):
        add(out, 0.6, bell(note(name), 1.6, 2.6, partials=((1.0, 0.6), (2.0, 0.2), (4.0, 0.05))))
    add(out, 0.6, bell(note("G6"), 1.2, 4.0, partials=((1.0, 0.3), (2.0, 0.1))))
    return fade_edges(normalise(out, 0.7), 0.02)


def bg_magnet(samples):
    """A calm loop: a soft pad on C, A minor, F and G (four seconds each, twice round) with a slow pentatonic
    music-box melody over it. The last chord's tail wraps into the first, so the loop is seamless."""
    period = samples / RATE
    out = [0.0] * samples
    bar = period / 8
    chords = [("C3", "G3", "C4", "E4"), ("A2", "E3", "A3", "C4"), ("F2", "C3", "F3", "A3"), ("G2", "D3", "G3", "B3")]
    for b in range(8):
        pad = []
        length = bar * 1.5
        for i in range(int(length * RATE)):
            t = i / RATE
            # Swell in over the bar, fade out across the next half bar while the next chord comes in.
            env = math.sin(math.pi * min(1.0, t / length)) ** 2
            v = 0.0
            for n, name in enumerate(chords[b % 4]):
                f = note(name)
                v += (0.5 if n == 0 else 0.32) * (math.sin(TAU * f * t) + 0.18 * math.sin(TAU * 2 * f * t + 0.3 * n))
            pad.append(0.16 * env * v)
        add(out, (b * bar - bar * 0.25) % period, pad, wrap=True)
    rng = random.Random(5)
    scale = ["C5", "D5", "E5", "G5", "A5", "C6"]
    beat = bar / 4
    for b in range(32):
        if b % 4 == 3 or rng.random() < 0.35:
            continue
        add(out, b * beat, bell(note(rng.choice(scale)), 1.8, 2.2, partials=((1.0, 1.0), (2.0, 0.25), (3.0, 0.06))),
            wrap=True)
    return normalise(out, 0.5)


# --- writing --------------------------------------------------------------------------------------------------
def to_int16(samples):
    return [max(-32768, min(32767, int(round(s * 32767)))) for s in samples]


def write_pcm(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack(f"<{len(samples)}h", *to_int16(samples)))


IMA_STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88,
             97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658,
             724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660,
             4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818,
             18500, 20350, 22385, 24623, 27086, 29794, 32767]
IMA_INDEX = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_ALIGN = 512
SAMPLES_PER_BLOCK = (BLOCK_ALIGN - 4) * 2 + 1


def ima_block(samples, state):
    """One mono IMA ADPCM block: the first sample and step index in the header, then two samples a byte."""
    predictor, index = samples[0], state
    out = bytearray(struct.pack("<hBB", predictor, index, 0))
    nibbles = []
    for s in samples[1:]:
        step = IMA_STEPS[index]
        diff = s - predictor
        code = 0
        if diff < 0:
            code, diff = 8, -diff
        delta = step >> 3
        for bit, share in ((4, step), (2, step >> 1), (1, step >> 2)):
            if diff >= share:
                code |= bit
                diff -= share
                delta += share
        predictor += -delta if code & 8 else delta
        predictor = max(-32768, min(32767, predictor))
        index = max(0, min(88, index + IMA_INDEX[code & 7]))
        nibbles.append(code)
    for i in range(0, len(nibbles), 2):
        out.append(nibbles[i] | (nibbles[i + 1] << 4 if i + 1 < len(nibbles) else 0))
    return bytes(out), index


def write_ima_adpcm(path, samples):
    pcm = to_int16(samples)
    assert len(pcm) % SAMPLES_PER_BLOCK == 0, "whole blocks only, so the loop keeps its length"
    data, index = bytearray(), 0
    for b in range(0, len(pcm), SAMPLES_PER_BLOCK):
        block, index = ima_block(pcm[b:b + SAMPLES_PER_BLOCK], index)
        data += block
    avg = RATE * BLOCK_ALIGN // SAMPLES_PER_BLOCK
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, RATE, avg, BLOCK_ALIGN, 4, 2, SAMPLES_PER_BLOCK)
    fact = struct.pack("<I", len(pcm))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact + \
        b"data" + struct.pack("<I", len(data)) + data
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "Sounds")
    os.makedirs(out, exist_ok=True)
    effects = {"Click": click(), "BallImpact1": ball_impact(2100, 1), "BallImpact2": ball_impact(2450, 2),
               "BallImpact3": ball_impact(1800, 3), "Win": win()}
    for name, samples in effects.items():
        write_pcm(os.path.join(out, name + ".wav"), samples)
    # 694 whole blocks: 32.0 s.
    loop = bg_magnet(694 * SAMPLES_PER_BLOCK)
    write_ima_adpcm(os.path.join(out, "BGMagnet.wav"), loop)
    for name in list(effects) + ["BGMagnet"]:
        path = os.path.join(out, name + ".wav")
        print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
