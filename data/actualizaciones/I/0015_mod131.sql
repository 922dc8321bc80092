-- Returns of model 131: one row per company, quarter and co-owner (dni, ndni).
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod131 (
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
    ndni INTEGER
);
CREATE INDEX IF NOT EXISTS mod131_clave ON mod131 (ano, apli, emp, per, dni);
