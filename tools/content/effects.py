"""What a chapter scene carries for the eyes and ears beside its levels: the chapter's theme, the end
theme on the end panel (its track replaces the chapter's while the panel shows), the effects a shot
leaves where it lands and the pool of bullet holes."""

from objects import comp, obj, ref

MUSIC_VOLUME = 0.35


def music(object_id, clip, parent=None):
    return obj(object_id, name="Music", parent=parent, components=[
        comp("AudioSource", clip={"asset": clip}, loop=True, volume=MUSIC_VOLUME, playOnAwake=False),
        comp("MusicTrack")])


def _burst(**fields):
    base = {"playOnAwake": False, "looping": False, "rateOverTime": 0, "shape": 2, "shapeRadius": 0.02}
    base.update(fields)
    return comp("ParticleSystem", **base)


# The looks the hit effects copy: a spray of blood, hot sparks with streaks, and grey dust that spreads.
IMPACT_LOOKS = {
    "blood": _burst(duration=0.6, burstCount=18, startLifetime=0.6, startSpeed=2.4, startSize=0.07,
                    startColor=[0.5, 0.02, 0.02, 1], gravityModifier=1.0, shapeAngle=35, maxParticles=24,
                    stretch=0.03, endSizeScale=0.6),
    "sparks": _burst(duration=0.4, burstCount=12, startLifetime=0.3, startSpeed=5.0, startSize=0.03,
                     startColor=[1.0, 0.85, 0.4, 1], gravityModifier=1.2, shapeAngle=45, maxParticles=16,
                     additive=True, stretch=0.04),
    "dust": _burst(duration=0.9, burstCount=6, startLifetime=0.9, startSpeed=0.8, startSize=0.18,
                   startColor=[0.55, 0.52, 0.48, 0.7], gravityModifier=0.05, shapeAngle=25, maxParticles=8,
                   endSizeScale=3, texture={"asset": "textures/smoke.png"}),
}


def impact_objects():
    out = [obj("impactLooks", name="ImpactLooks", active=False)]
    for key, system in IMPACT_LOOKS.items():
        out.append(obj(f"impact_{key}", name=key.capitalize(), parent="impactLooks", components=[system]))
    out.append(obj("impacts", name="ImpactEffects", components=[comp(
        "ImpactEffects", blood=ref("impact_blood"), sparks=ref("impact_sparks"), dust=ref("impact_dust"),
        hardSounds=[{"asset": "sounds/hit_wall_1.wav"}, {"asset": "sounds/hit_wall_2.wav"}], copies=6)]))
    return out


def menu_objects():
    return [music("music", "sounds/music_menu.wav")]


def chapter_objects(number):
    """For chapter `number` (1 to 4)."""
    return [music("music", f"sounds/music_chapter_{number}.wav"),
            music("endMusic", "sounds/music_end.wav", parent="endTheme"),
            *impact_objects(),
            obj("bulletHoles", name="BulletHoles", components=[comp("DecalPool", capacity=128)])]
