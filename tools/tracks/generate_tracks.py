#!/usr/bin/python3
"""Writes the race tracks (one SVG drawing per level) from the level table.

Every track is one terrain outline plus the marked objects of the race, all in
one layer whose label starts with "physics:". Units: 40 drawing units are one
metre, drawing y points down, world y = (drawing height - y) / 40.

The terrain outline runs clockwise in world coordinates (y up): up the outer
face of the left wall, along the driving surface from left to right, down the
outer face of the right wall and back along the bottom. The inside of the
ground therefore lies to the right of the direction of travel.

Output is reproducible: every choice comes from a small seeded generator.
"""

import argparse
import csv
import math
import os
import sys

PX_PER_M = 40.0
CURVE_SAMPLES = 20          # samples the reader takes on every cubic curve
MIN_CURVE_RUN = 5.0         # metres; keeps curve samples 0.25 m apart in x
WALL_HEIGHT = 30.0
WALL_THICKNESS = 4.0
START_X = 18.0
START_HEIGHT = 4.0
START_FLAT_END = 32.0
RUN_OUT = 62.0              # flat ground from the goal to the right wall
HEIGHT_FLOOR = 3.0          # lowest knot of the driving surface
SURFACE_MIN = 2.0
SURFACE_MAX = 18.0

# Bridge geometry: a 7.8 m x 0.5 m box gives ten 1.5 m planks (15 m) whose
# tops lie flush with the ground on both sides (see the reader's bridge rule).
BRIDGE_BOX_WIDTH = 7.8
BRIDGE_BOX_HEIGHT = 0.5
BRIDGE_PLANK_HALF_HEIGHT = 0.1875
BRIDGE_AABB_MARGIN = 0.01   # polygon skin the physics engine adds to a box
BRIDGE_NOTCH = 0.3          # gap between the ground and the end planks
BRIDGE_DITCH = 1.2

# Terrain themes and decorations follow the level groups of three.
THEMES = ['grass', 'sand', 'rock']
THEME_DEFAULT = 'beach'
BACK_DECORATIONS = [('tree.png', 1.6, False), ('bush.png', 0.5, True),
                    ('rock.png', 0.4, True), ('grass.png', 0.3, True)]
FRONT_DECORATION = ('grass.png', 0.2)


class Random:
    """64-bit linear congruential generator (same numbers on every Python)."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFFFFFFFFFF

    def uniform(self, low=0.0, high=1.0):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return low + (high - low) * ((self.state >> 11) / float(1 << 53))

    def pick(self, items):
        return items[min(int(self.uniform(0, len(items))), len(items) - 1)]

    def weighted(self, weights):
        total = sum(weights.values())
        roll = self.uniform(0, total)
        for name in sorted(weights):
            roll -= weights[name]
            if roll <= 0:
                return name
        return sorted(weights)[-1]


class Level:
    def __init__(self, row):
        self.number = int(row['level'])
        self.world = int(row['world'])
        self.svg_file = row['svg_file']
        self.time_par = int(row['time_par'])
        self.rect_width = float(row['rect_width'])
        self.rect_height = float(row['rect_height'])

    @property
    def group(self):
        return (self.number - 1) // 3

    @property
    def theme(self):
        return THEMES[self.group] if self.group < len(THEMES) else THEME_DEFAULT


def read_levels(path):
    with open(path, newline='') as table:
        return [Level(row) for row in csv.DictReader(table)]


def bezier(p0, p1, p2, p3, t):
    u = 1.0 - t
    return (u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1])


class Surface:
    """The driving surface as lines and smooth cubic pieces, in metres."""

    def __init__(self, x, h):
        self.x = x
        self.h = h
        self.slope = 0.0
        self.commands = []          # ('L', end) or ('C', c1, c2, end)
        self.samples = [(x, h)]     # what the reader will sample, in order
        self.landings = []          # x positions worth a perfect-landing sensor
        self.boost_spots = []       # x positions in front of a climb
        self.bridges = []           # left x of every bridge box
        self.no_objects = []        # (x0, x1) ranges kept clear of objects

    def curve_points(self, run, h, slope):
        p0 = (self.x, self.h)
        p3 = (self.x + run, h)
        p1 = (self.x + run / 3.0, self.h + self.slope * run / 3.0)
        p2 = (p3[0] - run / 3.0, h - slope * run / 3.0)
        return p0, p1, p2, p3

    def curve_samples(self, run, h, slope):
        p0, p1, p2, p3 = self.curve_points(run, h, slope)
        return [bezier(p0, p1, p2, p3, k / (CURVE_SAMPLES - 1.0)) for k in range(1, CURVE_SAMPLES)]

    def fits(self, points, max_climb):
        last = self.samples[-1]
        for point in points:
            if not SURFACE_MIN + 0.5 <= point[1] <= SURFACE_MAX - 1.0:
                return False
            run = point[0] - last[0]
            if run > 1e-6 and (point[1] - last[1]) / run > max_climb:
                return False
            last = point
        return True

    def try_curve(self, run, h, slope, max_climb):
        points = self.curve_samples(run, h, slope)
        if run < MIN_CURVE_RUN or not self.fits(points, max_climb):
            return False
        p0, p1, p2, p3 = self.curve_points(run, h, slope)
        self.commands.append(('C', p1, p2, p3))
        self.samples.extend(points)
        self.x, self.h, self.slope = p3[0], p3[1], slope
        return True

    def line(self, x, h):
        if abs(x - self.x) < 0.25 and abs(h - self.h) < 0.25:
            return
        self.commands.append(('L', (x, h)))
        self.samples.append((x, h))
        self.slope = (h - self.h) / (x - self.x) if x > self.x else 0.0
        self.x, self.h = x, h

    def flat(self, run):
        self.slope = 0.0
        self.line(self.x + run, self.h)

    def height_at(self, x):
        best = None
        for a, b in zip(self.samples, self.samples[1:]):
            if a[0] <= x <= b[0]:
                h = a[1] if b[0] - a[0] < 1e-9 else a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])
                best = h if best is None else max(best, h)
        return best

    def slope_at(self, x):
        return (self.height_at(x + 0.5) - self.height_at(x - 0.5)) / 1.0

    def clear_at(self, x, margin=0.0):
        return all(not (x0 - margin <= x <= x1 + margin) for x0, x1 in self.no_objects)


class Course:
    """Chooses the features of one track from its name and world."""

    STYLE_WORDS = {
        'hill': {'hill': 3}, 'rolling': {'hill': 3}, 'massive': {'bighill': 4},
        'little': {'bumps': 3}, 'bumps': {'bumps': 4}, 'tiny': {'bumps': 3}, 'notches': {'bumps': 2, 'step': 2},
        'swoop': {'valley': 3}, 'jump': {'kicker': 3}, 'ski': {'kicker': 2, 'step': 2},
        'catapult': {'kicker': 3}, 'fly': {'kicker': 3}, 'air': {'kicker': 2}, 'float': {'kicker': 2},
        'doubles': {'hill': 2, 'kicker': 1}, 'triples': {'bumps': 2, 'kicker': 1}, 'steps': {'step': 3},
        'tabletops': {'tabletop': 4}, 'gaps': {'tabletop': 2, 'kicker': 1}, 'fast': {'flat': 3},
        'low': {'flat': 2, 'bumps': 1}, 'high': {'bighill': 2}, 'tall': {'bighill': 2},
        'tight': {'bumps': 2}, 'caves': {'valley': 2}, 'mouths': {'valley': 2}, 'loops': {'valley': 2},
        'spines': {'bumps': 2, 'hill': 1}, 'wall': {'hill': 2}, 'roof': {'tabletop': 2},
        'cloud': {'hill': 2}, 'boomerang': {'valley': 1, 'hill': 1}, 'pairs': {'hill': 2},
        'fakers': {'kicker': 1, 'bumps': 1}, 'tubes': {'valley': 2}, 'speed': {'flat': 2, 'hill': 1},
    }

    def __init__(self, level):
        self.level = level
        self.random = Random(level.number)
        self.weights = {'hill': 2, 'bumps': 1, 'valley': 1, 'tabletop': 1, 'kicker': 1, 'step': 1,
                        'flat': 1, 'bighill': 0}
        name = level.svg_file.lower()
        for word, extra in self.STYLE_WORDS.items():
            if word in name:
                for feature, weight in extra.items():
                    self.weights[feature] += weight
        self.boosty = 'boost' in name
        self.max_climb = 0.3 + 0.06 * level.world
        self.amplitude = 1.2 + 0.5 * level.world

    def length(self):
        usable = self.level.rect_width / PX_PER_M - START_FLAT_END - RUN_OUT - WALL_THICKNESS - 20.0
        return max(300.0, min(self.level.time_par * 10.0, usable))

    def build(self):
        surface = Surface(WALL_THICKNESS, START_HEIGHT)
        surface.line(START_FLAT_END, START_HEIGHT)
        goal_x = START_FLAT_END + self.length()
        wants_bridge = self.level.number % 4 == 2
        while surface.x < goal_x - 100.0:
            if wants_bridge and surface.x > START_FLAT_END + self.length() * 0.4:
                self.add_bridge(surface)
                wants_bridge = False
                continue
            feature = self.random.weighted(self.weights)
            getattr(self, 'add_' + feature)(surface)
        while surface.x < goal_x - 40.0:
            self.add_flat(surface)
        self.settle(surface, goal_x - 10.0)
        surface.flat(goal_x + RUN_OUT - surface.x)
        return surface, goal_x

    def base_target(self, surface, spread):
        target = surface.h + self.random.uniform(-spread, spread)
        return min(max(target, HEIGHT_FLOOR + 0.5), 6.5)

    def settle(self, surface, end_x):
        """Returns smoothly to a flat stretch at a moderate height by end_x."""
        target = min(max(surface.h, HEIGHT_FLOOR + 1.0), 6.0)
        run = end_x - surface.x
        if run >= MIN_CURVE_RUN and surface.try_curve(run, target, 0.0, self.max_climb + 0.2):
            return
        surface.flat(max(end_x - surface.x, 0.0))

    def add_flat(self, surface):
        surface.flat(self.random.uniform(10.0, 25.0))

    def add_hill(self, surface, scale=1.0):
        amp = self.random.uniform(0.6, 1.0) * self.amplitude * scale
        run = max(MIN_CURVE_RUN, 1.5 * amp / self.max_climb) * self.random.uniform(1.2, 1.8)
        top = surface.h + amp
        start = surface.x
        if surface.try_curve(run, top, 0.0, self.max_climb):
            end = self.base_target(surface, 1.0)
            down = max(MIN_CURVE_RUN, run * self.random.uniform(0.8, 1.3))
            if surface.try_curve(down, end, 0.0, self.max_climb):
                surface.boost_spots.append(start - 4.0)
                if amp > 2.5:
                    surface.landings.append(surface.x - down * 0.45)
                return
        surface.flat(8.0)

    def add_bighill(self, surface):
        self.add_hill(surface, scale=2.2)

    def add_bumps(self, surface):
        count = int(self.random.uniform(2, 6))
        amp = self.random.uniform(0.4, 0.8) * min(self.amplitude, 2.0)
        for _ in range(count):
            run = self.random.uniform(5.0, 7.0)
            base = surface.h
            if not surface.try_curve(run, base + amp, 0.0, self.max_climb + 0.1):
                break
            if not surface.try_curve(run, base, 0.0, self.max_climb + 0.1):
                break
        surface.flat(6.0)

    def add_valley(self, surface):
        depth = min(self.random.uniform(0.6, 1.0) * self.amplitude, surface.h - HEIGHT_FLOOR)
        if depth < 0.8:
            self.add_hill(surface)
            return
        run = max(MIN_CURVE_RUN, 1.5 * depth / self.max_climb) * self.random.uniform(1.2, 1.6)
        base = surface.h
        if surface.try_curve(run, base - depth, 0.0, self.max_climb):
            surface.boost_spots.append(surface.x - 2.0)
            surface.try_curve(run, self.base_target(surface, 0.5) + depth * 0.5, 0.0, self.max_climb)
        surface.flat(6.0)

    def add_tabletop(self, surface):
        rise = self.random.uniform(1.2, 1.0 + 0.5 * self.level.world)
        ramp = max(MIN_CURVE_RUN, 1.5 * rise / self.max_climb)
        base = surface.h
        start = surface.x
        if surface.try_curve(ramp, base + rise, 0.0, self.max_climb):
            surface.flat(self.random.uniform(8.0, 16.0))
            down = max(MIN_CURVE_RUN, ramp * self.random.uniform(0.9, 1.4))
            if surface.try_curve(down, base, 0.0, self.max_climb):
                surface.boost_spots.append(start - 5.0)
                surface.landings.append(surface.x - down * 0.5)
        surface.flat(8.0)

    def add_kicker(self, surface):
        lip = self.random.uniform(0.35, 0.5)
        rise = self.random.uniform(1.0, 1.6 + 0.2 * self.level.world)
        ramp = max(MIN_CURVE_RUN, rise * 2.2 / lip)
        start = surface.x
        base = surface.h
        if surface.try_curve(ramp, base + rise, lip, self.max_climb + 0.15):
            drop = rise + self.random.uniform(0.0, 1.5)
            land = self.random.uniform(14.0, 22.0)
            if surface.try_curve(land, max(base + rise - drop, HEIGHT_FLOOR), 0.0, 1.0):
                surface.boost_spots.append(start - 5.0)
                surface.landings.append(surface.x - land * 0.35)
            else:
                surface.try_curve(12.0, base, 0.0, 1.0)
        surface.flat(10.0)

    def add_step(self, surface):
        change = self.random.uniform(1.0, 2.0) * self.random.pick([-1.0, 1.0])
        target = min(max(surface.h + change, HEIGHT_FLOOR + 0.5), 7.0)
        run = max(MIN_CURVE_RUN, 1.5 * abs(target - surface.h) / self.max_climb) * 1.2
        surface.try_curve(run, target, 0.0, self.max_climb)
        surface.flat(self.random.uniform(8.0, 14.0))

    def add_bridge(self, surface):
        """A plank bridge over a shallow ditch; the planks start at the box's left edge."""
        lowest = HEIGHT_FLOOR + BRIDGE_DITCH + 0.5
        if surface.h < lowest:
            rise = lowest + 0.5 - surface.h
            surface.try_curve(max(10.0, 2.0 * rise / self.max_climb), lowest + 0.5, 0.0, self.max_climb)
        surface.flat(10.0)
        if surface.h < lowest:
            return
        deck = surface.h
        left = surface.x + BRIDGE_NOTCH
        span = bridge_span()
        surface.line(left - BRIDGE_NOTCH, deck - 0.5)
        surface.line(left + 1.5, deck - BRIDGE_DITCH)
        surface.line(left + span - 1.5, deck - BRIDGE_DITCH)
        surface.line(left + span + BRIDGE_NOTCH, deck - 0.5)
        surface.line(left + span + BRIDGE_NOTCH, deck)
        surface.slope = 0.0
        surface.flat(10.0)
        surface.bridges.append((left, deck))
        surface.no_objects.append((left - 2.0, left + span + 2.0))


def bridge_span():
    half_width = BRIDGE_BOX_WIDTH / 2.0 + BRIDGE_AABB_MARGIN
    return 1.5 * int(half_width * 4.0 / 1.5)


def bridge_box_top(deck):
    half_height = BRIDGE_BOX_HEIGHT / 2.0 + BRIDGE_AABB_MARGIN
    return deck - BRIDGE_PLANK_HALF_HEIGHT + 4.0 * half_height


def number(value):
    text = '%.2f' % value
    text = text.rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


class Drawing:
    """Writes the SVG text; converts metres to drawing units."""

    def __init__(self, level, width_m):
        self.height = level.rect_height
        self.width = width_m * PX_PER_M
        self.elements = []

    def point(self, p):
        return '%s,%s' % (number(p[0] * PX_PER_M), number(self.height - p[1] * PX_PER_M))

    def terrain(self, surface, theme, right_wall_x):
        wall_top = WALL_HEIGHT
        parts = ['M ' + self.point((0.0, 0.0)), 'L ' + self.point((0.0, wall_top)),
                 'L ' + self.point((WALL_THICKNESS, wall_top)),
                 'L ' + self.point((WALL_THICKNESS, surface.samples[0][1]))]
        for command in surface.commands:
            if command[0] == 'L':
                parts.append('L ' + self.point(command[1]))
            else:
                parts.append('C ' + ' '.join(self.point(p) for p in command[1:]))
        parts += ['L ' + self.point((right_wall_x, wall_top)),
                  'L ' + self.point((right_wall_x + WALL_THICKNESS, wall_top)),
                  'L ' + self.point((right_wall_x + WALL_THICKNESS, 0.0)), 'Z']
        self.elements.append('<path id="ground" d="%s" game_data="object=texturedpath_%s"/>'
                             % (' '.join(parts), theme))

    def box(self, ident, corner, size, game_data, physics=None):
        extra = ' physics="%s"' % physics if physics else ''
        x, y = self.point(corner).split(',')
        self.elements.append('<rect id="%s" x="%s" y="%s" width="%s" height="%s" game_data="%s"%s/>'
                             % (ident, x, y, number(size[0] * PX_PER_M), number(size[1] * PX_PER_M),
                                game_data, extra))

    def start(self, centre, radius):
        cx, cy = self.point(centre).split(',')
        r = number(radius * PX_PER_M)
        left = '%s,%s' % (number(centre[0] * PX_PER_M - radius * PX_PER_M), cy)
        right = '%s,%s' % (number(centre[0] * PX_PER_M + radius * PX_PER_M), cy)
        arc = 'M %s A %s,%s 0 1 1 %s A %s,%s 0 1 1 %s Z' % (right, r, r, left, r, r, right)
        self.elements.append('<path id="start" sodipodi:type="arc" sodipodi:cx="%s" sodipodi:cy="%s" '
                             'sodipodi:rx="%s" sodipodi:ry="%s" d="%s" physics="type=dynamic" '
                             'game_data="object=heroround"/>' % (cx, cy, r, r, arc))

    def text(self):
        head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" xmlns:sodipodi="urn:vorn-race:shapes" '
                'xmlns:inkscape="urn:vorn-race:layers" width="%s" height="%s" '
                'game_config="gravity_x=0,gravity_y=-10,controls=touch,buttons=2">\n'
                '<g id="track" inkscape:label="physics:track">\n' % (number(self.width), number(self.height)))
        return head + '\n'.join(self.elements) + '\n</g>\n</svg>\n'


class Track:
    def __init__(self, level):
        self.level = level
        self.course = Course(level)
        self.random = Random(level.number * 7919 + 17)

    def build(self):
        surface, goal_x = self.course.build()
        right_wall_x = surface.x
        drawing = Drawing(self.level, right_wall_x + WALL_THICKNESS)
        drawing.terrain(surface, self.level.theme, right_wall_x)
        drawing.start((START_X, START_HEIGHT + 0.6), 0.5)
        drawing.box('goal', (goal_x, surface.height_at(goal_x) + 2.0), (0.5, 0.5), 'object=goal')
        self.place_bridges(drawing, surface)
        self.place_boosts(drawing, surface, goal_x)
        self.place_boxes(drawing, surface, goal_x)
        self.place_landings(drawing, surface, goal_x)
        self.place_decorations(drawing, surface, right_wall_x)
        return drawing.text()

    @staticmethod
    def place_bridges(drawing, surface):
        for index, (left, deck) in enumerate(surface.bridges):
            drawing.box('bridge%d' % index, (left, bridge_box_top(deck)),
                        (BRIDGE_BOX_WIDTH, BRIDGE_BOX_HEIGHT), 'object=bridge')

    def place_boosts(self, drawing, surface, goal_x):
        spots = [x for x in surface.boost_spots if START_FLAT_END < x < goal_x - 20.0]
        wanted = 10 if self.course.boosty else 4
        step = max(1, len(spots) // wanted) if spots else 1
        chosen = spots[::step][:wanted]
        if self.course.boosty:
            chosen += [START_FLAT_END + 5.0]
        index = 0
        for x in sorted(set(chosen)):
            if not surface.clear_at(x, 3.0) or abs(surface.slope_at(x)) > 0.3:
                continue
            angle = self.random.pick([-45, -55, -65, -75])
            drawing.box('boost%d' % index, (x, surface.height_at(x) + 0.9), (0.5, 0.5),
                        'object=boost_%d' % angle)
            index += 1

    def place_boxes(self, drawing, surface, goal_x):
        index = 0
        x = START_FLAT_END + 40.0
        while x < goal_x - 30.0:
            if surface.clear_at(x, 4.0):
                drawing.box('box%d' % index, (x, surface.height_at(x) + 2.2), (0.5, 0.5), 'object=star')
                index += 1
            x += self.random.uniform(90.0, 140.0)

    @staticmethod
    def place_landings(drawing, surface, goal_x):
        index = 0
        for x in surface.landings:
            for offset in (-3.0, 0.0, 3.0):
                at = x + offset
                if START_FLAT_END < at < goal_x - 10.0 and surface.clear_at(at, 2.0):
                    drawing.box('perfect%d' % index, (at, surface.height_at(at) + 0.7), (0.5, 0.5),
                                'object=perfect,objectparams=respawnTime:3')
                    index += 1

    def place_decorations(self, drawing, surface, right_wall_x):
        index = 0
        x = WALL_THICKNESS + 6.0
        while x < right_wall_x - 4.0:
            if surface.clear_at(x, 2.0):
                frame, lift, follows_slope = self.random.pick(BACK_DECORATIONS)
                angle = round(math.degrees(math.atan(surface.slope_at(x)))) if follows_slope else 0
                drawing.box('deco%d' % index, (x, surface.height_at(x) + lift), (0.5, 0.5),
                            'object=spritebg_%d;%s' % (angle, frame))
                index += 1
            x += self.random.uniform(18.0, 40.0)
        x = START_FLAT_END + 60.0
        while x < right_wall_x - 10.0:
            if surface.clear_at(x, 2.0):
                drawing.box('front%d' % index, (x, surface.height_at(x) + FRONT_DECORATION[1]), (0.5, 0.5),
                            'object=spritefg_0;%s' % FRONT_DECORATION[0])
                index += 1
            x += self.random.uniform(120.0, 200.0)


def decoration_frames():
    """Every frame name a track can ask for, with the level-group variants the game applies."""
    names = set()
    bases = [frame for frame, _, _ in BACK_DECORATIONS] + [FRONT_DECORATION[0]]
    for base in bases:
        stem = base[:-4]
        names.add(base)
        names.add('%s-2.png' % stem)
        if stem[0] in 'bg':
            names.add('%s-3.png' % stem)
        if stem[0] != 'b':
            names.add('%s-4.png' % stem)
    return sorted(names)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--table', required=True, help='level table (CSV)')
    parser.add_argument('--out', help='folder that receives the .svg files')
    parser.add_argument('--list-frames', action='store_true', help='print the decoration frame names')
    args = parser.parse_args()
    if args.list_frames:
        print('\n'.join(decoration_frames()))
        return 0
    if not args.out:
        parser.error('--out is required')
    os.makedirs(args.out, exist_ok=True)
    for level in read_levels(args.table):
        text = Track(level).build()
        path = os.path.join(args.out, level.svg_file)
        with open(path + '.tmp', 'w', newline='\n') as out:
            out.write(text)
        os.replace(path + '.tmp', path)
    return 0


if __name__ == '__main__':
    sys.exit(main())
