"""The characters' movements: poses as functions of the phase (0..1) of a clip, per kind of body.

Angles are Euler degrees in each joint's own space. For a limb hanging down, a negative X swings it
forward and a positive X backward; a positive X on a lower leg bends the knee.
"""

from .animation import bump, ease, wave


class HumanoidStyle:
    """How a humanoid kind moves: `arms_forward` for the zombie reach, `lean` of the upper body,
    `stride` of the legs, and the lengths of its walk and run cycles (seconds)."""

    def __init__(self, arms_forward, lean, stride, walk_length, run_length, heavy=0.0):
        self.arms_forward = arms_forward
        self.lean = lean
        self.stride = stride
        self.walk_length = walk_length
        self.run_length = run_length
        self.heavy = heavy


def _legs(pose, phase, stride, knee, lift=0.0):
    for side, offset in (("Left", 0.0), ("Right", 0.5)):
        swing = wave(phase, offset)
        pose[side + "UpperLeg"] = (-stride * swing - lift * max(0.0, -wave(phase, offset + 0.25)), 0, 0)
        # The knee bends while the leg travels forward, and straightens to take the weight.
        pose[side + "LowerLeg"] = (knee * max(0.0, wave(phase, offset + 0.25)) + 5, 0, 0)
        pose[side + "Foot"] = (-8 * swing, 0, 0)


def idle(style):
    def pose_at(phase):
        sway = wave(phase)
        return {
            "Pelvis": (0, 0, 2 * sway),
            "Torso": (style.lean * 0.6 + 3 * wave(phase, 0.25), 0, -2 * sway),
            "Head": (10 + 6 * wave(phase, 0.1), 8 * sway, 12 * wave(phase, 0.4)),
            "LeftUpperArm": (-style.arms_forward * 0.5 + 4 * sway, 0, -8),
            "RightUpperArm": (-style.arms_forward * 0.45 - 4 * sway, 0, 8),
            "LeftLowerArm": (-20, 0, 0), "RightLowerArm": (-25, 0, 0),
            "LeftUpperLeg": (0, 0, -3), "RightUpperLeg": (0, 0, 3),
        }, (0, -0.01 * (1 + wave(phase, 0.25)), 0)
    return pose_at


def walk(style):
    def pose_at(phase):
        pose = {"Pelvis": (0, 8 * wave(phase), 3 * wave(phase, 0.25)),
                "Torso": (style.lean, -10 * wave(phase), -3 * wave(phase, 0.25)),
                "Head": (8, 6 * wave(phase), 10 * wave(phase, 0.25))}
        _legs(pose, phase, style.stride, 35)
        for side, sign in (("Left", 1), ("Right", -1)):
            pose[side + "UpperArm"] = (-style.arms_forward + 6 * sign * wave(phase), 0, -sign * 6)
            pose[side + "LowerArm"] = (-15, 0, 0)
            pose[side + "Hand"] = (10, 0, 0)
        return pose, (0, -0.03 * abs(wave(phase, 0.25)) - style.heavy * 0.02, 0)
    return pose_at


def run(style):
    def pose_at(phase):
        pose = {"Pelvis": (0, 12 * wave(phase), 0),
                "Torso": (style.lean + 12, -16 * wave(phase), 0),
                "Head": (-5, 8 * wave(phase), 6 * wave(phase, 0.25))}
        _legs(pose, phase, style.stride * 1.6, 80, lift=20)
        for side, sign in (("Left", 1), ("Right", -1)):
            pump = 35 * sign * wave(phase)
            pose[side + "UpperArm"] = (-style.arms_forward * 0.6 + pump, 0, -sign * 10)
            pose[side + "LowerArm"] = (-60, 0, 0)
        return pose, (0, 0.04 * abs(wave(phase, 0.25)) - 0.05, 0)
    return pose_at


def attack(style):
    def pose_at(phase):
        raise_arms = bump(phase, 0.0, 0.35, 0.55)
        strike = bump(phase, 0.35, 0.55, 1.0)
        pose = {"Torso": (style.lean + 25 * strike - 10 * raise_arms, 0, 0),
                "Head": (10 + 15 * strike, 0, 0)}
        for side, sign in (("Left", 1), ("Right", -1)):
            pose[side + "UpperArm"] = (-style.arms_forward - 70 * raise_arms + 40 * strike, 0, -sign * 12)
            pose[side + "LowerArm"] = (-50 * raise_arms - 5, 0, 0)
            pose[side + "Hand"] = (20 * strike, 0, 0)
        pose["LeftUpperLeg"] = (-15 * strike, 0, 0)
        pose["LeftLowerLeg"] = (20 * strike, 0, 0)
        pose["RightUpperLeg"] = (10 * strike, 0, 0)
        return pose, (0, -0.04 * strike, 0.12 * strike)
    return pose_at


def hit(style, sign):
    """Knocked round towards the side that was hit (sign +1: hit on the right)."""
    def pose_at(phase):
        k = bump(phase, 0.0, 0.15, 0.9)
        pose = {"Pelvis": (0, 8 * sign * k, 0),
                "Torso": (style.lean - 18 * k, 28 * sign * k, -10 * sign * k),
                "Head": (-20 * k, 20 * sign * k, 15 * sign * k)}
        for side, s in (("Left", 1), ("Right", -1)):
            pose[side + "UpperArm"] = (-style.arms_forward * (1 - 0.6 * k), 0, -s * (6 + 30 * k))
            pose[side + "LowerArm"] = (-20 - 20 * k, 0, 0)
        pose["LeftUpperLeg"] = (-10 * k, 0, 0)
        pose["LeftLowerLeg"] = (15 * k, 0, 0)
        return pose, (0, -0.04 * k, -0.08 * k)
    return pose_at


def death(style):
    """Knees buckle, then the body topples backwards and lies on the ground."""
    def pose_at(phase):
        buckle = ease(phase, 0.0, 0.35)
        fall = ease(phase, 0.2, 0.85)
        pose = {"Pelvis": (-80 * fall, 0, 8 * fall),
                "Torso": (style.lean * (1 - fall) + 20 * buckle - 30 * fall, 0, 0),
                "Head": (30 * buckle - 40 * fall, 25 * fall, 0)}
        for side, s in (("Left", 1), ("Right", -1)):
            pose[side + "UpperArm"] = (-style.arms_forward * (1 - fall) - 150 * fall, 0, -s * 40 * fall)
            pose[side + "LowerArm"] = (-30, 0, 0)
            pose[side + "UpperLeg"] = (-40 * buckle + 50 * fall, 0, -s * 8 * fall)
            pose[side + "LowerLeg"] = (70 * buckle - 40 * fall, 0, 0)
        return pose, (0, -0.35 * buckle - 0.45 * fall, -0.3 * fall)
    return pose_at


def humanoid_motions(style):
    """(clip name, length, loops, pose function) of every clip a humanoid has."""
    return [
        ("Idle", 2.4, True, idle(style)),
        ("Walk", style.walk_length, True, walk(style)),
        ("Run", style.run_length, True, run(style)),
        ("Attack", 1.0, True, attack(style)),
        ("HitRight", 0.8, False, hit(style, 1)),
        ("HitLeft", 0.8, False, hit(style, -1)),
        ("Death", 1.5, False, death(style)),
    ]


STYLES = {
    "walker": HumanoidStyle(arms_forward=75, lean=12, stride=22, walk_length=1.4, run_length=0.8),
    "runner": HumanoidStyle(arms_forward=40, lean=18, stride=30, walk_length=1.1, run_length=0.6),
    "brute": HumanoidStyle(arms_forward=55, lean=15, stride=20, walk_length=1.6, run_length=0.9, heavy=1.0),
}


# ---- four-legged ---------------------------------------------------------------------------------

def _gait(pose, phase, swing, knee, pairs):
    for name, offset in pairs:
        pose[name + "UpperLeg"] = (-swing * wave(phase, offset), 0, 0)
        pose[name + "LowerLeg"] = (knee * max(0.0, wave(phase, offset + 0.25)), 0, 0)


WALK_PAIRS = (("FrontLeft", 0.0), ("HindRight", 0.25), ("FrontRight", 0.5), ("HindLeft", 0.75))
GALLOP_PAIRS = (("FrontLeft", 0.0), ("FrontRight", 0.1), ("HindLeft", 0.5), ("HindRight", 0.6))


def quadruped_motions(walk_length, run_length, drop):
    """`drop`: how far the body sinks when it lies dead (metres)."""
    def idle_pose(phase):
        return {"Neck": (-5 + 3 * wave(phase), 0, 0), "Head": (5, 10 * wave(phase, 0.3), 0),
                "Tail": (20, 25 * wave(phase), 0)}, (0, 0.01 * wave(phase), 0)

    def walk_pose(phase):
        pose = {"Neck": (3 * wave(phase, 0.25), 0, 0), "Head": (0, 4 * wave(phase), 0),
                "Tail": (25, 15 * wave(phase), 0)}
        _gait(pose, phase, 22, 40, WALK_PAIRS)
        return pose, (0, 0.015 * abs(wave(phase, 0.25)), 0)

    def run_pose(phase):
        pose = {"Body": (6 * wave(phase), 0, 0), "Neck": (10 * wave(phase, 0.25), 0, 0),
                "Tail": (50, 10 * wave(phase), 0)}
        _gait(pose, phase, 40, 70, GALLOP_PAIRS)
        return pose, (0, 0.06 * max(0.0, wave(phase, 0.3)), 0)

    def attack_pose(phase):
        lunge = bump(phase, 0.1, 0.4, 0.9)
        crouch = bump(phase, 0.0, 0.15, 0.4)
        pose = {"Body": (-12 * lunge + 8 * crouch, 0, 0), "Neck": (-20 * lunge, 0, 0), "Head": (25 * lunge, 0, 0),
                "FrontLeftUpperLeg": (-50 * lunge, 0, 0), "FrontRightUpperLeg": (-45 * lunge, 0, 0),
                "HindLeftLowerLeg": (30 * crouch, 0, 0), "HindRightLowerLeg": (30 * crouch, 0, 0)}
        return pose, (0, 0.15 * lunge - 0.1 * crouch, 0.35 * lunge)

    def hit_pose(sign):
        def pose_at(phase):
            k = bump(phase, 0.0, 0.15, 0.9)
            return {"Body": (0, 15 * sign * k, 12 * sign * k), "Neck": (15 * k, -20 * sign * k, 0),
                    "Head": (0, -15 * sign * k, 0)}, (0, -0.03 * k, -0.1 * k)
        return pose_at

    def death_pose(phase):
        fall = ease(phase, 0.1, 0.7)
        pose = {"Body": (0, 0, 85 * fall), "Neck": (30 * fall, 0, 0), "Head": (20 * fall, 0, 0),
                "Tail": (0, 0, 0)}
        for name in ("FrontLeft", "FrontRight", "HindLeft", "HindRight"):
            pose[name + "UpperLeg"] = (-20 * fall, 0, 0)
            pose[name + "LowerLeg"] = (40 * ease(phase, 0.0, 0.3) * (1 - fall), 0, 0)
        return pose, (0, -drop * fall, 0)

    return [
        ("Idle", 3.0, True, idle_pose),
        ("Walk", walk_length, True, walk_pose),
        ("Run", run_length, True, run_pose),
        ("Attack", 1.0, True, attack_pose),
        ("HitRight", 0.8, False, hit_pose(1)),
        ("HitLeft", 0.8, False, hit_pose(-1)),
        ("Death", 1.4, False, death_pose),
    ]
