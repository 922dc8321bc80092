-- Lines of model 193: one row per perceptor, key, subkey, type of perception and
-- percentage of a company (b193_cod 1, 2, 3 ...; 999999 marks the company's own row
-- without perceptors). A line is found by emp, apli, ano, b193_cod, cif and b193_cla.
-- cif and ndir: the declarant's address-book entry; list: state ("G" generated, "L"
-- listed, "T" AEAT file written); bloqueo: "S" locked, written only by the lock
-- routine; b193_rev: revision mark ("G", "A", "F", "N", "S" as in mod180).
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
    b193_cod INTEGER,
    code INTEGER,
    b193_nif VARCHAR(15),
    b193_nifr VARCHAR(15),
    b193_nom VARCHAR(40),
    b193_ape1 VARCHAR(50),
    b193_ape2 VARCHAR(50),
    b193_cla VARCHAR(1),
    b193_scla VARCHAR(2),
    b193_imp DOUBLE PRECISION,
    b193_base DOUBLE PRECISION,
    b193_por DOUBLE PRECISION,
    b193_ret DOUBLE PRECISION,
    b193_red DOUBLE PRECISION,
    b193_pena DOUBLE PRECISION,
    b193_eje INTEGER,
    b193_tip VARCHAR(1),
    b193_mun VARCHAR(30),
    b193_prov VARCHAR(30),
    b193_cpos VARCHAR(10),
    b193_cpro VARCHAR(5),
    b193_puer VARCHAR(5),
    b193_num VARCHAR(4),
    b193_pis VARCHAR(5),
    b193_sig VARCHAR(5),
    b193_dom VARCHAR(30),
    b193_tel VARCHAR(9),
    b193_cert VARCHAR(1),
    b193_rev VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS mod193_clave ON mod193 (ano, apli, emp, b193_cod);
CREATE INDEX IF NOT EXISTS mod193_declarante ON mod193 (ano, apli, cif);
