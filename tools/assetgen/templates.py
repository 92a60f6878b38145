"""Templates the tool writes: the zombie kinds (variants of templates/zombie_combat.json that give its body
parts their meshes and clips), the hound, the lion and the horse (whole bodies of their own), and the
weapons in hand with their clips.

A zombie's collider parts (Head, Torso, LeftHand, RightHand, LeftLeg, RightLeg under Model) sit
where templates/zombie_body.json puts them; each carries its meshes as child objects placed on the
kind's skeleton, and so does each loose limb piece, so a broken limb flies with its meshes.
"""

import json

from . import animation, characters, motions
from .geometry import sub

# ---- zombies ------------------------------------------------------------------------------------

# The body parts of templates/zombie_body.json: part -> its position under Model.
ZOMBIE_PARTS = {
    "Head": (0, 1.65, 0),
    "Torso": (0, 1.2, 0),
    "LeftHand": (-0.32, 1.2, 0),
    "RightHand": (0.32, 1.2, 0),
    "LeftLeg": (-0.12, 0.45, 0),
    "RightLeg": (0.12, 0.45, 0),
}

# The loose limb pieces of templates/zombie_combat.json, under their parts.
ZOMBIE_PIECES = {"LeftHand": "LeftHandPiece", "RightHand": "RightHandPiece", "LeftLeg": "LeftLegPiece",
                 "RightLeg": "RightLegPiece"}

# Per part: the chain of skeleton joints whose meshes it carries, first one at the top, each under
# the one before it ("Torso" also carries the neck and pelvis, which move with it).
PART_CHAINS = {
    "Head": [["Head"]],
    "Torso": [["Torso", "Neck"], ["Torso", "Pelvis"]],
    "LeftHand": [["LeftUpperArm", "LeftLowerArm", "LeftHand"]],
    "RightHand": [["RightUpperArm", "RightLowerArm", "RightHand"]],
    "LeftLeg": [["LeftUpperLeg", "LeftLowerLeg", "LeftFoot"]],
    "RightLeg": [["RightUpperLeg", "RightLowerLeg", "RightFoot"]],
}

# Brain and health per kind: (walk speed, run speed, agent speed, hit points, attack damage).
ZOMBIE_STATS = {
    "walker": (0.9, 3.0, 3.0, 100, 10),
    "runner": (1.4, 5.0, 5.0, 70, 8),
    "brute": (0.8, 2.6, 2.6, 250, 25),
}


# The body's hit sounds: a shot or blow on any part sounds one of them.
FLESH_HITS = {"type": "HitSoundSelection", "fields": {"hitSound": [
    {"asset": f"sounds/hit_flesh_{n}.wav"} for n in (1, 2, 3)]}}


def _severed_limb():
    """What a loose limb does when it breaks off: bleeds from the wound as it flies, with the crack."""
    return [
        {"type": "ParticleSystem", "fields": {
            "looping": False, "duration": 0.8, "rateOverTime": 45, "burstCount": 24, "startLifetime": 0.8,
            "startSpeed": 2.2, "startSize": 0.07, "startColor": [0.45, 0.02, 0.02, 1], "gravityModifier": 1.0,
            "shape": 1, "shapeRadius": 0.06, "maxParticles": 80, "stretch": 0.03, "endSizeScale": 0.5}},
        {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/limb_break.wav"}, "spatialBlend": 1,
                                           "minDistance": 3, "maxDistance": 60}},
    ]


def _snake(camel):
    return "".join(("_" + ch.lower()) if ch.isupper() and i else ch.lower() for i, ch in enumerate(camel))


def _r(v):
    return [round(x, 4) + 0.0 for x in v]


def _renderer(kind, joint, materials):
    return {"type": "MeshRenderer", "fields": {
        "mesh": {"asset": f"meshes/characters/{kind}/{_snake(joint)}.json"},
        "materials": [{"asset": m} for m in materials]}}


def _humanoid_materials(kind):
    return [f"materials/skin_{kind}.material", "materials/cloth.material"]


def _rest_world(skeleton):
    return {name: position for name, (_, position) in animation.forward_kinematics(skeleton, {}).items()}


def _visuals(kind, part, parent_id, prefix, skeleton, rest):
    """The mesh objects a part carries: one per joint of its chains, each under the one before."""
    objects = []
    for chain in PART_CHAINS[part]:
        previous, previous_joint = parent_id, None
        for joint in chain:
            if previous_joint is None:
                position = sub(rest[joint], ZOMBIE_PARTS[part])
            else:
                position = sub(rest[joint], rest[previous_joint])
            object_id = f"{prefix}{_snake(joint)}_mesh"
            if any(o["id"] == object_id for o in objects):
                previous, previous_joint = object_id, joint
                continue
            objects.append({"id": object_id, "name": joint + "Mesh", "parent": previous,
                            "transform": {"position": _r(position)},
                            "components": [_renderer(kind, joint, _humanoid_materials(kind))]})
            previous, previous_joint = object_id, joint
    return objects


def _zombie_clips(kind, skeleton, rest):
    bindings = []
    for part, chains in PART_CHAINS.items():
        top = chains[0][0]
        bindings.append((part, top, "part", sub(rest[top], ZOMBIE_PARTS[part])))
        for chain in chains:
            path = part + "/" + chain[0] + "Mesh"
            for joint in chain[1:]:
                path += "/" + joint + "Mesh"
                if joint not in ("Neck", "Pelvis"):
                    bindings.append((path, joint, "local", None))
    return [animation.clip(name, length, loop, skeleton, pose, 16, bindings)
            for name, length, loop, pose in motions.humanoid_motions(motions.STYLES[kind])]


def zombie_variant(kind):
    body = characters.HUMANOIDS[kind]
    skeleton = body.skeleton()
    rest = _rest_world(skeleton)
    walk, run, agent, hit_points, damage = ZOMBIE_STATS[kind]
    children = [{"path": "Model", "components": [{"type": "Animator", "fields": {
        "clips": _zombie_clips(kind, skeleton, rest)}}]}]
    extra = []
    for part in ZOMBIE_PARTS:
        part_id = _snake(part)
        entry = {"path": "Model/" + part, "id": part_id}
        if part == "Head":
            entry["components"] = [{"type": "LocationDamage", "fields": {"headShot": {"asset": "sounds/head_shot.wav"}}}]
        children.append(entry)
        extra += _visuals(kind, part, part_id, part_id + "_", skeleton, rest)
        if part in ZOMBIE_PIECES:
            piece_id = _snake(ZOMBIE_PIECES[part])
            children.append({"path": f"Model/{part}/{ZOMBIE_PIECES[part]}", "id": piece_id,
                             "components": _severed_limb()})
            extra += _visuals(kind, part, piece_id, piece_id + "_", skeleton, rest)
    root = {
        "id": "zombie", "name": kind.capitalize(), "template": "templates/zombie_combat.json",
        "components": [
            {"type": "NavMeshAgent", "fields": {"speed": agent}},
            {"type": "NpcBrain", "fields": {"walkSpeed": walk, "runSpeed": run, "attackDamage": damage}},
            {"type": "NpcDamage", "fields": {"hitPoints": hit_points}},
            FLESH_HITS,
        ],
        "children": children,
    }
    comment = (f"The {kind} zombie: templates/zombie_combat.json with its body parts' meshes (each part and each "
               f"loose limb carries them as children placed on the {kind}'s skeleton, and a breaking limb bleeds "
               f"and cracks), its hit sounds and its clips, which turn the parts about their joints. Written by tools/make_assets.py.")
    return {"comment": comment, "objects": [root] + extra}


# ---- creatures with bodies of their own ---------------------------------------------------------

# kind -> (material, walk and run cycle seconds, collider shapes per part)
CREATURES = {
    "hound": ("materials/hide_hound.material", 0.7, 0.45),
    "lion": ("materials/fur_lion.material", 1.1, 0.55),
    "horse": ("materials/hide_horse.material", 1.2, 0.6),
}


def _creature_parts(kind, body, material, with_colliders):
    skeleton = body.skeleton()
    objects = []
    for joint, (parent, position) in skeleton.items():
        components = [_renderer(kind, joint, [material])]
        if with_colliders:
            components.append({"type": "Rigidbody", "fields": {"mass": 4, "isKinematic": True, "useGravity": False}})
            components.append(_collider(body, joint))
        objects.append({"id": _snake(joint), "name": joint, "parent": _snake(parent) if parent else "model",
                        "tag": "Flesh" if with_colliders else "Untagged",
                        "transform": {"position": _r(position)}, "components": components})
    return objects


def _collider(body, joint):
    g, leg, L = body.girth, body.leg, body.length
    if joint == "Body":
        return {"type": "BoxCollider", "fields": {"size": _r((g * 1.3, g * 1.2, L * 1.05))}}
    if joint == "Head":
        return {"type": "SphereCollider", "fields": {"radius": round(body.head * 0.5, 3), "center": _r((0, 0, body.head * 0.3))}}
    if joint == "Neck":
        return {"type": "SphereCollider", "fields": {"radius": round(g * 0.35, 3), "center": _r((0, body.neck * 0.3, body.neck * 0.3))}}
    if joint == "Tail":
        return {"type": "SphereCollider", "fields": {"radius": round(g * 0.1, 3), "center": _r((0, -L * 0.2, -L * 0.1))}}
    return {"type": "CapsuleCollider", "fields": {"radius": round(g * 0.14, 3), "height": round(leg, 3),
                                                  "center": _r((0, -leg / 2, 0))}}


def _creature_clips(kind, body):
    _, walk_length, run_length = CREATURES[kind]
    skeleton = body.skeleton()
    bindings = []
    paths = {}
    for joint, (parent, _) in skeleton.items():
        paths[joint] = joint if parent is None else paths[parent] + "/" + joint
        bindings.append((paths[joint], joint, "local", None))
    return [animation.clip(name, length, loop, skeleton, pose, 16, bindings)
            for name, length, loop, pose in motions.quadruped_motions(walk_length, run_length, body.leg * 1.3)]


def hound():
    body = characters.QUADRUPEDS["hound"]
    material = CREATURES["hound"][0]
    root = {"id": "hound", "name": "Hound", "tag": "Enemy", "components": [
        {"type": "NavMeshAgent", "fields": {"speed": 6.0, "angularSpeed": 360, "acceleration": 14,
                                            "stoppingDistance": 1.0}},
        {"type": "NpcBrain", "fields": {"model": {"ref": "model"}, "walkSpeed": 1.5, "runSpeed": 6.0,
                                        "sightRange": 22, "giveUpRange": 40, "wanderRadius": 8,
                                        "idleSeconds": 3, "attackRange": 1.4, "attackDamage": 8,
                                        "attackInterval": 1.0}},
        {"type": "NpcDamage", "fields": {"hitPoints": 60, "bodyRemovalDelay": 10, "onDeath": [
            {"target": {"ref": "hound", "component": "NpcDamage"}, "operation": "ReportEnemyKilled"}]}},
        FLESH_HITS]}
    model = {"id": "model", "name": "Model", "parent": "hound",
             "components": [animation.npc_animator(_creature_clips("hound", body))]}
    comment = ("The zombie hound, the hostile creature that is not a zombie: fast, weak, bites. Brain and damage "
               "on the root, an animated model of body parts, each with its mesh and a kinematic collider "
               "tagged 'Flesh'. Written by tools/make_assets.py.")
    return {"comment": comment, "objects": [root, model] + _creature_parts("hound", body, material, True)}


def animal_body(kind, purpose):
    body = characters.QUADRUPEDS[kind]
    material = CREATURES[kind][0]
    root = {"id": kind, "name": kind.capitalize(), "components": []}
    model = {"id": "model", "name": "Model", "parent": kind,
             "components": [animation.npc_animator(_creature_clips(kind, body))]}
    comment = (f"The {kind}'s body: {purpose} An animated model of body parts with their meshes; the Animator "
               f"takes 'AnimState' (0 idle, 1 walk, 2 run, 3 attack, 5 and 6 hit reactions) and has a "
               f"'Death' clip. Written by tools/make_assets.py.")
    return {"comment": comment, "objects": [root, model] + _creature_parts(kind, body, material, False)}


# ---- weapons in hand ----------------------------------------------------------------------------

# weapon -> (materials per submesh, fire clip seconds, recoil degrees, kick back metres, reload seconds)
WEAPON_VIEWS = {
    "fists": (["materials/skin_player.material", "materials/hand_wrap.material", "materials/glove.material"],
              0.4, 0, -0.25, 0.0),
    "knife": (["materials/gunmetal.material", "materials/gunmetal.material", "materials/glove.material"],
              0.4, 0, -0.3, 0.0),
    "grenade": (["materials/gunmetal.material", "materials/gunmetal.material", "materials/glove.material"],
                0.6, 0, -0.35, 0.0),
    "glock": (["materials/gunmetal.material", "materials/gunmetal.material", "materials/glove.material"],
              0.18, 7, 0.03, 1.0),
    "shotgun": (["materials/gunmetal.material", "materials/gun_furniture.material", "materials/glove.material"],
                0.6, 12, 0.06, 1.5),
    "mp5": (["materials/gunmetal.material", "materials/gunmetal.material", "materials/glove.material"],
            0.09, 3, 0.015, 1.2),
    "m4": (["materials/gunmetal.material", "materials/gunmetal.material", "materials/glove.material"],
           0.1, 3.5, 0.02, 1.3),
    "ak47": (["materials/gunmetal.material", "materials/gun_furniture.material", "materials/glove.material"],
             0.11, 4.5, 0.025, 1.4),
    "bow": (["materials/gunmetal.material", "materials/gun_furniture.material", "materials/glove.material"],
            0.35, 2, 0.01, 0.8),
}


def _keys(times_values):
    return [{"time": round(t, 4), "value": _r(v) if isinstance(v, tuple) else v} for t, v in times_values]


def _weapon_clips(fire_length, recoil, kick, reload_length):
    idle = {"name": "Idle", "length": 2.0, "loop": True, "curves": [
        {"path": "Model", "property": "position", "keys": _keys(
            [(0, (0, 0, 0)), (0.5, (0.002, -0.004, 0)), (1.0, (0, -0.006, 0)), (1.5, (-0.002, -0.004, 0)),
             (2.0, (0, 0, 0))])},
        {"path": "Model", "property": "rotation", "keys": _keys(
            [(0, (0, 0, 0)), (1.0, (0.8, 0.3, 0)), (2.0, (0, 0, 0))])}]}
    if kick < 0:
        # Melee and throws: draw back, then thrust forward and return.
        thrust = -kick
        fire_curves = [
            {"path": "Model", "property": "position", "keys": _keys(
                [(0, (0, 0, 0)), (fire_length * 0.25, (0, 0.03, -0.08)), (fire_length * 0.5, (-0.05, 0.02, thrust)),
                 (fire_length, (0, 0, 0))])},
            {"path": "Model", "property": "rotation", "keys": _keys(
                [(0, (0, 0, 0)), (fire_length * 0.25, (-15, 10, 0)), (fire_length * 0.5, (10, -15, -10)),
                 (fire_length, (0, 0, 0))])}]
    else:
        fire_curves = [
            {"path": "Model", "property": "position", "keys": _keys(
                [(0, (0, 0, 0)), (fire_length * 0.2, (0, 0.005, -kick)), (fire_length, (0, 0, 0))])},
            {"path": "Model", "property": "rotation", "keys": _keys(
                [(0, (0, 0, 0)), (fire_length * 0.2, (-recoil, 0, 0)), (fire_length, (0, 0, 0))])},
            {"path": "Model/MuzzleFlash", "property": "active", "keys": _keys([(0, True), (0.05, False)])}]
    clips = [idle, {"name": "Fire", "length": fire_length, "loop": False, "curves": fire_curves}]
    if reload_length > 0:
        r = reload_length
        clips.append({"name": "Reload", "length": r, "loop": False, "curves": [
            {"path": "Model", "property": "position", "keys": _keys(
                [(0, (0, 0, 0)), (r * 0.2, (0.02, -0.12, -0.05)), (r * 0.75, (0.02, -0.12, -0.05)), (r, (0, 0, 0))])},
            {"path": "Model", "property": "rotation", "keys": _keys(
                [(0, (0, 0, 0)), (r * 0.2, (25, -10, 30)), (r * 0.45, (30, -10, 35)), (r * 0.55, (22, -8, 28)),
                 (r * 0.75, (25, -10, 30)), (r, (0, 0, 0))])}]})
    return clips


def weapon_view(name, muzzle):
    materials, fire_length, recoil, kick, reload_length = WEAPON_VIEWS[name]
    root = {"id": "view", "name": name.capitalize() + "View", "layer": 8, "components": [
        {"type": "Animation", "fields": {"clip": "Idle", "playAutomatically": True,
                                         "clips": _weapon_clips(fire_length, recoil, kick, reload_length)}}]}
    model = {"id": "model", "name": "Model", "parent": "view", "layer": 8, "components": [{
        "type": "MeshRenderer", "fields": {"mesh": {"asset": f"meshes/weapons/{name}.json"},
                                           "materials": [{"asset": m} for m in materials], "cast_shadows": False}}]}
    objects = [root, model]
    if kick >= 0:
        objects.append({"id": "flash", "name": "MuzzleFlash", "parent": "model", "layer": 8, "active": False,
                        "transform": {"position": _r(muzzle)}, "components": [{
                            "type": "MeshRenderer", "fields": {
                                "mesh": {"asset": "meshes/weapons/muzzle_flash.json"},
                                "materials": [{"asset": "materials/muzzle_flash.material"}],
                                "cast_shadows": False}}]})
    comment = (f"The {name} in the player's hands, on layer 8 for the weapon camera: the model and "
               + ("its muzzle flash (shown by the Fire clip for 0.05 s), " if kick >= 0 else "")
               + "with the clips Idle, Fire" + (" and Reload" if reload_length > 0 else "")
               + ". Written by tools/make_assets.py.")
    return {"comment": comment, "objects": objects}


# ---- effects -------------------------------------------------------------------------------------

def explosion():
    """What an explosive leaves where it blows up: a fireball that lights the air and smoke that rises
    and spreads after it. The blast's own sound is the explosive's."""
    fire = {"type": "ParticleSystem", "fields": {
        "looping": False, "duration": 0.3, "rateOverTime": 0, "burstCount": 40, "startLifetime": 0.7,
        "startSpeed": 4.0, "startSize": 1.2, "startColor": [1.0, 0.55, 0.2, 1], "shape": 1, "shapeRadius": 0.4,
        "maxParticles": 48, "additive": True, "endSizeScale": 2.2, "texture": {"asset": "textures/smoke.png"}}}
    # The smoke lasts longest, so it carries the object and removes it when its last puff is gone; it
    # rises by itself (negative gravity), whichever way the blast's object is turned.
    smoke = {"type": "ParticleSystem", "fields": {
        "looping": False, "duration": 1.2, "rateOverTime": 20, "burstCount": 10, "startLifetime": 2.6,
        "startSpeed": 0.6, "startSize": 1.4, "startColor": [0.3, 0.29, 0.28, 0.7], "gravityModifier": -0.12,
        "shape": 1, "shapeRadius": 0.6, "maxParticles": 64, "endSizeScale": 3.5, "destroyWhenDone": True,
        "texture": {"asset": "textures/smoke.png"}}}
    sparks = {"type": "ParticleSystem", "fields": {
        "looping": False, "duration": 0.3, "rateOverTime": 0, "burstCount": 30, "startLifetime": 0.8,
        "startSpeed": 9.0, "startSize": 0.05, "startColor": [1.0, 0.8, 0.4, 1], "gravityModifier": 1.0,
        "shape": 0, "maxParticles": 32, "additive": True, "stretch": 0.05}}
    root = {"id": "explosion", "name": "Explosion", "components": [smoke]}
    return {"comment": "A blast's look: a fireball with flying embers, then smoke rising from it; the object "
                       "removes itself when the smoke is gone. Written by tools/make_assets.py.",
            "objects": [root,
                        {"id": "fire", "name": "Fire", "parent": "explosion", "components": [fire]},
                        {"id": "embers", "name": "Embers", "parent": "explosion", "components": [sparks]}]}


def to_bytes(template):
    """Indented JSON, with each curve's keys on one line so the clips stay readable and small."""
    compact = {}

    def fold(node):
        if isinstance(node, dict):
            out = {}
            for key, value in node.items():
                if key == "keys" and isinstance(value, list):
                    marker = f"@keys{len(compact)}@"
                    compact[marker] = json.dumps(value, separators=(",", ":"))
                    out[key] = marker
                else:
                    out[key] = fold(value)
            return out
        if isinstance(node, list):
            return [fold(v) for v in node]
        return node

    text = json.dumps(fold(template), indent=1)
    for marker, keys in compact.items():
        text = text.replace(f'"{marker}"', keys, 1)
    return (text + "\n").encode()
