-- Quarter totals of model 130: one row per taxpayer NIF (dni; the company NIF in cif),
-- fiscal year, application and quarter, as the 130 file writer records them. The
-- NRC and paper-filings lists take the amount of a taxpayer's quarter from here.
CREATE TABLE IF NOT EXISTS mod130res (
    ano INTEGER,
    cif VARCHAR(15),
    per INTEGER,
    apli VARCHAR(1),
    ingre DOUBLE PRECISION,
    c07 DOUBLE PRECISION,
    c15 DOUBLE PRECISION,
    c16 DOUBLE PRECISION,
    c18 DOUBLE PRECISION,
    dni VARCHAR(15),
    apl80 VARCHAR(1),
    aplviv VARCHAR(1),
    emp INTEGER
);
CREATE INDEX IF NOT EXISTS mod130res_clave ON mod130res (ano, apli, per, cif, dni);
