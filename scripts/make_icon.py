#!/usr/bin/env python3
"""Draws the game's icon (a mud truck against the sky) at the hicolor sizes, as PNG files.

Standard library only; the drawing is resolution-independent and supersampled, so every size is
drawn from the same shapes. Rewrite with: python3 scripts/make_icon.py
"""
import argparse
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SAMPLES = 4  # per axis, per pixel


def rounded_rect(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def colour_at(x, y):
    """The icon's colour at (x, y) in [0, 1]^2, y down, or None outside the tile."""
    if not rounded_rect(x, y, 0.02, 0.02, 0.98, 0.98, 0.18):
        return None
    # Wheels: tyre, rim, hub.
    for wx in (0.30, 0.72):
        d = math.hypot(x - wx, y - 0.70)
        if d <= 0.035:
            return (200, 200, 196)
        if d <= 0.075:
            return (120, 124, 128)
        if d <= 0.13:
            return (28, 28, 30)
    # Body: a bed and a cabin with a window.
    if 0.14 <= x <= 0.88 and 0.50 <= y <= 0.66:
        return (214, 72, 40)
    if 0.50 <= x <= 0.80 and 0.33 <= y <= 0.50:
        if 0.56 <= x <= 0.75 and 0.37 <= y <= 0.47:
            return (150, 210, 235)
        return (196, 60, 34)
    # Mud splashes and the ground.
    ground = 0.74 + 0.03 * math.sin(x * 19.0)
    if y >= ground:
        return (92, 62, 38) if y < 0.86 else (74, 48, 30)
    for sx, sy, sr in ((0.12, 0.70, 0.03), (0.90, 0.69, 0.025), (0.50, 0.73, 0.02)):
        if math.hypot(x - sx, y - sy) <= sr:
            return (110, 76, 46)
    # Sky, lighter toward the horizon, and a sun.
    if math.hypot(x - 0.24, y - 0.22) <= 0.09:
        return (255, 214, 110)
    t = y / 0.74
    return (int(60 + 110 * t), int(130 + 80 * t), int(215 + 25 * t))


def draw(size):
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            n = SAMPLES * SAMPLES
            if a:
                row += bytes((r // a, g // a, b // a, round(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out-dir", default=os.path.join(root, "desktop", "icons"))
    args = parser.parse_args()
    for size in SIZES:
        folder = os.path.join(args.out_dir, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "mudline.png"), "wb") as f:
            f.write(png(size, draw(size)))


if __name__ == "__main__":
    main()
