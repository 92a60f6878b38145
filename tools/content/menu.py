"""The main menu: the farm at dusk seen from the lane behind a canvas laid out for a 1280 x 720
reference screen. Nothing drawn reaches into the band the ad banner takes along the top (7 % of the
screen, at least 32 pixels: at most 70 canvas units at the resolutions the settings offer), so the
layout starts below TOP."""

import combat
from objects import binding, comp, obj, ref
from hud import rect, stretch, text, image

TOP = -84  # canvas units below the top edge where the layout starts
CHAPTERS = [("CHAPTER 1", "The Farm"), ("CHAPTER 2", "The Town"), ("CHAPTER 3", "The Quarry"),
            ("CHAPTER 4", "The Keep")]
WHITE = (1, 1, 1, 1)


def menu_op(operation, argument=None):
    return binding("menu", "MainMenuQualityController", operation, argument)


def show(object_id, active):
    return {"target": ref(object_id), "operation": "SetActive", "argument": active}


def button(object_id, name, parent, label, anchor, position, size, clicks, color, font=20, pivot=None,
           active=None):
    return [obj(object_id, name=name, parent=parent, active=active, components=[
                rect(anchor, pivot or (0.5, 0.5), size, position), image(color), comp("Button", on_click=clicks)]),
            obj(f"{object_id}Label", name="Label", parent=object_id, components=[stretch(), text(label, font, WHITE)])]


def label(object_id, name, parent, value, size, position, font, color=WHITE, alignment=4, anchor=(0.5, 0.5),
          pivot=None):
    return obj(object_id, name=name, parent=parent, components=[
        rect(anchor, pivot or anchor, size, position), text(value, font, color, alignment)])


def panel(object_id, name, parent, color=(0, 0, 0, 0.85)):
    return obj(object_id, name=name, parent=parent, active=False, components=[stretch(), image(color)])


def padlock(parent):
    """A padlock drawn from three rectangles: shackle sides, shackle top and the body."""
    return [
        obj(f"{parent}Shackle", name="Shackle", parent=parent, components=[
            rect((0.5, 0.5), (0.5, 0), (20, 14), (0, 2)), image((0.85, 0.8, 0.7, 1), False)]),
        obj(f"{parent}Hole", name="Hole", parent=f"{parent}Shackle", components=[
            rect((0.5, 0), (0.5, 0), (12, 10), (0, 0)), image((0.18, 0.18, 0.2, 1), False)]),
        obj(f"{parent}Body", name="Body", parent=parent, components=[
            rect((0.5, 0.5), (0.5, 1), (30, 22), (0, 2)), image((0.85, 0.7, 0.3, 1), False)]),
    ]


def chapter_card(index, kicker, title):
    card = f"chapter{index}"
    x = -375 + 250 * index
    out = [
        obj(card, name=f"Chapter{index}", parent="canvas", components=[
            rect((0.5, 0.5), (0.5, 0.5), (230, 170), (x, 10)), image((0.42, 0.13, 0.1, 0.92)),
            comp("Button", on_click=[menu_op("SelectChapter", index)]),
            comp("ChapterCard", chapter=index, menu=ref("menu", "MainMenuQualityController"),
                 lockBadge=ref(f"{card}Lock"), statusText=ref(f"{card}Status", "Text"),
                 progressBar=ref(f"{card}Progress", "Slider"), cardImage=ref(card, "Image"))]),
        label(f"{card}Label", "Label", card, kicker, (210, 24), (0, -12), 16, (0.95, 0.85, 0.7, 1),
              anchor=(0.5, 1)),
        label(f"{card}Title", "Title", card, title, (210, 40), (0, 18), 28),
        label(f"{card}Status", "Status", card, "", (210, 24), (0, -30), 17, (0.95, 0.92, 0.8, 1)),
        obj(f"{card}Progress", name="Progress", parent=card, components=[
            rect((0.5, 0), (0.5, 0), (190, 8), (0, 16)), image((0, 0, 0, 0.5), False),
            comp("Slider", interactable=False, min_value=0, max_value=1, value=0,
                 fill_rect=ref(f"{card}ProgressFill", "UiRect"))]),
        obj(f"{card}ProgressFill", name="Fill", parent=f"{card}Progress", components=[
            stretch(), image((0.95, 0.75, 0.3, 1), False)]),
        obj(f"{card}Lock", name="Lock", parent=card, active=False, components=[
            rect((1, 1), (1, 1), (44, 44), (-8, -8))]),
    ]
    return out + padlock(f"{card}Lock")


def canvas_objects():
    out = [
        obj("canvas", name="Canvas", layer=5, components=[
            comp("Canvas", scale_mode=1, reference_resolution=[1280, 720], match_width_or_height=0.5)]),
        # A light veil over the farm, so the white text reads on the sunset.
        obj("background", name="Background", parent="canvas", components=[
            stretch(), image((0.02, 0.02, 0.05, 0.25), False)]),
        obj("title", name="Title", parent="canvas", components=[
            rect((0.5, 1), (0.5, 1), (520, 64), (0, TOP - 6)), text("HOLLOWMARCH", 58, (1, 0.93, 0.82, 1))]),
        label("subtitle", "Subtitle", "canvas", "The dead walk the valley. Bring them home.", (520, 28),
              (0, TOP - 74), 20, (0.95, 0.85, 0.75, 1), anchor=(0.5, 1)),
        # The player's purse and experience, top left.
        obj("coinIcon", name="CoinIcon", parent="canvas", components=[
            rect((0, 1), (0, 1), (26, 26), (24, TOP - 5)), image((0.95, 0.78, 0.2, 1), False)]),
        obj("coins", name="CoinsText", parent="canvas", components=[
            rect((0, 1), (0, 1), (190, 36), (60, TOP)), text("0", 26, (1, 0.9, 0.45, 1), 3)]),
        label("xpCaption", "ExpCaption", "canvas", "LEVEL", (80, 30), (24, TOP - 44), 18, (0.85, 0.85, 0.85, 1),
              alignment=3, anchor=(0, 1)),
        obj("xpLevel", name="ExpLevelText", parent="canvas", components=[
            rect((0, 1), (0, 1), (120, 30), (108, TOP - 44)), text("1", 24, WHITE, 3)]),
        obj("xpSlider", name="XpSlider", parent="canvas", components=[
            rect((0, 1), (0, 1), (220, 10), (24, TOP - 84)), image((0.2, 0.2, 0.22, 0.9)),
            comp("Slider", interactable=False, min_value=0, max_value=1, value=0, fill_rect=ref("xpFill", "UiRect"))]),
        obj("xpFill", name="Fill", parent="xpSlider", components=[stretch(), image((0.9, 0.7, 0.2, 1), False)]),
    ]
    for index, (kicker, title) in enumerate(CHAPTERS):
        out += chapter_card(index, kicker, title)
    grey = (0.16, 0.17, 0.22, 0.92)
    out += button("settingsButton", "SettingsButton", "canvas", "Settings", (1, 1), (-24, TOP),
                  (150, 44), [show("settings", True)], grey, pivot=(1, 1))
    out += button("gunsButton", "GunStatsButton", "canvas", "Guns", (1, 1), (-24, TOP - 54), (150, 44),
                  [show("gunStats", True), menu_op("SetGunStats", 0)], grey, pivot=(1, 1))
    links = [("link0", "RateUsButton", "Rate us", "RateUs"), ("link1", "FacebookButton", "Facebook", "FaceBookButton"),
             ("link2", "YoutubeButton", "YouTube", "YoutubeButton"), ("link3", "MoreAppsButton", "More apps", "ShowMoreApps")]
    for n, (object_id, name, text_value, operation) in enumerate(links):
        out += button(object_id, name, "canvas", text_value, (0, 0), (20 + 140 * n, 20), (130, 40),
                      [menu_op(operation)], (0.12, 0.22, 0.32, 0.92), font=18, pivot=(0, 0))
    out += button("exitButton", "ExitButton", "canvas", "Exit", (1, 0), (-20, 20), (120, 40), [menu_op("Exit")],
                  (0.45, 0.1, 0.1, 0.92), pivot=(1, 0))
    out += [obj("moreGames", name="MoreGames", parent="canvas", active=False, components=[
                rect((0.5, 0), (0.5, 0), (120, 120), (0, 80)), image((0, 0, 0, 0.4)),
                comp("Button", on_click=[binding("moreGamesFeed", "jsonParsing", "ShowGame")])])]
    out += [obj(f"icon{n}", name=f"Icon{n + 1}", parent="moreGames", active=False if n else None,
                components=[stretch(), image(WHITE)]) for n in range(3)]
    return out


def settings_panel():
    out = [panel("settings", "SettingsPanel", "canvas"),
           label("settingsTitle", "Label", "settings", "Settings", (400, 50), (0, -100), 30, anchor=(0.5, 1))]
    rows = [("quality0", "HighQualitytings", "High quality", "SetHighQualitySettings", (-240, 120)),
            ("quality1", "MedQualitytings", "Medium quality", "SetMedQualitySettings", (0, 120)),
            ("quality2", "LowQualitytings", "Low quality", "SetLowQualitySettings", (240, 120)),
            ("res0", "HighResolutionButton", "Full resolution", "SetHighResolution", (-240, 50)),
            ("res1", "MediumResolutionButton", "Medium resolution", "SetMediumResolution", (0, 50)),
            ("res2", "LowResolutionButton", "Low resolution", "SetLowResolution", (240, 50))]
    for object_id, name, value, operation, position in rows:
        color = (0.2, 0.3, 0.2, 1) if object_id.startswith("quality") else (0.2, 0.2, 0.3, 1)
        out += button(object_id, name, "settings", value, (0.5, 0.5), position, (220, 44), [menu_op(operation)],
                      color, font=18)
    out += [obj("textureDropdown", name="TextureDetail", parent="settings", components=[
                comp("UiRect", size_delta=[300, 40], anchored_position=[0, -20]), image((0.9, 0.9, 0.9, 1)),
                comp("Dropdown", caption_text=ref("textureCaption", "Text"),
                     options=["Full textures", "Half textures", "Quarter textures", "Eighth textures"], value=0,
                     on_value_changed=[menu_op("OnResolutionChanged", ref("textureDropdown"))])]),
            obj("textureCaption", name="Caption", parent="textureDropdown", components=[
                stretch(), text("Full textures", 18, (0.1, 0.1, 0.1, 1))])]
    out += button("soundButton", "SoundButton", "settings", "Sound", (0.5, 0.5), (-120, -90), (220, 44),
                  [menu_op("ToggleSound")], (0.3, 0.3, 0.3, 1), font=18)
    out += button("resetButton", "ResetButton", "settings", "Reset game", (0.5, 0.5), (120, -90), (220, 44),
                  [menu_op("ResetGame")], (0.5, 0.15, 0.1, 1), font=18)
    out += button("settingsClose", "CloseButton", "settings", "Close", (0.5, 0.5), (0, -170), (160, 44),
                  [show("settings", False)], (0.3, 0.3, 0.3, 1), font=18)
    return out


def gun_panel():
    out = [panel("gunStats", "GunStatsPanel", "canvas")]
    guns = [("GlockButton", "Glock", 0), ("ShotgunButton", "Shotgun", 3), ("MP5Button", "MP5", 6),
            ("M4Button", "M4", 9), ("AK47Button", "AK-47", 12)]
    for n, (name, value, gun) in enumerate(guns):
        out += button(f"gun{n}", name, "gunStats", value, (0.5, 0.5), (-340 + 170 * n, 140), (160, 44),
                      [menu_op("SetGunStats", gun)], (0.25, 0.25, 0.2, 1), font=18)
    stats = [("damage", "Damage", "damage", 60), ("range", "Range", "range", 10), ("rds", "Rounds", "rounds", -40),
             ("headShot", "Head shot", "headshot", -90)]
    names = {"damage": "Damage", "range": "Range", "rds": "Rounds", "headShot": "Headshot"}
    for object_id, caption, _, y in stats:
        out += [obj(f"{object_id}Caption", name=f"{names[object_id]}Caption", parent="gunStats", components=[
                    comp("UiRect", size_delta=[200, 36], anchored_position=[-110, y]), text(caption, 22, WHITE, 5)]),
                obj(f"{object_id}Text", name=f"{names[object_id]}Value", parent="gunStats", components=[
                    comp("UiRect", size_delta=[200, 36], anchored_position=[110, y]), text("", 22, WHITE, 3)])]
    out += button("gunsClose", "CloseButton", "gunStats", "Close", (0.5, 0.5), (0, -170), (160, 44),
                  [show("gunStats", False)], (0.3, 0.3, 0.3, 1), font=18)
    return out


def small_panels():
    out = [panel("buyPanel", "BuyPanel", "canvas"),
           obj("buyTitle", name="Title", parent="buyPanel", components=[
               comp("UiRect", size_delta=[600, 40], anchored_position=[0, 90]),
               text("Collect this many coins to open the chapter", 22, WHITE)]),
           obj("priceText", name="PriceText", parent="buyPanel", components=[
               comp("UiRect", size_delta=[300, 50], anchored_position=[0, 30]), text("", 36, WHITE)])]
    out += button("buy", "BuyButton", "buyPanel", "Unlock", (0.5, 0.5), (-100, -50), (180, 50), [menu_op("buyButton")],
                  (0.2, 0.45, 0.2, 1))
    out += button("buyClose", "CloseButton", "buyPanel", "Close", (0.5, 0.5), (100, -50), (180, 50),
                  [show("buyPanel", False)], (0.3, 0.3, 0.3, 1))
    out += [panel("exitPanel", "ExitPanel", "canvas"),
            obj("exitQuestion", name="Question", parent="exitPanel", components=[
                comp("UiRect", size_delta=[600, 50], anchored_position=[0, 60]), text("Leave the game?", 30, WHITE)])]
    out += button("quit", "YesButton", "exitPanel", "Yes", (0.5, 0.5), (-100, -20), (180, 50), [menu_op("QuitGame")],
                  (0.5, 0.15, 0.1, 1))
    out += button("stay", "NoButton", "exitPanel", "No", (0.5, 0.5), (100, -20), (180, 50), [menu_op("not_Exit")],
                  (0.3, 0.3, 0.3, 1))
    out += [panel("houseAd", "HouseAdBanner", "canvas", (0, 0, 0, 0.9)),
            obj("houseAdPicture", name="Picture", parent="houseAd", components=[
                comp("UiRect", size_delta=[960, 540], anchored_position=[0, -20]), image(WHITE),
                comp("Button", on_click=[binding("houseAdFeed", "ChartboostManager", "GoToPlayStore")])])]
    out += button("houseAdClose", "CloseButton", "houseAd", "X", (1, 1), (-30, TOP + 6), (60, 60),
                  [binding("houseAdFeed", "ChartboostManager", "CloseChartBoost")], (0.3, 0.3, 0.3, 1), font=28,
                  pivot=(1, 1))
    out += [panel("loading", "Loading", "canvas", (0, 0, 0, 1)),
            obj("loadingLabel", name="Label", parent="loading", components=[stretch(), text("Loading...", 32, WHITE)])]
    return out


def backdrop_camera():
    # Standing in the lane at the yard gate, looking up it to the barn and the windmill.
    return obj("backdropCamera", name="BackdropCamera", tag="MainCamera", position=[-4, 2.2, -40],
               rotation=[-4, 24, 0], components=[
                   comp("Camera", field_of_view=55, near_clip=0.1, far_clip=500)])


def menu_scene():
    feeds = [
        obj("houseAdFeed", name="HouseAdFeed", parent="root", components=[comp(
            "ChartboostManager", serverlink="https://promo.hollowmarch.games/menu/house-ad.txt",
            ChartboostImageLink="https://promo.hollowmarch.games/menu/house-ad-1.png",
            ChartboostSecondImageLink="https://promo.hollowmarch.games/menu/house-ad-2.png",
            ChartboostImage=ref("houseAdPicture", "Image"), ChartboostBg=ref("houseAd"))]),
        obj("moreGamesFeed", name="MoreGamesFeed", parent="root", components=[comp(
            "jsonParsing", ServerUrlForLinks="https://promo.hollowmarch.games/menu/more-games.txt",
            GameImagesURLs=[f"https://promo.hollowmarch.games/menu/more-games-{n}.png" for n in (1, 2, 3)],
            GameImageArray=[ref(f"icon{n}", "Image") for n in range(3)], IconObject=ref("moreGames"))]),
        obj("menu", name="Menu", parent="root", components=[comp(
            "MainMenuQualityController", ExitPanel=ref("exitPanel"), coinsText=ref("coins", "Text"),
            expLevelText=ref("xpLevel", "Text"), xpValueSlider=ref("xpSlider", "Slider"), buypanel=ref("buyPanel"),
            reqired_coins=[0, 500, 1500, 3000], required_coin_text=ref("priceText", "Text"),
            damage=ref("damageText", "Text"), range=ref("rangeText", "Text"), rds=ref("rdsText", "Text"),
            headShot=ref("headShotText", "Text"), levelCards=[ref(f"chapter{n}") for n in range(4)], tickImages=[],
            loading=ref("loading"), cb=ref("houseAdFeed", "ChartboostManager"), jp=ref("moreGamesFeed", "jsonParsing"),
            environments=[{"template": "levels/places/farm.json"}])]),
    ]
    objects = [obj("root", name="MainMenu"), obj("ads", template="templates/ads.json"), backdrop_camera()]
    # The shop comes before the small panels, so the loading screen still covers everything.
    objects += canvas_objects() + settings_panel() + gun_panel() + combat.menu_objects(button, label, TOP)
    objects += small_panels() + feeds
    return {"comment": "The main menu over the farm at dusk. Its layout (chapter cards with their state, purse and "
                       "experience, settings, gun statistics, links, exit panel, house-ad banner, more-games strip) "
                       "is for a 1280 x 720 reference screen and stays below the ad banner; the promotion feeds' "
                       "addresses are docs/main-menu.md's. Made by tools/content/make_content.py.",
            "objects": objects}
