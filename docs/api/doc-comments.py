#!/usr/bin/env python3
"""Doxygen's input filter for the public headers: the headers keep plain // comments, written
for people, and this hands them to Doxygen as documentation. The opening comment becomes the
file's, and also the namesake class's when that class has no comment of its own; a comment
block right before a declaration at namespace or member level becomes that declaration's. The
text is escaped so that Doxygen reads it as words, not commands or HTML. Lines stay where they
were, so that Doxygen's messages point at the header's own lines."""
import os
import re
import sys

path = sys.argv[1]
lines = open(path, encoding="utf-8").read().split("\n")
namesake = os.path.splitext(os.path.basename(path))[0]

COMMENT = re.compile(r"^(\s*)//(?!/)\s?(.*)$")
DECLARATION = re.compile(r"^(\s{0,4})(?!return\b|if\b|for\b|while\b|switch\b|case\b|default:|public:|protected:|private:|#|//|\}|\{)\S")
CLASS = re.compile(r"^\s*(?:class|struct)\s+([A-Za-z_0-9]+)\b[^;]*$")


def escape(text):
    text = text.replace("*/", "* /").replace("/*", "/ *")
    return re.sub(r"([\\@<>&#%$])", r"\\\1", text)


def as_block(block, prefix=""):
    """The comment lines of block, as one /** */ comment over the same lines."""
    indent = COMMENT.match(lines[block[0]]).group(1)
    texts = [escape(COMMENT.match(lines[i]).group(2)) for i in block]
    out = []
    for n, text in enumerate(texts):
        start = indent + "/** " + prefix if n == 0 else indent + " * "
        out.append(start + text + (" */" if n == len(texts) - 1 else ""))
    return out


result = list(lines)
# The opening comment: the lines after '#pragma once' up to the first that is no comment.
opening = []
i = 1 if lines and lines[0].startswith("#pragma once") else 0
while i < len(lines) and COMMENT.match(lines[i]) and not lines[i].lstrip().startswith("///"):
    opening.append(i)
    i += 1
if opening:
    result[opening[0]:opening[-1] + 1] = as_block(opening, "\\file " + os.path.basename(path) + " ")

i = opening[-1] + 1 if opening else 0
namesake_documented = False
while i < len(lines):
    if not COMMENT.match(lines[i]):
        i += 1
        continue
    block = []
    while i < len(lines) and COMMENT.match(lines[i]):
        block.append(i)
        i += 1
    # Section markers ("// ---- pixels") and commented-out code stay plain.
    if any(COMMENT.match(lines[j]).group(2).startswith("----") for j in block):
        continue
    if i < len(lines) and DECLARATION.match(lines[i]):
        result[block[0]:block[-1] + 1] = as_block(block)
        match = CLASS.match(lines[i])
        if match and match.group(1) == namesake:
            namesake_documented = True

# The namesake class without a comment of its own takes the opening comment, minus its
# leading "Name: " where it says so; the comment goes on the class's own line.
if opening and not namesake_documented:
    for n, line in enumerate(lines):
        match = CLASS.match(line)
        if match and match.group(1) == namesake and not line.rstrip().endswith(";"):
            text = " ".join(COMMENT.match(lines[j]).group(2) for j in opening)
            text = re.sub(r"^" + re.escape(namesake) + r":\s*", "", text)
            if text:
                text = text[0].upper() + text[1:]
            result[n] = "/** " + escape(text) + " */ " + line
            break

sys.stdout.write("\n".join(result))
