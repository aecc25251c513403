#!/usr/bin/env python3
"""Independent check of a LapSwap save file (objH.dat).

Parses the whole file as an MS-NRBF binary serialization stream, record by
record, with nothing but the Python standard library, so that a fault shared
by our C++ writer and reader cannot hide behind a successful round trip.
Then compares the object graph with the layout the game writes: the three
records GamePrefs, SettingsPrefs and PlayerData of one library, their member
names, types and order, the version numbers, and that no best given on the
command line appears unmasked among the stored per-track words.

Prints a JSON summary on success. Any byte that does not conform to the
format, or any difference from the expected layout, ends the run with exit
code 1 and one line naming the offset, the record and the rule.

    nrbf_check.py FILE [--plain-best INDEX=VALUE]... [--plain-score VALUE]
                       [--last-track N]
"""

import argparse
import json
import struct
import sys

# RecordTypeEnum
SERIALIZED_STREAM_HEADER = 0
CLASS_WITH_ID = 1
SYSTEM_CLASS_WITH_MEMBERS = 2
CLASS_WITH_MEMBERS = 3
SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4
CLASS_WITH_MEMBERS_AND_TYPES = 5
BINARY_OBJECT_STRING = 6
BINARY_ARRAY = 7
MEMBER_PRIMITIVE_TYPED = 8
MEMBER_REFERENCE = 9
OBJECT_NULL = 10
MESSAGE_END = 11
BINARY_LIBRARY = 12
OBJECT_NULL_MULTIPLE_256 = 13
OBJECT_NULL_MULTIPLE = 14
ARRAY_SINGLE_PRIMITIVE = 15
ARRAY_SINGLE_OBJECT = 16
ARRAY_SINGLE_STRING = 17
METHOD_CALL = 21
METHOD_RETURN = 22

RECORD_NAMES = {
    SERIALIZED_STREAM_HEADER: "SerializationHeaderRecord",
    CLASS_WITH_ID: "ClassWithId",
    SYSTEM_CLASS_WITH_MEMBERS: "SystemClassWithMembers",
    CLASS_WITH_MEMBERS: "ClassWithMembers",
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES: "SystemClassWithMembersAndTypes",
    CLASS_WITH_MEMBERS_AND_TYPES: "ClassWithMembersAndTypes",
    BINARY_OBJECT_STRING: "BinaryObjectString",
    BINARY_ARRAY: "BinaryArray",
    MEMBER_PRIMITIVE_TYPED: "MemberPrimitiveTyped",
    MEMBER_REFERENCE: "MemberReference",
    OBJECT_NULL: "ObjectNull",
    MESSAGE_END: "MessageEnd",
    BINARY_LIBRARY: "BinaryLibrary",
    OBJECT_NULL_MULTIPLE_256: "ObjectNullMultiple256",
    OBJECT_NULL_MULTIPLE: "ObjectNullMultiple",
    ARRAY_SINGLE_PRIMITIVE: "ArraySinglePrimitive",
    ARRAY_SINGLE_OBJECT: "ArraySingleObject",
    ARRAY_SINGLE_STRING: "ArraySingleString",
    METHOD_CALL: "BinaryMethodCall",
    METHOD_RETURN: "BinaryMethodReturn",
}

# BinaryTypeEnum, by value; the ones that carry additional information:
BT_PRIMITIVE, BT_SYSTEM_CLASS, BT_CLASS, BT_PRIMITIVE_ARRAY = 0, 3, 4, 7
BINARY_TYPE_NAMES = ["Primitive", "String", "Object", "SystemClass", "Class",
                     "ObjectArray", "StringArray", "PrimitiveArray"]

# PrimitiveTypeEnum: name and fixed little-endian struct code (None: variable
# size). Null (17) and String (18) never type a member, so they are absent.
PRIMITIVES = {
    1: ("Boolean", None), 2: ("Byte", "<B"), 3: ("Char", None), 5: ("Decimal", None),
    6: ("Double", "<d"), 7: ("Int16", "<h"), 8: ("Int32", "<i"), 9: ("Int64", "<q"),
    10: ("SByte", "<b"), 11: ("Single", "<f"), 12: ("TimeSpan", "<q"), 13: ("DateTime", "<Q"),
    14: ("UInt16", "<H"), 15: ("UInt32", "<I"), 16: ("UInt64", "<Q"),
}


class Fault(Exception):
    """A non-conforming byte sequence or a difference from the expected layout."""


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.record_start = 0
        self.record = "stream"

    def fail(self, message, at=None):
        where = self.record_start if at is None else at
        raise Fault(f"offset {where} (0x{where:x}), {self.record}: {message}")

    def take(self, count, what):
        if self.pos + count > len(self.data):
            self.fail(f"stream ends inside {what} (needs {count} bytes at offset {self.pos}, "
                      f"file has {len(self.data)})", self.pos)
        chunk = self.data[self.pos:self.pos + count]
        self.pos += count
        return chunk

    def byte(self, what):
        return self.take(1, what)[0]

    def int32(self, what):
        return struct.unpack("<i", self.take(4, what))[0]

    def length_prefixed_string(self, what):
        # Length in 7-bit groups, low group first, high bit set while more follow;
        # at most five bytes, and the value is a non-negative Int32.
        start = self.pos
        length = 0
        for index in range(5):
            part = self.byte(f"length of {what}")
            if index == 4 and part > 0x07:
                self.fail(f"length of {what} exceeds 2^31-1 or runs past 5 bytes", start)
            length |= (part & 0x7F) << (7 * index)
            if not part & 0x80:
                break
        raw = self.take(length, f"{what} ({length} bytes)")
        try:
            return raw.decode("utf-8")
        except UnicodeDecodeError as error:
            self.fail(f"{what} is not valid UTF-8: {error}", start)

    def primitive(self, type_code, what):
        name, code = PRIMITIVES[type_code]
        if name == "Boolean":
            value = self.byte(what)
            if value not in (0, 1):
                self.fail(f"{what}: Boolean byte is {value}, must be 0 or 1", self.pos - 1)
            return bool(value)
        if name == "Char":
            first = self.data[self.pos] if self.pos < len(self.data) else 0
            width = 1 if first < 0x80 else 2 if first < 0xE0 else 3 if first < 0xF0 else 4
            raw = self.take(width, what)
            try:
                return raw.decode("utf-8")
            except UnicodeDecodeError:
                self.fail(f"{what}: Char is not one UTF-8 character", self.pos - width)
        if name == "Decimal":
            return self.length_prefixed_string(what)
        return struct.unpack(code, self.take(struct.calcsize(code), what))[0]


class Stream:
    """The parsed records of one stream."""

    def __init__(self, data):
        self.r = Reader(data)
        self.header = None
        self.libraries = {}        # id -> {name, offset}
        self.objects = {}          # id -> object dict
        self.class_metadata = {}   # object id -> class record (for ClassWithId)
        self.top_level = []        # (record name, offset, object id or None)
        self.references = []       # (id, offset, owner text)

    # --- records -------------------------------------------------------------

    def parse(self):
        r = self.r
        first = True
        while True:
            if r.pos >= len(r.data):
                r.record_start = r.pos
                r.record = "stream"
                r.fail("stream ends without a MessageEnd record")
            kind, offset, object_id = self.record(top_level=True, first=first)
            first = False
            self.top_level.append((RECORD_NAMES[kind], offset, object_id))
            if kind == MESSAGE_END:
                break
        if r.pos != len(r.data):
            r.record_start = r.pos
            r.record = "after MessageEnd"
            r.fail(f"{len(r.data) - r.pos} trailing bytes after the MessageEnd record")
        self.resolve()

    def record(self, top_level, first=False, member=None):
        r = self.r
        offset = r.pos
        kind = r.byte("RecordTypeEnum")
        saved = (r.record_start, r.record)
        r.record_start = offset
        r.record = RECORD_NAMES.get(kind, f"record type {kind}")
        if kind not in RECORD_NAMES:
            r.fail(f"unknown RecordTypeEnum value {kind}")
        if first and kind != SERIALIZED_STREAM_HEADER:
            r.fail("a stream must begin with a SerializationHeaderRecord")
        if not first and kind == SERIALIZED_STREAM_HEADER:
            r.fail("a second SerializationHeaderRecord")
        object_id = None
        if kind == SERIALIZED_STREAM_HEADER:
            self.serialization_header(offset)
        elif kind == BINARY_LIBRARY:
            self.binary_library(offset)
        elif kind in (CLASS_WITH_MEMBERS_AND_TYPES, SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES, CLASS_WITH_ID):
            object_id = self.class_record(kind, offset, top_level)
        elif kind == BINARY_OBJECT_STRING:
            object_id = r.int32("ObjectId")
            value = r.length_prefixed_string("Value")
            self.define(object_id, {"record": "BinaryObjectString", "offset": offset, "value": value})
        elif kind == MESSAGE_END:
            if not top_level:
                r.fail(f"MessageEnd in place of the value of member {member}")
        elif kind in (MEMBER_REFERENCE, OBJECT_NULL):
            r.fail("a member value record outside any class record")
        else:
            r.fail("record type not expected in a LapSwap save file")
        r.record_start, r.record = saved
        return kind, offset, object_id

    def serialization_header(self, offset):
        r = self.r
        root_id = r.int32("RootId")
        header_id = r.int32("HeaderId")
        major = r.int32("MajorVersion")
        minor = r.int32("MinorVersion")
        if major != 1 or minor != 0:
            r.fail(f"MajorVersion.MinorVersion is {major}.{minor}, must be 1.0")
        if header_id != -1:
            r.fail(f"HeaderId is {header_id}; a stream without a method call carries -1")
        if root_id == 0:
            r.fail("RootId is 0; it must name the root object")
        self.header = {"offset": offset, "rootId": root_id, "headerId": header_id,
                       "version": f"{major}.{minor}"}

    def binary_library(self, offset):
        r = self.r
        library_id = r.int32("LibraryId")
        name = r.length_prefixed_string("LibraryName")
        if library_id <= 0:
            r.fail(f"LibraryId is {library_id}, must be positive")
        if library_id in self.libraries:
            r.fail(f"LibraryId {library_id} defined twice")
        self.libraries[library_id] = {"offset": offset, "name": name}

    def class_record(self, kind, offset, top_level):
        r = self.r
        if kind == CLASS_WITH_ID:
            object_id = r.int32("ObjectId")
            metadata_id = r.int32("MetadataId")
            if metadata_id not in self.class_metadata:
                r.fail(f"MetadataId {metadata_id} names no earlier class record")
            shape = self.class_metadata[metadata_id]
            name, member_names, types, library_id = (shape["class"], shape["memberNames"],
                                                     shape["types"], shape["libraryId"])
        else:
            object_id = r.int32("ClassInfo.ObjectId")
            name = r.length_prefixed_string("ClassInfo.Name")
            count = r.int32("ClassInfo.MemberCount")
            if count < 0:
                r.fail(f"ClassInfo.MemberCount is {count}")
            member_names = [r.length_prefixed_string(f"ClassInfo.MemberNames[{i}]") for i in range(count)]
            types = self.member_type_info(member_names)
            library_id = None
            if kind == CLASS_WITH_MEMBERS_AND_TYPES:
                library_id = r.int32("LibraryId")
                if library_id not in self.libraries:
                    r.fail(f"class {name!r}: LibraryId {library_id} names no earlier BinaryLibrary record")
        obj = {"record": RECORD_NAMES[kind], "offset": offset, "class": name,
               "libraryId": library_id, "topLevel": top_level, "memberNames": member_names,
               "types": types, "members": []}
        self.define(object_id, obj)
        self.class_metadata[object_id] = obj
        for member_name, member_type in zip(member_names, types):
            obj["members"].append(self.member_value(name, member_name, member_type))
        return object_id

    def member_type_info(self, member_names):
        r = self.r
        binary_types = []
        for name in member_names:
            code = r.byte(f"BinaryTypeEnum of member {name!r}")
            if code >= len(BINARY_TYPE_NAMES):
                r.fail(f"member {name!r}: BinaryTypeEnum value {code} is not defined", r.pos - 1)
            binary_types.append(code)
        types = []
        for name, code in zip(member_names, binary_types):
            entry = {"binaryType": BINARY_TYPE_NAMES[code]}
            if code in (BT_PRIMITIVE, BT_PRIMITIVE_ARRAY):
                at = r.pos
                primitive = r.byte(f"PrimitiveTypeEnum of member {name!r}")
                if primitive not in PRIMITIVES:
                    r.fail(f"member {name!r}: PrimitiveTypeEnum value {primitive} is not allowed here", at)
                entry["primitive"] = primitive
            elif code == BT_SYSTEM_CLASS:
                entry["className"] = r.length_prefixed_string(f"class name of member {name!r}")
            elif code == BT_CLASS:
                entry["className"] = r.length_prefixed_string(f"ClassTypeInfo.TypeName of member {name!r}")
                entry["libraryId"] = r.int32(f"ClassTypeInfo.LibraryId of member {name!r}")
            types.append(entry)
        return types

    def member_value(self, class_name, member_name, member_type):
        r = self.r
        what = f"value of {class_name}.{member_name}"
        offset = r.pos
        if member_type["binaryType"] == "Primitive":
            value = r.primitive(member_type["primitive"], what)
            return {"offset": offset, "value": value}
        kind = r.data[offset] if offset < len(r.data) else None
        if kind == MEMBER_REFERENCE:
            r.pos += 1
            id_ref = r.int32("MemberReference.IdRef")
            if id_ref <= 0:
                r.fail(f"{what}: MemberReference.IdRef {id_ref} must be a positive object id", offset)
            self.references.append((id_ref, offset, f"{class_name}.{member_name}"))
            return {"offset": offset, "reference": id_ref}
        if kind == OBJECT_NULL:
            r.pos += 1
            return {"offset": offset, "null": True}
        kind, _, object_id = self.record(top_level=False, member=member_name)
        if object_id is None:
            r.fail(f"{what}: a {RECORD_NAMES[kind]} record cannot stand for a class member here", offset)
        return {"offset": offset, "inline": object_id}

    def define(self, object_id, obj):
        if object_id == 0:
            self.r.fail("ObjectId 0 is reserved")
        if object_id in self.objects:
            self.r.fail(f"ObjectId {object_id} defined twice")
        self.objects[object_id] = obj

    def resolve(self):
        for id_ref, offset, owner in self.references:
            if id_ref not in self.objects:
                raise Fault(f"offset {offset} (0x{offset:x}), MemberReference of {owner}: "
                            f"IdRef {id_ref} names no object in the stream")
        for obj in self.objects.values():
            for entry in obj.get("types", []):
                if entry["binaryType"] == "Class" and entry["libraryId"] not in self.libraries:
                    raise Fault(f"offset {obj['offset']} (0x{obj['offset']:x}), class {obj['class']!r}: "
                                f"ClassTypeInfo.LibraryId {entry['libraryId']} names no BinaryLibrary record")
        root = self.header["rootId"]
        if root not in self.objects:
            raise Fault(f"offset {self.header['offset']}, SerializationHeaderRecord: "
                        f"RootId {root} names no object in the stream")


# --- the layout the game writes ----------------------------------------------

INT32, BOOLEAN = 8, 1
GAME_PREFS_MEMBERS = [("bxllk1", INT32), ("sxtxnw1", "SettingsPrefs"), ("sxtxww2", "PlayerData"),
                      ("bxgfz1", INT32)]
SETTINGS_MEMBERS = [("sktqa_", INT32), ("avskge", BOOLEAN), ("avghge", BOOLEAN), ("aswwee", BOOLEAN),
                    ("a1si8e", BOOLEAN), ("adai8f", BOOLEAN)]
PLAYER_MEMBERS = ([("jklsktqa", INT32), ("sdgwel", INT32), ("qxwf8jg", BOOLEAN), ("cdyu3ji", INT32),
                   ("cdgwea", INT32), ("cqgyyl", INT32)]
                  + [(f"cqgyx{i}", INT32) for i in range(4)] + [("cwgyygf", INT32)])
EXPECTED_CLASSES = {"GamePrefs": GAME_PREFS_MEMBERS, "SettingsPrefs": SETTINGS_MEMBERS,
                    "PlayerData": PLAYER_MEMBERS}
VERSIONS = {"GamePrefs": ("bxllk1", 5), "SettingsPrefs": ("sktqa_", 2), "PlayerData": ("jklsktqa", 2)}
TOP_LEVEL_ORDER = ["SerializationHeaderRecord", "BinaryLibrary", "ClassWithMembersAndTypes",
                   "ClassWithMembersAndTypes", "ClassWithMembersAndTypes", "MessageEnd"]


def layout_fault(obj, message):
    raise Fault(f"offset {obj['offset']} (0x{obj['offset']:x}), class {obj['class']!r}: {message}")


def check_members(obj, expected, library_id):
    if obj["record"] != "ClassWithMembersAndTypes":
        layout_fault(obj, f"written as {obj['record']}, expected ClassWithMembersAndTypes")
    if obj["libraryId"] != library_id:
        layout_fault(obj, f"LibraryId {obj['libraryId']}, expected the game's library {library_id}")
    names = [name for name, _ in expected]
    if obj["memberNames"] != names:
        layout_fault(obj, f"members {obj['memberNames']}, expected {names}")
    for (name, kind), entry in zip(expected, obj["types"]):
        if isinstance(kind, int):
            if entry["binaryType"] != "Primitive" or entry["primitive"] != kind:
                layout_fault(obj, f"member {name!r} is {describe(entry)}, expected Primitive "
                                  f"{PRIMITIVES[kind][0]}")
        elif (entry["binaryType"] != "Class" or entry["className"] != kind
              or entry["libraryId"] != library_id):
            layout_fault(obj, f"member {name!r} is {describe(entry)}, expected Class {kind!r} "
                              f"of library {library_id}")


def describe(entry):
    if entry["binaryType"] in ("Primitive", "PrimitiveArray"):
        return f"{entry['binaryType']} {PRIMITIVES[entry['primitive']][0]}"
    if entry["binaryType"] == "Class":
        return f"Class {entry['className']!r} of library {entry['libraryId']}"
    return entry["binaryType"]


def values(obj):
    return {name: member.get("value") for name, member in zip(obj["memberNames"], obj["members"])}


def check_layout(stream, plain_bests, plain_score, last_track):
    order = [name for name, _, _ in stream.top_level]
    if order != TOP_LEVEL_ORDER:
        raise Fault(f"records in the stream are {order}, expected {TOP_LEVEL_ORDER}")
    if len(stream.libraries) != 1:
        raise Fault(f"{len(stream.libraries)} BinaryLibrary records, expected one")
    library_id = next(iter(stream.libraries))
    classes = [stream.objects[object_id]["class"] for _, _, object_id in stream.top_level[2:5]]
    if classes != list(EXPECTED_CLASSES):
        raise Fault(f"class records {classes}, expected {list(EXPECTED_CLASSES)} in this order")
    by_class = {stream.objects[object_id]["class"]: (object_id, stream.objects[object_id])
                for _, _, object_id in stream.top_level[2:5]}
    for name, expected in EXPECTED_CLASSES.items():
        check_members(by_class[name][1], expected, library_id)

    root_id = stream.header["rootId"]
    game_id, game = by_class["GamePrefs"]
    if root_id != game_id:
        raise Fault(f"RootId {root_id} names a {stream.objects[root_id].get('class')!r} record, "
                    f"not the GamePrefs record (object id {game_id})")
    for member, target in (("sxtxnw1", "SettingsPrefs"), ("sxtxww2", "PlayerData")):
        value = game["members"][game["memberNames"].index(member)]
        if "reference" not in value:
            layout_fault(game, f"member {member!r} holds no MemberReference")
        if value["reference"] != by_class[target][0]:
            layout_fault(game, f"member {member!r} refers to object {value['reference']}, "
                               f"not the {target} record (object id {by_class[target][0]})")

    for name, (member, version) in VERSIONS.items():
        found = values(by_class[name][1])[member]
        if found != version:
            layout_fault(by_class[name][1], f"version {member!r} is {found}, expected {version}")
    player = values(by_class["PlayerData"][1])
    if player["cqgyyl"] != 4:
        layout_fault(by_class["PlayerData"][1], f"entry count 'cqgyyl' is {player['cqgyyl']}, expected 4")
    words = {f"cqgyx{i}": player[f"cqgyx{i}"] for i in range(4)}
    for index, best in plain_bests:
        for member, word in words.items():
            if word == best:
                layout_fault(by_class["PlayerData"][1],
                             f"stored word {member!r} is {word}, the plain best of track index {index}")
    if plain_score is not None and player["cdyu3ji"] == plain_score:
        layout_fault(by_class["PlayerData"][1], f"legacy score 'cdyu3ji' is stored plain ({plain_score})")
    game_values = values(game)
    if last_track is not None and game_values["bxgfz1"] != last_track:
        layout_fault(game, f"last track 'bxgfz1' is {game_values['bxgfz1']}, expected {last_track}")


def summary(stream, path):
    objects = []
    for object_id, obj in stream.objects.items():
        if "members" not in obj:
            objects.append({"id": object_id, "record": obj["record"], "offset": obj["offset"]})
            continue
        members = []
        for name, entry, member in zip(obj["memberNames"], obj["types"], obj["members"]):
            item = {"name": name, "type": describe(entry), "offset": member["offset"]}
            item.update({k: v for k, v in member.items() if k != "offset"})
            members.append(item)
        objects.append({"id": object_id, "class": obj["class"], "record": obj["record"],
                        "libraryId": obj["libraryId"], "offset": obj["offset"], "members": members})
    return {"file": path, "bytes": len(stream.r.data), "header": stream.header,
            "libraries": [{"id": i, **lib} for i, lib in stream.libraries.items()],
            "records": [{"record": n, "offset": o} for n, o, _ in stream.top_level],
            "objects": objects, "layout": "as written by the game"}


def plain_best(text):
    index, sep, value = text.partition("=")
    try:
        if not sep:
            raise ValueError
        index, value = int(index), int(value)
        if not 0 <= index <= 3:
            raise ValueError
        return index, value
    except ValueError:
        raise argparse.ArgumentTypeError(f"expected INDEX=VALUE with INDEX 0 to 3, got {text!r}")


def main():
    parser = argparse.ArgumentParser(description="Checks a LapSwap save file as an MS-NRBF stream.")
    parser.add_argument("file")
    parser.add_argument("--plain-best", type=plain_best, action="append", default=[], metavar="INDEX=VALUE",
                        help="a best written into the file; no stored track word may equal VALUE")
    parser.add_argument("--plain-score", type=int, help="the legacy score; its stored word must differ")
    parser.add_argument("--last-track", type=int, help="the expected plain last selected track")
    args = parser.parse_args()
    try:
        with open(args.file, "rb") as handle:
            data = handle.read()
    except OSError as error:
        print(f"nrbf_check: cannot read {args.file}: {error.strerror}", file=sys.stderr)
        return 1
    stream = Stream(data)
    try:
        stream.parse()
        check_layout(stream, args.plain_best, args.plain_score, args.last_track)
    except Fault as fault:
        print(f"nrbf_check: {args.file}: {fault}", file=sys.stderr)
        return 1
    print(json.dumps(summary(stream, args.file), indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
