"""Characters as hierarchies of body parts, each part its own mesh with its origin at the joint it
turns about, so that animation turns limbs at shoulders, hips and knees and a broken-off limb flies
as one piece.

A humanoid stands 1.75 m tall facing +Z. Mesh origins:
  Head: the centre of the skull.            Neck: its base at the shoulders, reaching up.
  Torso: the small of the back.             Pelvis: the waist, hanging down.
  UpperArm / LowerArm / Hand: shoulder, elbow and wrist, hanging down.
  UpperLeg / LowerLeg / Foot: hip, knee and ankle, hanging down; the foot points to +Z.
Submesh 0 of each part is skin (hide, fur), submesh 1 clothing where the part has any.
"""

import math

from .geometry import euler
from .mesh import Mesh
from .rng import Rng, seed_of


class Humanoid:
    """Proportions of one kind of humanoid, in metres; `bulk` widens the body, `lean` thins it."""

    def __init__(self, name, height=1.75, bulk=1.0, torn=0.3, skin=(1, 1, 1), shirt=(1, 1, 1),
                 trousers=(1, 1, 1), hunch=0.0):
        self.name = name
        self.s = height / 1.75
        self.bulk = bulk
        self.torn = torn
        self.skin = skin + (1.0,)
        self.shirt = shirt + (1.0,)
        self.trousers = trousers + (1.0,)
        self.hunch = hunch

    # Joint layout, shared by the templates: name -> (parent, local position).
    def skeleton(self):
        s, b = self.s, self.bulk
        return {
            "Pelvis": (None, (0, 0.95 * s, 0)),
            "Torso": ("Pelvis", (0, 0.2 * s, 0)),
            "Neck": ("Torso", (0, 0.33 * s, 0)),
            "Head": ("Neck", (0, 0.15 * s, 0.02 * s)),
            "LeftUpperArm": ("Torso", (-0.25 * s * b, 0.27 * s, 0)),
            "LeftLowerArm": ("LeftUpperArm", (0, -0.3 * s, 0)),
            "LeftHand": ("LeftLowerArm", (0, -0.26 * s, 0)),
            "RightUpperArm": ("Torso", (0.25 * s * b, 0.27 * s, 0)),
            "RightLowerArm": ("RightUpperArm", (0, -0.3 * s, 0)),
            "RightHand": ("RightLowerArm", (0, -0.26 * s, 0)),
            "LeftUpperLeg": ("Pelvis", (-0.1 * s * b, -0.05 * s, 0)),
            "LeftLowerLeg": ("LeftUpperLeg", (0, -0.44 * s, 0)),
            "LeftFoot": ("LeftLowerLeg", (0, -0.38 * s, 0)),
            "RightUpperLeg": ("Pelvis", (0.1 * s * b, -0.05 * s, 0)),
            "RightLowerLeg": ("RightUpperLeg", (0, -0.44 * s, 0)),
            "RightFoot": ("RightLowerLeg", (0, -0.38 * s, 0)),
        }

    def parts(self):
        s, b = self.s, self.bulk
        rng = Rng(seed_of(self.name))
        out = {}

        head = Mesh()
        head.ellipsoid((0, 0, 0), (0.1 * s * b ** 0.3, 0.125 * s, 0.115 * s), self.skin, 16, 10)
        head.box((0, -0.08 * s, 0.04 * s), (0.13 * s, 0.06 * s, 0.1 * s), self.skin)  # jaw
        for side in (-1, 1):
            head.ellipsoid((side * 0.038 * s, 0.015 * s, 0.1 * s), (0.022 * s, 0.016 * s, 0.012 * s),
                           (0.85, 0.8, 0.35, 1), 8, 5)  # clouded eyes
            head.ellipsoid((side * 0.1 * s, 0.0, 0.0), (0.015 * s, 0.03 * s, 0.02 * s), self.skin, 6, 4)
        head.box((0, -0.045 * s, 0.108 * s), (0.06 * s, 0.015 * s, 0.02 * s), (0.25, 0.05, 0.05, 1))  # mouth
        head.tube((0, 0.0, 0.11 * s), (0, -0.03 * s, 0.13 * s), 0.014 * s, 0.01 * s, self.skin, 6)
        head.ellipsoid((0, 0.05 * s, -0.01 * s), (0.105 * s, 0.085 * s, 0.115 * s), (0.28, 0.24, 0.2, 1), 12, 6)
        out["Head"] = head

        neck = Mesh()
        neck.tube((0, -0.03 * s, 0), (0, 0.12 * s, 0), 0.055 * s * b, 0.05 * s * b, self.skin, 10)
        out["Neck"] = neck

        torso = Mesh()
        torso.use(1)
        w, d = 0.2 * s * b, 0.12 * s * b
        torso.tube((0, -0.05 * s, 0), (0, 0.28 * s, 0.02 * s * self.hunch), w * 0.85, w, self.shirt, 14,
                   squash=d / w)
        torso.ellipsoid((0, 0.28 * s, 0.0), (w, 0.06 * s, d), self.shirt, 14, 6)
        if self.torn > 0:
            torso.box((rng.uniform(-0.05, 0.05) * s, 0.05 * s, d * 0.98), (0.08 * s, 0.1 * s, 0.01),
                      (0.5, 0.08, 0.06, 1))
        out["Torso"] = torso

        pelvis = Mesh()
        pelvis.use(1)
        pelvis.tube((0, 0.02 * s, 0), (0, -0.14 * s, 0), 0.16 * s * b, 0.17 * s * b, self.trousers, 14,
                    squash=0.65)
        pelvis.box((0, 0.01 * s, 0), (0.34 * s * b, 0.04 * s, 0.23 * s * b), (0.25, 0.18, 0.12, 1))  # belt
        out["Pelvis"] = pelvis

        for side, prefix in ((-1, "Left"), (1, "Right")):
            upper = Mesh()
            sleeve = 0.3 * s * (1 - self.torn * rng.uniform(0.3, 1.0))
            upper.tube((0, -sleeve, 0), (0, -0.31 * s, 0), 0.045 * s * b, 0.04 * s * b, self.skin, 10)
            upper.use(1)
            upper.ellipsoid((0, 0, 0), (0.065 * s * b, 0.06 * s, 0.065 * s * b), self.shirt, 10, 6)
            upper.tube((0, 0, 0), (0, -sleeve, 0), 0.058 * s * b, 0.052 * s * b, self.shirt, 10)
            out[prefix + "UpperArm"] = upper

            lower = Mesh()
            lower.tube((0, 0.02 * s, 0), (0, -0.26 * s, 0), 0.042 * s * b, 0.032 * s * b, self.skin, 10)
            out[prefix + "LowerArm"] = lower

            hand = Mesh()
            hand.box((0, -0.045 * s, 0.0), (0.03 * s * b, 0.09 * s, 0.08 * s * b), self.skin)
            for f in range(4):
                hand.tube((0, -0.09 * s, -0.027 * s + f * 0.018 * s), (0.015 * s * side, -0.15 * s,
                                                                      -0.027 * s + f * 0.018 * s),
                          0.009 * s, 0.007 * s, self.skin, 5)
            hand.tube((0, -0.03 * s, 0.04 * s), (0.01 * side * s, -0.08 * s, 0.07 * s), 0.011 * s, 0.008 * s,
                      self.skin, 5)
            out[prefix + "Hand"] = hand

            thigh = Mesh()
            thigh.use(1)
            thigh.tube((0, 0.04 * s, 0), (0, -0.45 * s, 0), 0.085 * s * b, 0.06 * s * b, self.trousers, 12)
            out[prefix + "UpperLeg"] = thigh

            shin = Mesh()
            torn_hem = 0.38 * s * (0.6 + 0.4 * (1 - self.torn * rng.uniform(0, 1)))
            shin.tube((0, -torn_hem + 0.01, 0), (0, -0.38 * s, 0), 0.045 * s * b, 0.04 * s * b, self.skin, 10)
            shin.use(1)
            shin.tube((0, 0.02 * s, 0), (0, -torn_hem, 0), 0.062 * s * b, 0.055 * s * b, self.trousers, 12)
            out[prefix + "LowerLeg"] = shin

            foot = Mesh()
            foot.box((0, -0.04 * s, 0.05 * s), (0.09 * s * b, 0.08 * s, 0.24 * s), (0.3, 0.25, 0.2, 1))
            out[prefix + "Foot"] = foot
        return out


class Quadruped:
    """A four-legged animal facing +Z: a body with neck, head, tail and two-part legs.
    Mesh origins: Body at its centre; Neck at the body's front top, reaching forward and up; Head at
    the neck's end; Tail at the rump; upper legs at shoulder and hip, lower legs at the knee."""

    def __init__(self, name, length, height, leg, neck, head, girth, tone=(1, 1, 1), mane=None,
                 snout=0.5, ears=0.3, tail=0.6):
        self.name = name
        self.length, self.height, self.leg = length, height, leg
        self.neck, self.head, self.girth = neck, head, girth
        self.tone = tone + (1.0,)
        self.mane = mane
        self.snout, self.ears, self.tail = snout, ears, tail

    def skeleton(self):
        L, g, leg = self.length, self.girth, self.leg
        return {
            "Body": (None, (0, leg * 2 + g * 0.6, 0)),
            "Neck": ("Body", (0, g * 0.35, L * 0.42)),
            "Head": ("Neck", (0, self.neck * 0.7, self.neck * 0.7)),
            "Tail": ("Body", (0, g * 0.3, -L * 0.48)),
            "FrontLeftUpperLeg": ("Body", (-g * 0.55, -g * 0.3, L * 0.36)),
            "FrontLeftLowerLeg": ("FrontLeftUpperLeg", (0, -leg, 0)),
            "FrontRightUpperLeg": ("Body", (g * 0.55, -g * 0.3, L * 0.36)),
            "FrontRightLowerLeg": ("FrontRightUpperLeg", (0, -leg, 0)),
            "HindLeftUpperLeg": ("Body", (-g * 0.55, -g * 0.3, -L * 0.36)),
            "HindLeftLowerLeg": ("HindLeftUpperLeg", (0, -leg, 0)),
            "HindRightUpperLeg": ("Body", (g * 0.55, -g * 0.3, -L * 0.36)),
            "HindRightLowerLeg": ("HindRightUpperLeg", (0, -leg, 0)),
        }

    def parts(self):
        L, g, leg, c = self.length, self.girth, self.leg, self.tone
        out = {}
        body = Mesh()
        body.ellipsoid((0, 0, 0), (g * 0.7, g * 0.65, L * 0.55), c, 16, 10)
        out["Body"] = body

        neck = Mesh()
        top = (0, self.neck * 0.7, self.neck * 0.7)
        neck.tube((0, -g * 0.2, 0), top, g * 0.4, g * 0.28, c, 12)
        if self.mane:
            mane_color = self.mane + (1.0,)
            neck.ellipsoid((0, self.neck * 0.45, self.neck * 0.35), (g * 0.55, g * 0.6, g * 0.5), mane_color, 14, 8)
        out["Neck"] = neck

        head = Mesh()
        h = self.head
        head.ellipsoid((0, 0, h * 0.2), (h * 0.45, h * 0.42, h * 0.5), c, 14, 9)
        head.tube((0, -h * 0.1, h * 0.5), (0, -h * 0.2, h * (0.5 + self.snout)), h * 0.28, h * 0.22,
                  (c[0] * 0.9, c[1] * 0.88, c[2] * 0.85, 1), 10)
        head.ellipsoid((0, -h * 0.17, h * (0.5 + self.snout)), (h * 0.1, h * 0.07, h * 0.05), (0.1, 0.08, 0.08, 1),
                       6, 4)
        for side in (-1, 1):
            head.ellipsoid((side * h * 0.27, h * 0.12, h * 0.55), (h * 0.06, h * 0.05, h * 0.04),
                           (0.9, 0.7, 0.2, 1), 6, 4)
            head.tube((side * h * 0.25, h * 0.3, h * 0.05), (side * h * 0.33, h * (0.3 + self.ears), 0.0),
                      h * 0.1, h * 0.02, c, 6)
        if self.mane:
            head.ellipsoid((0, h * 0.05, -h * 0.15), (h * 0.62, h * 0.66, h * 0.35), self.mane + (1.0,), 14, 8)
        out["Head"] = head

        tail = Mesh()
        tail.tube((0, 0, 0), (0, -L * self.tail * 0.8, -L * self.tail * 0.4), g * 0.08, g * 0.03, c, 8)
        if self.mane:
            tail.ellipsoid((0, -L * self.tail * 0.8, -L * self.tail * 0.4), (g * 0.1, g * 0.15, g * 0.1),
                           self.mane + (1.0,), 8, 5)
        out["Tail"] = tail

        for name in ("FrontLeft", "FrontRight", "HindLeft", "HindRight"):
            upper = Mesh()
            upper.tube((0, g * 0.15, 0), (0, -leg, 0), g * 0.26, g * 0.14, c, 10)
            out[name + "UpperLeg"] = upper
            lower = Mesh()
            lower.tube((0, 0, 0), (0, -leg + 0.03, 0), g * 0.13, g * 0.1, c, 10)
            lower.ellipsoid((0, -leg + 0.04, g * 0.05), (g * 0.15, g * 0.06, g * 0.2),
                            (c[0] * 0.6, c[1] * 0.6, c[2] * 0.6, 1), 8, 5)
            out[name + "LowerLeg"] = lower
        return out


HUMANOIDS = {
    "walker": Humanoid("walker", 1.75, 1.0, 0.5, skin=(0.95, 1.0, 0.95), shirt=(0.55, 0.6, 0.7),
                       trousers=(0.35, 0.38, 0.5), hunch=1.0),
    "runner": Humanoid("runner", 1.8, 0.88, 0.8, skin=(1.0, 0.95, 0.9), shirt=(0.7, 0.3, 0.25),
                       trousers=(0.3, 0.3, 0.32), hunch=2.0),
    "brute": Humanoid("brute", 2.0, 1.45, 0.9, skin=(0.85, 0.9, 0.8), shirt=(0.35, 0.4, 0.3),
                      trousers=(0.3, 0.27, 0.22), hunch=3.0),
}

QUADRUPEDS = {
    "hound": Quadruped("hound", length=1.1, height=0.8, leg=0.3, neck=0.3, head=0.3, girth=0.32,
                       tone=(1, 1, 1), snout=0.6, ears=0.35, tail=0.4),
    "lion": Quadruped("lion", length=1.9, height=1.2, leg=0.42, neck=0.35, head=0.45, girth=0.55,
                      tone=(1, 1, 1), mane=(0.55, 0.35, 0.18), snout=0.4, ears=0.2, tail=0.55),
    "horse": Quadruped("horse", length=2.2, height=1.6, leg=0.55, neck=0.8, head=0.55, girth=0.7,
                       tone=(1, 1, 1), mane=None, snout=0.8, ears=0.25, tail=0.35),
}
