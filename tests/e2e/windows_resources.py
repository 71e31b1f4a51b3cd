#!/usr/bin/env python3
"""What Windows reads from the programs' and the installer's resources, read straight
from the PE files (no Windows needed):
  windows_resources.py VERSION PUBLISHER zephra_lund.exe zephra_lund_batch.exe setup.exe
Every file has a version resource whose numbers and texts give the project's version
and the publisher, and the licence's copyright line; zephra_lund.exe has a manifest that declares per-monitor DPI
awareness (version 2, with the older forms as fallbacks), the supported Windows
versions and no Common Controls 6; the installer's manifest declares DPI awareness."""
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_VERSION, RT_MANIFEST = 16, 24
SUPPORTED_OS = {  # the compatibility ids, Vista to Windows 10 and 11
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"

failures = []

# The copyright line of the licence, as every version resource gives it.
LICENSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "LICENSE")
COPYRIGHT = next(line.strip() for line in open(LICENSE, encoding="utf-8")
                 if line.startswith("Copyright "))


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def resources(path):
    """{(type id, name id): bytes} of the first language of each resource."""
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path}: not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    spans = [struct.unpack_from("<8xII4xI", data, table + 40 * i) for i in range(sections)]

    def offset(rva):
        for vsize, vaddr, raw in spans:
            if vaddr <= rva < vaddr + max(vsize, 1):
                return raw + rva - vaddr
        raise ValueError(f"{path}: address {rva:#x} in no section")

    base = offset(rsrc_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<12xHH", data, base + directory)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            yield name, target

    found = {}
    for type_id, type_target in entries(0):
        for name_id, name_target in entries(type_target & 0x7FFFFFFF):
            for _, leaf in entries(name_target & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                found[(type_id, name_id)] = data[offset(rva):offset(rva) + size]
                break
    return found


def version_strings(block):
    """The fixed file information's four version words and the StringFileInfo texts
    of a VS_VERSIONINFO block."""
    texts, fixed = {}, None

    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        end = block.index(b"\0\0", at + 6)
        while (end - at - 6) % 2:
            end = block.index(b"\0\0", end + 1)
        key = block[at + 6:end].decode("utf-16-le")
        value = (end + 2 + 3) & ~3
        return length, value_length, kind, key, value

    def walk(at, limit, depth):
        nonlocal fixed
        while at + 6 <= limit:
            length, value_length, kind, key, value = node(at)
            if length == 0:
                break
            children = value
            if depth == 0:
                signature, = struct.unpack_from("<I", block, value)
                if check(signature == 0xFEEF04BD, "VS_FIXEDFILEINFO signature"):
                    fixed = struct.unpack_from("<4I", block, value + 8)
                children = (value + value_length + 3) & ~3
            elif depth == 3:
                text = block[value:value + 2 * value_length].decode("utf-16-le")
                texts[key] = text.rstrip("\0")
                children = at + length
            walk(children, at + length, depth + 1)
            at = (at + length + 3) & ~3

    walk(0, len(block), 0)
    return fixed, texts


def check_version(path, version, publisher, product=True):
    found = resources(path)
    if not check((RT_VERSION, 1) in found, f"{path}: no version resource"):
        return found
    fixed, texts = version_strings(found[(RT_VERSION, 1)])
    parts = [int(p) for p in version.split(".")] + [0, 0, 0]
    words = ((parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3])
    check(fixed is not None and fixed[0:2] == words, f"{path}: file version {fixed} != {version}")
    check(fixed is not None and fixed[2:4] == words, f"{path}: product version {fixed} != {version}")
    expected = {"ProductVersion": version, "CompanyName": publisher, "LegalCopyright": COPYRIGHT}
    if product:
        expected.update({"FileVersion": version, "ProductName": "Zephra_Lund",
                         "OriginalFilename": path.replace("\\", "/").split("/")[-1]})
    for key, value in expected.items():
        check(texts.get(key) == value, f"{path}: {key} is {texts.get(key)!r}, expected {value!r}")
    check(texts.get("FileDescription", "") != "", f"{path}: no FileDescription")
    return found


def main():
    version, publisher, program, batch, setup = sys.argv[1:6]
    found = check_version(program, version, publisher)
    if check((RT_MANIFEST, 1) in found, f"{program}: no manifest (resource 1 of type 24)"):
        root = ElementTree.fromstring(found[(RT_MANIFEST, 1)])
        ids = {e.get("Id") for e in root.iter(COMPATIBILITY + "supportedOS")}
        check(ids == SUPPORTED_OS, f"{program}: supported OS ids {sorted(ids)}")
        awareness = [e.text.strip() for e in root.iter(SETTINGS_2016 + "dpiAwareness")]
        check(awareness == ["PerMonitorV2, PerMonitor"], f"{program}: dpiAwareness {awareness}")
        aware = [e.text.strip().lower() for e in root.iter(SETTINGS_2005 + "dpiAware")]
        check(aware == ["true/pm"], f"{program}: dpiAware {aware}")
        identities = [e.get("name") for e in root.iter(ASM_V1 + "assemblyIdentity")]
        check("Microsoft.Windows.Common-Controls" not in identities,
              f"{program}: depends on Common Controls 6")
    found = check_version(batch, version, publisher)
    found = check_version(setup, version, publisher, product=False)
    if check((RT_MANIFEST, 1) in found, f"{setup}: no manifest"):
        root = ElementTree.fromstring(found[(RT_MANIFEST, 1)])
        aware = [e.text.strip().lower() for e in root.iter(SETTINGS_2005 + "dpiAware")]
        check(aware == ["true"], f"{setup}: dpiAware {aware}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("PASS: Windows resources")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
