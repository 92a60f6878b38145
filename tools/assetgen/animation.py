"""Animation clips as scene data, posed on a skeleton and keyed on the objects that carry the parts.

A pose gives local Euler rotations (degrees) per joint and an offset of the root; forward kinematics
turns it into every joint's place in the model. `bind` then says how the joints reach the objects the
clip keys: either the joint's own object (the hierarchy is the skeleton) or a collider part that
carries the joint's mesh as a child at a fixed offset, in which case the part is moved so that the
mesh lands where the skeleton puts it and turns about its joint, not about the part's middle.
"""

import math

from .geometry import add, apply, euler, matmul, sub


def _to_euler(m):
    """Euler angles (degrees, about Z, then X, then Y) of a rotation matrix built as Ry * Rx * Rz."""
    sx = -m[1][2]
    sx = max(-1.0, min(1.0, sx))
    x = math.asin(sx)
    if abs(sx) < 0.9999:
        y = math.atan2(m[0][2], m[2][2])
        z = math.atan2(m[1][0], m[1][1])
    else:
        y = math.atan2(-m[2][0], m[0][0])
        z = 0.0
    return (math.degrees(x), math.degrees(y), math.degrees(z))


def forward_kinematics(skeleton, pose, root_offset=(0, 0, 0)):
    """skeleton: name -> (parent, rest position under the parent); pose: name -> Euler degrees.
    Returns name -> (rotation matrix, position) in the model's space."""
    placed = {}

    def place(name):
        if name in placed:
            return placed[name]
        parent, offset = skeleton[name]
        local = euler(*pose.get(name, (0, 0, 0)))
        if parent is None:
            placed[name] = (local, add(offset, root_offset))
        else:
            rotation, position = place(parent)
            placed[name] = (matmul(rotation, local), add(position, apply(rotation, offset)))
        return placed[name]

    for joint in skeleton:
        place(joint)
    return placed


def _r(v, digits=3):
    return [round(x, digits) + 0.0 for x in v]


def clip(name, length, loop, skeleton, pose_at, keys, bindings, root_motion=None):
    """Samples `pose_at(phase)` (phase 0..1) at `keys` + 1 times and keys every bound object.

    bindings: list of (path, joint, mode, offset):
      mode "local": the object is the joint; key its local rotation (and position when the root moves).
      mode "part": the object is a collider part holding the joint's mesh at `offset`; key its place in
                   the model so that the mesh lands on the joint.
    """
    times = [length * i / keys for i in range(keys + 1)]
    curves = {}
    for t in times:
        phase = t / length
        pose, root = pose_at(phase) if root_motion is None else (pose_at(phase), root_motion(phase))
        placed = forward_kinematics(skeleton, pose, root)
        for path, joint, mode, offset in bindings:
            if mode == "local":
                rotation = euler(*pose.get(joint, (0, 0, 0)))
                entries = [("rotation", _to_euler(rotation))]
                if skeleton[joint][0] is None:
                    entries.append(("position", add(skeleton[joint][1], root)))
            else:
                rotation, position = placed[joint]
                entries = [("rotation", _to_euler(rotation)), ("position", sub(position, apply(rotation, offset)))]
            for prop, value in entries:
                curves.setdefault((path, prop), []).append({"time": round(t, 4), "value": _r(value)})
    out = {"name": name, "length": length, "loop": loop, "curves": []}
    for (path, prop), key_list in curves.items():
        if all(k["value"] == key_list[0]["value"] for k in key_list) and mode_is_rest(prop, key_list):
            continue
        out["curves"].append({"path": path, "property": prop, "keys": key_list})
    return out


def mode_is_rest(prop, key_list):
    """A rotation curve that never leaves zero says nothing; positions are always kept, since the
    clip may move a part away from where the template put it."""
    return prop == "rotation" and all(abs(x) < 1e-6 for x in key_list[0]["value"])


def wave(phase, offset=0.0):
    return math.sin(2 * math.pi * (phase + offset))


def ease(phase, start, end):
    """0 before `start`, 1 after `end`, smooth in between."""
    if phase <= start:
        return 0.0
    if phase >= end:
        return 1.0
    t = (phase - start) / (end - start)
    return t * t * (3 - 2 * t)


def bump(phase, start, peak, end):
    """0 .. 1 at `peak` .. 0, smooth."""
    return ease(phase, start, peak) * (1 - ease(phase, peak, end))


# ---- the state machine the NPC brain drives ----------------------------------------------------

# "AnimState" values: 0 idle, 1 walk, 2 run, 3 attack, 5 and 6 the hit reactions (right, left).
STATES = [("Idle", 0), ("Walk", 1), ("Run", 2), ("Attack", 3), ("HitRight", 5), ("HitLeft", 6)]


def npc_animator(clips, states=STATES):
    transitions = []
    for target, value in states:
        for source, _ in states:
            if source != target:
                transitions.append({"from": source, "to": target, "duration": 0.15, "conditions": [
                    {"parameter": "AnimState", "mode": "equals", "threshold": value}]})
    return {"type": "Animator", "fields": {
        "parameters": [{"name": "AnimState", "kind": "int"}, {"name": "LegBreaked", "kind": "bool", "default": False}],
        "states": [{"name": name, "clip": name} for name, _ in states],
        "transitions": transitions,
        "clips": clips,
        "defaultState": "Idle"}}
