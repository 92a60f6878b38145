"""The twenty levels: where the player starts, what they are told, how the level ends and what stands
in it. Positions are (x, z) on the level's ground; y is worked out from what stands there.

The story: Ren Halloway comes home to the valley of Hollowmarch the morning after the dead got up.
Marta, who keeps the radio at the old mill, talks Ren from the family farm through the town and the
quarry to the keep on the ridge, where the bell that once warned the valley can be rung again."""


def level(n, title, end, start, objective, **more):
    value = {"n": n, "title": title, "end": end, "start": start, "objective": objective,
             "zombies": [], "props": [], "weapons": [], "mines": [], "chats": [], "cutscene": False}
    value.update(more)
    return value


LEVELS = [
    level(0, "Morning at the farm", "kill", (0, -30, 0),
          "Ren, it's Marta on the radio. Take the pistol off the crate in front of you (E), then deal "
          "with the two at the fence.",
          zombies=[(-4, -8), (5, -6)], weapons=[(3, 0, -27.5)],
          props=[("PistolCrate", (0, -27.5), (1.4, 1.4, 1.0), "crate")]),
    level(1, "Radio call", "chat", (0, -20, 0),
          "Marta: The whole valley has turned, Ren. Stay off the roads. When you're ready, press OK and "
          "I'll tell you where to go.",
          zombies=[], props=[("RadioTable", (0, -16), (2, 1, 1), "plank")]),
    level(2, "The orchard", "kill", (-20, -40, 20),
          "Marta: They're in the orchard behind the barn. Clear it, or they'll follow you down the lane.",
          zombies=[(-6, -12), (4, -8), (10, 2), (-2, 6), (18, 10)], weapons=[(6, -18, -34)],
          mines=[(0, -20)],
          props=[("ShotgunCrate", (-18, -34), (1.4, 1.4, 1.0), "crate")]),
    level(3, "Hold the yard", "kill", (0, -36, 0),
          "Marta: More are coming over the fields. Hold the yard until they stop.",
          zombies=[(-20, 0), (-10, 10), (0, 12), (12, 8), (22, -2), (-4, 30)],
          props=[("Sandbags", (0, -28), (6, 1, 1), "sand")]),
    level(4, "The silo", "kill", (-36, -36, 45),
          "Marta: Your father kept ammunition in the silo. The dead found it first.",
          zombies=[(28, -18), (32, -22), (24, -12), (30, 4)], weapons=[(9, -32, -32)],
          props=[("Mp5Crate", (-32, -32), (1.4, 1.4, 1.0), "crate")]),
    level(5, "They come at dusk", "kill", (0, -40, 0),
          "Marta: Look up the lane. That's a crowd, Ren. Pick them off one at a time.",
          cutscene=True, zombies=[(-8, 0), (8, 2), (0, 10), (-16, 14), (16, 16)], mines=[(0, -14)]),
    level(6, "Last stand at the barn", "kill", (0, -30, 0),
          "Marta: Clear the farm and take the truck to town. I'll be listening.",
          zombies=[(-18, 6), (-8, 12), (6, 12), (16, 6), (10, 36), (-12, 34)]),
    level(7, "Main street", "kill", (0, -42, 0),
          "Marta: The town's overrun, but the pharmacy still has what we need. Clear the street first.",
          zombies=[(-10, -20), (8, -12), (-4, 4), (12, 18), (-16, 20)], weapons=[(12, 4, -38)],
          props=[("M4Crate", (4, -38), (1.4, 1.4, 1.0), "crate")]),
    level(8, "The pharmacy", "kill", (0, -42, 0),
          "Marta: Get through to the pharmacy on the square and kill every one of them between.",
          zombies=[(-12, -10), (10, -10), (-18, 14), (18, 16), (0, 20), (-4, 40), (10, 40)],
          mines=[(0, -24)]),
    level(9, "Into the quarry", "kill", (-40, -42, 30),
          "Marta: The quarry road is the only way up to the ridge. The workers never left.",
          zombies=[(-16, -28), (0, -20), (14, -12), (6, 4), (20, 12)], weapons=[(15, -36, -38)],
          props=[("AkCrate", (-36, -38), (1.4, 1.4, 1.0), "crate")]),
    level(10, "Marta's story", "chat", (-10, -20, 0),
          "Marta: I rang the keep's bell the night it began. Nobody came. Ring it again and the valley "
          "will know someone is still fighting. Press OK.",
          props=[("Campfire", (-10, -14), (1, 0.4, 1), "lamp")]),
    level(11, "The crusher", "kill", (0, -42, 0),
          "Marta: The crusher house is the last stop before the ridge. Clear it out.",
          zombies=[(-24, -12), (-8, -2), (8, -6), (20, 6), (-4, 24), (16, 22), (-20, 30)], mines=[(0, -26)]),
    level(12, "The gate of the keep", "kill", (0, -42, 0),
          "Marta: That's the keep. The dead are sheltering in its yard. Break them.",
          cutscene=True, zombies=[(-10, -10), (10, -10), (0, 0), (-14, 8), (14, 8)]),
    level(13, "The yard", "kill", (0, -40, 0),
          "Marta: They keep coming out of the towers. Keep your back to the well.",
          zombies=[(-24, -24), (24, -24), (-20, 4), (20, 4), (-8, 12), (8, 12)], weapons=[(14, -4, -36)],
          props=[("M4Crate", (-4, -36), (1.4, 1.4, 1.0), "crate")]),
    level(14, "The armoury", "kill", (-30, -40, 20),
          "Marta: The armoury is under the east tower. Take what you can carry.",
          zombies=[(20, -20), (26, -26), (14, -30), (28, 0)], weapons=[(17, -26, -36)],
          props=[("AkCrate", (-26, -36), (1.4, 1.4, 1.0), "crate")], mines=[(10, -26)]),
    level(15, "The chapel stairs", "kill", (0, -40, 0),
          "Marta: The stairs to the bell start behind the gate. Push through.",
          zombies=[(-8, -4), (8, -4), (0, 8), (-20, 30), (20, 30), (0, 40)]),
    level(16, "A quiet word", "chat", (0, -30, 0),
          "Marta: Whatever is up there, Ren, I'm proud of you. Press OK when you're ready.",
          props=[("Bench", (0, -26), (3, 0.6, 1), "plank")]),
    level(17, "The dam", "kill", (0, -42, 0),
          "Marta: The ridge path runs across the dam. They've gathered on the crest.",
          zombies=[(-30, -4), (-14, 0), (0, -8), (14, 0), (30, -4), (0, 22)], mines=[(-6, -24), (6, -24)]),
    level(18, "Under the ridge", "kill", (0, -40, 0),
          "Marta: The old mine tunnels come up right under the keep. Mind the dark.",
          zombies=[(-8, -10), (8, -10), (0, 6), (-10, 32), (10, 32), (0, 40)]),
    level(19, "The bell", "cutscene_end", (0, 10, 0),
          "Marta: Ring it, Ren.", cutscene=True),
]
