-- Prorrata lines of the 390 returns, kept by the 390 editor: activity, its CNAE code, total
-- operations and those with the right to deduct, prorrata type ("G", "E" or blank) and
-- percentage. A line's number is unique in the table (a new line takes the highest plus one).
-- The columns follow the record's table of fields (src/models/m390/campos390.cpp).
CREATE TABLE IF NOT EXISTS prorra390 (
    ano INTEGER,
    emp INTEGER,
    cif VARCHAR(15),
    codE INTEGER,
    apli VARCHAR(1),
    Lin INTEGER,
    ProT01 VARCHAR(40),
    ProT02 VARCHAR(3),
    Pro01 DOUBLE PRECISION,
    Pro02 DOUBLE PRECISION,
    ProT03 VARCHAR(1),
    Pro03 INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS prorra390_lin ON prorra390 (Lin);
CREATE INDEX IF NOT EXISTS prorra390_declaracion ON prorra390 (ano, apli, emp, cif);
