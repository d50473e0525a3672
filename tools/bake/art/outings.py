"""The outing animations: full-screen frames of the heroine and a partner doing something together, with
the partner's scenery loops behind and in front of them.

    generate outings ../cast/figures.pix partner=ID animation=A [frames=FIRST-LAST] [scenery=yes]
    generate outings ../cast/figures.pix flowers=yes

makes "chara<No>_picnic<A>_<III>.png" (from 000, a fifth of a second each) and, with scenery=yes, the
loops "chara<No>_picnicbg_bottom_<III>.png" and "chara<No>_picnicbg_top_<III>.png"; frames= takes only
some of the frames, for an animation too large for one atlas page. The pictures are the
cast's pixel figures drawn six screen pixels a pixel on a 640 x 1136 screen, clear where the outing's own
background shows through. Animations 1 and 2 are two of the partner's outings; animation 3 is the gift of
the partner's flower. The lines of each outing fall every four frames from frame 1 to 25, so an outing
has 30 frames; the sleepy partner's dance has six more, drawn on a night of its own from frame 30, when
the game hides the scenery behind it.

flowers=yes makes instead "chara<No>_picnic2_flower.png" for every partner: the flower of the gift, as the
heroine holds it on the square afterwards, one pixel of her figure a pixel.
"""
import math

from . import stage
from .stage import Canvas, effect

SCREEN_WIDTH, SCREEN_HEIGHT = 640, 1136
# Scenes are laid out on a canvas of 160 x 284 pixels; the screen shows the part of it around the pair
# (VIEW, left, top, right, bottom), six screen pixels a pixel.
WIDTH, HEIGHT = 160, 284
SCALE = 6
VIEW = (27, 77, 27 + SCREEN_WIDTH // SCALE, 77 + SCREEN_HEIGHT // SCALE)
# The row the figures stand on.
GROUND = 212
FRAMES = 30
ANIMATIONS = (1, 2, 3)
SCENERY_FRAMES = 4
HEROINE = 7
# Outing partner id -> the character's No.
NUMBERS = {1: 1, 2: 2, 3: 3, 4: 4, 5: 5, 6: 6, 7: 11, 8: 12, 9: 13, 10: 14, 11: 15, 12: 16}
PARTNERS = tuple(NUMBERS.values())
# The sleepy partner's dance runs on to a night of its own; the scenery is hidden from that frame.
LATE_BACK_PARTNER, LATE_BACK_ANIMATION, LATE_BACK_FRAME = 12, 2, 30
LATE_BACK_FRAMES = 36
GIFT = 3

# Each partner's colours: the blanket and the scenery's petals, and the flower they give.
THEMES = {
    1: ("#4FA58C", "#FFFFFF", "#F6F0C8"), 2: ("#B9A6E8", "#FFD24A", "#F6E27A"), 3: ("#E8604C", "#FFB8C8", "#F0B8E0"),
    4: ("#5A3A6A", "#9CC46A", "#E8E0F0"), 5: ("#E8407A", "#FFD0E0", "#FFFFFF"), 6: ("#3A4A7A", "#8AA8E0", "#4A6AE0"),
    11: ("#F29A3A", "#FFE28A", "#FF8AA8"), 12: ("#F58AA5", "#FFFFFF", "#FFFFFF"), 13: ("#6A9A5A", "#C8B0E8", "#B89AE0"),
    14: ("#3A7AB8", "#FFE060", "#FFE060"), 15: ("#8E72B8", "#D8C8F0", "#B8A0E8"), 16: ("#5A4A9A", "#A890E0", "#7A60D0"),
}
# The partner who loses an oar on the lake.
OAR_LOSER = 2
# Partners whose outings are by the water.
WATERSIDE = (2, 4, 14)


def frame_name(number, animation, index):
    return f"chara{number}_picnic{animation}_{index:03d}.png"


def scenery_name(number, layer, index):
    return f"chara{number}_picnicbg_{layer}_{index:03d}.png"


def frame_count(partner, animation):
    return LATE_BACK_FRAMES if (partner, animation) == (LATE_BACK_PARTNER, LATE_BACK_ANIMATION) else FRAMES


def back_hidden(number, animation, frame):
    """Whether the game hides the scenery behind frame (1-based) of this outing."""
    if number != NUMBERS[LATE_BACK_PARTNER]:
        return False
    return animation == GIFT or (animation == LATE_BACK_ANIMATION and frame >= LATE_BACK_FRAME)


# The held flower's picture: the gift's flower on a clear cell that the game centres on the figure, so the
# flower's head stands low in it, at the hands, and leaves the face clear.
FLOWER_CELL = (7, 30)
FLOWER_HEAD = 22


def flower_name(number):
    return f"chara{number}_picnic2_flower.png"


def pictures(parameters):
    if parameters.get("flowers") == "yes":
        for partner, number in NUMBERS.items():
            yield flower_name(number), {"flower": str(partner)}
        return
    partner, animation = int(parameters["partner"]), int(parameters["animation"])
    number = NUMBERS[partner]
    first, _, last = parameters.get("frames", f"0-{frame_count(partner, animation) - 1}").partition("-")
    for index in range(int(first), min(int(last), frame_count(partner, animation) - 1) + 1):
        yield frame_name(number, animation, index), {"partner": str(partner), "animation": str(animation),
                                                     "frame": str(index)}
    if parameters.get("scenery") == "yes":
        for layer in ("bottom", "top"):
            for index in range(SCENERY_FRAMES):
                yield scenery_name(number, layer, index), {"partner": str(partner), "layer": layer,
                                                           "frame": str(index)}


def draw(source, parameters, density=1):
    if "flower" in parameters:
        canvas = Canvas(*FLOWER_CELL)
        flower(canvas, FLOWER_CELL[0] // 2, FLOWER_HEAD, THEMES[NUMBERS[int(parameters["flower"])]][2])
        canvas.lay()
        return stage.upscaled(canvas.image, density)
    cast = stage.cast_of(source)
    partner, t = int(parameters["partner"]), int(parameters["frame"])
    number = NUMBERS[partner]
    canvas = Canvas(WIDTH, HEIGHT)
    if "layer" in parameters:
        (back if parameters["layer"] == "bottom" else front)(canvas, number, t)
    else:
        animation = int(parameters["animation"])
        outing = Outing(cast, canvas, number, animation, t, frame_count(partner, animation))
        (gift if animation == GIFT else ACTIVITIES[number][animation - 1])(outing)
    canvas.lay()
    shown = stage.upscaled(canvas.image.crop(VIEW), SCALE * density)
    screen = stage.Image.new("RGBA", (SCREEN_WIDTH * density, SCREEN_HEIGHT * density), (0, 0, 0, 0))
    screen.alpha_composite(shown, ((screen.width - shown.width) // 2, (screen.height - shown.height) // 2))
    return screen


class Outing:
    """One frame of one outing and the helpers its drawing uses; t counts frames from 0."""

    def __init__(self, cast, canvas, number, animation, t, frames):
        self.cast, self.canvas, self.number, self.animation = cast, canvas, number, animation
        self.t, self.frames = t, frames
        self.theme = THEMES[number]

    def put(self, number, x, feet, view="down", arms="1", legs=None, lift=0, mirror=False):
        """Stands a figure with its soles on row feet, centred on x."""
        picture = self.cast.figure(number, view, arms, legs, lift, mirror)
        self.canvas.person(picture, x, feet - stage.SOLE_ROW)

    def heroine(self, x, feet=GROUND, **pose):
        self.put(HEROINE, x, feet, **pose)

    def partner(self, x, feet=GROUND, **pose):
        self.put(self.number, x, feet, **pose)

    def walk(self, k):
        return ("0", "1", "2", "1")[k % 4]

    def phase(self, start, end):
        """0 before frame start, rising to 1 at frame end."""
        return min(1.0, max(0.0, (self.t - start) / max(1, end - start)))

    def shadow(self, x, feet=GROUND, half=6):
        self.canvas.shadow(x, feet, half)


# ---- Scenery ---------------------------------------------------------------------------------------------


def back(canvas, number, t):
    """The outing spot: a tree, a blanket in the partner's colour, tufts of grass that sway, and water with
    glints by the sea and the lake."""
    blanket, petal, _ = THEMES[number]
    if number in WATERSIDE:
        canvas.rect(0, GROUND - 40, WIDTH - 1, GROUND - 22, "water", shade=False)
        for k in range(6):
            canvas.dot((k * 29 + t * 3) % WIDTH, GROUND - 34 + k % 3 * 4, "white")
    tree(canvas, 38, GROUND - 4, t, petal)
    canvas.poly([(40, GROUND + 8), (120, GROUND + 8), (132, GROUND + 22), (28, GROUND + 22)], blanket)
    for x in range(44, 124, 12):
        canvas.line((x, GROUND + 9, x - 4, GROUND + 21), "#FFFFFF")
    canvas.lay()
    for k in range(7):
        x, y = 8 + k * 23, GROUND + 26 + (k % 3) * 6
        lean = (0, 1, 0, -1)[(t + k) % 4]
        canvas.line((x, y, x - 2 + lean, y - 4), "leaf")
        canvas.line((x, y, x + 2 + lean, y - 5), "leaf")
    canvas.lay()


def tree(canvas, x, foot, t, petal):
    canvas.rect(x - 3, foot - 40, x + 3, foot, "walnut")
    sway = (0, 1, 0, -1)[t % 4]
    for dx, dy, r in ((-10, -48, 12), (8, -52, 13), (0, -62, 12)):
        canvas.oval(x + dx - r + sway, foot + dy - r, x + dx + r + sway, foot + dy + r, "leaf")
    for k in range(5):
        canvas.dot(x - 12 + k * 6 + sway, foot - 54 + (k % 2) * 8, petal)


def front(canvas, number, t):
    """Petals or leaves of the partner's colour drifting down in front of everything."""
    _, petal, _ = THEMES[number]
    canvas.lay()
    for k in range(8):
        x = (k * 41 + t * 2 + int(3 * math.sin(k + t))) % WIDTH
        y = (k * 57 + t * 9) % (GROUND + 30) + 40
        canvas.rect(x, y, x + 1, y + 1 if k % 2 else y, petal, shade=False)
    canvas.lay(outline=False)


# ---- Props and effects ------------------------------------------------------------------------------------


def heart(o, x, y):
    effect(o.canvas, stage.HEART, x, y)


def notes(o, x, y):
    effect(o.canvas, stage.NOTE, x + (o.t % 3), y - (o.t % 4))


def flower(canvas, x, y, colour, big=False):
    canvas.line((x, y, x, y + (10 if big else 6)), "leaf")
    r = 3 if big else 2
    for dx, dy in ((-r, 0), (r, 0), (0, -r), (0, r)):
        canvas.oval(x + dx - r + 1, y + dy - r + 1, x + dx + r - 1, y + dy + r - 1, colour)
    canvas.dot(x, y, "honey")


def basket(canvas, x, y):
    canvas.rect(x - 6, y - 5, x + 6, y, "wood")
    canvas.line((x - 5, y - 5, x, y - 11), "walnut")
    canvas.line((x + 5, y - 5, x, y - 11), "walnut")


def food(canvas, x, y, kind):
    if kind == "bread":
        canvas.oval(x - 3, y - 2, x + 3, y + 1, "crust")
    elif kind == "berry":
        canvas.oval(x - 1, y - 1, x + 1, y + 1, "tomato")
    elif kind == "rice":
        canvas.poly([(x - 3, y + 1), (x, y - 3), (x + 3, y + 1)], "rice")
        canvas.rect(x - 2, y, x + 2, y + 1, "nori", shade=False)
    elif kind == "meat":
        canvas.oval(x - 3, y - 2, x + 3, y + 2, "meat")
        canvas.line((x + 3, y, x + 6, y), "white")
    elif kind == "tea":
        canvas.rect(x - 2, y - 2, x + 2, y + 1, "tea", shade=False)
    elif kind == "milk":
        # A little bottle: a blue cap on a narrow neck over the white body.
        canvas.rect(x - 1, y - 2, x + 1, y + 1, "white", shade=False)
        canvas.dot(x, y - 3, "white")
        canvas.dot(x, y - 4, "sky")


# A figure sitting on the blanket has its soles this far below the ground row; it holds its food at the
# row SITTING_HAND, by its chin, SITTING_BITE pixels right of its centre (clear of its eyes and hat).
SITTING_DROP = 12
SITTING_HAND = GROUND + 5
SITTING_BITE = 5


def sit(o, x, who, eating=False, mirror=False):
    """A figure sitting on the blanket: standing legs hidden under a crouch."""
    arms = ("cheer-0" if o.t % 4 < 2 else "1") if eating else "1"
    put = o.heroine if who == "heroine" else o.partner
    put(x, GROUND + SITTING_DROP, view="down", arms=arms, legs=0, lift=2, mirror=mirror)


# ---- Outings ---------------------------------------------------------------------------------------------


def picnic_food(kind):
    """Sitting on the blanket, the partner hands over food and both eat, hearts rising."""

    def outing(o):
        t = o.t
        basket(o.canvas, 80, GROUND + 12)
        sit(o, 60, "heroine", eating=t >= 12)
        sit(o, 100, "partner", eating=t < 8 or t >= 16)
        give = o.phase(4, 10)
        if t < 12:
            food(o.canvas, round(94 - 28 * give), SITTING_HAND, kind)
        else:
            food(o.canvas, 60 + SITTING_BITE, SITTING_HAND - (t % 2), kind)
            food(o.canvas, 100 + SITTING_BITE, SITTING_HAND - ((t + 1) % 2), kind)
        if t in range(14, 30, 5):
            heart(o, 56, GROUND - 30 - (t % 5))
        if t >= 22:
            effect(o.canvas, stage.SPARK, 96, GROUND - 32)

    return outing


def jogging(o):
    """Running side by side across the square, the heroine falling behind and catching up."""
    t = o.t
    lead = round(20 * math.sin(t / 5))
    o.partner(60 + lead, view="right", arms=o.walk(t), legs=o.walk(t))
    o.heroine(96 - lead // 2, view="right", arms=o.walk(t + 1), legs=o.walk(t + 1), mirror=False)
    o.shadow(60 + lead)
    o.shadow(96 - lead // 2)
    if t >= 8:
        effect(o.canvas, stage.DROP, 104 - lead // 2, GROUND - 28)
    for k in range(3):
        o.canvas.dot(40 + lead - k * 6, GROUND - 2 + (t + k) % 2, "biscuit")


def boat(o):
    """A boat on the water, the partner rowing: the prince loses an oar midway; the sailor rows so fast
    that the bow cuts the waves."""
    t = o.t
    losing = o.number == OAR_LOSER
    rock = (0, 1, 0, -1)[t % 4]
    o.canvas.rect(0, GROUND - 16, WIDTH - 1, GROUND + 30, "water", shade=False)
    o.heroine(64, GROUND + 2 + rock, arms="cheer-0" if t >= 16 else "1")
    o.partner(96, GROUND + 2 - rock, view="right", arms=o.walk(t) if t < 16 else "1", mirror=True)
    o.canvas.poly([(44, GROUND - 4), (116, GROUND - 4), (106, GROUND + 8), (54, GROUND + 8)], "wood")
    o.canvas.line((44, GROUND - 4, 116, GROUND - 4), "biscuit")
    oar = 88 - (0 if t < 16 or not losing else (t - 16) * 3)
    sweep = 0 if losing else (0, 3, 6, 3)[t % 4]
    o.canvas.line((oar + sweep, GROUND - 10, oar - 14 - sweep, GROUND + 6), "walnut", 2)
    speed = 4 if losing else 12
    for k in range(5):
        o.canvas.dot((k * 37 - t * speed) % WIDTH, GROUND + 14 + k % 3 * 5, "white")
    if losing and 16 <= t < 22:
        effect(o.canvas, stage.BANG, 70, GROUND - 40)
    elif not losing and t >= 8:
        for k in range(3):
            o.canvas.line((28 - k * 6, GROUND - 2 + k * 4, 40 - k * 6, GROUND - 2 + k * 4), "white")
        o.canvas.lay()
        o.canvas.oval(112, GROUND - 8 - t % 2, 120, GROUND - 2, "white", alpha=200)


def berries(o):
    """Picking strawberries from the low plants, dropping them in a basket and eating one."""
    t = o.t
    for x in range(30, 140, 16):
        o.canvas.oval(x - 6, GROUND - 2, x + 6, GROUND + 6, "leaf")
        o.canvas.dot(x - 2, GROUND + 1, "tomato")
        if (x // 16 + t // 6) % 2:
            o.canvas.dot(x + 3, GROUND + 3, "tomato")
    o.heroine(62, view="down", arms=("0", "2")[t // 3 % 2], lift=2)
    o.partner(98, view="right", arms=("2", "0")[t // 3 % 2], lift=2, mirror=True)
    basket(o.canvas, 80, GROUND + 14)
    if t >= 16:
        food(o.canvas, 62, GROUND - 14, "berry")
        heart(o, 52, GROUND - 34)


def flight(o):
    """The dragon girl flies off with the heroine on her back over the treetops, then comes down for meat."""
    t = o.t
    rise = round(60 * math.sin(math.pi * o.phase(2, 27)))
    y = GROUND - rise
    wing = t % 2
    for side in (-1, 1):
        o.canvas.poly([(80, y - 14), (80 + side * (18 + 4 * wing), y - 24 - 4 * wing), (80 + side * 14, y - 8)],
                      "tomato")
    o.partner(80, y, view="right", arms="1", lift=1)
    o.heroine(76, y - 6, view="right", arms="cheer-1" if rise > 30 else "1", legs=0)
    o.shadow(80, GROUND, 8 - rise // 10)
    for k in range(3):
        o.canvas.line((20 + k * 50 + t * 2 % 20, y - 30 + k * 12, 34 + k * 50 + t * 2 % 20, y - 30 + k * 12), "white")
    if t >= 22:
        effect(o.canvas, stage.NOTE, 100, y - 40)


def bonfire(o):
    """Roasting meat on sticks over a fire; it chars black and both eat it anyway."""
    t = o.t
    for k in range(3):
        o.canvas.line((70 + k * 5, GROUND + 4, 90 - k * 5, GROUND - 1), "walnut", 2)
    h = 6 + (t % 2) * 2 + (6 if 8 <= t < 14 else 0)
    o.canvas.poly([(72, GROUND), (80, GROUND - h * 2), (88, GROUND)], "fire")
    o.canvas.poly([(75, GROUND), (80, GROUND - h), (85, GROUND)], "flame")
    o.heroine(52, view="right", arms="2", lift=2)
    o.partner(108, view="right", arms="2", lift=2, mirror=True)
    charred = "soot" if t >= 12 else "meat"
    for x in (66, 94):
        o.canvas.line((x - 8 if x < 80 else x + 8, GROUND - 10, x, GROUND - 16), "walnut")
        o.canvas.oval(x - 3, GROUND - 19, x + 3, GROUND - 13, charred)
    stage.steam(o.canvas, 80, GROUND - 24, t, 14)
    if t >= 18:
        heart(o, 104, GROUND - 40)


def fishing(o):
    """Fishing from the bank: a great pull, and a boot on the hook."""
    t = o.t
    o.canvas.rect(100, GROUND - 6, WIDTH - 1, GROUND + 30, "water", shade=False)
    pull = 12 <= t < 20
    o.partner(64, arms="2" if not pull else ("0", "2")[t % 2], view="right", lift=0)
    o.heroine(40, view="right", arms="cheer-0" if pull else "1")
    o.shadow(64)
    o.shadow(40)
    bend = 6 if pull else 0
    tip = (100, GROUND - 50 + bend)
    o.canvas.line((70, GROUND - 14, *tip), "walnut")
    end = (tip[0] + 12, GROUND + 4 - (0 if t < 20 else min(30, (t - 20) * 8)))
    o.canvas.line((*tip, *end), "white")
    if t >= 20:
        o.canvas.rect(end[0] - 3, end[1], end[0] + 1, end[1] + 8, "brown")
        o.canvas.rect(end[0] - 3, end[1] + 6, end[0] + 5, end[1] + 9, "brown")
    if pull:
        effect(o.canvas, stage.BANG, 56, GROUND - 44)


def sandcastle(o):
    """Building a castle of sand with towers; a wave washes it away."""
    t = o.t
    o.canvas.rect(0, GROUND - 4, WIDTH - 1, GROUND + 30, "#F3DDB0", shade=False)
    built = min(4, t // 4) if t < 20 else 0
    for k in range(built):
        x = 66 + k * 8
        o.canvas.rect(x, GROUND - 6 - k % 2 * 6, x + 6, GROUND + 4, "#E0C08A")
        o.canvas.rect(x + 1, GROUND - 9 - k % 2 * 6, x + 5, GROUND - 7 - k % 2 * 6, "#E0C08A")
    if t >= 18:
        reach = min(WIDTH, (t - 18) * 16)
        o.canvas.rect(WIDTH - reach, GROUND - 2, WIDTH - 1, GROUND + 8, "water", shade=False)
    o.partner(54, view="right", arms=("0", "2")[t % 2] if t < 18 else "cheer-1", lift=2)
    o.heroine(112, view="right", arms=("2", "0")[t % 2] if t < 18 else "cheer-0", lift=2, mirror=True)
    if t >= 20:
        effect(o.canvas, stage.BANG, 80, GROUND - 40)


def tea_ceremony(o):
    """Whisking tea under the blossom, the heroine sipping it (bitter!) and taking a sweet."""
    t = o.t
    sit(o, 98, "partner")
    sit(o, 62, "heroine", eating=t >= 16)
    # The bowl stands on the ground between them; the cup and the sweet are held by the heroine's chin.
    bowl = SITTING_DROP - 4
    o.canvas.oval(76, GROUND - 2 + bowl, 86, GROUND + 4 + bowl, "brown")
    o.canvas.rect(77, GROUND - 3 + bowl, 85, GROUND - 1 + bowl, "tea", shade=False)
    whisk = (0, 2, 0, -2)[t % 4] if t < 12 else 0
    o.canvas.line((84 + whisk, GROUND - 12 + bowl, 82 + whisk, GROUND - 4 + bowl), "biscuit", 2)
    if t >= 12:
        food(o.canvas, 62 + SITTING_BITE, SITTING_HAND, "tea")
    if 16 <= t < 22:
        effect(o.canvas, stage.DROP, 70, GROUND - 32)
    if t >= 22:
        o.canvas.oval(60 + SITTING_BITE, SITTING_HAND - 6, 64 + SITTING_BITE, SITTING_HAND - 2, "pink")
        heart(o, 54, GROUND - 36)


def great_gear(o):
    """Inside the machine castle: a great gear turning, steam puffing, the heroine staring up."""
    t = o.t
    cx, cy, r = 80, GROUND - 54, 34
    for k in range(12):
        angle = k * math.pi / 6 + t * math.pi / 24
        x, y = cx + (r + 3) * math.cos(angle), cy + (r + 3) * math.sin(angle)
        o.canvas.rect(round(x) - 3, round(y) - 3, round(x) + 3, round(y) + 3, "iron", shade=False)
    o.canvas.oval(cx - r, cy - r, cx + r, cy + r, "iron")
    o.canvas.oval(cx - r + 8, cy - r + 8, cx + r - 8, cy + r - 8, "steel")
    o.canvas.oval(cx - 6, cy - 6, cx + 6, cy + 6, "iron")
    stage.steam(o.canvas, 130, GROUND - 40, t, 20)
    o.heroine(56, view="up" if t < 12 else "right", arms="cheer-0" if 8 <= t < 16 else "1")
    o.partner(104, view="right", arms="1", mirror=True)
    o.shadow(56)
    o.shadow(104)


def stars(o):
    """On the castle roof at night, looking at the stars; a shooting star crosses."""
    t = o.t
    o.canvas.rect(0, GROUND - 110, WIDTH - 1, GROUND - 6, "#24264A", shade=False)
    for k in range(24):
        o.canvas.dot((k * 53) % WIDTH, GROUND - 106 + (k * 37) % 96, "#FFF6B0" if (k + t) % 5 else "#FFFFFF")
    o.canvas.poly([(0, GROUND - 6), (WIDTH - 1, GROUND - 18), (WIDTH - 1, GROUND + 10), (0, GROUND + 10)], "#6A6470")
    if 12 <= t < 20:
        x = 140 - (t - 12) * 12
        o.canvas.line((x, GROUND - 100 + (t - 12) * 5, x + 10, GROUND - 104 + (t - 12) * 5), "#FFFFFF")
    o.canvas.lay()
    sit(o, 64, "heroine")
    sit(o, 96, "partner")
    if t >= 20:
        heart(o, 78, GROUND - 40)


def bicycle(o):
    """A three-pedalled bicycle: both aboard, faster and faster, and no brakes."""
    t = o.t
    x = 40 + round(o.phase(0, 29) * 80)
    for wx in (x - 14, x + 14):
        o.canvas.pen.ellipse((wx - 8, GROUND - 10, wx + 8, GROUND + 6), outline=stage.rgba("iron"), width=2)
        o.canvas.line((wx - 6, GROUND - 2, wx + 6, GROUND - 2), "steel")
    o.canvas.line((x - 14, GROUND - 2, x + 14, GROUND - 2), "tomato", 2)
    o.canvas.line((x, GROUND - 2, x - 4, GROUND - 14), "tomato", 2)
    o.partner(x + 2, GROUND - 8, view="right", arms="2", legs=o.walk(t))
    o.heroine(x - 10, GROUND - 8, view="right", arms="cheer-1" if t >= 20 else "1", legs=0)
    for k in range(3):
        o.canvas.line((x - 30 - k * 6, GROUND - 20 + k * 6, x - 40 - k * 6, GROUND - 20 + k * 6), "white")
    if t >= 20:
        effect(o.canvas, stage.BANG, x + 14, GROUND - 50)


def kite(o):
    """Flying a kite of canvas: up it goes, and the wind pulls them both along."""
    t = o.t
    drift = round(o.phase(16, 29) * 20)
    kx, ky = 120 + (t % 3), GROUND - 60 - round(o.phase(0, 12) * 60)
    o.canvas.poly([(kx, ky - 10), (kx + 8, ky), (kx, ky + 12), (kx - 8, ky)], "honey")
    o.canvas.line((kx - 8, ky, kx + 8, ky), "tomato")
    for k in range(3):
        o.canvas.dot(kx - 2 + k * ((t % 2) * 2 - 1), ky + 14 + k * 3, "tomato")
    o.canvas.line((kx, ky + 12, 72 + drift, GROUND - 16), "white")
    o.partner(72 + drift, view="right", arms="2", legs=o.walk(t) if drift else 1)
    o.heroine(52 + drift, view="right", arms="2", legs=o.walk(t + 1) if drift else 1)
    o.shadow(72 + drift)
    o.shadow(52 + drift)
    if t >= 16:
        effect(o.canvas, stage.DROP, 82 + drift, GROUND - 30)


def butterfly(o):
    """Chasing a butterfly round the meadow; caught, and off it flies again."""
    t = o.t
    angle = t * math.pi / 8
    bx, by = 80 + round(40 * math.cos(angle)), GROUND - 40 + round(12 * math.sin(2 * angle))
    if 12 <= t < 16:
        bx, by = 96, GROUND - 24
    wing = 3 if t % 2 else 1
    o.canvas.oval(bx - wing - 2, by - 3, bx - 1, by + 1, "#FFD24A")
    o.canvas.oval(bx + 1, by - 3, bx + wing + 2, by + 1, "#FFD24A")
    px = 80 + round(30 * math.cos(angle - 0.8))
    o.partner(px, view="right", arms="cheer-1" if 12 <= t < 16 else o.walk(t), legs=o.walk(t),
              mirror=math.sin(angle - 0.8) > 0)
    o.heroine(40, view="right", arms="cheer-0" if t >= 8 else "1")
    o.shadow(px)
    o.shadow(40)
    if t >= 16:
        notes(o, px + 8, GROUND - 40)


def bubbles(o):
    """Blowing soap bubbles, then one great bubble round the little girl."""
    t = o.t
    o.heroine(52, arms="cheer-0" if t >= 8 else "1")
    o.partner(100, view="right", arms="2", mirror=True)
    o.shadow(52)
    o.shadow(100)
    o.canvas.lay()
    for k in range(min(8, t // 2)):
        x = 92 - (k * 13 + t * 2) % 70
        y = GROUND - 30 - (k * 17 + t * 3) % 60
        o.canvas.oval(x - 3, y - 3, x + 3, y + 3, "#CFEFF8", alpha=120)
        o.canvas.dot(x - 1, y - 1, "white")
    if t >= 20:
        r = min(20, (t - 19) * 4)
        o.canvas.oval(100 - r, GROUND - 14 - r, 100 + r, GROUND - 14 + r, "#CFEFF8", alpha=90)
        o.canvas.dot(100 - r // 2, GROUND - 14 - r // 2, "white")
    o.canvas.lay(outline=False)


def herbs(o):
    """Looking for herbs: picking a camomile, then touching the wrong leaf."""
    t = o.t
    for k, x in enumerate((36, 60, 100, 124)):
        o.canvas.line((x, GROUND + 4, x, GROUND - 6), "leaf")
        flower(o.canvas, x, GROUND - 8, ("white", "#B8A0E8", "white", "#8A6AB8")[k])
    o.partner(76, view="right", arms="0", lift=2)
    o.heroine(110, view="right", arms="0" if t < 16 else "cheer-0", lift=2, mirror=True)
    if t >= 16:
        o.canvas.oval(96, GROUND - 12, 102, GROUND - 6, "#7A4A9A")
        effect(o.canvas, stage.BANG, 118, GROUND - 40)
    if 6 <= t < 16:
        effect(o.canvas, stage.SPARK, 62, GROUND - 26)


def reading(o):
    """Reading a thick book in the tree's shade; the heroine nods off."""
    t = o.t
    sit(o, 64, "heroine")
    sit(o, 96, "partner")
    o.canvas.rect(88, GROUND - 14, 100, GROUND - 6, "navy")
    o.canvas.rect(89, GROUND - 13, 99, GROUND - 9, "cream", shade=False)
    if t % 6 == 0:
        o.canvas.line((94, GROUND - 14, 97, GROUND - 18), "cream")
    if t >= 18:
        effect(o.canvas, stage.ZZ, 70, GROUND - 36 - t % 2)


def shoulder(o):
    """The big sailor lifts the heroine onto his shoulders to see the whole island."""
    t = o.t
    up = round(o.phase(2, 8) * 22)
    o.partner(80, view="down", arms="cheer-0" if up else "1")
    o.shadow(80, GROUND, 8)
    o.heroine(80 if up else 56, GROUND - up, view="down", arms="cheer-1" if t >= 12 else "1", legs=0 if up else 1)
    if t >= 12:
        effect(o.canvas, stage.SPARK, 40 + t % 3 * 20, GROUND - 70)
    if t >= 20:
        heart(o, 96, GROUND - 60)


def puppets(o):
    """A puppet show just for her: a girl puppet and a fox on the partner's hands."""
    t = o.t
    o.partner(102, GROUND - 6, view="down", arms="cheer-0")
    o.canvas.rect(82, GROUND - 22, 122, GROUND + 4, "tomato")
    o.canvas.rect(82, GROUND - 24, 122, GROUND - 22, "honey", shade=False)
    for k, (colour, dx) in enumerate((("pink", 0), ("fire", 14))):
        x = 95 + dx + (0, 1, 0, -1)[(t + k) % 4]
        o.canvas.oval(x - 4, GROUND - 36, x + 4, GROUND - 28, colour)
        o.canvas.rect(x - 3, GROUND - 28, x + 3, GROUND - 22, colour)
    sit(o, 56, "heroine", eating=False)
    notes(o, 112, GROUND - 50)
    if t >= 24:
        heart(o, 46, GROUND - 38)


def fireflies(o):
    """Fireflies at dusk; one lands on the heroine's hand and glows."""
    t = o.t
    o.canvas.rect(0, GROUND - 120, WIDTH - 1, GROUND + 30, "#3A3A6A", shade=False)
    o.canvas.lay(outline=False)
    o.heroine(64, arms="cheer-0" if t >= 12 else "1")
    o.partner(96, view="right", arms="1", mirror=True)
    o.canvas.lay()
    for k in range(10):
        x = (k * 31 + t * (k % 3 + 1)) % WIDTH
        y = GROUND - 20 - (k * 23 + t * 2) % 80
        if (k + t) % 3:
            o.canvas.oval(x - 1, y - 1, x + 1, y + 1, "#F6FF8A")
    if 12 <= t < 26:
        o.canvas.oval(69, GROUND - 24, 73, GROUND - 20, "#F6FF8A")
    o.canvas.lay(outline=False)


def nap(o):
    """Napping in the shade: the partner first, then the heroine too."""
    t = o.t
    lie(o, 96, o.number)
    if t < 18:
        sit(o, 60, "heroine")
    else:
        lie(o, 56, HEROINE, mirror=True)
    effect(o.canvas, stage.ZZ, 100, GROUND - 8 - t % 3)
    if t >= 20:
        effect(o.canvas, stage.ZZ, 50, GROUND - 8 - (t + 1) % 3)


def lie(o, x, number, mirror=False):
    picture = o.cast.figure(number, "right", "1", 1, 0, mirror).rotate(90 if mirror else -90, expand=True)
    o.canvas.lay()
    stage.paste_clipped(o.canvas.image, picture, x - picture.width // 2, GROUND + 8 - picture.height)


def dance(o):
    """A fan dance for an audience of one; from frame 30, a night and a moon of its own."""
    t = o.t
    if t + 1 >= LATE_BACK_FRAME:
        o.canvas.rect(0, GROUND - 130, WIDTH - 1, GROUND + 30, "#1E2248", shade=False)
        o.canvas.oval(110, GROUND - 120, 130, GROUND - 100, "#FFF6B0")
        o.canvas.lay(outline=False)
    views = ("down", "right", "up", "right")
    spin = t // 2 % 4
    o.partner(92, view=views[spin], arms=("cheer-1", "cheer-0")[t % 2], mirror=spin == 3)
    o.shadow(92)
    fan = (100 + (t % 2) * 2, GROUND - 30 + (t % 3))
    o.canvas.poly([fan, (fan[0] + 8, fan[1] - 6), (fan[0] + 10, fan[1] + 2)], "tomato")
    sit(o, 52, "heroine", eating=t >= 16)
    for k in range(5):
        o.canvas.dot((k * 29 + t * 5) % WIDTH, (k * 19 + t * 7) % 60 + GROUND - 80, "pink")
    if t >= 20:
        heart(o, 46, GROUND - 38)


def gift(o):
    """The partner walks up with a flower behind the back, holds it out, and the heroine takes it."""
    t = o.t
    _, _, colour = o.theme
    if back_hidden(o.number, GIFT, t + 1):
        o.canvas.rect(0, GROUND - 10, WIDTH - 1, GROUND + 30, "#8CC870", shade=False)
        tree(o.canvas, 130, GROUND - 6, t, "#FFFFFF")
    step = min(1.0, t / 8)
    px = round(120 - 28 * step)
    o.heroine(60, view="right", arms="cheer-0" if t >= 16 else "1")
    o.partner(px, view="right", arms=o.walk(t) if t < 8 else ("1" if t < 12 else "2"), legs=o.walk(t) if t < 8 else 1,
              mirror=True)
    o.shadow(60)
    o.shadow(px)
    if 12 <= t < 16:
        flower(o.canvas, px - 10, GROUND - 16, colour)
    elif t >= 16:
        flower(o.canvas, 68, GROUND - 22, colour, big=t >= 20)
        heart(o, 52 + (t % 2), GROUND - 44)
    if t >= 24:
        heart(o, px + 4, GROUND - 44)
        effect(o.canvas, stage.SPARK, 76, GROUND - 30)


# The two outings of each partner by No.; animation 3 is the gift for all.
ACTIVITIES = {
    1: (picnic_food("milk"), jogging),
    2: (boat, berries),
    3: (flight, bonfire),
    4: (fishing, sandcastle),
    5: (tea_ceremony, picnic_food("rice")),
    6: (great_gear, stars),
    11: (bicycle, kite),
    12: (butterfly, bubbles),
    13: (herbs, reading),
    14: (boat, shoulder),
    15: (puppets, fireflies),
    16: (nap, dance),
}
