"""Which file names the game's tablet asset resolver serves from a "-hd" twin.

The game looks up "name-hd.ext" instead of "name.ext" when the name has one of the
eligible extensions and none of the fragments of art that ships in one size only.
"""

ELIGIBLE_EXTENSIONS = (".png", ".plist", ".lvl", ".fnt")

SINGLE_SIZE_FRAGMENTS = (
    "cave", "Default", "dot", "fire", "gradbar", "jungle", "loading", "mist", "rededge",
    "redrock", "sand2", "select-level", "square", "stars-grayscale", "waterfront", "layer",
    "sky", "mountains", "background", "trees", "islands", "leaf", "disco", "coins", "bushes",
    "cp3", "nightsky", "rain", "snow", "suicide", "thrust", "dusk", "thinstar", "bldgs",
    "rails", "ocean", "domes", "tilt", "hills", "cashparticle", "gravity", "flame",
    "bubblep1", "dirt", "laser", "sparkler", "steam", "whiteheart.png", "missle", "Thrust",
    "liveloadback", "testvorn", "vornsand", "beachedge", "beachfill", "-hd-hd",
)


def wants_hd(name):
    """True when the resolver asks for the "-hd" twin of this name."""
    if not any(ext in name for ext in ELIGIBLE_EXTENSIONS):
        return False
    return not any(fragment in name for fragment in SINGLE_SIZE_FRAGMENTS)


def hd_name(name):
    """The twin's name: "-hd" before the last "."."""
    dot = name.rfind(".")
    return name if dot < 0 else name[:dot] + "-hd" + name[dot:]
