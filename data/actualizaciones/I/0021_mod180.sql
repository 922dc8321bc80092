-- Returns of model 180: one row per declared party of a company (b180_cod; 999999 marks
-- the company's own row without parties).
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod180 (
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
    b180_cod INTEGER
);
CREATE INDEX IF NOT EXISTS mod180_clave ON mod180 (ano, apli, emp, b180_cod);
