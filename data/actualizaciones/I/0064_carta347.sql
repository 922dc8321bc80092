-- The parties that get a 347 letter, as the letters procedure of one company leaves
-- them for the PDF export and the e-mail: one row per party and key, by company and
-- computer (usu), so that two computers never read each other's letters.
CREATE TABLE IF NOT EXISTS carta347 (
    usu VARCHAR(50),
    emp INTEGER,
    cif VARCHAR(15),
    b347_nif VARCHAR(15),
    b347_nom VARCHAR(160),
    dir_email VARCHAR(250)
);
CREATE INDEX IF NOT EXISTS carta347_usu ON carta347 (usu, emp);
