-- Returns of model 390: one row per company and declarant (cif).
-- c95 to c98: the result boxes the grid shows (to pay, monthly refund, to compensate, to
-- refund); t01: "X" for a refund and compensation of the same year.
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod390 (
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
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
    c95 DOUBLE PRECISION,
    c96 DOUBLE PRECISION,
    c97 DOUBLE PRECISION,
    c98 DOUBLE PRECISION,
    t01 VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS mod390_clave ON mod390 (ano, apli, emp, cif);
