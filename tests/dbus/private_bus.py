"""A session or system bus of the test's own, with services mocked on it by
python3-dbusmock. Nothing here looks at or starts the user's or the
machine's own bus: the bus runs from session-bus.conf or system-bus.conf, on
a socket in the test's folder."""

import json
import os
import shutil
import subprocess
import sys

try:
    import dbus
except ImportError:  # python3-dbus comes with python3-dbusmock
    dbus = None

from vadizi_harness import Failure, Skip, stop_processes, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
MOCK_IFACE = "org.freedesktop.DBus.Mock"


class PrivateBus:
    def __init__(self, folder, kind="session"):
        if shutil.which("dbus-daemon") is None:
            raise Skip("dbus-daemon is not installed (tools/deps test)")
        try:
            import dbusmock  # noqa: F401
            mocks = dbus is not None
        except ImportError:
            mocks = False
        if not mocks:
            raise Skip("python3-dbusmock is not installed (tools/deps test)")
        os.makedirs(folder, exist_ok=True)
        self.folder = folder
        self.kind = kind
        self.address = f"unix:path={os.path.join(folder, f'{kind}_bus_socket')}"
        config = os.path.join(HERE, f"{kind}-bus.conf")
        self._procs = []
        self.connection = None
        self._daemon = subprocess.Popen(
            ["dbus-daemon", "--nofork", "--nopidfile", f"--config-file={config}", f"--address={self.address}",
             "--print-address=1"],
            stdout=subprocess.PIPE, stderr=open(os.path.join(folder, f"{kind}-dbus-daemon.log"), "wb"))
        self._procs.append(self._daemon)
        if not self._daemon.stdout.readline():
            self.close()
            raise Failure("dbus-daemon did not start")
        self.connection = dbus.bus.BusConnection(self.address)

    def env(self):
        """What a client of this bus needs: its address, and nothing that
        would let it find or start another one."""
        return {f"DBUS_{self.kind.upper()}_BUS_ADDRESS": self.address}

    def mock(self, template, name, parameters=None):
        """Starts dbusmock with a template (and its parameters) on this bus;
        returns the process once the service holds its name."""
        log = open(os.path.join(self.folder, f"{os.path.basename(template)}.log"), "ab")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), **self.env()}
        extra = ["--parameters", json.dumps(parameters)] if parameters else []
        proc = subprocess.Popen([sys.executable, "-m", "dbusmock", "--template", template] + extra,
                                env=env, stdout=log, stderr=subprocess.STDOUT)
        self._procs.append(proc)
        wait_for(lambda: proc.poll() is not None or self.connection.name_has_owner(name), 30, f"{name} on the bus")
        if proc.poll() is not None:
            raise Failure(f"dbusmock {template} ended with {proc.returncode}")
        return proc

    def calls(self, name, path, method):
        """The arguments of every call of `method` the mock has had."""
        obj = self.connection.get_object(name, path)
        return [args for _, args in obj.GetMethodCalls(method, dbus_interface=MOCK_IFACE)]

    def properties(self, name, path, interface):
        obj = self.connection.get_object(name, path)
        return obj.GetAll(interface, dbus_interface="org.freedesktop.DBus.Properties")

    def monitor(self, rule):
        """Starts recording the messages that match `rule`, as dbus-monitor
        sees them; returns a Monitor once it listens."""
        return Monitor(self, rule)

    def close(self):
        stop_processes(self._procs)
        if self.connection is not None:
            self.connection.close()


class Monitor:
    """The messages of one match rule on a private bus, one line each
    (dbus-monitor's profile output: type, time, serial, sender, destination,
    path, interface, member)."""

    def __init__(self, bus, rule):
        if shutil.which("dbus-monitor") is None:
            raise Skip("dbus-monitor is not installed (tools/deps test)")
        self.path = os.path.join(bus.folder, f"monitor-{len(bus._procs)}.log")
        self._bus = bus
        self._probes = 0
        self._out = open(self.path, "w")
        self._proc = subprocess.Popen(["dbus-monitor", "--address", bus.address, "--profile", rule,
                                       "type='signal',interface='org.vadizi.Test'"],
                                      stdout=self._out, stderr=subprocess.STDOUT)
        bus._procs.append(self._proc)
        # It takes the bus's NameAcquired to itself before it becomes a
        # monitor, and a probe signal shows when that is done.
        def heard():
            bus.connection.send_message(dbus.lowlevel.SignalMessage("/probe", "org.vadizi.Test", "Probe"))
            bus.connection.flush()
            return "Probe" in self.members("org.vadizi.Test")
        wait_for(heard, 10, "dbus-monitor listening", 0.1)

    def sync(self):
        """Returns once the monitor has recorded every message the bus took
        before this call: a signal of the test's own, sent now, comes after
        them."""
        self._probes += 1
        member = f"Sync{self._probes}"
        self._bus.connection.send_message(dbus.lowlevel.SignalMessage("/probe", "org.vadizi.Test", member))
        self._bus.connection.flush()
        wait_for(lambda: member in self.members("org.vadizi.Test"), 10, "dbus-monitor to catch up", 0.02)

    def _lines(self):
        self._out.flush()
        with open(self.path) as f:
            return [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]

    def members(self, interface):
        """The signals of `interface` recorded so far, by member, in order."""
        return [f[7] for f in self._lines() if len(f) >= 8 and f[0] == "sig" and f[6] == interface]

    def stop(self):
        if self._proc.poll() is None:
            self._proc.terminate()
            self._proc.wait(10)
