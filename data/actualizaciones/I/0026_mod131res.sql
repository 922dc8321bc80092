-- Quarter totals of model 131: one row per taxpayer NIF (dni; the company NIF in cif),
-- fiscal year, application and quarter, as the 131 file writer records them. The
-- NRC and paper-filings lists take the amount of a taxpayer's quarter from here.
CREATE TABLE IF NOT EXISTS mod131res (
    ano INTEGER,
    cif VARCHAR(15),
    per INTEGER,
    apli VARCHAR(1),
    ingre DOUBLE PRECISION,
    c02 DOUBLE PRECISION,
    c11 DOUBLE PRECISION,
    c12 DOUBLE PRECISION,
    dni VARCHAR(15),
    apl80 VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS mod131res_clave ON mod131res (ano, apli, per, cif, dni);
