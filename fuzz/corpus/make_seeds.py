#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

The seeds are small, valid inputs of each reader (whole frames of the sensor link, INI
documents in the program's own layout), so that a fuzz run starts from inputs that reach
deep into the readers instead of from nothing. Run it again after changing it; the files
are committed.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent


def crc8(data, start=0):
    value = start
    for byte in data:
        value ^= byte
        for _ in range(8):
            value = (value >> 1) ^ 0x8C if value & 1 else value >> 1
    return value


def frame(order, argument, payload=b""):
    head = bytes([0x55, order]) + struct.pack("<HH", argument, len(payload))
    head += bytes([crc8(payload)])
    head += bytes([crc8(head)])
    return head + payload


def words(*values):
    return b"".join(struct.pack("<H", v & 0xFFFF) for v in values)


def write(target, name, data):
    folder = HERE / target
    folder.mkdir(exist_ok=True)
    (folder / name).write_bytes(data)


# Replies of the sensor as the program receives them.
link = {
    "ident": frame(7, 0, b"TALVEX SCOPE FW 1.1\0"),
    "measure": frame(8, 0, words(*range(20))),
    "para_read": frame(2, 0, words(*(i * 7 for i in range(64)))),
    "status_invalid_order": frame(0, 1),
    "cycle_time": frame(105, 0, words(0x1234, 0, 0x5678, 1)),
    "cal_read": frame(102, 0, words(1000, 1001, 1002, 5, 6, 7)),
    "empty_payload": frame(3, 0),
    "two_frames": frame(8, 0, words(*range(20))) + frame(30, 1),
    "bad_header": bytes([0x55, 8, 0, 0, 40, 0, 0, 0]),
}
for name, data in link.items():
    write("link_reply_fuzz", name, data)

# Orders as the simulator receives them; the first byte picks the sensor's row count and
# the size of the first read.
orders = {
    "ident": frame(7, 0),
    "measure": frame(8, 0),
    "para_write_read": frame(1, 0, words(*range(32))) + frame(2, 0),
    "trig_record": frame(30, 1) + frame(30, 0),
    "scan": frame(110, 1, words(1, 2, 3, 4, 5)) + frame(110, 0),
    "hw_info": frame(194, 11181),
    "baudrate": frame(190, 2),
    "cal": frame(101, 0, words(1000, 1000, 1000)) + frame(102, 0) + frame(103, 0),
    "garbage_then_frame": b"\x00\x13\x55\x55" + frame(8, 0),
}
for index, (name, data) in enumerate(orders.items()):
    write("sim_frame_parser_fuzz", name, bytes([8 + index % 2]) + data)

# INI documents in the layout the program writes and reads.
ini = {
    "panel_settings": b'[Panel]\nTop = 120\nLeft = -4\nFont Size = 12\nTitle = "TALVEX \\"scope\\""\n',
    "split_value": b'[Rows]\nRow Label Line1 = "first part "\nRow Label Line2 = "second part"\n',
    "escapes": b'[S]\nV = "tab\\there\\x41\\\\end"\nN = +2147483647\nM = -2147483648\n',
    "sections": b'; comment\n[A]\nx=1\n[b]\nY = 2\n[ a ]\nz = "three"\n',
    "broken": b'[open\nno equals here\n= empty tag\n[C]\nk = "unterminated\n',
}
for name, data in ini.items():
    write("ini_document_fuzz", name, data)
