"""Everything the tool writes, as a map of path under assets/ to bytes. Paths are the names the
scenes use; keep them stable."""

import json
import os

from . import characters, kit, lightmap_uv, materials, pickups, png, sounds, templates, textures, wav, weapons


def _template(root, children=()):
    return json.dumps({"comment": root.pop("comment"), "objects": [root, *children]}, indent=1) + "\n"


def _renderer(mesh_path, material_paths):
    return {"type": "MeshRenderer", "fields": {"mesh": {"asset": mesh_path},
                                               "materials": [{"asset": p} for p in material_paths]}}


def _round3(v):
    return [round(x, 3) + 0.0 for x in v]


def texture_files():
    out = {}
    for name, make in textures.TEXTURES.items():
        side, channels, pixels = make(name)
        out[f"textures/{name}.png"] = (png.encode(side, side, pixels, channels),
                                       f"{side} px {'RGBA' if channels == 4 else 'RGB'} {name.replace('_', ' ')}")
    return out


def material_files():
    return {f"materials/{name}.material": (materials.to_json(name).encode(), materials.describe(name))
            for name in materials.MATERIALS}


def kit_files():
    """Kit meshes and, for each piece, a prop template with its renderer and collider."""
    out = {}
    for name, make in kit.PIECES.items():
        piece = make(name)
        if name not in kit.UNLIT_PIECES:
            lightmap_uv.add_lightmap_uvs(piece.mesh)
        mesh_path = f"meshes/kit/{name}.json"
        out[mesh_path] = (piece.mesh.to_json().encode(), piece.purpose)
        variants = {name: piece.materials}
        if name == "car":
            variants = {paint_name: [paint] + piece.materials[1:] for paint_name, paint in kit.CAR_PAINTS.items()
                        if paint_name != "car_wreck"}
        elif name == "car_wreck":
            variants = {name: [kit.CAR_PAINTS[name]] + piece.materials[1:]}
        for variant, material_paths in variants.items():
            components = [_renderer(mesh_path, material_paths)]
            if piece.collider:
                center, size = piece.collider
                components.append({"type": "BoxCollider", "fields": {"center": _round3(center),
                                                                    "size": _round3(size)}})
            root = {"comment": f"Kit piece: {piece.purpose}.", "id": "prop", "name": _title(variant),
                    "components": components}
            out[f"templates/props/{variant}.json"] = (_template(root).encode(), f"prop: {mesh_path} with its "
                                                      f"materials{' and box collider' if piece.collider else ''}")
    return out


def character_files():
    out = {}
    for kind, body in {**characters.HUMANOIDS, **characters.QUADRUPEDS}.items():
        for part, mesh in body.parts().items():
            out[f"meshes/characters/{kind}/{_snake(part)}.json"] = (mesh.to_json().encode(), f"{kind}: {part}")
    return out


def weapon_files():
    out = {}
    for name, make in weapons.WEAPONS.items():
        weapon = make()
        muzzle = ", muzzle at (" + ", ".join(f"{v:g}" for v in weapon.muzzle) + ")"
        out[f"meshes/weapons/{name}.json"] = (weapon.mesh.to_json().encode(), weapon.purpose + muzzle)
    for name, make in pickups.PICKUPS.items():
        mesh, purpose = make()
        out[f"meshes/pickups/{name}.json"] = (mesh.to_json().encode(), purpose)
    for name in pickups.GROUND_WEAPONS:
        mesh, purpose = pickups.ground_weapon(name)
        out[f"meshes/pickups/weapon_{name}.json"] = (mesh.to_json().encode(), purpose)
    return out


def template_files():
    out = {}
    out["templates/characters/hound.json"] = (templates.to_bytes(templates.hound()),
                                              "the zombie hound: brain, damage, body parts with meshes and clips")
    for kind, purpose in (("lion", "the player's companion."), ("horse", "the farm's horse.")):
        out[f"templates/characters/{kind}.json"] = (templates.to_bytes(templates.animal_body(kind, purpose)),
                                                    f"the {kind}'s body parts with meshes and clips")
    for kind in characters.HUMANOIDS:
        out[f"templates/zombies/{kind}.json"] = (templates.to_bytes(templates.zombie_variant(kind)),
                                                 f"the {kind} zombie: templates/zombie_combat.json with its meshes and clips")
    for name, make in weapons.WEAPONS.items():
        if name in templates.WEAPON_VIEWS:
            out[f"templates/weapons/{name}.json"] = (templates.to_bytes(templates.weapon_view(name, make().muzzle)),
                                                     f"the {name} in hand with its Idle, Fire and Reload clips")
    out["templates/effects/explosion.json"] = (templates.to_bytes(templates.explosion()),
                                               "a blast's fireball, embers and smoke; removes itself when the smoke is gone")
    return out


def sound_files():
    return {f"sounds/{name}.wav": (wav.encode(make(name)), purpose) for name, (make, purpose) in sounds.SOUNDS.items()}


# The game's text font, from Debian's fonts-dejavu-core (licence in docs/art.md).
FONT_FOLDER = "/usr/share/fonts/truetype/dejavu"
FONTS = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")


def font_files():
    out = {}
    for name in FONTS:
        source = os.path.join(FONT_FOLDER, name)
        if not os.path.isfile(source):
            raise SystemExit(f"{source} is missing: install the Debian package fonts-dejavu-core")
        with open(source, "rb") as font:
            out[f"fonts/{name}"] = (font.read(), "DejaVu Sans" + (" Bold" if "Bold" in name else "") +
                                    " (fonts-dejavu-core)")
    return out


def _title(snake):
    return "".join(word.capitalize() for word in snake.split("_"))


def _snake(camel):
    out = ""
    for i, ch in enumerate(camel):
        if ch.isupper() and i:
            out += "_"
        out += ch.lower()
    return out


# The folders the tool owns whole: a file in one of them that the tool does not make is stale.
OWNED_FOLDERS = ("meshes", "textures", "materials", "sounds", "fonts", "templates/props", "templates/characters",
                 "templates/weapons", "templates/zombies", "templates/effects")


def all_files():
    """path under assets/ -> (bytes, one line saying what it is)."""
    out = {}
    for make in (texture_files, material_files, kit_files, character_files, weapon_files, font_files,
                 sound_files, template_files):
        out.update(make())
    return out
