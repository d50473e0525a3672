"""The job acts: the frames in which a chef (and partner) act out a job on the home screen, and the
store's job thumbnails.

    generate jobs ../cast/figures.pix what=acts         every act frame, chara<C>/chara<F>_<G>_demo<J>_act<A>_<I>.png
    generate jobs ../cast/figures.pix what=thumbnails   sam_store_job0.png and sam_store_job_chara<C>_<P>_demo<J>.png

An act is six frames of 70 x 64 pixels (the game shows them at scale 4, a quarter second each). Jobs 1 and
2 of a chef are done alone: the chef's frames draw the chef on the left half and the partner's frames the
partner on the right half of the same canvas, since the game lays both figures on one spot. Jobs 3 to 6
are done together and drawn in the chef's frames only. Act 1 is the job itself and loops; act 2 is the
rare special act, a small joke that the job's lines talk about.

Each figure's head stands just under the point where the game opens that speaker's bubble (SPEECH, in
the figure sprite's pixels, y up from its bottom edge), so the figures stand where the lines need them.
"""
from . import stage
from .stage import Canvas, effect, steam

WIDTH, HEIGHT = 70, 64
FRAMES = 6
ACTS = (1, 2)
JOBS = (1, 2, 3, 4, 5, 6)
SOLO_JOBS = (1, 2)
SHOP_MINDING = 0
# Chef No. -> the No. of the chef's partner.
PARTNERS = {1: 11, 2: 12, 3: 13, 4: 14, 5: 15, 6: 16}
HEROINE, ROBOT, TUBEROSE = 7, 10, 17
# The thumbnails are the first frame of the job, three page pixels a pixel: about 100 points at density 2.
THUMBNAIL_SCALE = 3
SOLID = 160

# Where the game opens a speaker's bubble: (chef, job) -> per act, the points of slot 0 (the chef),
# 1 (the partner) and 2 (チューベローズ or the robot); (0, 0) where the slot does not speak.
SPEECH = {
    (1, 1): (((22, 45), (48, 45), (0, 0)), ((22, 45), (48, 45), (0, 0))),
    (1, 2): (((22, 45), (48, 45), (0, 0)), ((22, 45), (48, 45), (35, 30))),
    (1, 3): (((11, 36), (59, 30), (0, 0)), ((11, 36), (59, 30), (0, 0))),
    (1, 4): (((20, 45), (58, 45), (0, 0)), ((20, 45), (58, 45), (0, 0))),
    (1, 5): (((17, 45), (58, 45), (0, 0)), ((17, 45), (58, 45), (0, 0))),
    (1, 6): (((9, 45), (58, 45), (0, 0)), ((9, 45), (58, 45), (0, 0))),
    (2, 1): (((22, 45), (48, 45), (0, 0)), ((22, 45), (48, 45), (0, 0))),
    (2, 2): (((22, 45), (48, 45), (0, 0)), ((22, 45), (48, 45), (0, 0))),
    (2, 3): (((34, 52), (59, 52), (0, 0)), ((34, 52), (59, 52), (0, 0))),
    (2, 4): (((20, 45), (48, 45), (0, 0)), ((20, 45), (48, 45), (0, 0))),
    (2, 5): (((20, 45), (55, 45), (0, 0)), ((20, 45), (55, 45), (0, 0))),
    (2, 6): (((32, 60), (15, 45), (0, 0)), ((32, 60), (22, 45), (0, 0))),
    (3, 1): (((20, 45), (48, 45), (0, 0)), ((20, 45), (48, 45), (0, 0))),
    (3, 2): (((20, 45), (48, 45), (0, 0)), ((20, 45), (48, 45), (0, 0))),
    (3, 3): (((15, 48), (47, 35), (0, 0)), ((15, 48), (47, 35), (0, 0))),
    (3, 4): (((10, 38), (59, 38), (0, 0)), ((10, 38), (59, 38), (0, 0))),
    (3, 5): (((20, 45), (48, 45), (0, 0)), ((27, 45), (41, 45), (0, 0))),
    (3, 6): (((10, 48), (59, 48), (0, 0)), ((10, 48), (59, 48), (0, 0))),
    (4, 1): (((20, 45), (48, 45), (0, 0)), ((20, 45), (62, 45), (0, 0))),
    (4, 2): (((20, 45), (52, 45), (0, 0)), ((20, 45), (52, 45), (0, 0))),
    (4, 3): (((14, 48), (37, 48), (54, 50)), ((14, 48), (37, 48), (54, 50))),
    (4, 4): (((20, 45), (34, 45), (54, 30)), ((20, 45), (34, 45), (54, 30))),
    (4, 5): (((34, 50), (57, 45), (0, 0)), ((34, 50), (57, 45), (0, 0))),
    (4, 6): (((20, 55), (58, 46), (34, 42)), ((14, 60), (58, 46), (34, 48))),
    (5, 1): (((20, 45), (48, 45), (0, 0)), ((20, 45), (48, 45), (0, 0))),
    (5, 2): (((15, 45), (48, 45), (0, 0)), ((15, 45), (58, 45), (0, 0))),
    (5, 3): (((27, 46), (60, 38), (0, 0)), ((27, 46), (60, 38), (0, 0))),
    (5, 4): (((17, 34), (57, 35), (0, 0)), ((17, 34), (57, 35), (0, 0))),
    (5, 5): (((30, 35), (54, 35), (0, 0)), ((30, 35), (54, 35), (0, 0))),
    (5, 6): (((25, 42), (44, 42), (0, 0)), ((25, 42), (44, 42), (0, 0))),
    (6, 1): (((20, 45), (60, 45), (0, 0)), ((20, 45), (60, 45), (0, 0))),
    (6, 2): (((14, 45), (60, 45), (0, 0)), ((14, 45), (60, 45), (0, 0))),
    (6, 3): (((20, 45), (48, 45), (0, 0)), ((20, 45), (48, 45), (0, 0))),
    (6, 4): (((20, 45), (60, 45), (0, 0)), ((20, 45), (60, 45), (0, 0))),
    (6, 5): (((20, 45), (60, 45), (0, 0)), ((20, 45), (60, 45), (0, 0))),
    (6, 6): (((20, 45), (48, 45), (0, 0)), ((20, 45), (48, 45), (0, 0))),
}
CHEF, PARTNER, GUEST = 0, 1, 2
# The hair top sits this many rows under the bubble's point.
HEAD_GAP = 1

# What each chef's shop sells, as the colours of a sample: (body, topping).
FOOD = {1: ("crust", "biscuit"), 2: ("pink", "cream"), 3: ("meat", "fat"), 4: ("fish", "white"),
        5: ("rice", "nori"), 6: ("pink", "leaf")}


def act_name(chef, job, figure, act, frame):
    """The frame name the game asks for: the folder is the chef's, then the figure, its companion
    (0 alone) and the job."""
    partner = PARTNERS[chef]
    if job in SOLO_JOBS:
        first, second = (chef, 0) if figure == chef else (partner, 0)
    else:
        first, second = chef, partner
    return f"chara{chef}/chara{first}_{second}_demo{job}_act{act}_{frame}.png"


def thumbnail_name(chef, companion, job):
    return f"sam_store_job_chara{chef}_{companion}_demo{job}.png"


def pictures(parameters):
    """(name, parameters) of every picture of the kind asked for."""
    if parameters.get("what") == "thumbnails":
        yield "sam_store_job0.png", {"chef": "0", "job": "0", "with": "0"}
        for chef in PARTNERS:
            for job in JOBS:
                companions = (0, PARTNERS[chef]) if job in SOLO_JOBS else (PARTNERS[chef],)
                for companion in companions:
                    parameters = {"chef": str(chef), "job": str(job), "with": str(companion)}
                    yield thumbnail_name(chef, companion, job), parameters
        return
    for chef in PARTNERS:
        for job in JOBS:
            figures = (chef, PARTNERS[chef]) if job in SOLO_JOBS else (chef,)
            for figure in figures:
                for act in ACTS:
                    for frame in range(FRAMES):
                        yield act_name(chef, job, figure, act, frame), {
                            "chef": str(chef), "job": str(job), "figure": str(figure), "act": str(act),
                            "frame": str(frame),
                        }


def draw(source, parameters, density=1):
    cast = stage.cast_of(source)
    chef, job = int(parameters["chef"]), int(parameters["job"])
    if "with" in parameters:
        return stage.upscaled(thumbnail(cast, chef, job, int(parameters["with"])), THUMBNAIL_SCALE)
    figure = int(parameters["figure"])
    side = "both" if job not in SOLO_JOBS else ("chef" if figure == chef else "partner")
    picture = Act(cast, chef, job, int(parameters["act"]), int(parameters["frame"]), side).draw()
    return stage.upscaled(picture, density) if density > 1 else picture


def thumbnail(cast, chef, job, companion):
    if job == SHOP_MINDING:
        picture = shop_minding(cast)
    else:
        picture = Act(cast, chef, job, 1, 0, "chef" if job in SOLO_JOBS else "both").draw()
        if companion and job in SOLO_JOBS:
            picture.alpha_composite(Act(cast, chef, job, 1, 0, "partner").draw())
    # The store tints the thumbnail into a silhouette: contact shadows and steam would show as solid bars.
    picture.putalpha(picture.getchannel("A").point(lambda a: 255 if a >= SOLID else 0))
    return picture


def shop_minding(cast):
    canvas = Canvas(WIDTH, HEIGHT)
    canvas.person(cast.figure(HEROINE, "down", "1"), 35, 18)
    awning(canvas, 14, 56, 10)
    counter(canvas, 12, 58, 40)
    canvas.lay()
    return canvas.image


class Act:
    """One frame of one act, with the helpers its drawing uses."""

    def __init__(self, cast, chef, job, act, frame, side):
        self.cast, self.chef, self.job, self.act, self.t, self.side = cast, chef, job, act, frame, side
        self.partner = PARTNERS[chef]
        self.special = act == 2
        self.points = SPEECH[(chef, job)][act - 1]
        self.canvas = Canvas(WIDTH, HEIGHT)

    def draw(self):
        DRAWINGS[self.job if self.job in SOLO_JOBS else (self.chef, self.job)](self)
        self.canvas.lay()
        return self.canvas.image

    def x(self, slot):
        return self.points[slot][0]

    def top(self, slot):
        return HEIGHT - self.points[slot][1] - stage.HAIR_ROW + HEAD_GAP

    def feet(self, slot):
        if self.number(slot) == ROBOT:
            return self.top(slot) + stage.ROBOT_SOLE_ROW - (stage.ROBOT_TOP_ROW - stage.HAIR_ROW)
        return self.top(slot) + stage.SOLE_ROW

    def number(self, slot):
        return {CHEF: self.chef, PARTNER: self.partner}.get(slot, ROBOT if self.chef == 4 else TUBEROSE)

    def figure(self, slot, view="down", arms="1", legs=None, lift=0, mirror=False, dx=0, dy=0, number=None):
        """Stands the slot's figure with its head under the slot's point; mirror faces a side view left."""
        number = number or self.number(slot)
        picture = self.cast.figure(number, view, arms, legs, lift, mirror)
        if number == ROBOT:
            dy -= stage.ROBOT_TOP_ROW - stage.HAIR_ROW
        self.canvas.person(picture, self.x(slot) + dx, self.top(slot) + dy)

    def floor(self, slot, half=10):
        """The boards the slot's figure stands on: a low stage down to the canvas foot, and its shadow."""
        row = self.feet(slot)
        x = self.x(slot)
        if row < HEIGHT - 2:
            stage_block(self.canvas, x - half, x + half, row)
        self.canvas.shadow(x, row)

    def mine(self, slot):
        """Whether this frame draws the slot: a solo job's chef frames draw only the chef, and so on."""
        return self.side == "both" or (self.side == "chef") == (slot == CHEF)

    def cycle(self, *values):
        return values[self.t % len(values)]


# ---- Props -----------------------------------------------------------------------------------------


def stage_block(canvas, x0, x1, row):
    canvas.rect(x0, row, x1, HEIGHT - 1, "wood")
    canvas.line((x0, row + 1, x1, row + 1), "biscuit")
    for y in range(row + 5, HEIGHT - 1, 5):
        canvas.line((x0 + 1, y, x1 - 1, y), "walnut")


def table(canvas, x0, x1, row, cloth=None):
    """A table whose top is at row, standing on the canvas foot."""
    canvas.rect(x0, row, x1, row + 2, cloth or "wood")
    canvas.rect(x0 + 1, row + 3, x0 + 2, HEIGHT - 1, "walnut", shade=False)
    canvas.rect(x1 - 2, row + 3, x1 - 1, HEIGHT - 1, "walnut", shade=False)


def counter(canvas, x0, x1, row):
    canvas.rect(x0, row, x1, HEIGHT - 1, "wood")
    canvas.rect(x0, row, x1, row + 1, "biscuit", shade=False)
    for x in range(x0 + 6, x1, 8):
        canvas.line((x, row + 3, x, HEIGHT - 2), "walnut")


def awning(canvas, x0, x1, row):
    for k, x in enumerate(range(x0, x1, 6)):
        canvas.rect(x, row, min(x + 5, x1), row + 4, "tomato" if k % 2 == 0 else "cream", shade=False)


def sample(canvas, x, y, chef):
    body, top = FOOD[chef]
    canvas.rect(x, y, x + 2, y + 1, body, shade=False)
    canvas.dot(x + 1, y, top)


def tray(canvas, x, y, chef, count=3):
    canvas.rect(x - 6, y + 2, x + 6, y + 3, "steel")
    for k in range(count):
        sample(canvas, x - 5 + k * 4, y, chef)


def cloth(canvas, x, y, fill="cloth"):
    canvas.rect(x, y, x + 3, y + 2, fill, shade=False)


def flame(canvas, x, y, t, size=3):
    h = size + (t % 2)
    canvas.poly([(x - size, y), (x, y - h * 2), (x + size, y)], "fire")
    canvas.poly([(x - size + 2, y), (x, y - h), (x + size - 2, y)], "flame")


def puff(canvas, x, y, r, fill="smoke"):
    canvas.oval(x - r, y - r, x + r, y + r, fill)
    canvas.oval(x - r - 2, y - r + 2, x - r + 3, y + r - 1, fill)
    canvas.oval(x + r - 3, y - r + 1, x + r + 2, y + r - 2, fill)


def bread(canvas, x, y, fill="crust"):
    canvas.oval(x - 3, y - 2, x + 3, y + 1, fill)
    canvas.dot(x - 1, y - 1, "biscuit")
    canvas.dot(x + 1, y - 1, "biscuit")


def plate(canvas, x, y):
    canvas.oval(x - 4, y - 1, x + 4, y + 1, "white")


def cup(canvas, x, y, fill="white"):
    canvas.rect(x - 1, y - 2, x + 1, y, fill, shade=False)


def fish(canvas, x, y, flip=False, fill="fish"):
    d = -1 if flip else 1
    canvas.oval(x - 4, y - 1, x + 3, y + 1, fill)
    canvas.poly([(x - 4 * d, y), (x - 7 * d, y - 2), (x - 7 * d, y + 2)], fill)
    canvas.dot(x + 2 * d, y - 1, "nori")


# ---- The two solo jobs, alike for every chef ------------------------------------------------------------


def wiping(a):
    """Table cleaning: the cloth goes to and fro on the table. In the chef's special act a sneeze blows up
    the crumbs and the cloth lands on the head; each partner has a joke of their own (WIPING_JOKES)."""
    for slot in (CHEF, PARTNER):
        if not a.mine(slot):
            continue
        x, row = a.x(slot), a.top(slot) + 23
        mirror = slot == PARTNER
        swing = a.cycle(-4, -2, 0, 2, 4, 2) * (-1 if mirror else 1)
        if not a.special:
            a.figure(slot, "down", a.cycle("0", "1", "2", "1", "0", "1"))
            table(a.canvas, x - 11, x + 11, row)
            cloth(a.canvas, x + swing - 1, row - 2)
            if a.t in (4, 5):
                effect(a.canvas, stage.SPARK, x - 8 * (-1 if mirror else 1), row - 4)
            continue
        if slot == PARTNER:
            WIPING_JOKES[a.partner](a, x, row)
            continue
        lift = (0, 0, 1, 0, 0, 0)[a.t]
        arms = ("1", "1", "cheer-0", "cheer-0", "1", "cheer-1")[a.t]
        a.figure(slot, "down", arms, lift=lift)
        table(a.canvas, x - 11, x + 11, row)
        if a.t == 1:
            effect(a.canvas, stage.DROP, x + 5, a.top(slot) + 8)
        if a.t in (2, 3):
            puff(a.canvas, x + (3 if mirror else -3), row - 4 - a.t, 2 + a.t, "biscuit")
            a.canvas.lay(outline=False)
        head = a.top(slot) + 4
        spots = {2: (x + 8, row - 8), 3: (x + 4, head - 6), 4: (x - 2, head + 1), 5: (x - 2, head + 1)}
        if a.t in spots:
            cloth(a.canvas, *spots[a.t])
        else:
            cloth(a.canvas, x + 2, row - 2)
        if a.t == 5:
            effect(a.canvas, stage.NOTE, x + 8, head)


def wiping_machine(a, x, row):
    """A wiping machine of her own make: it shakes, puffs and does not move."""
    t = a.t
    a.figure(PARTNER, "down", ("2", "cheer-1", "cheer-0", "1", "1", "1")[t])
    table(a.canvas, x - 11, x + 11, row)
    if t >= 2:
        a.canvas.rect(x - 5, row - 5, x + 1, row - 1, "steel")
        a.canvas.rect(x - 6, row - 2, x + 2, row - 1, "cloth", shade=False)
        a.canvas.dot(x - 2, row - 6, "tomato")
    if t >= 4:
        puff(a.canvas, x - 2, row - 9, 2, "smoke")
        effect(a.canvas, stage.DROP, x + 6, a.top(PARTNER) + 6)


def crumb_licking(a, x, row):
    """She spies a crumb and licks it up."""
    t = a.t
    a.figure(PARTNER, "down", ("1", "1", "cheer-0", "cheer-0", "1", "1")[t], lift=(0, 0, 1, 2, 1, 0)[t])
    table(a.canvas, x - 11, x + 11, row)
    if t < 3:
        a.canvas.dot(x - 3, row - 1, "crust")
    if t in (1, 4):
        effect(a.canvas, stage.BANG if t == 1 else stage.HEART, x + 7, a.top(PARTNER) + 2)


def foaming(a, x, row):
    """One drop of cleaner, and the foam will not stop."""
    t = a.t
    a.figure(PARTNER, "down", ("2", "1", "cheer-0", "cheer-1", "cheer-1", "1")[t])
    table(a.canvas, x - 11, x + 11, row)
    a.canvas.rect(x + 5, row - 4, x + 7, row - 1, "glass")
    for k in range(min(t, 4) * 2):
        a.canvas.oval(x - 10 + k * 3, row - 3 - (k % 3) * 2 - t, x - 7 + k * 3, row - (k % 3) * 2 - t + 2, "white")
    if t >= 4:
        effect(a.canvas, stage.DROP, x + 7, a.top(PARTNER) + 6)


def table_breaking(a, x, row):
    """One firm wipe and the table breaks."""
    t = a.t
    a.figure(PARTNER, "down", ("1", "cheer-0", "0", "1", "1", "2")[t])
    if t < 2:
        table(a.canvas, x - 11, x + 11, row)
    else:
        a.canvas.poly([(x - 11, row), (x, row + 3), (x, row + 5), (x - 11, row + 2)], "wood")
        a.canvas.poly([(x + 1, row + 3), (x + 11, row), (x + 11, row + 2), (x + 1, row + 5)], "wood")
        a.canvas.rect(x - 10, row + 3, x - 9, HEIGHT - 1, "walnut", shade=False)
        a.canvas.rect(x + 9, row + 3, x + 10, HEIGHT - 1, "walnut", shade=False)
    if t == 2:
        effect(a.canvas, stage.BANG, x + 7, a.top(PARTNER))
    if t >= 4:
        effect(a.canvas, stage.DROP, x + 7, a.top(PARTNER) + 6)


def fox_puppet(a, x, row):
    """The fox puppet wipes the table for him, and gets its paws dirty."""
    t = a.t
    a.figure(PARTNER, "down", "cheer-0")
    table(a.canvas, x - 11, x + 11, row)
    fx = x + (-4, -2, 0, 2, 4, 2)[t]
    a.canvas.oval(fx - 3, row - 7, fx + 3, row - 2, "fire")
    a.canvas.poly([(fx - 3, row - 6), (fx - 2, row - 9), (fx, row - 6)], "fire")
    a.canvas.poly([(fx + 3, row - 6), (fx + 2, row - 9), (fx, row - 6)], "fire")
    if t >= 3:
        a.canvas.dot(fx - 1, row - 2, "soot")
        a.canvas.dot(fx + 1, row - 2, "soot")
    if t == 5:
        effect(a.canvas, stage.NOTE, x + 8, a.top(PARTNER))


def cloth_pillow(a, x, row):
    """The cloth makes a good pillow."""
    t = a.t
    a.figure(PARTNER, "down", "1", lift=(0, 1, 3, 3, 3, 3)[t])
    table(a.canvas, x - 11, x + 11, row)
    cloth(a.canvas, x - 2, row - 2)
    if t >= 2:
        effect(a.canvas, stage.ZZ, x + 7, a.top(PARTNER) + 2 - t % 2)


WIPING_JOKES = {11: wiping_machine, 12: crumb_licking, 13: foaming, 14: table_breaking, 15: fox_puppet,
                16: cloth_pillow}


def tasting(a):
    """Offering samples on a tray; in the special act the chef eats them all, and some partners have a joke
    of their own (TASTING_JOKES)."""
    for slot in (CHEF, PARTNER):
        if not a.mine(slot):
            continue
        x, top = a.x(slot), a.top(slot)
        a.floor(slot)
        if not a.special:
            reach = a.cycle(0, 0, 1, 2, 2, 1) * (1 if slot == CHEF else -1)
            a.figure(slot, "down", a.cycle("cheer-0", "cheer-0", "1", "cheer-0", "cheer-0", "1"))
            tray(a.canvas, x + reach, top + 17, a.chef)
            if a.t == 3:
                effect(a.canvas, stage.HEART, x + 8 * (1 if slot == CHEF else -1), top + 2)
            continue
        if slot == PARTNER and a.partner in TASTING_JOKES:
            TASTING_JOKES[a.partner](a, x, top)
            continue
        left = (3, 2, 2, 1, 0, 0)[a.t]
        a.figure(slot, "down", ("cheer-0", "cheer-1", "cheer-0", "cheer-1", "cheer-0", "1")[a.t], lift=a.t % 2)
        tray(a.canvas, x, top + 17, a.chef, left)
        if a.t in (1, 3):
            sample(a.canvas, x - 1, top + 14, a.chef)
        if a.t in (2, 4):
            effect(a.canvas, stage.HEART, x + 7, top + 3)
        if a.t == 5:
            effect(a.canvas, stage.DROP, x + 7, top + 6)
        if slot == CHEF and a.points[GUEST] != (0, 0) and a.t >= 2:
            # チューベローズ comes to taste too.
            a.figure(GUEST, "right", "2" if a.t % 2 else "1", mirror=True, dx=(8, 4, 2, 0)[min(a.t - 2, 3)])


def dropped_sample(a, x, top):
    """The biggest sample for a child falls off the tray, and is picked up again."""
    t = a.t
    a.figure(PARTNER, "down", ("cheer-0", "cheer-1", "1", "1", "1", "cheer-0")[t], lift=(0, 0, 0, 2, 2, 0)[t])
    tray(a.canvas, x, top + 17, a.chef, 2)
    spots = {1: (x + 3, top + 12), 2: (x + 5, top + 20), 3: (x + 5, top + 27), 4: (x + 5, top + 27)}
    sample(a.canvas, *spots.get(t, (x + 3, top + 15)), a.chef)
    if t in (2, 3):
        effect(a.canvas, stage.BANG, x + 9, top + 2)
    if t == 5:
        effect(a.canvas, stage.SPARK, x + 8, top + 4)


def stern_smile(a, x, top):
    """He tries a smile; it frightens more than it welcomes."""
    t = a.t
    a.figure(PARTNER, "down", ("1", "cheer-0", "cheer-0", "cheer-0", "1", "1")[t])
    tray(a.canvas, x, top + 17, a.chef)
    if t in (1, 2, 3):
        a.canvas.lay()
        a.canvas.line((x - 3, top + 14, x + 2, top + 14), "#FFFDF7")
    if t >= 3:
        effect(a.canvas, stage.DROP, x + 7, top + 6)


def puppet_handout(a, x, top):
    """The fox puppet on his hand hands the samples out."""
    t = a.t
    a.figure(PARTNER, "down", "cheer-0")
    tray(a.canvas, x + 4, top + 17, a.chef, 3 - min(t // 2, 3))
    fx, fy = x - 9 + (0, -2, -4, -2, 0, -2)[t], top + 16
    a.canvas.oval(fx - 3, fy, fx + 3, fy + 5, "fire")
    a.canvas.poly([(fx - 3, fy + 1), (fx - 2, fy - 3), (fx, fy)], "fire")
    a.canvas.poly([(fx + 3, fy + 1), (fx + 2, fy - 3), (fx, fy)], "fire")
    if t % 2:
        sample(a.canvas, fx - 5, fy + 3, a.chef)
    if t >= 4:
        effect(a.canvas, stage.NOTE, x + 8, top)


def sample_robot(a, x, top):
    """A sample-serving robot of her own make rolls out, and eats the samples itself."""
    t = a.t
    a.figure(PARTNER, "down", ("cheer-1", "cheer-0", "1", "1", "1", "cheer-0")[t])
    rx = x - 8 + min(t, 3)
    a.canvas.rect(rx - 3, top + 20, rx + 3, top + 26, "steel")
    a.canvas.rect(rx - 2, top + 21, rx + 2, top + 22, "sky", shade=False)
    a.canvas.oval(rx - 3, top + 26, rx - 1, top + 28, "iron")
    a.canvas.oval(rx + 1, top + 26, rx + 3, top + 28, "iron")
    if t < 3:
        sample(a.canvas, rx - 1, top + 18, a.chef)
    if t >= 3:
        effect(a.canvas, stage.HEART, rx - 2, top + 13)
    if t >= 4:
        effect(a.canvas, stage.BANG, x + 8, top + 2)


TASTING_JOKES = {11: sample_robot, 12: dropped_sample, 14: stern_smile, 15: puppet_handout}


# ---- The joint jobs: chef on the left, partner on the right ----------------------------------------------


def break_time(a):
    """Tea at a little round table, both seated; the special act: the partner dozes off and snores."""
    t = a.t
    for slot in (CHEF, PARTNER):
        seat, x = a.top(slot) + 24, a.x(slot)
        a.canvas.rect(x - 5, seat - 8, x - 4 if slot == CHEF else x + 5, seat, "walnut", shade=False)
    a.figure(CHEF, "right", a.cycle("1", "0", "1", "1", "0", "1"), legs=0)
    a.figure(PARTNER, "right", "1" if a.special else a.cycle("1", "1", "0", "1", "1", "0"), mirror=True, legs=0,
             lift=1 if a.special and t >= 2 else 0)
    for slot in (CHEF, PARTNER):
        seat, x = a.top(slot) + 24, a.x(slot)
        a.canvas.rect(x - 6, seat, x + 6, seat + 2, "wood")
        a.canvas.rect(x - 5, seat + 3, x - 4, HEIGHT - 1, "walnut", shade=False)
        a.canvas.rect(x + 4, seat + 3, x + 5, HEIGHT - 1, "walnut", shade=False)
    a.canvas.rect(0, HEIGHT - 2, WIDTH - 1, HEIGHT - 1, "biscuit", shade=False)
    row = a.top(PARTNER) + 22
    table(a.canvas, 26, 46, row, cloth="pink")
    cup(a.canvas, 31, row - 1)
    cup(a.canvas, 41, row - 1)
    bread(a.canvas, 36, row - 1)
    steam(a.canvas, 31, row - 4, t, 6)
    if a.special and t >= 2:
        effect(a.canvas, stage.ZZ, 62, a.top(PARTNER) + 2 - t % 2)
    if a.special and t == 5:
        effect(a.canvas, stage.DROP, 16, a.top(CHEF) + 7)


def dough(a):
    """Kneading dough on a table; the special act: one mighty push and the table breaks in two."""
    t = a.t
    broken = a.special and t >= 3
    a.figure(CHEF, "down", a.cycle("0", "2") if not a.special else ("1", "cheer-0", "cheer-1", "1", "1", "1")[t])
    a.figure(PARTNER, "down", a.cycle("2", "0"))
    row = a.top(CHEF) + 23
    if broken:
        sag = 3
        a.canvas.poly([(6, row), (35, row + sag), (35, row + sag + 2), (6, row + 2)], "wood")
        a.canvas.poly([(37, row + sag), (66, row), (66, row + 2), (37, row + sag + 2)], "wood")
        a.canvas.rect(7, row + 3, 8, HEIGHT - 1, "walnut", shade=False)
        a.canvas.rect(64, row + 3, 65, HEIGHT - 1, "walnut", shade=False)
    else:
        table(a.canvas, 6, 66, row)
    for x, k in ((a.x(CHEF), 0), (a.x(PARTNER), 1)):
        squash = (0, 1)[(t + k) % 2] if not a.special else (0, 0, 0, 2, 2, 2)[t]
        a.canvas.oval(x - 4, row - 4 + squash, x + 4, row + (2 if broken else 0), "dough")
    if a.special and t >= 4:
        effect(a.canvas, stage.BANG, 36, row - 14)
    elif not a.special and t == 3:
        puff(a.canvas, 36, row - 4, 1, "white")


def oven(a):
    """Baking in a brick oven; the special act: a puff of black smoke and sooty faces."""
    t = a.t
    ox, row = 38, a.top(CHEF) + 10
    a.canvas.rect(ox - 9, row, ox + 9, HEIGHT - 1, "#C86A4A")
    a.canvas.oval(ox - 9, row - 6, ox + 9, row + 6, "#C86A4A")
    a.canvas.rect(ox - 5, row + 6, ox + 5, row + 14, "soot", shade=False)
    flame(a.canvas, ox, row + 14, t, 3 if not a.special else 5)
    a.figure(CHEF, "right", a.cycle("0", "2", "2", "0", "1", "1"), mirror=False)
    a.figure(PARTNER, "right", a.cycle("1", "1", "0", "2", "1", "1"), mirror=True)
    a.floor(CHEF, 8)
    a.floor(PARTNER, 8)
    peel = a.cycle(0, 2, 4, 2, 0, 0)
    a.canvas.line((a.x(CHEF) + 4, row + 12, a.x(CHEF) + 8 + peel, row + 12), "walnut")
    bread(a.canvas, a.x(CHEF) + 10 + peel, row + 11)
    if a.special and t >= 2:
        puff(a.canvas, ox, row - 6 - t, 3 + t, "soot")
        for slot in (CHEF, PARTNER):
            a.canvas.lay()
            for dx in (-2, 1):
                a.canvas.dot(a.x(slot) + dx, a.top(slot) + 13, "soot")
        if t == 5:
            effect(a.canvas, stage.BANG, ox, row - 20)
    else:
        steam(a.canvas, ox, row - 6, t)


def display(a):
    """Setting loaves on the shelves; the special act: a stack of loaves topples."""
    t = a.t
    for y in (20, 32, 44):
        a.canvas.rect(28, y, 48, y + 1, "walnut")
    a.canvas.rect(27, 18, 28, HEIGHT - 1, "walnut", shade=False)
    a.canvas.rect(48, 18, 49, HEIGHT - 1, "walnut", shade=False)
    placed = 2 + t // 2 if not a.special else 4
    for k in range(placed):
        bread(a.canvas, 31 + (k % 3) * 6, (19, 31, 43)[k // 3 % 3])
    a.figure(CHEF, "right", a.cycle("2", "0", "2", "0", "2", "1"), dy=0)
    a.figure(PARTNER, "right", a.cycle("0", "2", "0", "2", "1", "1"), mirror=True)
    a.floor(CHEF, 7)
    a.floor(PARTNER, 7)
    if a.special:
        for k in range(4):
            fall = min(t * 4, 20) if k >= 2 else 0
            bread(a.canvas, 38 + (k - 1) * 3 + (t if fall else 0), 15 - k * 3 + fall)
        if t >= 4:
            effect(a.canvas, stage.BANG, a.x(CHEF) + 6, a.top(CHEF))
    else:
        bread(a.canvas, a.x(CHEF) + 8, a.top(CHEF) + 18)


def fan_service(a):
    """Waving to the fans from a little stage, hearts flying; the special act: a wink and a heart rain."""
    t = a.t
    stage_block(a.canvas, 20, 69, a.feet(CHEF))
    a.figure(CHEF, "down", a.cycle("cheer-0", "cheer-1"))
    a.figure(PARTNER, "down", a.cycle("cheer-1", "cheer-0"))
    awning(a.canvas, 20, 69, 0)
    for k in range(2 + (3 if a.special else 0)):
        effect(a.canvas, stage.HEART, 8 + k * 12 + (t * 3) % 6, 30 - (t * 4 + k * 7) % 24)
    if not a.special and t % 3 == 0:
        effect(a.canvas, stage.SPARK, 46, 22)


def dishes(a):
    """Polishing plates till they shine; the special act: the stack wobbles and falls."""
    t = a.t
    row = a.top(CHEF) + 23
    table(a.canvas, 4, 64, row)
    a.figure(CHEF, "down", a.cycle("0", "2"))
    a.figure(PARTNER, "down", a.cycle("1", "0", "2"))
    table(a.canvas, 4, 64, row)
    lean = (0, 1, 2, 3, 5, 8)[t] if a.special else 0
    for k in range(5):
        plate(a.canvas, 34 + (lean * k) // 3, row - 1 - k * 2 + (min(lean, 6) if k > 2 and t == 5 else 0))
    plate(a.canvas, a.x(CHEF) + a.cycle(-1, 1), row - 3)
    cloth(a.canvas, a.x(PARTNER) + a.cycle(-2, 0, 2), row - 3)
    if not a.special:
        effect(a.canvas, stage.SPARK, a.x(CHEF) + 5, row - 8 + t % 2)
    elif t >= 4:
        effect(a.canvas, stage.BANG, 40, row - 18)


def research(a):
    """Tasting and noting cakes; the special act: the notebook slides onto the chef's face, asleep."""
    t = a.t
    row = a.top(CHEF) + 23
    a.figure(CHEF, "right", a.cycle("0", "2", "0", "1"))
    a.figure(PARTNER, "right", a.cycle("2", "0", "1"), mirror=True)
    table(a.canvas, 14, 56, row)
    for k, x in enumerate((28, 36, 44)):
        a.canvas.rect(x - 2, row - 4, x + 2, row - 1, ("pink", "crust", "tea")[k])
        a.canvas.dot(x, row - 5, "tomato")
    a.canvas.rect(a.x(PARTNER) - 9, row - 4, a.x(PARTNER) - 5, row - 1, "white")
    if a.special and t >= 2:
        a.canvas.rect(a.x(CHEF) - 3, a.top(CHEF) + 11, a.x(CHEF) + 3, a.top(CHEF) + 15, "white")
        effect(a.canvas, stage.ZZ, a.x(CHEF) + 5, a.top(CHEF) + 1 - t % 2)
    elif t in (2, 5):
        effect(a.canvas, stage.HEART, 36, row - 12)


def birthday_cake(a):
    """Building a tall cake, the chef on a stool topping it; the special act: the top tier leans."""
    t = a.t
    stool = a.feet(CHEF)
    a.canvas.rect(a.x(CHEF) - 4, stool, a.x(CHEF) + 4, stool + 2, "wood")
    a.canvas.rect(a.x(CHEF) - 3, stool + 3, a.x(CHEF) - 2, HEIGHT - 1, "walnut", shade=False)
    a.canvas.rect(a.x(CHEF) + 2, stool + 3, a.x(CHEF) + 3, HEIGHT - 1, "walnut", shade=False)
    cx = 48
    lean = (0, 0, 1, 2, 3, 3)[t] if a.special else 0
    for k, (half, y) in enumerate(((10, 48), (7, 38), (4, 30))):
        a.canvas.rect(cx - half + lean * k, y, cx + half + lean * k, y + 8 if k == 0 else y + 9, "cream")
        a.canvas.line((cx - half + lean * k, y + 2, cx + half + lean * k, y + 2), "pink")
    for k in range(3):
        a.canvas.rect(cx - 2 + k * 2 + lean * 2, 27, cx - 2 + k * 2 + lean * 2, 29, "sky", shade=False)
        if not a.special or t < 4:
            a.canvas.dot(cx - 2 + k * 2 + lean * 2, 26, "flame")
    a.figure(CHEF, "right", a.cycle("2", "0"))
    a.figure(PARTNER, "right", a.cycle("0", "2", "1"), mirror=True)
    a.floor(PARTNER, 6)
    if a.special and t >= 3:
        effect(a.canvas, stage.DROP, a.x(CHEF) + 6, a.top(CHEF) + 6)
    else:
        effect(a.canvas, stage.SPARK, cx + 6, 24 + t % 2)


def potion(a):
    """Brewing medicine in a bubbling pot; the special act: it boils over in a puff of green smoke."""
    t = a.t
    px, row = 34, 48
    a.figure(CHEF, "right", a.cycle("2", "0", "2", "1"))
    a.figure(PARTNER, "right", a.cycle("0", "1"), mirror=True)
    a.floor(CHEF, 6)
    a.canvas.oval(px - 8, row - 6, px + 8, row + 6, "iron")
    a.canvas.rect(px - 8, row - 6, px + 8, row - 4, "tea", shade=False)
    flame(a.canvas, px, HEIGHT - 1, t, 3)
    for k in range(2):
        a.canvas.oval(px - 4 + k * 6, row - 8 - (t + k) % 3, px - 2 + k * 6, row - 6 - (t + k) % 3, "tea")
    a.canvas.rect(60, 44, 63, 49, "glass")
    if a.special and t >= 2:
        puff(a.canvas, px, row - 12 - t, 2 + t, "tea")
        if t >= 4:
            effect(a.canvas, stage.BANG, px + 12, row - 26)


def fire(a):
    """Lighting a fire with a bow drill; the special act: the fire leaps up and singes the hair."""
    t = a.t
    fx, row = 36, 56
    a.canvas.rect(0, a.feet(CHEF) + 2, WIDTH - 1, HEIGHT - 1, "#B8895A", shade=False)
    a.figure(CHEF, "right", a.cycle("0", "2"), lift=2)
    a.figure(PARTNER, "right", a.cycle("1", "0", "1"), mirror=True, lift=2)
    a.canvas.shadow(a.x(CHEF), a.feet(CHEF))
    a.canvas.shadow(a.x(PARTNER), a.feet(PARTNER))
    for k in range(3):
        a.canvas.line((fx - 6 + k * 3, row + 4, fx + 6 - k * 3, row + 1), "walnut", 2)
    size = (0, 1, 2, 3, 3, 3)[t] if not a.special else (2, 3, 5, 7, 7, 4)[t]
    if size:
        flame(a.canvas, fx, row + 1, t, size)
    if not a.special:
        steam(a.canvas, fx, row - 2 * size - 2, t, 6)
    elif t >= 3:
        puff(a.canvas, a.x(CHEF), a.top(CHEF) + 2, 2, "soot")
        effect(a.canvas, stage.BANG, a.x(CHEF) + 7, a.top(CHEF))


def butchery(a):
    """Cutting meat on a block with a cleaver; the special act: the cleaver sticks and pulls the chef over."""
    t = a.t
    row = a.top(CHEF) + 23
    table(a.canvas, 20, 52, row)
    a.canvas.rect(26, row - 6, 46, row - 1, "meat")
    a.canvas.rect(28, row - 6, 44, row - 5, "fat", shade=False)
    a.canvas.oval(44, row - 6, 48, row - 2, "white")
    a.figure(CHEF, "right", a.cycle("1", "0", "2", "0") if not a.special else ("1", "0", "2", "2", "2", "1")[t])
    a.figure(PARTNER, "right", a.cycle("1", "1", "0"), mirror=True)
    a.floor(CHEF, 6)
    a.floor(PARTNER, 6)
    up = a.cycle(4, 0, 0, 4) if not a.special else (4, 0, 0, 0, 0, 0)[t]
    cx = a.x(CHEF) + 9
    a.canvas.rect(cx, row - 10 - up, cx + 3, row - 7 - up, "steel")
    a.canvas.line((cx - 2, row - 8 - up, cx, row - 8 - up), "walnut")
    if a.special and t >= 2:
        effect(a.canvas, stage.DROP, a.x(CHEF) - 7, a.top(CHEF) + 6)
    if a.special and t >= 4:
        effect(a.canvas, stage.BANG, cx + 2, row - 22)


def jumbo_roast(a):
    """Turning a huge joint of meat over the fire; the special act: the fire roars and chars it black outside."""
    t = a.t
    row = 40
    for x in (24, 48):
        a.canvas.line((x, row, x - 3, HEIGHT - 1), "walnut", 2)
        a.canvas.line((x, row, x + 3, HEIGHT - 1), "walnut", 2)
    roar = a.special and 1 <= t <= 3
    flame(a.canvas, 36, HEIGHT - 1, t, 9 if roar else 5)
    a.canvas.line((20, row, 52, row), "steel")
    charred = a.special and t >= 3
    a.canvas.oval(28, row - 6, 44, row + 6, "soot" if charred else "meat")
    a.canvas.oval(30, row - 4, 36, row, "iron" if charred else "crust")
    arms = ("0", "cheer-0", "cheer-1", "1", "1", "cheer-1")[t] if a.special else a.cycle("2", "0")
    a.figure(CHEF, "right", arms)
    a.figure(PARTNER, "right", a.cycle("0", "2"), mirror=True)
    a.floor(CHEF, 6)
    a.floor(PARTNER, 6)
    if charred:
        puff(a.canvas, 36, row - 12 - t, 3, "smoke")
        effect(a.canvas, stage.DROP, a.x(PARTNER) + 6, a.top(PARTNER) + 6)
    else:
        steam(a.canvas, 36, row - 8, t)


def recital(a):
    """The demon king sings on stage, the partner drums and the robot dances; the special act: feedback
    blows everyone's hair back."""
    t = a.t
    stage_block(a.canvas, 0, 69, a.feet(CHEF))
    a.figure(CHEF, "down", a.cycle("cheer-1", "cheer-0", "cheer-1", "1"))
    a.figure(PARTNER, "down", a.cycle("0", "2"))
    a.figure(GUEST, "right" if t % 2 else "down", mirror=t % 4 == 3, dy=-(t % 2))
    a.floor(GUEST, 5)
    a.canvas.line((a.x(CHEF) + 5, a.top(CHEF) + 15, a.x(CHEF) + 5, a.feet(CHEF)), "iron")
    a.canvas.rect(a.x(CHEF) + 4, a.top(CHEF) + 13, a.x(CHEF) + 6, a.top(CHEF) + 15, "soot", shade=False)
    a.canvas.oval(a.x(PARTNER) - 4, a.top(PARTNER) + 24, a.x(PARTNER) + 4, a.top(PARTNER) + 28, "tomato")
    for k in range(2 if not a.special else 4):
        effect(a.canvas, stage.NOTE, 4 + k * 16 + t * 2 % 8, 2 + (t * 3 + k * 5) % 10)
    if a.special and t >= 3:
        effect(a.canvas, stage.BANG, a.x(CHEF) - 8, a.top(CHEF) + 2)


def sorting(a):
    """Sorting fish into crates; the special act: a fish jumps onto the partner's head."""
    t = a.t
    for k, x in enumerate((8, 26, 44)):
        a.canvas.rect(x, 52, x + 14, HEIGHT - 1, "wood")
        fish(a.canvas, x + 7, 52, k % 2 == 1, ("fish", "tomato", "honey")[k])
    a.figure(CHEF, "down", a.cycle("0", "2"))
    a.figure(PARTNER, "down", a.cycle("2", "0"))
    a.figure(GUEST, "down", a.cycle("1", "0"))
    a.floor(GUEST, 5)
    arc = [(28, 40), (32, 34), (36, 36), (40, 44), (30, 40), (34, 34)]
    if not a.special:
        fish(a.canvas, *arc[t], t % 2 == 1)
    else:
        spots = [(28, 44), (30, 36), (34, 28), (a.x(PARTNER), a.top(PARTNER) + 3), (a.x(PARTNER), a.top(PARTNER) + 3),
                 (a.x(PARTNER), a.top(PARTNER) + 2)]
        fish(a.canvas, *spots[t], t % 2 == 1)
        if t >= 4:
            effect(a.canvas, stage.BANG, a.x(PARTNER) + 7, a.top(PARTNER))


def filleting(a):
    """The tuna-cutting show on a long board; the special act: the fish flips off the board."""
    t = a.t
    row = a.top(PARTNER) + 23
    a.figure(CHEF, "right", a.cycle("2", "0", "2", "1"))
    a.floor(CHEF, 8)
    table(a.canvas, 10, 68, row)
    flip = a.special and t >= 2
    fy = row - 3 - ((0, 0, 6, 10, 6, 0)[t] if a.special else 0)
    a.canvas.oval(20, fy - 4, 48, fy + 3, "navy")
    a.canvas.oval(22, fy - 1, 46, fy + 3, "steel")
    tail = [(48, fy), (54, fy - 5), (54, fy + 5)] if not flip else [(20, fy), (14, fy - 5), (14, fy + 5)]
    a.canvas.poly(tail, "navy")
    a.figure(PARTNER, "down", a.cycle("1", "0"))
    table(a.canvas, 44, 68, row)
    knife = a.x(CHEF) + 8 + a.cycle(0, 3, 6, 3)
    a.canvas.line((knife, fy - 9, knife + 4, fy - 9), "steel", 2)
    if a.special and t >= 3:
        effect(a.canvas, stage.BANG, 36, fy - 16)
    elif t % 2:
        effect(a.canvas, stage.SPARK, knife + 5, fy - 12)


def fishing(a):
    """A fishing class at the water's edge, the robot holding the net; the special act: the catch is a boot."""
    t = a.t
    a.canvas.rect(40, 52, 69, HEIGHT - 1, "water", shade=False)
    for x in range(42 + t % 4, 69, 6):
        a.canvas.dot(x, 54, "white")
    a.figure(CHEF, "right", "2")
    a.figure(PARTNER, "right", "1", mirror=True)
    a.figure(GUEST, "right", a.cycle("1", "2"))
    a.floor(CHEF, 8)
    a.floor(PARTNER, 6)
    a.floor(GUEST, 5)
    tip = (44, 14 + (0 if not a.special else (0, 2, 4, 8, 0, 0)[t]))
    a.canvas.line((a.x(CHEF) + 6, a.top(CHEF) + 21, *tip), "walnut")
    line_end = (tip[0] + 4, 52 - (a.cycle(0, 1) if not a.special else (0, 0, 0, 0, 16, 20)[t]))
    a.canvas.line((*tip, *line_end), "white")
    if a.special and t >= 4:
        a.canvas.rect(line_end[0] - 2, line_end[1], line_end[0] + 1, line_end[1] + 5, "brown")
        a.canvas.rect(line_end[0] - 2, line_end[1] + 4, line_end[0] + 3, line_end[1] + 6, "brown")
        effect(a.canvas, stage.DROP, a.x(CHEF) + 6, a.top(CHEF) + 6)
    elif not a.special and t in (3, 4):
        effect(a.canvas, stage.BANG, line_end[0] + 3, 44)


def puppet_show(a):
    """A puppet show in a little booth; the special act: the fox puppet bows and its head comes off."""
    t = a.t
    a.figure(CHEF, "down", a.cycle("cheer-0", "cheer-1"))
    a.figure(PARTNER, "down", a.cycle("cheer-1", "cheer-0"))
    a.canvas.rect(14, 36, 56, HEIGHT - 1, "tomato")
    a.canvas.rect(14, 34, 56, 36, "honey", shade=False)
    awning(a.canvas, 14, 56, 14)
    px, py = 28 + a.cycle(0, 2, 4, 2), 28
    a.canvas.oval(px - 3, py - 3, px + 3, py + 3, "fire")
    a.canvas.poly([(px - 3, py - 2), (px - 2, py - 6), (px, py - 3)], "fire")
    a.canvas.poly([(px + 3, py - 2), (px + 2, py - 6), (px, py - 3)], "fire")
    a.canvas.rect(px - 3, py + 3, px + 3, py + 8, "fire")
    qx = 44 - a.cycle(0, 2, 4, 2)
    head = (0, 0, 0, 6, 12, 14)[t] if a.special else 0
    a.canvas.oval(qx - 3, py - 3 + head, qx + 3, py + 3 + head, "fat")
    a.canvas.rect(qx - 3, py + 3, qx + 3, py + 8, "sky")
    if a.special and t >= 3:
        effect(a.canvas, stage.BANG, 36, 18)
    else:
        effect(a.canvas, stage.NOTE, 50, 20 - t % 3)


def water_wheel(a):
    """Polishing rice with a water wheel: the wheel turns and the pestle pounds; the special act: a splash."""
    t = a.t
    wx, wy = 44, 40
    a.canvas.oval(wx - 13, wy - 13, wx + 13, wy + 13, "wood")
    a.canvas.oval(wx - 9, wy - 9, wx + 9, wy + 9, "walnut")
    for k in range(4):
        dx, dy = ((0, -11), (11, 0), (0, 11), (-11, 0), (8, -8), (8, 8), (-8, 8), (-8, -8))[(k * 2 + t) % 8]
        a.canvas.line((wx, wy, wx + dx, wy + dy), "biscuit", 2)
    a.canvas.rect(30, 54, 69, HEIGHT - 1, "water", shade=False)
    a.canvas.rect(18, 52, 28, HEIGHT - 1, "stone")
    a.canvas.rect(21, 44 + a.cycle(0, 4, 6, 4, 0, 0), 25, 50 + a.cycle(0, 4, 6, 4, 0, 0), "walnut")
    a.canvas.rect(19, 50, 27, 52, "rice", shade=False)
    a.figure(CHEF, "right", a.cycle("0", "1"), lift=1)
    a.figure(PARTNER, "right", a.cycle("1", "2"), mirror=True)
    if a.special and t >= 2:
        for k in range(3):
            effect(a.canvas, stage.DROP, a.x(PARTNER) - 6 + k * 5, a.top(PARTNER) + 2 + (t + k) % 3)
        if t >= 4:
            effect(a.canvas, stage.BANG, a.x(PARTNER) + 8, a.top(PARTNER))


def rice_stove(a):
    """Cooking rice in a pot on the clay stove, fanning the fire; the special act: the lid pops on the steam."""
    t = a.t
    sx, row = 42, 48
    a.figure(CHEF, "right", a.cycle("0", "2"))
    a.figure(PARTNER, "right", a.cycle("2", "0"), mirror=True, lift=1)
    a.floor(CHEF, 7)
    a.canvas.rect(sx - 10, row, sx + 10, HEIGHT - 1, "#E0C09A")
    a.canvas.rect(sx - 4, row + 8, sx + 4, HEIGHT - 3, "soot", shade=False)
    flame(a.canvas, sx, HEIGHT - 3, t, 3)
    a.canvas.rect(sx - 7, row - 7, sx + 7, row, "soot")
    a.canvas.rect(sx - 8, row - 9, sx + 8, row - 7, "wood")
    lid = (0, 0, 3, 8, 12, 4)[t] if a.special else a.cycle(0, 0, 1, 0)
    a.canvas.rect(sx - 6, row - 11 - lid, sx + 6, row - 10 - lid, "wood")
    steam(a.canvas, sx, row - 12 - lid, t, 10)
    fan_x, fan_y = a.x(CHEF) + 7, a.top(CHEF) + 20 + a.cycle(0, 2)
    a.canvas.poly([(fan_x, fan_y), (fan_x + 5, fan_y - 3), (fan_x + 5, fan_y + 3)], "tomato")
    if a.special and t >= 3:
        effect(a.canvas, stage.BANG, sx + 10, row - 22)


def crafts(a):
    """Making pottery on a wheel; the special act: the pot slumps."""
    t = a.t
    row = a.top(CHEF) + 24
    a.figure(CHEF, "right", a.cycle("2", "0"))
    a.figure(PARTNER, "right", a.cycle("1", "2"), mirror=True)
    a.floor(CHEF, 6)
    a.floor(PARTNER, 6)
    a.canvas.rect(26, row, 44, HEIGHT - 1, "wood")
    a.canvas.oval(27, row - 2, 43, row + 2, "stone")
    slump = (0, 1, 2, 4, 6, 6)[t] if a.special else 0
    height = 10 - slump
    a.canvas.rect(31 - slump // 2, row - 2 - height, 39 + slump // 2, row - 2, "#C8825A")
    a.canvas.oval(32 - slump // 2, row - 4 - height, 38 + slump // 2, row - 1 - height, "#A0603A")
    a.canvas.line((32 + t % 3 * 2, row - 8 + slump, 32 + t % 3 * 2, row - 4), "#E0A47A")
    if a.special and t >= 4:
        effect(a.canvas, stage.DROP, a.x(CHEF) + 6, a.top(CHEF) + 6)
    elif t == 5:
        effect(a.canvas, stage.SPARK, 44, row - 14)


def dance(a):
    """A fan dance under petals; the special act: the partner spins till dizzy."""
    t = a.t
    a.floor(CHEF, 9)
    a.floor(PARTNER, 9)
    views = ("down", "right", "up", "right", "down", "down")
    a.figure(CHEF, views[t] if not a.special else "down", a.cycle("cheer-1", "cheer-0"), mirror=t == 3)
    if a.special:
        a.figure(PARTNER, views[t], "cheer-1" if t < 4 else "1", mirror=t == 1, lift=1 if t >= 4 else 0)
        if t >= 4:
            effect(a.canvas, stage.PUZZLE, a.x(PARTNER) + 6, a.top(PARTNER) - 2)
    else:
        a.figure(PARTNER, views[(t + 2) % 6], a.cycle("cheer-0", "cheer-1"), mirror=t == 1)
    fan = a.x(CHEF) + 9, a.top(CHEF) + 10 + a.cycle(0, 3)
    a.canvas.poly([fan, (fan[0] + 5, fan[1] - 4), (fan[0] + 6, fan[1] + 1)], "tomato")
    for k in range(4):
        a.canvas.dot((k * 17 + t * 3) % 70, (k * 11 + t * 5) % 40, "pink")


def steamer(a):
    """Steaming sweets in a tower of baskets; the special act: the steam fogs the whole stall."""
    t = a.t
    sx = 40
    a.canvas.rect(sx - 10, 50, sx + 10, HEIGHT - 1, "iron")
    for k in range(3):
        a.canvas.rect(sx - 9, 42 - k * 6, sx + 9, 47 - k * 6, "biscuit")
        a.canvas.line((sx - 9, 44 - k * 6, sx + 9, 44 - k * 6), "wood")
    a.canvas.oval(sx - 9, 26, sx + 9, 31, "wood")
    a.figure(CHEF, "right", a.cycle("2", "0", "1"))
    a.figure(PARTNER, "right", a.cycle("0", "1", "2"), mirror=True)
    a.floor(CHEF, 7)
    a.floor(PARTNER, 7)
    if a.special and t >= 2:
        for k in range(t):
            puff(a.canvas, 10 + k * 12, 24 - k % 2 * 6, 4, "white")
        a.canvas.lay(outline=False)
    else:
        steam(a.canvas, sx, 24, t, 10)


def tea_service(a):
    """Serving tea and sweets on a red bench; the special act: the cup is poured till it overflows."""
    t = a.t
    row = a.top(CHEF) + 25
    a.canvas.rect(26, row, 50, row + 2, "red")
    a.canvas.rect(28, row + 3, 29, HEIGHT - 1, "walnut", shade=False)
    a.canvas.rect(47, row + 3, 48, HEIGHT - 1, "walnut", shade=False)
    a.canvas.rect(6, 4, 8, 30, "walnut", shade=False)
    a.canvas.oval(-2, 0, 16, 8, "red")
    a.figure(CHEF, "right", "2" if t % 3 else "1")
    a.figure(PARTNER, "right", a.cycle("2", "1"), mirror=True)
    a.floor(CHEF, 6)
    a.floor(PARTNER, 6)
    cup(a.canvas, 38, row - 1, "tea")
    sample(a.canvas, 42, row - 2, 6)
    pot = a.x(CHEF) + 9, a.top(CHEF) + 16
    a.canvas.rect(pot[0] - 2, pot[1] - 2, pot[0] + 2, pot[1] + 1, "green")
    if a.special and t >= 2:
        for k in range(t - 1):
            a.canvas.dot(36 + k * 2, row, "tea")
            a.canvas.dot(39 - k, row + 1 + k, "tea")
        if t >= 4:
            effect(a.canvas, stage.BANG, 38, row - 12)
    else:
        steam(a.canvas, 38, row - 4, t, 6)


def sweets_training(a):
    """Shaping sweets side by side, master and pupil; the special act: the partner eats the work."""
    t = a.t
    row = a.top(CHEF) + 23
    a.figure(CHEF, "down", a.cycle("0", "1", "2", "1"))
    eating = ("1", "cheer-0", "1", "cheer-0", "1", "1")[t]
    a.figure(PARTNER, "down", eating if a.special else a.cycle("2", "1", "0"))
    table(a.canvas, 6, 62, row)
    left = 4 if not a.special else (4, 3, 3, 2, 2, 1)[t]
    for k in range(left):
        a.canvas.oval(26 + k * 5, row - 3, 29 + k * 5, row, ("pink", "leaf", "white", "honey")[k])
    a.canvas.oval(a.x(CHEF) - 2, row - 4 + a.cycle(0, 1), a.x(CHEF) + 2, row - 1, "pink")
    if a.special and t >= 2:
        effect(a.canvas, stage.HEART, a.x(PARTNER) + 6, a.top(PARTNER) + 2)
    if a.special and t == 5:
        effect(a.canvas, stage.BANG, a.x(CHEF) + 7, a.top(CHEF) + 2)
    elif not a.special and t == 4:
        effect(a.canvas, stage.SPARK, 36, row - 8)


DRAWINGS = {
    1: wiping, 2: tasting,
    (1, 3): break_time, (1, 4): dough, (1, 5): oven, (1, 6): display,
    (2, 3): fan_service, (2, 4): dishes, (2, 5): research, (2, 6): birthday_cake,
    (3, 3): potion, (3, 4): fire, (3, 5): butchery, (3, 6): jumbo_roast,
    (4, 3): recital, (4, 4): sorting, (4, 5): filleting, (4, 6): fishing,
    (5, 3): puppet_show, (5, 4): water_wheel, (5, 5): rice_stove, (5, 6): crafts,
    (6, 3): dance, (6, 4): steamer, (6, 5): tea_service, (6, 6): sweets_training,
}
