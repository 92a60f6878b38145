#!/usr/bin/env python3
"""Writes the game's content under assets/ from the tables in levels.py and world.py:

  scenes/MainMenu.json                                                      the main menu (menu.py)
  scenes/GamePlay.json, Gameplay_2.json, Gameplay_3.json, Gameplay_4.json   the chapter scenes
  scenes/FxDemo.json, AdsDemo.json                                          the effects and ads demonstrations (demo.py)
  levels/level_NN.json                                                      what stands in level NN
  levels/places/NAME.json                                                   the chapter environments
  levels/pickups/NAME.json                                                  pickups the spawners clone
  levels/shapes/*.obj, levels/materials/NAME.material                       what it is drawn with

Usage: make_content.py [--check] [ASSETS_DIR]   (default: assets/ of this repository)
--check writes nothing and exits 1 naming every file that differs from what the tables make.
The output is deterministic: same tables, same bytes."""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import combat  # noqa: E402
import demo  # noqa: E402
import effects  # noqa: E402
import hud  # noqa: E402
import levels as level_table  # noqa: E402
import menu  # noqa: E402
import shapes  # noqa: E402
import world  # noqa: E402
from objects import binding, block, comp, obj, ref, trigger_volume  # noqa: E402

CHAPTERS = [("GamePlay", range(0, 7)), ("Gameplay_2", range(7, 9)), ("Gameplay_3", range(9, 12)),
            ("Gameplay_4", range(12, 20))]
CHAPTER_TITLES = ["Chapter 1: The Farm", "Chapter 2: The Town", "Chapter 3: The Quarry",
                  "Chapter 4: The Keep"]

# Pickups of every category the spawners and kill drops draw from (templates under levels/pickups).
PICKUPS = {
    "pistol": ("gun", 3), "shotgun": ("gun", 6), "mp5": ("gun", 9), "m4": ("gun", 12), "ak47": ("gun", 15),
    "pistol_ammo": ("ammo", 3), "shotgun_ammo": ("ammo", 6), "rifle_ammo": ("ammo", 12),
    "grenades": ("grenade", 2), "medkit": ("medkit", None), "food": ("food", None),
    "water": ("drink", None), "soda": ("drink", None), "coins": ("coin", None),
}
# Every pickup is drawn with the asset tool's mesh of its kind, so a player knows it at a glance.
PICKUP_MESHES = {
    "pistol": "weapon_glock", "shotgun": "weapon_shotgun", "mp5": "weapon_mp5", "m4": "weapon_m4",
    "ak47": "weapon_ak47", "pistol_ammo": "ammo", "shotgun_ammo": "ammo", "rifle_ammo": "ammo",
    "grenades": "grenades", "medkit": "first_aid", "food": "food", "water": "drink", "soda": "drink",
    "coins": "money",
}
# A weapon lying in a level, by weapon number (three numbers per gun: its upgrades share a look).
WEAPON_MESHES = {1: "weapon_knife", 2: "grenades", 3: "weapon_glock", 6: "weapon_shotgun", 9: "weapon_mp5",
                 12: "weapon_m4", 15: "weapon_ak47"}


def weapon_mesh(number):
    base = number if number < 3 else 3 + (number - 3) // 3 * 3
    return WEAPON_MESHES[base]


def pickup_look(object_id, parent, mesh, lift, extra=None):
    """A pickup's look: its mesh lying `lift` below the holder, drawn larger than life to read from afar."""
    return obj(object_id, name="Look", parent=parent, position=[0, -lift, 0], scale=[1.5, 1.5, 1.5],
               components=[comp("MeshRenderer", mesh={"asset": f"meshes/pickups/{mesh}.json"},
                                materials=[{"asset": "materials/pickup.material"},
                                           {"asset": "materials/pickup_label.material"}])] + (extra or []))
SPAWNER_LISTS = {
    "paidWeapons": ["m4", "ak47"], "freeWeapons": ["pistol", "shotgun", "mp5"],
    "freeAmo": ["pistol_ammo", "shotgun_ammo"], "PaidAmo": ["rifle_ammo"], "consumeAble": ["medkit"],
    "thirstItems": ["water", "soda"], "Food": ["food"], "Money": ["coins"], "Gernades": ["grenades"],
}



# The fighting zombies with their look: walkers everywhere, runners from the second level of a place on,
# and a brute in every fourth spot of the later chapters.
ZOMBIE_KINDS = ["templates/zombies/walker.json", "templates/zombies/runner.json", "templates/zombies/brute.json"]


def zombie_kind(level, index):
    if level >= 7 and index % 4 == 3:
        return ZOMBIE_KINDS[2]
    if level >= 1 and index % 2 == 1:
        return ZOMBIE_KINDS[1]
    return ZOMBIE_KINDS[0]

def dump(data):
    return _format(data, 0) + "\n"


def _format(value, depth):
    """JSON a level designer can read: whatever fits in a line stays on one, the rest opens up."""
    inline = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(inline) + depth <= 110 or not isinstance(value, (dict, list)) or not value:
        return inline
    pad = " " * (depth + 1)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {_format(v, depth + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * depth + "}"
    items = [pad + _format(v, depth + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * depth + "]"


# --- Pickups ---------------------------------------------------------------------------------------

def pickup_file(name):
    kind, weapon = PICKUPS[name]
    components = [comp("Rigidbody", mass=1.0, angularDrag=0.5), comp("BoxCollider", size=[0.5, 0.5, 0.6])]
    if kind == "gun":
        components.append(comp("WeaponPickup", weaponNumber=weapon, removeOnUse=True))
    components += combat.pickup_components(name)
    # Standing on the bottom of the 0.5 m collider.
    look = pickup_look("look", "pickup", PICKUP_MESHES[name], 0.25)
    return {"comment": f"A {name.replace('_', ' ')} pickup lying loose; the level spawner and kill drops clone it.",
            "objects": [obj("pickup", name=name, tag=combat.pickup_tag(name), components=components), look]}


# --- Levels ----------------------------------------------------------------------------------------

def ground_y(x, z, props, place):
    """Height of the top of whatever a point stands on: the place's ground, or a story prop on it."""
    top = place.height_at(x, z)
    for _, (px, pz), (w, h, d), _ in props:
        if abs(x - px) <= w / 2 and abs(z - pz) <= d / 2:
            top = max(top, h)
    return top


# Whatever a level places keeps this far from the place's scenery (metres between a point and a box).
CLEARANCE = 1.5


def level_points(plan):
    points = [("start", plan["start"][:2])] + [("zombie", z) for z in plan["zombies"]]
    points += [(label, (x, z)) for x, z, label in plan["items"]] + [("weapon", w[1:]) for w in plan["weapons"]]
    points += [("coin", c[:2]) for c in plan["coins"]] + [("mine", m) for m in plan["mines"]]
    points += [("gift", g[:2]) for g in plan["gifts"]] + [("waypoint", w) for w in plan["waypoints"]]
    points += [(pid, at) for pid, at, _, _ in plan["props"]]
    for key in ("final", "chat_at"):
        if plan[key]:
            points.append((key, plan[key]))
    return points


def check_clearance(plan, place):
    """Scenery must not stand on or crowd what a level places (the dressing rule of docs/content.md)."""
    problems = []
    for label, (x, z) in level_points(plan):
        for piece, px, pz, hw, hd in place.footprints():
            gap = max(abs(x - px) - hw, abs(z - pz) - hd)
            if gap < CLEARANCE:
                problems.append(f"level {plan['n']}: {label} at ({x}, {z}) is {max(gap, 0):.1f} m from {piece}")
    for pid, (x, z), _, _ in plan["props"]:
        if place.height_at(x, z):  # a prop is built up from the level's ground
            problems.append(f"level {plan['n']}: story prop {pid} at ({x}, {z}) stands on raised ground")
    return problems


def level_file(plan):
    n = plan["n"]
    root = "level"
    place = world.place_of_level(n)
    problems = check_clearance(plan, place)
    if problems:
        raise SystemExit("make_content: " + "\n".join(problems))
    props = plan["props"]
    boxes = [world.ground_box()] + place.walkable() + world.wall_boxes() + place.obstacles()
    for _, (x, z), (w, h, d), _ in props:
        boxes.append({"center": [x, h / 2, z], "size": [w, h, d], "obstacle": True})
    boxes += combat.obstacles(plan)
    spawner = {key: [{"template": f"levels/pickups/{name}.json"} for name in names]
               for key, names in SPAWNER_LISTS.items()}
    out = [obj(root, name=f"Level_{n:02d}_Content", components=[
        comp("NavMeshSurface", boxes=boxes, cellSize=0.4),
        comp("InstantiatingObjects", **spawner)])]
    # Whoever falls out of the world lands here and fails the level.
    out += (trigger_volume("catcher", root, [0, -12, 0], [2 * world.HALF + 40, 2, 2 * world.HALF + 40],
                              [comp("CollidePlayerUnderScene")], name="UnderSceneCatcher"))
    if n in world.OWN_PLACES:
        out += place.objects("place", parent=root)
    for i, (pid, (x, z), size, mat) in enumerate(props):
        out += world.level_prop(f"prop{i}", root, pid, x, z, list(size), mat)
    # What a level places stands on the place's ground, raised where the place rises.
    lift = place.height_at
    for i, (x, z) in enumerate(plan["zombies"]):
        out.append(obj(f"zombie{i}", name=f"Zombie{i}", parent=root, template=zombie_kind(n, i),
                       position=[x, lift(x, z), z], rotation=[0, 180, 0]))
    for i, (number, x, z) in enumerate(plan["weapons"]):
        y = ground_y(x, z, props, place)
        out.append(obj(f"weapon{i}", name=f"Weapon{number}", parent=root, tag="Usable", position=[x, y + 0.15, z],
                       components=[comp("BoxCollider", isTrigger=True, size=[0.8, 1.0, 0.8], center=[0, 0.4, 0]),
                                   comp("WeaponAssigner", weaponNumber=number, removeOnUse=True)]))
        out.append(pickup_look(f"weapon{i}Look", f"weapon{i}", weapon_mesh(number), 0.15))
    for i, (x, z, number) in enumerate(plan["gifts"]):
        out += trigger_volume(f"gift{i}", root, [x, lift(x, z) + 1, z], [3, 2, 2], [comp("OnTriggerReaction", action=13, weaponNo=number)],
                              name=f"WeaponGift{number}")
        out.append(pickup_look(f"gift{i}Look", f"gift{i}", weapon_mesh(number), 0.9,
                               extra=[comp("Rotateobject", speed=60)]))
    for i, (x, z) in enumerate(plan["mines"]):
        out.append(obj(f"mine{i}", name=f"Mine{i}", parent=root, position=[x, lift(x, z) + 0.05, z], components=[
            comp("SphereCollider", isTrigger=True, radius=0.8),
            comp("Mine", radius=4, damage=200, **combat.mine_fields())]))
        out.append(block(f"mine{i}Look", f"mine{i}", [0, 0, 0], [0.7, 0.1, 0.7], "mine", name="Look",
                         collider=False))
    for i, (x, z, label) in enumerate(plan["items"]):
        # The task is counted first, then the item goes, so it cannot be counted twice.
        item = f"item{i}"
        out += (trigger_volume(item, root, [x, lift(x, z) + 1, z], [1.6, 2, 1.6], [
            comp("OnTriggerReaction", action=14),
            comp("OnTriggerReaction", action=5, target=ref(item))], name=f"{label}{i}"))
        out.append(block(f"{item}Look", item, [0, -0.3, 0], [0.3, 0.3, 0.3], "drink" if label == "FuelCan"
                         else "medkit" if label == "Medkit" else "ammo", name="Look", collider=False))
    for i, (x, z, amount) in enumerate(plan["coins"]):
        coin = f"coin{i}"
        out.append(obj(coin, name=f"Coin{i}", parent=root, position=[x, lift(x, z) + 1, z], components=[
            comp("SphereCollider", isTrigger=True, radius=1.0),
            comp("OnTriggerReaction", action=12, coinsCount=amount, coinBarMesh=ref(f"{coin}Look")),
            comp("Rotateobject", speed=90)]))
        out.append(block(f"{coin}Look", coin, [0, 0, 0], [0.5, 0.5, 0.08], "coin", name="Look", collider=False))
    if plan["chat"]:
        x, z = plan["chat_at"]
        out += (trigger_volume("chat", root, [x, lift(x, z) + 1.5, z], [4, 3, 4], [
            comp("OnTriggerReaction", action=11, chatToShow=plan["chat"], triggerRecoveryTime=1000000)],
            name="RadioChat"))
    if plan["final"]:
        x, z = plan["final"]
        out += (trigger_volume("final", root, [x, lift(x, z) + 2, z], [4, 4, 4], [
            comp("FinalPointAndOtherConditions", horseCondition=plan["horse"])],
            name="FinalPoint", tag="DestinationPoint"))
        out += world.marker("final", "goal", 2)
    for i, (x, z) in enumerate(plan["waypoints"]):
        out += (trigger_volume(f"waypoint{i}", root, [x, lift(x, z) + 1.5, z], [3, 3, 3], [comp("arrowpoint")],
                                  name=f"Waypoint{i}"))
        out += world.marker(f"waypoint{i}", "marker", 1.5)
    out += combat.level_objects(plan, root)
    return {"comment": f"Level {n}, {plan['title']} ({plan['end']}): what stands in it. The chapter scene's "
                       f"holder Level_{n:02d} carries the controller, the start point and what names the HUD. "
                       "Made by tools/content/make_content.py.",
            "objects": out}


def controller_fields(plan, hid):
    fields = {"playerPosition": ref(f"{hid}_start"), "no_of_zombies": ref("zombieText", "Text"),
              "zombieWaveSlider": ref("waveSlider", "Slider"), "maxZombies": zombie_count(plan),
              "isObjectiveOnStart": True, "objectString": plan["objective"], "gameEndTheme": ref("endTheme")}
    end = plan["end"]
    if end == "kill":
        fields["dependOnZombiesKill"] = True
    elif end == "pickups":
        # Each kill is a task too, so the level asks for every item and every zombie.
        fields.update(dependOnPickups=True, itemsToPickCount=len(plan["items"]) + zombie_count(plan))
    elif end == "chat":
        fields.update(dependOnChat=True, totalChatCounts=1)
    elif end == "final":
        fields["dependOnFinalPointArrival"] = True
    if plan["cutscene"]:
        fields.update(dependOnCutScene=True, cutSceneTime=6.0, cutScene=ref(f"{hid}_cutscene"),
                      afterCutScene=ref(f"{hid}_after"))
    return fields


def zombie_count(plan):
    return len(plan["zombies"]) + (1 if plan["tutorial"] else 0)


# How far along x a level with its own place stands from the chapter environment's (100 x 100) ground.
OWN_PLACE_SHIFT = 200


def level_holder(plan, parent):
    """The level as the chapter scene keeps it: controller, start point, content, cutscene, and the
    tutorial pieces that name the HUD."""
    n = plan["n"]
    hid = f"level{n:02d}"
    x, z, yaw = plan["start"]
    # A level that brings its own place stands beside the chapter's environment, which stays in the
    # scene when the level before it hands over: on top of it, the two sets of walls and scenery would
    # cross and the zombies could not be reached.
    shift = [OWN_PLACE_SHIFT, 0, 0] if n in world.OWN_PLACES else None
    x += shift[0] if shift else 0
    out = [obj(hid, name=f"Level_{n:02d}", parent=parent,
               components=[comp("LevelController", **controller_fields(plan, hid))]),
           obj(f"{hid}_start", name="Start", parent=hid, position=[x, world.place_of_level(n).height_at(*plan["start"][:2]), z],
               rotation=[0, yaw, 0]),
           obj(f"{hid}_content", name="Content", parent=hid, position=shift,
               template=f"levels/level_{n:02d}.json")]
    if plan["cutscene"]:
        out.append(obj(f"{hid}_cutscene", name="Cutscene", parent=hid, active=False))
        for i, (fx, fz) in enumerate([(-3, 6), (2, 8), (5, 5), (-6, 10), (0, 12)]):
            out.append(block(f"{hid}_figure{i}", f"{hid}_cutscene", [x + fx, 0.9, z + fz + 8], [0.6, 1.8, 0.4],
                             "flesh", name=f"Figure{i}", collider=False,
                             extra=[comp("FPSRandomRotateAngle", RotateX=False, RotateY=True, RotateZ=False,
                                         period=0.8)]))
        out.append(obj(f"{hid}_after", name="AfterCutscene", parent=hid, active=False))
        out.append(block(f"{hid}_smoke", f"{hid}_after", [x + 4, 0.2, z + 6], [1.2, 0.4, 1.2], "mud",
                         name="Ashes", collider=False))
    if plan["tutorial"]:
        out += tutorial(hid, x, z)
    out += combat.holder_objects(plan, hid, shift[0] if shift else 0)
    return out


def tutorial(hid, x, z):
    """Level 0: the trainer zone at the start, the swipe tutorial with its frozen zombie and the aiming
    tutorial."""
    out = trigger_volume(f"{hid}_trainer", hid, [x, 1.5, z], [5, 3, 5],
                         [comp("Trainer", CanvasUnder=ref("trainerHint"))], name="TrainerZone")
    # Up the lane beyond a zombie's sight (18 m) from the start, so it comes for the player only
    # once they walk into the swipe tutorial, which holds it there.
    out.append(obj(f"{hid}_tutorialZombie", name="TutorialZombie", parent=hid, template=ZOMBIE_KINDS[0],
                   position=[x + 1, 0, z + 20], rotation=[0, 180, 0]))
    # Across the lane before the fight: it shows the aiming pop-up and, a second on, holds the game
    # until the player closes it.
    out += trigger_volume(f"{hid}_aim", hid, [x, 1.5, z + 16], [20, 3, 1.5], [comp(
        "animing", falsse=ref(f"{hid}_aim", "BoxCollider"))], name="AimingTutorial")
    out += trigger_volume(f"{hid}_swipe", hid, [x, 1.5, z + 7], [8, 3, 1.5], [comp(
        "zombiecontroller", zombie_ai=ref(f"{hid}_tutorialZombie", "NpcBrain"), LeftSwipe=ref("swipeLeft"),
        RigthSwipe=ref("swipeRight"), trackpad=ref("trackpad"), text=ref("swipeText"))], name="SwipeTutorial")
    return out


# --- Chapter scenes --------------------------------------------------------------------------------

def chapter_scene(index, name):
    objects = [obj("weaponService", name="WeaponService", components=[comp("WeaponAssigner", removeOnUse=False)])]
    objects += hud.hud_objects(name, combat.hud_controls(hud.button, hud.rect, hud.text, hud.image))
    objects += combat.hud_objects(hud.button, hud.panel, hud.rect, hud.text, hud.image, hud.stretch)
    environments = [{"template": f"levels/places/{p.key}.json"} for p in world.CHAPTER_PLACES]
    levels = [ref(f"level{plan['n']:02d}") for plan in level_table.LEVELS]
    objects.append(hud.hud_component(environments, levels))
    objects.append(obj("templates", name="Templates", active=False))
    objects += hud.flash_template("templates")
    for plan in level_table.LEVELS:
        objects += level_holder(plan, "templates")
    objects += effects.chapter_objects(index + 1)
    first = CHAPTERS[index][1][0]
    return {"comment": f"{CHAPTER_TITLES[index]} (levels {first} to {CHAPTERS[index][1][-1]}). The HUD clones "
                       "the stored level's environment and level; every level of the game is here, so a "
                       "stored level always finds its template. Made by tools/content/make_content.py.",
            "objects": objects}


def place_file(place):
    return {"comment": f"The {place.title.lower()}: ground, walls, scenery, light. Made by tools/content/make_content.py.",
            "objects": place.objects("place")}


# --- Output ----------------------------------------------------------------------------------------

def files():
    out = {"levels/shapes/box.obj": shapes.BOX_OBJ}
    for name, fields in sorted(shapes.MATERIALS.items()):
        out[f"levels/materials/{name}.material"] = dump(fields)
    for name in sorted(PICKUPS):
        out[f"levels/pickups/{name}.json"] = dump(pickup_file(name))
    for path, data in combat.files().items():
        out[path] = dump(data)
    for place in world.CHAPTER_PLACES:
        out[f"levels/places/{place.key}.json"] = dump(place_file(place))
    for plan in level_table.LEVELS:
        out[f"levels/level_{plan['n']:02d}.json"] = dump(level_file(plan))
    for index, (name, _) in enumerate(CHAPTERS):
        out[f"scenes/{name}.json"] = dump(chapter_scene(index, name))
    main_menu = menu.menu_scene()
    main_menu["objects"] += effects.menu_objects()
    out["scenes/MainMenu.json"] = dump(main_menu)
    out["scenes/FxDemo.json"] = dump(demo.fx_scene())
    out["scenes/AdsDemo.json"] = dump(demo.ads_scene())
    out.update(sorted(shapes.TILED_BOXES.items()))
    return out


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    assets = Path(rest[0]) if rest else Path(__file__).resolve().parents[2] / "assets"
    differ = []
    for path, text in files().items():
        target = assets / path
        if check:
            if not target.is_file() or target.read_text(encoding="utf-8") != text:
                differ.append(path)
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text, encoding="utf-8")
    for path in differ:
        print(f"make_content: assets/{path} is not what tools/content/make_content.py makes", file=sys.stderr)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
