"""The fighting pieces of the levels: NPC groups, the machine-gun nest and its hounds, explosions, the
slow-motion alley, the crate yard with its hopper, the lion and the horse, and the shop panel and the
enemy pointer of the HUD.

Each level plan may name (positions are (x, z) on the level's ground):
  groups    [(x, z, budget)]  an NPC group of walkers and runners, spawning out of the player's sight
  turret    (x, z)            the machine-gun nest; "hounds" [(x, z)] are the enemies it shoots at
  barrels   [(x, z)]          explosive drums that blow up under a zombie or the player
  crates    [(x, z)]          loose crates the blasts throw about
  slowmo    (x, z, w, d)      a zone of bullet time
  yard      (x, z)            draggable crates, the crane that lifts crates near it, and the hopper
  lion      (x, z)            the lion, which follows the player
A plan with "horse" brings the horse that has to reach the final point; it starts beside the player.

The main menu's shop (menu_objects) sells guns for the next level."""

from objects import binding, block, comp, obj, ref

EXPLOSION = "levels/combat/explosion.json"
NEST_HOUND = "levels/combat/nest_hound.json"
GROUP_KINDS = [{"template": "templates/zombies/walker.json"}, {"template": "templates/zombies/runner.json"}]
# The clip of the last blast is never chosen for the next one, so a list of one clip twice keeps the
# rule and still varies by pitch.
EXPLODE_SOUNDS = [{"asset": "sounds/explosion.wav"}, {"asset": "sounds/explosion.wav"}]
CRATE = "templates/props/crate.json"


def mine_fields():
    """What every mine and drum adds: the blast that throws bodies and crates about."""
    return {"effect": {"template": EXPLOSION}, "explosionSound": {"asset": "sounds/explosion.wav"}}


KILL_COINS = 25  # what one coin dropped by a kill pays


# What each supply pickup gives (SupplyPickup): kind 0 ammunition (amount in clips of every fitting gun
# the player owns, else of the gun in hand), 1 first aid, 2 food, 3 drink (amount in hit points; food
# and drink also take points off the hunger and thirst meters), 4 grenades (amount in grenades).
# Pistol rounds fit the Glocks and the MP5s (both take 9 mm), rifle rounds the M4s and the AK-47s.
GLOCKS, SHOTGUNS, MP5S, M4S, AKS = [3, 4, 5], [6, 7, 8], [9, 10, 11], [12, 13, 14], [15, 16, 17]
SUPPLIES = {
    "pistol_ammo": dict(kind=0, amount=2, weaponNumbers=GLOCKS + MP5S, label="AMMO",
                        pickupSound={"asset": "sounds/pickup_ammo.wav"}),
    "shotgun_ammo": dict(kind=0, amount=2, weaponNumbers=SHOTGUNS, label="AMMO",
                         pickupSound={"asset": "sounds/pickup_ammo.wav"}),
    "rifle_ammo": dict(kind=0, amount=2, weaponNumbers=M4S + AKS, label="AMMO",
                       pickupSound={"asset": "sounds/pickup_ammo.wav"}),
    "medkit": dict(kind=1, amount=50, label="FIRST AID", pickupSound={"asset": "sounds/pickup_health.wav"}),
    "food": dict(kind=2, amount=15, hungerRelief=40, label="FOOD", pickupSound={"asset": "sounds/pickup_item.wav"}),
    "water": dict(kind=3, amount=10, thirstRelief=50, label="WATER",
                  pickupSound={"asset": "sounds/pickup_item.wav"}),
    "soda": dict(kind=3, amount=10, thirstRelief=30, label="SODA", pickupSound={"asset": "sounds/pickup_item.wav"}),
    "grenades": dict(kind=4, amount=1, weaponNumbers=[2], label="GRENADE",
                     pickupSound={"asset": "sounds/grenade_pin.wav"}),
}


def pickup_components(name):
    """A kill's coin pays when the player walks into it, or by itself 3 s after it drops; taken, it
    vanishes at once (its look is the coin trigger's mesh). A supply is taken by walking into it too
    (a drop lands in the middle of a fight, or at the player's feet from the shop), and by the use
    action; guns stay use-only, so walking over one never swaps the gun in hand."""
    if name in SUPPLIES:
        return [comp("SphereCollider", isTrigger=True, radius=1.0), comp("SupplyPickup", **SUPPLIES[name])]
    if name != "coins":
        return []
    return [comp("SphereCollider", isTrigger=True, radius=1.0),
            comp("OnTriggerReaction", action=12, coinsCount=KILL_COINS, coinBarMesh=ref("look"))]


def pickup_tag(name):
    """Pickups are "Usable" (the use action sends them "PickUpItem"), except the coin: it is a coin
    trigger, walked into, and answers no use."""
    return None if name == "coins" else "Usable"


# --- Templates the levels clone --------------------------------------------------------------------

def explosion_file():
    return {"comment": "A blast: fire and smoke, its sound, and the push that throws the dead and loose crates "
                       "about; it removes itself. Mines and drums clone it. Made by tools/content/make_content.py.",
            "objects": [
                obj("blast", name="Explosion", components=[
                    comp("AudioSource", spatialBlend=1.0, minDistance=4, maxDistance=60),
                    comp("explosionForce", radius=6.0, power=3000.0, waitTime=3.0, damage=150.0,
                         explodeSounds=EXPLODE_SOUNDS)]),
                obj("fire", name="Fire", parent="blast", components=[comp(
                    "ParticleSystem", duration=1.8, rateOverTime=0, burstCount=40, startLifetime=0.8,
                    startSpeed=3.5, startSize=1.0, startColor=[1.0, 0.55, 0.2, 1], shape=1, shapeRadius=0.3,
                    maxParticles=80, additive=True, endSizeScale=2.2,
                    texture={"asset": "textures/smoke.png"})]),
            ]}


def nest_hound_file():
    """A hound the machine gun can see: a body-sized box on its root, where the "Enemy" tag is."""
    return {"comment": "The zombie hound as the machine-gun nest's target: templates/characters/hound.json with a "
                       "kinematic body and a box on its tagged root, so the gun's ray meets the 'Enemy' object. "
                       "Made by tools/content/make_content.py.",
            "objects": [obj("hound", name="Hound", template="templates/characters/hound.json", tag="Enemy",
                            components=[comp("Rigidbody", mass=30, isKinematic=True, useGravity=False),
                                        comp("BoxCollider", center=[0, 0.45, 0], size=[0.7, 0.9, 1.6])])]}


def files():
    return {EXPLOSION: explosion_file(), NEST_HOUND: nest_hound_file()}


# --- What stands in a level ------------------------------------------------------------------------

def level_objects(plan, root):
    out = []
    for i, (x, z, budget) in enumerate(plan.get("groups", [])):
        out.append(obj(f"group{i}", name=f"NpcGroup{i}", parent=root, position=[x, 0, z], components=[comp(
            "AIGroup", m_GroupColor=[0.8, 0.2, 0.2, 1], m_Templates=GROUP_KINDS, maxObjectsToInstantiate=budget,
            m_GroupRadius=6.0, m_MaxCount=2, m_SpawnInterval=12.0)]))
    if plan.get("turret"):
        out += turret(root, plan["turret"], plan.get("hounds", []))
    for i, (x, z) in enumerate(plan.get("barrels", [])):
        out.append(obj(f"barrel{i}", name=f"ExplosiveDrum{i}", parent=root, position=[x, 0, z],
                       template="templates/props/barrel_explosive.json", components=[
                           comp("SphereCollider", isTrigger=True, radius=1.0, center=[0, 0.45, 0]),
                           comp("Mine", radius=4, damage=200, **mine_fields())]))
    for i, (x, z) in enumerate(plan.get("crates", [])):
        out.append(obj(f"looseCrate{i}", name=f"LooseCrate{i}", parent=root, position=[x, 0, z], template=CRATE,
                       components=[comp("Rigidbody", mass=6, angularDrag=0.5)]))
    if plan.get("yard"):
        out += crate_yard(root, plan["yard"])
    if plan.get("lion"):
        x, z = plan["lion"]
        out.append(companion("lion", "Lion", root, [x, 0, z], "templates/characters/lion.json", 7.5,
                             [comp("FollowPlayerLion")], "sounds/lion_roar.wav", False))
    if plan.get("horse"):
        sx, sz, _ = plan["start"]
        # Faster than the player runs, so it keeps up: whoever leads it waits for it at the final point.
        out.append(companion("horse", "Horse", root, [sx + 3, 0, sz - 2], "templates/characters/horse.json", 7.5,
                             [comp("FollowPlayerLion"), comp("HorseSound", audioSource=ref("horse", "AudioSource"))],
                             "sounds/horse_neigh.wav", False))
    return out


def companion(object_id, name, root, position, template, speed, behaviours, sound, play_on_awake):
    """An animal on the navigation mesh beside the player, tagged as the player's companion: the final
    point and the under-scene catcher know it by that tag, and the bot leaves it alone. Its body is
    kinematic, so the player's capsule passes through it while triggers still see it."""
    return obj(object_id, name=name, parent=root, position=position, template=template, tag="CompanionAI",
               components=[comp("NavMeshAgent", speed=speed, angularSpeed=720, acceleration=20, stoppingDistance=1.5),
                           comp("Rigidbody", mass=200, isKinematic=True, useGravity=False),
                           comp("BoxCollider", center=[0, 0.8, 0], size=[0.8, 1.4, 1.8]),
                           comp("AudioSource", clip={"asset": sound}, spatialBlend=1.0, minDistance=3,
                                maxDistance=40, playOnAwake=play_on_awake)] + behaviours)


def turret(root, at, hounds):
    """A machine gun behind sandbags that kills the hounds running at it, and the searchlight beside it
    that turns to whatever enemy is in its reach."""
    x, z = at
    out = [block("nestBags", root, [x, 0.5, z], [2.6, 1.0, 1.2], "sand", name="NestSandbags"),
           obj("turret", name="MachineGun", parent=root, position=[x, 1.4, z], components=[
               comp("AudioSource", spatialBlend=1.0, minDistance=5, maxDistance=80),
               comp("ShootController", rang=30.0, bulletForce=5.0, bulletSpwanPoint=ref("turretMuzzle"),
                    blood={"ref": "turretBlood"}, fireEffect=ref("turretFire", "ParticleSystem"),
                    machineGunSound={"asset": "sounds/shot_m4.wav"})]),
           block("turretBarrel", "turret", [0, 0, 0.5], [0.16, 0.16, 1.2], "gun", name="Barrel", collider=False),
           obj("turretMuzzle", name="Muzzle", parent="turret", position=[0, 0, 1.2]),
           obj("turretFire", name="Fire", parent="turretMuzzle", active=False, components=[comp(
               "ParticleSystem", duration=0.3, rateOverTime=0, burstCount=5, startLifetime=0.09, startSpeed=1.5,
               startSize=0.7, startColor=[1.0, 0.8, 0.45, 1], shape=2, shapeRadius=0.02, shapeAngle=10,
               maxParticles=20, additive=True, endSizeScale=1.5, texture={"asset": "textures/muzzle_flash.png"})]),
           # The splash the gun leaves where it hits; kept switched off here, it is only cloned.
           obj("turretBlood", name="BloodSplash", parent=root, active=False, components=[comp(
               "ParticleSystem", duration=1.2, rateOverTime=0, burstCount=40, startLifetime=0.9, startSpeed=3.0,
               startSize=0.08, startColor=[0.5, 0.02, 0.02, 1], gravityModifier=1.0, shape=2, shapeRadius=0.05,
               shapeAngle=30, maxParticles=80, stretch=0.04, endSizeScale=0.6)]),
           block("searchlightPost", root, [x + 2.2, 1.2, z], [0.2, 2.4, 0.2], "steel", name="SearchlightPost"),
           obj("searchlight", name="Searchlight", parent=root, position=[x + 2.2, 2.5, z], components=[
               comp("Light", type=1, color=[1, 0.95, 0.8], intensity=2.0, range=30),
               comp("Shoot", rang=25.0, spawnPoint=ref("searchlight"), bullet=ref("searchBeam")),
               # Twice a second the light swings to the enemies in its reach.
               comp("Animation", playAutomatically=True, clip="Sweep", clips=[{
                   "name": "Sweep", "length": 0.5, "loop": True, "curves": [],
                   "events": [{"time": 0.0, "operation": "ShootEnemy"}]}])]),
           block("searchlightHead", "searchlight", [0, 0, 0], [0.4, 0.4, 0.5], "lamp", name="Head", collider=False),
           block("searchBeam", "searchlight", [0, 0, 3], [0.08, 0.08, 5], "lamp", name="Beam", collider=False)]
    out[-1]["active"] = False
    for i, (hx, hz) in enumerate(hounds):
        out.append(obj(f"hound{i}", name=f"Hound{i}", parent=root, position=[hx, 0, hz], rotation=[0, 180, 0],
                       template=NEST_HOUND))
    return out


def crate_yard(root, at):
    """Crates to drag about (left mouse button on one), a crane that lifts any loose body near it to
    where the player looks, and the hopper on its plinth that swallows what is dropped on it."""
    x, z = at
    out = []
    for i, (dx, dz) in enumerate([(-2, 0), (0, 1.5), (2, 0)]):
        out.append(obj(f"yardCrate{i}", name=f"YardCrate{i}", parent=root, position=[x + dx, 0, z + dz],
                       template="templates/props/crate_small.json", tag="Useable", components=[
                           comp("Rigidbody", mass=8, angularDrag=0.5),
                           comp("Dragable", addHeightWhenClicked=0.2)]))
    out.append(obj("crane", name="Crane", parent=root, position=[x, 0, z + 3], components=[
        comp("DragRigidbodyPlain", catchingDistance=3.0)]))
    out.append(block("cranePost", "crane", [0, 2, 0], [0.3, 4, 0.3], "rust", name="Post"))
    # The plinth stands out wider than the hopper, so the player's body never reaches the hopper.
    out.append(block("hopperPlinth", root, [x + 5, 0.8, z + 3], [2.4, 1.6, 2.4], "concrete", name="HopperPlinth"))
    out.append(obj("hopper", name="Hopper", parent=root, position=[x + 5, 1.9, z + 3], components=[
        comp("BoxCollider", size=[1.4, 0.6, 1.4]), comp("DestroyObjectsOnCollide")]))
    out.append(block("hopperLook", "hopper", [0, 0, 0], [1.4, 0.6, 1.4], "rust", name="Look", collider=False))
    return out


def obstacles(plan):
    """The boxes of this module's solid pieces the navigation mesh goes around."""
    out = []
    if plan.get("turret"):
        x, z = plan["turret"]
        out.append({"center": [x, 0.5, z], "size": [2.6, 1.0, 1.2], "obstacle": True})
    if plan.get("yard"):
        x, z = plan["yard"]
        out.append({"center": [x + 5, 0.8, z + 3], "size": [2.4, 1.6, 2.4], "obstacle": True})
    # Drums and crates where they stand at the start; a blast moves the crates and takes the drums away.
    for x, z in plan.get("barrels", []):
        out.append({"center": [x, 0.45, z], "size": [0.6, 0.9, 0.6], "obstacle": True})
    for x, z in plan.get("crates", []):
        out.append({"center": [x, 0.5, z], "size": [1.0, 1.0, 1.0], "obstacle": True})
    return out


# --- What the chapter scene's level holder carries (it may name the HUD) -----------------------------

def holder_objects(plan, hid, shift_x):
    """`shift_x`: how far along x the level's content stands from the origin."""
    if not plan.get("slowmo"):
        return []
    x, z, w, d = plan["slowmo"]
    x += shift_x
    return [obj(f"{hid}_slowmo", name="SlowMotionZone", parent=hid, position=[x, 1.5, z], components=[
        comp("BoxCollider", isTrigger=True, size=[w, 3, d]),
        comp("SlowMotion", slowMo=0.5, normTime=1.0, textUI=ref("slowMoText", "Text"))]),
        block(f"{hid}_slowmoLook", f"{hid}_slowmo", [0, 0, 0], [w, 3, d], "slowmo", name="Look", collider=False)]


# --- The HUD's shop and enemy pointer --------------------------------------------------------------

# (label, operation, argument, what ShopGoods hands over once paid): item codes and prices live in the
# argument texts; food and drink are dropped by the buy operation itself.
SHOP_GOODS = [
    ("MEDKIT  150", "BuyWeaponAmoHealth", "0700150", ("HealPlayer", 100.0)),
    ("AMMO  100", "BuyAmo", "033000100", ("GiveAmmo", 60)),
    ("GRENADE  120", "BuyGernade", "0200120", ("GiveGrenades", 1)),
    ("FOOD x3  60", "BuyFoodItems", "0300060", None),
    ("WATER  40", "BuyThirstItems", "0000040", None),
]


def hud_controls(button, rect, text, image):
    """The shop button, the bullet-time read-out, the pickup notice and the enemy pointer, built with the
    HUD's own helpers. They are drawn before the HUD's panels, so a panel that is up covers them and
    takes the clicks meant for what lies under it."""
    # Below the pause and close buttons, inside the screen's right edge. The shop pauses the game
    # while open; closing it (the panel's component switching off) runs it again.
    out = button("shopButton", "canvas", "SHOP", (1, 1), (-72, -232), (96, 56),
                 [binding("shopPanel", None, "SetActive", True), binding("hud", "GamePlayHud", "SetTimeScale", 0.0)],
                 color=(0.55, 0.42, 0.1, 0.9))
    # Bullet time shows the time scale it runs at.
    out += [obj("slowMoText", name="SlowMotionText", parent="canvas", components=[
        rect((0.5, 1), (0.5, 1), (200, 30), (0, -130)), text("", 22, (0.8, 0.6, 1, 1))])]
    # What a supply pickup just gave, under the crosshair for a moment; empty (drawn as nothing) otherwise.
    out += [obj("pickupNotice", name="PickupNotice", parent="canvas", components=[
        rect((0.5, 0.5), (0.5, 0.5), (520, 44), (0, -170)), text("", 30, (1, 0.92, 0.55, 1)),
        comp("PickupNotice", shownSeconds=1.5)])]
    # The arrow at the screen's edge toward the nearest zombie out of sight. It keeps off the HUD's
    # pieces along the edges while they show: the dialogue window (its backing is up while a line
    # is), the counters, the buttons, the tutorial's cards.
    # The band along the top stands for the ad banner, which the HUD does not draw.
    clear_of = ["bannerBand", "chatBack", "zombieIcon", "zombieText", "wavePanel", "coinIcon", "coinText",
                "itemPanel", "pauseButton", "shopButton", "trainerHint", "trackpad", "ratePanel"]
    out += [obj("bannerBand", name="BannerBand", parent="canvas", components=[
        comp("UiRect", anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, 84])])]
    out += [obj("enemyPointer", name="EnemyEdgeArrow", parent="canvas", components=[
        rect((0.5, 0.5), (0.5, 0.5), (34, 34)), image((1, 0.25, 0.2, 0.9), False),
        comp("OffScreenEnemyPointer", keepClearOf=[ref(piece) for piece in clear_of])])]
    return out


def hud_objects(button, panel, rect, text, image, stretch):
    """The shop panel, built with the HUD's own helpers."""
    shop = lambda op, arg=None: binding("shopPanel", "BuyItemsWeaponsAmo", op, arg)
    out = panel("shopPanel", "canvas", "SHOP")
    out[len(out) - 2]["components"] += [
        comp("AudioSource"),
        comp("BuyItemsWeaponsAmo", doNotEnoughCoins=ref("shopNotice"), successSound={"asset": "sounds/coin.wav"},
             failureSound={"asset": "sounds/ui_back.wav"}),
        comp("ShopGoods")]
    for row, (label, operation, argument, goods) in enumerate(SHOP_GOODS):
        clicks = [shop(operation, argument)]
        if goods:
            clicks.append(binding("shopPanel", "ShopGoods", *goods))
        out += button(f"shopBuy{row}", "shopPanel", label, (0.5, 0.5), (0, 90 - 62 * row), (360, 54), clicks)
    out += button("shopClose", "shopPanel", "CLOSE", (0.5, 0.5), (0, -240), (240, 54),
                  [binding("shopPanel", None, "SetActive", False)], color=(0.35, 0.35, 0.35, 0.95))
    out += [obj("shopNotice", name="NotEnoughCoins", parent="shopPanel", active=False, components=[
        rect((0.5, 0.5), (0.5, 0.5), (640, 50), (0, 220)), text("Not enough coins", 30, (1, 0.45, 0.35, 1))])]
    return out


# --- The main menu's shop --------------------------------------------------------------------------

# (label, argument "IIAAPPPPP": the weapon number, one of it, the price; the weapon number again for
# ShopGoods, which remembers it once it is paid, so the next level starts with it).
MENU_SHOP_GOODS = [
    ("SHOTGUN   400", "060100400", 6),
    ("MP5   800", "090100800", 9),
    ("M4   1500", "120101500", 12),
    ("AK-47   2500", "150102500", 15),
]


def menu_objects(button, label, top):
    """The menu's shop button (under Settings and Guns) and its panel, built with the menu's helpers.
    The panel leaves the purse at the top left in sight: it is the shop's coin display. The menu
    stands still while the panel is open, so a refusal's notice stays until it closes."""
    shop = lambda op, arg=None: binding("menuShop", "BuyItemsWeaponsAmo", op, arg)
    out = button("menuShopButton", "ShopButton", "canvas", "Shop", (1, 1), (-24, top - 108), (150, 44),
                 [{"target": ref("menuShop"), "operation": "SetActive", "argument": True}],
                 (0.55, 0.42, 0.1, 0.92), pivot=(1, 1))
    out += [obj("menuShop", name="ShopPanel", parent="canvas", active=False, components=[
        comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 1], pivot=[0.5, 0], size_delta=[0, top - 102]),
        comp("Image", color=[0, 0, 0, 0.85]),
        comp("AudioSource"),
        comp("BuyItemsWeaponsAmo", doNotEnoughCoins=ref("menuShopNotice"), coinsText=ref("coins", "Text"),
             successSound={"asset": "sounds/coin.wav"}, failureSound={"asset": "sounds/ui_back.wav"}),
        comp("ShopGoods"), comp("ShopPause")])]
    out += [label("menuShopTitle", "Title", "menuShop", "SHOP", (400, 50), (0, -20), 34, anchor=(0.5, 1)),
            label("menuShopCaption", "Caption", "menuShop",
                  "A gun bought here is yours from the start of your next level", (800, 30), (0, -72), 20,
                  (0.95, 0.85, 0.7, 1), anchor=(0.5, 1))]
    for row, (text_value, argument, weapon) in enumerate(MENU_SHOP_GOODS):
        out += button(f"menuShopBuy{row}", f"Buy{row}", "menuShop", text_value, (0.5, 0.5), (0, 110 - 62 * row),
                      (320, 54), [shop("BuyWeaponAmoHealthMainMenu", argument),
                                  binding("menuShop", "ShopGoods", "RememberWeapon", weapon)],
                      (0.16, 0.45, 0.22, 0.95), font=22)
    out += [obj("menuShopNotice", name="NotEnoughCoins", parent="menuShop", active=False, components=[
        comp("UiRect", size_delta=[700, 40], anchored_position=[0, -140]),
        comp("Text", text="Not enough coins: win more in the chapters", font_size=26, color=[1, 0.45, 0.35, 1],
             alignment=4, raycast_target=False)])]
    out += button("menuShopClose", "CloseButton", "menuShop", "Close", (0.5, 0.5), (0, -200), (160, 44),
                  [{"target": ref("menuShop"), "operation": "SetActive", "argument": False}], (0.3, 0.3, 0.3, 1),
                  font=18)
    return out
