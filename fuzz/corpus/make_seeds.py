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


# The frame stream: elements (kind byte, then its fields), then the sizes of the reads.
def stream_frame(order, argument, length, fill):
    return bytes([0, order]) + struct.pack("<HH", argument, length) + bytes([fill]) * ((length + 1) // 2 + 1)


stream = {
    "two_records": stream_frame(8, 1, 40, 3) + stream_frame(8, 1, 40, 4) + bytes([7, 200, 13]),
    "damaged_then_valid": bytes([2]) + stream_frame(8, 0, 40, 5)[1:] + bytes([3, 0x01])
    + stream_frame(8, 1, 40, 6) + bytes([1, 1, 1, 1]),
    "garbage_then_block": bytes([3, 20]) + bytes(range(1, 21)) + stream_frame(110, 2, 258, 9)
    + bytes([90, 90, 90]),
    "oversized_then_header_only": stream_frame(8, 0, 2100, 1) + stream_frame(30, 0, 0, 0)
    + bytes([255]),
}
for name, data in stream.items():
    write("frame_stream_fuzz", name, data)

# The scope: mode, pre-trigger (2 bytes), block size shift, then four blocks.
ring = words(*range(0, 128 * 30, 30))
blocks = b"".join(frame(110, b, ring + words(17 + b)) for b in range(4))
scope = {
    "four_blocks_edge": bytes([1, 20, 0, 0]) + blocks,
    "four_blocks_single_shot": bytes([0, 0, 0, 0]) + blocks,
    "cut_blocks": bytes([2, 100, 0, 3]) + blocks[:700],
    "cycle_time": bytes([0, 0, 0, 0]) + struct.pack("<ii", 80, 16000),
}
for name, data in scope.items():
    write("scope_blocks_fuzz", name, data)

# Parameter files and table attributes files in the program's layout.
params = "[GENERAL INFO]\r\nFILE TYPE: = \"Parameter File\"\r\nSCOPE VERSION: = \"TALVEX-Vedir V1.1\"\r\n\r\n"
params += "[PARAMETER]\r\nPOWER = 500\r\nPOWER MODE = 0\r\nAVERAGE = 1\r\nEVALUATION MODE = 1\r\n"
params += "INTLIM = 100\r\nMAX VEC NO = 3\r\n\r\n"
for row in range(3):
    params += f"[TEACH VECTOR {row}]\r\n" + "".join(
        f"CELL {c} = {row * 100 + c}\r\n" for c in range(5)) + "GROUP = 1\r\nHOLD = 10\r\n\r\n"
write("parameter_file_fuzz", "three_rows", params.encode())
write("parameter_file_fuzz", "wrong_type", b'[GENERAL INFO]\nFILE TYPE: = "Table Attributes"\n[PARAMETER]\nPOWER = 70000\nGAIN = -1\n')
write("parameter_file_fuzz", "not_numbers", b"[PARAMETER]\nPOWER = abc\n[TEACH VECTOR 63]\nCELL 0 = 1e3\nHOLD = 0x10\n")

table = "[GENERAL INFO]\r\nFILE TYPE: = \"Table Attributes\"\r\nSCOPE VERSION: = \"TALVEX-Vedir V1.1\"\r\n\r\n"
for row in range(4):
    table += f"[TABLE ATTR OF TEACH VECTOR {row}]\r\nRow color = {0x10203 * (row + 1)}\r\nRow specification = \"row {row}\"\r\n\r\n"
write("table_attributes_fuzz", "four_rows", table.encode())
write("table_attributes_fuzz", "bad_colours", b'[TABLE ATTR OF TEACH VECTOR 0]\nRow color = -1\n[TABLE ATTR OF TEACH VECTOR 1]\nRow color = 16777216\nRow specification = "' + "\u00e4".encode() * 60 + b'"\n')
