#!/usr/bin/env python3
"""Writes customers.csv, the sample records of the demo database CUST (run once; the CSV is
kept in the repository). Fields in the order of CUSTX: Name ("Last, First"), Company, Address,
City, State, Zip, Balance (2 places), Since (MM-DD-YY), Note. Values with a comma are quoted."""
import os
import random

random.seed(1989)

LAST = """Anderson Baker Barnes Bennett Brooks Bryant Butler Campbell Carter Clark Coleman Collins
Cook Cooper Cox Davis Diaz Edwards Evans Fisher Flores Foster Garcia Gonzalez Gray Green Griffin
Hall Harris Hayes Henderson Hill Howard Hughes Jackson James Jenkins Johnson Jones Kelly King Lee
Lewis Long Lopez Martin Martinez Miller Mitchell Moore Morgan Morris Murphy Nelson Parker Perez
Perry Peterson Phillips Powell Price Ramirez Reed Richardson Rivera Roberts Robinson Rogers Ross
Russell Sanders Scott Simmons Smith Stewart Sullivan Taylor Thomas Thompson Torres Turner Walker
Ward Washington Watson White Williams Wilson Wood Wright Young""".split()
FIRST = """Alice Amy Andrew Ann Anthony Barbara Betty Brian Carol Charles Christine Daniel David
Deborah Donald Donna Dorothy Edward Elizabeth Frank Gary George Helen James Janet Jason Jeffrey
Jennifer Jessica John Joseph Joyce Karen Kenneth Kevin Laura Linda Lisa Margaret Maria Mark Mary
Matthew Michael Nancy Patricia Paul Richard Robert Ronald Ruth Sandra Sarah Scott Sharon Stephen
Steven Susan Thomas Timothy William""".split()
COMPANY_WORDS = """Acme Allied Apex Atlas Beacon Cardinal Central Summit Crescent Delta Eagle
Empire Frontier Granite Harbor Heritage Keystone Liberty Lincoln Midland Northern Pacific Pioneer
Premier Prairie Quality Redwood Reliable Riverside Sterling Superior Tri-County United Valley
Western""".split()
COMPANY_KINDS = ["Supply", "Hardware", "Printing", "Electric", "Plumbing", "Office Products",
                 "Paper Co.", "Builders", "Tool & Die", "Auto Parts", "Insurance", "Foods",
                 "Freight", "Machine Works", "Lumber", "Farm Equipment"]
COMPANY_FORMS = ["Inc.", "Co.", "Corp.", "Ltd."]
STREETS = """Main Oak Maple Cedar Elm Pine Washington Lake Hill Park Walnut Church Spring Center
Highland Mill Franklin River Chestnut Jefferson Ridge Sunset Meadow Cherry""".split()
STREET_KINDS = ["St.", "Ave.", "Rd.", "Blvd.", "Dr.", "Ln.", "Ct.", "Way"]
PLACES = [("Springfield", "IL", "627"), ("Columbus", "OH", "432"), ("Madison", "WI", "537"),
          ("Des Moines", "IA", "503"), ("Omaha", "NE", "681"), ("Wichita", "KS", "672"),
          ("Tulsa", "OK", "741"), ("Little Rock", "AR", "722"), ("Louisville", "KY", "402"),
          ("Nashville", "TN", "372"), ("Raleigh", "NC", "276"), ("Richmond", "VA", "232"),
          ("Harrisburg", "PA", "171"), ("Albany", "NY", "122"), ("Hartford", "CT", "061"),
          ("Portland", "ME", "041"), ("Denver", "CO", "802"), ("Boise", "ID", "837"),
          ("Salem", "OR", "973"), ("Sacramento", "CA", "958"), ("Phoenix", "AZ", "850"),
          ("Austin", "TX", "787"), ("Fort Wayne", "IN", "468"), ("Grand Rapids", "MI", "495"),
          ("St. Paul", "MN", "551")]
NOTES = ["Net 30.", "Pays promptly.", "Prefers invoices by fax.", "Call before delivery.",
         "Dock closes at 4 pm.", "Tax exempt, certificate on file.", "Ask for the purchasing office.",
         "Slow payer, send reminders at 45 days.", "Wants quotes in writing.",
         "Seasonal orders, spring and fall.", "Credit limit raised last year.",
         "Ships by UPS ground only.", "Send the new catalog.", "Discount 2% 10, net 30.",
         "Referred by a trade show contact.", "Large order expected this quarter.", ""]


def csv_value(text):
    return '"' + text + '"' if "," in text else text


def record():
    city, state, zip_prefix = random.choice(PLACES)
    company = (random.choice(COMPANY_WORDS) + " " + random.choice(COMPANY_KINDS) + ", "
               + random.choice(COMPANY_FORMS)) if random.random() < 0.4 else (
               random.choice(COMPANY_WORDS) + " " + random.choice(COMPANY_KINDS))
    balance = random.choice([0.0, round(random.uniform(10, 500), 2),
                             round(random.uniform(100, 9999), 2), round(random.uniform(-250, 0), 2)])
    note = random.choice(NOTES)
    if random.random() < 0.3:
        note = (note + " " + random.choice(NOTES)).strip()
    return [
        random.choice(LAST) + ", " + random.choice(FIRST),
        company,
        "%d %s %s" % (random.randint(1, 9899), random.choice(STREETS), random.choice(STREET_KINDS)),
        city,
        state,
        zip_prefix + "%02d" % random.randint(1, 99),
        "%.2f" % balance,
        "%02d-%02d-%02d" % (random.randint(1, 12), random.randint(1, 28), random.randint(88, 99)),
        note,
    ]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "customers.csv"), "w", newline="") as out:
        for _ in range(300):
            out.write(",".join(csv_value(v) for v in record()) + "\r\n")


if __name__ == "__main__":
    main()
