#!/usr/bin/python3
"""Checks the job acts, the job thumbnails and the outing animations against the tables that play them.

    check_acts.py --source assets --tables data/tables [--assets build/assets]

From the job table and the chefs' partners it derives every act the home screen plays (frames found by
counting up from 0 until a name is missing, as the game does) and every store thumbnail; from the job
lines, that every chef, job, side and act has groups numbered from 1, that a group's frames are all 0 or
ascending and within the act, that its speakers can speak there, and that a head stands under each
speaker's bubble point. From the outing lines and the characters, that every partner has its three
animations in its own atlases, long enough for the lines, with scenery loops that have no gaps.
"""
import re
from collections import defaultdict

from bakecheck import FramePictures, arguments, check, check_bakes, pictures, table
from art import jobs, outings  # on the path through bakecheck

FAMILIES = ["cast", "jobs", "outings"]
ACT_SIZE = (70, 64)
SCREEN = (640, 1136)
# The speaker slots of the bubble points: the six chefs, the six partners, and the two guests.
CHEF_NAMES = ("ユーカリ", "フェンネル", "マジョラム", "ブーケガルニ", "ミツバ", "リンドウ")
PARTNER_NAMES = ("ネリネ", "バジル", "オレガノ", "ディル", "シオン", "キキョウ")
GUEST_NAMES = ("チューベローズ", "ロボット")
HEROINE_NAME = "主人公"
# A head is an opaque pixel this close below a bubble point, in a frame of the act.
HEAD_REACH = 8
# A thumbnail works as a silhouette when at least this share of it is clear.
CLEAR_GROUND = 0.25
SOLO = 1
OUTING_ANIMATIONS = (1, 2, 3)
LATE_BACK_PARTNER, LATE_BACK_ANIMATION, LATE_BACK_FRAME = 12, 2, 30


def rows(path):
    return table(path)[1]


class Tables:
    def __init__(self, folder):
        self.jobs = [(int(r[0]), int(r[1]), int(r[4]), int(r[6])) for r in rows(folder / "job_list.csv")]
        self.partner_of = {int(r[6]): int(r[7]) for r in rows(folder / "main_character_list.csv")}
        self.numbers = {int(r[0]): int(r[1]) for r in rows(folder / "character_list.csv")}
        self.job_lines = rows(folder / "job_event_list.csv")
        self.outing_lines = rows(folder / "picnic_event_list.csv")
        self.job_talks = [(int(r[0]), int(r[8]), int(r[11])) for r in rows(folder / "talk_list.csv") if int(r[8])]


class Baked:
    """The frames of every baked atlas, with the atlas that holds each."""

    def __init__(self, assets):
        self.frames = FramePictures(assets)
        self.found = pictures(assets)
        self.atlas_of = {name: self.found[name].atlas for name in self.frames}

    def count(self, name_of):
        n = 0
        while name_of(n) in self.frames:
            n += 1
        return n

    def picture(self, name):
        return self.frames[name]

    def size_and_filter(self, name):
        found = self.found[name]
        return (int(found.width), int(found.height)), found.filter


def act_frames(baked, chef, job_no, figure, act):
    return baked.count(lambda i: jobs.act_name(chef, job_no, figure, act, i))


def check_jobs(baked, tables, where):
    counts = {}
    for job_id, job_no, chef, kind in tables.jobs:
        partner = tables.partner_of[chef]
        figures = {1: chef, 2: partner} if kind == SOLO else {1: chef}
        for side, figure in figures.items():
            for act in jobs.ACTS:
                n = act_frames(baked, chef, job_no, figure, act)
                counts[(chef, job_no, side, act)] = n
                first = jobs.act_name(chef, job_no, figure, act, 0)
                if not check(n > 0, f"{where}: {first} is not baked (job {job_id})"):
                    continue
                size, filtering = baked.size_and_filter(first)
                check(size == ACT_SIZE, f"{where}: {first} is {size}, not {ACT_SIZE}")
                check(filtering == "nearest", f"{where}: {first} is in an atlas filtered {filtering}")
        companions = (0, partner) if kind == SOLO else (partner,)
        for companion in companions:
            name = jobs.thumbnail_name(chef, companion, job_no)
            if check(name in baked.frames, f"{where}: thumbnail {name} is not baked"):
                check(clear_share(baked.picture(name)) >= CLEAR_GROUND, f"{where}: {name} has no clear ground")
    check("sam_store_job0.png" in baked.frames, f"{where}: sam_store_job0.png is not baked")
    return counts


def clear_share(picture):
    alpha = picture.getchannel("A").histogram()
    return alpha[0] / (picture.width * picture.height)


def check_job_lines(tables, counts, baked, where):
    groups = defaultdict(lambda: defaultdict(list))
    for row in tables.job_lines:
        chef, job_no, side, act, group, frame = (int(v) for v in row[1:7])
        groups[(chef, job_no, side, act)][group].append((frame, row[7], row[0]))
    for key in counts:
        check(key in groups, f"job lines: no group for chef {key[0]} job {key[1]} side {key[2]} act {key[3]}")
    heads = {}
    for key, numbered in groups.items():
        chef, job_no, side, act = key
        place = f"job lines chef {chef} job {job_no} side {side} act {act}"
        check(key in counts, f"{place}: the job has no such act")
        check(sorted(numbered) == list(range(1, len(numbered) + 1)), f"{place}: groups {sorted(numbered)} have a gap")
        for group, lines in numbered.items():
            frames = [f for f, _, _ in lines]
            if any(frames):
                check(all(b >= a for a, b in zip(frames, frames[1:])) and 0 not in frames,
                      f"{place} group {group}: frames {frames} are not ascending")
                check(max(frames) <= counts.get(key, 0),
                      f"{place} group {group}: frame {max(frames)} is past the act's {counts.get(key, 0)} frames")
            for _, speaker, line_id in lines:
                slot = speaker_slot(speaker)
                if not check(slot is not None, f"{place}: line {line_id} speaker {speaker} has no bubble point"):
                    continue
                point = jobs.SPEECH[(chef, job_no)][act - 1][slot]
                if not check(point != (0, 0), f"{place}: line {line_id} speaker {speaker} has no point here"):
                    continue
                heads.setdefault((chef, job_no, act, point), place)
    for (chef, job_no, act, point), place in heads.items():
        check(head_under(baked, chef, job_no, act, point, tables.partner_of[chef]),
              f"{place}: no head under the bubble point {point}")


def speaker_slot(name):
    for slot, names in enumerate((CHEF_NAMES, PARTNER_NAMES, GUEST_NAMES)):
        if name in names:
            return slot
    return None


def head_under(baked, chef, job_no, act, point, partner):
    figures = (chef, partner) if job_no in jobs.SOLO_JOBS else (chef,)
    x, y = point[0], ACT_SIZE[1] - point[1]
    for frame in range(jobs.FRAMES):
        for figure in figures:
            name = jobs.act_name(chef, job_no, figure, act, frame)
            if name not in baked.frames:
                continue
            picture = baked.picture(name)
            if any(picture.getpixel((x, row))[3] for row in range(max(0, y), min(ACT_SIZE[1], y + HEAD_REACH))):
                return True
    return False


def check_job_talks(tables):
    """Each job's first talk names a job line of that chef and job, whose group the job then plays."""
    lines = {int(row[0]): row for row in tables.job_lines}
    jobs_by_id = {job_id: (chef, job_no) for job_id, job_no, chef, _ in tables.jobs}
    opened = set()
    for talk, job_id, line_id in tables.job_talks:
        if not line_id:
            continue
        opened.add(job_id)
        row = lines.get(line_id)
        if check(row is not None, f"talk {talk}: job line {line_id} does not exist"):
            check((int(row[1]), int(row[2])) == jobs_by_id.get(job_id),
                  f"talk {talk}: job line {line_id} belongs to chef {row[1]} job {row[2]}, not job {job_id}")
    for job_id in jobs_by_id:
        check(job_id in opened, f"job {job_id} has no talk that its lines open")


def check_outings(baked, tables, where):
    lines = defaultdict(lambda: defaultdict(list))
    for row in tables.outing_lines:
        partner, animation, group, frame = (int(v) for v in row[1:5])
        lines[(partner, animation)][group].append(frame)
        check(row[5] in CHEF_NAMES + PARTNER_NAMES + (HEROINE_NAME,), f"outing line {row}: unknown speaker")
    for partner_id in range(1, 13):
        number = tables.numbers[partner_id]
        for animation in OUTING_ANIMATIONS:
            place = f"{where}: outing of partner {partner_id} (No. {number}) animation {animation}"
            n = baked.count(lambda i: outings.frame_name(number, animation, i))
            if not check(n > 0, f"{place}: {outings.frame_name(number, animation, 0)} is not baked"):
                continue
            first = outings.frame_name(number, animation, 0)
            check(baked.size_and_filter(first)[0] == SCREEN, f"{place}: frames are not full screen")
            check(re.fullmatch(rf"picnicAtlas{partner_id}-\d+", baked.atlas_of[first]) is not None,
                  f"{place}: {first} is in {baked.atlas_of[first]}, not a picnicAtlas{partner_id}-N")
            numbered = lines.get((partner_id, animation), {})
            check(numbered, f"{place}: has no lines")
            check(sorted(numbered) == list(range(1, len(numbered) + 1)),
                  f"{place}: groups {sorted(numbered)} have a gap")
            for group, frames in numbered.items():
                check(frames == sorted(set(frames)) and frames[0] >= 1,
                      f"{place} group {group}: frames {frames} are not one a frame, ascending from 1")
                check(frames[-1] < n, f"{place} group {group}: a line at frame {frames[-1]} of {n} is lost")
            if (partner_id, animation) == (LATE_BACK_PARTNER, LATE_BACK_ANIMATION):
                check(n > LATE_BACK_FRAME, f"{place}: {n} frames do not reach frame {LATE_BACK_FRAME}")
        # The gift's flower is worn on the square after the outing's own atlases are released, so it must
        # live in the atlas loaded at start, and hang low enough to leave the heroine's face clear.
        flower = outings.flower_name(number)
        if check(flower in baked.frames, f"{where}: partner {partner_id}'s flower {flower} is not baked"):
            check(baked.atlas_of[flower] == "characterAtlas",
                  f"{where}: {flower} is in {baked.atlas_of[flower]}, not the characterAtlas")
            box = baked.picture(flower).getbbox()
            check(box is not None and box[1] >= baked.picture(flower).height // 2,
                  f"{where}: {flower} reaches above the figure's middle, over the face")
        for layer in ("bottom", "top"):
            n = baked.count(lambda i: outings.scenery_name(number, layer, i))
            stray = [name for name in baked.frames if name.startswith(f"chara{number}_picnicbg_{layer}_")]
            check(len(stray) == n, f"{where}: partner {partner_id}'s {layer} scenery has a gap in its frames")


def check_baked(assets, tables, where):
    baked = Baked(assets)
    counts = check_jobs(baked, tables, where)
    check_job_lines(tables, counts, baked, where)
    check_outings(baked, tables, where)


def main():
    options = arguments(__doc__)
    tables = Tables(options.tables)
    check_job_talks(tables)
    check_bakes(options, FAMILIES, "the acts", "picnicAtlas1-1", lambda folder, where: check_baked(folder, tables, where))


if __name__ == "__main__":
    main()
