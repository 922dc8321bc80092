-- Lines of model 180: one row per landlord, key and rented property of a company
-- (b180_cod 1, 2, 3 ...; 999999 marks the company's own row without perceptors).
-- A line is found by emp, apli, ano, b180_cod, cif and b180_cla.
-- cif and ndir: the declarant's address-book entry; list: state ("G" generated, "L"
-- listed, "T" AEAT file written); bloqueo: "S" locked; b180_rev: revision mark ("G"
-- generated, "A" carried from last year, "F" from an AEAT file, "N" by hand, "S"
-- revised); b180_refcat: cadastral reference of the property (zavoruzadi.refcat).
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
    b180_cod INTEGER,
    code INTEGER,
    b180_nif VARCHAR(15),
    b180_nifr VARCHAR(15),
    b180_nom VARCHAR(50),
    b180_ape1 VARCHAR(50),
    b180_ape2 VARCHAR(50),
    b180_cla VARCHAR(1),
    b180ertb DOUBLE PRECISION,
    b180ertc DOUBLE PRECISION,
    b180_irp DOUBLE PRECISION,
    b180_eje INTEGER,
    b180_mun VARCHAR(30),
    b180_prov VARCHAR(30),
    b180_cpos VARCHAR(10),
    b180_cpro VARCHAR(5),
    b180_puer VARCHAR(5),
    b180_num VARCHAR(4),
    b180_pis VARCHAR(5),
    b180_sig VARCHAR(5),
    b180_dom VARCHAR(30),
    b180_tel VARCHAR(9),
    b180_cert VARCHAR(1),
    b180_a2008 VARCHAR(10),
    b180_refcat VARCHAR(25),
    b180_rev VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS mod180_clave ON mod180 (ano, apli, emp, b180_cod);
CREATE INDEX IF NOT EXISTS mod180_declarante ON mod180 (ano, apli, cif);
