#!/usr/bin/env python3
"""Float WAV files for scripts/try-ardour, with Python's standard library alone.

  wav-compare.py join OUT IN...         interleaves mono files (Ardour keeps one per
                                        channel) into one 32-bit float file OUT; a
                                        single IN may have any number of channels
  wav-compare.py diff TOLERANCE A B     aligns B to A (a lag within +-MAX_LAG frames),
                                        prints the largest difference, and exits 1 when
                                        it exceeds TOLERANCE (linear, full scale 1)
"""
import array
import math
import struct
import sys

FLOAT_FORMAT, PCM_FORMAT, EXTENSIBLE_FORMAT = 3, 1, 0xFFFE
MAX_LAG = 64
ALIGN_WINDOW = 4096


def read_wav(path):
    """Returns (rate, channels, interleaved samples as floats)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a WAV file")
    fmt = samples = None
    at = 12
    while at + 8 <= len(data):
        chunk, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if chunk == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
            if fmt[0] == EXTENSIBLE_FORMAT:
                fmt = (struct.unpack("<H", body[24:26])[0],) + fmt[1:]
        elif chunk == b"data":
            samples = body
        at += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise SystemExit(f"{path}: no format or no data")
    kind, channels, rate, _, _, bits = fmt
    if kind == FLOAT_FORMAT and bits == 32:
        values = array.array("f")
        values.frombytes(samples[:len(samples) // 4 * 4])
        return rate, channels, list(values)
    if kind == PCM_FORMAT and bits == 16:
        values = array.array("h")
        values.frombytes(samples[:len(samples) // 2 * 2])
        return rate, channels, [v / 32768.0 for v in values]
    raise SystemExit(f"{path}: neither 32-bit float nor 16-bit PCM")


def write_float_wav(path, rate, channels, values):
    body = array.array("f", values).tobytes()
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(body), b"WAVE", b"fmt ", 16,
                         FLOAT_FORMAT, channels, rate, rate * channels * 4, channels * 4, 32,
                         b"data", len(body))
    with open(path, "wb") as f:
        f.write(header + body)


def join(out, inputs):
    if len(inputs) == 1:
        write_float_wav(out, *read_wav(inputs[0]))
        return
    monos = [read_wav(p) for p in inputs]
    if any(channels != 1 or rate != monos[0][0] for rate, channels, _ in monos):
        raise SystemExit("join takes mono files at one rate")
    frames = min(len(values) for _, _, values in monos)
    interleaved = [monos[c][2][i] for i in range(frames) for c in range(len(monos))]
    write_float_wav(out, monos[0][0], len(monos), interleaved)


def db(value):
    return 20 * math.log10(value) if value > 0 else -math.inf


def best_lag(a, b, channels):
    """The lag of B against A with the least difference on a window of A's sound."""
    start = next((i // channels for i, v in enumerate(a) if abs(v) > 1e-3), 0)
    frames = min(ALIGN_WINDOW, len(a) // channels - start - MAX_LAG)
    if frames <= 0:
        return 0

    def error(lag):
        total = 0.0
        for i in range(start * channels, (start + frames) * channels):
            j = i + lag * channels
            if 0 <= j < len(b):
                total += (a[i] - b[j]) ** 2
        return total

    return min(range(-MAX_LAG, MAX_LAG + 1), key=lambda lag: (error(lag), abs(lag)))


def diff(tolerance, path_a, path_b):
    rate_a, channels, a = read_wav(path_a)
    rate_b, channels_b, b = read_wav(path_b)
    if (rate_a, channels) != (rate_b, channels_b):
        raise SystemExit(f"{path_a} and {path_b} differ in rate or channels")
    lag = best_lag(a, b, channels)
    largest = 0.0
    for i, value in enumerate(a):
        j = i + lag * channels
        if 0 <= j < len(b):
            largest = max(largest, abs(value - b[j]))
    peak = max(map(abs, a), default=0.0)
    frames = min(len(a), len(b)) // channels
    print(f"max difference {largest:.3g} ({db(largest):.1f} dBFS, {db(largest) - db(peak):.1f} dB "
          f"below the peak {db(peak):.1f} dBFS), lag {lag}, {frames} frames")
    return 0 if largest <= tolerance and lag == 0 else 1


def main(argv):
    if len(argv) >= 3 and argv[0] == "join":
        join(argv[1], argv[2:])
        return 0
    if len(argv) == 4 and argv[0] == "diff":
        return diff(float(argv[1]), argv[2], argv[3])
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
