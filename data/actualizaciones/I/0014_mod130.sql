-- Returns of model 130: one row per company, quarter and co-owner (dni, ndni: the co-owner's
-- address-book entry; empty for the company's own share).
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- Boxes c01 to c18 (a stored row holds the company's or share's own figures of the
-- quarter), numcomple (receipt of the return a complementary one completes), gasdif
-- (the hard-to-justify allowance included in c02) and code.
CREATE TABLE IF NOT EXISTS mod130 (
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    per INTEGER,
    mensu VARCHAR(1),
    cif VARCHAR(15),
    ndir INTEGER,
    list VARCHAR(1),
    bloqueo VARCHAR(1),
    error VARCHAR(1),
    fecper DATE,
    fecpres DATE,
    comdev VARCHAR(1),
    ingre DOUBLE PRECISION,
    csv VARCHAR(20),
    dni VARCHAR(15),
    ndni INTEGER,
    code INTEGER,
    c01 DOUBLE PRECISION,
    c02 DOUBLE PRECISION,
    c03 DOUBLE PRECISION,
    c04 DOUBLE PRECISION,
    c05 DOUBLE PRECISION,
    c06 DOUBLE PRECISION,
    c07 DOUBLE PRECISION,
    c08 DOUBLE PRECISION,
    c09 DOUBLE PRECISION,
    c10 DOUBLE PRECISION,
    c11 DOUBLE PRECISION,
    c12 DOUBLE PRECISION,
    c13 DOUBLE PRECISION,
    c14 DOUBLE PRECISION,
    c15 DOUBLE PRECISION,
    c16 DOUBLE PRECISION,
    c17 DOUBLE PRECISION,
    c18 DOUBLE PRECISION,
    numcomple VARCHAR(20),
    gasdif DOUBLE PRECISION
);
CREATE INDEX IF NOT EXISTS mod130_clave ON mod130 (ano, apli, emp, per, dni, ndni);
