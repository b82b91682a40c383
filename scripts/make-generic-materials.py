#!/usr/bin/env python3
"""Builds data/category.txt and data/products.txt, the generic materials database installed
beside the program, from the generic materials table of the shared reference data.

    scripts/make-generic-materials.py [--csv FILE] [--out FOLDER]

The lines are those the program's own writer produces (54-field product lines, 6-field category
lines, Windows-1252, CRLF, in the order of the program's sorted lists), so loading and saving the
files unchanged gives the same bytes. Run it again after the table changes and commit both files.
"""

import argparse
import csv
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHARED = os.environ.get("VUV_SHARED_DIR", os.path.join(ROOT, "..", "shared"))
DEFAULT_CSV = os.path.join(SHARED, "data", "materials", "generic_materials.csv")

# Category ids below 100000 make these system records (user records start at 100000); names
# without a leading "$" keep them apart from a manufacturer's range. Ids are fixed here, not
# taken from the table's order, so a reordered table keeps them. A new category of the table
# must be added here on purpose.
CATEGORIES = {
    "Masonry": 1,
    "Concrete": 2,
    "Plaster and render": 3,
    "Screed": 4,
    "Timber and board": 5,
    "Insulation": 6,
    "Membrane": 7,
    "Covering": 8,
}

CATEGORY_NOTES = (
    "Generic values: BR 443 conventions where the source says so, otherwise conventional "
    "values. Enter the manufacturer's declared values where they are known."
)

UK_REGION = 0  # id_UK_UvalueRegion
ID_NORMAL = 1  # id_Normal: thickness asked for when the product is inserted
# The vapour resistivity of still air, 1 / delta0 with delta0 = 2e-10 kg/(m s Pa) [MNs/gm]:
# a material's vapour resistivity is its vapour resistance factor mu times this.
AIR_VAPOUR_RESISTIVITY = 5.0


def pattern(category, name):
    """Drawing pattern of the layer (the material editor's pattern list, 0 to 12)."""
    n = name.lower()
    if category == "Masonry":
        if "brick" in n:
            return 7  # Brick
        if "aircrete" in n:
            return 9  # Aircrete Block
        return 8  # Block
    if category in ("Concrete", "Screed"):
        return 10  # Concrete
    if category == "Plaster and render":
        return 3 if "render" in n else 4  # Render, Plasterboard or similar
    if category == "Timber and board":
        return 12 if "softwood" in n else 5  # Stud/Joist, Plywood/Chipboard
    if category == "Insulation":
        return 2 if ("wool" in n or "quilt" in n) else 1  # Quilt, Rigid Insulation
    if category == "Membrane":
        return 6  # Roofing membrane or similar
    return 0  # Undefined


def clean(text, what):
    if "|" in text or "\r" in text or "\n" in text or "\u00ac" in text:
        sys.exit("%s holds a field separator or a line break: %r" % (what, text))
    return text


def product_line(category_id, product_id, category, row):
    name = clean(row["name"].strip(), "name")
    lam = float(row["lambda_W_per_mK"])
    if lam <= 0:
        sys.exit("%s: conductivity must be above 0" % name)
    density = float(row["density_kg_per_m3"])
    heat = float(row["specific_heat_J_per_kgK"])
    mu = float(row["vapour_resistance_factor_mu"])
    insulation = category == "Insulation"
    f = [
        "%d" % category_id,  # 1 category id
        name,  # 2
        "%0.3f" % 0,  # 3 thickness [mm]: generic, asked for on insertion
        "",  # 4 short code
        "1",  # 5 moisture sensitivity (absolute value)
        "%d" % ID_NORMAL,  # 6 product type
        "%0.6f" % (1.0 / lam),  # 7 thermal resistivity [mK/W]
        "%0.3f" % 0,  # 8 thermal resistance: from the thickness on insertion
        "%0.3f" % (mu * AIR_VAPOUR_RESISTIVITY),  # 9 vapour resistivity [MNs/gm]
        "%0.3f" % 0,  # 10 vapour resistance: from the thickness on insertion
        "%0.3f" % density,  # 11 [kg/m3]
    ]
    f += ["%0.3f" % 0] * 5  # 12-16 bridge conductivity, resistance, geometry
    f += ["0", "0", "0"]  # 17-19 surface emissivities, bridge type none
    f += ["1"]  # 20 bridge thickness follows the material (how an unbridged one reads back)
    f += [""]  # 21 bridge name
    f += ["%0.3f" % 0] * 2  # 22-23 bridge vapour values
    f += ["%0.1f" % 0]  # 24 bridge thickness
    f += ["%d" % pattern(category, name), "0", "0", "0"]  # 25-28 patterns
    f += ["0", "0", "0"]  # 29-31 second and third pattern
    f += ["1" if insulation else "0"]  # 32 thermal insulation
    f += ["%0.3f" % heat]  # 33 specific heat capacity [J/kgK]
    f += ["0", ""]  # 34-35 Australian product data
    f += ["%0.3f" % 0] * 3  # 36-38
    f += ["%d" % UK_REGION, "0", "%d" % product_id]  # 39-41 region, requisite, product id
    f += ["0", "%0.5f" % 0]  # 42-43 user-defined bridge proportion
    f += ["", ""]  # 44-45 standard thermal bridge, fastener description
    f += ["%0.4f" % 0] * 5  # 46-50 fastener data
    f += ["0"]  # 51 point thermal transmittance
    f += [clean(row["source"].strip(), "source")]  # 52 where the figures come from
    f += [""]  # 53 source ids
    f += [" "]  # 54 active
    assert len(f) == 54
    return name, "|".join(f)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--csv", default=DEFAULT_CSV)
    ap.add_argument("--out", default=os.path.join(ROOT, "data"))
    args = ap.parse_args()

    with open(args.csv, newline="", encoding="utf-8") as fh:
        rows = list(csv.DictReader(fh))

    used = set()
    products = []
    per_category = {}
    for row in rows:
        category = row["category"].strip()
        if category not in CATEGORIES:
            sys.exit("category %r has no id in CATEGORIES" % category)
        cid = CATEGORIES[category]
        used.add(category)
        per_category[cid] = per_category.get(cid, 0) + 1
        # Category id x 100 + place in the category: unique, and stable while rows are appended.
        name, line = product_line(cid, cid * 100 + per_category[cid], category, row)
        products.append(("%d|%s|%0.3f" % (cid, name, 0), line))

    keys = [k.lower() for k, _ in products]
    if len(set(keys)) != len(keys):
        sys.exit("two materials of one category have the same name")
    # The program's lists run in key order, compared without regard to case.
    products.sort(key=lambda p: p[0].lower())

    categories = sorted((CATEGORIES[c], c) for c in used)
    category_lines = [
        "%s|%d|%d|%d|%s|%s" % (name, cid, UK_REGION, 0, CATEGORY_NOTES, "")
        for cid, name in categories
    ]

    def write(file_name, lines):
        path = os.path.join(args.out, file_name)
        with open(path, "wb") as fh:
            for line in lines:
                fh.write(line.encode("cp1252") + b"\r\n")
        print("%s: %d lines" % (path, len(lines)))

    write("category.txt", category_lines)
    write("products.txt", [line for _, line in products])


if __name__ == "__main__":
    main()
