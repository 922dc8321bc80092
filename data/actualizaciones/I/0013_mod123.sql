-- Returns of model 123: one row per company, period and period kind.
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod123 (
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
    -- Boxes 01 to 07 (recipients, bases, withholdings, earlier returns).
    c01 DOUBLE PRECISION,
    c02 DOUBLE PRECISION,
    c03 DOUBLE PRECISION,
    c04 DOUBLE PRECISION,
    c05 DOUBLE PRECISION,
    c06 DOUBLE PRECISION,
    c07 DOUBLE PRECISION
);
CREATE INDEX IF NOT EXISTS mod123_clave ON mod123 (ano, apli, emp, per, mensu);
