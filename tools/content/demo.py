"""The demonstration scenes for testers: "FxDemo", the effect menu `FX` (its "Next" button in the
top-left corner steps through six effects over a drum), and "AdsDemo", the ad driver
`TestSceneAdsCalling` (SHOW AD asks the ad rotation for an ad, PLAY goes on to the game)."""

from hud import button, rect, text
from objects import binding, comp, obj, ref
from world import textured_block


def _looping(**fields):
    base = {"playOnAwake": True, "looping": True, "shape": 1, "shapeRadius": 0.3}
    base.update(fields)
    return comp("ParticleSystem", **base)


SMOKE = {"asset": "textures/smoke.png"}

# What the menu steps through, in its order: (name, what the label says, the particle systems).
EFFECTS = [
    ("Fire", "Fire", [
        _looping(duration=1, rateOverTime=45, startLifetime=0.9, startSpeed=1.6, startSize=0.6,
                 startColor=[1.0, 0.5, 0.15, 0.9], gravityModifier=-0.25, maxParticles=60, additive=True,
                 endSizeScale=0.3, texture=SMOKE)]),
    ("Smoke", "Smoke", [
        _looping(duration=2, rateOverTime=12, startLifetime=4, startSpeed=0.8, startSize=0.9,
                 startColor=[0.35, 0.34, 0.33, 0.6], gravityModifier=-0.08, maxParticles=60, endSizeScale=4,
                 texture=SMOKE)]),
    ("Sparks", "Sparks: a bullet on steel", [
        _looping(duration=0.5, rateOverTime=0, burstCount=24, startLifetime=0.45, startSpeed=4, startSize=0.07,
                 startColor=[1.0, 0.85, 0.4, 1], gravityModifier=1.2, shape=2, shapeAngle=45, shapeRadius=0.02,
                 maxParticles=60, additive=True, stretch=0.06)]),
    ("Blood", "Blood: a hit on flesh", [
        _looping(duration=0.7, rateOverTime=0, burstCount=20, startLifetime=0.6, startSpeed=2.6, startSize=0.08,
                 startColor=[0.5, 0.02, 0.02, 1], gravityModifier=1.0, shape=2, shapeAngle=35, shapeRadius=0.02,
                 maxParticles=40, stretch=0.03, endSizeScale=0.6)]),
    ("Dust", "Dust: a shot in the dirt", [
        _looping(duration=1, rateOverTime=0, burstCount=8, startLifetime=1, startSpeed=0.9, startSize=0.25,
                 startColor=[0.55, 0.52, 0.48, 0.7], gravityModifier=0.05, shape=2, shapeAngle=25,
                 maxParticles=24, endSizeScale=3, texture=SMOKE)]),
    ("Blast", "Blast: a mine going off", [
        _looping(duration=1.5, rateOverTime=0, burstCount=40, startLifetime=0.8, startSpeed=3.5, startSize=1.0,
                 startColor=[1.0, 0.55, 0.2, 1], maxParticles=80, additive=True, endSizeScale=2.2, texture=SMOKE),
        _looping(duration=1.5, rateOverTime=0, burstCount=10, startLifetime=1.5, startSpeed=0.6, startSize=1.4,
                 startColor=[0.3, 0.29, 0.28, 0.85], gravityModifier=-0.12, shapeRadius=0.6, maxParticles=20,
                 endSizeScale=3.5, texture=SMOKE)]),
]


def _stage(out):
    """A camera over a patch of dirt at dusk, wide enough that its edges stay in the fog."""
    out += [
        obj("camera", name="Main Camera", tag="MainCamera", position=[0, 1.7, -4], rotation=[8, 0, 0],
            components=[comp("Camera", clear_mode=0, far_clip=200), comp("AudioListener")]),
        obj("sun", name="Sun", rotation=[35, -30, 0], components=[
            comp("Light", type=0, color=[1, 0.85, 0.7], intensity=1.0)]),
        obj("settings", name="Render Settings", components=[comp(
            "RenderSettings", ambient_color=[0.32, 0.32, 0.4], fog=True, fog_color=[0.3, 0.27, 0.32],
            fog_density=0.05, skybox_color=[0.1, 0.12, 0.2], sky_horizon_color=[0.3, 0.27, 0.32])]),
        textured_block("ground", None, [0, -0.5, 10], [80, 1, 80], "mud", name="Ground", collider=False, tile=4.0),
        obj("drum", name="Drum", position=[0, 0, 0], template="templates/props/barrel.json"),
        obj("canvas", name="Canvas", layer=5, components=[
            comp("Canvas", scale_mode=1, reference_resolution=[1280, 720], match_width_or_height=0.5)]),
    ]
    return out


def fx_scene():
    """"FxDemo": the effect menu's "Next" (top-left) steps through six effects over a drum. No ads
    here: the ad banner along the top would cover the menu's button."""
    out = _stage([])
    out.append(obj("effects", name="Effects", position=[0, 1.0, 0]))
    for number, (name, label, systems) in enumerate(EFFECTS):
        effect = f"fx{name}"
        # Inactive until the menu shows it, so only one plays at a time; its name shows with it.
        out.append(obj(effect, name=name, parent="effects", active=False, components=systems[:1]))
        for n, system in enumerate(systems[1:]):
            out.append(obj(f"{effect}{n}", name=f"{name}{n + 1}", parent=effect, components=[system]))
        out.append(obj(f"{effect}Canvas", name="LabelCanvas", parent=effect, layer=5, components=[
            comp("Canvas", scale_mode=1, reference_resolution=[1280, 720], match_width_or_height=0.5)]))
        out.append(obj(f"{effect}Label", name="Label", parent=f"{effect}Canvas", layer=5, components=[
            rect((0.5, 0), (0.5, 0), (800, 50), (0, 80)), text(f"{label}   ({number + 1} of {len(EFFECTS)})", 32)]))
    out.append(obj("menu", name="EffectMenu", components=[
        comp("FX", fx=[ref(f"fx{name}") for name, _, _ in EFFECTS])]))
    out.append(obj("hint", name="Hint", parent="canvas", components=[
        rect((0, 1), (0, 1), (520, 40), (180, -32)), text("<  Next shows the next effect", 24, (0.85, 0.9, 0.8, 1), 3)]))
    return {"comment": "The effects demonstration: the effect menu FX over six effects. Made by "
                       "tools/content/make_content.py.", "objects": out}


def ads_scene():
    """"AdsDemo": the ad driver. SHOW AD asks the ad rotation for an ad (the interstitial and the
    video take turns to go first); PLAY goes on to the game."""
    out = _stage([])
    out.append(obj("ads", template="templates/ads.json"))
    driver = lambda op: binding("adsDriver", "TestSceneAdsCalling", op)
    out.append(obj("adsDriver", name="AdsDriver", components=[comp("TestSceneAdsCalling")]))
    out.append(obj("title", name="Title", parent="canvas", components=[
        rect((0.5, 0.5), (0.5, 0.5), (1000, 60), (0, 200)), text("Ad test", 44)]))
    out.append(obj("line", name="Line", parent="canvas", components=[
        rect((0.5, 0.5), (0.5, 0.5), (1000, 70), (0, 130)),
        text("SHOW AD asks the rotation for an ad: the interstitial and the video take turns to go first. "
             "PLAY goes on to the game.", 24, (0.85, 0.9, 0.8, 1))]))
    out += button("showAd", "canvas", "SHOW AD", (0.5, 0.5), (-160, -200), (280, 72), [driver("ShowAds")],
                  color=(0.2, 0.3, 0.55, 0.95))
    out += button("play", "canvas", "PLAY", (0.5, 0.5), (160, -200), (280, 72), [driver("GoToNextScene")])
    return {"comment": "The ads demonstration: the ad driver TestSceneAdsCalling with its two buttons. Made by "
                       "tools/content/make_content.py.", "objects": out}
