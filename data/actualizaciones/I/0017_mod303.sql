-- Returns of model 303: one row per company, period and period kind.
-- c2221 and c2321: the base and quota at 21 %; c51: box 51 (the grid's revision marks).
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod303 (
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
    c2221 DOUBLE PRECISION,
    c2321 DOUBLE PRECISION,
    c51 DOUBLE PRECISION
);
CREATE INDEX IF NOT EXISTS mod303_clave ON mod303 (ano, apli, emp, per, mensu);

-- The activity lines of a 303 (simplified regime), by company, period and kind.
CREATE TABLE IF NOT EXISTS act303 (
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    per INTEGER,
    mensu VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS act303_clave ON act303 (ano, apli, emp, per);
