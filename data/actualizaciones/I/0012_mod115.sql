-- Returns of model 115: one row per company, period and period kind.
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod115 (
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    per INTEGER,
    mensu VARCHAR(1),
    cif VARCHAR(15),
    ndir INTEGER,
    code INTEGER,
    list VARCHAR(1),
    bloqueo VARCHAR(1),
    error VARCHAR(1),
    fecper DATE,
    fecpres DATE,
    comdev VARCHAR(1),
    ingre DOUBLE PRECISION,
    csv VARCHAR(20),
    -- Boxes 01 to 04 (recipients, base, withholdings, earlier returns).
    c01 DOUBLE PRECISION,
    c02 DOUBLE PRECISION,
    c03 DOUBLE PRECISION,
    c04 DOUBLE PRECISION
);
CREATE INDEX IF NOT EXISTS mod115_clave ON mod115 (ano, apli, emp, per, mensu);
