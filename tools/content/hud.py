"""The part every chapter scene shares: the player, the HUD with its panels, the dialogue window, the
pause menus, the ads and the screen fade. Level holders name several of these objects by id."""

from objects import binding, comp, obj, ref

WEAPON_NAMES = ["Fists", "Knife", "Grenade", "Glock_0", "Glock_1", "Glock_2", "ShotGun_0", "ShotGun_1",
                "ShotGun_2", "Mp5_0", "Mp5_1", "Mp5_2", "M4_0", "M4_1", "M4_2", "Ak47_0", "Ak47_1",
                "Ak47_2"]


def rect(anchor, pivot=None, size=(0, 0), position=(0, 0), anchor_max=None):
    fields = {"anchor_min": list(anchor), "anchor_max": list(anchor_max or anchor),
              "pivot": list(pivot or anchor), "size_delta": list(size)}
    if list(position) != [0, 0]:
        fields["anchored_position"] = list(position)
    return comp("UiRect", **fields)


def stretch():
    return comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 1], size_delta=[0, 0])


def text(value, size=24, color=(1, 1, 1, 1), alignment=4):
    return comp("Text", text=value, font_size=size, color=list(color), alignment=alignment,
                raycast_target=False)


def image(color, raycast=True):
    fields = {"color": list(color)}
    if not raycast:
        fields["raycast_target"] = False
    return comp("Image", **fields)


def button(object_id, parent, label, anchor, position, size, clicks, color=(0.16, 0.45, 0.22, 0.95),
           active=None):
    """A coloured button with its label as a child."""
    return [
        obj(object_id, parent=parent, active=active, components=[
            rect(anchor, (0.5, 0.5), size, position), image(color),
            comp("Button", on_click=clicks)]),
        obj(f"{object_id}Label", name="Label", parent=object_id,
            components=[stretch(), text(label, 26)]),
    ]


def panel(object_id, parent, title, color=(0, 0, 0, 0.75), active=False):
    # A backdrop over the whole screen that takes the pointer: what the HUD drew before it lies under
    # it and cannot be clicked through it.
    return [
        obj(object_id, parent=parent, active=active, components=[stretch(), image(color)]),
        obj(f"{object_id}Title", name="Title", parent=object_id,
            components=[rect((0.5, 0.5), (0.5, 0.5), (760, 80), (0, 160)), text(title, 46)]),
    ]


def highlight(owner):
    """The blinking frame the tutorial's trainer zone puts on a HUD piece (it switches the piece's
    animator on, and off when the player leaves), so its hint points at something a player sees. A
    frame the animator leaves lit goes by itself half a second on."""
    blink = {"name": "Blink", "length": 1.0, "loop": True, "curves": [{
        "path": "Highlight", "property": "active", "keys": [{"time": 0, "value": True}, {"time": 0.5, "value": False}]}]}
    animator = comp("Animator", clips=[blink], states=[{"name": "Blink", "clip": "Blink"}], defaultState="Blink")
    animator["enabled"] = False
    frame = obj(f"{owner}Highlight", name="Highlight", parent=owner, active=False, components=[
        comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 1], size_delta=[10, 10]),
        image((1, 0.85, 0.2, 0.45), False), comp("DisableUiAfterSomeTIme", timeToArrive=0.5)])
    return animator, frame


def hud_objects(chapter_scene, controls):
    """`controls`: more of the HUD's pieces, drawn with it under the panels."""
    ui = lambda op, arg=None: binding("dialogue", "UI_Controller", op, arg)
    gp = lambda op, arg=None: binding("hud", "GamePlayHud", op, arg)
    item_blink, item_frame = highlight("itemPanel")
    out = [
        obj("references", name="References", components=[comp(
            "PlayerReferences", player=ref("player"), pauseButton=ref("pauseButton"),
            ItemPanel=ref("itemPanel"), coinsText=ref("coinText", "Text"), uiController=ref("dialogue"),
            checkPointArrived=ref("checkPoint"), HeadShotImage=[ref("headShot")])]),
        obj("player", template="templates/player.json"),
        obj("ads", template="templates/ads.json"),
        obj("pauseMenu", name="PauseMenu", components=[comp("FPS_MainMenu1", useMainMenu=True)]),

        obj("canvas", name="Canvas", layer=5, components=[
            comp("Canvas", scale_mode=1, reference_resolution=[1280, 720], match_width_or_height=0.5)]),
        obj("zombieIcon", name="ZombieLabel", parent="canvas", components=[
            rect((0, 1), (0, 1), (160, 28), (24, -84)), text("ZOMBIES", 20, (0.85, 0.9, 0.8, 1), 3)]),
        obj("zombieText", name="ZombieText", parent="canvas", components=[
            rect((0, 1), (0, 1), (120, 44), (24, -112)), text("0", 40, (0.9, 1, 0.85, 1), 3)]),
        # The share of the level's zombies still standing, with its caption: a bare red bar read as
        # an error. A level that counts no kills removes the panel, caption and all.
        obj("wavePanel", name="WavePanel", parent="canvas", components=[rect((0.5, 1), (0.5, 1), (360, 40), (0, -70))]),
        obj("waveCaption", name="Caption", parent="wavePanel", components=[
            comp("UiRect", anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, 20]),
            text("ZOMBIES LEFT", 16, (0.85, 0.9, 0.8, 1))]),
        obj("waveTrack", name="Track", parent="wavePanel", components=[
            comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 0], pivot=[0.5, 0], size_delta=[0, 18]),
            image((0, 0, 0, 0.55), False)]),
        obj("waveFill", name="Fill", parent="wavePanel", components=[
            comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 0.45], size_delta=[0, 0]),
            image((0.7, 0.12, 0.1, 0.95), False)]),
        obj("waveSlider", name="WaveSlider", parent="wavePanel", components=[
            comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 0], pivot=[0.5, 0], size_delta=[0, 18]),
            comp("Slider", interactable=False, value=1, fill_rect=ref("waveFill"))]),
        obj("coinIcon", name="CoinIcon", parent="canvas", components=[
            rect((1, 1), (1, 1), (34, 34), (-150, -88)), image((0.95, 0.78, 0.2, 1), False)]),
        obj("coinText", name="CoinText", parent="canvas", components=[
            rect((1, 1), (1, 1), (110, 40), (-24, -84)), text("0", 32, (1, 0.9, 0.4, 1), 5)]),
        obj("reticle", name="Reticle", parent="canvas", components=[
            rect((0.5, 0.5), (0.5, 0.5), (8, 8)), image((1, 1, 1, 0.9), False)]),
        # The player's health (bottom left) and rounds (bottom right), just above the dialogue window
        # so that neither meets it on a narrow screen.
        obj("status", name="PlayerStatus", parent="canvas", components=[
            stretch(), comp("PlayerStatusReadout", healthBar=ref("healthSlider", "Slider"),
                            healthText=ref("healthNumber", "Text"), ammoText=ref("ammoText", "Text"))]),
        obj("healthLabel", name="HealthLabel", parent="status", components=[
            rect((0, 0), (0, 0), (96, 28), (24, 156)), text("HEALTH", 20, (0.85, 0.9, 0.8, 1), 3)]),
        obj("healthNumber", name="HealthNumber", parent="status", components=[
            rect((0, 0), (0, 0), (80, 32), (122, 154)), text("100", 28, (1, 1, 1, 1), 3)]),
        obj("healthBar", name="HealthBar", parent="status", components=[
            rect((0, 0), (0, 0), (220, 14), (24, 134)), image((0, 0, 0, 0.55), False)]),
        obj("healthFill", name="Fill", parent="healthBar", components=[
            stretch(), image((0.45, 0.8, 0.35, 0.95), False)]),
        obj("healthSlider", name="Slider", parent="healthBar", components=[
            stretch(), comp("Slider", interactable=False, value=1, fill_rect=ref("healthFill"))]),
        obj("ammoText", name="AmmoText", parent="status", components=[
            rect((1, 0), (1, 0), (220, 48), (-24, 132)), text("", 38, (1, 0.95, 0.8, 1), 5)]),
        # Below the reticle while the use action would reach a pickup.
        obj("usePrompt", name="UsePrompt", parent="canvas", components=[
            stretch(), comp("UsePrompt", prompt=ref("usePromptText"))]),
        obj("usePromptText", name="Text", parent="usePrompt", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (220, 40), (0, -70)), image((0, 0, 0, 0.5), False)]),
        obj("usePromptLabel", name="Label", parent="usePromptText", components=[
            stretch(), text("E  PICK UP", 24, (1, 0.95, 0.7, 1))]),
        obj("headShot", name="HeadShot", parent="canvas", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (400, 60), (0, 120)), text("HEAD SHOT", 40, (1, 0.3, 0.2, 1)),
            comp("EnableDisableHeadShot")]),
        obj("checkPoint", name="CheckPoint", parent="canvas", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (500, 60), (0, 180)), text("CHECKPOINT", 36, (0.5, 1, 0.6, 1))]),
        # The item panel is laid out in the canvas through this holder, so it spans the canvas too.
        obj("controls", name="Controls", parent="canvas", components=[stretch()]),
        obj("itemPanel", name="ItemPanel", parent="controls", components=[
            rect((0, 1), (0, 1), (420, 30), (24, -166)), image((0, 0, 0, 0.4), False), item_blink]),
        obj("itemLabel", name="Label", parent="itemPanel", components=[
            comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 1], size_delta=[-16, 0]),
            text("E use   G grenade   Q next weapon   R reload", 18, alignment=3)]),
        item_frame,
    ]
    out += button("pauseButton", "canvas", "II", (1, 1), (-40, -166), (56, 56), [ui("Pause")],
                  color=(0.1, 0.1, 0.1, 0.7))
    pause_blink, pause_frame = highlight("pauseButton")
    out[-2]["components"].append(pause_blink)
    out.append(pause_frame)
    # The aiming tutorial's pop-up, which holds the game still until its close sign is pressed. The
    # sign closes the pop-up, so it stands on it and shows with it; the HUD hides it from level 1 on.
    out += [
        obj("tutorialText", name="TutorialText", parent="canvas", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (900, 120), (0, -160)),
            image((0, 0, 0, 0.6)),
        ]),
        obj("tutorialLabel", name="Label", parent="tutorialText", components=[
            comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 1], pivot=[0, 0.5], size_delta=[-120, -16],
                 anchored_position=[20, 0]),
            text("Aim with the right mouse button, fire with the left. Click X to go on.", 26)]),
    ]
    out += button("crossSign", "tutorialText", "X", (1, 0.5), (-50, 0), (56, 56), [gp("Cross")],
                  color=(0.6, 0.15, 0.1, 0.85))
    out[-2]["name"] = "CloseTutorial"
    out += [
        obj("aimImage", name="AimHint", parent="canvas", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (120, 120)), image((1, 1, 1, 0.25), False)]),
    ]
    # The coin that flies to the coin counter when a coin trigger pays.
    out += [
        obj("coinFlyer", name="CoinFlyer", parent="canvas", components=[
            rect((0, 0), (0.5, 0.5), (28, 28), (-100, -100)), image((1, 0.85, 0.25, 1), False),
            comp("MoveUiElemetToCorners", targetPosition=ref("coinIcon"), timeToArrive=0.6,
                 goldBarImages=ref("coinIcon"))]),
        obj("distance", name="DistanceToGoal", parent="canvas", components=[
            rect((0.5, 1), (0.5, 1), (200, 28), (0, -116)), text("", 22, (0.6, 1, 0.7, 1)),
            comp("DistanceIdentifier", DestinationPoint=False)]),
    ]
    # The tutorial's hints (level 0): the trainer's, the swipe hints and their text. Nothing else
    # hides the trainer's hint and the swipe text once shown, so they go by themselves after a while;
    # the trainer's stays narrow enough to clear the swipe text on a 4:3 screen.
    out += [
        obj("trainerHint", name="TrainerHint", parent="canvas", active=False, components=[
            rect((0, 1), (0, 1), (300, 64), (24, -208)), image((0.1, 0.3, 0.6, 0.7), False),
            comp("DisableUiAfterSomeTIme", timeToArrive=12)]),
        # Two lines, each on its own: a text keeps to one line. The trainer blinks what they name.
        obj("trainerHintText", name="Text", parent="trainerHint", components=[
            comp("UiRect", anchor_min=[0, 0.5], anchor_max=[1, 1], size_delta=[-12, 0]),
            text("The blinking II pauses the game", 18)]),
        obj("trainerHintKeys", name="Keys", parent="trainerHint", components=[
            comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 0.5], size_delta=[-12, 0]),
            text("The bar above lists your keys", 18)]),
        obj("swipeText", name="SwipeText", parent="canvas", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (440, 60), (0, 120)), image((0, 0, 0, 0.5), False),
            comp("DisableUiAfterSomeTIme", timeToArrive=8)]),
        obj("swipeTextLabel", name="Text", parent="swipeText", components=[
            stretch(), text("A zombie! Look around with the mouse to find it.", 22)]),
        obj("swipeRight", name="SwipeRight", parent="canvas", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (240, 50), (220, 40)), text("turn right  >>", 30, (1, 0.9, 0.4, 1))]),
        obj("swipeLeft", name="SwipeLeft", parent="canvas", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (240, 50), (-220, 40)), text("<<  turn back", 30, (1, 0.9, 0.4, 1))]),
        obj("trackpad", name="Trackpad", parent="canvas", active=False, components=[
            rect((1, 0), (1, 0), (180, 120), (-40, 160)), image((1, 1, 1, 0.15), False)]),
    ]
    # The dialogue window at the bottom of the screen. The UI controller fires the window's
    # "AnimTrigger" when a line opens and when it closes: the animator shows the backing and its OK
    # button while a line is up, and lets the backing go after a while should a close be missed, so
    # an empty box never stays on the screen. The typewriter must not slow the game: enabled again
    # with the HUD after a cutscene, it would hold the game at a fiftieth of its speed.
    back = lambda shown: {"path": "Back", "property": "active", "keys": [
        {"time": 0, "value": shown}] + ([{"time": 4.0, "value": False}] if shown else [])}
    out += [
        obj("chatWindow", name="ChatWindow", parent="canvas", components=[
            rect((0.5, 0), (0.5, 0), (900, 100), (0, 20)),
            comp("Animator", parameters=[{"name": "AnimTrigger", "kind": "trigger"}],
                 clips=[{"name": "Hidden", "length": 0.1, "loop": False, "curves": [back(False)]},
                        {"name": "Shown", "length": 4.0, "loop": False, "curves": [back(True)]}],
                 states=[{"name": "Hidden", "clip": "Hidden"}, {"name": "Shown", "clip": "Shown"}],
                 transitions=[{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "AnimTrigger", "mode": "if"}]},
                              {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "AnimTrigger", "mode": "if"}]}],
                 defaultState="Hidden")]),
        obj("chatBack", name="Back", parent="chatWindow", components=[
            stretch(), image((0.02, 0.04, 0.03, 0.78), False)]),
        # The typewriter writes into the Text on its own object.
        obj("chat", name="Line", parent="chatWindow", components=[
            comp("UiRect", anchor_min=[0, 0], anchor_max=[1, 1], pivot=[0, 0.5], size_delta=[-130, -16],
                 anchored_position=[20, 0]),
            text("", 24, (0.95, 0.95, 0.88, 1), 3),
            comp("TypewritterEffectNew", panel=ref("chatWindow"), m_characterInterval=0.015,
                 timeScaleFlag=False)]),
    ]
    out += button("chatClose", "chatBack", "OK", (1, 0.5), (-50, 0), (64, 44),
                  [ui("HideChatWindow"), ui("CheckLevelCompleteOnFinishChat")])
    out += [
        obj("weaponPicked", name="WeaponPicked", parent="canvas", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (360, 110), (0, 200)), image((0, 0, 0, 0.5), False)]),
    ]
    for number, name in enumerate(WEAPON_NAMES):
        out.append(obj(f"weaponImage{number}", name=name, parent="weaponPicked", active=False, components=[
            stretch(), comp("Image", color=[1, 1, 1, 0.0], raycast_target=False)]))
        out.append(obj(f"weaponImage{number}Label", name="Label", parent=f"weaponImage{number}",
                       components=[stretch(), text(name.replace("_", " "), 34)]))
    out += controls
    # The panels, over everything above.
    out += panel("pausePanel", "canvas", "PAUSED")
    out += button("resume", "pausePanel", "RESUME", (0.5, 0.5), (0, 40), (300, 70), [ui("Resume")])
    out += button("restart", "pausePanel", "RESTART", (0.5, 0.5), (0, -50), (300, 70), [ui("Restart")])
    out += button("home", "pausePanel", "MAIN MENU", (0.5, 0.5), (0, -140), (300, 70),
                  [ui("Home", "MainMenu")], color=(0.45, 0.2, 0.15, 0.95))
    out += rate_card()
    out += panel("levelFailed", "canvas", "YOU DIED", color=(0.25, 0, 0, 0.78))
    out += button("failedRestart", "levelFailed", "TRY AGAIN", (0.5, 0.5), (0, 20), (300, 70),
                  [binding("player", "PlayerVitals", "RestartMap")])
    out += button("failedHome", "levelFailed", "MAIN MENU", (0.5, 0.5), (0, -70), (300, 70),
                  [ui("Home", "MainMenu")], color=(0.45, 0.2, 0.15, 0.95))
    out += panel("wasted", "canvas", "WASTED", color=(0.3, 0, 0, 0.5))
    out += panel("continuePanel", "canvas", "Continue for 100 coins?")
    out += [obj("wastedText", name="WastedText", parent="continuePanel", components=[
        rect((0.5, 0.5), (0.5, 0.5), (700, 50), (0, 90)), text("", 28, (1, 0.8, 0.5, 1))])]
    out += button("continueBuy", "continuePanel", "CONTINUE", (0.5, 0.5), (0, 0), (300, 70),
                  [gp("ResumeFreePlayMode", 100), binding("player", "PlayerVitals", "Revive")])
    out += panel("levelComplete", "canvas", "CHAPTER COMPLETE", color=(0, 0.1, 0.05, 0.8))
    out += button("next", "levelComplete", "CONTINUE", (0.5, 0.5), (0, 0), (320, 80), [gp("next")])
    out += panel("endTheme", "canvas", "THE END", color=(0, 0, 0, 0.85))
    out += [obj("endLine", name="Line", parent="endTheme", components=[
        rect((0.5, 0.5), (0.5, 0.5), (1000, 80), (0, 60)),
        text("The march is quiet again. Thank you for playing.", 30, (0.9, 0.85, 0.7, 1))])]
    out += [
        obj("fadeCanvas", name="ScreenFade", layer=5, components=[
            comp("Canvas", sort_order=100),
            comp("ScreenFade", overlay=ref("fadeOverlay"), levelFailedPanel=ref("levelFailed"))]),
        obj("fadeOverlay", name="Overlay", parent="fadeCanvas", layer=5, components=[
            stretch(), image((0, 0, 0, 1), False)]),
        obj("dialogue", name="Dialogue", components=[comp(
            "UI_Controller", typewritterEffect=ref("chat"), coinText=ref("coinText", "Text"),
            Pausepanel=ref("pausePanel"), chatCloseButton=ref("chatClose"), weaponPickedPanel=ref("weaponPicked"),
            weaponImages=[ref(f"weaponImage{n}", "Image") for n in range(len(WEAPON_NAMES))])]),
    ]
    return out


def rate_card():
    """The rate prompt the level start shows from level 5 until the player rates. The game goes on
    behind it, so it is a card at the left edge that leaves the level in view, not a dimmer over it.
    It lies over the pause panel, so a player who pauses to free the pointer can still answer it.
    RATE also puts the card away: the store page has opened, asking again at once would nag."""
    gp = lambda op: binding("hud", "GamePlayHud", op)
    out = [
        obj("ratePanel", name="RatePanel", parent="canvas", active=False, components=[
            rect((0, 0.5), (0, 0.5), (380, 150), (24, 0)), image((0.04, 0.07, 0.05, 0.88))]),
        obj("rateTitle", name="Title", parent="ratePanel", components=[
            rect((0.5, 1), (0.5, 1), (360, 40), (0, -10)), text("Enjoying Hollowmarch?", 28)]),
        obj("rateLine", name="Line", parent="ratePanel", components=[
            rect((0.5, 1), (0.5, 1), (360, 28), (0, -50)), text("Rate us in the store.", 20, (0.85, 0.9, 0.8, 1))]),
    ]
    out += button("rateYes", "ratePanel", "RATE", (0.5, 0), (-92, 38), (164, 52), [gp("RateUs"), gp("Later")])
    out += button("rateLater", "ratePanel", "LATER", (0.5, 0), (92, 38), (164, 52), [gp("Later")],
                  color=(0.35, 0.35, 0.35, 0.95))
    return out


def hud_component(environments, levels):
    return obj("hud", name="Hud", components=[comp(
        "GamePlayHud", UI=ref("canvas"), controlles=ref("controls"), cross_sign=ref("crossSign"),
        levelcompletes=ref("levelComplete"), rateuspanel=ref("ratePanel"), wasted=ref("wasted"),
        wastedText=ref("wastedText"), freePlayModeLevelFail=ref("continuePanel"), rateUs=ref("ratePanel"),
        Totutrial_Text=ref("tutorialText"), aimnate_image=ref("aimImage"), rectile_size=ref("reticle"),
        fadeInFadeOutCanvas=ref("flash"), Environments=environments, Levels=levels)])


def flash_template(parent):
    """The short dark blink the HUD clones at every fade; it switches itself off after a second."""
    return [
        obj("flash", name="Flash", parent=parent, layer=5, components=[
            comp("Canvas", sort_order=90), comp("DisableUiAfterSomeTIme", timeToArrive=1)]),
        obj("flashImage", name="Image", parent="flash", layer=5, components=[
            stretch(), image((0, 0, 0, 0.45), False)]),
    ]
