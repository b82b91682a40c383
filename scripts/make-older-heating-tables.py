#!/usr/bin/env python3
"""Writes the heating-system and control tables of the older SAP engines into data/.

    scripts/make-older-heating-tables.py [SHARED_DATA_DIR]

SHARED_DATA_DIR is the folder of published SAP tables as CSV (default $VUV_SHARED_DIR/data,
else ../shared/data beside the repository). Every value written comes from one of those CSVs, from
the program's own names of a few systems and controls, or from the program's own rules (each
named where it is used); no value is made up. Each block of lines is headed by a "//" comment
naming its source, and the comment above each routine below says where each column comes from.
A field no source gives is left empty: the reader marks it missing, and an engine that needs it
refuses to calculate. See data/OlderHeatingTables.README.txt for what is missing.
"""

import csv
import os
import sys
from decimal import Decimal

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHARED = (sys.argv[1] if len(sys.argv) > 1 else
          os.path.join(os.environ.get("VUV_SHARED_DIR", os.path.join(REPO, "..", "shared")), "data"))
OUT = os.path.join(REPO, "data")

HEATING2005_CAPACITY = 135
HEATING2012_CAPACITY = 142
CONTROLS2005_RECORDS = 60
CONTROLS2012_RECORDS = 68


def rows(rel):
    with open(os.path.join(SHARED, rel), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def num(text):
    """The published number as written, or empty when the table gives none."""
    text = (text or "").strip()
    try:
        float(text)
        return text
    except ValueError:
        return ""


# (group, sub-group) of a Table 4a/4b code, by the sub-group table of the lookups.
def subgroup(code, tariff_block=""):
    ranges = [
        (101, 109, 1, 1), (110, 114, 1, 2), (115, 119, 1, 3), (120, 123, 1, 4),
        (124, 132, 1, 5), (133, 138, 1, 9), (139, 141, 1, 10), (151, 161, 1, 6),
        (191, 196, 1, 7), (201, 207, 1, 8), (224, 224, 1, 8), (301, 305, 6, 1),
        (421, 425, 7, 1), (501, 505, 3, 1), (506, 511, 3, 2), (512, 514, 3, 3),
        (515, 515, 3, 4), (521, 527, 3, 5), (601, 613, 4, 1), (621, 624, 4, 4),
        (631, 636, 4, 2), (691, 694, 4, 3), (701, 701, 5, 1),
    ]
    if 401 <= code <= 408:
        return (2, 2) if tariff_block.startswith("24-hour") else (2, 1)
    for lo, hi, g, s in ranges:
        if lo <= code <= hi:
            return g, s
    return None


# Fuel group (1 gas, 2 oil, 3 solid, 4 electric, 0 per heat source) by code.
def fuel_group(code):
    gas = [(101, 123), (133, 138), (205, 207), (501, 511), (525, 527), (601, 613)]
    oil = [(124, 132), (139, 141), (512, 514), (621, 624)]
    solid = [(151, 161), (631, 636)]
    for g, spans in ((1, gas), (2, oil), (3, solid)):
        if any(lo <= code <= hi for lo, hi in spans):
            return g
    if 301 <= code <= 305:
        return 0
    return 4


# Table 11 secondary fraction -> its group (GetSecondaryHeatingFraction is the inverse).
TABLE11_GROUP = {"0.1": 1, "0.15": 2, "0.2": 3}

# Table 4d: the responsiveness of a wet system heating radiators (shared/data sap2009/
# table_4d_emitter_responsiveness.csv, row "radiators", EPCTK and NHM agree). The 4a CSV writes
# "emitter" for "from Table 4d by emitter"; the engines put the under-floor cases over it.
RADIATOR_RESPONSIVENESS = "1"
# The Table 4d heating type of radiators: the engines' own emitter rule (radiators give
# responsiveness 1.0 and heating type 1, under-screed 0.75 and 2, under-concrete 0.25 and 4),
# and the NHMSC heating type of the 4a CSV for its wet radiator rows (191, 201-206: 1).
RADIATOR_HEATING_TYPE = "1"

# The program's own names of systems its engines look up by name (the reference and Scottish
# package dwellings); the published wording of the same code is kept in the README.
PROGRAM_SYSTEM_NAMES = {
    102: "Condensing with automatic ignition",
    127: "Condensing boiler",
    153: "Auto (gravity) feed independent boiler in heated space",
    155: "Wood chip/pellet boiler",
    204: "Air-to-water heat pump",
    613: "Gas fire, flueless",
}

# Left out of the SAP 2005/2009 table only, for its 135 entries: a row with a single source.
LEFT_OUT_2005 = {527}
# Table 4a rows without a code of the EPC schema: left out of both tables.
NO_EPC_CODE = {625, 694}

# SystemCode is a system's place within its sub-group: the engines key rules on
# "group|sub-group|place". By default the place follows the published code list
# (sap2009/epc_space_heating_codes.csv, which has codes the 4a CSV lacks, such as 157). Where a
# rule of the engines names a place, that rule fixes it (code -> place):
FIXED_PLACES = {
    # Electric boilers: (1, 7, 5) is the electric CPSU (the CPSU rule of the SAP 2005 and
    # 2009/2012 engines); (1, 7, 6) is the direct-acting electric boiler (the two-rate price
    # rule of both engines, 0.9 / 0.5 of Table 12a, sap2012/table_12a_high_rate_fractions.csv
    # row "direct-acting electric boiler"). The storage boilers keep code order.
    192: 5, 191: 6, 193: 1, 194: 2, 195: 3, 196: 4,
    # Heat pumps, wet and warm air: the EPC description rule keys ground on places 1, 2 and 5,
    # water on 3 and 7, air on 4 and 6; the two-rate price rule gives place 2 0.8 (ground with
    # auxiliary heater) and place 4 of the wet pumps 0.9 (air source).
    201: 1, 202: 2, 203: 3, 204: 4, 205: 5, 206: 7, 207: 6,
    521: 1, 522: 2, 523: 3, 524: 4, 525: 5, 526: 7, 527: 6,
    # Gas room heaters: the secondary-heating minimum efficiencies of the SAP 2005 checklist
    # (place 2 and 4: 63, LPG 64; 3: 58 (60); 5 and 8: 40 (41); 6: 72 (73); 9: 45 (46)) are the
    # published gas and LPG efficiencies of these rows; the SAP 2009/2012 checklist gives
    # places 5, 8, 9 a minimum of 45 and 10, 11 (decorative and flueless fires) 0. 601, 602
    # and 611 are named by no rule and take the places no rule keys (1, 7, 12) in code order.
    603: 2, 604: 4, 609: 3, 605: 5, 606: 8, 610: 6, 607: 9, 612: 10, 613: 11,
    601: 1, 602: 7, 611: 12,
}


def published_places():
    """code -> place in its sub-group, in the order of the published code list."""
    counts = {}
    places = {}
    for r in rows("sap2009/epc_space_heating_codes.csv"):
        code = int(r["code"])
        key = subgroup(code)
        counts[key] = counts.get(key, 0) + 1
        places[code] = counts[key]
    return places


def place_of(code, g, s, places, storage24):
    if code in FIXED_PLACES:
        return FIXED_PLACES[code]
    if code == 224:
        # SAP 2012 air source heat pump: place 4 of the wet heat pumps, the air-source place of
        # the two-rate price rule (0.9 / 0.6, Table 12a "air source heat pump").
        return 4
    if (g, s) == (2, 2):
        # 24-hour storage heaters 402-407: their order within the 24-hour sub-group.
        return storage24.index(code) + 1
    return places[code]


def system_names():
    names = {}
    for r in rows("sap2009/epc_space_heating_codes.csv"):
        names[int(r["code"])] = r["system_name"].strip()
    return names


# Boilers of group 1 (gas, oil, solid-fuel and electric boilers, CPSUs, range cooker boilers):
# one boiler, whose flue fan Table 4f counts per boiler (45 kWh a year, sap2012/
# table_4f_pumps_and_fans_electricity.csv). Rows that are not boilers by their own description
# (heat pumps, storage heaters, warm air, room heaters without a boiler, electric under-floor,
# community schemes, other systems) have none. Room heaters "with boiler" or "with back boiler
# unit" have the one boiler their description names.
def number_of_boilers(g, s, name):
    if g == 1:
        return "0" if s == 8 else "1"
    if g == 4 and "boiler" in name.lower():
        return "1"
    return "0"


# Circulation pumps (Table 4f, central heating pump): one for a wet system; none for systems
# without wet distribution (storage heaters, warm air, room heaters, electric under-floor,
# other systems); community schemes: no source, left empty.
def number_of_pumps(g):
    if g == 1:
        return "1"
    if g == 6:
        return ""
    return "0"


def heating_line(g, s, place, name, fuel, eff, hetas, lpg, htype, resp, fan, t11, pumps,
                 boilers, hw_eff, supplies, xml, winter, summer):
    f = [str(g), str(s), str(place), name, str(fuel), eff]
    if (g == 4 and s == 2) or (g == 1 and s == 6):
        f.append(hetas)
    if g == 4 and s == 1:
        f.append(lpg)
    # Table 11 column 2 and the NHER code: no source.
    f += [htype, resp, "Y" if fan else "N", t11, "", pumps, boilers, "", hw_eff,
          "T" if supplies else "F", t11, str(xml), winter, summer]
    return "|".join(f)


def heating_table(edition):
    names = system_names()
    places = published_places()
    storage24 = [int(r["code"]) for r in rows("sap2009/table_4a_heating_systems.csv")
                 if r["storage_heater_tariff_block"].strip().startswith("24-hour")]
    lines = []
    count = 0
    lines.append("// Heating systems of the SAP %s engine, written by scripts/make-older-heating-tables.py."
                 % ("2012 (9.92)" if edition == 2012 else "2005 and 2009"))
    lines.append("// Fields: group|sub-group|place in sub-group|name|fuel group|space efficiency|"
                 "[HETAS or LPG efficiency]|Table 4d type|responsiveness|fan flue|Table 11 group|"
                 "column 2|pumps|boilers|NHER|water efficiency|supplies hot water|main Table 11 "
                 "group|EPC code|2009 winter|2009 summer")
    if edition == 2005:
        lines.append("// No SAP 2005 Table 4a/4b values were found in any public source: every "
                     "value below is the SAP 2009 edition's, not SAP 2005's own.")
    lines.append("// Place in sub-group: the order of the published codes (shared/data sap2009/"
                 "epc_space_heating_codes.csv), except where a rule of the engines names the place: "
                 "electric CPSU 192 place 5 and direct-acting electric boiler 191 place 6; heat "
                 "pumps by source (ground 1, 2, 5; water 3, 7; air 4, 6); gas room heaters by the "
                 "secondary-heating minimum efficiencies (601, 602, 611 fixed by no source)")
    lines.append("// Pumps and boilers: one circulation pump for wet systems, none without wet "
                 "distribution (Table 4f, shared/data sap2012/table_4f_pumps_and_fans_electricity.csv); "
                 "one boiler for boiler rows, none for rows that are no boiler by their description; "
                 "community schemes: pumps not given")

    # Table 4b boilers.
    lines.append("// Boilers 101-141: SAP 2009 Table 4b (shared/data sap2009/"
                 "table_4b_boiler_seasonal_efficiency.csv: EPCTK table_4b.csv, 29 rows checked "
                 "with NHMSC); the winter efficiency is also the space efficiency. Names: "
                 "sap2009/epc_space_heating_codes.csv (REG SAP09-Domains). Radiators: "
                 "responsiveness 1 (sap2009/table_4d_emitter_responsiveness.csv, row radiators) "
                 "and heating type 1 (the engines' radiator rule; the 4a CSV heating type of its "
                 "wet radiator rows); Table 11 group 1 (fraction 0.1, the 4a CSV "
                 "secondary_fraction_table_11 of its gas, oil and solid-fuel wet rows)")
    for r in rows("sap2009/table_4b_boiler_seasonal_efficiency.csv"):
        code = int(r["code"])
        g, s = subgroup(code)
        name = PROGRAM_SYSTEM_NAMES.get(code, names.get(code, r["description_as_printed"]))
        winter, summer = num(r["winter_seasonal_efficiency_pct"]), num(r["summer_seasonal_efficiency_pct"])
        fan = r["fan_assisted_flue"].strip().upper() == "TRUE"
        lines.append(heating_line(g, s, place_of(code, g, s, places, storage24), name,
                                  fuel_group(code), winter, "", "", RADIATOR_HEATING_TYPE,
                                  RADIATOR_RESPONSIVENESS, fan, "1", number_of_pumps(g),
                                  number_of_boilers(g, s, name), "", True, code, winter, summer))
        count += 1

    storage2012 = {}
    if edition == 2012:
        for r in rows("sap2012/table_4a_storage_heaters_responsiveness.csv"):
            block = "24-hour" if r["tariff_block"].startswith("24-hour") else "off-peak"
            storage2012[(int(r["code"]), block)] = num(r["responsiveness_sap2012_NHM"])

    lines.append("// Other systems: SAP 2009 Table 4a (shared/data sap2009/table_4a_heating_systems.csv: "
                 "EPCTK table_4a.csv, checked with NHMSC on 69 rows); Table 4d heating type from its "
                 "NHMSC column only; responsiveness \"emitter\" (from Table 4d) and its heating type: "
                 "the radiator case as for the boilers; Table 11 group from the secondary fraction; "
                 "water efficiency: the CSV's number, or for \"same\" the space efficiency; "
                 "community schemes 301-305 for the CSV's 306-310 (row 306: EPCTK 75 %, NHMSC 80 %: "
                 "75 kept); EPCTK's row 625 and row 694 (no code in the EPC schema) left out")
    if edition == 2012:
        lines.append("// Storage heaters 401-408: responsiveness of SAP 2012 (shared/data sap2012/"
                     "table_4a_storage_heaters_responsiveness.csv, NHM); their Table 4d type is "
                     "not published for 2012 and is left empty")
    if edition == 2005:
        lines.append("// Row 527 (gas-fired air source warm-air heat pump, single source) is left "
                     "out of this table, which holds 135 entries")
    for r in rows("sap2009/table_4a_heating_systems.csv"):
        code = int(r["code"])
        if code in NO_EPC_CODE or code >= 900:
            continue
        if edition == 2005 and code in LEFT_OUT_2005:
            continue
        xml = code - 5 if 306 <= code <= 310 else code
        block = r["storage_heater_tariff_block"].strip()
        g, s = subgroup(xml, block)
        name = PROGRAM_SYSTEM_NAMES.get(code, names.get(xml, r["system_type_as_printed"].strip()))
        if 306 <= code <= 310:
            name = r["system_type_as_printed"].strip()
        eff = num(r["space_efficiency_pct"])
        lpg = ""
        if g == 4 and s == 1:
            eff = num(r["space_efficiency_gas_pct"])
            lpg = num(r["space_efficiency_lpg_pct"])
        hetas = num(r["space_efficiency_hetas_pct"])
        by_emitter = r["responsiveness"].strip() == "emitter"
        resp = RADIATOR_RESPONSIVENESS if by_emitter else num(r["responsiveness"])
        htype = r["xcheck_nhm_heating_type_table_4d"].strip()
        if "/" in htype:  # off-peak / 24-hour tariff values of one storage row
            htype = htype.split("/")[1 if block.startswith("24-hour") else 0]
        htype = num(htype)
        if by_emitter and not htype:
            htype = RADIATOR_HEATING_TYPE
        if edition == 2012 and 401 <= code <= 408:
            key = (code, "24-hour" if block.startswith("24-hour") else "off-peak")
            resp = storage2012.get(key, resp)
            htype = ""
        t11 = str(TABLE11_GROUP.get(r["secondary_fraction_table_11"].strip(), ""))
        fan = r["fan_assisted_flue"].strip().upper() == "TRUE"
        supplies = bool(r["table_2b_row_for_stored_water"].strip()) or g in (1, 6)
        water = r["water_efficiency_pct_or_same"].strip()
        hw_eff = eff if water == "same" else num(water)
        lines.append(heating_line(g, s, place_of(xml, g, s, places, storage24), name,
                                  fuel_group(xml), eff, hetas, lpg, htype, resp, fan, t11,
                                  number_of_pumps(g), number_of_boilers(g, s, name), hw_eff,
                                  supplies, xml, "", ""))
        count += 1

    if edition == 2012:
        lines.append("// SAP 2012 (9.92) heat pump 224: code and case from shared/data sap2012/"
                     "table_4a_heat_pump_codes_992_skeleton.csv, name as the program's engines ask "
                     "for it, place 4 (air source, as 204, by the two-rate price rule); no published "
                     "SAP 2012 efficiency or responsiveness is at hand, so none is given and the "
                     "lookups refuse it")
        lines.append(heating_line(1, 8, place_of(224, 1, 8, places, storage24),
                                  "Electric Air source heat pump in other cases", 4, "", "", "",
                                  "", "", False, "1", number_of_pumps(1),
                                  number_of_boilers(1, 8, ""), "", True, 224, "", ""))
        count += 1

    capacity = HEATING2012_CAPACITY if edition == 2012 else HEATING2005_CAPACITY
    assert count <= capacity, (edition, count)
    return lines


# Control group digit of a Table 4e code -> heating group of the controls table.
CONTROL_GROUP = {1: 1, 2: 8, 3: 6, 4: 2, 5: 3, 6: 4, 7: 5}

PROGRAM_CONTROL_NAMES = {
    2104: "Programmer + room thermostat",
    2106: "Programmer + roomstat + TRVs",
    2110: "Time and temperature zone control",
    2204: "Programmer + room thermostat",
    2207: "Time and temperature zone control",
}

# Delayed-start variants the engines ask for: (based on code, name).
DELAYED_START = [
    (2106, "Delayed start thermostat + programmer + TRVs"),
    (2110, "Delayed start time and temperature zone control"),
]


def delayed_start_adjustment():
    """The Table 4e footnote adjustment of a delayed-start thermostat [K]."""
    for r in rows("sap2012/table_4e_control_type_and_temperature_adjustment.csv"):
        if r["code"].strip() == "note: delayed-start thermostat":
            return Decimal(num(r["temperature_adjustment_K_sap2009_EPCTK"]))
    raise SystemExit("delayed-start thermostat row not found")


# Fields: control type, temperature adjustment and thermostat from Table 4e (per table below);
# efficiency and the four checklist passes: no source, empty (the engines apply the Table 4c(2)
# -5 themselves; the passes are rules of the Domestic Building Services Compliance Guide).
def controls_line(g, code, name, ctype, tadj, thermostat, delayed, epc_name):
    order = code % 100
    f = [str(g), str(order), name, ctype, "", tadj, "1" if thermostat else "0", ""]
    if g in (1, 3, 8):
        f += ["", "", ""]
    f += ["T" if delayed else "F", epc_name if epc_name != name else "", str(code)]
    return "|".join(f)


def controls_table(edition):
    types = {int(r["code"]): r for r in rows("sap2009/table_4e_heating_controls.csv")}
    if edition == 2012:
        listed = rows("sap2012/table_4e_heating_control_codes.csv")
        names = [(int(r["code"]), r["control_name"].strip()) for r in listed]
        adj2012 = {}
        for r in rows("sap2012/table_4e_control_type_and_temperature_adjustment.csv"):
            if r["code"].strip().isdigit() and r["changed_2009_to_2012_per_NHM"].strip() == "yes":
                adj2012[int(r["code"])] = num(r["temperature_adjustment_K_sap2012_NHM"])
        source = ("codes and names: shared/data sap2012/table_4e_heating_control_codes.csv (DJ); "
                  "control type and adjustment: sap2009/table_4e_heating_controls.csv (EPCTK), "
                  "not confirmed for SAP 2012, except storage 2401 +0.7, 2402 +0.4, 2403 +0.4 K "
                  "from sap2012/table_4e_control_type_and_temperature_adjustment.csv (NHM, one "
                  "source)")
    else:
        names = [(int(r["code"]), r["control_name"].strip())
                 for r in rows("sap2005/epc_heating_control_codes.csv")]
        known = {c for c, _ in names}
        # Codes of SAP 2009's Table 4e that the SAP 2005 schema does not list.
        names += [(c, r["description_as_printed"].strip()) for c, r in types.items() if c not in known]
        adj2012 = {}
        source = ("codes and names: shared/data sap2005/epc_heating_control_codes.csv (REG "
                  "SAP05-Domains), codes not in it from sap2009/table_4e_heating_controls.csv; "
                  "control type and adjustment: sap2009/table_4e_heating_controls.csv (EPCTK): "
                  "SAP 2009 values, no SAP 2005 Table 4e was found")
    lines = [
        "// Heating controls of the SAP %s engine, written by scripts/make-older-heating-tables.py."
        % ("2012 (9.92)" if edition == 2012 else "2005 and 2009"),
        "// Fields: group|order|name|control type|efficiency|temperature adjustment|thermostat|"
        "small pass|[medium|large|heat pump pass]|delayed start|EPC name|EPC code",
        "// " + source,
        "// Checklist passes: rules of the Domestic Building Services Compliance Guide, which is "
        "not at hand: every pass is empty (not assessed); control efficiencies are not published "
        "per control and are empty",
    ]
    count = 0
    for code, name in names:
        if code not in types:
            continue  # no published control type or adjustment (2100, 2699, 2112, 2208, ...)
        t = types[code]
        g = CONTROL_GROUP[int(t["control_group_digit"])]
        tadj = adj2012.get(code, num(t["temperature_adjustment_K"]))
        thermostat = t["has_room_thermostat"].strip().upper() == "TRUE"
        own = PROGRAM_CONTROL_NAMES.get(code, name)
        lines.append(controls_line(g, code, own, t["control_type"].strip(), tadj, thermostat,
                                   False, name))
        count += 1
    footnote = delayed_start_adjustment()
    lines.append("// Delayed-start thermostat variants: the control type of the code they are "
                 "based on, and its temperature adjustment plus the %s K of the Table 4e "
                 "delayed-start footnote (shared/data sap2012/"
                 "table_4e_control_type_and_temperature_adjustment.csv, row \"note: delayed-start "
                 "thermostat\": EPCTK, MIDGE and NHM agree); the engines do not subtract it "
                 "themselves" % footnote)
    for code, name in DELAYED_START:
        t = types[code]
        base = adj2012.get(code, num(t["temperature_adjustment_K"]))
        tadj = str(Decimal(base) + footnote)
        lines.append(controls_line(1, code, name, t["control_type"].strip(), tadj, True, True,
                                   name))
        count += 1
    limit = CONTROLS2012_RECORDS if edition == 2012 else CONTROLS2005_RECORDS
    assert count <= limit, (edition, count)
    return lines


def write(name, lines):
    with open(os.path.join(OUT, name), "w", encoding="cp1252", newline="\r\n") as f:
        for line in lines:
            f.write(line + "\n")


def main():
    write("heating2005.txt", heating_table(2005))
    write("heating2012.txt", heating_table(2012))
    write("controls2005.txt", controls_table(2005))
    write("controls2012.txt", controls_table(2012))
    write("heating.txt", [
        "// Heating systems of the SAP 2001 engine, written by scripts/make-older-heating-tables.py.",
        "// No SAP 2001 (9.70) Table 4a/4b was found in any public source (shared/data "
        "sap2001/tables_given_in_spec_index.csv): the table is empty and every SAP 2001 system "
        "lookup fails until its rows are typed in from the published document.",
    ])
    # controls.txt has no comment lines (each of its 38 lines is a record): it is left empty.
    write("controls.txt", [])


if __name__ == "__main__":
    main()
