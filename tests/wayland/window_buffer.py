#!/usr/bin/python3
"""Whether a Wayland window's latest frame is drawn at its output's pixels:
its buffer holds as many pixels as the window's size on the output (in the
compositor's units, as sway's tree gives it) times the output's scale, and
the surface shows that buffer at the window's size, so that the compositor
stretches nothing. Read from the client's own WAYLAND_DEBUG log: the
buffer's size as the client made it (wl_shm or dmabuf), and the buffer
scale and viewport it last committed with it on its toplevel's surface.
Says what it found; exits 0 if pixel for pixel, 1 if not, 2 if no frame yet.

usage: window_buffer.py LOG WIDTH HEIGHT SCALE
"""
import re
import sys

# "[1234.567]  -> wl_surface@28.attach(wl_buffer@47, 0, 0)": requests the
# client sent, with their arguments; the events it received are not needed.
REQUEST = re.compile(r"^\[[\d. ]+\]\s+-> (\w+)@(\d+)\.(\w+)\((.*)\)\s*$")
ID = re.compile(r"@(\d+)")


def latest_frame(lines):
    buffers = {}  # wl_buffer id: (width, height)
    viewports = {}  # wp_viewport id: wl_surface id
    xdg_surfaces = {}  # xdg_surface id: wl_surface id
    toplevel = None
    pending = {}  # wl_surface id: what its next commit makes current
    current = {}
    for line in lines:
        match = REQUEST.match(line)
        if not match:
            continue
        interface, object_id, request, args = match.groups()
        ids = ID.findall(args)
        numbers = [a.strip() for a in args.split(",")]
        if request == "create_buffer" and interface == "wl_shm_pool":
            buffers[ids[0]] = (int(numbers[2]), int(numbers[3]))
        elif request == "create_immed" and interface == "zwp_linux_buffer_params_v1":
            buffers[ids[0]] = (int(numbers[1]), int(numbers[2]))
        elif request == "get_xdg_surface":
            xdg_surfaces[ids[0]] = ids[1]
        elif request == "get_toplevel" and interface == "xdg_surface":
            toplevel = xdg_surfaces.get(object_id)
        elif request == "get_viewport":
            viewports[ids[0]] = ids[1]
        elif interface == "wp_viewport" and object_id in viewports:
            surface = pending.setdefault(viewports[object_id], {})
            if request == "set_destination":
                surface["destination"] = (int(numbers[0]), int(numbers[1]))
            elif request == "destroy":
                surface["destination"] = (-1, -1)
        elif interface == "wl_surface":
            surface = pending.setdefault(object_id, {})
            if request == "attach":
                surface["buffer"] = buffers.get(ids[0]) if ids else None
            elif request == "set_buffer_scale":
                surface["scale"] = int(numbers[0])
            elif request == "commit":
                current.setdefault(object_id, {"buffer": None, "scale": 1, "destination": (-1, -1)})
                current[object_id].update(surface)
                pending[object_id] = {}
    return current.get(toplevel)


def main():
    log, width, height, scale = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    with open(log, errors="replace") as lines:
        frame = latest_frame(lines)
    if not frame or not frame["buffer"]:
        print("no frame of the toplevel in the log yet")
        return 2
    buffer_width, buffer_height = frame["buffer"]
    shown = frame["destination"]
    if shown == (-1, -1):
        shown = (buffer_width // frame["scale"], buffer_height // frame["scale"])
    print(f"a {buffer_width}x{buffer_height} buffer shown at {shown[0]}x{shown[1]}"
          f" (buffer scale {frame['scale']}), for a {width}x{height} window at scale {scale:g}")
    # The client rounds its size times a fractional scale to whole pixels.
    sharp = (abs(buffer_width - width * scale) <= 1 and abs(buffer_height - height * scale) <= 1
             and shown == (width, height))
    return 0 if sharp else 1


sys.exit(main())
