#!/usr/bin/env python3
"""Writes the shipped level areas and their level configurations.

    python3 tools/generate_areas.py      # from the repository root; deterministic

Out: resources/Levels/Generated/Area_<n>.json and resources/Configs/{level_tutorial,level_main,
levels_order}.txt. Change a number in LEVELS (or the shared constants) and run it again; the JSON
it writes is what ships, and `vorpelquist --validate-levels` checks it.

Every level is a chain of flat roads joined by flights. Roads are runs of SEGMENT metres whose
first and last two runs are straight, so a rider takes off along the road's heading and lands on
a straight piece. The next road starts GAP metres on along that heading and as far below as a
rider falls in the time it needs to pass LANDING_PAST metres beyond the start (3·t² metres after t
seconds at 15 m/s), which keeps 2 m of clearance over the start and lands 3 m or more past it.
"""

import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPEED = 15.0           # m/s, a rider on a road and in flight
FALL = 3.0             # metres fallen after t seconds: FALL·t²
SEGMENT = 15.0         # metres between control points
LANDING_PAST = 6.0     # metres past the next road's start a rider aims to come down
START_FREE = 15.0      # metres at a road's start kept free (spawn or landing)
END_FREE = 14.0        # metres before a road's end kept free (take-off, finish)
BOOST_RUN_OUT = 60.0   # metres a boost needs to wear off before a take-off
BOOST = {"finalAdditionalSpeed": 6, "toFinalSpeed": 12, "fromFinalSpeed": 6, "affectDuration": 1}
FAN_DRIFT = 30         # the fan's finalAdditionalSpeed: 0.03 units per frame
ENVIRONMENTS = ["Meadow", "Canyon", "Glacier", "Dunes"]

# id, CharactersAmount, roads, metres of road, narrowest width, metres between objects, kinds cycled
LEVELS = [
    # Tutorials: steering round gentle obstacles, then one flight.
    ("t1", 1, 1, 330, 10.0, 45, ["failingObstacle"]),
    ("t2", 1, 2, 315, 10.0, 0, []),
    ("m1", 4, 3, 315, 10.0, 40, ["failingObstacle", "speedBooster", "failingObstacle"]),
    ("m2", 4, 3, 345, 9.5, 38, ["failingObstacle", "fan", "speedBooster"]),
    ("m3", 5, 3, 375, 9.0, 36, ["boxes", "failingObstacle", "fan", "speedBooster"]),
    ("m4", 5, 4, 400, 8.5, 34, ["failingObstacle", "boxes", "speedBooster", "fan"]),
    ("m5", 5, 4, 430, 8.0, 32, ["fan", "failingObstacle", "boxes", "speedBooster"]),
    ("m6", 6, 4, 460, 7.5, 30, ["failingObstacle", "speedBooster", "boxes", "fan", "failingObstacle"]),
    ("m7", 6, 5, 490, 7.5, 28, ["boxes", "failingObstacle", "fan", "speedBooster", "failingObstacle"]),
    ("m8", 6, 5, 520, 7.0, 27, ["failingObstacle", "fan", "boxes", "failingObstacle", "speedBooster"]),
    ("m9", 6, 6, 555, 6.5, 26, ["failingObstacle", "boxes", "fan", "failingObstacle", "speedBooster", "boxes"]),
    ("m10", 6, 6, 590, 6.5, 25, ["fan", "failingObstacle", "boxes", "speedBooster", "failingObstacle", "boxes"]),
]


def r2(value):
    return round(value + 0.0, 2)


def gap_of(level, road):
    """Metres of flight after road `road`: longer in later levels."""
    return 12.0 + (level * 3 + road * 5) % 11


def drop_of(gap):
    return math.ceil(FALL * ((gap + LANDING_PAST) / SPEED) ** 2 * 10) / 10


def road_points(start, heading, segments, rng, level):
    """Control points from `start` along `heading` (radians, 0 = +z): two straight runs at each end,
    gentle turns between them that lean back towards +z. Returns the points and the end heading."""
    points = [start]
    x, y, z = start
    for i in range(segments):
        if 2 <= i < segments - 2:
            heading += math.radians(rng.uniform(-4, 4) * (1 + level / 12)) - 0.25 * heading
        x += SEGMENT * math.sin(heading)
        z += SEGMENT * math.cos(heading)
        points.append((x, y, z))
    return points, heading


def placement(road, distance, offset):
    return {"road": road, "distance": r2(distance), "offset": r2(offset)}


def level_object(kind, road, distance, offset, depth, width, height, **extra):
    return {"kind": kind, **placement(road, distance, offset), "depth": r2(depth), "width": r2(width),
            "height": r2(height), **extra}


def dress_road(objects, road, length, width, last, spacing, kinds, counter, tutorial):
    """Objects along one road, every `spacing` metres, kinds in turn; a trick zone before a flight."""
    if spacing > 0:
        distance = START_FREE + spacing / 2
        while distance < length - END_FREE - 6:
            kind = kinds[counter[0] % len(kinds)]
            side = 1 if counter[0] % 2 == 0 else -1
            counter[0] += 1
            if kind == "speedBooster" and not last and distance > length - BOOST_RUN_OUT:
                kind = "failingObstacle"
            if kind == "failingObstacle":
                reach = 2.0 if tutorial else min(2.0, width / 2 - 1.25)
                objects.append(level_object(kind, road, distance, side * reach, 1.5, 1.5, 2))
            elif kind == "speedBooster":
                objects.append(level_object(kind, road, distance, -side * 1.0, 2, 2.5, 0.5,
                                            additionalSpeed=dict(BOOST)))
            elif kind == "fan":
                objects.append(level_object(kind, road, distance, 0, 6, width, 4,
                                            finalAdditionalSpeed=side * FAN_DRIFT))
            elif kind == "boxes":
                objects.append(level_object(kind, road, distance, side * min(1.5, width / 2 - 1), 1.5, 1.5, 3,
                                            boxCount=3 + counter[0] % 3, destroyTime=5))
            distance += spacing
    if not last and not tutorial:
        objects.append(level_object("trickZone", road, length - END_FREE / 2, 0, 3, width, 3))


def make_area(number, level):
    level_id, characters, road_count, total, narrowest, spacing, kinds = level
    rng = random.Random(number * 7919)
    tutorial = level_id.startswith("t")
    gaps = [gap_of(number, i) for i in range(road_count - 1)]
    road_metres = total - sum(gaps)
    runs = round(road_metres / SEGMENT)
    segments = [max(5, runs // road_count + (1 if i < runs % road_count else 0)) for i in range(road_count)]
    start, heading = (0.0, 0.0, 0.0), 0.0
    roads, objects, lengths = [], [], []
    counter = [0]
    for i in range(road_count):
        width = narrowest + 0.5 * (road_count - 1 - i) if not tutorial else narrowest
        width = max(width if i < road_count - 1 else narrowest, 6.0)
        points, heading = road_points(start, heading, segments[i], rng, number)
        length = segments[i] * SEGMENT
        roads.append({"width": r2(width), "points": [[r2(c) for c in p] for p in points]})
        lengths.append(length)
        dress_road(objects, i, length, width, i == road_count - 1, spacing, kinds, counter, tutorial)
        if i < road_count - 1:
            end = points[-1]
            gap = gaps[i]
            start = (end[0] + gap * math.sin(heading), end[1] - drop_of(gap), end[2] + gap * math.cos(heading))
    last = road_count - 1
    objects.append(level_object("finish", last, lengths[last] - 6, 0, 2, roads[last]["width"], 4))
    first_width = roads[0]["width"]
    # The start grid: two bots beside the player, out of reach of its side pushers, and three in
    # the row behind it.
    grid = [(4, -2.5), (4, 2.5), (1, -1.25), (1, 1.25), (1, 0)]
    bots = [dict(placement(0, distance, offset), botId=bot) for bot, (distance, offset) in enumerate(grid)]
    bots[0]["template"] = "Riders/Bot_2"
    environments = ENVIRONMENTS[: 1 + number % len(ENVIRONMENTS)] if not tutorial else ENVIRONMENTS[:1]
    return level_id, characters, {
        "areaId": f"Area_{number}",
        "roads": roads,
        "objects": objects,
        "playerSpawner": placement(0, 4, 0),
        "botSpawners": bots,
        "environments": [{"name": name} for name in environments],
        "startCamera": {"position": [0, 5, -10], "lookAt": [0, 0, 8]},
        "trafficLights": dict(placement(0, 10, first_width / 2 + 1.5), lights=3),
        "abyss": {"margin": 30, "depth": 12},
    }


def area_text(area):
    lines = ["{"]
    members = list(area.items())
    for index, (name, value) in enumerate(members):
        comma = "," if index + 1 < len(members) else ""
        if isinstance(value, list) and value and isinstance(value[0], dict):
            lines.append(f'  "{name}": [')
            lines += [f"    {json.dumps(item)}" + ("," if i + 1 < len(value) else "") for i, item in enumerate(value)]
            lines.append(f"  ]{comma}")
        else:
            lines.append(f'  "{name}": {json.dumps(value)}{comma}')
    lines.append("}")
    return "\n".join(lines) + "\n"


def coins_for_win(number):
    """Coins a win of level `number` pays: 5 more with each level, the tutorials the least."""
    return 5 * (number + 1)


def config_text(records):
    return "[<NEWLINE>" + ",<NEWLINE>".join("  " + json.dumps(record) for record in records) + "<NEWLINE>]"


def main():
    tutorial, main_levels = [], []
    for number, level in enumerate(LEVELS, start=1):
        level_id, characters, area = make_area(number, level)
        with open(os.path.join(ROOT, "resources/Levels/Generated", f"Area_{number}.json"), "w") as out:
            out.write(area_text(area))
        record = {"LevelId": level_id, "AreaId": area["areaId"], "CharactersAmount": characters,
                  "IsTutorial": level_id.startswith("t"), "CoinsForWin": coins_for_win(number)}
        (tutorial if record["IsTutorial"] else main_levels).append(record)
    configs = os.path.join(ROOT, "resources/Configs")
    with open(os.path.join(configs, "level_tutorial.txt"), "w") as out:
        out.write(config_text(tutorial))
    with open(os.path.join(configs, "level_main.txt"), "w") as out:
        out.write(config_text(main_levels))
    order = ('{<NEWLINE>  "TutorialLevelsOrder": ' + json.dumps([r["LevelId"] for r in tutorial]) +
             ',<NEWLINE>  "MainLevelsOrder": ' + json.dumps([r["LevelId"] for r in main_levels]) +
             ',<NEWLINE>  "CyclingEnabled": true,<NEWLINE>  "CyclingStartNumber": 3,<NEWLINE>'
             '  "RandomEnabled": false,<NEWLINE>  "RandomStartNumber": 1<NEWLINE>}')
    with open(os.path.join(configs, "levels_order.txt"), "w") as out:
        out.write(order)


if __name__ == "__main__":
    main()
