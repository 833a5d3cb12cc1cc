"""Particle presets (.plist) loaded by name through the game's plist particle system.

Positions are in the 480 x 320 design space; the game scales sizes and speeds for tablets.
"""

import colorsys

from . import plist

DEFAULTS = {
    "textureFileName": "fire.png",
    "maxParticles": 100,
    "duration": -1.0,
    "emitterType": 0,
    "positionType": 0,
    "blendAdditive": False,
    "angle": 90.0, "angleVariance": 10.0,
    "speed": 60.0, "speedVariance": 10.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.3,
    "startParticleSize": 16.0, "startParticleSizeVariance": 4.0,
    "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "startColor": (1.0, 1.0, 1.0, 1.0), "startColorVariance": (0.0, 0.0, 0.0, 0.0),
    "finishColor": (1.0, 1.0, 1.0, 0.0), "finishColorVariance": (0.0, 0.0, 0.0, 0.0),
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
}

COLOUR_KEYS = ("startColor", "startColorVariance", "finishColor", "finishColorVariance")
CHANNELS = ("Red", "Green", "Blue", "Alpha")


def _coins(count):
    return {"textureFileName": "cp3.png", "maxParticles": count, "duration": 0.5,
            "angleVariance": 40.0, "speed": 250.0, "speedVariance": 60.0, "gravityy": -500.0,
            "particleLifespan": 1.5, "particleLifespanVariance": 0.2,
            "startParticleSize": 20.0, "finishColor": (1.0, 1.0, 1.0, 0.6),
            "emissionRate": count / 0.5}


def _weather(texture, angle, speed, life, size, colour, count):
    return {"textureFileName": texture, "maxParticles": count, "angle": angle,
            "angleVariance": 5.0, "speed": speed, "speedVariance": speed * 0.15,
            "particleLifespan": life, "particleLifespanVariance": life * 0.2,
            "startParticleSize": size, "startParticleSizeVariance": size * 0.4,
            "startColor": colour, "finishColor": colour[:3] + (0.0,),
            "sourcePositionx": 240.0, "sourcePositiony": 340.0,
            "sourcePositionVariancex": 260.0, "emissionRate": count / life}


def _firework(colour, radius_mode=False):
    preset = {"textureFileName": "stars-grayscale.png", "maxParticles": 200,
              "angleVariance": 360.0, "speed": 180.0, "speedVariance": 50.0, "gravityy": -90.0,
              "particleLifespan": 1.5, "particleLifespanVariance": 0.5,
              "startParticleSize": 10.0, "startParticleSizeVariance": 3.0,
              "startColor": colour, "startColorVariance": (0.2, 0.2, 0.2, 0.0),
              "finishColor": (0.1, 0.1, 0.1, 0.0), "blendAdditive": True,
              "sourcePositionx": 240.0, "sourcePositiony": 200.0}
    if radius_mode:
        preset.update({"emitterType": 1, "maxRadius": 120.0, "maxRadiusVariance": 20.0,
                       "minRadius": 0.0, "rotatePerSecond": 90.0,
                       "rotatePerSecondVariance": 30.0})
    return preset


def _thrust(index):
    """Exhaust fire number index (1..12), one look per shop fire."""
    hue = (index - 1) / 12.0
    r, g, b = colorsys.hsv_to_rgb(hue, 0.85, 1.0)
    preset = {"maxParticles": 80, "positionType": 1, "blendAdditive": True, "angle": 180.0,
              "angleVariance": 8.0, "speed": 150.0, "speedVariance": 20.0,
              "particleLifespan": 0.35, "particleLifespanVariance": 0.1,
              "startParticleSize": 28.0, "startParticleSizeVariance": 6.0,
              "finishParticleSize": 6.0, "startColor": (r, g, b, 1.0),
              "finishColor": (r * 0.5, g * 0.5, b * 0.5, 0.0), "emissionRate": 200.0}
    looks = {
        1: {"blendAdditive": False, "startColor": (0.15, 0.15, 0.15, 0.9),
            "finishColor": (0.3, 0.3, 0.3, 0.0), "finishParticleSize": 40.0},
        4: {"blendAdditive": False, "startColor": (0.9, 0.9, 0.9, 0.7),
            "finishColor": (1.0, 1.0, 1.0, 0.0), "finishParticleSize": 44.0},
        5: {"textureFileName": "stars-grayscale.png", "startParticleSize": 14.0},
        6: {"textureFileName": "dot.png", "startColor": (1.0, 1.0, 1.0, 1.0),
            "startParticleSize": 8.0, "finishParticleSize": -1.0},
        7: {"textureFileName": "dot.png", "startColor": (1.0, 0.4, 0.7, 1.0),
            "startParticleSize": 10.0},
        8: {"textureFileName": "dot.png", "blendAdditive": False,
            "startColor": (0.6, 0.85, 1.0, 0.8), "startParticleSize": 10.0, "speed": 80.0},
        9: {"textureFileName": "square.png", "blendAdditive": False,
            "startColor": (0.3, 0.7, 0.2, 1.0), "startParticleSize": 8.0, "rotationEnd": 360.0,
            "rotationEndVariance": 180.0},
        10: {"textureFileName": "cp3.png", "blendAdditive": False,
             "startColor": (1.0, 1.0, 1.0, 1.0), "startParticleSize": 12.0,
             "finishParticleSize": -1.0},
        11: {"textureFileName": "square.png", "blendAdditive": False,
             "startColor": (0.3, 0.8, 0.35, 1.0), "startParticleSize": 10.0},
        12: {"startColor": (1.0, 0.15, 0.05, 1.0), "startParticleSize": 48.0,
             "finishParticleSize": 10.0, "maxParticles": 120, "emissionRate": 300.0},
    }
    preset.update(looks.get(index, {}))
    return preset


PRESETS = {
    "coins10": _coins(10),
    "coins20": _coins(20),
    "coins40": _coins(40),
    "coins80": _coins(80),
    "dirt": {"textureFileName": "dot.png", "maxParticles": 40, "positionType": 2,
             "angle": 150.0, "angleVariance": 30.0, "speed": 120.0, "speedVariance": 40.0,
             "gravityy": -300.0, "particleLifespan": 0.5, "particleLifespanVariance": 0.2,
             "startParticleSize": 6.0, "startParticleSizeVariance": 3.0,
             "startColor": (0.45, 0.3, 0.15, 1.0), "startColorVariance": (0.1, 0.05, 0.05, 0.0),
             "finishColor": (0.4, 0.28, 0.15, 0.0), "emissionRate": 160.0},
    "firewall-flinder": {"maxParticles": 300, "blendAdditive": True, "angleVariance": 15.0,
                         "speed": 90.0, "speedVariance": 30.0, "particleLifespan": 3.0,
                         "particleLifespanVariance": 1.0, "startParticleSize": 64.0,
                         "finishParticleSize": 10.0, "startColor": (1.0, 0.18, 0.0, 0.62),
                         "finishColor": (1.0, 0.46, 0.0, 0.0), "sourcePositionx": 240.0,
                         "sourcePositiony": -10.0, "sourcePositionVariancex": 240.0},
    "firework": _firework((1.0, 0.3, 0.3, 1.0)),
    "firework2": _firework((0.3, 1.0, 0.4, 1.0)),
    "firework3": _firework((0.4, 0.5, 1.0, 1.0), radius_mode=True),
    "flame": {"maxParticles": 60, "positionType": 1, "blendAdditive": True, "angle": 180.0,
              "speed": 120.0, "particleLifespan": 0.3, "particleLifespanVariance": 0.1,
              "startParticleSize": 24.0, "finishParticleSize": 4.0,
              "startColor": (1.0, 0.55, 0.1, 1.0), "finishColor": (1.0, 0.1, 0.0, 0.0)},
    "flinder-mist": {"maxParticles": 60, "speed": 10.0, "speedVariance": 5.0,
                     "angleVariance": 180.0, "particleLifespan": 6.0,
                     "particleLifespanVariance": 2.0, "startParticleSize": 120.0,
                     "startParticleSizeVariance": 40.0,
                     "startColor": (1.0, 1.0, 1.0, 0.25), "finishColor": (1.0, 1.0, 1.0, 0.0),
                     "sourcePositionx": 240.0, "sourcePositiony": 80.0,
                     "sourcePositionVariancex": 240.0, "sourcePositionVariancey": 40.0},
    "flinder-mistgreen": {"maxParticles": 60, "speed": 10.0, "speedVariance": 5.0,
                          "angleVariance": 180.0, "particleLifespan": 6.0,
                          "particleLifespanVariance": 2.0, "startParticleSize": 120.0,
                          "startParticleSizeVariance": 40.0,
                          "startColor": (0.6, 1.0, 0.6, 0.3), "finishColor": (0.5, 1.0, 0.5, 0.0),
                          "sourcePositionx": 240.0, "sourcePositiony": 80.0,
                          "sourcePositionVariancex": 240.0, "sourcePositionVariancey": 40.0},
    "gravity": {"textureFileName": "stars-grayscale.png", "maxParticles": 80, "positionType": 1,
                "blendAdditive": True, "angle": 270.0, "angleVariance": 20.0, "speed": 150.0,
                "particleLifespan": 0.5, "particleLifespanVariance": 0.1,
                "startColor": (0.3, 0.6, 1.0, 1.0), "finishColor": (0.2, 0.3, 1.0, 0.0)},
    "laser": {"textureFileName": "dot.png", "maxParticles": 100, "positionType": 2,
              "blendAdditive": True, "angleVariance": 0.0, "speed": 400.0, "speedVariance": 0.0,
              "particleLifespan": 0.5, "particleLifespanVariance": 0.0,
              "startParticleSize": 10.0, "startParticleSizeVariance": 2.0,
              "finishParticleSize": 2.0, "startColor": (1.0, 0.1, 0.1, 1.0),
              "finishColor": (1.0, 0.3, 0.3, 0.0), "sourcePositionVariancex": 2.0},
    "leaflevel": {"textureFileName": "square.png", "maxParticles": 60, "angle": 270.0,
                  "angleVariance": 20.0, "speed": 40.0, "gravityx": -10.0, "gravityy": -20.0,
                  "particleLifespan": 8.0, "particleLifespanVariance": 2.0,
                  "startParticleSize": 10.0, "rotationEnd": 360.0, "rotationEndVariance": 180.0,
                  "startColor": (0.4, 0.6, 0.1, 1.0), "startColorVariance": (0.2, 0.2, 0.0, 0.0),
                  "finishColor": (0.6, 0.4, 0.1, 0.0), "sourcePositionx": 240.0,
                  "sourcePositiony": 340.0, "sourcePositionVariancex": 260.0},
    "missle": {"maxParticles": 80, "angle": 180.0, "angleVariance": 15.0, "speed": 30.0,
               "particleLifespan": 0.6, "particleLifespanVariance": 0.2,
               "startParticleSize": 20.0, "finishParticleSize": 40.0,
               "startColor": (0.8, 0.8, 0.8, 0.8), "finishColor": (0.4, 0.4, 0.4, 0.0)},
    "missle-p": {"maxParticles": 80, "blendAdditive": True, "angle": 180.0,
                 "angleVariance": 15.0, "speed": 40.0, "particleLifespan": 0.5,
                 "particleLifespanVariance": 0.2, "startParticleSize": 22.0,
                 "finishParticleSize": 8.0, "startColor": (1.0, 0.5, 0.1, 1.0),
                 "finishColor": (1.0, 0.1, 0.0, 0.0)},
    "rain": _weather("square.png", 260.0, 500.0, 1.0, 3.0, (0.7, 0.8, 1.0, 0.7), 300),
    "snow": _weather("dot.png", 270.0, 50.0, 7.0, 6.0, (1.0, 1.0, 1.0, 0.9), 300),
    "sparkler": {"textureFileName": "stars-grayscale.png", "maxParticles": 100,
                 "blendAdditive": True, "angleVariance": 360.0, "speed": 80.0,
                 "speedVariance": 30.0, "particleLifespan": 0.6, "startParticleSize": 8.0,
                 "startColor": (1.0, 0.9, 0.4, 1.0), "finishColor": (1.0, 0.4, 0.0, 0.0)},
}
PRESETS.update({f"vornThrust{i}": _thrust(i) for i in range(1, 13)})


def preset_dict(name):
    """The full key set of one preset, in the documented order."""
    values = dict(DEFAULTS)
    values.update(PRESETS[name])
    result = {}
    for key, default in DEFAULTS.items():
        value = values[key]
        if key in COLOUR_KEYS:
            for channel, component in zip(CHANNELS, value):
                result[key + channel] = float(component)
        elif isinstance(default, (bool, int, str)):
            result[key] = value
        else:
            result[key] = float(value)
    result["emissionRate"] = float(values.get("emissionRate",
                                              values["maxParticles"] / values["particleLifespan"]))
    return result


def build(name, out_dir):
    plist.write(f"{out_dir}/{name}.plist", preset_dict(name))
    return [f"{name}.plist"]


def jobs():
    return [(build, name) for name in PRESETS]
