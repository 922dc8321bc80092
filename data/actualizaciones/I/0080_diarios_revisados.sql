-- The company catalogs whose journal was checked and upgraded to what the returns read:
-- one row per catalog (catalogo, lower case) with the key of the program and upgrade
-- version that did it (version). A catalog with a row of the running version is not
-- checked again.
CREATE TABLE IF NOT EXISTS diarios_revisados (
    catalogo VARCHAR(60) NOT NULL,
    version VARCHAR(60) NOT NULL,
    PRIMARY KEY (catalogo)
);
