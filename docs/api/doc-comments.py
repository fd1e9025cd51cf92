#!/usr/bin/env python3
"""Doxygen's input filter for the public headers: the headers keep plain // comments, written
for people, and this hands them to Doxygen as documentation. The opening comment becomes the
namesake class's when that class has no comment of its own, else the file's; a comment
block right before a declaration at namespace or member level becomes that declaration's. The
text is escaped so that Doxygen reads it as words, not commands or HTML. Lines stay where they
were, so that Doxygen's messages point at the header's own lines; indented comment lines keep
their layout."""
import os
import re
import sys

path = sys.argv[1]
lines = open(path, encoding="utf-8").read().split("\n")
namesake = os.path.splitext(os.path.basename(path))[0]

COMMENT = re.compile(r"^(\s*)//(?!/)\s?(.*)$")
DECLARATION = re.compile(r"^(\s{0,4})(?!return\b|if\b|for\b|while\b|switch\b|case\b|default:|public:|protected:|private:|#|//|\}|\{)\S")
CLASS = re.compile(r"^\s*(?:class|struct)\s+(?:TICKROW_API\s+)?([A-Za-z_0-9]+)\b(?!::)[^;]*$")


def escape(text):
    text = text.replace("*/", "* /").replace("/*", "/ *")
    return re.sub(r"([\\@<>&#%$])", r"\\\1", text)


def as_block(block, prefix="", suffix="", drop=""):
    """The comment lines of block, as one /** */ comment over the same lines; drop is taken off
    the front of the first line."""
    indent = COMMENT.match(lines[block[0]]).group(1)
    raw = [COMMENT.match(lines[i]).group(2) for i in block]
    if drop and raw[0].startswith(drop):
        rest = raw[0][len(drop):]
        raw[0] = rest[:1].upper() + rest[1:]
    # Indented lines (call flows, usage, tables) keep their layout, as verbatim text.
    # Verbatim lines go at the start of their line, without the " * " that Doxygen would keep
    # there, and less the run's common indentation.
    laid_out = [text.startswith("  ") for text in raw]
    texts = []
    for n, text in enumerate(raw):
        if not laid_out[n]:
            texts.append(escape(text))
            continue
        first = n == 0 or not laid_out[n - 1]
        if first:
            end = n
            while end < len(raw) and laid_out[end]:
                end += 1
            common = min(len(t) - len(t.lstrip(" ")) for t in raw[n:end])
        text = text[common:].replace("*/", "* /")
        if first:
            text = "\\verbatim " + text
        if n == len(raw) - 1 or not laid_out[n + 1]:
            text += "\\endverbatim"
        texts.append(text)
    out = []
    for n, text in enumerate(texts):
        if n == 0:
            start = indent + "/** " + prefix
        elif laid_out[n] and laid_out[n - 1]:
            start = ""
        else:
            start = indent + " * "
        out.append(start + text + (suffix + " */" if n == len(texts) - 1 else ""))
    return out


result = list(lines)
# The opening comment: the lines after '#pragma once' up to the first that is no comment.
opening = []
i = 1 if lines and lines[0].startswith("#pragma once") else 0
while i < len(lines) and COMMENT.match(lines[i]) and not lines[i].lstrip().startswith("///"):
    opening.append(i)
    i += 1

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
    # Section markers ("// ---- pixels") stay plain.
    if any(COMMENT.match(lines[j]).group(2).startswith("----") for j in block):
        continue
    if i < len(lines) and DECLARATION.match(lines[i]):
        result[block[0]:block[-1] + 1] = as_block(block)
        match = CLASS.match(lines[i])
        if match and match.group(1) == namesake:
            namesake_documented = True

# The opening comment describes the file, or the namesake class when that has no comment of
# its own (then without its leading "Name: "): one comment documents one thing.
if opening:
    target = None
    if not namesake_documented:
        namespace = ""
        for line in lines:
            found = re.match(r"^namespace ([A-Za-z_0-9]+) \{", line)
            if found:
                namespace = found.group(1) + "::"
            match = CLASS.match(line)
            if match and match.group(1) == namesake and not line.rstrip().endswith(";"):
                target = namespace + namesake
                break
    if target:
        result[opening[0]:opening[-1] + 1] = as_block(opening, suffix=" \\class " + target, drop=namesake + ": ")
    else:
        result[opening[0]:opening[-1] + 1] = as_block(opening, "\\file " + os.path.basename(path) + " ")

sys.stdout.write("\n".join(result))
