"""The twenty levels: where the player starts, what they are told, how the level ends and what stands
in it. Positions are (x, z) on the level's ground; heights come from what stands there.

The story: Ren Halloway comes home to the valley of Hollowmarch the morning after the dead got up.
Marta, who keeps the radio at the old mill, talks Ren from the family farm through the town and the
quarry to the keep on the ridge, where the bell that once warned the valley can be rung again.

End conditions ("end"):
  kill          every zombie of the level dies (levels 6, 8 and 11 then show the chapter-complete panel)
  pickups       every item of "items" is picked up and every zombie is dead (each counts as one task)
  final         the player reaches "final"; with "horse" only the companion horse ends it there
  chat          the radio conversation of "chat" runs to its end (its trigger sits at "chat_at")
  cutscene_end  the last level: its cutscene plays and the end theme follows
The fighting pieces (NPC groups, the machine-gun nest, drums and loose crates, the slow-motion zone,
the crate yard, the lion) are named by the keys combat.py describes.
A level with "cutscene" opens with a cutscene of the dead in the lane before the play starts.
"coins" are coin triggers (x, z, amount); they pay by themselves 3 s after the level starts if not
taken, so every chapter's coins are earned by playing it."""


def level(n, title, end, start, objective, **more):
    value = {"n": n, "title": title, "end": end, "start": start, "objective": objective,
             "zombies": [], "props": [], "weapons": [], "mines": [], "items": [], "coins": [],
             "chat": [], "chat_at": None, "final": None, "horse": False, "cutscene": False,
             "waypoints": [], "tutorial": False, "gifts": []}
    value.update(more)
    return value


CRATE = (1.4, 1.4, 1.0)

LEVELS = [
    level(0, "Morning at the farm", "kill", (0, -30, 0),
          "Ren, it's Marta on the radio. Your father's pistol lies on the path ahead: walk over it, then "
          "deal with the dead at the fence. The knife on the crate is yours too (E).",
          tutorial=True, zombies=[(-4, -8), (5, -6)], gifts=[(0, -26, 3)], weapons=[(1, 3.5, -30)],
          props=[("KnifeCrate", (3.5, -30), CRATE, "crate")],
          coins=[(-3, -24, 20), (3, -20, 20)], waypoints=[(0, -18)]),
    level(1, "Radio call", "chat", (0, -20, 0),
          "Marta: Walk over to the radio on the table so we can talk.",
          chat_at=(0, -15),
          chat=["Marta: The whole valley turned in one night, Ren. The dead walk the fields.",
                "Marta: I'm at the old mill with the radio. The town road is the only way out.",
                "Marta: Your father's truck is in the yard. Clear the orchard and we'll get it going."],
          props=[("RadioTable", (0, -12), (2, 1, 1), "plank")], coins=[(-6, -16, 40), (6, -16, 40)],
          zombies=[(10, 36)]),
    level(2, "The orchard", "kill", (-20, -40, 20),
          "Marta: They're in the orchard behind the barn. Clear it, or they'll follow you down the lane.",
          zombies=[(-6, -12), (4, -8), (10, 2), (-2, 6), (18, 10)], weapons=[(6, -18, -34)],
          mines=[(0, -20)], props=[("ShotgunCrate", (-18, -34), CRATE, "crate")],
          coins=[(-10, -30, 30), (8, -4, 30)]),
    level(3, "Fuel for the truck", "pickups", (0, -36, 0),
          "Marta: The truck's dry. There are three fuel cans around the yard. Bring them all, and mind "
          "the ones that come for you.",
          items=[(-20, -10, "FuelCan"), (24, -2, "FuelCan"), (-4, 30, "FuelCan")],
          zombies=[(-10, 10), (12, 8)], coins=[(0, -20, 40)], waypoints=[(-20, -14)],
          props=[("Sandbags", (0, -28), (6, 1, 1), "sand")]),
    level(4, "The silo", "final", (-36, -36, 45),
          "Marta: Your father kept ammunition in the silo. Get to its door and I'll talk you through it.",
          final=(34, -14), zombies=[(28, -24), (30, 4), (10, -20)], weapons=[(9, -32, -32)],
          props=[("Mp5Crate", (-32, -32), CRATE, "crate")], coins=[(0, -30, 40)],
          waypoints=[(0, -24), (20, -16)], turret=(24, -28), hounds=[(20, 8), (8, 10)]),
    level(5, "They come at dusk", "kill", (0, -40, 0),
          "Marta: Look up the lane. That's a crowd, Ren. Pick them off one at a time.",
          cutscene=True, zombies=[(-8, 0), (8, 2), (0, 10), (-16, 14), (16, 16)], mines=[(0, -14)],
          coins=[(-12, -30, 40)]),
    level(6, "Last stand at the barn", "kill", (0, -30, 0),
          "Marta: Clear the farm and take the truck to town. I'll be listening.",
          zombies=[(-18, 6), (-8, 12), (6, 12), (16, 6), (10, 36), (-12, 34)], coins=[(0, -20, 50)]),
    level(7, "Medicine for the mill", "pickups", (0, -42, 0),
          "Marta: The town's overrun, but the pharmacy spilled its stock in the street. I need four "
          "medical kits for the people at the mill.",
          items=[(-12, -20, "Medkit"), (16, -8, "Medkit"), (-18, 18, "Medkit"), (14, 40, "Medkit")],
          zombies=[(8, -12), (-4, 4), (12, 18)], weapons=[(12, 4, -38)],
          props=[("M4Crate", (4, -38), CRATE, "crate")], coins=[(-6, -34, 120), (0, 20, 120)]),
    level(8, "Main street", "kill", (0, -42, 0),
          "Marta: The road out of town runs down main street. Kill every one of them between you and "
          "the quarry gate.",
          zombies=[(-12, -10), (10, -10), (-18, 14), (18, 16), (0, 20), (-4, 32), (12, 34)],
          mines=[(0, -24)], coins=[(-8, -30, 140), (8, 10, 140)], slowmo=(0, 26, 10, 6)),
    level(9, "Into the quarry", "final", (-40, -42, 30),
          "Marta: The quarry road is the only way up to the ridge. The old mare from the farm knows it: "
          "bring her to the crusher house at the far end.",
          final=(20, 40), horse=True, zombies=[(-16, -28), (0, -20), (14, -12)], weapons=[(15, -36, -38)],
          props=[("AkCrate", (-36, -38), CRATE, "crate")], coins=[(-30, -30, 150), (0, 0, 150)]),
    level(10, "Marta's story", "chat", (-10, -20, 0),
          "Marta: Sit by the fire a moment, Ren. There's something you should know.",
          chat_at=(-10, -15),
          chat=["Marta: I rang the keep's bell the night it began. Nobody came.",
                "Marta: The bell can be heard in every village of the march.",
                "Marta: Ring it again and they'll know someone is still fighting."],
          props=[("Campfire", (-10, -12), (1, 0.4, 1), "lamp")], coins=[(-16, -18, 150)]),
    level(11, "The crusher", "kill", (0, -42, 0),
          "Marta: The crusher house is the last stop before the ridge. Clear it out.",
          zombies=[(-24, -12), (-8, -2), (8, -6), (20, 6), (-4, 24), (16, 22), (-20, 30)], mines=[(0, -26)],
          coins=[(10, -30, 150)], yard=(-12, -34)),
    level(12, "The gate of the keep", "kill", (0, -42, 0),
          "Marta: That's the keep. The dead are sheltering in its yard. Break them.",
          cutscene=True, zombies=[(-10, -10), (10, -10), (0, 0), (-14, 8), (14, 8)], coins=[(-8, -34, 60)]),
    level(13, "The yard", "kill", (0, -40, 0),
          "Marta: They keep coming out of the towers. Keep your back to the well.",
          zombies=[(-24, -24), (24, -24), (-20, 4), (20, 4), (-8, 12), (8, 12)], weapons=[(14, -4, -36)],
          groups=[(-26, -26, 4), (26, -26, 4)],
          props=[("M4Crate", (-4, -36), CRATE, "crate")], coins=[(8, -30, 60)]),
    level(14, "The armoury", "pickups", (-30, -40, 20),
          "Marta: The armoury under the east tower was looted. Gather the three ammunition crates the "
          "looters dropped.",
          items=[(20, -24, "AmmoCrate"), (26, 0, "AmmoCrate"), (-10, 30, "AmmoCrate")],
          zombies=[(14, -30), (28, -12)], weapons=[(17, -26, -36)],
          props=[("AkCrate", (-26, -36), CRATE, "crate")], mines=[(10, -26)], coins=[(0, -30, 60)],
          lion=(-27, -41)),
    level(15, "The chapel stairs", "final", (0, -40, 0),
          "Marta: The stairs to the bell start behind the gate. Push through to the top of the yard.",
          final=(0, 40), zombies=[(-8, -4), (8, -4), (0, 8), (-20, 30), (20, 30)], coins=[(0, -30, 60)],
          waypoints=[(0, 10), (0, 26)], groups=[(-20, 32, 4)]),
    level(16, "A quiet word", "chat", (0, -30, 0),
          "Marta: Before you go up, Ren, stop by the bench. I want to say something.",
          chat_at=(0, -24),
          chat=["Marta: Whatever is up there, I'm proud of you.",
                "Marta: The ridge path crosses the dam and runs under the keep. Then the bell."],
          props=[("Bench", (0, -20), (3, 0.6, 1), "plank")], coins=[(6, -26, 60)]),
    level(17, "The dam", "kill", (0, -42, 0),
          "Marta: The ridge path runs across the dam. They've gathered on the crest.",
          zombies=[(-30, -4), (-14, 0), (0, -8), (14, 0), (30, -4), (0, 22)], mines=[(-6, -24), (6, -24)],
          coins=[(0, -34, 60)], barrels=[(-10, -20), (10, -20)], crates=[(-12, -18), (12, -18)]),
    level(18, "Under the ridge", "final", (0, -40, 0),
          "Marta: The old mine tunnels come up right under the keep. Find the way out at the far end.",
          final=(0, 42), zombies=[(-8, -10), (8, -10), (0, 6), (-10, 32), (10, 32)], coins=[(-17, -30, 60)],
          waypoints=[(-17, -26), (0, 0), (17, 26)], groups=[(32, 0, 3)]),
    level(19, "The bell", "cutscene_end", (0, 10, 0),
          "Marta: Ring it, Ren.", cutscene=True),
]
