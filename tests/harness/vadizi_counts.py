"""What a whole-program test allows a session to count, seen from outside:
the windows in which its connect tick and its last tick fell, and the
bounds that follow. Python's standard library only."""

import math
import time


# What a run counts for a stretch of online time -------------------------------
#
# The program's timer fires once a second (Qt's coarse timer may fire up to 5%
# early or late, and a busy machine delays it a little more: TICK_SLACK). The
# first tick that sees the link is the connect tick; the session clock starts
# one second after it. Each running tick sets the session to the whole seconds
# since then, truncated from two millisecond readings. A drop, a close and a
# SIGTERM save the figure of the last running tick; a SIGKILL leaves what the
# last checkpoint saved, made every CHECKPOINT seconds of session.
#
# So, seen from outside, a stretch of D seconds between the moment the link
# ran (or the program's window came) and the moment it dropped (or the program
# was closed) counts at most floor(D) - 1 seconds. It counts at least what the
# caption showed of it by then (a tick a busy machine makes late shows and
# counts less, but what was shown is counted and stored), and at least the
# time the test itself saw the link up, from the latest its connect tick can
# fall to the earliest its last tick can, less the second before the session
# clock starts and LOAD_SLACK for the ticks a loaded machine makes late. A
# session of RATE_SESSION seconds counts more than that bound allows a
# session clock running a third slow. A SIGKILL loses up to CHECKPOINT
# seconds more.

TICK = 1.0
TICK_SLACK = 0.2
LOAD_SLACK = 2
RATE_SESSION = 20
CHECKPOINT = 30


def connect_window_after_link_up(up_before, up_after):
    return up_before, up_after + TICK + TICK_SLACK


def connect_window_after_start(program):
    """The timer starts after the process does and before the window shows."""
    return program.started_at + TICK - TICK_SLACK, program.ready_at + TICK + TICK_SLACK


def last_tick_window(end_before, end_after):
    return end_before - TICK - TICK_SLACK, end_after


def hold_session(connect):
    """Keeps a session on until RATE_SESSION seconds after the latest moment
    its connect tick can fall, so that a slow count shows."""
    time.sleep(max(0.0, connect[1] + RATE_SESSION - time.monotonic()))


def counted(connect, last, shown):
    """(fewest, most) seconds a session counts, from the window in which its
    connect tick fell and the one in which its last running tick fell, and
    `shown`, what the program's caption showed of it (Program.shown_used less
    the used time before the session)."""
    seen = math.floor(last[0] - connect[1]) - 1 - LOAD_SLACK
    return max(0, shown, seen), max(0, math.floor(last[1] - connect[0]) - 1)
