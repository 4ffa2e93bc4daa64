#!/usr/bin/env python3
"""Checks the installed headers against the shared library, in both directions.

Doxygen reads the installed headers (detail/ included) and must find every public class,
function and member documented. From its XML every function and variable the headers declare
out of line, private ones included, must be exported by the library, and every symbol the
library exports must be declared there: functions are matched by qualified name and number of
parameters, each overload once. Inline functions, templates and defaulted or deleted members
have no symbol of their own.

Usage: interface.py DOXYGEN DOXYFILE INCLUDE_DIR SYMBOLS WORK_DIR
SYMBOLS is the output of `nm -D --defined-only -C` on the shared library.
"""
import collections
import glob
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def arity(parameters):
    """Number of parameters in a parenthesised list, commas inside brackets not counting."""
    depth = 0
    count = 0
    seen = False
    for c in parameters[1:-1]:
        if c in "<({[":
            depth += 1
        elif c in ">)}]":
            depth -= 1
        elif c == "," and depth == 0:
            count += 1
        if not c.isspace():
            seen = True
    inner = parameters[1:-1].strip()
    return 0 if not seen or inner == "void" else count + 1


def parameter_list(text, start):
    """The parenthesised list opening at text[start], brackets matched."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return text[start:i + 1]
    raise ValueError(f"unbalanced parameters in {text!r}")


def run_doxygen(doxygen, doxyfile, include_dir, work_dir):
    warnings = os.path.join(work_dir, "warnings.txt")
    settings = "\n".join([
        f"@INCLUDE = {doxyfile}",
        f"INPUT = {include_dir}",
        "RECURSIVE = YES",
        "EXCLUDE =",
        f"OUTPUT_DIRECTORY = {work_dir}",
        "GENERATE_HTML = NO",
        "GENERATE_XML = YES",
        "WARN_AS_ERROR = NO",
        f"WARN_LOGFILE = {warnings}",
        "USE_MDFILE_AS_MAINPAGE =",
        "",
    ])
    # The included configuration names its output and version through the environment.
    env = dict(os.environ, QUILIX_DOCS_DIR=work_dir, QUILIX_VERSION="0")
    subprocess.run([doxygen, "-"], input=settings, text=True, check=True, env=env,
                   cwd=os.path.dirname(os.path.dirname(doxyfile)))
    with open(warnings, encoding="utf-8") as f:
        return [line for line in f.read().splitlines() if line.strip()]


def declared(xml_dir):
    """(qualified name, arity) of every out-of-line function and variable, and the classes."""
    symbols = collections.Counter()
    classes = set()
    for path in glob.glob(os.path.join(xml_dir, "*.xml")):
        root = ElementTree.parse(path).getroot()
        for compound in root.iter("compounddef"):
            kind = compound.get("kind")
            if kind in ("class", "struct"):
                classes.add(compound.findtext("compoundname"))
            if kind not in ("class", "struct", "namespace"):
                continue
            if compound.find("templateparamlist") is not None:
                continue  # every member of a class template is inline
            for member in compound.iter("memberdef"):
                if member.get("inline") == "yes" or member.find("templateparamlist") is not None:
                    continue
                name = member.findtext("qualifiedname")
                args = member.findtext("argsstring") or ""
                if member.get("kind") == "function":
                    if re.search(r"=\s*(default|delete)\s*$", args):
                        continue
                    symbols[(name, arity(parameter_list(args, args.index("("))))] += 1
                elif member.get("kind") == "variable" and kind == "namespace":
                    symbols[(name, None)] += 1
    return symbols, classes


def exported(symbol_lines):
    """(qualified name, arity) of every exported function and variable, and the classes whose
    type information or virtual table is exported."""
    symbols = collections.Counter()
    classes = set()
    for line in sorted(set(symbol_lines)):  # the two constructor and destructor symbols print alike
        parts = line.split(" ", 2)
        if len(parts) < 3:
            continue
        symbol = re.sub(r"\[abi:\w+\]", "", parts[2])
        special = re.match(r"^(typeinfo name for|typeinfo for|vtable for) (.*)$", symbol)
        if special:
            classes.add(special.group(2))
            continue
        if symbol.startswith("__"):
            continue  # the compiler's own, such as a sanitizer's markers
        body = re.sub(r"\s+const$", "", symbol)
        if not body.endswith(")"):
            symbols[(body, None)] += 1
            continue
        depth = 0
        for i in range(len(body) - 1, -1, -1):
            if body[i] == ")":
                depth += 1
            elif body[i] == "(":
                depth -= 1
                if depth == 0:
                    break
        symbols[(body[:i], arity(body[i:]))] += 1
    return symbols, classes


def describe(key):
    name, count = key
    return name if count is None else f"{name} with {count} parameter(s)"


def main(doxygen, doxyfile, include_dir, symbols_file, work_dir):
    os.makedirs(work_dir, exist_ok=True)
    failures = [f"undocumented or badly documented: {w}"
                for w in dict.fromkeys(run_doxygen(doxygen, doxyfile, include_dir, work_dir))]
    wanted, classes = declared(os.path.join(work_dir, "xml"))
    with open(symbols_file, encoding="utf-8") as f:
        have, exported_classes = exported(f.read().splitlines())
    for key in sorted(wanted - have, key=str):
        failures.append(f"declared but not exported: {describe(key)}")
    for key in sorted(have - wanted, key=str):
        failures.append(f"exported but declared by no installed header: {describe(key)}")
    for name in sorted(exported_classes - classes):
        failures.append(f"type information exported for {name}, which no installed header declares")
    if not wanted:
        failures.append("Doxygen found no declarations")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
