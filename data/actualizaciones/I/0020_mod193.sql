-- Returns of model 193: one row per declared party of a company (b193_cod; 999999 marks
-- the company's own row without parties).
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod193 (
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
    b193_cod INTEGER
);
CREATE INDEX IF NOT EXISTS mod193_clave ON mod193 (ano, apli, emp, b193_cod);
