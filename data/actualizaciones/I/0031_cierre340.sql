-- The closing marks a 340 generation set in the company's journal, so that deleting
-- that 340 reopens exactly them: clase "G" the generation itself (one row per stored 340),
-- "S" a subsidy row (libsub, by apte and ejer), "D" a journal line (diario, by dia_asien,
-- dia_lin and ejer). fecha is the mark set,
-- anterior the value the row held before (Null when it had none).
CREATE TABLE IF NOT EXISTS cierre340 (
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    per INTEGER,
    clase VARCHAR(1),
    apte INTEGER,
    dia_asien INTEGER,
    dia_lin INTEGER,
    fecha DATE,
    anterior DATE
);
CREATE INDEX IF NOT EXISTS cierre340_clave ON cierre340 (ano, apli, emp, per);
