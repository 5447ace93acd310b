#!/usr/bin/python3
"""Times drags in the running program with a real pointer (see drag-pointer.sh).

Drives the X server's pointer through the XTest extension and watches the
profile window through the Damage extension: the time of one move is from
the moment the motion was sent to the last update of the window's picture
(the client area between the toolbar and the status bar) that the move
brought about. Moves come at a user's pace, one every INTERVAL ms, each after
the picture of the one before has settled.

Usage: drag-pointer.py DISPLAY VERTEX_FX VERTEX_FY BODY_FX BODY_FY [DRAGS] [MOVES] [REDRAWS]
  *_FX, *_FY  where to press, in fractions of the window's picture
  DRAGS       number of drags, alternating vertex (left button) and body
              (right button), the first a vertex drag (default 6)
  MOVES       pointer moves per drag, out and back (default 100)
  REDRAWS     when given and above 0, times that many redraws of the whole
              window instead of drags: the window is made 8 pixels narrower
              and wider again in turn, and each redraw runs from the resize
              to the last update of the new picture
"""
import statistics
import sys
import time

from Xlib import X, display
from Xlib.ext import damage, xtest

INTERVAL = 0.016    # one move per screen refresh at 60 Hz
SETTLE = 0.004      # the picture has settled after this long without updates
TIMEOUT = 2.0       # longest wait for the picture of one move
STEP = 2            # pixels per move


def find_window(d, prefix, timeout=60.0):
    end = time.monotonic() + timeout
    root = d.screen().root
    while time.monotonic() < end:
        for w in root.query_tree().children:
            try:
                name = w.get_wm_name()
                if name and str(name).startswith(prefix) and w.get_attributes().map_state == X.IsViewable:
                    return w
            except Exception:
                pass
        time.sleep(0.1)
    sys.exit("no window named %r appeared" % prefix)


def client_rows(w):
    """The rows of the window's picture: the longest white run of its left column."""
    geo = w.get_geometry()
    img = w.get_image(2, 0, 1, geo.height, X.ZPixmap, 0xFFFFFFFF)
    best, start = (0, 0), None
    for y in range(geo.height + 1):
        white = y < geo.height and img.data[4 * y:4 * y + 3] == b"\xff\xff\xff"
        if white and start is None:
            start = y
        elif not white and start is not None:
            if y - start > best[1] - best[0]:
                best = (start, y)
            start = None
    if best[1] - best[0] < geo.height // 2:
        return None
    return best


class Watch:
    """The updates of rows TOP..BOTTOM of window W, as they arrive."""

    def __init__(self, d, w, top, bottom):
        self.d, self.top, self.bottom = d, top, bottom
        self.dmg = w.damage_create(damage.DamageReportRawRectangles)
        d.flush()

    def _inside(self, e):
        a = e.area
        return a.y < self.bottom and a.y + a.height > self.top

    def settle(self, quiet, limit):
        """Takes updates until none came for QUIET s (at most LIMIT s); the time of the last."""
        last, first = None, None
        end = time.monotonic() + limit
        while True:
            now = time.monotonic()
            wait_until = (last + quiet) if last is not None else end
            if now >= min(wait_until, end):
                return first, last
            if self.d.pending_events() == 0:
                time.sleep(0.0002)
                continue
            e = self.d.next_event()
            t = time.monotonic()
            if type(e).__name__ == "DamageNotify" and self._inside(e):
                if first is None:
                    first = t
                last = t


def percentile(v, q):
    s = sorted(v)
    return s[min(len(s) - 1, int(q * (len(s) - 1) + 0.5))]


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    d = display.Display(sys.argv[1])
    if not d.has_extension("DAMAGE") or not d.has_extension("XTEST"):
        sys.exit("the X server lacks the DAMAGE or XTEST extension")
    vfx, vfy, bfx, bfy = (float(a) for a in sys.argv[2:6])
    drags = int(sys.argv[6]) if len(sys.argv) > 6 else 6
    moves = int(sys.argv[7]) if len(sys.argv) > 7 else 100
    d.damage_query_version()
    w = find_window(d, "Profile:")
    # A long profile takes a while to be drawn first.
    end = time.monotonic() + 60.0
    rows = None
    while rows is None and time.monotonic() < end:
        time.sleep(0.5)
        rows = client_rows(w)
    if rows is None:
        sys.exit("cannot find the picture in the profile window")
    top, bottom = rows
    geo = w.get_geometry()
    origin = w.translate_coords(d.screen().root, 0, 0)
    wx, wy = -origin.x, -origin.y
    watch = Watch(d, w, top, bottom)
    watch.settle(1.0, 60.0)

    def at(fx, fy):
        return int(wx + fx * geo.width), int(wy + top + fy * (bottom - top))

    def move(x, y):
        xtest.fake_input(d, X.MotionNotify, x=x, y=y)
        d.flush()

    redraws = int(sys.argv[8]) if len(sys.argv) > 8 else 0
    if redraws > 0:
        times = []
        for k in range(redraws):
            sent = time.monotonic()
            w.configure(width=geo.width - (8 if k % 2 == 0 else 0), height=geo.height)
            d.flush()
            first, last = watch.settle(3.0, 60.0)
            if last is None:
                sys.exit("redraw %d: the picture did not change" % (k + 1))
            times.append((last - sent) * 1000.0)
            time.sleep(0.2)
        print("redraws: median %.1f ms, 95th percentile %.1f ms, min %.1f ms, max %.1f ms, %d redraws" % (
            statistics.median(times), percentile(times, 0.95), min(times), max(times), len(times)))
        return

    results = []
    for k in range(drags):
        vertex = k % 2 == 0
        button = 1 if vertex else 3
        x0, y0 = at(vfx, vfy) if vertex else at(bfx, bfy)
        # Over the vertex or body first, so that the press finds it.
        move(x0 - 1, y0)
        watch.settle(0.3, 5.0)
        move(x0, y0)
        watch.settle(0.3, 5.0)
        xtest.fake_input(d, X.ButtonPress, button)
        d.flush()
        watch.settle(0.3, 5.0)
        times, missed = [], 0
        x = x0
        nxt = time.monotonic()
        for m in range(moves):
            x += STEP if m < moves // 2 else -STEP
            nxt = max(nxt + INTERVAL, time.monotonic())
            while time.monotonic() < nxt:
                time.sleep(0.0005)
            sent = time.monotonic()
            move(x, y0 + (1 if m % 2 else 0))
            first, last = watch.settle(SETTLE, TIMEOUT)
            if last is None:
                missed += 1
            else:
                times.append((last - sent) * 1000.0)
        xtest.fake_input(d, X.ButtonRelease, button)
        d.flush()
        watch.settle(0.5, 10.0)
        if len(times) < moves // 2:
            sys.exit("drag %d: the picture changed on only %d of %d moves (nothing grabbed?)" % (k + 1, len(times), moves))
        results.append(times)
        print("drag %d (%s): median %.2f ms, 95th percentile %.2f ms, max %.2f ms, %d moves%s" % (
            k + 1, "vertex" if vertex else "body", statistics.median(times), percentile(times, 0.95), max(times),
            len(times), (", %d without a new picture" % missed) if missed else ""), flush=True)
    every = [t for r in results for t in r]
    print("all drags: median %.2f ms, 95th percentile %.2f ms" % (statistics.median(every), percentile(every, 0.95)))
    worst_med = max(statistics.median(r) for r in results)
    worst_p95 = max(percentile(r, 0.95) for r in results)
    print("worst drag: median %.2f ms, 95th percentile %.2f ms" % (worst_med, worst_p95))


if __name__ == "__main__":
    main()
