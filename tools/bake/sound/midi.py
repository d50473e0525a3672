"""Just enough of the Standard MIDI File format to time a piece and lengthen its silence at the end."""
import struct


def _variable(data, at):
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, at


def _encode_variable(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Song:
    """A parsed file: its division, its tracks as raw chunks, and each track's events as (tick, offset)."""

    def __init__(self, data):
        if data[:4] != b"MThd":
            raise ValueError("not a MIDI file")
        _, _, count, self.division = struct.unpack(">IHHH", data[4:14])
        if self.division & 0x8000:
            raise ValueError("time-code division is not supported")
        self.tracks = []
        at = 14
        for _ in range(count):
            tag, size = struct.unpack(">4sI", data[at : at + 8])
            self.tracks.append(data[at + 8 : at + 8 + size] if tag == b"MTrk" else b"")
            at += 8 + size
        self.header = data[:14]
        self.tempos = []  # (tick, microseconds per quarter)
        self.ends = []  # (tick, offset of the end-of-track delta) for each track
        for track in self.tracks:
            self._scan(track)
        self.tempos.sort()

    def _scan(self, track):
        tick, at, status, end = 0, 0, 0, None
        while at < len(track):
            delta_at = at
            delta, at = _variable(track, at)
            tick += delta
            byte = track[at]
            if byte == 0xFF:
                kind = track[at + 1]
                length, body = _variable(track, at + 2)
                if kind == 0x51:
                    self.tempos.append((tick, int.from_bytes(track[body : body + 3], "big")))
                if kind == 0x2F:
                    end = (tick, delta_at)
                at = body + length
            elif byte in (0xF0, 0xF7):
                length, body = _variable(track, at + 1)
                at = body + length
            else:
                if byte & 0x80:
                    status = byte
                    at += 1
                at += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
        self.ends.append(end or (tick, None))

    def end_tick(self):
        return max(tick for tick, _ in self.ends)

    def seconds(self, tick):
        """Time of a tick under the tempo map (120 beats a minute until the first tempo)."""
        total, last_tick, tempo = 0.0, 0, 500000
        for at, value in self.tempos:
            if at >= tick:
                break
            total += (at - last_tick) * tempo / self.division / 1e6
            last_tick, tempo = at, value
        return total + (tick - last_tick) * tempo / self.division / 1e6

    def lengthened(self, extra_seconds):
        """The file's bytes with every track ending extra_seconds after the last one ends now."""
        end = self.end_tick()
        tempo = self.tempos[-1][1] if self.tempos else 500000
        target = end + round(extra_seconds * 1e6 * self.division / tempo)
        out = bytearray(self.header)
        for track, (tick, delta_at) in zip(self.tracks, self.ends):
            if delta_at is not None:
                delta, body = _variable(track, delta_at)
                track = track[:delta_at] + _encode_variable(delta + target - tick) + track[body:]
            out += b"MTrk" + struct.pack(">I", len(track)) + track
        return bytes(out)
