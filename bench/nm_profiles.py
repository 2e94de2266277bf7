"""What NetworkManager's profiles cost the program: the mocked NetworkManager
(python3-dbusmock's template, on a system bus of this run's own) holding 1,
50, 500 or 2000 profiles, one of them an active mobile-broadband connection;
the window offscreen beside it. Prints key=value lines: CPU in the first
5 s from the start, in ms, and CPU per minute over the 10 s after.

    nm_profiles.py <vadizi> <work folder>
"""

import os
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "harness"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "dbus"))
from private_bus import PrivateBus, dbus  # noqa: E402
from vadizi_harness import wait_for  # noqa: E402

NM = "org.freedesktop.NetworkManager"
NM_PATH = "/org/freedesktop/NetworkManager"


def cpu_ms(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e6


def main():
    vadizi, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    for count in (1, 50, 500, 2000):
        folder = tempfile.mkdtemp(prefix=f"nm-{count}-", dir=work)
        bus = PrivateBus(folder, "system")
        env = dict(os.environ, **bus.env())
        mock = subprocess.Popen([sys.executable, "-m", "dbusmock", "--system", "--template", "networkmanager"],
                                env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "mock.log"), "wb"))
        try:
            wait_for(lambda: mock.poll() is not None or bus.connection.name_has_owner(NM), 30, "the mocked NetworkManager")
            settings = dbus.Interface(bus.connection.get_object(NM, NM_PATH + "/Settings"), NM + ".Settings")
            control = dbus.Interface(bus.connection.get_object(NM, NM_PATH), "org.freedesktop.DBus.Mock")
            first = None
            for k in range(count):
                kind = "gsm" if k == 0 else ("802-11-wireless" if k % 2 else "802-3-ethernet")
                path = settings.AddConnection(dbus.Dictionary({"connection": dbus.Dictionary(
                    {"id": f"profile {k}", "type": kind, "uuid": str(uuid.uuid4())}, signature="sv")},
                    signature="sa{sv}"))
                first = first or path
            control.AddActiveConnection(dbus.Array([], signature="s"), first, "/", "gsm_1", dbus.UInt32(2))
            home = os.path.join(folder, "home")
            runtime = os.path.join(folder, "run")
            os.makedirs(runtime, mode=0o700)
            os.makedirs(home)
            program = subprocess.Popen([vadizi], env={
                "PATH": "/usr/bin:/bin", "HOME": home, "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
                "QT_QPA_PLATFORM": "offscreen", **bus.env()}, stdout=subprocess.DEVNULL,
                stderr=open(os.path.join(folder, "vadizi.log"), "wb"))
            time.sleep(5)
            start = cpu_ms(program.pid)
            t0 = time.monotonic()
            time.sleep(10)
            after = cpu_ms(program.pid) - start
            span = time.monotonic() - t0
            program.terminate()
            program.wait(10)
            print(f"nm_start_{count}={start:.2f}")
            print(f"nm_minute_{count}={after / (span / 60):.2f}")
            sys.stdout.flush()
        finally:
            mock.terminate()
            mock.wait(10)
            bus.close()


if __name__ == "__main__":
    main()
