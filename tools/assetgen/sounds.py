"""Every sound of the game, synthesised: guns, reloads, melee, hits, creatures, footsteps, pickups,
UI, stings, ambient loops and music. Mono, 22.05 kHz, 16-bit."""

from . import synth as s
from .rng import Rng, seed_of


def _rng(name):
    return Rng(seed_of(name))


# ---- weapons -----------------------------------------------------------------------------------

def gunshot(name, body_hz, crack, length, tail, thump):
    """A crack of bright noise, a low thump and a dark tail that stands for the echo."""
    rng = _rng(name)
    crack_part = s.envelope(s.highpass(s.noise(rng, 0.08), 1500), 0.0005, 0.012 * crack)
    blast = s.envelope(s.lowpass(s.noise(rng, length), body_hz * 8), 0.001, length * 0.18)
    low = s.envelope(s.tone(body_hz, 0.3, sweep_to=body_hz * 0.5), 0.002, 0.06 * thump)
    echo = s.envelope(s.lowpass(s.noise(rng, tail), 700), 0.02, tail * 0.25)
    return s.normalize(s.soft_clip(s.mix((crack_part, 0.9, 0), (blast, 1.0, 0), (low, 0.9 * thump, 0),
                                          (echo, 0.25, 0.03)), 1.6))


def click(rng, pitch, length=0.03, gain=1.0):
    """A mechanical click: a resonant tick of noise."""
    return [v * gain for v in s.envelope(s.bandpass(s.noise(rng, length), pitch, 6), 0.0005, length * 0.2)]


def mechanism(name, events, length):
    """Clicks, slides and knocks at given times: (start s, kind, pitch Hz)."""
    rng = _rng(name)
    layers = []
    for start, kind, pitch in events:
        if kind == "click":
            layers.append((click(rng, pitch), 0.8, start))
        elif kind == "slide":
            layers.append((s.envelope(s.bandpass(s.noise(rng, 0.12), lambda i, p=pitch: p * (1 + i / 2600), 3),
                                      0.02, 0.05), 0.5, start))
        elif kind == "knock":
            layers.append((s.envelope(s.lowpass(s.noise(rng, 0.08), pitch), 0.001, 0.015), 1.0, start))
    layers.append((s.silence(length), 0, 0))
    return s.normalize(s.mix(*layers), 0.7)


def bow_shot(name):
    rng = _rng(name)
    twang = s.envelope(s.tone(110, 0.4, "triangle", sweep_to=95, vibrato=(9, 0.01)), 0.001, 0.08)
    whoosh = s.envelope(s.bandpass(s.noise(rng, 0.35), lambda i: 2500 - i * 0.2, 1.5), 0.05, 0.1)
    return s.normalize(s.mix((twang, 0.8, 0), (whoosh, 0.5, 0.02)))


def swing(name, pitch=900, length=0.25):
    rng = _rng(name)
    sweep = s.bandpass(s.noise(rng, length), lambda i: pitch * (0.6 + 1.2 * i / (length * s.RATE)), 2.5)
    return s.normalize(s.fade(sweep, length * 0.5, length * 0.4), 0.6)


def explosion(name):
    rng = _rng(name)
    boom = s.envelope(s.lowpass(s.noise(rng, 2.2), lambda i: 2500 * (1 - i / 48510) + 120), 0.004, 0.45)
    sub = s.envelope(s.tone(55, 1.2, sweep_to=30), 0.003, 0.3)
    debris = s.envelope(s.highpass(s.noise(rng, 1.6), 2500), 0.2, 0.4)
    return s.normalize(s.soft_clip(s.mix((boom, 1.0, 0), (sub, 0.8, 0), (debris, 0.08, 0.15)), 2.0))


# ---- hits --------------------------------------------------------------------------------------

def flesh_hit(name):
    rng = _rng(name)
    thud = s.envelope(s.lowpass(s.noise(rng, 0.2), 500), 0.001, 0.03)
    squelch = s.envelope(s.bandpass(s.noise(rng, 0.18), lambda i: 900 - i * 0.15, 4), 0.005, 0.05)
    return s.normalize(s.mix((thud, 1.0, 0), (squelch, 0.6, 0.01)), 0.8)


def wall_hit(name):
    rng = _rng(name)
    crack = s.envelope(s.highpass(s.noise(rng, 0.05), 3000), 0.0003, 0.006)
    chips = s.envelope(s.bandpass(s.noise(rng, 0.25), 2200, 1.5), 0.001, 0.05)
    ring = s.envelope(s.tone(rng.uniform(2400, 3200), 0.15), 0.001, 0.02)
    return s.normalize(s.mix((crack, 1.0, 0), (chips, 0.6, 0.005), (ring, 0.15, 0)), 0.8)


def head_shot(name):
    rng = _rng(name)
    crunch = s.envelope(s.bandpass(s.noise(rng, 0.3), 1400, 1.2), 0.001, 0.04)
    pop = s.envelope(s.tone(180, 0.2, sweep_to=60), 0.001, 0.04)
    splat = s.envelope(s.lowpass(s.noise(rng, 0.4), 900), 0.01, 0.1)
    ding = s.envelope(s.tone(1760, 0.4), 0.001, 0.12)
    return s.normalize(s.mix((crunch, 1.0, 0), (pop, 0.8, 0), (splat, 0.5, 0.03), (ding, 0.15, 0.02)))


# ---- creatures ---------------------------------------------------------------------------------

def voice(name, pitch, length, formants, rasp=0.4, glide=0.8, wobble=(5, 0.03)):
    """A throat: a buzzing source through formant filters, with breath noise; pitch glides by `glide`."""
    rng = _rng(name)
    source = s.tone(pitch, length, "saw", sweep_to=pitch * glide, vibrato=wobble)
    breath = s.noise(rng, length)
    raw = [a + rasp * b for a, b in zip(source, breath)]
    shaped = s.mix(*[(s.bandpass(raw, f, q), g, 0) for f, q, g in formants])
    return s.normalize(s.fade(s.soft_clip(s.normalize(shaped, 1.0), 1.3), length * 0.15, length * 0.35), 0.8)


def groan(name, pitch, length):
    return voice(name, pitch, length, [(520, 3, 1.0), (1100, 4, 0.5), (2400, 5, 0.2)], 0.5, 0.85, (4, 0.04))


def zombie_attack(name, pitch):
    return voice(name, pitch, 0.7, [(700, 2.5, 1.0), (1500, 3, 0.6), (2800, 4, 0.3)], 0.9, 1.3, (11, 0.06))


def zombie_death(name, pitch):
    return voice(name, pitch, 1.3, [(450, 3, 1.0), (950, 4, 0.5)], 0.6, 0.45, (3, 0.05))


def growl(name):
    return voice(name, 70, 1.0, [(300, 2, 1.0), (800, 3, 0.5)], 1.2, 1.0, (23, 0.2))


def bark(name):
    return voice(name, 320, 0.25, [(900, 2, 1.0), (2000, 3, 0.4)], 0.8, 0.6, (0, 0))


def whimper(name):
    return voice(name, 600, 0.9, [(1200, 3, 1.0), (2500, 4, 0.4)], 0.3, 0.5, (7, 0.05))


def roar(name):
    return voice(name, 95, 2.2, [(400, 2, 1.0), (900, 2.5, 0.8), (2000, 3, 0.3)], 1.0, 0.7, (6, 0.08))


def neigh(name):
    return voice(name, 600, 1.4, [(1100, 4, 1.0), (2300, 5, 0.5)], 0.3, 0.55, (14, 0.08))


def hooves(name):
    rng = _rng(name)
    layers = [(s.silence(1.2), 0, 0)]
    for beat in range(4):
        for k, off in enumerate((0.0, 0.07, 0.14)):
            layers.append((s.envelope(s.lowpass(s.noise(rng, 0.07), 700), 0.001, 0.015), 1 - 0.15 * k,
                           beat * 0.3 + off))
    return s.normalize(s.mix(*layers), 0.8)


# ---- footsteps, pickups, UI --------------------------------------------------------------------

def footstep(name, surface):
    rng = _rng(name)
    body, grit = {"concrete": (300, 3500), "grass": (220, 1800), "dirt": (180, 2500), "wood": (400, 1200)}[surface]
    thud = s.envelope(s.lowpass(s.noise(rng, 0.16), body), 0.002, 0.025)
    scuff = s.envelope(s.bandpass(s.noise(rng, 0.16), grit, 1.5), 0.01, 0.035)
    return s.normalize(s.mix((thud, 1.0, 0), (scuff, 0.4, 0.01)), 0.6)


def chime(freqs, length=0.35, spacing=0.06, decay=0.1, shape="sine"):
    layers = [(s.envelope(s.tone(f, length, shape), 0.002, decay), 1.0 / len(freqs), i * spacing)
              for i, f in enumerate(freqs)]
    return s.normalize(s.mix(*layers), 0.7)


def pickup(name, kind):
    if kind == "coin":
        return chime([1318.5, 1975.5], 0.45, 0.07, 0.12)
    if kind == "money":
        rng = _rng(name)
        rustle = s.envelope(s.bandpass(s.noise(rng, 0.25), 3000, 1.5), 0.02, 0.06)
        return s.normalize(s.mix((rustle, 0.5, 0), (chime([1046.5, 1568, 2093], 0.5, 0.05, 0.12), 0.8, 0.05)), 0.7)
    if kind == "ammo":
        rng = _rng(name)
        return s.normalize(s.mix(*[(click(rng, 1800 + 300 * k, 0.04), 1.0, 0.045 * k) for k in range(4)]), 0.7)
    if kind == "health":
        return chime([523.25, 659.25, 783.99, 1046.5], 0.5, 0.07, 0.15, "triangle")
    if kind == "weapon":
        return mechanism(name, [(0.0, "slide", 700), (0.1, "click", 1600), (0.16, "knock", 500)], 0.35)
    return chime([880, 1318.5], 0.3, 0.05, 0.08, "triangle")


def ui_click(name, pitch=2000):
    rng = _rng(name)
    return s.normalize(s.mix((click(rng, pitch, 0.025), 1.0, 0), (s.envelope(s.tone(pitch / 2, 0.04), 0.0005, 0.008),
                                                                    0.5, 0)), 0.6)


# ---- stings and music --------------------------------------------------------------------------

def pad(freqs, length, brightness=1200, detune=0.004):
    layers = []
    for f in freqs:
        for d in (-detune, detune):
            layers.append((s.tone(f * (1 + d), length, "saw"), 1.0 / len(freqs), 0))
    return s.lowpass(s.mix(*layers), brightness)


def level_complete(name):
    notes = ["C4", "E4", "G4", "C5", "E5", "G5"]
    arp = s.mix(*[(s.envelope(s.tone(s.note(n), 0.8, "triangle"), 0.005, 0.25), 0.4, i * 0.09)
                  for i, n in enumerate(notes)])
    chord = s.envelope(pad([s.note(n) for n in ("C4", "E4", "G4", "C5")], 2.0, 2500), 0.05, 0.8, release=0.4)
    return s.normalize(s.mix((arp, 1.0, 0), (chord, 0.5, 0.5)), 0.8)


def level_failed(name):
    notes = ["A3", "F3", "D3", "A2"]
    fall = s.mix(*[(s.envelope(s.tone(s.note(n), 0.9, "saw"), 0.01, 0.35), 0.35, i * 0.28)
                   for i, n in enumerate(notes)])
    drone = s.envelope(pad([s.note("A2"), s.note("C3"), s.note("E3")], 2.6, 600), 0.3, 1.2, release=0.5)
    return s.normalize(s.mix((s.lowpass(fall, 1500), 1.0, 0), (drone, 0.5, 0.6)), 0.8)


def music(name, chords, bpm, bars, melody, bass_octave=2, brightness=1100):
    """Chords (one per bar, note names) as a pad, a bass on the root and a plucked melody (note or
    None per eighth). Loops: the end is cross-faded into the start."""
    beat = 60.0 / bpm
    bar = beat * 4
    layers = []
    for b in range(bars):
        chord = chords[b % len(chords)]
        layers.append((s.envelope(pad([s.note(n) for n in chord], bar + 0.6, brightness), 0.4, 3.0, 0.6, release=0.6),
                       0.35, b * bar))
        root = s.note(chord[0][:-1] + str(bass_octave))
        for k in range(2):
            layers.append((s.envelope(s.tone(root, beat * 2, "triangle"), 0.01, beat * 1.2), 0.5, b * bar + k * beat * 2))
    for i, n in enumerate(melody * (bars * 8 // len(melody))):
        if n:
            layers.append((s.envelope(s.tone(s.note(n), beat, "triangle"), 0.004, beat * 0.5), 0.22, i * beat / 2))
    total = bars * bar
    layers.append((s.silence(total + 1.0), 0, 0))
    mixed = s.mix(*layers)[:int((total + 1.0) * s.RATE)]
    return s.normalize(s.loop_seamless(mixed, 1.0), 0.75)


def end_theme(name):
    chords = [["D3", "F3", "A3"], ["A#2", "D3", "F3"], ["F3", "A3", "C4"], ["C3", "E3", "G3"],
              ["D3", "F3", "A3"], ["G2", "A#2", "D3"], ["A2", "C#3", "E3"], ["D3", "F3", "A3"]]
    melody = ["A4", None, "F4", None, "D4", None, "E4", "F4", "D4", None, None, None, "A#3", None, "C4", "D4",
              "C4", None, "A3", None, "F4", None, "E4", None, "G4", None, "E4", None, "C4", None, None, None]
    return music(name, chords, 76, 8, melody, brightness=1400)


def menu_theme(name):
    chords = [["A2", "C3", "E3"], ["F2", "A2", "C3"], ["C3", "E3", "G3"], ["E2", "G#2", "B2"]]
    melody = ["E4", None, None, "C4", None, None, "B3", None, "A3", None, None, None, "C4", None, "B3", None,
              "G3", None, None, "E4", None, None, "D4", None, "B3", None, None, None, "G#3", None, None, None]
    return music(name, chords, 84, 8, melody, brightness=900)


# One theme per chapter, each in the mood of its place: the farm's slow folk minor, the town's
# restless minor, the quarry's low, dark drone and the keep's march.
CHAPTER_THEMES = {
    1: ([["E3", "G3", "B3"], ["C3", "E3", "G3"], ["G2", "B2", "D3"], ["D3", "F#3", "A3"]], 72, 1000,
        ["B3", None, "E4", None, "G4", None, "F#4", "E4", "E4", None, None, None, "D4", None, "B3", None,
         "G3", None, "A3", "B3", "C4", None, "B3", None, "A3", None, None, None, "F#3", None, None, None]),
    2: ([["D3", "F3", "A3"], ["A#2", "D3", "F3"], ["G2", "A#2", "D3"], ["A2", "C#3", "E3"]], 92, 1300,
        ["D4", "F4", "A4", None, "G4", "F4", "E4", None, "F4", None, "D4", None, "A#3", None, "D4", None,
         "G4", None, "F4", "D4", "A#3", None, "C4", "D4", "E4", None, "C#4", None, "A3", None, None, None]),
    3: ([["E2", "B2", "E3"], ["F2", "C3", "F3"], ["E2", "B2", "E3"], ["D2", "A2", "D3"]], 66, 700,
        ["E4", None, None, None, "F4", None, "E4", None, None, None, "B3", None, None, None, None, None,
         "C4", None, None, "B3", "A3", None, None, None, "B3", None, None, None, None, None, None, None]),
    4: ([["C3", "D#3", "G3"], ["G#2", "C3", "D#3"], ["A#2", "D3", "F3"], ["G2", "B2", "D3"]], 100, 1500,
        ["G4", None, "G4", "G4", "D#4", None, "C4", None, "D4", "D#4", "F4", None, "D4", None, "A#3", None,
         "C4", None, "C4", "D#4", "G4", None, "F4", "D#4", "D4", None, "B3", None, "G3", None, None, None]),
}


def chapter_theme(number):
    chords, bpm, brightness, melody = CHAPTER_THEMES[number]
    return lambda name: music(name, chords, bpm, 8, melody, brightness=brightness)


# ---- ambient loops -----------------------------------------------------------------------------

def wind(rng, seconds, base, swell):
    slow = [rng.uniform(0, 1) for _ in range(16)]

    def cutoff(i):
        t = i / (seconds * s.RATE) * 16
        k = int(t) % 16
        f = t - int(t)
        return base + swell * (slow[k] + (slow[(k + 1) % 16] - slow[k]) * f)
    return s.bandpass(s.noise(rng, seconds), cutoff, 1.2)


def crow(rng):
    return voice("crow%d" % rng.integer(0, 1000), 700, 0.35, [(1300, 3, 1.0), (2600, 4, 0.4)], 0.6, 0.8,
                 (30, 0.05))


def crickets(rng, seconds):
    out = s.silence(seconds)
    chirp = s.envelope(s.tone(4400, 0.02), 0.002, 0.006)
    t = 0.0
    while t < seconds - 0.3:
        for k in range(3):
            start = int((t + k * 0.035) * s.RATE)
            for i, v in enumerate(chirp):
                if start + i < len(out):
                    out[start + i] += v
        t += rng.uniform(0.45, 0.9)
    return out


def ambient(name, kind, seconds=10.0):
    rng = _rng(name)
    if kind == "town":
        layers = [(wind(rng, seconds, 250, 500), 1.0, 0),
                  (s.lowpass(s.noise(rng, seconds), 120), 0.8, 0)]
        for start in (1.5, 6.2):
            layers.append((crow(rng), 0.25, start))
    elif kind == "farm":
        layers = [(wind(rng, seconds, 400, 700), 0.6, 0), (crickets(rng, seconds), 0.08, 0)]
    elif kind == "industrial":
        hum = s.mix((s.tone(50, seconds), 0.5, 0), (s.tone(100, seconds), 0.3, 0), (s.tone(150, seconds), 0.1, 0))
        layers = [(hum, 0.3, 0), (wind(rng, seconds, 150, 250), 0.8, 0)]
        for start in (0.8, 3.3, 5.1, 8.0):
            layers.append((s.envelope(s.tone(rng.uniform(1800, 2600), 0.2, sweep_to=900), 0.001, 0.03), 0.15, start))
    else:  # the night of the last chapter
        layers = [(wind(rng, seconds, 180, 900), 1.0, 0),
                  (s.envelope(s.tone(380, 0.5, sweep_to=330), 0.05, 0.2), 0.08, 3.0),
                  (s.envelope(s.tone(380, 0.6, sweep_to=320), 0.05, 0.25), 0.08, 3.7)]
    layers.append((s.silence(seconds + 1.0), 0, 0))
    mixed = s.mix(*layers)[:int((seconds + 1.0) * s.RATE)]
    return s.normalize(s.loop_seamless(mixed, 1.0), 0.5)


# name -> (maker, what it is)
SOUNDS = {
    "shot_glock": (lambda n: gunshot(n, 150, 1.0, 0.3, 0.5, 0.6), "Glock shot"),
    "shot_shotgun": (lambda n: gunshot(n, 80, 1.6, 0.7, 1.0, 1.0), "shotgun shot"),
    "shot_mp5": (lambda n: gunshot(n, 170, 0.7, 0.2, 0.35, 0.5), "MP5 shot (one round of a burst)"),
    "shot_m4": (lambda n: gunshot(n, 130, 1.0, 0.3, 0.6, 0.7), "M4 shot"),
    "shot_ak47": (lambda n: gunshot(n, 100, 1.2, 0.35, 0.7, 0.9), "AK-47 shot"),
    "shot_bow": (bow_shot, "bow release and arrow flight"),
    "dry_fire": (lambda n: mechanism(n, [(0.0, "click", 2500)], 0.12), "trigger on an empty gun"),
    "reload_glock": (lambda n: mechanism(n, [(0.0, "click", 1400), (0.25, "knock", 600), (0.6, "slide", 900),
                                             (0.75, "click", 1800)], 1.0), "Glock reload: magazine out, in, slide"),
    "reload_shotgun": (lambda n: mechanism(n, [(0.0, "knock", 700), (0.35, "knock", 700), (0.7, "knock", 700),
                                               (1.1, "slide", 500), (1.25, "click", 1200)], 1.5),
                       "shotgun reload: shells in, pump"),
    "reload_mp5": (lambda n: mechanism(n, [(0.0, "click", 1200), (0.35, "knock", 500), (0.8, "slide", 800),
                                           (0.95, "click", 1500)], 1.2), "MP5 reload"),
    "reload_m4": (lambda n: mechanism(n, [(0.0, "click", 1300), (0.4, "knock", 550), (0.85, "slide", 850),
                                          (1.0, "click", 1700)], 1.3), "M4 reload"),
    "reload_ak47": (lambda n: mechanism(n, [(0.0, "knock", 450), (0.45, "knock", 400), (0.9, "slide", 600),
                                            (1.05, "click", 1100)], 1.4), "AK-47 reload"),
    "reload_bow": (lambda n: s.normalize(s.mix((swing(n + "a", 500, 0.3), 0.6, 0),
                                               (bow_shot(n)[:4000], 0.2, 0.3)), 0.6), "bow: arrow nocked, string drawn"),
    "knife_swing": (lambda n: swing(n, 1100, 0.25), "knife swing"),
    "knife_hit": (flesh_hit, "knife striking flesh"),
    "punch_swing": (lambda n: swing(n, 600, 0.2), "fist swing"),
    "punch_hit": (lambda n: flesh_hit(n), "fist striking"),
    "grenade_pin": (lambda n: mechanism(n, [(0.0, "click", 3000), (0.05, "slide", 2000)], 0.25), "grenade pin pulled"),
    "grenade_bounce": (lambda n: mechanism(n, [(0.0, "knock", 900)], 0.15), "grenade hitting the ground"),
    "explosion": (explosion, "grenade or barrel explosion"),
    "hit_flesh_1": (flesh_hit, "bullet hitting a body"),
    "hit_flesh_2": (flesh_hit, "bullet hitting a body (variation)"),
    "hit_flesh_3": (flesh_hit, "bullet hitting a body (variation)"),
    "hit_wall_1": (wall_hit, "bullet hitting stone or metal"),
    "hit_wall_2": (wall_hit, "bullet hitting stone or metal (variation)"),
    "head_shot": (head_shot, "head shot"),
    "limb_break": (lambda n: s.normalize(s.mix((flesh_hit(n), 1.0, 0), (wall_hit(n + "b"), 0.3, 0.02))),
                   "a limb breaking off"),
    "zombie_groan_1": (lambda n: groan(n, 95, 1.8), "zombie groan"),
    "zombie_groan_2": (lambda n: groan(n, 80, 2.2), "zombie groan (lower)"),
    "zombie_groan_3": (lambda n: groan(n, 110, 1.5), "zombie groan (higher)"),
    "zombie_groan_4": (lambda n: groan(n, 70, 2.6), "brute groan"),
    "zombie_attack_1": (lambda n: zombie_attack(n, 140), "zombie attack snarl"),
    "zombie_attack_2": (lambda n: zombie_attack(n, 110), "zombie attack snarl (variation)"),
    "zombie_death_1": (lambda n: zombie_death(n, 120), "zombie death"),
    "zombie_death_2": (lambda n: zombie_death(n, 95), "zombie death (variation)"),
    "hound_growl": (growl, "zombie hound growl"),
    "hound_attack": (bark, "zombie hound bark and bite"),
    "hound_death": (whimper, "zombie hound death"),
    "lion_roar": (roar, "the lion's roar"),
    "horse_neigh": (neigh, "the horse's neigh"),
    "horse_hooves": (hooves, "the horse's gallop, one second that loops"),
    "step_concrete_1": (lambda n: footstep(n, "concrete"), "footstep on concrete or asphalt"),
    "step_concrete_2": (lambda n: footstep(n, "concrete"), "footstep on concrete (variation)"),
    "step_grass_1": (lambda n: footstep(n, "grass"), "footstep on grass"),
    "step_grass_2": (lambda n: footstep(n, "grass"), "footstep on grass (variation)"),
    "step_dirt_1": (lambda n: footstep(n, "dirt"), "footstep on dirt"),
    "step_wood_1": (lambda n: footstep(n, "wood"), "footstep on wooden floor"),
    "pickup_item": (lambda n: pickup(n, "item"), "picking up food or drink"),
    "pickup_health": (lambda n: pickup(n, "health"), "picking up first aid"),
    "pickup_ammo": (lambda n: pickup(n, "ammo"), "picking up ammunition or grenades"),
    "pickup_weapon": (lambda n: pickup(n, "weapon"), "picking up a weapon"),
    "pickup_money": (lambda n: pickup(n, "money"), "picking up money"),
    "coin": (lambda n: pickup(n, "coin"), "a coin (kill reward, shop)"),
    "ui_click": (ui_click, "button press"),
    "ui_back": (lambda n: ui_click(n, 1300), "back or close"),
    "level_complete": (level_complete, "level complete sting"),
    "level_failed": (level_failed, "level failed sting"),
    "ambient_chapter_1": (lambda n: ambient(n, "town"), "chapter 1 loop: wind in an empty town, crows"),
    "ambient_chapter_2": (lambda n: ambient(n, "farm"), "chapter 2 loop: open fields, wind and crickets"),
    "ambient_chapter_3": (lambda n: ambient(n, "industrial"), "chapter 3 loop: warehouse hum, drips"),
    "ambient_chapter_4": (lambda n: ambient(n, "night"), "chapter 4 loop: night wind, an owl"),
    "music_menu": (menu_theme, "main menu music, loops"),
    "music_end": (end_theme, "end theme music, loops"),
    "music_chapter_1": (chapter_theme(1), "chapter 1 theme (the farm), loops"),
    "music_chapter_2": (chapter_theme(2), "chapter 2 theme (the town), loops"),
    "music_chapter_3": (chapter_theme(3), "chapter 3 theme (the quarry), loops"),
    "music_chapter_4": (chapter_theme(4), "chapter 4 theme (the keep), loops"),
}
