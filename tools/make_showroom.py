#!/usr/bin/env python3
"""Writes assets/scenes/Showroom.json: one of everything the renderer draws, built from the asset
tool's art (kit props, the characters from their body parts on the tool's skeletons, pickups, a gun
in the weapon camera), lit at dusk, with a zombie walking a loop, each particle effect, bullet holes,
a HUD, and sound. Deterministic. Usage: python3 tools/make_showroom.py"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from assetgen.characters import HUMANOIDS, QUADRUPEDS  # noqa: E402  (the skeletons the meshes fit)

OUT = os.path.join(HERE, "..", "assets", "scenes", "Showroom.json")
WEAPON_LAYER = 8
objects = []


def snake(name):
    return "".join("_" + c.lower() if c.isupper() else c for c in name).lstrip("_")


def add(id, name=None, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), comps=(), parent=None, layer=None,
        tag=None, template=None):
    o = {"id": id, "name": name or id}
    if template:
        o["template"] = template
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if parent:
        o["parent"] = parent
    t = {"position": [round(v, 4) for v in pos]}
    if tuple(rot) != (0, 0, 0):
        t["rotation"] = list(rot)
    if tuple(scale) != (1, 1, 1):
        t["scale"] = list(scale)
    o["transform"] = t
    if comps:
        o["components"] = list(comps)
    objects.append(o)


def renderer(mesh, *materials, shadows=True):
    fields = {"mesh": {"asset": mesh}, "materials": [{"asset": f"materials/{m}.material"} for m in materials]}
    if not shadows:
        fields["cast_shadows"] = False
    return {"type": "MeshRenderer", "fields": fields}


def prop(id, kind, pos, turn=0.0):
    add(id, kind.replace("_", " ").title(), pos=pos, rot=(0, turn, 0), template=f"templates/props/{kind}.json")


def character(id, kind, pos, turn, parent=None, comps=()):
    """A character from its part meshes, each on the joint of the tool's skeleton."""
    humanoid = kind in HUMANOIDS
    skeleton = (HUMANOIDS if humanoid else QUADRUPEDS)[kind].skeleton()
    add(id, kind.title(), pos=pos, rot=(0, turn, 0), parent=parent, comps=comps)
    hide = {"hound": "hide_hound", "lion": "fur_lion", "horse": "hide_horse"}.get(kind)
    for part, (joint_parent, local) in skeleton.items():
        mats = (f"skin_{kind}", "cloth") if humanoid else (hide,)
        add(f"{id}_{snake(part)}", part, pos=local, parent=f"{id}_{snake(joint_parent)}" if joint_parent else id,
            comps=[renderer(f"meshes/characters/{kind}/{snake(part)}.json", *mats)])


# --- the eye, the light, the air -------------------------------------------------------------------
add("camera", "Main Camera", pos=(0, 2.0, -7.0), rot=(8, 0, 0), tag="MainCamera",
    comps=[{"type": "Camera", "fields": {"clear_mode": 0, "far_clip": 400, "culling_mask": -1 & ~(1 << WEAPON_LAYER)}},
           {"type": "AudioListener"},
           {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/ambient_chapter_1.wav"}, "loop": True,
                                              "volume": 0.6}}])
add("weapon_camera", "Weapon Camera", parent="camera",
    comps=[{"type": "Camera", "fields": {"clear_mode": 2, "depth": 1, "field_of_view": 50, "near_clip": 0.05,
                                         "far_clip": 10, "culling_mask": 1 << WEAPON_LAYER}}])
add("sun", "Sun", rot=(32, -40, 0),
    comps=[{"type": "Light", "fields": {"type": 0, "color": [1.0, 0.8, 0.6], "intensity": 1.15}}])
add("settings", "Render Settings",
    comps=[{"type": "RenderSettings", "fields": {"ambient_color": [0.36, 0.38, 0.5], "fog": True,
            "fog_color": [0.6, 0.5, 0.5], "fog_density": 0.012, "skybox_color": [0.18, 0.26, 0.48],
            "sky_horizon_color": [0.95, 0.62, 0.45]}}])

# --- the street ------------------------------------------------------------------------------------
for i in range(4):
    prop(f"road_{i}", "road_straight", (0, 0, i * 10 - 5))
    prop(f"grass_l{i}", "ground_grass", (-10, 0, i * 10 - 5))
    prop(f"grass_r{i}", "ground_grass" if i < 2 else "ground_dirt", (10, 0, i * 10 - 5))
prop("crossing", "road_crossing", (0, 0, 35))
prop("concrete", "ground_concrete", (-10, 0, 35))
prop("dirt", "ground_dirt", (10, 0, 35))
prop("house_small", "house_small", (-11, 0, 12), 90)
prop("house_brick", "house_brick", (12, 0, 14), -90)
prop("house_yellow", "house_yellow", (-11, 0, 24), 90)
prop("warehouse", "warehouse", (-14, 0, 46), 180)
prop("barn", "barn", (16, 0, 40), -90)
prop("hay_bale", "hay_bale", (9.5, 0, 31))
prop("water_trough", "water_trough", (8.5, 0, 27), 90)
prop("car_red", "car_red", (3.2, 0, 8), 4)
prop("car_blue", "car_blue", (-3.3, 0, 19), 180)
prop("car_white", "car_white", (3.4, 0, 28), -2)
prop("car_wreck", "car_wreck", (-2.0, 0, 33), 60)
prop("light_pole", "street_light", (5.6, 0, 4), -90)
add("light_lamp", "Lamp Light", pos=(4.3, 5.3, 4),
    comps=[{"type": "Light", "fields": {"type": 1, "color": [1, 0.8, 0.55], "intensity": 1.6, "range": 12}}])
for i in range(3):
    prop(f"picket_{i}", "fence_picket", (-5.8, 0, 2 + i * 2), 90)
    prop(f"rail_{i}", "fence_wood", (6.2, 0, 20 + i * 2), 90)
    prop(f"bars_{i}", "fence_metal", (-6.0, 0, 28 + i * 2), 90)
prop("garden_wall", "garden_wall", (-8.0, 0, 8.5))
prop("sidewalk", "sidewalk", (-5.0, 0, -2))
prop("dumpster", "dumpster", (-4.6, 0, 12.5), 90)
prop("brick_wall", "wall_brick", (-1.0, 0, 40))
prop("brick_door", "wall_brick_door", (3.0, 0, 40))
prop("plaster_window", "wall_plaster_window", (7.0, 0, 40))
prop("plaster_wall", "wall_plaster", (-5.0, 0, 40))
prop("plaster_door", "wall_plaster_door", (-9.0, 0, 40))
prop("brick_window", "wall_brick_window", (11.0, 0, 40))
prop("barrel_0", "barrel", (4.6, 0, 2.2))
prop("barrel_1", "barrel", (5.2, 0, 1.4))
prop("barrel_boom", "barrel_explosive", (4.5, 0, 0.9))
prop("crate_0", "crate", (-4.0, 0, 1.5), 10)
prop("crate_1", "crate", (-4.2, 0, 2.6), -6)
prop("crate_s", "crate_small", (-3.1, 0, 3.4), 25)
prop("tree_oak", "tree_oak", (-9, 0, 4))
prop("tree_pine", "tree_pine", (9, 0, 8))
prop("tree_dead", "tree_dead", (-8, 0, 18))
prop("rock_large", "rock_large", (11, 0, 24))
prop("rock_small", "rock_small", (6.8, 0, 12))

# --- the cast -------------------------------------------------------------------------------------
add("walker_loop", "Walker Loop", comps=[{"type": "Animation", "fields": {"clip": "Walk", "playAutomatically": True,
                                                                           "clips": []}}])
character("walker", "walker", (0, 0, 0), 0, parent="walker_loop", comps=[{"type": "AudioSource", "fields": {
    "clip": {"asset": "sounds/zombie_groan_1.wav"}, "loop": True, "spatialBlend": 1, "minDistance": 2,
    "maxDistance": 25, "volume": 0.8}}])
character("runner", "runner", (-1.8, 0, 10.5), 160)
character("brute", "brute", (1.2, 0, 12.5), 200)
character("hound", "hound", (-2.2, 0, 6.0), 130)
character("lion", "lion", (5.5, 0, 15.5), 230)
character("horse", "horse", (8.0, 0, 20.0), 200)

# The loop: a rectangle on the road ahead, a quarter turn at each corner; limbs swing as it goes.
length = 16.0
corners = [(-1.6, 2.0), (1.6, 2.0), (1.6, 6.0), (-1.6, 6.0)]
position_keys, heading_keys, heading = [], [], None
for i, (x, z) in enumerate(corners):
    t = i * length / 4
    nx, nz = corners[(i + 1) % 4]
    h = math.degrees(math.atan2(nx - x, nz - z))
    if heading is not None:
        while h - heading > 180:
            h -= 360
        while h - heading < -180:
            h += 360
    heading = h
    position_keys.append({"time": t, "value": [x, 0, z]})
    if i > 0:
        heading_keys.append({"time": round(t + 0.35, 3), "value": [0, round(h, 3), 0]})
    else:
        heading_keys.append({"time": 0, "value": [0, round(h, 3), 0]})
    heading_keys.append({"time": round(t + length / 4 - 0.35, 3), "value": [0, round(h, 3), 0]})
position_keys.append({"time": length, "value": [corners[0][0], 0, corners[0][1]]})
heading_keys.append({"time": length, "value": [0, round(heading - 45, 3), 0]})
step = 0.55
steps = int(length / step) + 1


def swing(path, rest, amount, phase):
    keys = [{"time": round(i * step, 3), "value": [round(rest + amount * (1 if (i + phase) % 2 == 0 else -1), 3), 0, 0]}
            for i in range(steps)]
    return {"path": path, "property": "rotation", "keys": keys}


body = "Walker/Pelvis"
curves = [{"path": "Walker", "property": "position", "keys": position_keys},
          {"path": "Walker", "property": "rotation", "keys": heading_keys},
          swing(f"{body}/LeftUpperLeg", 0, 24, 0), swing(f"{body}/RightUpperLeg", 0, 24, 1),
          swing(f"{body}/LeftUpperLeg/LeftLowerLeg", 18, 14, 1),
          swing(f"{body}/RightUpperLeg/RightLowerLeg", 18, 14, 0),
          # Arms reach out ahead, the way the dead walk, and sway a little.
          swing(f"{body}/Torso/LeftUpperArm", -75, 8, 1), swing(f"{body}/Torso/RightUpperArm", -80, 8, 0),
          swing(f"{body}/Torso", 12, 3, 0),
          {"path": f"{body}/Torso/Neck/Head", "property": "rotation",
           "keys": [{"time": 0, "value": [10, 0, 14]}, {"time": length / 2, "value": [16, 0, -10]},
                    {"time": length, "value": [10, 0, 14]}]}]
next(o for o in objects if o["id"] == "walker_loop")["components"][0]["fields"]["clips"] = [
    {"name": "Walk", "length": length, "loop": True, "curves": curves}]

# --- pickups on a table of crates --------------------------------------------------------------------
for i in range(3):
    prop(f"table_{i}", "crate", (-3.6 + i * 1.0, 0, -0.6))
for i, kind in enumerate(("ammo", "first_aid", "food", "drink", "money", "coin", "grenades", "weapon_glock")):
    add(f"pickup_{kind}", kind.replace("_", " ").title(), pos=(-3.95 + i * 0.33, 1.0, -0.6 + (i % 2) * 0.2),
        rot=(0, 20 * i, 0), comps=[renderer(f"meshes/pickups/{kind}.json", "pickup", "pickup_label")])


# --- one particle effect of each kind --------------------------------------------------------------
def effect(**fields):
    return {"type": "ParticleSystem", "fields": fields}


add("fx_blood", "Blood Spray", pos=(-1.6, 1.4, 3.0), rot=(-50, 30, 0), comps=[effect(
    duration=1.2, rateOverTime=0, burstCount=40, startLifetime=0.9, startSpeed=3.0, startSize=0.08,
    startColor=[0.5, 0.02, 0.02, 1], gravityModifier=1.0, shape=2, shapeRadius=0.05, shapeAngle=30, maxParticles=80,
    stretch=0.04, endSizeScale=0.6)])
add("fx_muzzle", "Muzzle Flash", pos=(-4.4, 1.3, 4.5), comps=[effect(
    duration=0.3, rateOverTime=0, burstCount=5, startLifetime=0.09, startSpeed=1.5, startSize=0.7,
    startColor=[1.0, 0.8, 0.45, 1], shape=2, shapeRadius=0.02, shapeAngle=10, maxParticles=20, additive=True,
    endSizeScale=1.5, texture={"asset": "textures/muzzle_flash.png"})])
add("fx_smoke", "Smoke", pos=(-2.0, 0.3, 33.0), rot=(-90, 0, 0), comps=[effect(
    rateOverTime=6, startLifetime=6, startSpeed=0.9, startSize=1.4, startColor=[0.35, 0.34, 0.33, 0.6], shape=2,
    shapeRadius=0.5, shapeAngle=15, maxParticles=60, endSizeScale=4, texture={"asset": "textures/smoke.png"})])
add("fx_explosion", "Explosion", pos=(4.5, 1.0, 12.0), comps=[effect(
    duration=1.8, rateOverTime=0, burstCount=40, startLifetime=0.8, startSpeed=3.5, startSize=1.0,
    startColor=[1.0, 0.55, 0.2, 1], shape=1, shapeRadius=0.3, maxParticles=80, additive=True, endSizeScale=2.2,
    texture={"asset": "textures/smoke.png"})])
add("fx_sparks", "Sparks", pos=(4.8, 1.0, 1.6), rot=(-50, -60, 0), comps=[effect(
    duration=0.7, rateOverTime=0, burstCount=30, startLifetime=0.5, startSpeed=5.0, startSize=0.035,
    startColor=[1.0, 0.85, 0.4, 1], gravityModifier=1.2, shape=2, shapeRadius=0.02, shapeAngle=40, maxParticles=60,
    additive=True, stretch=0.05)])

# --- bullet holes on the red car's flank and the dumpster ------------------------------------------
marks = [[2.1 + 0.05 * (i % 3), 0.55 + 0.13 * i, 7.1 + 0.45 * i] for i in range(5)]
add("decals", "Bullet Holes", comps=[{"type": "DecalPool", "fields": {"capacity": 64, "size": 0.12, "marks": marks,
                                                                       "markNormals": [[-1, 0, 0]] * len(marks)}}])

# --- the gun in hand with its flash, on the weapon camera's layer ------------------------------------
add("gun", "Glock", parent="weapon_camera", pos=(0.2, -0.19, 0.5), rot=(0, -3, 0), layer=WEAPON_LAYER,
    comps=[renderer("meshes/weapons/glock.json", "gunmetal", "gunmetal", "glove", shadows=False)])
add("flash", "Muzzle Flash", parent="gun", pos=(0, 0.055, 0.17), layer=WEAPON_LAYER,
    comps=[renderer("meshes/weapons/muzzle_flash.json", "muzzle_flash", shadows=False)])

# --- a HUD: crosshair, health, ammunition -----------------------------------------------------------
def ui(id, rect, comps):
    objects.append({"id": id, "name": id.replace("_", " ").title(), "parent": "canvas",
                    "components": [{"type": "UiRect", "fields": rect}] + comps})


objects.append({"id": "canvas", "name": "HUD", "components": [{"type": "Canvas"}]})
centre = {"anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5]}
ui("crosshair_h", dict(centre, size_delta=[22, 2]), [{"type": "Image", "fields": {"color": [1, 1, 1, 0.85]}}])
ui("crosshair_v", dict(centre, size_delta=[2, 22]), [{"type": "Image", "fields": {"color": [1, 1, 1, 0.85]}}])
corner_l = {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0]}
corner_r = {"anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0]}
ui("health_back", dict(corner_l, size_delta=[240, 18], anchored_position=[30, 30]),
   [{"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}])
ui("health_fill", dict(corner_l, size_delta=[172, 12], anchored_position=[33, 33]),
   [{"type": "Image", "fields": {"color": [0.75, 0.12, 0.1, 0.95]}}])
ui("health_text", dict(corner_l, size_delta=[240, 30], anchored_position=[30, 52]),
   [{"type": "Text", "fields": {"text": "HEALTH 72", "font_size": 22, "color": [1, 1, 1, 1], "alignment": 3}}])
ui("ammo_text", dict(corner_r, size_delta=[260, 50], anchored_position=[-30, 26]),
   [{"type": "Text", "fields": {"text": "12 / 48", "font_size": 40, "color": [1, 0.95, 0.8, 1], "alignment": 5}}])
ui("weapon_name", dict(corner_r, size_delta=[260, 30], anchored_position=[-30, 76]),
   [{"type": "Text", "fields": {"text": "GLOCK", "font_size": 20, "color": [0.9, 0.9, 0.9, 1], "alignment": 5}}])

scene = {"comment": "The showroom: one of everything the renderer draws, lit at dusk. Written by tools/make_showroom.py.",
         "objects": objects}
with open(OUT, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
