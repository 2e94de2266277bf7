"""A window of the test's own on a Wayland compositor, spoken to in the
protocol's own wire format over its socket (no toolkit, standard library
only): a mapped xdg toplevel that can ask the compositor for an activation
token (xdg-activation-v1), as a tray host does for the item it was clicked
on. The compositor sees this process as the window's owner.

The opcodes are those of wayland.xml, xdg-shell.xml and
xdg-activation-v1.xml; only the requests and events used here are known.
"""

import mmap
import os
import socket
import struct
import threading

from vadizi_harness import Failure, wait_for

WIDTH, HEIGHT = 64, 64
XRGB8888 = 1


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class WaylandWindow:
    def __init__(self, runtime_dir, display, title):
        self._sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._sock.connect(os.path.join(runtime_dir, display))
        self._lock = threading.Lock()
        self._next_id = 2  # 1 is wl_display
        self._kinds = {1: "wl_display"}
        self._globals = {}
        self._done_callbacks = set()
        self._tokens = {}
        self._configure = None
        self.error = None
        self._closed = False
        self._reader = threading.Thread(target=self._read_events, daemon=True)
        self._reader.start()

        registry = self._new("wl_registry")
        self._send(1, 1, struct.pack("=I", registry))
        self._roundtrip()
        compositor = self._bind("wl_compositor", 4)
        shm = self._bind("wl_shm", 1)
        self._wm_base = self._bind("xdg_wm_base", 1)
        self._activation = self._bind("xdg_activation_v1", 1)

        self.surface = self._new("wl_surface")
        self._send(compositor, 0, struct.pack("=I", self.surface))
        xdg_surface = self._new("xdg_surface")
        self._send(self._wm_base, 2, struct.pack("=II", xdg_surface, self.surface))
        toplevel = self._new("xdg_toplevel")
        self._send(xdg_surface, 1, struct.pack("=I", toplevel))
        self._send(toplevel, 2, _string(title))
        self._send(toplevel, 3, _string("vadizi-test-window"))
        self._send(self.surface, 6, b"")
        serial = wait_for(lambda: self._checked(self._configure), 30, "the compositor's first configure")
        self._send(xdg_surface, 4, struct.pack("=I", serial))

        # One plain buffer, so that the window is mapped.
        size = WIDTH * HEIGHT * 4
        fd = os.memfd_create("vadizi-test-window")
        os.ftruncate(fd, size)
        with mmap.mmap(fd, size) as pixels:
            pixels.write(b"\x80\x80\x80\x00" * (WIDTH * HEIGHT))
        pool = self._new("wl_shm_pool")
        self._send(shm, 0, struct.pack("=Ii", pool, size), fds=[fd])
        os.close(fd)
        buffer = self._new("wl_buffer")
        self._send(pool, 0, struct.pack("=IiiiiI", buffer, 0, WIDTH, HEIGHT, WIDTH * 4, XRGB8888))
        self._send(self.surface, 1, struct.pack("=Iii", buffer, 0, 0))
        self._send(self.surface, 2, struct.pack("=iiii", 0, 0, WIDTH, HEIGHT))
        self._send(self.surface, 6, b"")
        self._roundtrip()

    def activation_token(self):
        """A token the compositor issues for this window's surface, as a
        host asks for one to hand over with a click."""
        token = self._new("xdg_activation_token_v1")
        self._send(self._activation, 1, struct.pack("=I", token))
        self._send(token, 2, struct.pack("=I", self.surface))
        self._send(token, 3, b"")
        value = wait_for(lambda: self._checked(self._tokens.get(token)), 30, "the compositor's activation token")
        self._send(token, 4, b"")
        return value

    def close(self):
        self._closed = True
        try:
            self._sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self._sock.close()

    # The wire ---------------------------------------------------------------

    def _checked(self, value):
        if self.error:
            raise Failure(f"the compositor refused the test's window: {self.error}")
        return value

    def _new(self, kind):
        with self._lock:
            object_id = self._next_id
            self._next_id += 1
            self._kinds[object_id] = kind
        return object_id

    def _send(self, object_id, opcode, body, fds=()):
        message = struct.pack("=II", object_id, (8 + len(body)) << 16 | opcode) + body
        with self._lock:
            if fds:
                self._sock.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, struct.pack(f"={len(fds)}i", *fds))])
            else:
                self._sock.sendall(message)

    def _bind(self, interface, version):
        name = self._globals.get(interface)
        if name is None:
            raise Failure(f"the compositor offers no {interface}")
        object_id = self._new(interface)
        self._send(self._registry_id(), 0, struct.pack("=I", name) + _string(interface)
                   + struct.pack("=II", version, object_id))
        return object_id

    def _registry_id(self):
        return next(i for i, k in self._kinds.items() if k == "wl_registry")

    def _roundtrip(self):
        callback = self._new("wl_callback")
        self._send(1, 0, struct.pack("=I", callback))
        wait_for(lambda: self._checked(callback in self._done_callbacks), 30, "the compositor's answer")

    def _read_events(self):
        buffered = b""
        while not self._closed:
            try:
                chunk = self._sock.recv(65536)
            except OSError:
                return
            if not chunk:
                return
            buffered += chunk
            while len(buffered) >= 8:
                object_id, word = struct.unpack_from("=II", buffered)
                size = word >> 16
                if len(buffered) < size:
                    break
                self._event(object_id, word & 0xFFFF, buffered[8:size])
                buffered = buffered[size:]

    def _event(self, object_id, opcode, body):
        kind = self._kinds.get(object_id)

        def string_at(offset):
            length = struct.unpack_from("=I", body, offset)[0]
            return body[offset + 4:offset + 4 + length - 1].decode(), offset + 4 + length + (-length % 4)

        if kind == "wl_display" and opcode == 0:
            culprit, code = struct.unpack_from("=II", body)
            self.error = f"{string_at(8)[0]} (object {culprit}, {self._kinds.get(culprit)}, code {code})"
        elif kind == "wl_registry" and opcode == 0:
            name = struct.unpack_from("=I", body)[0]
            interface, _ = string_at(4)
            self._globals.setdefault(interface, name)
        elif kind == "wl_callback" and opcode == 0:
            self._done_callbacks.add(object_id)
        elif kind == "xdg_wm_base" and opcode == 0:
            self._send(object_id, 3, body[:4])
        elif kind == "xdg_surface" and opcode == 0:
            self._configure = struct.unpack_from("=I", body)[0]
        elif kind == "xdg_activation_token_v1" and opcode == 0:
            self._tokens[object_id] = string_at(0)[0]
