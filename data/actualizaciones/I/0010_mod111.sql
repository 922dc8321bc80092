-- Returns of model 111: one row per company, period and period kind (and payroll regime).
-- Common columns: cif and ndir (the address-book entry), list (state: "G" generated, "L"
-- listed, "T" AEAT file written), bloqueo ("S" locked), error (revision mark of the sibling
-- programs), fecper, fecpres, comdev, ingre (amount) and csv (filing code).
-- The model's module adds its own boxes to this table.
CREATE TABLE IF NOT EXISTS mod111 (
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    reg VARCHAR(1),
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
    -- Boxes 01 to 29 (recipients, bases and withholdings of each key; 29 earlier returns).
    b110_c01 DOUBLE PRECISION,
    b110_c02 DOUBLE PRECISION,
    b110_c03 DOUBLE PRECISION,
    b110_c04 DOUBLE PRECISION,
    b110_c05 DOUBLE PRECISION,
    b110_c06 DOUBLE PRECISION,
    b110_c07 DOUBLE PRECISION,
    b110_c08 DOUBLE PRECISION,
    b110_c09 DOUBLE PRECISION,
    b110_c10 DOUBLE PRECISION,
    b110_c11 DOUBLE PRECISION,
    b110_c12 DOUBLE PRECISION,
    b110_c13 DOUBLE PRECISION,
    b110_c14 DOUBLE PRECISION,
    b110_c15 DOUBLE PRECISION,
    b110_c16 DOUBLE PRECISION,
    b110_c17 DOUBLE PRECISION,
    b110_c18 DOUBLE PRECISION,
    b110_c19 DOUBLE PRECISION,
    b110_c20 DOUBLE PRECISION,
    b110_c21 DOUBLE PRECISION,
    b110_c22 DOUBLE PRECISION,
    b110_c23 DOUBLE PRECISION,
    b110_c24 DOUBLE PRECISION,
    b110_c25 DOUBLE PRECISION,
    b110_c26 DOUBLE PRECISION,
    b110_c27 DOUBLE PRECISION,
    b110_c28 DOUBLE PRECISION,
    b110_c29 DOUBLE PRECISION
);
CREATE INDEX IF NOT EXISTS mod111_clave ON mod111 (ano, apli, emp, per, mensu);
