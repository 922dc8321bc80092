-- Returns of model 349: one row per operation line of a company, period and period kind
-- (kind "A": the annual return, period 0); fecper: the end of the period.
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod349 (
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
    -- Member state of the declared operator of the line ("XX": no operator).
    b349_pais VARCHAR(2)
);
CREATE INDEX IF NOT EXISTS mod349_clave ON mod349 (ano, apli, emp, per, mensu);
