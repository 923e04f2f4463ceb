#!/usr/bin/python3
"""Whether a Wayland window's latest frame is drawn at its output's pixels:
its buffer holds as many pixels as the window's size on the output (in the
compositor's units, as sway's tree gives it) times the output's scale, and
the surface shows that buffer at the window's size, so that the compositor
stretches nothing. Read from the client's own WAYLAND_DEBUG log: the
buffer's size as the client made it (wl_shm or dmabuf), and the buffer
scale and viewport it last committed with it on its toplevel's surface.
Says what it found; exits 0 if pixel for pixel, 1 if not, 2 if no frame yet.

With --fractional, for a compositor that speaks wp_fractional_scale_v1 and
has no tree of windows to ask: the window's size is the last one the
compositor gave its toplevel (xdg_toplevel.configure), less what the window
draws of its own decorations above and left of its surface (libdecor's title
bar, where the compositor draws none: the window geometry it sets starts
that far before the surface), the buffer must be that size times the scale
rounded as that protocol says (half away from zero, not to within a pixel),
and the last preferred_scale the window received must be the scale (in
120ths).

usage: window_buffer.py LOG WIDTH HEIGHT SCALE
       window_buffer.py --fractional LOG SCALE
"""
import re
import sys

# "[1234.567]  -> wl_surface@28.attach(wl_buffer@47, 0, 0)": requests the
# client sent, with their arguments; "[1234.567] xdg_toplevel@51.configure(
# 800, 600, array[4])": events it received.
# libwayland names an object interface@id up to 1.22, interface#id after.
# From 1.23 the queue's name may stand before the object: "{Default Queue}".
QUEUE = r"(?:\{[^}]*\}\s*)?"
REQUEST = re.compile(r"^\[[\d. ]+\]\s+" + QUEUE + r"->\s+" + QUEUE + r"(\w+)[@#](\d+)\.(\w+)\((.*)\)\s*$")
EVENT = re.compile(r"^\[[\d. ]+\]\s+" + QUEUE + r"(\w+)[@#](\d+)\.(\w+)\((.*)\)\s*$")
ID = re.compile(r"[@#](\d+)")


def latest_frame(lines):
    buffers = {}  # wl_buffer id: (width, height)
    viewports = {}  # wp_viewport id: wl_surface id
    xdg_surfaces = {}  # xdg_surface id: wl_surface id
    xdg_toplevels = {}  # xdg_toplevel id: wl_surface id
    fractional_scales = {}  # wp_fractional_scale_v1 id: wl_surface id
    toplevel = None
    toplevels = []  # wl_surface ids of every toplevel, in the order made
    pending = {}  # wl_surface id: what its next commit makes current
    current = {}
    received = {}  # wl_surface id: the size configured and the scale preferred last
    for line in lines:
        match = REQUEST.match(line)
        if not match:
            event = EVENT.match(line)
            if event:
                interface, object_id, name, args = event.groups()
                numbers = [a.strip() for a in args.split(",")]
                if interface == "xdg_toplevel" and name == "configure" and object_id in xdg_toplevels:
                    size = (int(numbers[0]), int(numbers[1]))
                    if size != (0, 0):  # 0 leaves the size to the client
                        received.setdefault(xdg_toplevels[object_id], {})["configured"] = size
                elif (interface == "wp_fractional_scale_v1" and name == "preferred_scale"
                      and object_id in fractional_scales):
                    received.setdefault(fractional_scales[object_id], {})["preferred"] = int(numbers[0])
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
        elif request == "set_window_geometry" and object_id in xdg_surfaces:
            # Applied with the surface's next commit, as the buffer is.
            geometry = tuple(int(n) for n in numbers)
            pending.setdefault(xdg_surfaces[object_id], {})["geometry"] = geometry
        elif request == "get_toplevel" and interface == "xdg_surface":
            toplevel = xdg_surfaces.get(object_id)
            xdg_toplevels[ids[0]] = toplevel
            toplevels.append(toplevel)
        elif request == "get_fractional_scale":
            fractional_scales[ids[0]] = ids[1]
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
    # The window is the last toplevel that shows a frame: a client may make
    # one it never draws (as SDL 3 with Debian 13's Mesa does).
    drawn = [surface for surface in toplevels if current.get(surface, {}).get("buffer")]
    toplevel = drawn[-1] if drawn else toplevel
    if toplevel not in current:
        # Where the frames went instead, for whoever reads the failure.
        framed = {surface: state["buffer"] for surface, state in current.items() if state.get("buffer")}
        print(f"toplevels on surfaces {toplevels}; surfaces with a frame: {framed}", file=sys.stderr)
        return None
    return {"configured": None, "preferred": None, "geometry": None, **current[toplevel],
            **received.get(toplevel, {})}


def round_half_away(value):
    return int(value + 0.5) if value >= 0 else -int(-value + 0.5)


def main():
    fractional = sys.argv[1] == "--fractional"
    if fractional:
        log, scale = sys.argv[2], float(sys.argv[3])
    else:
        log, width, height, scale = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    with open(log, errors="replace") as lines:
        frame = latest_frame(lines)
    if not frame or not frame["buffer"]:
        print("no frame of the toplevel in the log yet")
        return 2
    if fractional:
        if not frame["configured"]:
            print("the compositor has not yet given the toplevel a size")
            return 2
        width, height = frame["configured"]
        if frame["geometry"]:
            x, y = frame["geometry"][:2]
            width, height = width + min(x, 0), height + min(y, 0)
    buffer_width, buffer_height = frame["buffer"]
    shown = frame["destination"]
    if shown == (-1, -1):
        shown = (buffer_width // frame["scale"], buffer_height // frame["scale"])
    said = (f"a {buffer_width}x{buffer_height} buffer shown at {shown[0]}x{shown[1]}"
            f" (buffer scale {frame['scale']}), for a {width}x{height} window at scale {scale:g}")
    if fractional:
        said += f", preferred scale {frame['preferred']}/120"
    print(said)
    if fractional:
        sharp = ((buffer_width, buffer_height) == (round_half_away(width * scale), round_half_away(height * scale))
                 and shown == (width, height) and frame["preferred"] == round_half_away(scale * 120))
    else:
        # The client rounds its size times a fractional scale to whole pixels.
        sharp = (abs(buffer_width - width * scale) <= 1 and abs(buffer_height - height * scale) <= 1
                 and shown == (width, height))
    return 0 if sharp else 1


sys.exit(main())
