-- Returns of model 202: one row per company and payment period (no period kind).
-- c03: the amount of box 03; c19: of box 19, shown when box 03 is zero.
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod202 (
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    per INTEGER,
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
    c03 DOUBLE PRECISION,
    c19 DOUBLE PRECISION,
    -- Bases, percentages and results of the modalities (state listing and its 202 summary).
    c01 DOUBLE PRECISION,
    c02 DOUBLE PRECISION,
    c07 DOUBLE PRECISION,
    c08 DOUBLE PRECISION,
    c09 DOUBLE PRECISION,
    c13 DOUBLE PRECISION,
    c17 DOUBLE PRECISION,
    hasta DOUBLE PRECISION,
    resto DOUBLE PRECISION,
    por1 DOUBLE PRECISION,
    por2 DOUBLE PRECISION
);
CREATE INDEX IF NOT EXISTS mod202_clave ON mod202 (ano, apli, emp, per);
