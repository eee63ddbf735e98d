# Turns the X server's screen, as Xvfb keeps it in an XWD file (-fbdir), into a PNG, with nothing but the
# standard library: the mouse player's screenshots are what the X server shows, not what the game draws for itself.
import struct
import zlib

_HEADER_WORDS = 25   # the XWD version 7 header: 25 big-endian 32-bit words, then the window name


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def read_xwd(path):
    """(width, height, rgb bytes) of a 24- or 32-bit TrueColor XWD file."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < _HEADER_WORDS * 4:
        raise ValueError(f"{path}: too short for an XWD header")
    words = struct.unpack(">25I", data[: _HEADER_WORDS * 4])
    header_size, version, _fmt, _depth, width, height = words[:6]
    byte_order, bits_per_pixel, bytes_per_line = words[7], words[11], words[12]
    red_mask, colour_count = words[14], words[19]
    # Xvfb on a little-endian machine stores each pixel as B, G, R, X; that is the only layout read here.
    if version != 7 or bits_per_pixel != 32 or red_mask != 0xFF0000 or byte_order != 0:
        raise ValueError(f"{path}: not a little-endian 32-bit TrueColor XWD (version {version}, {bits_per_pixel} bpp)")
    start = header_size + colour_count * 12
    pixels = data[start : start + bytes_per_line * height]
    if len(pixels) < bytes_per_line * height:
        raise ValueError(f"{path}: the pixel data is cut short")
    red, green, blue = 2, 1, 0
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = pixels[y * bytes_per_line : y * bytes_per_line + width * 4]
        out = y * width * 3
        rgb[out : out + width * 3 : 3] = row[red::4]
        rgb[out + 1 : out + width * 3 : 3] = row[green::4]
        rgb[out + 2 : out + width * 3 : 3] = row[blue::4]
    return width, height, bytes(rgb)


def write_png(path, width, height, rgb):
    rows = b"".join(b"\0" + rgb[y * width * 3 : (y + 1) * width * 3] for y in range(height))
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += _chunk(b"IDAT", zlib.compress(rows, 6))
    png += _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def xwd_to_png(source, target):
    width, height, rgb = read_xwd(source)
    write_png(target, width, height, rgb)
    return width, height
