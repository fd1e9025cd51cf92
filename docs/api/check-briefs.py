#!/usr/bin/env python3
"""Fails when a public class or struct of the headers under the given folders has no summary
in the API reference. Reads Doxygen's XML output: check-briefs.py XML_DIR FOLDER..."""
import os
import sys
import xml.etree.ElementTree as ET

xml_dir, folders = sys.argv[1], [f.rstrip("/") + "/" for f in sys.argv[2:]]
index = ET.parse(os.path.join(xml_dir, "index.xml")).getroot()
missing = []
for compound in index.findall("compound"):
    if compound.get("kind") not in ("class", "struct"):
        continue
    definition = ET.parse(os.path.join(xml_dir, compound.get("refid") + ".xml")).getroot().find("compounddef")
    if definition.get("prot") != "public":
        continue
    location = definition.find("location").get("file")
    if not any(location.startswith(f) for f in folders):
        continue
    if not "".join(definition.find("briefdescription").itertext()).strip():
        line = definition.find("location").get("line")
        missing.append(f"{location}:{line}: {definition.findtext('compoundname')} has no summary")
for m in sorted(missing):
    print(m, file=sys.stderr)
if missing:
    print(f"check-briefs: {len(missing)} public classes without a summary; give each a comment "
          "right before it (its first sentence is the summary)", file=sys.stderr)
    sys.exit(1)
