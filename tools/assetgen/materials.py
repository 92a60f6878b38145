"""Materials: a tint over a texture, written in the renderer's JSON material format. Vertex colours
multiply in as well, so one material serves pieces of several shades."""

import json

# name -> (colour, texture or None, extra entries)
MATERIALS = {
    "asphalt": ((1, 1, 1, 1), "asphalt", {}),
    "road_paint": ((0.95, 0.95, 0.9, 1), "concrete", {}),
    "concrete": ((1, 1, 1, 1), "concrete", {}),
    "brick": ((1, 1, 1, 1), "brick", {}),
    "plaster": ((1, 1, 1, 1), "plaster", {}),
    "plaster_yellow": ((1.0, 0.88, 0.6, 1), "plaster", {}),
    "roof": ((1, 1, 1, 1), "roof", {}),
    "metal_roof": ((0.8, 0.8, 0.8, 1), "corrugated", {}),
    "corrugated": ((0.85, 0.9, 0.92, 1), "corrugated", {}),
    "wood": ((1, 1, 1, 1), "wood", {}),
    "wood_painted": ((0.95, 0.95, 0.92, 1), "plaster", {}),
    "wood_red": ((1.0, 0.55, 0.5, 1), "wood", {}),
    "hay": ((1.0, 0.85, 0.5, 1), "plaster", {}),
    "grass": ((1, 1, 1, 1), "grass", {}),
    "dirt": ((1, 1, 1, 1), "dirt", {}),
    "metal": ((1, 1, 1, 1), "metal", {}),
    "metal_painted": ((1, 1, 1, 1), "metal", {}),
    "gunmetal": ((0.55, 0.56, 0.6, 1), "metal", {}),
    "gun_furniture": ((1, 1, 1, 1), "wood", {}),
    "glove": ((1, 1, 1, 1), "cloth", {}),
    "skin_player": ((1, 1, 1, 1), "skin_human", {}),
    "hand_wrap": ((1, 1, 1, 1), "cloth", {}),
    "glass": ((0.8, 0.85, 0.9, 1), "glass", {}),
    "tyre": ((0.5, 0.5, 0.5, 1), "rock", {}),
    "car_lights": ((1, 1, 1, 1), None, {"emission": [0.4, 0.35, 0.25]}),
    "car_paint_red": ((0.7, 0.12, 0.1, 1), "metal", {}),
    "car_paint_blue": ((0.15, 0.25, 0.55, 1), "metal", {}),
    "car_paint_white": ((0.85, 0.85, 0.82, 1), "metal", {}),
    "car_paint_burnt": ((0.25, 0.2, 0.18, 1), "metal", {}),
    "lamp_glow": ((1, 0.9, 0.7, 1), None, {"emission": [1.0, 0.85, 0.55], "lit": False}),
    "bark": ((1, 1, 1, 1), "bark", {}),
    "leaves": ((1, 1, 1, 1), "leaves", {}),
    "rock": ((1, 1, 1, 1), "rock", {}),
    "sky": ((1, 1, 1, 1), None, {"lit": False}),
    "skin_walker": ((1, 1, 1, 1), "skin", {}),
    "skin_runner": ((1, 1, 1, 1), "skin_pale", {}),
    "skin_brute": ((0.85, 0.8, 0.75, 1), "skin", {}),
    "cloth": ((1, 1, 1, 1), "cloth", {}),
    "fur_lion": ((1, 1, 1, 1), "fur_lion", {}),
    "hide_horse": ((1, 1, 1, 1), "hide_horse", {}),
    "hide_hound": ((1, 1, 1, 1), "hide_hound", {}),
    "pickup": ((1, 1, 1, 1), None, {}),
    "pickup_label": ((1, 1, 1, 1), None, {"emission": [0.15, 0.15, 0.15]}),
    "blood": ((1, 1, 1, 1), "blood", {"transparent": True}),
    "muzzle_flash": ((1, 1, 1, 1), "muzzle_flash", {"lit": False, "transparent": True,
                                                    "emission": [1.0, 0.8, 0.5]}),
    "smoke": ((0.6, 0.6, 0.6, 0.8), "smoke", {"lit": False, "transparent": True}),
}


def to_json(name):
    color, texture, extra = MATERIALS[name]
    data = {"color": list(color)}
    if texture:
        data["texture"] = f"textures/{texture}.png"
    data.update(extra)
    return json.dumps(data, indent=1) + "\n"


def describe(name):
    color, texture, extra = MATERIALS[name]
    parts = [f"textures/{texture}.png" if texture else "plain colour"]
    if color[:3] != (1, 1, 1):
        parts.append("tinted " + ", ".join(f"{c:g}" for c in color[:3]))
    if extra.get("lit") is False:
        parts.append("unlit")
    if extra.get("transparent"):
        parts.append("blended")
    if "emission" in extra:
        parts.append("glowing")
    return "; ".join(parts)
