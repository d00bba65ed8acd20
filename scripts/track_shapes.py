"""Shapes shared by the content generators (gen_test_track.py, gen_levels.py)."""


def heights_of(profile, length, step):
    """Samples a profile polyline [(x, y), ...] every `step` metres over `length`: (count, heights)."""
    n = int(round(length / step)) + 1
    hs = []
    for k in range(n):
        x = k * step
        for (x0, y0), (x1, y1) in zip(profile, profile[1:]):
            if x0 <= x <= x1:
                t = 0 if x1 == x0 else (x - x0) / (x1 - x0)
                hs.append(round(y0 + (y1 - y0) * t, 4))
                break
        else:
            hs.append(profile[-1][1])
    return n, hs
